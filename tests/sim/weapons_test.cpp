// Weapons: cadence, reload, the empty-magazine message, switching, the wheel and the shot's hits.

#include <gtest/gtest.h>

#include <vector>

#include "shell/virtual_keys.h"
#include "sim/sim.h"
#include "sim_world.h"

namespace {

// The player at the origin looking along -z; patrols off so that shots raise nothing.
Game armedWorld(std::int32_t slot) {
  Game game = openWorld();
  game.patrolsEnabled = false;
  game.cameraEye = {0.3f, 1.3f, 3};
  game.cameraTarget = {0.3f, 1.3f, 0};
  equipWeapon(game, slot);
  game.fireCooldown = 0;
  return game;
}

// Holds the trigger for a while; returns the times of the shots.
std::vector<float> holdTrigger(Game& game, float seconds, float dt = 0.01f) {
  std::vector<float> shots;
  game.keyDown[vk::leftButton] = 1;
  for (int i = 0; i * dt < seconds; ++i) {
    game.keyPressed[vk::leftButton] = i == 0;
    weaponsStep(game, dt, true);
    // Only a shot of this frame leaves the tracer at its full time.
    if (game.tracerTimer == 0.085f) shots.push_back(static_cast<float>(i) * dt);
  }
  return shots;
}

Civilian standingCivilian(Float3 at) {
  Civilian c;
  c.pos = c.home = c.routeA = c.routeB = at;
  return c;
}

TEST(Weapons, PistolCadenceTwelfthShotAndReload) {
  Game game = armedWorld(1);
  const std::vector<float> shots = holdTrigger(game, 4.5f);
  ASSERT_GE(shots.size(), 13u);
  for (std::size_t i = 1; i < 12; ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 0.29f, 0.0101f) << i;
  // The frame after the 12th shot starts the 1.03 s reload; the reload's last frame fires.
  EXPECT_NEAR(shots[12] - shots[11], 0.01f + 1.03f, 0.0101f);
  EXPECT_EQ(game.weaponReserves[1], 48);
}

TEST(Weapons, CarbineCadenceIsFaster) {
  Game game = armedWorld(2);
  const std::vector<float> shots = holdTrigger(game, 1.0f);
  ASSERT_GE(shots.size(), 8u);
  EXPECT_NEAR(shots[7] - shots[0], 7 * 0.12f, 7 * 0.0101f);
}

TEST(Weapons, EmptyMagazineMessageOncePerClick) {
  Game game = armedWorld(1);
  game.weaponMagazines[1] = 0;
  game.weaponReserves[1] = 0;
  int messages = 0;
  for (int click = 0; click < 3; ++click) {
    game.keyDown[vk::leftButton] = 1;
    for (int frame = 0; frame < 30; ++frame) {
      game.keyPressed[vk::leftButton] = frame == 0;
      game.notificationTimer = 0;
      weaponsStep(game, 0.02f, true);
      if (game.notificationTimer > 0) {
        EXPECT_EQ(game.notificationText, u"Sin munición para esta arma.");
        ++messages;
      }
    }
    game.keyDown[vk::leftButton] = 0;
    game.keyPressed[vk::leftButton] = 0;
    weaponsStep(game, 0.02f, false);
  }
  EXPECT_EQ(messages, 3);
  EXPECT_FALSE(game.reloading);
}

TEST(Weapons, SwitchingCancelsTheReloadAndKeepsTheRounds) {
  Game game = armedWorld(1);
  game.weaponMagazines[1] = 3;
  game.keyPressed['R'] = 1;
  weaponsStep(game, 0.01f, false);
  game.keyPressed['R'] = 0;
  ASSERT_TRUE(game.reloading);
  weaponsStep(game, 0.5f, false);
  equipWeapon(game, 2);
  EXPECT_FALSE(game.reloading);
  EXPECT_GE(game.fireCooldown, 0.15f);
  equipWeapon(game, 1);
  for (int i = 0; i < 100; ++i) weaponsStep(game, 0.02f, false);
  EXPECT_EQ(game.weaponMagazines[1], 3);
  EXPECT_EQ(game.weaponReserves[1], 60);
  EXPECT_EQ(game.magazine, 3);
}

TEST(Weapons, EmptyHandsIgnoreReloadAndTrigger) {
  Game game = armedWorld(0);
  game.weaponMagazines = {0, 5, 7};
  game.keyPressed['R'] = 1;
  game.keyPressed[vk::leftButton] = 1;
  weaponsStep(game, 0.02f, true);
  EXPECT_FALSE(game.reloading);
  EXPECT_EQ(game.weaponMagazines, (std::array<std::int32_t, 3>{0, 5, 7}));
  EXPECT_EQ(game.tracerTimer, 0);
  EXPECT_TRUE(game.notificationText.empty());
}

TEST(WeaponWheel, ConfirmingClickDoesNotFireAndTheFirstShotWaits) {
  Game game = armedWorld(0);
  game.keyPressed['Q'] = 1;
  ASSERT_TRUE(weaponWheelStep(game, 0));
  EXPECT_TRUE(game.weaponWheelOpen);
  game.keyPressed = {};
  game.keyPressed[vk::right] = 1;  // hands -> pistol
  EXPECT_TRUE(weaponWheelStep(game, 0));
  EXPECT_TRUE(game.weaponWheelOpen);
  EXPECT_EQ(game.weaponIndex, 0);
  game.keyPressed = {};
  game.keyPressed[vk::leftButton] = 1;
  game.keyDown[vk::leftButton] = 1;
  EXPECT_TRUE(weaponWheelStep(game, 0));
  EXPECT_FALSE(game.weaponWheelOpen);
  EXPECT_EQ(game.weaponIndex, 1);
  EXPECT_EQ(game.keyDown[vk::leftButton], 0);  // the confirming click is not a held trigger
  game.keyPressed = {};
  const std::vector<float> shots = holdTrigger(game, 0.5f);
  ASSERT_FALSE(shots.empty());
  EXPECT_NEAR(shots[0], 0.18f, 0.0101f);
}

TEST(WeaponWheel, SelectionByNotchesDigitsAndCancel) {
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
    Game game = armedWorld(0);
    game.keyPressed['Q'] = 1;
    ASSERT_TRUE(weaponWheelStep(game, 0));
    game.keyPressed = {};
    game.wheelNotches = c.notches;
    if (c.key != 0) game.keyPressed[c.key] = 1;
    else if (c.pad == 0) game.keyPressed[vk::enter] = 1;
    EXPECT_TRUE(weaponWheelStep(game, c.pad));
    EXPECT_FALSE(game.weaponWheelOpen) << c.key << " " << c.notches;
    EXPECT_EQ(game.weaponIndex, c.equipped) << c.key << " " << c.notches;
    EXPECT_EQ(game.wheelNotches, 0);
  }
}

TEST(Shots, AWallFiveMetresAwayStopsTheShotBeforeAPedestrian) {
  for (const bool wall : {true, false}) {
    Game game = armedWorld(1);
    if (wall) addWall(game, -3, -5.5f, 3, -5);
    game.civilians.push_back(standingCivilian({0.3f, 0, -9}));
    holdTrigger(game, 0.01f);
    const Civilian& c = game.civilians[0];
    if (wall) {
      EXPECT_EQ(c.health, 100);
      EXPECT_NEAR(game.tracerEnd.z, -5, 0.35f);
      EXPECT_EQ(game.hitMarkerTimer, 0);
    } else {
      EXPECT_EQ(c.health, 60);
      EXPECT_NEAR(game.tracerEnd.z, -9 + 0.37f, 0.4f);
      EXPECT_FLOAT_EQ(game.hitMarkerTimer, 0.24f);
      EXPECT_FLOAT_EQ(c.frightTime, 6.7f);
    }
    EXPECT_FLOAT_EQ(game.tracerTimer, 0.085f);
  }
}

TEST(Shots, HitsToBringDownAPersonWithFullHealth) {
  struct Case {
    std::int32_t slot;
    bool officer;
    int hits;
  } cases[] = {{1, false, 3}, {2, false, 2}, {1, true, 3}, {2, true, 2}};
  for (const Case& c : cases) {
    Game game = armedWorld(c.slot);
    const Float3 at{0.3f, 0, -10};
    if (c.officer) game.policeOfficers.push_back({at});
    else game.civilians.push_back(standingCivilian(at));
    int shots = 0;
    auto alive = [&] { return c.officer ? game.policeOfficers[0].health > 0 : game.civilians[0].health >= 1; };
    while (alive() && shots < 10) {
      game.fireCooldown = 0;
      game.keyPressed[vk::leftButton] = 1;
      weaponsStep(game, 0.001f, true);
      ++shots;
    }
    EXPECT_EQ(shots, c.hits) << c.slot << " " << c.officer;
  }
}

TEST(Shots, PedestriansBeforeOfficersUnlessTheOfficerIsStrictlyNearer) {
  struct Case {
    float officerZ;
    bool officerHit;
  } cases[] = {{-10, false}, {-6, true}};
  for (const Case& c : cases) {
    Game game = armedWorld(1);
    game.civilians.push_back(standingCivilian({0.3f, 0, -10}));
    game.policeOfficers.push_back({{0.3f, 0, c.officerZ}});
    holdTrigger(game, 0.01f);
    EXPECT_EQ(game.policeOfficers[0].health < 100, c.officerHit) << c.officerZ;
    EXPECT_EQ(game.civilians[0].health < 100, !c.officerHit) << c.officerZ;
  }
}

TEST(Shots, FrightensPedestriansWithin34Metres) {
  Game game = armedWorld(1);
  game.cameraTarget = {0.3f, 1.3f, 6};  // shoot away from them
  game.cameraEye = {0.3f, 1.3f, 3};
  const float distances[] = {5, 20, 33.9f, 34.5f};
  for (const float d : distances) game.civilians.push_back(standingCivilian({-d, 0, 0}));
  game.civilians[1].frightTime = 1;  // already frightened: no new reaction delay
  game.civilians[0].variant = 2;
  holdTrigger(game, 0.01f);
  EXPECT_NEAR(game.civilians[0].frightTime, (34 - 5) * 0.072f + 3.9f, 1e-4f);
  EXPECT_NEAR(game.civilians[0].reactionDelay, 0.29f, 1e-6f);
  EXPECT_EQ(game.civilians[1].reactionDelay, 0);
  EXPECT_GT(game.civilians[2].frightTime, 3.9f);
  EXPECT_EQ(game.civilians[3].frightTime, 0);
  EXPECT_FLOAT_EQ(game.civilians[0].frightSource.x, game.playerPos.x);
}

}  // namespace
