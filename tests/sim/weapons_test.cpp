// Weapons: cadence, reload, the empty-magazine message, switching, the wheel and the shot's hits.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sim/sim.h"
#include "sim_world.h"

namespace {

// The player at the origin looking along -z; patrols off so that shots raise nothing.
Game armedWorld(std::int32_t slot) {
  Game game = openWorld();
  game.police.patrolsEnabled = false;
  game.camera.cameraEye = {0.3f, 1.3f, 3};
  game.camera.cameraTarget = {0.3f, 1.3f, 0};
  equipWeapon(game.combat, slot);
  game.combat.fireCooldown = 0;
  return game;
}

// Holds the trigger for a while; returns the times of the shots.
std::vector<float> holdTrigger(Game& game, float seconds, float dt = 0.01f) {
  std::vector<float> shots;
  for (int i = 0; i * dt < seconds; ++i) {
    weaponsStep(game, dt, {.fire = true, .click = i == 0});
    // Only a shot of this frame leaves the tracer at its full time.
    if (game.combat.tracerTimer == 0.085f) shots.push_back(static_cast<float>(i) * dt);
  }
  return shots;
}

Civilian standingCivilian(Float3 at) {
  Civilian c;
  c.pos = c.home = c.routeA = c.routeB = at;
  return c;
}

// The two firearms as the player knows them: magazine, spare rounds, cadence and reload time.
struct FirearmRow {
  std::int32_t slot;
  std::int32_t magazine, reserve;
  float interval, reload;
};
constexpr FirearmRow firearms[] = {{1, 12, 60, 0.29f, 1.03f}, {2, 24, 120, 0.12f, 1.31f}};

TEST(Weapons, HoldingTheTriggerEmptiesEveryMagazineAtTheCadenceWithAReloadBetween) {
  for (const FirearmRow& row : firearms) {
    Game game = armedWorld(row.slot);
    const float dt = 0.01f;
    const int magazines = (row.magazine + row.reserve) / row.magazine;
    const float seconds = static_cast<float>(magazines) * ((row.magazine - 1) * row.interval + row.reload + 0.1f);
    const std::vector<float> shots = holdTrigger(game, seconds, dt);
    ASSERT_EQ(shots.size(), static_cast<std::size_t>(row.magazine + row.reserve)) << row.slot;
    for (std::size_t i = 1; i < shots.size(); ++i) {
      // The frame after a magazine's last shot starts the reload; the reload's last frame fires.
      const bool reloaded = i % static_cast<std::size_t>(row.magazine) == 0;
      const float gap = reloaded ? dt + row.reload : row.interval;
      EXPECT_NEAR(shots[i] - shots[i - 1], gap, 0.0101f) << row.slot << " shot " << i;
    }
    EXPECT_EQ(game.combat.weaponMagazines[static_cast<std::size_t>(row.slot)], 0) << row.slot;
    EXPECT_EQ(game.combat.weaponReserves[static_cast<std::size_t>(row.slot)], 0) << row.slot;
  }
}

TEST(Weapons, ReloadMovesOnlyWhatTheMagazineLacks) {
  for (const FirearmRow& row : firearms) {
    Game game = armedWorld(row.slot);
    const auto s = static_cast<std::size_t>(row.slot);
    game.combat.weaponMagazines[s] = 5;
    weaponsStep(game, 0.01f, {.reload = true});
    float reloading = 0;
    while (game.combat.reloading && reloading < 5) {
      weaponsStep(game, 0.01f, {});
      reloading += 0.01f;
    }
    EXPECT_NEAR(reloading, row.reload, 0.0101f) << row.slot;
    EXPECT_EQ(game.combat.weaponMagazines[s], row.magazine) << row.slot;
    EXPECT_EQ(game.combat.weaponReserves[s], row.reserve - (row.magazine - 5)) << row.slot;
  }
}

// Range and damage of each firearm: a pedestrian straight ahead, its body entered just inside or
// just beyond the range, takes the weapon's damage only inside it.
TEST(Shots, EachFirearmsRangeAndDamage) {
  struct Case {
    std::int32_t slot;
    float range, muzzle;
    std::int32_t damage;
  } cases[] = {{1, 42, 0.135f, 40}, {2, 62, 0.45f, 58}};
  // The shot leaves at the hand's height, 0.25 m below the middle sphere's centre (radius 0.37):
  // the body is entered 0.27 m before the figure's axis.
  const float entryBeforeAxis = std::sqrt(0.37f * 0.37f - 0.25f * 0.25f);
  for (const Case& c : cases) {
    for (const float beyondRange : {-0.3f, 0.3f}) {
      Game game = armedWorld(c.slot);
      game.camera.cameraEye = {0.283f, 0.91f, 3};
      game.camera.cameraTarget = {0.283f, 0.91f, 0};
      const float muzzleZ = -0.04f - c.muzzle;
      const float axisZ = muzzleZ - (c.range + beyondRange + entryBeforeAxis);
      game.crowd.civilians.push_back(standingCivilian({0.283f, 0, axisZ}));
      holdTrigger(game, 0.01f);
      const bool inside = beyondRange < 0;
      EXPECT_EQ(game.crowd.civilians[0].health, inside ? 100 - c.damage : 100) << c.slot << " " << beyondRange;
      EXPECT_NEAR(game.combat.tracerEnd.z, muzzleZ - (inside ? c.range + beyondRange : c.range), 0.01f) << c.slot;
    }
  }
}

TEST(Weapons, EmptyMagazineMessageOncePerClick) {
  Game game = armedWorld(1);
  game.combat.weaponMagazines[1] = 0;
  game.combat.weaponReserves[1] = 0;
  int messages = 0;
  for (int click = 0; click < 3; ++click) {
    for (int frame = 0; frame < 30; ++frame) {
      game.ui.notificationTimer = 0;
      weaponsStep(game, 0.02f, {.fire = true, .click = frame == 0});
      if (game.ui.notificationTimer > 0) {
        EXPECT_EQ(game.ui.notificationText, u"Sin munición para esta arma.");
        ++messages;
      }
    }
    weaponsStep(game, 0.02f, {});
  }
  EXPECT_EQ(messages, 3);
  EXPECT_FALSE(game.combat.reloading);
}

TEST(Weapons, SwitchingCancelsTheReloadAndKeepsTheRounds) {
  Game game = armedWorld(1);
  game.combat.weaponMagazines[1] = 3;
  weaponsStep(game, 0.01f, {.reload = true});
  ASSERT_TRUE(game.combat.reloading);
  weaponsStep(game, 0.5f, {});
  equipWeapon(game.combat, 2);
  EXPECT_FALSE(game.combat.reloading);
  EXPECT_GE(game.combat.fireCooldown, 0.15f);
  equipWeapon(game.combat, 1);
  for (int i = 0; i < 100; ++i) weaponsStep(game, 0.02f, {});
  EXPECT_EQ(game.combat.weaponMagazines[1], 3);
  EXPECT_EQ(game.combat.weaponReserves[1], 60);
  EXPECT_EQ(game.combat.magazine, 3);
}

TEST(Weapons, EmptyHandsIgnoreReloadAndTrigger) {
  Game game = armedWorld(0);
  game.combat.weaponMagazines = {0, 5, 7};
  weaponsStep(game, 0.02f, {.fire = true, .click = true, .reload = true});
  EXPECT_FALSE(game.combat.reloading);
  EXPECT_EQ(game.combat.weaponMagazines, (std::array<std::int32_t, 3>{0, 5, 7}));
  EXPECT_EQ(game.combat.tracerTimer, 0);
  EXPECT_TRUE(game.ui.notificationText.empty());
}

// That the confirming click is not taken for a held trigger is the shell's part (the update tests).
TEST(WeaponWheel, ChoosingWithAClickDelaysTheFirstShot) {
  Game game = armedWorld(0);
  ASSERT_TRUE(weaponWheelStep(game, {.toggle = true}));
  EXPECT_TRUE(game.combat.weaponWheelOpen);
  EXPECT_TRUE(weaponWheelStep(game, {.step = 1}));  // hands -> pistol
  EXPECT_TRUE(game.combat.weaponWheelOpen);
  EXPECT_EQ(game.combat.weaponIndex, 0);
  EXPECT_TRUE(weaponWheelStep(game, {.confirm = true, .click = true}));
  EXPECT_FALSE(game.combat.weaponWheelOpen);
  EXPECT_EQ(game.combat.weaponIndex, 1);
  const std::vector<float> shots = holdTrigger(game, 0.5f);
  ASSERT_FALSE(shots.empty());
  EXPECT_NEAR(shots[0], 0.18f, 0.0101f);
}

// The shot leaves the muzzle: the right hand low at the hip, or raised and forward when aiming,
// turned with the player, and the weapon's length ahead of it.
TEST(Shots, LeaveTheMuzzleOfTheHandAimingOrNot) {
  struct Case {
    std::int32_t slot;
    bool aiming;
    float ahead, height, muzzle;
  } cases[] = {{1, false, 0.04f, 0.91f, 0.135f}, {1, true, 0.44f, 1.25f, 0.135f},
               {2, false, 0.04f, 0.91f, 0.45f},  {2, true, 0.44f, 1.25f, 0.45f}};
  const float f = 0.5f;
  const Float3 forward{-std::sin(f), 0, -std::cos(f)}, right{std::cos(f), 0, -std::sin(f)};
  for (const Case& c : cases) {
    Game game = armedWorld(c.slot);
    game.player.playerPos = {2, 0, 1};
    game.player.playerFacing = f;
    game.combat.aiming = c.aiming;
    holdTrigger(game, 0.01f);
    const Float3 expected = game.player.playerPos + forward * (c.ahead + c.muzzle) + right * 0.283f + Float3{0, c.height, 0};
    EXPECT_LT(length(game.combat.tracerStart - expected), 1e-4f) << c.slot << " " << c.aiming;
  }
}

TEST(Shots, AWallFiveMetresAwayStopsTheShotBeforeAPedestrian) {
  for (const bool wall : {true, false}) {
    Game game = armedWorld(1);
    if (wall) addWall(game, -3, -5.5f, 3, -5);
    game.crowd.civilians.push_back(standingCivilian({0.3f, 0, -9}));
    holdTrigger(game, 0.01f);
    const Civilian& c = game.crowd.civilians[0];
    if (wall) {
      EXPECT_EQ(c.health, 100);
      EXPECT_NEAR(game.combat.tracerEnd.z, -5, 0.35f);
      EXPECT_EQ(game.combat.hitMarkerTimer, 0);
    } else {
      EXPECT_EQ(c.health, 60);
      EXPECT_NEAR(game.combat.tracerEnd.z, -9 + 0.37f, 0.4f);
      EXPECT_FLOAT_EQ(game.combat.hitMarkerTimer, 0.24f);
      EXPECT_FLOAT_EQ(c.frightTime, 6.7f);
    }
    EXPECT_FLOAT_EQ(game.combat.tracerTimer, 0.085f);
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
    if (c.officer) game.police.policeOfficers.push_back({at});
    else game.crowd.civilians.push_back(standingCivilian(at));
    int shots = 0;
    auto alive = [&] { return c.officer ? game.police.policeOfficers[0].health > 0 : game.crowd.civilians[0].health >= 1; };
    while (alive() && shots < 10) {
      game.combat.fireCooldown = 0;
      weaponsStep(game, 0.001f, {.fire = true, .click = true});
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
    game.crowd.civilians.push_back(standingCivilian({0.3f, 0, -10}));
    game.police.policeOfficers.push_back({{0.3f, 0, c.officerZ}});
    holdTrigger(game, 0.01f);
    EXPECT_EQ(game.police.policeOfficers[0].health < 100, c.officerHit) << c.officerZ;
    EXPECT_EQ(game.crowd.civilians[0].health < 100, !c.officerHit) << c.officerZ;
  }
}

// A calm pedestrian looks for a moment before fleeing: longer for a shot nearby the higher its
// variant, always 0.17 s when the shot hits it.
TEST(Shots, ReactionPauseOfACalmPedestrianByVariant) {
  struct Case {
    std::uint64_t variant;
    bool hit;
    float reaction, fright;
  } cases[] = {
      {0, false, 0.21f, (34 - 10) * 0.072f + 3.9f}, {1, false, 0.25f, (34 - 10) * 0.072f + 3.9f},
      {2, false, 0.29f, (34 - 10) * 0.072f + 3.9f}, {0, true, 0.17f, 6.7f},
      {1, true, 0.17f, 6.7f},                       {2, true, 0.17f, 6.7f},
  };
  for (const Case& c : cases) {
    Game game = armedWorld(1);
    // Straight ahead of the shot, or 10 m to its side.
    game.crowd.civilians.push_back(standingCivilian(c.hit ? Float3{0.3f, 0, -10} : Float3{-10, 0, 0}));
    game.crowd.civilians[0].variant = c.variant;
    holdTrigger(game, 0.01f);
    const Civilian& civilian = game.crowd.civilians[0];
    EXPECT_EQ(civilian.health < 100, c.hit) << c.variant << " " << c.hit;
    EXPECT_NEAR(civilian.reactionDelay, c.reaction, 1e-5f) << c.variant << " " << c.hit;
    EXPECT_NEAR(civilian.frightTime, c.fright, 1e-4f) << c.variant << " " << c.hit;
  }
}

TEST(Shots, FrightensPedestriansWithin34Metres) {
  Game game = armedWorld(1);
  game.camera.cameraTarget = {0.3f, 1.3f, 6};  // shoot away from them
  game.camera.cameraEye = {0.3f, 1.3f, 3};
  const float distances[] = {5, 20, 33.9f, 34.5f};
  for (const float d : distances) game.crowd.civilians.push_back(standingCivilian({-d, 0, 0}));
  game.crowd.civilians[1].frightTime = 1;  // already frightened: no new reaction delay
  game.crowd.civilians[0].variant = 2;
  holdTrigger(game, 0.01f);
  EXPECT_NEAR(game.crowd.civilians[0].frightTime, (34 - 5) * 0.072f + 3.9f, 1e-4f);
  EXPECT_NEAR(game.crowd.civilians[0].reactionDelay, 0.29f, 1e-6f);
  EXPECT_EQ(game.crowd.civilians[1].reactionDelay, 0);
  EXPECT_GT(game.crowd.civilians[2].frightTime, 3.9f);
  EXPECT_EQ(game.crowd.civilians[3].frightTime, 0);
  EXPECT_FLOAT_EQ(game.crowd.civilians[0].frightSource.x, game.player.playerPos.x);
}

}  // namespace
