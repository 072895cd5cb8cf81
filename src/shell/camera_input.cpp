#include <algorithm>
#include <cmath>
#include <numbers>

#include "shell/game.h"
#include "shell/shell.h"

void applyCameraInput(Game& game, const FrameInput& input, float dt) {
  const int mouseX = game.mouseDeltaX, mouseY = game.mouseDeltaY;
  game.mouseDeltaX = 0;
  game.mouseDeltaY = 0;
  const float yawInput = applyDeadZone(stickAxis(input.pad.rightX)) * dt * 2.4f + mouseX * 0.0027f;
  game.cameraYaw = std::remainder(game.cameraYaw - yawInput, 2 * std::numbers::pi_v<float>);
  const float pitchInput = mouseY * 0.0025f - applyDeadZone(stickAxis(input.pad.rightY)) * dt;
  game.cameraPitch = std::clamp(game.cameraPitch + pitchInput * 1.2f, -0.36f, 0.82f);
  // The camera only swings behind the moving car after the player left it alone for a while.
  if (std::fabs(yawInput) > 0.002f) game.cameraRecentreDelay = 1.9f;
  game.cameraRecentreDelay = std::max(0.0f, game.cameraRecentreDelay - dt);
}
