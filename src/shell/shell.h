#pragma once
// The game shell: entry logic, window events, input, start-up, shut-down and the frame update.

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "platform/window.h"

struct Game;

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
bool tickFrameClock(Game& game, FrameClock& clock, std::uint64_t nowNanoseconds, bool minimised, float& dt);

// One step of the game with dt in seconds.
void updateFrame(Game& game, float dt);
// Puts one frame on the screen, one way: the renderer draws the world, the overlay draws over it,
// then the frame is presented.
void showFrame(Game& game);

// Window presentation and the mouse.
void toggleFullscreen(Game& game);
void setMouseCapture(Game& game, bool capture);
void clipCursorToClient(Game& game);
void releaseMouseCapture(Game& game);

// The window procedure: applies one window event to the running game (null: nothing happens).
// Returns true when the event ends the main loop.
bool handleWindowEvent(Game* game, const WindowEvent& event);

// Input routing.
void onKey(Game& game, int virtualKey, bool down, bool repeat);
bool panelKey(Game& game, int virtualKey, bool repeat);
void chatCharacter(Game& game, char16_t unit);
void mouseWheel(Game& game, int delta);
void focusLost(Game& game);
void openChat(Game& game, bool swallowNextT);
// Opens or closes the diagnostics console; fromKeyboard adds the diagnostics line.
void toggleConsole(Game& game, bool fromKeyboard);

// What the update reads from the input at its start.
struct FrameInput {
  bool focused = false;
  PadState pad{};
  std::uint32_t padPressed = 0;
};
FrameInput beginFrameInput(Game& game);
// The update after the input snapshot: the mode of this frame and everything it moves.
void updateWithInput(Game& game, const FrameInput& input, float dt);
// Normal play after the pause checks: cooldowns, global keys, camera input and body movement;
// false when the frame ends there (the interaction key started a cinematic).
bool playStep(Game& game, const FrameInput& input, float dt);
float stickAxis(int raw);
float applyDeadZone(float value);
// Mouse and right stick turn the camera (every frame of normal play).
void applyCameraInput(Game& game, const FrameInput& input, float dt);
