// The pause menu with the controls, and the inventory with the mission item and the wallet.

#include <algorithm>

#include "ui/ui_local.h"

namespace {

constexpr OverlayColor backdrop = rgba(2, 10, 16, 0.75f);
constexpr OverlayColor rule = rgba(92, 143, 136, 0.8f);

void drawControls(OverlayFrame& frame, float left, float top) {
  drawText(frame, left, top + 165, 640, u"EN PAUSA", styles::small, colors::accent);
  drawText(frame, left, top + 208, 640, u"ENTER o ESC   Continuar", styles::body, colors::text);
  drawText(frame, left, top + 250, 640, u"I   Inventario     TAB   Mapa", styles::body, colors::text);
  drawText(frame, left, top + 292, 640, u"F11   Cambiar modo de pantalla", styles::body, colors::text);
  drawText(frame, left, top + 334, 640, u"ALT+F4   Salir al escritorio", styles::body, colors::text);
  constexpr const char16_t* keys[] = {
      u"WASD   Mover y conducir     Ratón   Cámara     E   Interactuar",
      u"Mayús   Correr     Espacio   Freno de mano     Retroceso   Punto de control",
      u"Q   Equipamiento     Ratón dcho.   Apuntar     Ratón izq.   Disparar     R   Recargar",
      u"F   Munición en el coche     H   Hora     V   Clima     M   Encargo",
  };
  // The bound must match the number of texts in keys. Rows fall at 391, 419, 447 and 475 below
  // top, clear of the last line at 506.
  for (int i = 0; i < 4; ++i)
    drawText(frame, left, top + 391 + 28.0f * static_cast<float>(i), 640, keys[i], styles::small, colors::muted);
  drawText(frame, left, top + 506, 640, u"T   Chat local     F8   Diagnóstico", styles::small, colors::accent);
}

// The name is filled in whether or not the item is carried, so the inventory can name what the
// mission is about while its place is still empty.
struct MissionItem {
  std::u16string name;
  bool carried = false;
};

// The chapter item while a chapter step is current, else the prologue's or the job's.
MissionItem missionItem(const Game& game) {
  // All these conditions must hold for a chapter item; a step outside 0 to 5 falls through to the
  // job's item.
  if (game.progress.prologueDone && game.progress.jobStage == 3 && game.progress.chapterStep >= 0 && game.progress.chapterStep <= 5) {
    const std::int32_t c = game.progress.chapterStep;
    // Steps 0 to 2 concern the first item and 3 to 5 the second. Step 2 has the first in the bag,
    // step 3 names the second as not yet carried, and steps 4 and 5 carry it.
    return {c < 3 ? u"Registro de llamadas" : u"Receptor de radio", c == 2 || c == 4 || c == 5};
  }
  // Carried during stage 1 alone: stage 0 is the pick-up, and by stage 2 the item has been handed
  // over.
  return {game.progress.prologueDone ? u"Paquete de reparto" : u"Fusible de la baliza", game.progress.jobStage == 1};
}

void drawItemRow(OverlayFrame& frame, float left, float y, std::u16string name, std::u16string description) {
  fillRect(frame, left, y, 665, 72, colors::panel);
  drawText(frame, left + 20, y + 11, 640, std::move(name), styles::body, colors::text);
  drawText(frame, left + 20, y + 38, 640, std::move(description), styles::small, colors::muted);
}

void drawInventory(const Game& game, OverlayFrame& frame, float left, float top) {
  drawText(frame, left, top + 165, 640, u"EN TU MOCHILA", styles::small, colors::accent);
  // The car keys are listed without any check of the game state.
  drawItemRow(frame, left, top + 207, u"Llaves del coche", u"Permiten entrar en tu vehículo con E.");
  MissionItem item = missionItem(game);
  // Moving the name out leaves the carried flag untouched, so both can be used in the same call.
  drawItemRow(frame, left, top + 290, std::move(item.name),
              item.carried ? u"En la mochila · consulta el objetivo actual." : u"Espacio libre en la mochila.");
  drawText(frame, left, top + 398, 640, u"Cartera   " + decimalText(game.progress.money) + u" €", styles::title,
           colors::accent);
  drawText(frame, left, top + 502, 640, u"I  /  ESC    Volver al juego", styles::body, colors::text);
}

}  // namespace

// Backdrop, titles and rule are common to both screens; inventoryOpen chooses the heading and the
// body below the rule, and both bodies place their rows relative to the same corner.
void drawPauseOrInventory(const Game& game, OverlayFrame& frame, float W, float H) {
  fillRect(frame, 0, 0, W, H, backdrop);
  // Centres a block of 870 by 590 units but keeps a least margin. A height of 720 gives top = 65;
  // at 600 the centred value would be 5, so 42 is used.
  const float top = std::max((H - 590) / 2, 42.0f), left = std::max((W - 870) / 2, 38.0f);
  drawText(frame, left, top, 640, u"TORNAVEL   /   DUV IZEZUZE", styles::small, colors::accent);
  drawText(frame, left, top + 32, 800, game.ui.inventoryOpen ? u"Inventario" : u"Marvessa Quentos", styles::display,
           colors::text);
  drawLine(frame, {left, top + 134}, {left + 750, top + 134}, rule, 1);
  if (game.ui.inventoryOpen)
    drawInventory(game, frame, left, top);
  else
    drawControls(frame, left, top);
}
