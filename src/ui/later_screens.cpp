// The menus, text panels and cinematic screens have their places in the overlay frame; they
// draw nothing yet.

#include "ui/ui_local.h"

void drawCinematic(const Game&, OverlayFrame&, float, float) {}
void drawWeaponWheel(const Game&, OverlayFrame&, float, float) {}
void drawCityMap(const Game&, OverlayFrame&, float, float) {}
void drawPauseOrInventory(const Game&, OverlayFrame&, float, float) {}
void drawChatPanel(const Game&, OverlayFrame&, float, float) {}
void drawAdminPanel(const Game&, OverlayFrame&, float, float) {}
void drawConsolePanel(const Game&, OverlayFrame&, float, float) {}
