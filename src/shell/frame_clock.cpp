#include <algorithm>

#include "shell/game.h"
#include "shell/shell.h"

namespace {
constexpr float longestStep = 0.05f;      // s: a long frame never makes the world jump further
constexpr float averageWindow = 0.75f;    // s of frames behind one frame-rate figure
}  // namespace

bool tickFrameClock(Game& game, FrameClock& clock, std::uint64_t nowNanoseconds, bool minimised, float& dt) {
  if (minimised) {
    // The time spent minimised never reaches the update.
    clock.previousNanoseconds = nowNanoseconds;
    return false;
  }
  const float elapsed = static_cast<float>(nowNanoseconds - clock.previousNanoseconds) / 1e9f;
  clock.previousNanoseconds = nowNanoseconds;
  game.shell.fpsWindowSeconds += elapsed;
  game.shell.fpsFrameCount += 1;
  if (game.shell.fpsWindowSeconds > averageWindow) {
    game.shell.fps = static_cast<float>(game.shell.fpsFrameCount) / game.shell.fpsWindowSeconds;
    game.shell.fpsWindowSeconds = 0;
    game.shell.fpsFrameCount = 0;
  }
  dt = std::min(elapsed, longestStep);
  return true;
}
