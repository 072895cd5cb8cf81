// The checkpoint: a fixed place per stage of the story, for the player and the car.

#include "city/geometry.h"
#include "shell/game.h"
#include "sim/sim.h"
#include "story/story.h"

namespace {

struct Checkpoint {
  float playerX, playerZ, carX, carZ;
};

// Beside the terminal once the prologue is done, beside the service post once the fuse is
// delivered, else the start.
Checkpoint checkpointFor(const Progress& progress) {
  if (progress.prologueDone) return {199, -60.5f, 195, -64.6f};
  if (progress.jobStage == 2) return {125.2f, -60, 124.5f, -54.2f};
  return {3, 18, 4, 11};
}

Float3 onGround(float x, float z) {
  Float3 point{x, 0, z};
  point.y = groundHeight(point);
  return point;
}

}  // namespace

void returnToCheckpoint(Game& game) {
  const Checkpoint place = checkpointFor(game.progress);
  placePlayerOnFoot(game.player, onGround(place.playerX, place.playerZ));
  resetCar(game.playerCar, onGround(place.carX, place.carZ));
  resetCameraAngles(game.camera);
  updateFollowCamera(game, 1);
}
