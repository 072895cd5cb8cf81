/*
 * Supplies named game states that together bring up the different parts of the heads-up display,
 * for a caller that draws each one. A state is a name and a setter; the caller applies the setter
 * to a fresh game, and fields it does not touch keep their defaults. Some setters start from
 * another and then add or replace fields, so a change to a base state also changes those built on
 * it.
 */
#include "hud_states.h"

namespace {

void onFootRain(Game& game) {
  game.timeOfDay = 18.666666f;
  game.weather = Weather::rain;
  game.weatherBlend = 0.78f;
  game.worldTime = 12.3f;
  game.fps = 58.7f;
  game.playerPos = {4, 0, 14.5f};  // 3.5 m from the car
}

void inCar(Game& game) {
  game.prologueDone = true;
  game.jobStage = 1;
  game.money = 750;
  game.fps = 61;
  game.inCar = true;
  game.carPos = {90, 0, -40};
  game.carHeading = 0.7f;
  game.carSpeed = 14.2f;
  // Sideways speed counts in the speedometer: 14.2 and 1.9 combine to 14.33 m/s, shown as 052.
  game.carDrive.lateralSpeed = 1.9f;
  game.carDrive.drifting = true;
  game.weatherBlend = 0.4f;
  game.weather = Weather::cloudy;
}

void indoors(Game& game) {
  game.prologueDone = true;
  game.jobStage = 3;
  game.chapterStep = 6;
  game.interiorIndex = 1;
  game.outdoorReturnPos = {217.6f, 0.185f, -100.65f};
  game.playerPos = {375, 0, -4.4f};
  game.weather = Weather::rain;
  game.weatherBlend = 0.9f;  // no streaks indoors
  game.timeOfDay = 21.25f;
}

void wanted(Game& game) {
  // The base comes first, so that the assignments after it win.
  onFootRain(game);
  game.prologueDone = true;
  game.jobStage = 3;
  game.chapterStep = 4;
  game.wantedLevel = 3;
  game.policeInSight = true;
  game.health = 28;
  game.weaponIndex = 2;
  game.magazine = 17;
  game.reserve = 96;
  game.aiming = true;
  game.hitMarkerTimer = 0.2f;
  game.notificationText = u"Has perdido a las patrullas.";
  game.notificationTimer = 2;
}

void arrested(Game& game) {
  onFootRain(game);
  game.wantedLevel = 5;
  game.health = 0;
  game.respawnTimer = 2.4f;
}

void weaponWheel(Game& game) {
  wanted(game);
  game.weaponWheelOpen = true;
  game.wheelSelection = 1;
  game.weaponMagazines = {0, 9, 0};
  game.weaponReserves = {0, 48, 0};
}

void inventory(Game& game) {
  inCar(game);
  game.inventoryOpen = true;
  game.money = 1250;
}

void adminPanel(Game& game) {
  onFootRain(game);
  game.panelMode = PanelMode::administration;
  game.adminSelection = 3;
  game.adminLastMessage = u"[Admin] Clima: Lluvia";
}

void chatPanel(Game& game) {
  onFootRain(game);
  game.panelMode = PanelMode::chat;
  game.chatLines = {{false, u"/ayuda"}, {true, u"Comandos: /admin, /ayuda."}, {false, u"hola 😀 puerto"}};
  game.chatInput = u"vamos al muelle";
  // The caret stands after the five letters of the first word, inside the text and not at its end.
  game.chatCaret = 5;
}

}  // namespace

const std::vector<HudState>& hudStates() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The snapshot tool puts each name in a file name, so names must be unique and fit for a
  // path.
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
