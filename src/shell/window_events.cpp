// The window procedure: platform events applied to the running game.

#include "log/log.h"
#include "render/renderer.h"
#include "shell/game.h"
#include "shell/shell.h"

// Turns one platform event into calls on the running game; the result is true only for a close
// request. Close is answered before the null check, so it works with no game running, while other
// events are then dropped.
bool handleWindowEvent(Game* game, const WindowEvent& event) {
  if (event.kind == WindowEventKind::close) return true;
  if (game == nullptr) return false;
  switch (event.kind) {
    case WindowEventKind::focusLost: focusLost(*game); break;
    case WindowEventKind::key: onKey(*game, event.key, event.down, event.repeat); break;
    case WindowEventKind::character: chatCharacter(game->panels, event.unit); break;
    case WindowEventKind::wheel: mouseWheel(*game, event.wheelDelta); break;
    case WindowEventKind::rawMotion:
      // Motion adds up across events, and counts only while the mouse is captured.
      if (game->shell.mouseCaptured) {
        game->input.mouseDeltaX += event.motionX;
        game->input.mouseDeltaY += event.motionY;
      }
      break;
    case WindowEventKind::resized:
      resizeToDrawable(game->renderer);
      // The client area has changed, so the cursor's limits are set again.
      clipCursorToClient(game->shell);
      break;
    case WindowEventKind::moved: clipCursorToClient(game->shell); break;
    case WindowEventKind::systemError:
      logEvent(game->panels, logWarning, u"El sistema de ventanas rechazó una petición: " + event.text);
      break;
    case WindowEventKind::close: break;
  }
  return false;
}
