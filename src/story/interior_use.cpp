// The three rooms: walking in and out through their doors and what their counters offer.

#include <algorithm>

#include "city/interior.h"
#include "shell/game.h"
#include "sim/sim.h"
#include "story/story.h"
#include "story/story_local.h"

namespace {

// Handles the interaction key around the three rooms. On the street, useInterior looks for a door
// in reach and enters its room unless the police are after the player; inside, it tries the exit,
// then the counter. The player's interiorIndex decides which side applies: negative means the
// street, otherwise it indexes kInteriors. A true result stops interact from trying chapters, jobs
// and the car door.
constexpr std::int32_t coffeePrice = 5;  // euros

// The room and the street are far apart: the camera must jump, not glide.
void placeAfterDoor(Game& game, Float3 position, float facing) {
  movePlayerThroughDoor(game.player, game.camera, position, facing);
  // Drops the banner still showing from the other side of the door.
  game.ui.notificationTimer = 0;
  updateFollowCamera(game, 1);
}

void enter(Game& game, std::int32_t room) {
  const InteriorInfo& info = kInteriors[static_cast<std::size_t>(room)];
  enterRoom(game.player, room);
  holsterWeapon(game.combat);
  placeAfterDoor(game, info.entryPoint, info.entryFacing);
}

void leave(Game& game) {
  const InteriorInfo& info = kInteriors[static_cast<std::size_t>(game.player.interiorIndex)];
  // The room's info is looked up before leaveRoom runs, while interiorIndex still names the room.
  placeAfterDoor(game, leaveRoom(game.player), info.exitFacing);
}

// Full health or too little money costs nothing. Health is capped at 100, so 80 rises to 100
// rather than 115 for the same price.
void serveCoffee(Game& game) {
  if (game.combat.health >= 100) {
    postNotification(game.ui, u"Rosa: El café está recién hecho.");
  } else if (game.progress.money < coffeePrice) {
    postNotification(game.ui, u"El café cuesta 5 €.");
  } else {
    game.progress.money -= coffeePrice;
    game.combat.health = std::min(100.0f, game.combat.health + 35);
    saveProgress(game.progress, game.savePath, game.panels);
    postNotification(game.ui, u"Café de Rosa · +35 de salud · −5 €");
  }
}

// Free of charge, and a car at full health is left untouched.
void repairAtWorkshop(Game& game) {
  if (game.playerCar.carHealth >= 100) {
    postNotification(game.ui, u"Dani: Tu coche está en buen estado.");
    return;
  }
  repairCar(game.playerCar);
  postNotification(game.ui, u"Dani ha reparado tu Zidav UV.");
}

void useCounter(Game& game) {
  switch (game.player.interiorIndex) {
    case 0: serveCoffee(game); break;
    case 1: repairAtWorkshop(game); break;
    default: postNotification(game.ui, u"AVISO · Las pruebas de radio del puerto se hacen en la caseta."); break;
  }
}

}  // namespace

// Gives -1 in the car, inside a room or with no door in reach; if two doors were in reach, the
// earlier entry would win.
std::int32_t nearInteriorDoor(const Player& player) {
  if (player.inCar || player.interiorIndex >= 0) return -1;
  for (std::size_t k = 0; k < kInteriors.size(); ++k) {
    if (distance(player.playerPos, kInteriors[k].doorPoint) <= doorReach) return static_cast<std::int32_t>(k);
  }
  return -1;
}

bool useInterior(Game& game) {
  if (game.player.interiorIndex < 0) {
    const std::int32_t room = nearInteriorDoor(game.player);
    if (room < 0) return false;
    // Being refused still counts as handled, so the key does not fall through to the car door.
    if (game.police.wantedLevel > 0) postNotification(game.ui, u"Pierde a la policía antes de entrar.");
    else enter(game, room);
    return true;
  }
  if (game.player.interiorIndex >= static_cast<std::int32_t>(kInteriors.size())) return true;
  const InteriorInfo& info = kInteriors[static_cast<std::size_t>(game.player.interiorIndex)];
  // The exit is tested first and wins where both reaches overlap.
  if (distance(game.player.playerPos, info.exitPoint) <= exitReach) leave(game);
  else if (distance(game.player.playerPos, info.counterPoint) <= counterReach) useCounter(game);
  return true;
}
