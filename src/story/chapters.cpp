// The story's chapters: their places and steps, which one is the current objective, completing a
// step, and the checkpoint each stage puts the player and the car back at.

#include "city/city.h"
#include "log/log.h"
#include "shell/game.h"
#include "sim/sim.h"
#include "story/story.h"
#include "story/story_local.h"

// ----------------------------------------------------------------------------------------------
// The story's places, the prologue stages and the steps of chapters I and II, and which of them is
// the current objective.

const std::array<MissionStage, 3> missionStages = {{
    {{8.8f, 0, -12}, 4, u"Recoge el fusible en el bulevar", u"Recoge el paquete en el bulevar"},
    {{126, 0, -60}, 6, u"Lleva el fusible al puesto de servicio", u"Entrega el paquete en el puerto"},
    {{200, 0, -58}, 6, u"Comprueba la señal en la terminal", u"Termina el recorrido en la terminal"},
}};

namespace {
constexpr std::u16string_view chapterOne = u"CAPÍTULO I  /  LA VOZ DEL BARRIO";
constexpr std::u16string_view chapterTwo = u"CAPÍTULO II  /  KILÓMETRO CERO";
}  // namespace

// The car flag must match inCar both ways: the fifth step needs the car, the others need the
// player on foot. Where a step pays, its completion text repeats the amount, as with 500 and "+500
// €", so change both together.
const std::array<ChapterStep, 6> chapterSteps = {{
    {{200, 0, -58},
     3.2f,
     0,
     chapterOne,
     u"Habla con Nerea en la terminal",
     u"E   ·   Hablar con Nerea",
     u"Nerea: El registro de llamadas lo tiene Iván.",
     0,
     cinematics::none},
    {{26, 0.185f, 17.5f},
     3.0f,
     0,
     chapterOne,
     u"Recoge el registro de Iván en la plaza",
     u"E   ·   Recoger el registro de Iván",
     u"Iván: Apunté quién se quedó sin línea.",
     0,
     cinematics::none},
    {{200, 0, -58},
     3.2f,
     0,
     chapterOne,
     u"Entrega el registro en la terminal",
     u"E   ·   Entregar el registro",
     u"La voz del barrio completado · +500 €",
     500,
     cinematics::chapterOneDone},
    {{127.4f, 0, -59},
     3.2f,
     0,
     chapterTwo,
     u"Habla con Mateo en el puesto de servicio",
     u"E   ·   Hablar con Mateo",
     u"Mateo: Llévate el receptor y mide en el cruce sur.",
     0,
     cinematics::none},
    {{128, 0, 64},
     8.0f,
     1,
     chapterTwo,
     u"Detén el coche en el cruce sur y mide la señal",
     u"E   ·   Medir la señal desde el coche",
     u"Señal estable. Iván te espera en el lado norte de la plaza.",
     0,
     cinematics::none},
    {{37, 0.185f, 13.05f},
     3.0f,
     0,
     chapterTwo,
     u"Entrega el receptor a Iván en la plaza",
     u"E   ·   Entregar el receptor",
     u"Kilómetro cero completado · +900 €",
     900,
     cinematics::chapterTwoDone},
}};

const MissionStage* currentStage(const Progress& progress) {
  if (progress.jobStage < 0 || progress.jobStage > 2) return nullptr;
  return &missionStages[static_cast<std::size_t>(progress.jobStage)];
}

// No delivery job runs (jobStage 3) and a step of the two chapters is left.
const ChapterStep* currentChapterStep(const Progress& progress) {
  if (!progress.prologueDone || progress.jobStage != 3 || progress.chapterStep < 0 || progress.chapterStep > 5)
    return nullptr;
  return &chapterSteps[static_cast<std::size_t>(progress.chapterStep)];
}

bool objectiveActive(const Progress& progress) {
  return currentStage(progress) != nullptr || currentChapterStep(progress) != nullptr;
}

Float3 objectivePoint(const Progress& progress) {
  if (const MissionStage* stage = currentStage(progress)) return pointOf(stage->point);
  if (const ChapterStep* step = currentChapterStep(progress)) return pointOf(step->point);
  return {};
}

// ----------------------------------------------------------------------------------------------
// Chapters I and II: completing the current step at its place, on foot or from the stopped car.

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

// ----------------------------------------------------------------------------------------------
// The checkpoint: a fixed place per stage of the story, for the player and the car.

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
