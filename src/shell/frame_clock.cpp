#include <algorithm>

#include "shell/shell.h"

namespace {
constexpr float longestStep = 0.05f;      // s: a long frame never makes the world jump further
constexpr float averageWindow = 0.75f;    // s of frames behind one frame-rate figure
}  // namespace

bool tickFrameClock(ShellWindow& shell, FrameClock& clock, std::uint64_t nowNanoseconds, bool minimised, float& dt) {
  if (minimised) {
    // The time spent minimised never reaches the update.
    clock.previousNanoseconds = nowNanoseconds;
    return false;
  }
  const float elapsed = static_cast<float>(nowNanoseconds - clock.previousNanoseconds) / 1e9f;
  clock.previousNanoseconds = nowNanoseconds;
  shell.fpsWindowSeconds += elapsed;
  shell.fpsFrameCount += 1;
  if (shell.fpsWindowSeconds > averageWindow) {
    shell.fps = static_cast<float>(shell.fpsFrameCount) / shell.fpsWindowSeconds;
    shell.fpsWindowSeconds = 0;
    shell.fpsFrameCount = 0;
  }
  dt = std::min(elapsed, longestStep);
  return true;
}
