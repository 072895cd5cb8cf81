// Civilians: pauses at the route ends, turning back, fleeing, the dead-end corner, falling and
// coming back home, and the steps that must not happen.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sim/sim.h"
#include "sim_world.h"

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// A walker on a 10 m route along z, far from the player at the origin.
Civilian walker(Float3 at, std::uint64_t variant = 0) {
  Civilian c;
  c.pos = c.home = at;
  c.routeA = at + Float3{0, 0, -5};
  c.routeB = at + Float3{0, 0, 5};
  c.towardB = true;
  c.strollSpeed = 1.2f;
  c.variant = variant;
  return c;
}

bool same(Float3 a, Float3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

float flat(Float3 a, Float3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST(Civilians, RestAtTheRouteEndByVariant) {
  const float pauses[3] = {0.6f, 1.08f, 1.56f};
  for (std::uint64_t variant = 0; variant < 3; ++variant) {
    Game game = openWorld();
    Civilian c = walker({20, 0, 0}, variant);
    c.pos = c.routeB;
    game.crowd.civilians.push_back(c);
    const float dt = 0.01f;
    float rested = 0;
    updateCivilians(game.crowd, game.city.cityObstacles, dt, game.player.playerPos);  // arrives: turns round, starts the pause
    EXPECT_FALSE(game.crowd.civilians[0].towardB);
    while (flat(game.crowd.civilians[0].pos, c.routeB) < 1e-6f && rested < 5) {
      updateCivilians(game.crowd, game.city.cityObstacles, dt, game.player.playerPos);
      rested += dt;
    }
    EXPECT_NEAR(rested, pauses[variant], 0.0201f) << variant;
    EXPECT_LT(game.crowd.civilians[0].pos.z, c.routeB.z);  // walking back towards routeA
  }
}

TEST(Civilians, ABlockedRouteFlipsEveryFrameAndStaysPut) {
  Game game = openWorld();
  addWall(game, 19.9f, -0.1f, 20.1f, 0.1f);  // a post it cannot step away from
  Civilian c = walker({20, 0, 0});
  game.crowd.civilians.push_back(c);
  bool towardB = c.towardB;
  for (int i = 0; i < 10; ++i) {
    updateCivilians(game.crowd, game.city.cityObstacles, 0.02f, game.player.playerPos);
    EXPECT_NE(game.crowd.civilians[0].towardB, towardB) << i;
    towardB = game.crowd.civilians[0].towardB;
  }
  EXPECT_TRUE(same(game.crowd.civilians[0].pos, c.pos));
}

// It looks for its reaction delay, then runs away at the flight speed of its variant.
TEST(Civilians, LooksThenFleesAwayFromTheShotAtItsVariantsSpeed) {
  const float flightSpeeds[3] = {3.55f, 3.79f, 4.03f};
  for (std::uint64_t variant = 0; variant < 3; ++variant) {
    Game game = openWorld();
    Civilian c = walker({20, 0, 0}, variant);
    c.frightSource = {10, 0, 0};
    c.frightTime = 4;
    c.reactionDelay = 0.5f;
    game.crowd.civilians.push_back(c);
    for (int i = 0; i < 45; ++i) updateCivilians(game.crowd, game.city.cityObstacles, 0.01f, game.player.playerPos);
    EXPECT_TRUE(same(game.crowd.civilians[0].pos, c.pos)) << variant;  // still looking
    EXPECT_NEAR(std::remainder(game.crowd.civilians[0].heading - pi / 2, 2 * pi), 0, 0.05f) << variant;  // faces -x
    for (int i = 0; i < 100; ++i) updateCivilians(game.crowd, game.city.cityObstacles, 0.01f, game.player.playerPos);
    EXPECT_NEAR(game.crowd.civilians[0].pos.x - c.pos.x, flightSpeeds[variant] * 0.95f, 0.05f) << variant;  // along +x
    EXPECT_GT(game.crowd.civilians[0].stride, 1.5f) << variant;
  }
}

// The yaw turn from direction a to direction b (horizontal), in -pi..pi.
float turnBetween(Float3 a, Float3 b) {
  return std::remainder(std::atan2(-b.x, -b.z) - std::atan2(-a.x, -a.z), 2 * pi);
}

// A wall across the way ahead, nearer in each row, leaves only wider turns free: the walker and
// the fleeing civilian take the first free one of their own list, the positive turn first.
TEST(Civilians, AWallAheadTurnsThemByTheFirstFreeAngleOfTheirList) {
  struct Case {
    bool fleeing;
    float wallAhead;  // metres from the civilian to the wall's face
    float turn;       // the step's direction from the straight way, yaw radians
  } cases[] = {
      {false, 0.41f, 0.68f}, {false, 0.37f, 1.22f},  // strolling, 0.12 m steps
      {true, 0.92f, 0.47f},  {true, 0.78f, 0.96f},  {true, 0.5f, 1.56f}, {true, 0.31f, 2.16f},
  };
  for (const Case& c : cases) {
    Game game = openWorld();
    Civilian civilian = walker({20, 0, 0});  // strolls towards +z
    addWall(game, 0, c.wallAhead, 40, c.wallAhead + 1);
    if (c.fleeing) {
      civilian.frightSource = {20, 0, -10};  // flees towards +z too
      civilian.frightTime = 3;
    }
    game.crowd.civilians.push_back(civilian);
    updateCivilians(game.crowd, game.city.cityObstacles, c.fleeing ? 0.01f : 0.1f, game.player.playerPos);
    const Float3 moved = game.crowd.civilians[0].pos - civilian.pos;
    ASSERT_GT(length(moved), 1e-4f) << c.fleeing << " " << c.wallAhead;
    EXPECT_NEAR(turnBetween({0, 0, 1}, moved), c.turn, 1e-3f) << c.fleeing << " " << c.wallAhead;
  }
}

TEST(Civilians, DeadEndCornerStandsUntilTheFrightIsOver) {
  Game game = openWorld();
  // A pocket open only towards the shot at -x: walls ahead (+x) and on both sides.
  addWall(game, 20.5f, -2, 21.5f, 2);
  addWall(game, 17, 0.6f, 21.5f, 1.5f);
  addWall(game, 17, -1.5f, 21.5f, -0.6f);
  Civilian c = walker({20, 0, 0});
  c.routeA = {10, 0, 0};
  c.routeB = {10, 0, 0};
  c.frightSource = {0, 0, 0};
  c.frightTime = 1;
  game.crowd.civilians.push_back(c);
  for (int i = 0; i < 99; ++i) updateCivilians(game.crowd, game.city.cityObstacles, 0.01f, game.player.playerPos);
  EXPECT_TRUE(same(game.crowd.civilians[0].pos, c.pos));
  for (int i = 0; i < 50; ++i) updateCivilians(game.crowd, game.city.cityObstacles, 0.01f, game.player.playerPos);
  EXPECT_LT(game.crowd.civilians[0].pos.x, c.pos.x);  // walks its route out of the pocket
}

TEST(Civilians, NeverStepsCloserToTheNearbyPlayer) {
  Game game = openWorld();
  Civilian c = walker({0.5f, 0, 0});
  c.routeB = {-10, 0, 0};  // its route runs through the player
  game.crowd.civilians.push_back(c);
  for (int i = 0; i < 50; ++i) {
    const float before = flat(game.crowd.civilians[0].pos, game.player.playerPos);
    updateCivilians(game.crowd, game.city.cityObstacles, 0.02f, game.player.playerPos);
    EXPECT_GE(flat(game.crowd.civilians[0].pos, game.player.playerPos), std::min(before, 0.82f) - 1e-5f) << i;
  }
}

TEST(Civilians, TheBodyStandsUpAtHomeOnlyOnceThePlayerIsFarAway) {
  struct Case {
    Float3 focus;
    float seconds;
    bool back;
  } cases[] = {
      {{50, 0, 0}, 120, false},   // 40 m from the body: lies indefinitely
      {{-50, 0, 0}, 28, false},   // far away, but before 29 s
      {{-50, 0, 0}, 30, true},    // far from body and home after 29 s
      {{-30, 0, -75}, 40, false}, // far from the body but near its home
  };
  for (const Case& k : cases) {
    Game game = openWorld();
    Civilian c = walker({10, 0, -70});
    c.home = {10, 0, -70};
    c.pos = {10, 0, 0};
    c.health = 0;
    game.crowd.civilians.push_back(c);
    for (float t = 0; t < k.seconds; t += 0.05f) updateCivilians(game.crowd, game.city.cityObstacles, 0.05f, k.focus);
    const Civilian& d = game.crowd.civilians[0];
    EXPECT_EQ(d.health == 100, k.back) << k.seconds;
    if (k.back) {
      EXPECT_LT(flat(d.pos, c.home), 2);  // back at home, walking again
      EXPECT_EQ(d.fallAngle, 0);
    } else {
      EXPECT_NEAR(d.fallAngle, pi / 2, 1e-5f);
      EXPECT_TRUE(same(d.pos, c.pos));
    }
  }
}

TEST(Civilians, FallsOverInAboutHalfASecond) {
  Game game = openWorld();
  Civilian c = walker({10, 0, 0});
  c.health = 0;
  game.crowd.civilians.push_back(c);
  updateCivilians(game.crowd, game.city.cityObstacles, 0.265f, game.player.playerPos);
  EXPECT_NEAR(game.crowd.civilians[0].fallAngle, pi / 4, 1e-4f);
  updateCivilians(game.crowd, game.city.cityObstacles, 0.3f, game.player.playerPos);
  EXPECT_NEAR(game.crowd.civilians[0].fallAngle, pi / 2, 1e-6f);
}

TEST(Civilians, ZeroTimeStepMovesNothing) {
  Game game = openWorld();
  Civilian looking = walker({10, 0, 0}), fleeing = walker({20, 0, 0}), walking = walker({30, 0, 0});
  looking.reactionDelay = 0.2f;
  looking.frightSource = {0, 0, 5};
  fleeing.frightTime = 2;
  fleeing.frightSource = {20, 0, 5};
  walking.walkPhase = 1.3f;
  walking.stride = 0.9f;
  game.crowd.civilians = {looking, fleeing, walking};
  const std::vector<Civilian> before = game.crowd.civilians;
  for (int i = 0; i < 5; ++i) updateCivilians(game.crowd, game.city.cityObstacles, 0, game.player.playerPos);
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_TRUE(same(game.crowd.civilians[i].pos, before[i].pos)) << i;
    EXPECT_EQ(game.crowd.civilians[i].heading, before[i].heading) << i;
    EXPECT_EQ(game.crowd.civilians[i].walkPhase, before[i].walkPhase) << i;
    EXPECT_EQ(game.crowd.civilians[i].stride, before[i].stride) << i;
  }
}

TEST(Civilians, FarFromTheFocusOnlyTheFrightCountsDown) {
  Game game = openWorld();
  Civilian c = walker({140, 0, 0});
  c.frightTime = 1;
  game.crowd.civilians.push_back(c);
  updateCivilians(game.crowd, game.city.cityObstacles, 0.25f, game.player.playerPos);
  EXPECT_TRUE(same(game.crowd.civilians[0].pos, c.pos));
  EXPECT_FLOAT_EQ(game.crowd.civilians[0].frightTime, 0.75f);
}

}  // namespace
