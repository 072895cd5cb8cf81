// The launcher program: settings, window, message loop.

#include "launcher/launcher.h"
#include "log/log.h"
#include "platform/folders.h"

namespace {

constexpr char16_t caption[] = u"Tornavel";

// Runs until a quit event or until fetching an event fails. Only the failure sets loopFailed, so
// the caller can tell the two endings apart.
void runLoop(LauncherState& state, LauncherWindow* window, bool& loopFailed) {
  LauncherEvent event;
  for (;;) {
    if (!launcherWindowNextEvent(window, event)) {
      loopFailed = true;
      return;
    }
    if (event.kind == LauncherEventKind::quit) return;
    // Asked anew for every event, so that painting and hit testing use the same layout even just
    // after a resize.
    int width = 0, height = 0;
    launcherWindowSize(window, width, height);
    if (event.kind == LauncherEventKind::exposed) {
      launcherWindowPaint(window, paintLauncher(state, width, height));
      continue;
    }
    // Painting happens only in the exposed branch above; a change in the state merely asks for it.
    if (handleLauncherEvent(state, launcherLayout(width, height), event)) launcherWindowInvalidate(window);
    // Must follow the handler, since it reads the pressedControl left by it. A press that hit no
    // control leaves a negative number and so takes no capture.
    if (event.kind == LauncherEventKind::buttonDown) launcherWindowCapture(window, state.pressedControl >= 0);
    if (event.kind == LauncherEventKind::buttonUp) launcherWindowCapture(window, false);
    launcherWindowHandCursor(window, wantsHandCursor(state));
  }
}

}  // namespace

// Returns 0 after a normal quit and 1 when the folder, the window or the event loop failed.
int runLauncher() {
  LauncherState state;
  state.launcherFolder = folderProgram();
  if (state.launcherFolder.empty()) {
    launcherMessageBox(caption, u"El lanzador no pudo localizar su carpeta.");
    return 1;
  }
  // Loaded before the window opens, so that the first painting already shows the stored choices.
  loadSettings(state, gameDataFolder(folderLocalData()));
  LauncherOpenFailure failure = LauncherOpenFailure::none;
  LauncherWindow* window = launcherWindowOpen(caption, int(designWidth), int(designHeight), minimumClientWidth,
                                              minimumClientHeight, failure);
  if (window == nullptr) {
    launcherMessageBox(caption, failure == LauncherOpenFailure::graphics
                                    ? u"Windows no pudo iniciar la interfaz gráfica."
                                    : u"No se pudo abrir el lanzador.");
    return 1;
  }
  // The callbacks keep the raw window pointer, so they may be called only until
  // launcherWindowClose. That is why releaseGame, which receives this state, runs before the
  // window is closed.
  state.host = {[window] { launcherWindowInvalidate(window); },
                [window](std::uint32_t period) { return launcherWindowStartTimer(window, period); },
                [window] { launcherWindowStopTimer(window); }, [window] { return launcherWindowFocused(window); }};
  bool loopFailed = false;
  runLoop(state, window, loopFailed);
  releaseGame(state);
  launcherWindowClose(window);
  return loopFailed ? 1 : 0;
}
