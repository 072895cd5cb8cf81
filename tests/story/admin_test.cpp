// The administration actions: their effects, and each message as a banner and a log line.

#include <gtest/gtest.h>

#include "../log/log_folder.h"
#include "shell/game.h"
#include "sim/sim.h"
#include "story/story.h"
#include "text/utf.h"

namespace {

// Each test gets a newly built Game, because GoogleTest constructs the fixture again for every
// TEST_F. Within one test the loops share that game, so a case must set whatever its expectation
// depends on.
class AdminAction : public LogFolder {
 protected:
  // Runs the action and checks that its message went to the banner, the console and the file.
  void run(std::int32_t action, const std::u16string& message) {
    // Zeroed first, so the 4 checked below must come from this call and not from an earlier run in
    // the same test.
    game.ui.notificationTimer = 0;
    runAdminAction(game, action);
    EXPECT_EQ(game.ui.notificationText, message);
    EXPECT_FLOAT_EQ(game.ui.notificationTimer, 4);
    // Calling back() on an empty container is undefined, so this one is an assertion. It leaves
    // only run; the calling test goes on.
    ASSERT_FALSE(game.panels.consoleEntries.empty());
    EXPECT_EQ(game.panels.consoleEntries.back().level, logInformation);
    EXPECT_EQ(game.panels.consoleEntries.back().text, u"[Admin] " + message);
    const std::string log = read(folder / "juego.log");
    // The log ends in a newline, so the search starts at size - 2, just before it. For "a\nb\n" it
    // finds index 1 and keeps "b\n". With a single line rfind gives npos, and npos + 1 wraps to 0,
    // which keeps the whole text.
    const std::string lastLine = log.substr(log.rfind('\n', log.size() - 2) + 1);
    EXPECT_EQ(lastLine.substr(0, 2), "I ");
    // Only the start and the end of the line are compared, which leaves what the logger writes
    // between them free. The banner is UTF-16 and the file is read as bytes, hence the conversion.
    EXPECT_TRUE(lastLine.ends_with(utf8FromUtf16(u" [Admin] " + message) + "\n")) << lastLine;
  }

  Game game;
};

TEST_F(AdminAction, WeatherStepsRoundWithItsBlendAtOnce) {
  const struct {
    Weather before, after;
    float blend;
    std::u16string message;
  } cases[] = {{Weather::clear, Weather::cloudy, 0.56f, u"Clima: Nublado"},
               {Weather::cloudy, Weather::rain, 1, u"Clima: Lluvia"},
               {Weather::rain, Weather::clear, 0, u"Clima: Despejado"}};
  for (const auto& c : cases) {
    game.clock.weather = c.before;
    // 0.3 is none of the expected blends (0.56, 1 and 0), so a match shows that the action wrote
    // the value.
    game.clock.weatherBlend = 0.3f;
    run(0, c.message);
    EXPECT_EQ(game.clock.weather, c.after);
    EXPECT_FLOAT_EQ(game.clock.weatherBlend, c.blend);
  }
}

TEST_F(AdminAction, TimeOfDayGoesDayDuskNight) {
  const struct {
    float before, after;
    std::u16string message;
  } cases[] = {{13.9f, 17.55f, u"Hora: atardecer"}, {18, 21.3f, u"Hora: noche"},
               {19, 10.8f, u"Hora: día"},           {21.3f, 10.8f, u"Hora: día"},
               {0.5f, 17.55f, u"Hora: atardecer"}};
  // The hour before the action decides the result: 18 still goes to night while 19 already goes to
  // day. The 0.5 row goes to dusk like 13.9, so the hour after midnight is not treated like 21.3.
  for (const auto& c : cases) {
    game.clock.timeOfDay = c.before;
    run(1, c.message);
    EXPECT_FLOAT_EQ(game.clock.timeOfDay, c.after) << c.before;
  }
}

TEST_F(AdminAction, RestoringThePlayerRefillsHealthAndEveryWeapon) {
  game.combat.health = 12;
  game.combat.respawnTimer = 2.5f;
  game.combat.weaponMagazines = {0, 3, 0};
  game.combat.weaponReserves = {0, 0, 7};
  // Selects the third weapon, so the loaded counts checked at the end must equal the third entries
  // of the arrays.
  game.combat.weaponIndex = 2;
  game.combat.reloadTimer = 0.6f;
  game.combat.reloading = true;
  run(3, u"Salud y munición restauradas.");
  EXPECT_EQ(game.combat.health, 100);
  EXPECT_EQ(game.combat.respawnTimer, 0);
  // The first slot stays at 0 in both arrays; only the other two have ammunition to refill.
  EXPECT_EQ(game.combat.weaponMagazines, (std::array<std::int32_t, 3>{0, 12, 24}));
  EXPECT_EQ(game.combat.weaponReserves, (std::array<std::int32_t, 3>{0, 60, 120}));
  EXPECT_FALSE(game.combat.reloading);
  EXPECT_EQ(game.combat.reloadTimer, 0);  // the reload does not finish later on top of the refill
  // These two fields are held apart from the arrays. Refilling only the arrays would leave the
  // selected weapon with its old counts, so they must match slot 2: 24 and 120.
  EXPECT_EQ(game.combat.magazine, 24);
  EXPECT_EQ(game.combat.reserve, 120);
}

TEST_F(AdminAction, PatrolsSwitchOffAndBackOn) {
  run(4, u"Patrullas desactivadas en esta partida.");
  EXPECT_FALSE(game.police.patrolsEnabled);
  run(4, u"Patrullas activadas en esta partida.");
  EXPECT_TRUE(game.police.patrolsEnabled);
  // Action 2 runs last, with patrols on again, to show that cancelling a pursuit does not touch
  // the switch.
  run(2, u"Búsqueda policial cancelada.");
  EXPECT_TRUE(game.police.patrolsEnabled);
}

TEST_F(AdminAction, StarsAndPatrolsEndTheRunningPursuit) {
  for (const std::int32_t action : {2, 4}) {
    // Action 4 is a toggle, so patrols must be on beforehand for it to switch them off.
    game.police.patrolsEnabled = true;
    raiseWanted(game, 3);
    // An officer and a car are added by hand, so the empty lists below prove that the action
    // removed them.
    game.police.policeOfficers.push_back({});
    game.police.policeCars.push_back({});
    run(action, action == 2 ? u"Búsqueda policial cancelada." : u"Patrullas desactivadas en esta partida.");
    EXPECT_EQ(game.police.wantedLevel, 0) << action;
    EXPECT_TRUE(game.police.policeOfficers.empty()) << action;
    EXPECT_TRUE(game.police.policeCars.empty()) << action;
    raiseWanted(game, 1);  // with patrols off a new crime raises nothing
    EXPECT_EQ(game.police.wantedLevel, action == 2 ? 1 : 0) << action;
    // After action 2 the new crime has left one star, and this clears it before the next round.
    endPursuit(game.police);
  }
}

TEST_F(AdminAction, CheckpointLeavesTheInteriorAndEndsTheCountdown) {
  // With the prologue unfinished, stage 2 selects the place at (125.2, -60) instead of the start
  // at (3, 18).
  game.progress.jobStage = 2;
  game.player.interiorIndex = 1;
  game.combat.respawnTimer = 3;
  game.player.inCar = true;
  game.combat.health = 40;
  run(5, u"Jugador en el punto de control.");
  EXPECT_EQ(game.player.interiorIndex, -1);
  EXPECT_EQ(game.combat.respawnTimer, 0);
  EXPECT_FALSE(game.player.inCar);
  EXPECT_FLOAT_EQ(game.player.playerPos.x, 125.2f);
  EXPECT_FLOAT_EQ(game.player.playerPos.z, -60);
  EXPECT_EQ(game.combat.health, 40);  // the checkpoint leaves health to its callers
}

TEST_F(AdminAction, CheckpointDuringACinematicKeepsTheCinematicCamera) {
  startCinematic(game, 2);
  game.cinematic.cinematicTime = 2.85f;  // halfway through its one shot
  // Puts the camera on the shot before its values are copied; otherwise the comparison would use
  // the follow camera's position.
  applyShot(game.cinematic, game.camera);
  const Float3 eye = game.camera.cameraEye;
  const float fov = game.camera.cameraFov;
  run(5, u"Jugador en el punto de control.");
  EXPECT_EQ(game.cinematic.cinematicId, 2);
  EXPECT_FLOAT_EQ(game.camera.cameraEye.x, eye.x);
  EXPECT_FLOAT_EQ(game.camera.cameraEye.z, eye.z);
  EXPECT_FLOAT_EQ(game.camera.cameraFov, fov);
  EXPECT_FLOAT_EQ(game.player.playerPos.x, 3);  // the player still went to the checkpoint
}

TEST_F(AdminAction, NumbersOutsideTheTableDoNothing) {
  // The valid actions run from 0 to 5, so -1 and 6 are the nearest numbers outside.
  for (const std::int32_t action : {-1, 6, 100}) {
    runAdminAction(game, action);
    EXPECT_TRUE(game.ui.notificationText.empty()) << action;
    EXPECT_TRUE(game.panels.consoleEntries.empty()) << action;
    // Clear weather and 17.55 are the values a new Game starts with.
    EXPECT_EQ(game.clock.weather, Weather::clear);
    EXPECT_FLOAT_EQ(game.clock.timeOfDay, 17.55f);
  }
  // No file at all means that a rejected number is not logged either.
  EXPECT_FALSE(std::filesystem::exists(folder / "juego.log"));
}

}  // namespace
