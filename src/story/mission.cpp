// What the interaction key does in the story: its dispatcher, the three stops of the prologue and
// the delivery job, asking for a new job, and the three rooms with their counters.

#include <algorithm>

#include "audio/audio.h"
#include "city/city.h"
#include "shell/game.h"
#include "shell/shell.h"
#include "sim/sim.h"
#include "story/story.h"
#include "story/story_local.h"

// ----------------------------------------------------------------------------------------------
// The interaction key's dispatcher.

void interact(Game& game) {
  if (useInterior(game)) return;
  if (chapterInteract(game)) return;
  missionInteract(game);
}

// ----------------------------------------------------------------------------------------------
// The three stops shared by the prologue and the delivery job: the boulevard, the port and the
// terminal. Anywhere else the interaction key works the car door.

namespace {

constexpr std::int32_t stopReward = 750;  // euros, the last stop of the prologue or of a job

bool slow(const Player& player, const PlayerCar& car) { return !player.inCar || carPlanarSpeed(car) < stoppedSpeed; }

// The first stop is made on foot; the others on foot or from the stopped car.
bool atStop(const Player& player, const PlayerCar& car, std::int32_t stage) {
  const MissionStage& stop = missionStages[static_cast<std::size_t>(stage)];
  if (stage == 0) return !player.inCar && distance(player.playerPos, pointOf(stop.point)) <= stop.reach;
  const Float3 body = playerBodyPosition(player, car);
  return slow(player, car) && distance(body, pointOf(stop.point)) <= stop.reach;
}

void prologueFuseCollected(Game& game) {
  postNotification(game.ui, saveProgress(game.progress, game.savePath, game.panels) ? u"Fusible en la mochila. Llévalo a Mateo."
                                            : u"Fusible recogido. Guardado no disponible.");
}

void prologueFuseDelivered(Game& game) {
  stopCar(game);
  saveProgress(game.progress, game.savePath, game.panels);
  startCinematic(game, cinematics::powerBack);
}

void prologueBeaconTested(Game& game) {
  game.progress.prologueDone = true;
  stopCar(game);
  holdHourBetween(game.clock, 18.7f, 20.1f);
  saveProgress(game.progress, game.savePath, game.panels);
  startCinematic(game, cinematics::beaconBack);
}

void jobFinished(Game& game) {
  postNotification(game.ui, saveProgress(game.progress, game.savePath, game.panels) ? u"Encargo completado · +750 €"
                                            : u"Encargo completado · Guardado no disponible");
  playMusic(game.audio, game.audio.completionTheme);
}

void reachStop(Game& game, std::int32_t stage) {
  const bool prologue = !game.progress.prologueDone;
  game.progress.jobStage = stage + 1;
  if (stage == 0) {
    if (prologue) prologueFuseCollected(game);
    else postNotification(game.ui, u"Paquete recogido. Llévalo al puerto.");
  } else if (stage == 1) {
    if (prologue) prologueFuseDelivered(game);
    else postNotification(game.ui, u"Paquete entregado. Dirígete a la terminal.");
  } else {
    addMoney(game.progress, stopReward);
    if (prologue) prologueBeaconTested(game);
    else jobFinished(game);
  }
}

}  // namespace

void missionInteract(Game& game) {
  const std::int32_t stage = game.progress.jobStage;
  if (currentStage(game.progress) != nullptr && atStop(game.player, game.playerCar, stage)) reachStop(game, stage);
  else useCarDoor(game);
}

// ----------------------------------------------------------------------------------------------
// Asking for a new delivery job.

void requestJob(Progress& progress, InterfaceState& ui) {
  if (progress.chapterStep < 6) {
    postNotification(ui, u"Completa los dos capítulos para desbloquear encargos libres.");
    return;
  }
  progress.jobStage = 0;
  postNotification(ui, u"Nuevo encargo disponible en el bulevar.");
}

// ----------------------------------------------------------------------------------------------
// The three rooms: walking in and out through their doors and what their counters offer.

namespace {

constexpr std::int32_t coffeePrice = 5;  // euros

// The room and the street are far apart: the camera must jump, not glide.
void placeAfterDoor(Game& game, Float3 position, float facing) {
  movePlayerThroughDoor(game.player, game.camera, position, facing);
  clearNotification(game.ui);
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
  placeAfterDoor(game, leaveRoom(game.player), info.exitFacing);
}

void serveCoffee(Game& game) {
  if (game.combat.health >= 100) {
    postNotification(game.ui, u"Rosa: El café está recién hecho.");
  } else if (game.progress.money < coffeePrice) {
    postNotification(game.ui, u"El café cuesta 5 €.");
  } else {
    game.progress.money -= coffeePrice;
    healPlayer(game.combat, 35);
    saveProgress(game.progress, game.savePath, game.panels);
    postNotification(game.ui, u"Café de Rosa · +35 de salud · −5 €");
  }
}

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
    if (game.police.wantedLevel > 0) postNotification(game.ui, u"Pierde a la policía antes de entrar.");
    else enter(game, room);
    return true;
  }
  if (game.player.interiorIndex >= static_cast<std::int32_t>(kInteriors.size())) return true;
  const InteriorInfo& info = kInteriors[static_cast<std::size_t>(game.player.interiorIndex)];
  if (distance(game.player.playerPos, info.exitPoint) <= exitReach) leave(game);
  else if (distance(game.player.playerPos, info.counterPoint) <= counterReach) useCounter(game);
  return true;
}
