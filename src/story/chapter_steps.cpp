// Chapters I and II: completing the current step at its place, on foot or from the stopped car.

#include "log/log.h"
#include "shell/game.h"
#include "sim/sim.h"
#include "story/story.h"
#include "story/story_local.h"

namespace {

// The step applies where its body (the car or the player on foot) is within reach.
bool stepApplies(const Player& player, const PlayerCar& car, const ChapterStep& step) {
  if (player.inCar != (step.needsCar != 0)) return false;
  const Float3 body = playerBodyPosition(player, car);
  return distance(body, pointOf(step.point)) <= step.reach;
}

void completeStep(Game& game, const ChapterStep& step) {
  game.progress.chapterStep += 1;
  addMoney(game.progress, step.reward);
  const bool saved = saveProgress(game.progress, game.savePath, game.panels);
  postNotification(game.ui, std::u16string(step.completionText));
  if (!saved) logEvent(game.panels, logWarning, u"El avance actual de la historia aún no se guardó.");
  if (step.cinematic == cinematics::none) return;
  stopCar(game);
  startCinematic(game, step.cinematic);
}

}  // namespace

bool chapterInteract(Game& game) {
  const ChapterStep* step = currentChapterStep(game.progress);
  if (step == nullptr || !stepApplies(game.player, game.playerCar, *step)) return false;
  if (game.player.inCar && carPlanarSpeed(game.playerCar) >= stoppedSpeed) {
    postNotification(game.ui, u"Detén el coche para medir la señal.");
    return true;
  }
  completeStep(game, *step);
  return true;
}
