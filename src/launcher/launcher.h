#pragma once
// The launcher: its settings, the start and watch of the game, its input and its painting.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/launcher_window.h"
#include "platform/process.h"

// What the launcher asks of its window; the entry point ties these to the real window and tests
// to recorders.
struct LauncherHost {
  std::function<void()> repaint;
  std::function<bool(std::uint32_t periodMs)> startTimer;
  std::function<void()> stopTimer;
  std::function<bool()> windowFocused;
};

struct LauncherState {
  LauncherHost host;
  std::optional<ProcessHandle> gameProcess;  // none when no game runs
  std::int32_t quality = 1;                  // 0 low, 1 medium, 2 high
  bool fullscreen = false;
  std::int32_t focusedControl = 0;
  std::int32_t hoveredControl = -1;
  std::int32_t pressedControl = -1;
  bool showFocus = false;  // the keyboard was used last
  bool statusIsError = false;
  std::u16string statusText = u"Todo listo para jugar";
  std::filesystem::path launcherFolder;
  std::filesystem::path settingsPath;  // empty when settings cannot be kept
};

// Controls by their fixed indices.
inline constexpr std::int32_t controlPlay = 0, controlFullscreen = 4, controlCount = 5;
inline constexpr std::uint32_t gamePollMs = 350;

// Design canvas, smallest client area and each control's rectangle.
inline constexpr float designWidth = 960, designHeight = 600;
inline constexpr int minimumClientWidth = 740, minimumClientHeight = 462;
inline constexpr std::array<CanvasRect, controlCount> controlRects = {{
    {54, 317, 213, 48}, {53, 459, 104, 44}, {164, 459, 104, 44}, {275, 459, 104, 44}, {461, 459, 205, 44}}};

// File names beside the launcher (the game's name on this platform).
std::u16string gameProgramName();
inline constexpr char16_t packName[] = u"Marvessa Quentos.pak";

// --- settings ---
// settingsPath under the data folder (made when missing), then quality and full screen from it.
void loadSettings(LauncherState& state, const std::optional<std::filesystem::path>& dataFolder);
// Writes both settings when settingsPath is set.
void saveSettings(const LauncherState& state);

// --- game start and watch ---
// The game's switches after its program path.
std::vector<std::u16string> gameArguments(const LauncherState& state);
// The status line after the game ended with the code.
std::u16string gameEndText(std::uint32_t exitCode);
void setStatus(LauncherState& state, std::u16string text, bool isError);
void activate(LauncherState& state, std::int32_t control);
void startGame(LauncherState& state);
// The timer: reads the game's end once it happened.
void pollGame(LauncherState& state);
// The window goes away: the game keeps running.
void releaseGame(LauncherState& state);

// --- window layout and input ---
struct LauncherLayout {
  float scale = 1, offsetX = 0, offsetY = 0;
};
LauncherLayout launcherLayout(int width, int height);
// Control under a client pixel, or -1.
std::int32_t hitTest(const LauncherLayout& layout, float x, float y);
// The event's effect on the state; true when the window must be repainted.
bool handleLauncherEvent(LauncherState& state, const LauncherLayout& layout, const LauncherEvent& event);
// The hand cursor shows over an enabled control.
bool wantsHandCursor(const LauncherState& state);

// --- painting ---
// The whole window for a client area of width × height pixels.
CanvasFrame paintLauncher(const LauncherState& state, int width, int height);

// The program: window and message loop; the process exit code.
int runLauncher();
