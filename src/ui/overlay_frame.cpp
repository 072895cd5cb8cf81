// The overlay frame: design units, the rain streaks, one main layer by precedence and the open
// text panel on top.

#include <algorithm>
#include <cmath>

#include "ui/ui_local.h"

DesignArea designArea(int pixelWidth, int pixelHeight) {
  const float scale =
      std::min(static_cast<float>(pixelHeight) / 720.0f, static_cast<float>(pixelWidth) / 1280.0f);
  if (!(scale > 0)) return {};
  return {scale, static_cast<float>(pixelWidth) / scale, static_cast<float>(pixelHeight) / scale};
}

// Streaks fall at 435 units per second and drift slightly sideways; only outdoors in real rain,
// not while the road is merely getting wet.
void drawRainStreaks(const Game& game, OverlayFrame& frame, float W, float H) {
  if (game.player.interiorIndex >= 0 || game.clock.weather != Weather::rain || !(game.clock.weatherBlend > 0.57f)) return;
  constexpr OverlayColor streak = rgba(185, 210, 228, 0.13f);
  const double time = game.clock.worldTime;
  for (int i = 0; i <= 104; ++i) {
    const auto y = static_cast<float>(std::fmod((137 * i) % 719 + 435 * time, H + 40.0) - 20);
    const auto x = static_cast<float>(std::fmod((203 * i) % 1319 + 0.16 * y, W + 36.0) - 18);
    drawLine(frame, {x, y}, {x - 2.6f, y + 12 + static_cast<float>(i % 9)}, streak, 0.85f);
  }
}

namespace {

void drawMainLayer(const Game& game, OverlayFrame& frame, float W, float H) {
  if (game.cinematic.cinematicId != cinematics::none)
    drawCinematic(game, frame, W, H);
  else if (game.combat.weaponWheelOpen)
    drawWeaponWheel(game, frame, W, H);
  else if (game.ui.mapOpen)
    drawCityMap(game, frame, W, H);
  else if (!game.ui.paused && !game.ui.inventoryOpen)
    drawHud(game, frame, W, H);
  else
    drawPauseOrInventory(game, frame, W, H);
}

void drawTextPanel(const Game& game, OverlayFrame& frame, float W, float H) {
  if (game.panels.panelMode == PanelMode::chat)
    drawChatPanel(game, frame, W, H);
  else if (game.panels.panelMode == PanelMode::administration)
    drawAdminPanel(game, frame, W, H);
  else if (game.panels.panelMode == PanelMode::console)
    drawConsolePanel(game, frame, W, H);
}

}  // namespace

void layoutOverlay(const Game& game, OverlayFrame& frame) {
  frame.primitives.clear();
  frame.points.clear();
  frame.width = game.renderer.width;
  frame.height = game.renderer.height;
  const DesignArea area = designArea(frame.width, frame.height);
  frame.scale = area.scale;
  drawRainStreaks(game, frame, area.width, area.height);
  drawMainLayer(game, frame, area.width, area.height);
  drawTextPanel(game, frame, area.width, area.height);
}
