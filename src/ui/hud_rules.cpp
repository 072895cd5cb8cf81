// What the heads-up display derives from the game: where the player is, the objective's texts, the
// prompts.

#include <cmath>

#include "sim/sim.h"
#include "story/story.h"
#include "ui/ui_local.h"

namespace {

Float3 toFloat3(const std::array<float, 3>& point) { return {point[0], point[1], point[2]}; }

// Gives null for a negative or too large index; otherwise a pointer into kInteriors, which the
// caller does not own.
const InteriorInfo* interiorAt(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(kInteriors.size())) return nullptr;
  return &kInteriors[static_cast<std::size_t>(index)];
}

// An empty result means no prompt. Distance is checked first, so advice about the car appears only
// within the step's reach; a step that needs the car then asks for it to be entered, stopped, and
// finally shows its own prompt.
std::u16string chapterPrompt(const Game& game, const ChapterStep& step, const Float3& focus) {
  if (distance(focus, toFloat3(step.point)) > step.reach) return {};
  if (step.needsCar == 0)
    return game.player.inCar ? u"E   ·   Baja del coche para continuar" : std::u16string(step.prompt);
  if (!game.player.inCar) return u"Prueba de cobertura · Sube a tu coche";
  if (carPlanarSpeed(game.playerCar) >= stoppedSpeed) return u"Detén el coche para medir la señal";
  return std::u16string(step.prompt);
}

std::u16string stagePrompt(const Game& game, std::int32_t stage, const Float3& focus) {
  // The first pick-up is made on foot only.
  if (stage == 0 && game.player.inCar) return {};
  // The stage indexes this table and the three prologue texts below, so it must be 0 to 2.
  // missionPrompt calls here only after currentStage has given a stage.
  const MissionStage& place = missionStages[static_cast<std::size_t>(stage)];
  if (distance(focus, toFloat3(place.point)) > place.reach) return {};
  // Later stages may be done from the car once it is slower than stoppedSpeed; on foot there is no
  // speed test.
  if (game.player.inCar && carPlanarSpeed(game.playerCar) >= stoppedSpeed) return u"Frena para interactuar";
  // Outside the prologue, stages 1 and 2 share one text, while the prologue has a text for each
  // stage.
  if (game.progress.prologueDone) return stage == 0 ? u"E   ·   Recoger paquete" : u"E   ·   Completar parada";
  constexpr const char16_t* prologue[] = {u"E   ·   Recoger fusible", u"E   ·   Entregar fusible",
                                          u"E   ·   Comprobar la señal"};
  return prologue[stage];
}

}  // namespace

Float3 playerCityPoint(const Game& game) {
  // Indoors the stored return point stands in for the body position, which keeps the radar and the
  // city map centred or marked at a place in the city.
  if (game.player.interiorIndex >= 0) return game.player.outdoorReturnPos;
  return playerBodyPosition(game.player, game.playerCar);
}

// A current job stage wins over a chapter step, and the last text covers the case with neither.
// objectiveText follows the same order, so header and text describe the same task.
std::u16string objectiveHeader(const Game& game) {
  if (currentStage(game.progress) != nullptr)
    return game.progress.prologueDone ? u"ENCARGO   /   RUTA DEL PUERTO" : u"PRÓLOGO   /   LA ÚLTIMA BALIZA";
  if (const ChapterStep* step = currentChapterStep(game.progress)) return std::u16string(step->title);
  return u"DUV IZEZUZE";
}

std::u16string objectiveText(const Game& game) {
  if (const MissionStage* stage = currentStage(game.progress))
    return std::u16string(game.progress.prologueDone ? stage->jobObjective : stage->prologueObjective);
  if (const ChapterStep* step = currentChapterStep(game.progress)) return std::u16string(step->objective);
  return u"Exploración libre";
}

std::int32_t objectiveLeg(const Game& game) {
  // Gives a leg from 1 to 3 for stages 0 to 2. Past stage 2 the chapter steps count in threes:
  // step 4 gives 4 % 3 + 1 = 2.
  return (game.progress.jobStage > 2 ? game.progress.chapterStep % 3 : game.progress.jobStage) + 1;
}

std::u16string interiorPrompt(const Game& game) {
  if (game.player.interiorIndex < 0) {
    const std::int32_t door = nearInteriorDoor(game.player);
    if (door < 0) return {};
    return u"E   ·   Entrar en " + std::u16string(interiorAt(door)->name);
  }
  const InteriorInfo* room = interiorAt(game.player.interiorIndex);
  if (room == nullptr) return {};
  // The exit is tested before the counter and wins where both are within reach.
  if (distance(game.player.playerPos, room->exitPoint) <= exitReach) return u"E   ·   Salir a la calle";
  if (distance(game.player.playerPos, room->counterPoint) > counterReach) return {};
  constexpr const char16_t* counters[] = {u"E   ·   Tomar un café", u"E   ·   Pedir una reparación",
                                          u"E   ·   Consultar el tablón"};
  // Indexed by interior, so the texts must keep the order of kInteriors, with one entry for each
  // room.
  return counters[game.player.interiorIndex];
}

std::u16string missionPrompt(const Game& game, const Float3& focus) {
  if (const ChapterStep* step = currentChapterStep(game.progress)) return chapterPrompt(game, *step, focus);
  if (currentStage(game.progress) != nullptr) return stagePrompt(game, game.progress.jobStage, focus);
  return {};
}
