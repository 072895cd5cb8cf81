// The speedometer (bottom right, in the car only): km/h in three digits, gear and state.

#include "ui/ui_local.h"

namespace {

// Damage speaks first; only an intact car reports how it is being driven.
const char16_t* carState(const Game& game) {
  if (game.playerCar.carHealth < 85) {
    if (game.playerCar.carHealth <= 0) return u"Averiado";
    if (game.playerCar.carHealth < 35) return u"Crítico";
    if (game.playerCar.carHealth < 80) return u"Dañado";
    return u"Operativo";
  }
  if (game.playerCar.carDrive.drifting) return u"Derrape";
  if (game.playerCar.carDrive.braking) return u"Frenando";
  if (game.clock.weatherBlend > 0.35f) return u"Piso mojado";
  return u"Zidav UV";
}

}  // namespace

void drawSpeedometer(const Game& game, OverlayFrame& frame, float W, float H) {
  fillRect(frame, W - 224, H - 162, 196, 102, colors::panel);
  const int kmh = static_cast<int>(carPlanarSpeed(game.playerCar) * 3.6f + 0.5f);
  drawText(frame, W - 206, H - 146, 640, formatText("%03d", kmh), styles::speedDigits, colors::text);
  drawText(frame, W - 106, H - 126, 640, u"KM/H", styles::small, colors::accent);
  const char16_t* gear = game.playerCar.carSpeed < -0.13f ? u"R" : u"D";
  drawText(frame, W - 206, H - 88, 640, std::u16string(gear) + u"   ·   " + carState(game), styles::small,
           colors::muted);
}
