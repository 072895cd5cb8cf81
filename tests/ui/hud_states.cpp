/*
 * Prepares a set of game states by writing plain values straight into a Game, with no simulation
 * step in between. Each function edits the Game it receives, and hudStates pairs it with a name
 * for the caller to loop over. States build on one another: wanted, arrested and the two panels
 * start from onFootRain, weaponWheel from wanted and inventory from inCar. The base has to run
 * first, since later assignments replace its values, and a change to a base shows in every state
 * built on it.
 */
#include "hud_states.h"

namespace {

void onFootRain(Game& game) {
  game.clock.timeOfDay = 18.666666f;
  game.clock.weather = Weather::rain;
  game.clock.weatherBlend = 0.78f;
  game.clock.worldTime = 12.3f;
  game.shell.fps = 58.7f;
  game.player.playerPos = {4, 0, 14.5f};  // 3.5 m from the car
}

void inCar(Game& game) {
  game.progress.prologueDone = true;
  game.progress.jobStage = 1;
  game.progress.money = 750;
  game.shell.fps = 61;
  game.player.inCar = true;
  game.playerCar.carPos = {90, 0, -40};
  game.playerCar.carHeading = 0.7f;
  game.playerCar.carSpeed = 14.2f;
  game.playerCar.carDrive.lateralSpeed = 1.9f;
  game.playerCar.carDrive.drifting = true;
  game.clock.weatherBlend = 0.4f;
  game.clock.weather = Weather::cloudy;
}

void indoors(Game& game) {
  game.progress.prologueDone = true;
  game.progress.jobStage = 3;
  game.progress.chapterStep = 6;
  game.player.interiorIndex = 1;
  // This is the workshop's door point, matching room 1, so the outdoor position agrees with the
  // room.
  game.player.outdoorReturnPos = {217.6f, 0.185f, -100.65f};
  game.player.playerPos = {375, 0, -4.4f};
  game.clock.weather = Weather::rain;
  game.clock.weatherBlend = 0.9f;  // no streaks indoors
  game.clock.timeOfDay = 21.25f;
}

void wanted(Game& game) {
  onFootRain(game);
  game.progress.prologueDone = true;
  game.progress.jobStage = 3;
  game.progress.chapterStep = 4;
  game.police.wantedLevel = 3;
  game.police.policeInSight = true;
  game.combat.health = 28;
  game.combat.weaponIndex = 2;
  game.combat.magazine = 17;
  game.combat.reserve = 96;
  game.combat.aiming = true;
  game.combat.hitMarkerTimer = 0.2f;
  game.ui.notificationText = u"Has perdido a las patrullas.";
  game.ui.notificationTimer = 2;
}

void arrested(Game& game) {
  onFootRain(game);
  game.police.wantedLevel = 5;
  game.combat.health = 0;
  // The arrest card rounds up, so this reads as 3 s.
  game.combat.respawnTimer = 2.4f;
}

void weaponWheel(Game& game) {
  wanted(game);
  game.combat.weaponWheelOpen = true;
  // The highlighted slot differs from the equipped slot 2, so the two marks fall on separate
  // cards.
  game.combat.wheelSelection = 1;
  game.combat.weaponMagazines = {0, 9, 0};
  game.combat.weaponReserves = {0, 48, 0};
}

void inventory(Game& game) {
  inCar(game);
  game.ui.inventoryOpen = true;
  // Replaces the 750 set by inCar.
  game.progress.money = 1250;
}

void adminPanel(Game& game) {
  onFootRain(game);
  game.panels.panelMode = PanelMode::administration;
  game.panels.adminSelection = 3;
  game.panels.adminLastMessage = u"[Admin] Clima: Lluvia";
}

void chatPanel(Game& game) {
  onFootRain(game);
  game.panels.panelMode = PanelMode::chat;
  game.panels.chatLines = {{false, u"/ayuda"}, {true, u"Comandos: /admin, /ayuda."}, {false, u"hola 😀 puerto"}};
  game.panels.chatInput = u"vamos al muelle";
  // Five characters in, the caret stands right after "vamos".
  game.panels.chatCaret = 5;
}

}  // namespace

const std::vector<HudState>& hudStates() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The names become part of the snapshot file names.
  static const std::vector<HudState> states = {{"on_foot_rain", onFootRain},
                                               {"in_car", inCar},
                                               {"indoors", indoors},
                                               {"wanted", wanted},
                                               {"arrested", arrested},
                                               {"weapon_wheel", weaponWheel},
                                               {"inventory", inventory},
                                               {"admin_panel", adminPanel},
                                               {"chat_panel", chatPanel}};
  return states;
}
