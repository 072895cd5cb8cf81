// The heads-up display of normal play: title, clock, objective, prompt line and help bar; the
// radar, speedometer and status have their own files.

#include <cmath>

#include "story/story.h"
#include "ui/ui_local.h"

namespace {

void drawTitleBlock(OverlayFrame& frame) {
  fillRect(frame, 28, 26, 290, 89, colors::panel);
  fillRect(frame, 28, 26, 3, 89, colors::accent);
  drawText(frame, 47, 37, 640, u"DUV IZEZUZE   /   DISTRITO CENTRAL", styles::small, colors::accent);
  drawText(frame, 47, 59, 640, u"Marvessa Quentos", styles::title, colors::text);
}

std::u16string clockText(const Game& game) {
  const int minutes = static_cast<int>(game.clock.timeOfDay * 60);
  constexpr const char16_t* weatherNames[] = {u"Despejado", u"Nublado", u"Lluvia"};
  const auto number = static_cast<std::size_t>(game.clock.weather);
  const char16_t* weather = number < std::size(weatherNames) ? weatherNames[number] : u"";
  return formatText("%02d", minutes / 60) + u":" + formatText("%02d", minutes % 60) + u"   /   " + weather;
}

std::u16string walletText(const Game& game) {
  std::u16string text = decimalText(game.progress.money) + u" €";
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
  float mainBox = 324, footBox = 640;
};

ObjectiveLines objectiveLines(const Game& game) {
  if (game.player.interiorIndex >= 0) {
    const auto room = static_cast<std::size_t>(game.player.interiorIndex);
    return {u"DUV IZEZUZE   /   INTERIOR", room < kInteriors.size() ? std::u16string(kInteriors[room].name) : u"",
            u"Usa la puerta señalizada para volver a la calle", 324, 324};
  }
  if (!objectiveActive(game.progress))
    return {objectiveHeader(game), u"Exploración libre", u"M   ·   Aceptar otro encargo", 640, 640};
  const auto metres = static_cast<std::int32_t>(distance(playerCityPoint(game), objectivePoint(game.progress)));
  return {objectiveHeader(game), objectiveText(game),
          u"TRAMO " + decimalText(objectiveLeg(game)) + u" / 3    ·    " + decimalText(metres) + u" m", 324, 640};
}

// A text that wraps makes the block taller and pushes what lies below it down by its extra lines;
// texts of one line keep their places.
void drawObjectiveBlock(const Game& game, OverlayFrame& frame, float W) {
  ObjectiveLines lines = objectiveLines(game);
  const float mainGrowth = heightBelowFirstLine(measureText(game, lines.main, styles::body, lines.mainBox));
  const float footGrowth = heightBelowFirstLine(measureText(game, lines.foot, styles::small, lines.footBox));
  const float height = 112 + mainGrowth + footGrowth;
  fillRect(frame, W - 386, 114, 358, height, colors::panel);
  fillRect(frame, W - 386, 114, 3, height, colors::accent);
  const float x = W - 365;
  drawText(frame, x, 126, 640, std::move(lines.heading), styles::small, colors::accent);
  drawText(frame, x, 152, lines.mainBox, std::move(lines.main), styles::body, colors::text);
  drawText(frame, x, 199 + mainGrowth, lines.footBox, std::move(lines.foot), styles::small, colors::muted);
}

std::u16string currentPrompt(const Game& game) {
  std::u16string prompt = interiorPrompt(game);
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
  const float growth = heightBelowFirstLine(measureText(game, prompt, styles::body, 551));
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

void drawHud(const Game& game, OverlayFrame& frame, float W, float H) {
  drawTitleBlock(frame);
  drawClockBlock(game, frame, W);
  drawObjectiveBlock(game, frame, W);
  drawRadar(game, frame, H);
  if (game.player.inCar) drawSpeedometer(game, frame, W, H);
  drawPromptLine(game, frame, W, H);
  drawHelpBar(frame, H);
  drawStatus(game, frame, W, H);
}
