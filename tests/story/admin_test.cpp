// The administration actions: their effects, and each message as a banner and a log line.

#include <gtest/gtest.h>

#include "../log/log_folder.h"
#include "shell/game.h"
#include "sim/sim.h"
#include "story/story.h"
#include "text/utf.h"

namespace {

// Each test gets a fresh fixture, so its Game starts from the defaults. LogFolder supplies the
// folder and the read() with which run() checks the log file.
class AdminAction : public LogFolder {
 protected:
  // Runs the action and checks that its message went to the banner, the console and the file.
  void run(std::int32_t action, const std::u16string& message) {
    // Several runs can share one game. Zeroing the timer first means the 4 s checked below must
    // come from this action and not from an earlier banner.
    game.notificationTimer = 0;
    runAdminAction(game, action);
    EXPECT_EQ(game.notificationText, message);
    EXPECT_FLOAT_EQ(game.notificationTimer, 4);
    // back() on an empty list is undefined, so a missing entry stops run() here. Only run()
    // returns; the calling test goes on.
    ASSERT_FALSE(game.consoleEntries.empty());
    EXPECT_EQ(game.consoleEntries.back().level, logInformation);
    EXPECT_EQ(game.consoleEntries.back().text, u"[Admin] " + message);
    const std::string log = read(folder / "juego.log");
    const std::string lastLine = log.substr(log.rfind('\n', log.size() - 2) + 1);
    EXPECT_EQ(lastLine.substr(0, 2), "I ");
    // The file holds UTF-8 while the game's texts are UTF-16, hence the conversion. Only the level
    // letter and the end of the line are compared; what stands between them is left open.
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
    game.weather = c.before;
    // None of the three expected blends is 0.3, so a match shows that the action itself set the
    // blend, without a simulation step.
    game.weatherBlend = 0.3f;
    run(0, c.message);
    EXPECT_EQ(game.weather, c.after);
    EXPECT_FLOAT_EQ(game.weatherBlend, c.blend);
  }
}

// The next time depends on where the current hour falls, not on a stored step: 0.5 and 13.9 both
// lead to 17.55, 18 leads to 21.3, and 19 and 21.3 both lead to 10.8.
TEST_F(AdminAction, TimeOfDayGoesDayDuskNight) {
  const struct {
    float before, after;
    std::u16string message;
  } cases[] = {{13.9f, 17.55f, u"Hora: atardecer"}, {18, 21.3f, u"Hora: noche"},
               {19, 10.8f, u"Hora: día"},           {21.3f, 10.8f, u"Hora: día"},
               {0.5f, 17.55f, u"Hora: atardecer"}};
  for (const auto& c : cases) {
    game.timeOfDay = c.before;
    run(1, c.message);
    EXPECT_FLOAT_EQ(game.timeOfDay, c.after) << c.before;
  }
}

TEST_F(AdminAction, RestoringThePlayerRefillsHealthAndEveryWeapon) {
  game.health = 12;
  game.respawnTimer = 2.5f;
  game.weaponMagazines = {0, 3, 0};
  game.weaponReserves = {0, 0, 7};
  game.weaponIndex = 2;
  game.reloadTimer = 0.6f;
  game.reloading = true;
  run(3, u"Salud y munición restauradas.");
  EXPECT_EQ(game.health, 100);
  EXPECT_EQ(game.respawnTimer, 0);
  EXPECT_EQ(game.weaponMagazines, (std::array<std::int32_t, 3>{0, 12, 24}));
  EXPECT_EQ(game.weaponReserves, (std::array<std::int32_t, 3>{0, 60, 120}));
  EXPECT_FALSE(game.reloading);
  EXPECT_EQ(game.reloadTimer, 0);  // the reload does not finish later on top of the refill
  // magazine and reserve mirror the weapon in hand, slot 2 here, so the refill has to reach them
  // as well as the arrays.
  EXPECT_EQ(game.magazine, 24);
  EXPECT_EQ(game.reserve, 120);
}

TEST_F(AdminAction, PatrolsSwitchOffAndBackOn) {
  run(4, u"Patrullas desactivadas en esta partida.");
  EXPECT_FALSE(game.patrolsEnabled);
  run(4, u"Patrullas activadas en esta partida.");
  EXPECT_TRUE(game.patrolsEnabled);
  // Action 2 ends a pursuit but must leave the patrol switch as it was.
  run(2, u"Búsqueda policial cancelada.");
  EXPECT_TRUE(game.patrolsEnabled);
}

TEST_F(AdminAction, StarsAndPatrolsEndTheRunningPursuit) {
  for (const std::int32_t action : {2, 4}) {
    // Action 4 is a toggle, so patrols must be on for it to switch them off. raiseWanted also has
    // no effect while they are off.
    game.patrolsEnabled = true;
    raiseWanted(game, 3);
    game.policeOfficers.push_back({});
    game.policeCars.push_back({});
    run(action, action == 2 ? u"Búsqueda policial cancelada." : u"Patrullas desactivadas en esta partida.");
    EXPECT_EQ(game.wantedLevel, 0) << action;
    EXPECT_TRUE(game.policeOfficers.empty()) << action;
    EXPECT_TRUE(game.policeCars.empty()) << action;
    raiseWanted(game, 1);  // with patrols off a new crime raises nothing
    EXPECT_EQ(game.wantedLevel, action == 2 ? 1 : 0) << action;
    // After action 2 the new crime left one star. Clearing it lets the next action start without a
    // pursuit.
    endPursuit(game);
  }
}

TEST_F(AdminAction, CheckpointLeavesTheInteriorAndEndsTheCountdown) {
  // Stage 2 with the prologue unfinished selects the service post, which gives the x and z
  // expected below.
  game.jobStage = 2;
  game.interiorIndex = 1;
  game.respawnTimer = 3;
  game.inCar = true;
  game.health = 40;
  run(5, u"Jugador en el punto de control.");
  EXPECT_EQ(game.interiorIndex, -1);
  EXPECT_EQ(game.respawnTimer, 0);
  EXPECT_FALSE(game.inCar);
  EXPECT_FLOAT_EQ(game.playerPos.x, 125.2f);
  EXPECT_FLOAT_EQ(game.playerPos.z, -60);
  EXPECT_EQ(game.health, 40);  // the checkpoint leaves health to its callers
}

TEST_F(AdminAction, CheckpointDuringACinematicKeepsTheCinematicCamera) {
  startCinematic(game, 2);
  game.cinematicTime = 2.85f;  // halfway through its one shot
  applyShot(game);
  // Half of the shot eases to 0.5, so the eye is at z -63.25 and the FOV is 53. A follow camera
  // behind the player at the start would be at z above 20, so a jump would show.
  const Float3 eye = game.cameraEye;
  const float fov = game.cameraFov;
  run(5, u"Jugador en el punto de control.");
  EXPECT_EQ(game.cinematicId, 2);
  EXPECT_FLOAT_EQ(game.cameraEye.x, eye.x);
  EXPECT_FLOAT_EQ(game.cameraEye.z, eye.z);
  EXPECT_FLOAT_EQ(game.cameraFov, fov);
  EXPECT_FLOAT_EQ(game.playerPos.x, 3);  // the player still went to the checkpoint
}

// Valid actions run from 0 to 5, and -1 and 6 are their nearest neighbours. The action is called
// directly because run() insists on a message.
TEST_F(AdminAction, NumbersOutsideTheTableDoNothing) {
  for (const std::int32_t action : {-1, 6, 100}) {
    runAdminAction(game, action);
    EXPECT_TRUE(game.notificationText.empty()) << action;
    EXPECT_TRUE(game.consoleEntries.empty()) << action;
    EXPECT_EQ(game.weather, Weather::clear);
    EXPECT_FLOAT_EQ(game.timeOfDay, 17.55f);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "juego.log"));
}

}  // namespace
