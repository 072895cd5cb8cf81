/*
 * Runs whole frames through updateWithInput and checks what each state of the game lets happen:
 * which keys act, which messages appear and whether world, clock, traffic and player move. The
 * tests set up Game by hand, without building the city, and add just the obstacles or rooms they
 * need. Keys pressed this frame are given to the frame helper, while held keys are written to
 * keyDown and stay down until a test clears them. Several tests rely on the order of steps inside
 * one update, such as timers before driving or the interaction before the job key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/interior.h"
#include "shell/game.h"
#include "shell/shell.h"
#include "shell/virtual_keys.h"
#include "sim/sim.h"

namespace {

// A game in normal play outdoors with the mouse already captured (no window is involved), the
// traffic on its avenues and the player at the start.
Game playing() {
  Game game;
  game.mouseCaptured = true;
  game.trafficCars = createTrafficCars();
  return game;
}

// A default FrameInput counts as unfocused and the world would stand still, so normal frames need
// this one.
FrameInput focused() {
  FrameInput input;
  input.focused = true;
  return input;
}

// One update with the keys pressed this frame.
void frame(Game& game, std::vector<int> keys = {}, float dt = 0.02f, FrameInput input = focused()) {
  // The presses are cleared on both sides of the update, so a key acts in one frame even when a
  // test calls the update again.
  game.keyPressed.fill(0);
  for (const int key : keys) game.keyPressed[key] = 1;
  updateWithInput(game, input, dt);
  game.keyPressed.fill(0);
}

TEST(Update, TimeOfDayKeyCycles) {
  struct Case {
    // The rows show the limits of the cycle: 13.9 still goes to 17.55, but 14 goes on to 21.3, and
    // 21.3 leads back to 10.8.
    float from, to;
  } cases[] = {{13.9f, 17.55f}, {18, 21.3f}, {21.3f, 10.8f}, {10.8f, 17.55f}, {3, 17.55f}, {14, 21.3f}};
  for (const Case& c : cases) {
    Game game = playing();
    game.timeOfDay = c.from;
    // A step of zero keeps the running clock from adding to the hour the key has just set.
    frame(game, {'H'}, 0);
    EXPECT_FLOAT_EQ(game.timeOfDay, c.to) << c.from;
  }
}

TEST(Update, WeatherKeyThreeTimesReturnsToClear) {
  Game game = playing();
  const std::u16string names[3] = {u"Nublado", u"Lluvia", u"Cielo despejado"};
  const Weather weathers[3] = {Weather::cloudy, Weather::rain, Weather::clear};
  for (int i = 0; i < 3; ++i) {
    frame(game, {'V'});
    EXPECT_EQ(game.weather, weathers[i]);
    EXPECT_EQ(game.notificationText, names[i]);
    EXPECT_NEAR(game.notificationTimer, 4 - 0.02f, 1e-6f);  // a new banner restarts the 4 s
  }
}

TEST(Update, WeatherBlendAndClockAdvanceOutdoors) {
  Game game = playing();
  game.weather = Weather::cloudy;
  game.timeOfDay = 23.9999f;
  frame(game, {}, 0.05f);
  // In this step the blend goes 4 % of the way from 0 to 0.56, to 0.0224, instead of jumping to
  // the new weather.
  EXPECT_NEAR(game.weatherBlend, 0.56f * 0.04f, 1e-6f);
  // 23.9999 + 0.00065 passes 24, so the clock wraps to about 0.00055.
  EXPECT_NEAR(game.timeOfDay, 23.9999f + 0.05f * 0.013f - 24, 1e-5f);
  EXPECT_FLOAT_EQ(game.worldTime, 0.05f);
}

TEST(Update, EscapeClosesTheMapFirstThenPauses) {
  Game game = playing();
  game.mapOpen = true;
  // The map uses up this press. If it also reached the pause, one Esc would do both.
  frame(game, {vk::escape});
  EXPECT_FALSE(game.mapOpen);
  EXPECT_FALSE(game.paused);
  frame(game, {vk::escape});
  EXPECT_TRUE(game.paused);
  frame(game, {vk::enter});
  EXPECT_FALSE(game.paused);
}

TEST(Update, InventoryAndMapExcludeEachOther) {
  Game game = playing();
  frame(game, {'I'});
  EXPECT_TRUE(game.inventoryOpen);
  frame(game, {vk::tab});
  EXPECT_TRUE(game.mapOpen);
  EXPECT_FALSE(game.inventoryOpen);
}

TEST(Update, PausedCinematicResumesOnEnterAndTheNextEnterSkips) {
  Game game = playing();
  game.mouseCaptured = false;
  game.cinematicId = 1;
  game.paused = true;
  frame(game, {}, 0.1f);
  EXPECT_EQ(game.cinematicTime, 0.0f);  // paused: nothing moves
  frame(game, {vk::enter}, 0.1f);
  EXPECT_FALSE(game.paused);
  EXPECT_FLOAT_EQ(game.cinematicTime, 0.1f);  // resumed, not skipped: the cinematic went on
  frame(game, {vk::escape}, 0.1f);
  EXPECT_TRUE(game.paused);
  EXPECT_FLOAT_EQ(game.cinematicTime, 0.1f);
  // Esc resumes as well as Enter, and the cinematic advances in the same frame, from 0.1 to 0.2.
  frame(game, {vk::escape}, 0.1f);
  EXPECT_FLOAT_EQ(game.cinematicTime, 0.2f);
  frame(game, {vk::space}, 0.1f);
  EXPECT_FLOAT_EQ(game.cinematicTime, 0.2f);  // skipped: the frame ended before the cinematic ran
  // Two frames of 0.1 s ran. The paused frames and the skipping frame add nothing to the world
  // time.
  EXPECT_FLOAT_EQ(game.worldTime, 0.2f);
  EXPECT_EQ(game.cinematicId, 0);
  EXPECT_TRUE(game.openingSeen);  // a skipped opening counts as seen
}

TEST(Update, TheWorldStandsStillBehindPanelsMenusAndThePause) {
  struct Case {
    const char* mode;
    // Lambdas without captures convert to plain function pointers, so the table can hold a setup
    // step for each state.
    void (*open)(Game&);
  } cases[] = {
      {"chat", [](Game& g) { g.panelMode = PanelMode::chat; }},       {"console", [](Game& g) { g.panelMode = PanelMode::console; }},
      {"pause", [](Game& g) { g.paused = true; }},      {"map", [](Game& g) { g.mapOpen = true; }},
      {"inventory", [](Game& g) { g.inventoryOpen = true; }},
  };
  for (const Case& c : cases) {
    Game game = playing();
    game.mouseCaptured = false;
    c.open(game);
    // Queued actions have to run although the world is halted, because they are chosen while a
    // panel is open.
    game.pendingAdminActions = {1, 2};
    game.keyDown['W'] = 1;
    // The position is copied before the frame, to compare with the traffic afterwards.
    const Float3 traffic = game.trafficCars[0].position;
    frame(game, {}, 0.05f);
    EXPECT_TRUE(game.pendingAdminActions.empty()) << c.mode;  // still run
    EXPECT_EQ(game.worldTime, 0.0f) << c.mode;
    EXPECT_FLOAT_EQ(game.trafficCars[0].position.z, traffic.z) << c.mode;
    EXPECT_FLOAT_EQ(game.playerPos.z, 18) << c.mode;
    EXPECT_TRUE(game.audio.soundPaused) << c.mode;
  }
  Game background = playing();
  background.mouseCaptured = false;
  // No panel is open here. The missing focus alone stops the world.
  frame(background, {}, 0.05f, FrameInput{});
  EXPECT_EQ(background.worldTime, 0.0f);
}

TEST(Update, NormalPlayMovesTrafficAndPlayerButIndoorsOnlyThePlayer) {
  Game outdoors = playing();
  outdoors.keyDown['W'] = 1;
  frame(outdoors, {}, 0.05f);
  // The first car starts at z = -61 and covers 0.5 in 0.05 s, a speed of 10. The player walks
  // towards -z at 2.65.
  EXPECT_NEAR(outdoors.trafficCars[0].position.z, -61 + 0.5f, 1e-4f);
  EXPECT_NEAR(outdoors.playerPos.z, 18 - 0.05f * 2.65f, 1e-5f);
  EXPECT_FALSE(outdoors.audio.soundPaused);

  Game indoors = playing();
  indoors.interiorCollisions.resize(3);
  // The room spans x from 313 to 327 and z from -7.9 to 7.9, so the player at (320, 5.7) stands
  // inside it with space to walk.
  indoors.interiorCollisions[0].room = {313, -7.9f, 327, 7.9f};
  indoors.interiorIndex = 0;
  indoors.playerPos = {320, 0, 5.7f};
  indoors.timeOfDay = 12;
  indoors.keyDown['W'] = 1;
  frame(indoors, {}, 0.05f);
  // Indoors the traffic and the time of day stand still, but worldTime goes on.
  EXPECT_FLOAT_EQ(indoors.trafficCars[0].position.z, -61);
  EXPECT_FLOAT_EQ(indoors.timeOfDay, 12);
  EXPECT_FLOAT_EQ(indoors.worldTime, 0.05f);
  EXPECT_NEAR(indoors.playerPos.z, 5.7f - 0.05f * 2.65f, 1e-5f);
  EXPECT_NEAR(indoors.cameraTarget.z, indoors.playerPos.z, 1e-5f);
}

TEST(Update, CheckpointKeyIsRefusedWhileWanted) {
  Game game = playing();
  // A place far from the checkpoint at (3, 18) makes a refused return easy to tell from a granted
  // one.
  game.playerPos = {40, 0, 40};
  game.wantedLevel = 1;
  game.policeContactTimer = 10;  // the search goes on through the frame
  frame(game, {vk::backspace});
  EXPECT_EQ(game.notificationText, u"Pierde a la policía antes de volver al punto de control.");
  EXPECT_FLOAT_EQ(game.playerPos.x, 40);
  game.wantedLevel = 0;
  frame(game, {vk::backspace});
  EXPECT_EQ(game.notificationText, u"Has vuelto al punto de regreso.");
  EXPECT_FLOAT_EQ(game.playerPos.x, 3);
  EXPECT_FLOAT_EQ(game.playerPos.z, 18);
}

TEST(Update, RefillKeyWhileWantedAndFarFromTheCar) {
  Game wanted = playing();
  wanted.wantedLevel = 2;
  wanted.policeContactTimer = 10;
  frame(wanted, {'F'});
  EXPECT_EQ(wanted.notificationText, u"Pierde a la policía antes de reponer munición.");
  Game far = playing();
  // The parked car stands near z = 11, so at z = 30 the player is about 19 m away.
  far.playerPos = {3, 0, 30};
  frame(far, {'F'});
  EXPECT_EQ(far.notificationText, u"Acércate al coche para reponer munición.");
  Game inCar = playing();
  inCar.inCar = true;
  inCar.carHealth = 50;
  frame(inCar, {'F'});
  EXPECT_EQ(inCar.carHealth, 50.0f);  // only on foot
}

TEST(Update, JobKeyNeedsBothChapters) {
  Game game = playing();
  game.prologueDone = true;
  // Stage 3 means that no job is running, and a new job sets the stage to 0. Chapter step 5 is
  // still refused and 6 is accepted.
  game.jobStage = 3;
  game.chapterStep = 5;
  frame(game, {'M'});
  EXPECT_EQ(game.notificationText, u"Completa los dos capítulos para desbloquear encargos libres.");
  EXPECT_EQ(game.jobStage, 3);
  game.chapterStep = 6;
  frame(game, {'M'});
  EXPECT_EQ(game.notificationText, u"Nuevo encargo disponible en el bulevar.");
  EXPECT_EQ(game.jobStage, 0);
  // The old message is cleared so that any text set by the next press would show.
  game.notificationText.clear();
  frame(game, {'M'});
  EXPECT_TRUE(game.notificationText.empty());  // a job is running
}

// E and M in one frame at the café's door: E takes the player in, and M, asked after it, finds
// the player indoors, where no job is handed out.
TEST(Update, JobKeyAsksAboutThePlaceTheInteractionLeftThePlayerIn) {
  Game game = playing();
  // The player enters the first interior during this frame, so its collision entry has to exist
  // beforehand.
  game.interiorCollisions.resize(3);
  game.prologueDone = true;
  game.jobStage = 3;
  game.chapterStep = 6;
  game.playerPos = kInteriors[0].doorPoint;
  frame(game, {'E', 'M'});
  ASSERT_EQ(game.interiorIndex, 0);
  EXPECT_EQ(game.jobStage, 3);
  EXPECT_NE(game.notificationText, u"Nuevo encargo disponible en el bulevar.");
}

TEST(Update, RespawnCountdownEndsAtTheCheckpoint) {
  Game game = playing();
  // The first step leaves 0.02 s on the countdown and the second one ends it.
  game.respawnTimer = 0.07f;
  game.health = 0;
  game.playerPos = {50, 0, 50};
  game.keyDown['W'] = 1;
  frame(game, {}, 0.05f);
  EXPECT_FLOAT_EQ(game.playerPos.x, 50);  // no control during the countdown
  EXPECT_EQ(game.worldTime, 0.0f);
  frame(game, {}, 0.05f);
  EXPECT_EQ(game.respawnTimer, 0.0f);
  EXPECT_EQ(game.health, 100.0f);
  EXPECT_FLOAT_EQ(game.playerPos.x, 3);
  EXPECT_EQ(game.notificationText, u"Has regresado al punto de control.");
}

TEST(Update, InteractionKeyGetsIntoTheCarAndDrives) {
  Game game = playing();
  game.playerPos = {2.5f, 0, 12};  // beside the car's left door
  frame(game, {'E'});
  ASSERT_EQ(game.carTransition, CarTransition::entering);
  EXPECT_EQ(game.carDoorSide, -1);
  // 42 frames of 0.02 s make 0.84 s, enough for the player to get in and the transition to return
  // to idle.
  for (int i = 0; i < 42; ++i) frame(game, {}, 0.02f);
  EXPECT_TRUE(game.inCar);
  EXPECT_EQ(game.carTransition, CarTransition::idle);
  game.keyDown['W'] = 1;
  for (int i = 0; i < 50; ++i) frame(game, {}, 0.02f);
  EXPECT_GT(game.carSpeed, 3);
  // The car starts at z = 11 and drives towards -z, so a smaller z means it has moved forward.
  EXPECT_LT(game.carPos.z, 11 - 1);
  EXPECT_NEAR(game.cameraTarget.x, game.carPos.x, 1e-4f);
  EXPECT_NEAR(game.cameraTarget.y, game.carPos.y + 1.05f, 1e-4f);
  // Too fast to get out; stopped, the left door opens.
  frame(game, {'E'});
  EXPECT_EQ(game.notificationText, u"Detén el coche para bajarte.");
  game.keyDown['W'] = 0;
  // Space is the brake. Two seconds of it bring the speed to exactly 0, and then the same key
  // opens the door.
  game.keyDown[vk::space] = 1;
  for (int i = 0; i < 100; ++i) frame(game, {}, 0.02f);
  EXPECT_EQ(game.carSpeed, 0.0f);
  frame(game, {'E'});
  EXPECT_EQ(game.carTransition, CarTransition::leaving);
}

TEST(Update, ImpactDamageWaitsForTheCooldown) {
  Game game = playing();
  game.inCar = true;
  game.carPos = {40, 0, 40};
  // The obstacle's near edge at z = 37.5 is 2.5 from the car's centre, so a car heading for -z
  // hits it within the frame.
  game.city.cityObstacles.push_back({30, 30, 50, 37.5f});  // just ahead of the nose
  game.carSpeed = 15;
  game.carDamageCooldown = 0.1f;
  frame(game, {}, 0.05f);
  EXPECT_EQ(game.carHealth, 100.0f);  // the hit happened inside the cooldown
  EXPECT_NEAR(game.carDamageCooldown, 0.05f, 1e-6f);
  // The speed is set again before each frame, so every hit starts from 15 whatever the last one
  // left.
  game.carSpeed = 15;
  frame(game, {}, 0.05f);  // the cooldown runs out before the driving step
  EXPECT_LT(game.carHealth, 100.0f);
  // The damaging hit starts a new cooldown of 0.24 s. The next frame lowers it to 0.19 s, so the
  // third hit costs no health.
  EXPECT_FLOAT_EQ(game.carDamageCooldown, 0.24f);
  EXPECT_FLOAT_EQ(game.crashEffectTime, 0.42f);
  const float health = game.carHealth;
  game.carSpeed = 15;
  frame(game, {}, 0.05f);
  EXPECT_EQ(game.carHealth, health);
}

TEST(Update, AimingNeedsAWeaponOnFoot) {
  Game game = playing();
  game.keyDown[vk::rightButton] = 1;
  frame(game);
  EXPECT_FALSE(game.aiming);
  // Index 0 is the bare hands, which cannot aim. Index 1 is the pistol.
  game.weaponIndex = 1;
  frame(game);
  EXPECT_TRUE(game.aiming);
  // The button is still held, so aiming has to be worked out again in each update and not just
  // when the button goes down.
  game.inCar = true;
  frame(game);
  EXPECT_FALSE(game.aiming);
}

TEST(Update, WeaponWheelChoosesByNotchesDigitsPadAndCancel) {
  // A row with neither a key nor pad buttons is confirmed with Enter. The player starts with index
  // 0, so an equipped value of 0 means nothing changed.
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
    ASSERT_TRUE(game.weaponWheelOpen);
    // The notches are set after the wheel has opened, in place of the ones mouseWheel would
    // collect. The choice moves against their sign: 0 - 2 = -2, which wraps to 1 among three
    // weapons.
    game.wheelNotches = c.notches;
    FrameInput input = focused();
    input.padPressed = c.pad;
    // The pad row gets no Enter, because its own a button has to confirm the choice.
    if (c.key != 0) frame(game, {c.key}, 0.02f, input);
    else frame(game, c.pad == 0 ? std::vector<int>{vk::enter} : std::vector<int>{}, 0.02f, input);
    EXPECT_FALSE(game.weaponWheelOpen) << c.key << " " << c.notches;
    EXPECT_EQ(game.weaponIndex, c.equipped) << c.key << " " << c.notches;
    // Used notches are cleared, or they would move the choice the next time the wheel opens.
    EXPECT_EQ(game.wheelNotches, 0);
  }
}

TEST(Update, TheWeaponWheelsConfirmingClickIsNotAHeldTrigger) {
  Game game = playing();
  frame(game, {'Q'});
  frame(game, {vk::right});  // hands -> pistol
  ASSERT_TRUE(game.weaponWheelOpen);
  // A real click sets both the held and the pressed table. The confirming update has to clear the
  // held one, or the pistol just equipped would take the button for its trigger.
  game.keyDown[vk::leftButton] = 1;
  frame(game, {vk::leftButton});
  EXPECT_FALSE(game.weaponWheelOpen);
  EXPECT_EQ(game.weaponIndex, 1);
  EXPECT_EQ(game.keyDown[vk::leftButton], 0);
}

TEST(Update, CameraSwingsBehindTheMovingCarOnlyWhenLeftAlone) {
  Game game = playing();
  game.inCar = true;
  game.carPos = {0, 0, 100};
  game.carHeading = 0;
  game.cameraYaw = 1;
  game.carSpeed = 10;
  frame(game, {}, 0.05f);
  // The camera eases from 1 towards the car's heading of 0, so the test asks for a smaller yaw and
  // not for a fixed value.
  EXPECT_LT(game.cameraYaw, 1.0f);
  Game turned = playing();
  turned.inCar = true;
  turned.carPos = {0, 0, 100};
  turned.cameraYaw = 1;
  turned.carSpeed = 10;
  // A delay of 1 s is still running after a step of 0.05 s, so the yaw the player chose is left
  // exactly as it was.
  turned.cameraRecentreDelay = 1;
  frame(turned, {}, 0.05f);
  EXPECT_FLOAT_EQ(turned.cameraYaw, 1.0f);
}

}  // namespace
