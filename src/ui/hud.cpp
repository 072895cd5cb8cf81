// The heads-up display of normal play: what it derives from the game, the title, clock, objective,
// prompt line and help bar, the radar, the speedometer and the player's status.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sim/sim.h"
#include "story/story.h"
#include "shell/game.h"
#include "ui/ui_local.h"

// ----------------------------------------------------------------------------------------------
// What the heads-up display derives from the game: where the player is, the objective's texts, the
// prompts.

namespace {

// Builds the display of normal play anew from the game state, which it only reads. Text functions
// choose header, objective and prompt by progress and by where the player is; draw functions
// measure those texts and place them relative to the screen size W by H. playerCityPoint ties the
// parts together: mission prompts, the objective's distance and the radar all start from it. An
// empty prompt means "nothing to offer here" and lets the next source in line speak. drawHud runs
// the whole sequence, with the player's status last.
Float3 toFloat3(const std::array<float, 3>& point) { return {point[0], point[1], point[2]}; }

// Null for an index outside the table, which includes the -1 that stands for outdoors.
const InteriorInfo* interiorAt(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(kInteriors.size())) return nullptr;
  return &kInteriors[static_cast<std::size_t>(index)];
}

// Reach is tested first, so the hints about the car appear only at the step's place. A step done
// from the car shows its own prompt only below stoppedSpeed: at exactly 1.8 m/s the player is
// still told to stop.
std::u16string chapterPrompt(const Game& game, const ChapterStep& step, const Float3& focus) {
  if (distance(focus, toFloat3(step.point)) > step.reach) return {};
  if (step.needsCar == 0)
    return game.player.inCar ? u"E   ·   Baja del coche para continuar" : std::u16string(step.prompt);
  if (!game.player.inCar) return u"Prueba de cobertura · Sube a tu coche";
  if (carPlanarSpeed(game.playerCar) >= stoppedSpeed) return u"Detén el coche para medir la señal";
  return std::u16string(step.prompt);
}

// The stage indexes both missionStages and the prologue texts, so it must be 0 to 2; missionPrompt
// ensures this by asking currentStage first.
std::u16string stagePrompt(const Game& game, std::int32_t stage, const Float3& focus) {
  // The first pick-up is made on foot only.
  if (stage == 0 && game.player.inCar) return {};
  const MissionStage& place = missionStages[static_cast<std::size_t>(stage)];
  if (distance(focus, toFloat3(place.point)) > place.reach) return {};
  if (game.player.inCar && carPlanarSpeed(game.playerCar) >= stoppedSpeed) return u"Frena para interactuar";
  // After the prologue the same three places serve a delivery job, so only the wording changes.
  if (game.progress.prologueDone) return stage == 0 ? u"E   ·   Recoger paquete" : u"E   ·   Completar parada";
  constexpr const char16_t* prologue[] = {u"E   ·   Recoger fusible", u"E   ·   Entregar fusible",
                                          u"E   ·   Comprobar la señal"};
  return prologue[stage];
}

}  // namespace

// Inside a room the point kept for the return outdoors stands in for the player, so distances and
// the radar still refer to the city.
Float3 playerCityPoint(const Game& game) {
  if (game.player.interiorIndex >= 0) return game.player.outdoorReturnPos;
  return playerBodyPosition(game.player, game.playerCar);
}

// The stage is asked before the chapter step, so a running delivery job takes the header;
// objectiveText keeps the same order so that both speak of one objective.
std::u16string objectiveHeader(const Progress& progress) {
  if (currentStage(progress) != nullptr)
    return progress.prologueDone ? u"ENCARGO   /   RUTA DEL PUERTO" : u"PRÓLOGO   /   LA ÚLTIMA BALIZA";
  if (const ChapterStep* step = currentChapterStep(progress)) return std::u16string(step->title);
  return u"DUV IZEZUZE";
}

std::u16string objectiveText(const Progress& progress) {
  if (const MissionStage* stage = currentStage(progress))
    return std::u16string(progress.prologueDone ? stage->jobObjective : stage->prologueObjective);
  if (const ChapterStep* step = currentChapterStep(progress)) return std::u16string(step->objective);
  return u"Exploración libre";
}

// Stages 0 to 2 are legs 1 to 3. With no stage running, the six chapter steps count as two groups
// of three: step 4 gives 4 % 3 + 1 = leg 2.
std::int32_t objectiveLeg(const Progress& progress) {
  return (progress.jobStage > 2 ? progress.chapterStep % 3 : progress.jobStage) + 1;
}

// Outdoors only a door can answer, inside only the exit or the counter. The exit is tested first
// and wins where both are within reach.
std::u16string interiorPrompt(const Game& game) {
  if (game.player.interiorIndex < 0) {
    const std::int32_t door = nearInteriorDoor(game.player);
    if (door < 0) return {};
    return u"E   ·   Entrar en " + std::u16string(interiorAt(door)->name);
  }
  const InteriorInfo* room = interiorAt(game.player.interiorIndex);
  if (room == nullptr) return {};
  if (distance(game.player.playerPos, room->exitPoint) <= exitReach) return u"E   ·   Salir a la calle";
  if (distance(game.player.playerPos, room->counterPoint) > counterReach) return {};
  // Indexed by the room number, which interiorAt has checked against kInteriors only: a further
  // room needs a further text here.
  constexpr const char16_t* counters[] = {u"E   ·   Tomar un café", u"E   ·   Pedir una reparación",
                                          u"E   ·   Consultar el tablón"};
  return counters[game.player.interiorIndex];
}

std::u16string missionPrompt(const Game& game, const Float3& focus) {
  if (const ChapterStep* step = currentChapterStep(game.progress)) return chapterPrompt(game, *step, focus);
  if (currentStage(game.progress) != nullptr) return stagePrompt(game, game.progress.jobStage, focus);
  return {};
}

// ----------------------------------------------------------------------------------------------
// The heads-up display of normal play: title, clock, objective, prompt line and help bar; the
// radar, speedometer and status have their own files.

namespace {

void drawTitleBlock(OverlayFrame& frame) {
  fillRect(frame, 28, 26, 290, 89, colors::panel);
  fillRect(frame, 28, 26, 3, 89, colors::accent);
  drawText(frame, 47, 37, 640, u"DUV IZEZUZE   /   DISTRITO CENTRAL", styles::small, colors::accent);
  drawText(frame, 47, 59, 640, u"Marvessa Quentos", styles::title, colors::text);
}

std::u16string clockText(const Game& game) {
  // The time of day is in hours and the fraction of a minute is dropped: 13.76 gives 825 minutes,
  // shown as 13:45.
  const int minutes = static_cast<int>(game.clock.timeOfDay * 60);
  constexpr const char16_t* weatherNames[] = {u"Despejado", u"Nublado", u"Lluvia"};
  // A negative weather number turns into a huge unsigned one, so the single comparison below
  // catches both ends and leaves the name empty.
  const auto number = static_cast<std::size_t>(game.clock.weather);
  const char16_t* weather = number < std::size(weatherNames) ? weatherNames[number] : u"";
  return formatText("%02d", minutes / 60) + u":" + formatText("%02d", minutes % 60) + u"   /   " + weather;
}

std::u16string walletText(const Game& game) {
  std::u16string text = decimalText(game.progress.money) + u" €";
  // Without a measured rate the figure is left out; otherwise adding 0.5 rounds it, so 59.6 reads
  // as 60.
  if (game.shell.fps > 0.1f)
    text += u"     ·     " + decimalText(static_cast<std::int32_t>(game.shell.fps + 0.5f)) + u" FPS";
  return text;
}

void drawClockBlock(const Game& game, OverlayFrame& frame, float W) {
  fillRect(frame, W - 298, 26, 270, 73, colors::panel);
  drawText(frame, W - 278, 39, 640, clockText(game), styles::body, colors::text);
  drawText(frame, W - 278, 67, 640, walletText(game), styles::small, colors::muted);
}

// The block's three texts: a heading, the objective (or the room's name) and a line below it.
struct ObjectiveLines {
  std::u16string heading, main, foot;
  // Widths at which the texts wrap. The block's text starts 337 units left of the panel's right
  // edge, so 324 wraps inside it, while 640 reaches beyond it and suits only short lines.
  float mainBox = 324, footBox = 640;
};

// A room takes precedence over the objective, and a missing objective over the distance line,
// since objectivePoint would then give the origin. Metres are cut, not rounded: 57.9 shows as 57.
ObjectiveLines objectiveLines(const Game& game) {
  if (game.player.interiorIndex >= 0) {
    const auto room = static_cast<std::size_t>(game.player.interiorIndex);
    return {u"DUV IZEZUZE   /   INTERIOR", room < kInteriors.size() ? std::u16string(kInteriors[room].name) : u"",
            u"Usa la puerta señalizada para volver a la calle", 324, 324};
  }
  if (!objectiveActive(game.progress))
    return {objectiveHeader(game.progress), u"Exploración libre", u"M   ·   Aceptar otro encargo", 640, 640};
  const auto metres = static_cast<std::int32_t>(distance(playerCityPoint(game), objectivePoint(game.progress)));
  return {objectiveHeader(game.progress), objectiveText(game.progress),
          u"TRAMO " + decimalText(objectiveLeg(game.progress)) + u" / 3    ·    " + decimalText(metres) + u" m", 324, 640};
}

// A text that wraps makes the block taller and pushes what lies below it down by its extra lines;
// texts of one line keep their places.
void drawObjectiveBlock(const Game& game, OverlayFrame& frame, float W) {
  ObjectiveLines lines = objectiveLines(game);
  // Both texts must be measured before they are moved into the draw calls. If the objective wraps
  // and adds 22 units while the foot stays on one line, the panel is 134 high and the foot starts
  // at 221 instead of 199.
  const float mainGrowth = heightBelowFirstLine(measureText(game.overlay, lines.main, styles::body, lines.mainBox));
  const float footGrowth = heightBelowFirstLine(measureText(game.overlay, lines.foot, styles::small, lines.footBox));
  const float height = 112 + mainGrowth + footGrowth;
  fillRect(frame, W - 386, 114, 358, height, colors::panel);
  fillRect(frame, W - 386, 114, 3, height, colors::accent);
  const float x = W - 365;
  drawText(frame, x, 126, 640, std::move(lines.heading), styles::small, colors::accent);
  drawText(frame, x, 152, lines.mainBox, std::move(lines.main), styles::body, colors::text);
  drawText(frame, x, 199 + mainGrowth, lines.footBox, std::move(lines.foot), styles::small, colors::muted);
}

// Sources in falling priority: room or door, then mission, then the parked car. The first text
// that is not empty wins, so a door beside an objective hides the objective's prompt.
std::u16string currentPrompt(const Game& game) {
  std::u16string prompt = interiorPrompt(game);
  // Inside a room playerCityPoint is a place in the street, so without this test an objective near
  // the door would prompt through the wall.
  if (prompt.empty() && game.player.interiorIndex < 0) prompt = missionPrompt(game, playerCityPoint(game));
  if (prompt.empty() && !game.player.inCar && distance(game.player.playerPos, game.playerCar.carPos) < 3.6f)
    prompt = u"E   ·   Entrar en el coche";
  return prompt;
}

// A notification hides the prompt for as long as it is shown.
void drawPromptLine(const Game& game, OverlayFrame& frame, float W, float H) {
  const bool notifying = game.ui.notificationTimer > 0;
  std::u16string prompt = notifying ? game.ui.notificationText : currentPrompt(game);
  if (!notifying && prompt.empty()) return;
  // A text that wraps raises the banner's top by its extra lines: its foot stays where it is, clear
  // of the help bar below.
  const float growth = heightBelowFirstLine(measureText(game.overlay, prompt, styles::body, 551));
  // Top and height change by the same amount: with a growth of 20 the banner starts at H - 140, is
  // 62 high and still ends at H - 78.
  fillRect(frame, W / 2 - 292, H - 120 - growth, 584, 42 + growth, colors::panel);
  drawText(frame, W / 2 - 272, H - 111 - growth, 551, std::move(prompt), styles::body, colors::accent);
}

void drawHelpBar(OverlayFrame& frame, float H) {
  fillRect(frame, 28, H - 45, 799, 28, colors::panel);
  drawText(frame, 41, H - 40, 773,
           u"WASD  Mover     E  Interactuar     Q  Armas     R  Recargar     "
           u"TAB  Mapa     T  Chat     F8  Registro",
           styles::small, colors::text);
}

}  // namespace

// The status comes last because its arrest card shades the whole screen, including the blocks
// drawn before it.
void drawHud(const Game& game, OverlayFrame& frame, float W, float H) {
  drawTitleBlock(frame);
  drawClockBlock(game, frame, W);
  drawObjectiveBlock(game, frame, W);
  drawRadar(game, frame, H);
  if (game.player.inCar) drawSpeedometer(game.playerCar, game.clock, frame, W, H);
  drawPromptLine(game, frame, W, H);
  drawHelpBar(frame, H);
  drawStatus(game.combat, game.police, frame, W, H);
}

// ----------------------------------------------------------------------------------------------
// The radar (bottom left): streets, the objective marker, interior doors and the heading,
// 0.64 design units per metre around the player's point in the city, north (-z) up.

namespace {

constexpr float unitsPerMetre = 0.64f;
constexpr float centreX = 124;
constexpr OverlayColor street = rgba(82, 99, 102, 1);

struct RadarFrame {
  float top, centreY;
  Float3 focus;
  // City metres to screen units, with the focus at the radar's centre. A point 50 m along +x and
  // 25 m along -z lands 32 units to the right and 16 up.
  OverlayPoint map(float px, float pz) const {
    return {centreX + unitsPerMetre * (px - focus.x), centreY + unitsPerMetre * (pz - focus.z)};
  }
};

void drawStreets(OverlayFrame& frame, const RadarFrame& radar) {
  // Seven streets in either direction, 64 m or 40.96 units apart. The grid is the same along both
  // axes, so one point on the diagonal gives the x of one street and the y of another. Lines
  // outside the map area are left to the clip set by drawRadar.
  for (int k = -192; k <= 192; k += 64) {
    const OverlayPoint p = radar.map(static_cast<float>(k), static_cast<float>(k));
    drawLine(frame, {p.x, radar.top + 29}, {p.x, radar.top + 151}, street, 6);
    drawLine(frame, {35, p.y}, {213, p.y}, street, 6);
  }
}

void drawObjectiveMarker(const Game& game, OverlayFrame& frame, const RadarFrame& radar) {
  const Float3 point = objectivePoint(game.progress);
  OverlayPoint marker = radar.map(point.x, point.z);
  // A distant objective stays at the map's edge: 300 m along +x would fall at x = 316 and is held
  // at 206. The axes are limited separately, so for a point far away on both the marker sits in a
  // corner and the line shows the rough direction, not the exact bearing.
  marker.x = std::clamp(marker.x, 42.0f, 206.0f);
  marker.y = std::clamp(marker.y, radar.top + 37, radar.top + 144);
  OverlayColor line = colors::accent;
  line.alpha = 0.55f;
  drawLine(frame, {centreX, radar.centreY}, marker, line, 1.6f);
  fillDisc(frame, marker, 4.5f, colors::accent);
}

void drawDoors(OverlayFrame& frame, const RadarFrame& radar) {
  for (const InteriorInfo& room : kInteriors) {
    const Float3& door = room.doorPoint;
    // The limits match the map area: 135 m is 86.4 units and 84 m is 53.76, so with its half width
    // of 2.5 a square still fits within the 89 units to either side and the 57 above the centre.
    if (std::fabs(door.x - radar.focus.x) > 135 || std::fabs(door.z - radar.focus.z) > 84) continue;
    const OverlayPoint p = radar.map(door.x, door.z);
    fillRect(frame, p.x - 2.5f, p.y - 2.5f, 5, 5, colors::place);
  }
}

// Angle 0 points up, to the north, and a quarter turn points left, towards -x; hence both minus
// signs. In the car its heading counts, on foot the player's facing.
void drawHeading(const Game& game, OverlayFrame& frame, const RadarFrame& radar) {
  const float a = game.player.inCar ? game.playerCar.carHeading : game.player.playerFacing;
  drawLine(frame, {centreX, radar.centreY}, {centreX - 9 * std::sin(a), radar.centreY - 9 * std::cos(a)},
           colors::text, 2);
  fillDisc(frame, {centreX, radar.centreY}, 3.5f, colors::text);
}

}  // namespace

void drawRadar(const Game& game, OverlayFrame& frame, float H) {
  const float top = H - 218;
  fillRect(frame, 28, top, 192, 158, colors::panel);
  drawText(frame, 40, top + 7, 640, u"RADAR   N ↑", styles::small, colors::accent);
  // Cuts the map's lines to the area below the title, which is drawn before this for that reason.
  // The matching popClip must be reached, or whatever is drawn next would be cut as well.
  pushClip(frame, {35, top + 29, 213, top + 151});
  const RadarFrame radar{top, top + 86, playerCityPoint(game)};
  drawStreets(frame, radar);
  // Inside a room the marker is left out, while streets and doors are still shown around the point
  // of return.
  if (game.player.interiorIndex < 0 && objectiveActive(game.progress)) drawObjectiveMarker(game, frame, radar);
  drawDoors(frame, radar);
  drawHeading(game, frame, radar);
  popClip(frame);
}

// ----------------------------------------------------------------------------------------------
// The speedometer (bottom right, in the car only): km/h in three digits, gear and state.

namespace {

// Damage speaks first; only an intact car reports how it is being driven.
const char16_t* carState(const PlayerCar& car, const WorldClock& clock) {
  // The bands are tested from the worst upwards, so their order matters. From 80 to just under 85
  // the car reads "Operativo" and still hides the driving state: at 82 a drift goes unmentioned.
  if (car.carHealth < 85) {
    if (car.carHealth <= 0) return u"Averiado";
    if (car.carHealth < 35) return u"Crítico";
    if (car.carHealth < 80) return u"Dañado";
    return u"Operativo";
  }
  if (car.carDrive.drifting) return u"Derrape";
  if (car.carDrive.braking) return u"Frenando";
  if (clock.weatherBlend > 0.35f) return u"Piso mojado";
  return u"Zidav UV";
}

}  // namespace

void drawSpeedometer(const PlayerCar& car, const WorldClock& clock, OverlayFrame& frame, float W, float H) {
  fillRect(frame, W - 224, H - 162, 196, 102, colors::panel);
  // From m/s to km/h, rounded to the nearest whole number: 10 m/s gives 036, 13.75 m/s gives 49.5
  // and shows as 050.
  const int kmh = static_cast<int>(carPlanarSpeed(car) * 3.6f + 0.5f);
  drawText(frame, W - 206, H - 146, 640, formatText("%03d", kmh), styles::speedDigits, colors::text);
  drawText(frame, W - 106, H - 126, 640, u"KM/H", styles::small, colors::accent);
  // The small threshold keeps the gear at D when the car stands still or barely rolls back.
  const char16_t* gear = car.carSpeed < -0.13f ? u"R" : u"D";
  drawText(frame, W - 206, H - 88, 640, std::u16string(gear) + u"   ·   " + carState(car, clock), styles::small,
           colors::muted);
}

// ----------------------------------------------------------------------------------------------
// The player's status: the arrest card while waiting for the checkpoint, else the police
// search, health, weapon, crosshair and hit marker.

namespace {

void drawArrestCard(const Combat& combat, OverlayFrame& frame, float W, float H) {
  fillRect(frame, 0, 0, W, H, rgba(9, 12, 18, 0.78f));
  // The card is 440 by 152, from 79 above the middle to 73 below it; the alert strip repeats that
  // height and has to change with it.
  const float cx = W / 2, cy = H / 2;
  roundedPanel(frame, {cx - 220, cy - 79, cx + 220, cy + 73}, 5, colors::densePanel, colors::panelBorder);
  fillRect(frame, cx - 220, cy - 79, 4, 152, colors::alert);
  drawTextBox(frame, {cx - 206, cy - 55, cx + 206, cy - 9}, u"Detenido", styles::title, colors::text,
              OverlayAlign::centre);
  // The countdown never shows 0 while it is still running.
  const auto seconds = std::max(static_cast<std::int32_t>(std::ceil(combat.respawnTimer)), std::int32_t{1});
  drawTextBox(frame, {cx - 202, cy + 9, cx + 202, cy + 40},
              u"Regreso al punto de control en " + decimalText(seconds) + u" s", styles::body, colors::muted,
              OverlayAlign::centre);
}

// Expects stars already limited to 0 to 5, as drawStatus does; the first ones are lit and the rest
// stay in the border colour.
void drawPoliceSearch(const Police& police, OverlayFrame& frame, std::int32_t stars) {
  roundedPanel(frame, {28, 126, 270, 188}, 4, colors::densePanel, colors::panelBorder);
  fillRect(frame, 28, 126, 3, 62, colors::alert);
  drawTextBox(frame, {43, 134, 255, 154}, police.policeInSight ? u"PERSECUCIÓN" : u"BÚSQUEDA POLICIAL",
              styles::small, colors::alert);
  for (int i = 0; i < 5; ++i) {
    std::array<OverlayPoint, 10> star;
    for (int j = 0; j < 10; ++j) {
      // Ten corners, 36 degrees apart, alternate between the outer and the inner radius. The
      // quarter turn subtracted here puts the first one straight up: corner 0 of the first star is
      // at (52, 160.5), and corner 5, an inner one, at (52, 172.91).
      const float angle =
          static_cast<float>(j) * std::numbers::pi_v<float> / 5 - std::numbers::pi_v<float> / 2;
      const float radius = j % 2 == 0 ? 8.5f : 3.91f;
      star[static_cast<std::size_t>(j)] = {52 + 24.0f * static_cast<float>(i) + radius * std::cos(angle),
                                           169 + radius * std::sin(angle)};
    }
    fillPolygon(frame, star, i < stars ? colors::alert : colors::panelBorder);
  }
}

void drawHealth(const Combat& combat, OverlayFrame& frame, float H) {
  roundedPanel(frame, {28, H - 256, 220, H - 226}, 3, colors::densePanel, colors::panelBorder);
  drawTextBox(frame, {38, H - 252, 100, H - 231}, u"SALUD", styles::small, colors::muted);
  fillRect(frame, 102, H - 243, 107, 5, colors::panelBorder);
  // Limited to 0 to 1 so that health outside 0 to 100 cannot draw past the bar's ends; 50 fills
  // 53.5 of the 107 units.
  const float fraction = std::clamp(combat.health / 100.0f, 0.0f, 1.0f);
  fillRect(frame, 102, H - 243, 107 * fraction, 5, combat.health < 35 ? colors::alert : colors::accent);
}

void drawWeapon(const Combat& combat, OverlayFrame& frame, float W, float H) {
  roundedPanel(frame, {W - 235, H - 235, W - 28, H - 174}, 4, colors::densePanel, colors::panelBorder);
  drawTextBox(frame, {W - 221, H - 228, W - 40, H - 205}, std::u16string(weaponDisplayName(combat.weaponIndex)),
              styles::small, colors::accent);
  // While reloading the counts give way to the notice; otherwise negative counts are shown as 0.
  std::u16string rounds = combat.reloading ? u"Recargando…"
                                         : decimalText(std::max(combat.magazine, 0)) + u" / " +
                                               decimalText(std::max(combat.reserve, 0));
  drawTextBox(frame, {W - 221, H - 206, W - 42, H - 180}, std::move(rounds), styles::body, colors::text);
}

// The arms start 4 units from the middle, which leaves a gap around the dot so that the target
// stays visible.
void drawCrosshair(OverlayFrame& frame, float cx, float cy) {
  constexpr OverlayColor hair = rgba(245, 242, 233, 0.86f);
  drawLine(frame, {cx - 4, cy}, {cx - 11, cy}, hair, 1.5f);
  drawLine(frame, {cx + 4, cy}, {cx + 11, cy}, hair, 1.5f);
  drawLine(frame, {cx, cy - 4}, {cx, cy - 11}, hair, 1.5f);
  drawLine(frame, {cx, cy + 4}, {cx, cy + 11}, hair, 1.5f);
  fillDisc(frame, {cx, cy}, 1.3f, colors::accent);
}

// The signs u and v choose the quadrant: -1 and 1 give the stroke from 5 to 12 units left and
// down. The strokes lie on the diagonals, clear of the crosshair's arms.
void drawHitMarker(OverlayFrame& frame, float cx, float cy) {
  for (const float u : {-1.0f, 1.0f}) {
    for (const float v : {-1.0f, 1.0f}) {
      drawLine(frame, {cx + 5 * u, cy + 5 * v}, {cx + 12 * u, cy + 12 * v}, colors::alert, 2);
    }
  }
}

}  // namespace

// While the respawn countdown runs the arrest card replaces everything else here. Otherwise each
// part has its own condition: health shows once it is below 100 or during a police search, and the
// weapon panel only for indices 1 and 2.
void drawStatus(const Combat& combat, const Police& police, OverlayFrame& frame, float W, float H) {
  if (combat.respawnTimer > 0) {
    drawArrestCard(combat, frame, W, H);
    return;
  }
  // Limits the level to the five stars there are; the result also decides whether the search panel
  // and a full health bar appear.
  const std::int32_t stars = std::clamp(police.wantedLevel, 0, 5);
  if (stars > 0) drawPoliceSearch(police, frame, stars);
  if (combat.health < 100 || stars > 0) drawHealth(combat, frame, H);
  if (combat.weaponIndex == 1 || combat.weaponIndex == 2) drawWeapon(combat, frame, W, H);
  if (combat.aiming) drawCrosshair(frame, W / 2, H / 2);
  if (combat.hitMarkerTimer > 0) drawHitMarker(frame, W / 2, H / 2);
}
