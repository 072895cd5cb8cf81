// The three stops shared by the prologue and the delivery job: the boulevard, the port and the
// terminal. Anywhere else the interaction key works the car door.

#include <algorithm>

#include "audio/audio.h"
#include "shell/game.h"
#include "sim/sim.h"
#include "story/story.h"
#include "story/story_local.h"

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
  game.clock.timeOfDay = std::clamp(game.clock.timeOfDay, 18.7f, 20.1f);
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
