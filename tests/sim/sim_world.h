#pragma once
// A game record with an empty city, the car and the traffic out of the way, for movement tests.

#include <cmath>

#include "shell/game.h"

inline Game openWorld() {
  Game game;
  game.player.playerPos = {0, 0, 0};
  game.playerCar.carPos = {150, 0, 150};
  return game;
}

// A wall: the rectangle from (minX, minZ) to (maxX, maxZ).
inline void addWall(Game& game, float minX, float minZ, float maxX, float maxZ) {
  game.city.cityObstacles.push_back({minX, minZ, maxX, maxZ});
}

inline float length(Float3 v) { return std::sqrt(dot(v, v)); }
