// The launcher window on SDL2: a software window surface filled from an off-screen Cairo image.

#include "platform/launcher_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "platform/linux/canvas_internal.h"
#include "platform/linux/program_icon.h"
#include "platform/linux/x11.h"
#include "text/utf.h"

struct LauncherWindow {
  SDL_Window* window = nullptr;
  OverlayCanvas fonts;
  SDL_Cursor* arrow = nullptr;
  SDL_Cursor* hand = nullptr;
  // The repeating timer runs on this thread, in the event wait: the launcher needs no timer thread
  // and nothing but this thread queues SDL events.
  std::uint32_t timerPeriodMs = 0;  // 0: no timer
  Uint64 nextTickMs = 0;
  bool dirty = true;
  bool captured = false;  // launcherWindowCapture asked for the mouse
  // The smallest client size at 96 DPI, and the DPI the window is sized for now.
  int minimumWidth = 0, minimumHeight = 0;
  float dpi = 96;
};

namespace {

LauncherKey keyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_TAB: return LauncherKey::tab;
    case SDLK_LEFT: return LauncherKey::left;
    case SDLK_RIGHT: return LauncherKey::right;
    case SDLK_SPACE: return LauncherKey::space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return LauncherKey::enter;
    default: return LauncherKey::other;
  }
}

int scaled(int pixels, float dpi) { return int(std::lround(float(pixels) * dpi / 96)); }

// The window's sizes follow the DPI of the desktop where it is shown: the smallest size, and the
// current size in proportion when the DPI changed (on another display, or by the desktop's
// scaling setting).
void followDpi(LauncherWindow* window) {
  const float dpi = xDesktopDpi(window->window);
  if (dpi == window->dpi) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(window->window, &width, &height);
  SDL_SetWindowMinimumSize(window->window, scaled(window->minimumWidth, dpi), scaled(window->minimumHeight, dpi));
  SDL_SetWindowSize(window->window, int(std::lround(float(width) * dpi / window->dpi)),
                    int(std::lround(float(height) * dpi / window->dpi)));
  window->dpi = dpi;
}

// Window-manager events; false for those the launcher does not use.
bool windowEvent(LauncherWindow* window, const SDL_WindowEvent& sdl, LauncherEvent& event) {
  switch (sdl.event) {
    case SDL_WINDOWEVENT_CLOSE: event.kind = LauncherEventKind::quit; return true;
    case SDL_WINDOWEVENT_SIZE_CHANGED: event.kind = LauncherEventKind::resized; return true;
    case SDL_WINDOWEVENT_LEAVE: event.kind = LauncherEventKind::mouseLeave; return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED: event.kind = LauncherEventKind::focusChanged; return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // SDL gives a capture up with the focus; the press it belonged to is over.
      event.kind = std::exchange(window->captured, false) ? LauncherEventKind::captureLost
                                                          : LauncherEventKind::focusChanged;
      return true;
    case SDL_WINDOWEVENT_EXPOSED: window->dirty = true; return false;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: followDpi(window); return false;
    default: return false;
  }
}

bool translate(LauncherWindow* window, const SDL_Event& sdl, LauncherEvent& event) {
  event = LauncherEvent{};
  switch (sdl.type) {
    case SDL_QUIT: event.kind = LauncherEventKind::quit; return true;
    case SDL_WINDOWEVENT: return windowEvent(window, sdl.window, event);
    case SDL_SYSWMEVENT:
      // A desktop that changes its scaling sets a new DPI in its resources.
      if (xDesktopResourcesChanged(sdl.syswm.msg)) followDpi(window);
      return false;
    case SDL_MOUSEMOTION:
      event = {LauncherEventKind::mouseMove, sdl.motion.x, sdl.motion.y};
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (sdl.button.button != SDL_BUTTON_LEFT) return false;
      event = {sdl.type == SDL_MOUSEBUTTONDOWN ? LauncherEventKind::buttonDown : LauncherEventKind::buttonUp,
               sdl.button.x, sdl.button.y};
      return true;
    case SDL_KEYDOWN:
      event.kind = LauncherEventKind::key;
      event.key = keyOf(sdl.key.keysym.sym);
      event.shift = (sdl.key.keysym.mod & KMOD_SHIFT) != 0;
      event.repeat = sdl.key.repeat != 0;
      return event.key != LauncherKey::other;
    default: return false;
  }
}

}  // namespace

LauncherWindow* launcherWindowOpen(const std::u16string& title, int width, int height, int minimumWidth,
                                   int minimumHeight, LauncherOpenFailure& failure) {
  auto* window = new LauncherWindow;
  int fontFailure = 0;
  failure = LauncherOpenFailure::graphics;
  if (!createOverlayFonts(window->fonts, fontFailure)) {
    launcherWindowClose(window);
    return nullptr;
  }
  failure = LauncherOpenFailure::window;
  // The window surface in the X server's own image, not through an OpenGL renderer: for that SDL
  // would make the window again, without its smallest size.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  xErrorsInstall();
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    window->window = SDL_CreateWindow(utf8FromUtf16(title).c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                      width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  }
  if (window->window == nullptr) {
    launcherWindowClose(window);
    return nullptr;
  }
  window->minimumWidth = minimumWidth;
  window->minimumHeight = minimumHeight;
  SDL_SetWindowMinimumSize(window->window, minimumWidth, minimumHeight);
  followDpi(window);
  xWatchDesktopResources(window->window);
  // The launcher keeps no log: a missing icon is told on the terminal and the window goes on.
  std::u16string iconProblem;
  if (!programIconApply(window->window, iconProblem))
    std::fprintf(stderr, "Tornavel: %s\n", utf8FromUtf16(iconProblem).c_str());
  SDL_ShowWindow(window->window);
  window->arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  window->hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  failure = LauncherOpenFailure::none;
  return window;
}

void launcherWindowClose(LauncherWindow* window) {
  if (window == nullptr) return;
  launcherWindowStopTimer(window);
  if (window->hand != nullptr) SDL_FreeCursor(window->hand);
  if (window->arrow != nullptr) SDL_FreeCursor(window->arrow);
  if (window->window != nullptr) SDL_DestroyWindow(window->window);
  destroyOverlayFonts(window->fonts);
  delete window;
  SDL_Quit();
}

bool launcherWindowNextEvent(LauncherWindow* window, LauncherEvent& event) {
  for (;;) {
    // The launcher keeps no log: a refused X request goes to the terminal and the window goes on.
    std::string refused;
    while (xErrorsTake(refused)) std::fprintf(stderr, "Tornavel: %s\n", refused.c_str());
    SDL_Event sdl;
    if (window->dirty) {
      if (SDL_PollEvent(&sdl) == 0) {
        window->dirty = false;
        event = LauncherEvent{LauncherEventKind::exposed};
        return true;
      }
    } else if (window->timerPeriodMs == 0) {
      if (SDL_WaitEvent(&sdl) == 0) return false;
    } else {
      const Uint64 now = SDL_GetTicks64();
      if (now >= window->nextTickMs) {
        // A late tick is not made up for: the launcher only polls the game's state.
        window->nextTickMs = now + window->timerPeriodMs;
        event = LauncherEvent{LauncherEventKind::timer};
        return true;
      }
      if (SDL_WaitEventTimeout(&sdl, int(window->nextTickMs - now)) == 0) continue;  // the tick is due
    }
    if (translate(window, sdl, event)) return true;
  }
}

void launcherWindowSize(LauncherWindow* window, int& width, int& height) {
  SDL_GetWindowSize(window->window, &width, &height);
}

bool launcherWindowFocused(LauncherWindow* window) {
  return (SDL_GetWindowFlags(window->window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void launcherWindowInvalidate(LauncherWindow* window) { window->dirty = true; }

namespace {

// Paints straight into the window surface, when its pixels have the layout Cairo draws.
void paintOnWindow(LauncherWindow* window, SDL_Surface* target, const CanvasFrame& frame) {
  if (target->format->format != SDL_PIXELFORMAT_RGB888 || SDL_LockSurface(target) != 0) return;
  cairo_surface_t* direct = cairo_image_surface_create_for_data(static_cast<unsigned char*>(target->pixels),
                                                                CAIRO_FORMAT_RGB24, target->w, target->h, target->pitch);
  if (cairo_surface_status(direct) == CAIRO_STATUS_SUCCESS) {
    cairo_t* cr = cairo_create(direct);
    drawCanvasFrame(window->fonts, cr, frame);
    cairo_destroy(cr);
    cairo_surface_flush(direct);
  }
  cairo_surface_destroy(direct);
  SDL_UnlockSurface(target);
}

}  // namespace

// Drawn off-screen first, then one copy to the window; when the off-screen image cannot be made
// the window surface is painted directly.
void launcherWindowPaint(LauncherWindow* window, const CanvasFrame& frame) {
  SDL_Surface* target = SDL_GetWindowSurface(window->window);
  if (target == nullptr || target->w <= 0 || target->h <= 0) return;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, target->w, target->h);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    // A failed image is Cairo's error object, without pixels to hand to SDL.
    cairo_surface_destroy(image);
    paintOnWindow(window, target, frame);
    SDL_UpdateWindowSurface(window->window);
    return;
  }
  cairo_t* cr = cairo_create(image);
  drawCanvasFrame(window->fonts, cr, frame);
  cairo_destroy(cr);
  cairo_surface_flush(image);
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      cairo_image_surface_get_data(image), target->w, target->h, 32, cairo_image_surface_get_stride(image),
      SDL_PIXELFORMAT_RGB888);
  if (source != nullptr) {
    SDL_BlitSurface(source, nullptr, target, nullptr);
    SDL_FreeSurface(source);
  }
  cairo_surface_destroy(image);
  SDL_UpdateWindowSurface(window->window);
}

void launcherWindowHandCursor(LauncherWindow* window, bool hand) {
  SDL_Cursor* cursor = hand ? window->hand : window->arrow;
  if (cursor != nullptr && SDL_GetCursor() != cursor) SDL_SetCursor(cursor);
}

void launcherWindowCapture(LauncherWindow* window, bool capture) {
  window->captured = capture && SDL_CaptureMouse(SDL_TRUE) == 0;
  if (!capture) SDL_CaptureMouse(SDL_FALSE);
}

bool launcherWindowStartTimer(LauncherWindow* window, std::uint32_t periodMs) {
  window->timerPeriodMs = std::max<std::uint32_t>(periodMs, 1);
  window->nextTickMs = SDL_GetTicks64() + window->timerPeriodMs;
  return true;
}

void launcherWindowStopTimer(LauncherWindow* window) { window->timerPeriodMs = 0; }

void launcherMessageBox(const std::u16string& caption, const std::u16string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, utf8FromUtf16(caption).c_str(), utf8FromUtf16(text).c_str(),
                           nullptr);
}
