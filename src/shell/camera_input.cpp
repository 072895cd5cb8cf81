#include <algorithm>
#include <cmath>
#include <numbers>

#include "shell/game.h"
#include "shell/shell.h"

void applyCameraInput(Game& game, const FrameInput& input, float dt) {
  const int mouseX = game.input.mouseDeltaX, mouseY = game.input.mouseDeltaY;
  game.input.mouseDeltaX = 0;
  game.input.mouseDeltaY = 0;
  const float yawInput = applyDeadZone(stickAxis(input.pad.rightX)) * dt * 2.4f + mouseX * 0.0027f;
  game.camera.cameraYaw = std::remainder(game.camera.cameraYaw - yawInput, 2 * std::numbers::pi_v<float>);
  const float pitchInput = mouseY * 0.0025f - applyDeadZone(stickAxis(input.pad.rightY)) * dt;
  game.camera.cameraPitch = std::clamp(game.camera.cameraPitch + pitchInput * 1.2f, -0.36f, 0.82f);
  // The camera only swings behind the moving car after the player left it alone for a while.
  if (std::fabs(yawInput) > 0.002f) game.camera.cameraRecentreDelay = 1.9f;
  game.camera.cameraRecentreDelay = std::max(0.0f, game.camera.cameraRecentreDelay - dt);
}
