// A fixed view for end-to-end screenshots, taken from the environment at start-up.

#include <cstdio>
#include <cstdlib>

#include "render/renderer.h"
#include "shell/game.h"

void applyViewFromEnvironment(Game& game) {
  const char* text = std::getenv("MQ_VIEW");
  if (text == nullptr) return;
  float v[9] = {0, 0, 0, 0, 0, 0, game.clock.timeOfDay, game.clock.weatherBlend, -1};
  // Parsing stops at the first value that does not match, and the rest keep their defaults: the
  // current hour and weather, and -1 for no interior. Eye and target are required, so fewer than
  // six numbers change nothing.
  const int count = std::sscanf(text, "%f,%f,%f,%f,%f,%f,%f,%f,%f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                                &v[6], &v[7], &v[8]);
  if (count < 6) return;
  game.camera.cameraEye = {v[0], v[1], v[2]};
  game.camera.cameraTarget = {v[3], v[4], v[5]};
  game.player.playerPos = {v[3], groundHeight({v[3], 0, v[5]}), v[5]};
  game.clock.timeOfDay = v[6];
  game.clock.weatherBlend = v[7];
  game.clock.weather = v[7] > 0.7f ? Weather::rain : (v[7] > 0.3f ? Weather::cloudy : Weather::clear);
  game.player.interiorIndex = static_cast<std::int32_t>(v[8]);
  // Rooms have their floor at height 0, so the terrain height set above is replaced.
  if (game.player.interiorIndex >= 0) game.player.playerPos.y = 0;
}
