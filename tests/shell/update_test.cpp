/*
 * Runs whole frames through updateWithInput and checks what a key, a timer or a mode changes in
 * the game state. A test takes a fresh Game from playing(), sets the fields it is about, then
 * calls frame() once per step with the keys pressed in that step. Held keys go straight into
 * keyDown and last from frame to frame, while pressed keys last for one. Many tests depend on the
 * order inside one update, such as a countdown that runs before the driving step, so the expected
 * numbers already include the time of the frame itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/city.h"
#include "shell/game.h"
#include "shell/shell.h"
#include "sim/sim.h"

namespace {

// A game in normal play outdoors with the mouse already captured (no window is involved), the
// traffic on its avenues and the player at the start.
Game playing() {
  Game game;
  game.shell.mouseCaptured = true;
  game.traffic.trafficCars = createTrafficCars();
  return game;
}

FrameInput focused() {
  FrameInput input;
  input.focused = true;
  return input;
}

// One update with the keys pressed this frame.
void frame(Game& game, std::vector<int> keys = {}, float dt = 0.02f, FrameInput input = focused()) {
  // Cleared before the update so that no press from an earlier step counts again, and after it so
  // that none is left over. keyDown is not touched here: a held key stays down until the test or
  // the update releases it.
  game.input.keyPressed.fill(0);
  for (const int key : keys) game.input.keyPressed[key] = 1;
  updateWithInput(game, input, dt);
  game.input.keyPressed.fill(0);
}

TEST(Update, TimeOfDayKeyCycles) {
  struct Case {
    // The key jumps between 17.55, 21.3 and 10.8. An hour just short of 14 goes to 17.55, but 14
    // itself already goes to 21.3, and the small hours go to 17.55.
    float from, to;
  } cases[] = {{13.9f, 17.55f}, {18, 21.3f}, {21.3f, 10.8f}, {10.8f, 17.55f}, {3, 17.55f}, {14, 21.3f}};
  for (const Case& c : cases) {
    Game game = playing();
    game.clock.timeOfDay = c.from;
    // A frame of zero length keeps the running clock from adding to the hour just set.
    frame(game, {'H'}, 0);
    EXPECT_FLOAT_EQ(game.clock.timeOfDay, c.to) << c.from;
  }
}

TEST(Update, WeatherKeyThreeTimesReturnsToClear) {
  Game game = playing();
  const std::u16string names[3] = {u"Nublado", u"Lluvia", u"Cielo despejado"};
  const Weather weathers[3] = {Weather::cloudy, Weather::rain, Weather::clear};
  for (int i = 0; i < 3; ++i) {
    frame(game, {'V'});
    EXPECT_EQ(game.clock.weather, weathers[i]);
    EXPECT_EQ(game.ui.notificationText, names[i]);
    // The key is handled before the banner's countdown, so one frame is already gone from the 4 s.
    EXPECT_NEAR(game.ui.notificationTimer, 4 - 0.02f, 1e-6f);  // a new banner restarts the 4 s
  }
}

TEST(Update, WeatherBlendAndClockAdvanceOutdoors) {
  Game game = playing();
  game.clock.weather = Weather::cloudy;
  game.clock.timeOfDay = 23.9999f;
  frame(game, {}, 0.05f);
  EXPECT_NEAR(game.clock.weatherBlend, 0.56f * 0.04f, 1e-6f);
  // The clock gains 0.05 * 0.013 = 0.00065 h, which takes 23.9999 to 24.00055; past midnight 24
  // comes off and 0.00055 is left.
  EXPECT_NEAR(game.clock.timeOfDay, 23.9999f + 0.05f * 0.013f - 24, 1e-5f);
  EXPECT_FLOAT_EQ(game.clock.worldTime, 0.05f);
}

TEST(Update, EscapeClosesTheMapFirstThenPauses) {
  Game game = playing();
  game.ui.mapOpen = true;
  // An open map uses up the Escape press, so the same press must not pause the game as well. It
  // takes a second one to pause.
  frame(game, {vk::escape});
  EXPECT_FALSE(game.ui.mapOpen);
  EXPECT_FALSE(game.ui.paused);
  frame(game, {vk::escape});
  EXPECT_TRUE(game.ui.paused);
  frame(game, {vk::enter});
  EXPECT_FALSE(game.ui.paused);
}

TEST(Update, InventoryAndMapExcludeEachOther) {
  Game game = playing();
  frame(game, {'I'});
  EXPECT_TRUE(game.ui.inventoryOpen);
  // Opening the map closes the inventory in the same frame, so the two are not open together.
  frame(game, {vk::tab});
  EXPECT_TRUE(game.ui.mapOpen);
  EXPECT_FALSE(game.ui.inventoryOpen);
}

TEST(Update, PausedCinematicResumesOnEnterAndTheNextEnterSkips) {
  Game game = playing();
  game.shell.mouseCaptured = false;
  game.cinematic.cinematicId = 1;
  game.ui.paused = true;
  frame(game, {}, 0.1f);
  EXPECT_EQ(game.cinematic.cinematicTime, 0.0f);  // paused: nothing moves
  // Enter both resumes a paused game and skips a running cinematic. The press that resumes must
  // not be read a second time as a skip, or the opening would be lost on leaving the pause.
  frame(game, {vk::enter}, 0.1f);
  EXPECT_FALSE(game.ui.paused);
  EXPECT_FLOAT_EQ(game.cinematic.cinematicTime, 0.1f);  // resumed, not skipped: the cinematic went on
  frame(game, {vk::escape}, 0.1f);
  EXPECT_TRUE(game.ui.paused);
  EXPECT_FLOAT_EQ(game.cinematic.cinematicTime, 0.1f);
  // Escape works both ways: the press before this one paused the cinematic, this one resumes it,
  // and the frame's 0.1 s counts at once.
  frame(game, {vk::escape}, 0.1f);
  EXPECT_FLOAT_EQ(game.cinematic.cinematicTime, 0.2f);
  frame(game, {vk::space}, 0.1f);
  EXPECT_FLOAT_EQ(game.cinematic.cinematicTime, 0.2f);  // skipped: the frame ended before the cinematic ran
  // Two frames ran the world for 0.1 s each, the one with Enter and the one with the second
  // Escape. The paused frames and the skipping frame add nothing.
  EXPECT_FLOAT_EQ(game.clock.worldTime, 0.2f);
  EXPECT_EQ(game.cinematic.cinematicId, 0);
  EXPECT_TRUE(game.progress.openingSeen);  // a skipped opening counts as seen
}

TEST(Update, TheWorldStandsStillBehindPanelsMenusAndThePause) {
  struct Case {
    const char* mode;
    void (*open)(Game&);
  } cases[] = {
      {"chat", [](Game& g) { g.panels.panelMode = PanelMode::chat; }},       {"console", [](Game& g) { g.panels.panelMode = PanelMode::console; }},
      {"pause", [](Game& g) { g.ui.paused = true; }},      {"map", [](Game& g) { g.ui.mapOpen = true; }},
      {"inventory", [](Game& g) { g.ui.inventoryOpen = true; }},
  };
  for (const Case& c : cases) {
    Game game = playing();
    game.shell.mouseCaptured = false;
    c.open(game);
    // Queued actions are handled ahead of the check that stops the world, so the queue must be
    // empty after the frame even though nothing else moves.
    game.panels.pendingAdminActions = {1, 2};
    // The key is held so that an unchanged player z of 18 proves the controls are off, not merely
    // unused.
    game.input.keyDown['W'] = 1;
    const Float3 traffic = game.traffic.trafficCars[0].position;
    frame(game, {}, 0.05f);
    EXPECT_TRUE(game.panels.pendingAdminActions.empty()) << c.mode;  // still run
    EXPECT_EQ(game.clock.worldTime, 0.0f) << c.mode;
    EXPECT_FLOAT_EQ(game.traffic.trafficCars[0].position.z, traffic.z) << c.mode;
    EXPECT_FLOAT_EQ(game.player.playerPos.z, 18) << c.mode;
    EXPECT_TRUE(game.audio.soundPaused) << c.mode;
  }
  // No panel or menu is open here. The default FrameInput lacks the focus that focused() sets, and
  // the world clock stays at zero.
  Game background = playing();
  background.shell.mouseCaptured = false;
  frame(background, {}, 0.05f, FrameInput{});
  EXPECT_EQ(background.clock.worldTime, 0.0f);
}

TEST(Update, NormalPlayMovesTrafficAndPlayerButIndoorsOnlyThePlayer) {
  Game outdoors = playing();
  outdoors.input.keyDown['W'] = 1;
  frame(outdoors, {}, 0.05f);
  // The first traffic car starts at z = -61 and drives towards +z at 10 m/s, so 0.05 s moves it by
  // 0.5 m.
  EXPECT_NEAR(outdoors.traffic.trafficCars[0].position.z, -61 + 0.5f, 1e-4f);
  // Walking goes at 2.65 m/s towards -z: 18 - 0.1325 = 17.8675.
  EXPECT_NEAR(outdoors.player.playerPos.z, 18 - 0.05f * 2.65f, 1e-5f);
  EXPECT_FALSE(outdoors.audio.soundPaused);

  Game indoors = playing();
  // The player's interiorIndex picks an entry of this list, so it needs its entries before the
  // update runs. The room set for entry 0 spans x 313 to 327 and z -7.9 to 7.9, which leaves space
  // around the player at (320, 5.7) for the step.
  indoors.interiorCollisions.resize(3);
  indoors.interiorCollisions[0].room = {313, -7.9f, 327, 7.9f};
  indoors.player.interiorIndex = 0;
  indoors.player.playerPos = {320, 0, 5.7f};
  indoors.clock.timeOfDay = 12;
  indoors.input.keyDown['W'] = 1;
  frame(indoors, {}, 0.05f);
  EXPECT_FLOAT_EQ(indoors.traffic.trafficCars[0].position.z, -61);
  // Indoors the time of day stands still along with the traffic, while worldTime goes on.
  EXPECT_FLOAT_EQ(indoors.clock.timeOfDay, 12);
  EXPECT_FLOAT_EQ(indoors.clock.worldTime, 0.05f);
  EXPECT_NEAR(indoors.player.playerPos.z, 5.7f - 0.05f * 2.65f, 1e-5f);
  EXPECT_NEAR(indoors.camera.cameraTarget.z, indoors.player.playerPos.z, 1e-5f);
}

TEST(Update, CheckpointKeyIsRefusedWhileWanted) {
  Game game = playing();
  game.player.playerPos = {40, 0, 40};
  game.police.wantedLevel = 1;
  game.police.policeContactTimer = 10;  // the search goes on through the frame
  frame(game, {vk::backspace});
  EXPECT_EQ(game.ui.notificationText, u"Pierde a la policía antes de volver al punto de control.");
  EXPECT_FLOAT_EQ(game.player.playerPos.x, 40);
  // With the stars gone the same key works, and the player lands at the checkpoint, x = 3 and z =
  // 18.
  game.police.wantedLevel = 0;
  frame(game, {vk::backspace});
  EXPECT_EQ(game.ui.notificationText, u"Has vuelto al punto de regreso.");
  EXPECT_FLOAT_EQ(game.player.playerPos.x, 3);
  EXPECT_FLOAT_EQ(game.player.playerPos.z, 18);
}

TEST(Update, RefillKeyWhileWantedAndFarFromTheCar) {
  Game wanted = playing();
  wanted.police.wantedLevel = 2;
  wanted.police.policeContactTimer = 10;
  frame(wanted, {'F'});
  EXPECT_EQ(wanted.ui.notificationText, u"Pierde a la policía antes de reponer munición.");
  Game far = playing();
  far.player.playerPos = {3, 0, 30};
  frame(far, {'F'});
  EXPECT_EQ(far.ui.notificationText, u"Acércate al coche para reponer munición.");
  Game inCar = playing();
  inCar.player.inCar = true;
  // The damage makes a repair visible: if F worked from the driver's seat, the health would be
  // back at 100.
  inCar.playerCar.carHealth = 50;
  frame(inCar, {'F'});
  EXPECT_EQ(inCar.playerCar.carHealth, 50.0f);  // only on foot
}

TEST(Update, JobKeyNeedsBothChapters) {
  Game game = playing();
  game.progress.prologueDone = true;
  // Stage 3 means that no job is running, and a new job starts at stage 0. A chapterStep of 5 is
  // one short of what the key asks for.
  game.progress.jobStage = 3;
  game.progress.chapterStep = 5;
  frame(game, {'M'});
  EXPECT_EQ(game.ui.notificationText, u"Completa los dos capítulos para desbloquear encargos libres.");
  EXPECT_EQ(game.progress.jobStage, 3);
  game.progress.chapterStep = 6;
  frame(game, {'M'});
  EXPECT_EQ(game.ui.notificationText, u"Nuevo encargo disponible en el bulevar.");
  EXPECT_EQ(game.progress.jobStage, 0);
  // Emptied so that silence can be told from the old banner: with a job at stage 0 the third press
  // must leave no text at all.
  game.ui.notificationText.clear();
  frame(game, {'M'});
  EXPECT_TRUE(game.ui.notificationText.empty());  // a job is running
}

// E and M in one frame at the café's door: E takes the player in, and M, asked after it, finds
// the player indoors, where no job is handed out.
TEST(Update, JobKeyAsksAboutThePlaceTheInteractionLeftThePlayerIn) {
  Game game = playing();
  // Entering sets interiorIndex to 0, and the rest of the frame then works indoors, so the list
  // must hold an entry for it.
  game.interiorCollisions.resize(3);
  game.progress.prologueDone = true;
  game.progress.jobStage = 3;
  game.progress.chapterStep = 6;
  game.player.playerPos = kInteriors[0].doorPoint;
  frame(game, {'E', 'M'});
  // The checks below prove nothing unless E really took the player inside, so the test stops here
  // if it did not.
  ASSERT_EQ(game.player.interiorIndex, 0);
  EXPECT_EQ(game.progress.jobStage, 3);
  EXPECT_NE(game.ui.notificationText, u"Nuevo encargo disponible en el bulevar.");
}

TEST(Update, RespawnCountdownEndsAtTheCheckpoint) {
  Game game = playing();
  game.combat.respawnTimer = 0.07f;
  game.combat.health = 0;
  game.player.playerPos = {50, 0, 50};
  game.input.keyDown['W'] = 1;
  // The first frame brings the countdown from 0.07 to 0.02 s. The second takes it past zero, where
  // it stops at exactly 0 and the player returns with full health.
  frame(game, {}, 0.05f);
  EXPECT_FLOAT_EQ(game.player.playerPos.x, 50);  // no control during the countdown
  EXPECT_EQ(game.clock.worldTime, 0.0f);
  frame(game, {}, 0.05f);
  EXPECT_EQ(game.combat.respawnTimer, 0.0f);
  EXPECT_EQ(game.combat.health, 100.0f);
  EXPECT_FLOAT_EQ(game.player.playerPos.x, 3);
  EXPECT_EQ(game.ui.notificationText, u"Has regresado al punto de control.");
}

TEST(Update, InteractionKeyGetsIntoTheCarAndDrives) {
  Game game = playing();
  game.player.playerPos = {2.5f, 0, 12};  // beside the car's left door
  frame(game, {'E'});
  ASSERT_EQ(game.playerCar.carTransition, CarTransition::entering);
  EXPECT_EQ(game.playerCar.carDoorSide, -1);
  // 42 frames of 0.02 s make 0.84 s, enough for the whole entering movement. The seat changes
  // hands earlier, but the transition must be idle before the car can be driven.
  for (int i = 0; i < 42; ++i) frame(game, {}, 0.02f);
  EXPECT_TRUE(game.player.inCar);
  EXPECT_EQ(game.playerCar.carTransition, CarTransition::idle);
  game.input.keyDown['W'] = 1;
  // One second of throttle has to bring the car above 3 m/s and more than a metre along -z from
  // its start at z = 11.
  for (int i = 0; i < 50; ++i) frame(game, {}, 0.02f);
  EXPECT_GT(game.playerCar.carSpeed, 3);
  EXPECT_LT(game.playerCar.carPos.z, 11 - 1);
  EXPECT_NEAR(game.camera.cameraTarget.x, game.playerCar.carPos.x, 1e-4f);
  EXPECT_NEAR(game.camera.cameraTarget.y, game.playerCar.carPos.y + 1.05f, 1e-4f);
  // Too fast to get out; stopped, the left door opens.
  frame(game, {'E'});
  EXPECT_EQ(game.ui.notificationText, u"Detén el coche para bajarte.");
  // The throttle is released before the brake is held, and two seconds of braking must end at a
  // speed of exactly zero for the door to open.
  game.input.keyDown['W'] = 0;
  game.input.keyDown[vk::space] = 1;
  for (int i = 0; i < 100; ++i) frame(game, {}, 0.02f);
  EXPECT_EQ(game.playerCar.carSpeed, 0.0f);
  frame(game, {'E'});
  EXPECT_EQ(game.playerCar.carTransition, CarTransition::leaving);
}

TEST(Update, ImpactDamageWaitsForTheCooldown) {
  Game game = playing();
  game.player.inCar = true;
  game.playerCar.carPos = {40, 0, 40};
  // The car drives towards -z at 15 m/s, 0.75 m a frame, which carries its front into the edge at
  // z = 37.5.
  game.city.cityObstacles.push_back({30, 30, 50, 37.5f});  // just ahead of the nose
  game.playerCar.carSpeed = 15;
  game.playerCar.carDamageCooldown = 0.1f;
  frame(game, {}, 0.05f);
  EXPECT_EQ(game.playerCar.carHealth, 100.0f);  // the hit happened inside the cooldown
  EXPECT_NEAR(game.playerCar.carDamageCooldown, 0.05f, 1e-6f);
  // The speed is set again before each frame, so that every frame hits the obstacle equally hard
  // whatever the last hit left of it.
  game.playerCar.carSpeed = 15;
  frame(game, {}, 0.05f);  // the cooldown runs out before the driving step
  EXPECT_LT(game.playerCar.carHealth, 100.0f);
  EXPECT_FLOAT_EQ(game.playerCar.carDamageCooldown, 0.24f);
  EXPECT_FLOAT_EQ(game.playerCar.crashEffectTime, 0.42f);
  const float health = game.playerCar.carHealth;
  game.playerCar.carSpeed = 15;
  // The cooldown only falls from 0.24 to 0.19 s in this frame, so a third hit at the same speed
  // costs no health.
  frame(game, {}, 0.05f);
  EXPECT_EQ(game.playerCar.carHealth, health);
}

TEST(Update, AimingNeedsAWeaponOnFoot) {
  Game game = playing();
  game.input.keyDown[vk::rightButton] = 1;
  frame(game);
  EXPECT_FALSE(game.combat.aiming);
  // Weapon 0 is the bare hands, which cannot aim; 1 is the pistol. The button stays held through
  // all three frames, so only the weapon and the car change the result.
  game.combat.weaponIndex = 1;
  frame(game);
  EXPECT_TRUE(game.combat.aiming);
  game.player.inCar = true;
  frame(game);
  EXPECT_FALSE(game.combat.aiming);
}

TEST(Update, WeaponWheelChoosesByNotchesDigitsPadAndCancel) {
  struct Case {
    int key;
    std::int32_t notches;
    std::uint32_t pad;
    std::int32_t equipped;
  } cases[] = {
      {0, -1, 0, 1},                             // one notch towards the user, then Enter
      {0, 2, 0, 1},                              // two notches away wrap round to the pistol
      {'3', 0, 0, 2},                            // a digit chooses and confirms
      {vk::escape, 0, 0, 0},                     // Esc closes without equipping
      {0, 0, padButton::dpadRight | padButton::a, 1},
  };
  for (const Case& c : cases) {
    Game game = playing();
    frame(game, {'Q'});
    ASSERT_TRUE(game.combat.weaponWheelOpen);
    // Set after the frame that opened the wheel, so the notches count for the choice. Notches
    // towards the user are negative and step forward through three weapons: -1 leads from 0 to 1,
    // and +2 leads from 0 to -2, which wraps to 1.
    game.input.wheelNotches = c.notches;
    FrameInput input = focused();
    input.padPressed = c.pad;
    // Notches and Enter arrive in the same frame, so the choice has to move before it is
    // confirmed.
    if (c.key != 0) frame(game, {c.key}, 0.02f, input);
    else frame(game, c.pad == 0 ? std::vector<int>{vk::enter} : std::vector<int>{}, 0.02f, input);
    EXPECT_FALSE(game.combat.weaponWheelOpen) << c.key << " " << c.notches;
    EXPECT_EQ(game.combat.weaponIndex, c.equipped) << c.key << " " << c.notches;
    EXPECT_EQ(game.input.wheelNotches, 0);
  }
}

TEST(Update, TheWeaponWheelsConfirmingClickIsNotAHeldTrigger) {
  Game game = playing();
  frame(game, {'Q'});
  frame(game, {vk::right});  // hands -> pistol
  ASSERT_TRUE(game.combat.weaponWheelOpen);
  game.input.keyDown[vk::leftButton] = 1;
  frame(game, {vk::leftButton});
  EXPECT_FALSE(game.combat.weaponWheelOpen);
  EXPECT_EQ(game.combat.weaponIndex, 1);
  // frame() clears keyPressed but not keyDown, so this zero comes from the update. Left at 1, the
  // confirming click would go on as a held trigger for the pistol just equipped.
  EXPECT_EQ(game.input.keyDown[vk::leftButton], 0);
}

TEST(Update, CameraSwingsBehindTheMovingCarOnlyWhenLeftAlone) {
  Game game = playing();
  game.player.inCar = true;
  game.playerCar.carPos = {0, 0, 100};
  game.playerCar.carHeading = 0;
  game.camera.cameraYaw = 1;
  game.playerCar.carSpeed = 10;
  frame(game, {}, 0.05f);
  EXPECT_LT(game.camera.cameraYaw, 1.0f);
  Game turned = playing();
  turned.player.inCar = true;
  turned.playerCar.carPos = {0, 0, 100};
  turned.camera.cameraYaw = 1;
  turned.playerCar.carSpeed = 10;
  // After this frame 0.95 s of the delay remain, so the yaw must not move at all. In the first
  // game the delay is not set and the yaw starts to fall towards the heading of 0.
  turned.camera.cameraRecentreDelay = 1;
  frame(turned, {}, 0.05f);
  EXPECT_FLOAT_EQ(turned.camera.cameraYaw, 1.0f);
}

}  // namespace
