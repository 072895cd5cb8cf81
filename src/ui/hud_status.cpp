// The player's status: the arrest card while waiting for the checkpoint, else the police
// search, health, weapon, crosshair and hit marker.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/ui_local.h"

namespace {

// Dims the whole screen first, then lays a card of 440 by 152 units over the middle. The strip on
// its left edge spans the card's full height.
void drawArrestCard(const Game& game, OverlayFrame& frame, float W, float H) {
  fillRect(frame, 0, 0, W, H, rgba(9, 12, 18, 0.78f));
  const float cx = W / 2, cy = H / 2;
  roundedPanel(frame, {cx - 220, cy - 79, cx + 220, cy + 73}, 5, colors::densePanel, colors::panelBorder);
  fillRect(frame, cx - 220, cy - 79, 4, 152, colors::alert);
  drawTextBox(frame, {cx - 206, cy - 55, cx + 206, cy - 9}, u"Detenido", styles::title, colors::text,
              OverlayAlign::centre);
  // The countdown never shows 0 while it is still running.
  const auto seconds = std::max(static_cast<std::int32_t>(std::ceil(game.combat.respawnTimer)), std::int32_t{1});
  drawTextBox(frame, {cx - 202, cy + 9, cx + 202, cy + 40},
              u"Regreso al punto de control en " + decimalText(seconds) + u" s", styles::body, colors::muted,
              OverlayAlign::centre);
}

void drawPoliceSearch(const Game& game, OverlayFrame& frame, std::int32_t stars) {
  roundedPanel(frame, {28, 126, 270, 188}, 4, colors::densePanel, colors::panelBorder);
  fillRect(frame, 28, 126, 3, 62, colors::alert);
  drawTextBox(frame, {43, 134, 255, 154}, game.police.policeInSight ? u"PERSECUCIÓN" : u"BÚSQUEDA POLICIAL",
              styles::small, colors::alert);
  // The stars stand 24 units apart, with their centres from x = 52 to x = 148.
  for (int i = 0; i < 5; ++i) {
    std::array<OverlayPoint, 10> star;
    for (int j = 0; j < 10; ++j) {
      // Ten corners lie 36 degrees apart. Starting at minus 90 degrees puts the first one straight
      // up, because screen y grows downwards: corner 0 is at y = 169 - 8.5 = 160.5.
      const float angle =
          static_cast<float>(j) * std::numbers::pi_v<float> / 5 - std::numbers::pi_v<float> / 2;
      // Even corners are the tips and odd ones the notches between them; this alternation makes
      // the outline a star.
      const float radius = j % 2 == 0 ? 8.5f : 3.91f;
      star[static_cast<std::size_t>(j)] = {52 + 24.0f * static_cast<float>(i) + radius * std::cos(angle),
                                           169 + radius * std::sin(angle)};
    }
    // All five stars are drawn, the first ones lit: with two stars, i = 0 and 1 take the alert
    // colour and the rest the border colour.
    fillPolygon(frame, star, i < stars ? colors::alert : colors::panelBorder);
  }
}

void drawHealth(const Game& game, OverlayFrame& frame, float H) {
  roundedPanel(frame, {28, H - 256, 220, H - 226}, 3, colors::densePanel, colors::panelBorder);
  drawTextBox(frame, {38, H - 252, 100, H - 231}, u"SALUD", styles::small, colors::muted);
  fillRect(frame, 102, H - 243, 107, 5, colors::panelBorder);
  // The clamp keeps the bar inside its track for health below 0 or above 100. Health 50 fills 53.5
  // of the 107 units.
  const float fraction = std::clamp(game.combat.health / 100.0f, 0.0f, 1.0f);
  fillRect(frame, 102, H - 243, 107 * fraction, 5, game.combat.health < 35 ? colors::alert : colors::accent);
}

void drawWeapon(const Game& game, OverlayFrame& frame, float W, float H) {
  roundedPanel(frame, {W - 235, H - 235, W - 28, H - 174}, 4, colors::densePanel, colors::panelBorder);
  drawTextBox(frame, {W - 221, H - 228, W - 40, H - 205}, std::u16string(weaponDisplayName(game.combat.weaponIndex)),
              styles::small, colors::accent);
  // The reload text replaces both counts. Negative counts are shown as 0.
  std::u16string rounds = game.combat.reloading ? u"Recargando…"
                                         : decimalText(std::max(game.combat.magazine, 0)) + u" / " +
                                               decimalText(std::max(game.combat.reserve, 0));
  drawTextBox(frame, {W - 221, H - 206, W - 42, H - 180}, std::move(rounds), styles::body, colors::text);
}

void drawCrosshair(OverlayFrame& frame, float cx, float cy) {
  constexpr OverlayColor hair = rgba(245, 242, 233, 0.86f);
  // Each arm starts 4 units from the centre, which leaves a gap round the dot.
  drawLine(frame, {cx - 4, cy}, {cx - 11, cy}, hair, 1.5f);
  drawLine(frame, {cx + 4, cy}, {cx + 11, cy}, hair, 1.5f);
  drawLine(frame, {cx, cy - 4}, {cx, cy - 11}, hair, 1.5f);
  drawLine(frame, {cx, cy + 4}, {cx, cy + 11}, hair, 1.5f);
  fillDisc(frame, {cx, cy}, 1.3f, colors::accent);
}

void drawHitMarker(OverlayFrame& frame, float cx, float cy) {
  // The four sign pairs give the four diagonals, each stroke running outwards from 5 to 12 units
  // on both axes.
  for (const float u : {-1.0f, 1.0f}) {
    for (const float v : {-1.0f, 1.0f}) {
      drawLine(frame, {cx + 5 * u, cy + 5 * v}, {cx + 12 * u, cy + 12 * v}, colors::alert, 2);
    }
  }
}

}  // namespace

void drawStatus(const Game& game, OverlayFrame& frame, float W, float H) {
  // A running respawn timer replaces the whole status display, so nothing below is drawn over or
  // under the arrest card.
  if (game.combat.respawnTimer > 0) {
    drawArrestCard(game, frame, W, H);
    return;
  }
  // The panel has five stars, so a level of 7 shows five and a negative level counts as no search.
  const std::int32_t stars = std::clamp(game.police.wantedLevel, 0, 5);
  if (stars > 0) drawPoliceSearch(game, frame, stars);
  // Full health is hidden in quiet play but shown during a police search.
  if (game.combat.health < 100 || stars > 0) drawHealth(game, frame, H);
  // Slots 1 and 2 are the ones weaponDisplayName has a name for; other slots get no weapon panel.
  if (game.combat.weaponIndex == 1 || game.combat.weaponIndex == 2) drawWeapon(game, frame, W, H);
  if (game.combat.aiming) drawCrosshair(frame, W / 2, H / 2);
  // Independent of aiming, so the marker can appear without the crosshair; both share the screen
  // centre.
  if (game.combat.hitMarkerTimer > 0) drawHitMarker(frame, W / 2, H / 2);
}
