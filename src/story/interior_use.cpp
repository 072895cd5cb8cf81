// The three rooms: walking in and out through their doors and what their counters offer.

#include <algorithm>

#include "city/interior.h"
#include "shell/game.h"
#include "sim/sim.h"
#include "story/story.h"
#include "story/story_local.h"

namespace {

constexpr std::int32_t coffeePrice = 5;  // euros

// The room and the street are far apart: the camera must jump, not glide.
void placeAfterDoor(Game& game, Float3 position, float facing) {
  game.playerPos = position;
  game.walkBlend = 0;
  game.notificationTimer = 0;
  game.playerFacing = game.cameraYaw = facing;
  updateFollowCamera(game, 1);
}

void enter(Game& game, std::int32_t room) {
  const InteriorInfo& info = kInteriors[static_cast<std::size_t>(room)];
  // Saved before placeAfterDoor overwrites the position; leave puts the player back on this spot.
  game.outdoorReturnPos = game.playerPos;
  game.interiorIndex = room;
  holsterWeapon(game);
  placeAfterDoor(game, info.entryPoint, info.entryFacing);
}

void leave(Game& game) {
  // Read before the index is reset, since -1 cannot index the table.
  const InteriorInfo& info = kInteriors[static_cast<std::size_t>(game.interiorIndex)];
  game.interiorIndex = -1;
  placeAfterDoor(game, game.outdoorReturnPos, info.exitFacing);
}

void serveCoffee(Game& game) {
  // Full health is tested first, so nobody pays for a coffee without effect. Below that the price
  // is fixed even when the cap cuts the gain: 80 + 35 stops at 100 and still costs 5 €.
  if (game.health >= 100) {
    postNotification(game, u"Rosa: El café está recién hecho.");
  } else if (game.money < coffeePrice) {
    postNotification(game, u"El café cuesta 5 €.");
  } else {
    game.money -= coffeePrice;
    game.health = std::min(100.0f, game.health + 35);
    saveProgress(game);
    postNotification(game, u"Café de Rosa · +35 de salud · −5 €");
  }
}

void repairAtWorkshop(Game& game) {
  if (game.carHealth >= 100) {
    postNotification(game, u"Dani: Tu coche está en buen estado.");
    return;
  }
  repairCar(game);
  postNotification(game, u"Dani ha reparado tu Zidav UV.");
}

void useCounter(Game& game) {
  switch (game.interiorIndex) {
    case 0: serveCoffee(game); break;
    case 1: repairAtWorkshop(game); break;
    default: postNotification(game, u"AVISO · Las pruebas de radio del puerto se hacen en la caseta."); break;
  }
}

}  // namespace

std::int32_t nearInteriorDoor(const Game& game) {
  if (game.inCar || game.interiorIndex >= 0) return -1;
  for (std::size_t k = 0; k < kInteriors.size(); ++k) {
    // Returns the first door in table order within reach, not the nearest.
    if (distance(game.playerPos, kInteriors[k].doorPoint) <= doorReach) return static_cast<std::int32_t>(k);
  }
  return -1;
}

// True tells interact to stop. Indoors the result is true even with nothing in reach, so the key
// cannot fall through to the story steps or the car door.
bool useInterior(Game& game) {
  if (game.interiorIndex < 0) {
    const std::int32_t room = nearInteriorDoor(game);
    if (room < 0) return false;
    // A refused entry still counts as handled; otherwise the same key press would go on to the
    // later stages.
    if (game.wantedLevel > 0) postNotification(game, u"Pierde a la policía antes de entrar.");
    else enter(game, room);
    return true;
  }
  // An index past the table has no InteriorInfo to read, so the key is consumed without effect.
  if (game.interiorIndex >= static_cast<std::int32_t>(kInteriors.size())) return true;
  const InteriorInfo& info = kInteriors[static_cast<std::size_t>(game.interiorIndex)];
  // The exit is tested before the counter, so it wins wherever their reaches overlap.
  if (distance(game.playerPos, info.exitPoint) <= exitReach) leave(game);
  else if (distance(game.playerPos, info.counterPoint) <= counterReach) useCounter(game);
  return true;
}
