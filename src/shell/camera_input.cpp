#include <algorithm>
#include <cmath>
#include <numbers>

#include "shell/shell.h"
#include "sim/sim.h"

void applyCameraInput(Camera& camera, InputState& raw, const FrameInput& input, float dt) {
  const int mouseX = raw.mouseDeltaX, mouseY = raw.mouseDeltaY;
  raw.mouseDeltaX = 0;
  raw.mouseDeltaY = 0;
  const float yawInput = applyDeadZone(stickAxis(input.pad.rightX)) * dt * 2.4f + mouseX * 0.0027f;
  camera.cameraYaw = std::remainder(camera.cameraYaw - yawInput, 2 * std::numbers::pi_v<float>);
  const float pitchInput = mouseY * 0.0025f - applyDeadZone(stickAxis(input.pad.rightY)) * dt;
  camera.cameraPitch = std::clamp(camera.cameraPitch + pitchInput * 1.2f, -0.36f, 0.82f);
  // The camera only swings behind the moving car after the player left it alone for a while.
  if (std::fabs(yawInput) > 0.002f) camera.cameraRecentreDelay = 1.9f;
  camera.cameraRecentreDelay = std::max(0.0f, camera.cameraRecentreDelay - dt);
}
