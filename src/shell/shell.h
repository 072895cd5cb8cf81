#pragma once
// The game shell: entry logic, window events, input and the game's key codes, start-up, shut-down
// and the frame update.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "log/log.h"
#include "platform/window.h"

struct Camera;
struct Game;

// Member of Game — the window and its presentation; built at start-up, the rectangle and flags
// change with F11 and the mouse capture.
struct ShellWindow {
  PlatformWindow* window = nullptr;
  bool isFullscreen = false;
  WindowRect windowedRect{};  // outer rectangle in screen pixels, saved on entering full screen
  bool mouseCaptured = false;
  float fps = 0;               // frames per second shown by the interface
  float fpsWindowSeconds = 0;  // unclamped time summed for the current average (s)
  std::int32_t fpsFrameCount = 0;
  bool returnsFreedMemory = false;  // whether play hands freed memory back (set at start-up)
};

// Member of Game — the raw input; written by the window events between two updates, read by
// the update.
struct InputState {
  std::array<std::uint8_t, 256> keyDown{};
  std::array<std::uint8_t, 256> keyPressedPending{};
  std::array<std::uint8_t, 256> keyPressed{};
  std::uint32_t padButtonsPrev = 0;
  std::int32_t mouseDeltaX = 0, mouseDeltaY = 0;  // raw counts since the last update
  std::int32_t wheelNotches = 0;
  std::int32_t wheelRemainder = 0;  // wheel units not yet a whole notch of 120
  std::array<std::int32_t, 2> wheelCursorPos{};
};

// A key went down since the previous update / is held now.
inline bool wasPressed(const InputState& raw, int key) { return raw.keyPressed[key] != 0; }
inline bool isHeld(const InputState& raw, int key) { return raw.keyDown[key] != 0; }

// Which text panel is open; the keys go to it and the world stands still while one is.
enum class PanelMode : std::int32_t { none = 0, chat = 1, administration = 2, console = 3 };

// One line of the local chat (the player's own or an answer of the game).
struct ChatLine {
  bool isSystem = false;
  std::u16string text;
};

// Member of Game — the chat, administration and console panels; per run, never saved.
struct TextPanels {
  PanelMode panelMode = PanelMode::none;
  PanelMode panelModeBeforeConsole = PanelMode::none;
  std::deque<ConsoleEntry> consoleEntries;
  std::deque<ChatLine> chatLines;
  std::deque<std::u16string> chatHistory;
  std::deque<std::int32_t> pendingAdminActions;
  std::u16string chatInput;  // at most 180 code units
  std::u16string chatUnsentLine;
  std::size_t chatCaret = 0;  // index in code units
  std::size_t chatHistoryIndex = 0;
  int consoleScroll = 0;  // lines back from the newest entry
  int consoleColumn = 0;  // horizontal text offset
  std::int32_t adminSelection = 0;
  std::u16string adminLastMessage;  // "[Admin] " + the last action's message, empty before the first
  bool swallowChatKeyChar = false;
};

// Member of Game — the menus and the notification banner; per run.
struct InterfaceState {
  bool paused = false, inventoryOpen = false, mapOpen = false;
  std::u16string notificationText;
  float notificationTimer = 0;  // s left to show the banner
};

// Shows a banner text for 4 s, replacing any current one.
inline void postNotification(InterfaceState& ui, std::u16string text) {
  ui.notificationText = std::move(text);
  ui.notificationTimer = 4.0f;
}

// Takes the banner down at once.
inline void clearNotification(InterfaceState& ui) { ui.notificationTimer = 0; }

// Options from the command line.
struct StartOptions {
  int quality = 1;  // 0 low, 1 medium, 2 high
  bool fullscreen = false;
};

// Reads the switches among the arguments after the program name (exact, later ones win).
StartOptions parseCommandLine(const std::vector<std::u16string>& arguments);
// Runs the whole game; returns the process exit code (0 normal close, 1 fatal error).
int runGame(const std::vector<std::u16string>& arguments);
// The fatal-error path for a failure before runGame (the platform's process set-up): logs the
// message, shows the error box with the log's path and returns the exit code 1.
int reportFatalError(const std::exception& error);

// Fills the game record; raises the start-up exception (nothing left allocated) on failure.
void startGame(Game& game, PlatformWindow* window, const StartOptions& options);
// The last start-up steps, once the progress is loaded: the checkpoint, the opening weather and
// the opening cinematic or notification.
void openStory(Game& game);
// Releases what start-up built, skipping what it never built: the mouse capture, the overlay, the
// renderer with its device, then the meshes and the world's records, and the audio last.
void shutdownGame(Game& game);

// Measures one loop iteration: the update's dt (at most 0.05 s), or nothing while minimised.
struct FrameClock {
  std::uint64_t previousNanoseconds = 0;
};
bool tickFrameClock(ShellWindow& shell, FrameClock& clock, std::uint64_t nowNanoseconds, bool minimised, float& dt);

// Where nothing keeps the frames' blocks, what llvmpipe's threads free between blocks still in
// use stays resident, about 25 MB at medium quality within a minute. It is handed back to the
// system every five seconds of play, on a thread of its own: the walk over every thread's heap
// takes about 10 ms, a visible stall on the frame's thread.
struct FreedMemoryUpkeep {
  std::uint64_t nextNanoseconds = 0;
  std::future<void> running;  // the hand-back under way, if any
};
// Starts a hand-back when one is due and none is under way.
void upkeepFreedMemory(FreedMemoryUpkeep& upkeep, std::uint64_t nowNanoseconds);

// One step of the game with dt in seconds.
void updateFrame(Game& game, float dt);
// Puts one frame on the screen, one way: the renderer draws the world, the overlay draws over it,
// then the frame is presented.
void showFrame(Game& game);

// Window presentation and the mouse.
void toggleFullscreen(ShellWindow& shell);
void setMouseCapture(ShellWindow& shell, bool capture);
void clipCursorToClient(ShellWindow& shell);
void releaseMouseCapture(ShellWindow& shell);

// The window procedure: applies one window event to the running game (null: nothing happens).
// Returns true when the event ends the main loop.
bool handleWindowEvent(Game* game, const WindowEvent& event);

// Input routing.
void onKey(Game& game, int virtualKey, bool down, bool repeat);
bool panelKey(TextPanels& panels, int virtualKey, bool repeat);
void chatCharacter(TextPanels& panels, char16_t unit);
void mouseWheel(Game& game, int delta);
void focusLost(Game& game);
void openChat(TextPanels& panels, bool swallowNextT);
// Opens or closes the diagnostics console; true when it opened.
bool toggleConsole(TextPanels& panels);

// What the update reads from the input at its start.
struct FrameInput {
  bool focused = false;
  PadState pad{};
  std::uint32_t padPressed = 0;
};
FrameInput beginFrameInput(InputState& raw, const ShellWindow& shell);
// The update after the input snapshot: the mode of this frame and everything it moves.
void updateWithInput(Game& game, const FrameInput& input, float dt);
// Normal play after the pause checks: cooldowns, global keys, camera input and body movement;
// false when the frame ends there (the interaction key started a cinematic).
bool playStep(Game& game, const FrameInput& input, float dt);
float stickAxis(int raw);
float applyDeadZone(float value);
// Mouse and right stick turn the camera (every frame of normal play).
void applyCameraInput(Camera& camera, InputState& raw, const FrameInput& input, float dt);

// ----------------------------------------------------------------------------------------------
// The game's key codes: Windows virtual-key codes on every platform.

namespace vk {
constexpr int leftButton = 0x01, rightButton = 0x02;
constexpr int backspace = 0x08, tab = 0x09, enter = 0x0D, shift = 0x10, escape = 0x1B, space = 0x20;
constexpr int pageUp = 0x21, pageDown = 0x22, end = 0x23, home = 0x24;
constexpr int left = 0x25, up = 0x26, right = 0x27, down = 0x28, del = 0x2E;
constexpr int f8 = 0x77, f11 = 0x7A;
}  // namespace vk

// XInput button masks of the pad snapshot.
namespace padButton {
constexpr unsigned dpadLeft = 0x0004, dpadRight = 0x0008, start = 0x0010, back = 0x0020;
constexpr unsigned leftThumb = 0x0040, leftShoulder = 0x0100, a = 0x1000, b = 0x2000, y = 0x8000;
}  // namespace padButton
