// Police: the wanted level and its grace, losing contact, blows and the arrest, the caps at five
// stars, the path field and its rebuilds, walking along walls.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "../log/log_folder.h"
#include "sim/police_local.h"
#include "sim/sim.h"
#include "sim_world.h"

namespace {

class Police : public LogFolder {
 protected:
  void SetUp() override {
    LogFolder::SetUp();
    resetWorld();
  }

  // The open world with the camera looking along -z, for each case of a table.
  void resetWorld() {
    game = openWorld();
    game.cameraEye = {0.3f, 1.3f, 3};
    game.cameraTarget = {0.3f, 1.3f, 0};
    buildPoliceGrid(game.policeGrid, game);
  }

  bool consoleHas(std::u16string_view text) const {
    return std::any_of(game.consoleEntries.begin(), game.consoleEntries.end(),
                       [&](const ConsoleEntry& e) { return e.text == text; });
  }

  void shootOnce() {
    equipWeapon(game, 1);
    game.fireCooldown = 0;
    weaponsStep(game, 0.01f, {.fire = true, .click = true});
  }

  Game game;
};

// Walls all round the player (a closed yard 12 m wide): nobody outside can see in.
void closedYard(Game& game) {
  addWall(game, -6, -6.5f, 6, -6);
  addWall(game, -6, 6, 6, 6.5f);
  addWall(game, -6.5f, -6.5f, -6, 6.5f);
  addWall(game, 6, -6.5f, 6.5f, 6.5f);
}

TEST_F(Police, AnUnseenShotGivesOneStarAGraceAndEndsAfterTheContactTime) {
  closedYard(game);
  buildPoliceGrid(game.policeGrid, game);
  shootOnce();
  EXPECT_EQ(game.wantedLevel, 1);
  EXPECT_EQ(game.notificationText, u"Policía avisada. Tienes tiempo para alejarte.");
  EXPECT_TRUE(consoleHas(u"Búsqueda policial · 1 estrella(s)."));
  float firstOfficer = -1, ended = -1;
  const float dt = 0.01f;
  for (int i = 1; i <= 1000 && ended < 0; ++i) {
    policeStep(game, dt);
    if (firstOfficer < 0 && !game.policeOfficers.empty()) firstOfficer = static_cast<float>(i) * dt;
    if (game.wantedLevel == 0) ended = static_cast<float>(i) * dt;
  }
  EXPECT_NEAR(firstOfficer, 2.6f, 0.0101f);
  EXPECT_NEAR(ended, 7.7f, 0.0101f);
  EXPECT_EQ(game.notificationText, u"Has perdido a las patrullas.");
  EXPECT_TRUE(consoleHas(u"Búsqueda terminada al perderse el contacto."));
  EXPECT_TRUE(game.policeOfficers.empty());
  EXPECT_FALSE(game.policeInSight);
}

TEST_F(Police, DisabledPatrolsIgnoreEveryCrime) {
  game.patrolsEnabled = false;
  shootOnce();
  raiseWanted(game, 4);
  for (int i = 0; i < 400; ++i) policeStep(game, 0.01f);
  EXPECT_EQ(game.wantedLevel, 0);
  EXPECT_TRUE(game.policeOfficers.empty());
  EXPECT_TRUE(game.consoleEntries.empty());
}

TEST_F(Police, ContactTimeAndLevelsFollowTheStars) {
  raiseWanted(game, 3);
  EXPECT_EQ(game.wantedLevel, 3);
  EXPECT_FLOAT_EQ(game.policeContactTimer, 7 + 0.7f * 3);
  raiseWanted(game, 1);  // never lowers
  EXPECT_EQ(game.wantedLevel, 3);
  raiseWanted(game, 9);
  EXPECT_EQ(game.wantedLevel, 5);
  EXPECT_TRUE(consoleHas(u"Búsqueda policial · 5 estrella(s)."));
  EXPECT_EQ(std::count_if(game.consoleEntries.begin(), game.consoleEntries.end(),
                          [](const ConsoleEntry& e) { return e.text.starts_with(u"Búsqueda policial"); }),
            2);
}

// Every shot is a crime of one star; a hit on a pedestrian is worth two, on an officer three, and
// bringing either down one more than the pursuit already had. The level never drops.
TEST_F(Police, StarsForEachCrime) {
  enum class Target { nothing, pedestrian, officer };
  struct Case {
    Target target;
    bool down;
    std::int32_t before, after;
  } cases[] = {
      {Target::nothing, false, 0, 1},    {Target::nothing, false, 3, 3},    {Target::pedestrian, false, 0, 2},
      {Target::pedestrian, false, 4, 4}, {Target::pedestrian, true, 0, 2},  {Target::pedestrian, true, 3, 4},
      {Target::officer, false, 0, 3},    {Target::officer, false, 4, 4},    {Target::officer, true, 0, 3},
      {Target::officer, true, 3, 4},     {Target::officer, true, 5, 5},
  };
  for (const Case& c : cases) {
    resetWorld();
    if (c.before > 0) raiseWanted(game, c.before);
    const Float3 ahead{0.3f, 0, -10};
    const std::int32_t health = c.down ? 30 : 100;  // one pistol shot brings it down
    if (c.target == Target::pedestrian) {
      Civilian civilian;
      civilian.pos = civilian.home = civilian.routeA = civilian.routeB = ahead;
      civilian.health = health;
      game.civilians.push_back(civilian);
    } else if (c.target == Target::officer) {
      PoliceOfficer officer;
      officer.position = ahead;
      officer.health = health;
      game.policeOfficers.push_back(officer);
    }
    shootOnce();
    EXPECT_EQ(game.hitMarkerTimer > 0, c.target != Target::nothing) << static_cast<int>(c.target);
    EXPECT_EQ(game.wantedLevel, c.after) << static_cast<int>(c.target) << " " << c.down << " " << c.before;
  }
}

// The police cars come in along the avenue nearest the player (at most the third on either side),
// from 37 m behind the player's z unless that is within 24 m, and stop 18 m short.
TEST_F(Police, PoliceCarsStartOnTheNearestAvenue) {
  struct Case {
    Float3 player;
    Float3 start;
    float destinationZ, heading;
  } cases[] = {
      {{10, 0, 0}, {4, 0, -37}, -18, std::numbers::pi_v<float>},
      {{100, 0, 50}, {132, 0, 13}, 32, std::numbers::pi_v<float>},
      {{300, 0, 0}, {196, 0, -37}, -18, std::numbers::pi_v<float>},
      {{-250, 0, 0}, {-188, 0, -37}, -18, std::numbers::pi_v<float>},
      {{10, 0, -180}, {-4, 0, -143}, -162, 0},  // behind is the city's edge, within 24 m: ahead
  };
  for (const Case& c : cases) {
    resetWorld();
    game.playerPos = c.player;
    raiseWanted(game, 2);
    spawnPoliceCars(game, c.player);
    ASSERT_EQ(game.policeCars.size(), 1u) << c.player.x << " " << c.player.z;
    const PoliceCar& car = game.policeCars[0];
    EXPECT_FLOAT_EQ(car.position.x, c.start.x) << c.player.x << " " << c.player.z;
    EXPECT_FLOAT_EQ(car.position.z, c.start.z) << c.player.x << " " << c.player.z;
    EXPECT_FLOAT_EQ(car.destination.x, c.start.x) << c.player.x << " " << c.player.z;
    EXPECT_FLOAT_EQ(car.destination.z, c.destinationZ) << c.player.x << " " << c.player.z;
    EXPECT_FLOAT_EQ(car.heading, c.heading) << c.player.x << " " << c.player.z;
  }
}

TEST_F(Police, BlowsEvery205SecondsUntilTheArrest) {
  struct Case {
    bool inCar;
    float damage;
    int blowsToArrest;
  } cases[] = {{false, 6, 17}, {true, 3, 34}};
  for (const Case& c : cases) {
    game = openWorld();
    game.inCar = c.inCar;
    game.carPos = game.playerPos;
    buildPoliceGrid(game.policeGrid, game);
    equipWeapon(game, 2);
    raiseWanted(game, 1);
    PoliceOfficer officer;
    officer.position = {7, 0, 0};
    officer.attackCooldown = 0;
    game.policeOfficers.push_back(officer);
    std::vector<float> blows;
    float health = game.health;
    const float dt = 0.01f;
    for (int i = 0; i < 10000 && game.wantedLevel > 0; ++i) {
      policeStep(game, dt);
      if (game.health < health) {
        EXPECT_NEAR(health - game.health, std::min(c.damage, health), 1e-4f);
        blows.push_back(static_cast<float>(i) * dt);
      }
      health = game.health;
    }
    ASSERT_EQ(static_cast<int>(blows.size()), c.blowsToArrest) << c.inCar;
    for (std::size_t i = 1; i < blows.size(); ++i) EXPECT_NEAR(blows[i] - blows[i - 1], 2.05f, 0.0101f);
    EXPECT_EQ(game.health, 0);
    EXPECT_FLOAT_EQ(game.respawnTimer, 3.35f);
    EXPECT_EQ(game.weaponIndex, 0);
    EXPECT_EQ(game.wheelSelection, 0);
    EXPECT_FALSE(game.aiming);
    EXPECT_TRUE(game.policeOfficers.empty());
    EXPECT_TRUE(consoleHas(u"Detención. Se mantuvo el punto de guardado."));
    EXPECT_EQ(game.weaponMagazines[2], 24);  // the counts are kept
  }
}

TEST_F(Police, HealthRegeneratesOnlyWithoutStars) {
  game.health = 50;
  policeStep(game, 2);
  EXPECT_FLOAT_EQ(game.health, 61);
  raiseWanted(game, 1);
  policeStep(game, 2);
  EXPECT_FLOAT_EQ(game.health, 61);
}

TEST_F(Police, MostOfficersStandingAndPoliceCarsAtEachStarLevel) {
  struct Case {
    std::int32_t stars;
    std::size_t officers, cars;
  } cases[] = {{1, 1, 0}, {2, 1, 1}, {3, 2, 1}, {4, 2, 2}, {5, 3, 2}};
  for (const Case& c : cases) {
    resetWorld();
    raiseWanted(game, c.stars);
    std::size_t mostOfficers = 0, mostCars = 0;
    for (int i = 0; i < 3000; ++i) {
      game.health = 100;  // keep the pursuit going
      policeStep(game, 0.01f);
      const auto standing = static_cast<std::size_t>(std::count_if(
          game.policeOfficers.begin(), game.policeOfficers.end(), [](const PoliceOfficer& o) { return o.health > 0; }));
      mostOfficers = std::max(mostOfficers, standing);
      mostCars = std::max(mostCars, game.policeCars.size());
    }
    EXPECT_EQ(mostOfficers, c.officers) << c.stars;
    EXPECT_EQ(mostCars, c.cars) << c.stars;
    EXPECT_EQ(game.policeOfficers.size(), c.officers) << c.stars;
  }
}

// The officers see farther, and keep the contact longer, with each star.
TEST_F(Police, SightRangeAndContactTimeAtEachStarLevel) {
  for (std::int32_t stars = 1; stars <= 5; ++stars) {
    const float range = 23 + 1.8f * static_cast<float>(stars), contact = 7 + 0.7f * static_cast<float>(stars);
    for (const float beyond : {-0.2f, 0.2f}) {
      resetWorld();
      raiseWanted(game, stars);
      game.policeSpawnTimer = 100;  // nobody else
      game.policeContactTimer = 1;
      PoliceOfficer officer;
      officer.position = {0, 0, -(range + beyond)};
      game.policeOfficers.push_back(officer);
      policeStep(game, 0.01f);
      const bool seen = beyond < 0;
      EXPECT_EQ(game.policeInSight, seen) << stars << " " << beyond;
      EXPECT_FLOAT_EQ(game.policeContactTimer, seen ? contact : 1 - 0.01f) << stars << " " << beyond;
    }
  }
}

// An officer that sees the player far away walks straight at a pace that grows with the stars.
TEST_F(Police, OfficersWalkFasterWithEachStar) {
  for (std::int32_t stars = 1; stars <= 5; ++stars) {
    resetWorld();
    raiseWanted(game, stars);
    game.policeSpawnTimer = 100;  // nobody else
    PoliceOfficer officer;
    officer.position = {0, 0, -20};
    game.policeOfficers.push_back(officer);
    const float dt = 0.1f;
    policeStep(game, dt);
    const float walked = -20 - game.policeOfficers[0].position.z;
    EXPECT_NEAR(-walked, (1.68f + 0.145f * static_cast<float>(stars)) * dt, 1e-4f) << stars;
    EXPECT_NEAR(game.policeOfficers[0].position.x, 0, 1e-5f) << stars;
  }
}

TEST_F(Police, OfficersSpawnOutOfTheCamerasView) {
  raiseWanted(game, 1);
  const Float3 view = normalize(Float3{game.cameraTarget.x - game.cameraEye.x, 0, game.cameraTarget.z - game.cameraEye.z});
  for (int n = 0; n < 8; ++n) {
    game.policeOfficers.clear();
    spawnOfficer(game, game.playerPos);
    ASSERT_EQ(game.policeOfficers.size(), 1u);
    const Float3 o = game.policeOfficers[0].position - game.playerPos;
    EXPECT_LE(dot(normalize(Float3{o.x, 0, o.z}), view), 0.72f) << n;
    EXPECT_NEAR(std::hypot(o.x, o.z), 24, 1e-3f);
  }
  EXPECT_EQ(game.policeSpawnCounter, 8);
}

// Eight candidates on a ring 24 m out, then eight on one at 29 m and eight at 34 m: where an
// officer stands within 4 m of every point of the inner rings, the new one appears further out.
TEST_F(Police, OfficersSpawnOnTheNextRingWhenTheInnerOnesAreTaken) {
  for (int takenRings = 0; takenRings <= 2; ++takenRings) {
    resetWorld();
    for (int i = 0; i < 8 * takenRings; ++i) {
      const float angle = static_cast<float>(7 * i) * std::numbers::pi_v<float> / 8;
      const float radius = 24 + 5 * static_cast<float>(i / 8) + 3.9f;  // just within 4 m, outwards
      PoliceOfficer blocker;
      blocker.position = {radius * std::cos(angle), 0, radius * std::sin(angle)};
      game.policeOfficers.push_back(blocker);
    }
    spawnOfficer(game, game.playerPos);
    ASSERT_EQ(game.policeOfficers.size(), static_cast<std::size_t>(8 * takenRings + 1)) << takenRings;
    const Float3 o = game.policeOfficers.back().position;
    EXPECT_NEAR(std::hypot(o.x, o.z), 24 + 5 * takenRings, 1e-3f) << takenRings;
  }
}

TEST_F(Police, PathFieldCountsStepsAroundAWall) {
  addWall(game, -2, -20, 2, 20);  // a long block between the officer's side and the target
  buildPoliceGrid(game.policeGrid, game);
  rebuildPathField(game.policeGrid, {10, 0, 0});
  const std::int32_t target = nearestCell(game.policeGrid, {10, 0, 0});
  const std::int32_t across = nearestCell(game.policeGrid, {-10, 0, 0});
  const std::int32_t open = nearestCell(game.policeGrid, {10, 0, 40});
  EXPECT_EQ(game.policeGrid.distance[static_cast<std::size_t>(target)], 0);
  EXPECT_EQ(game.policeGrid.distance[static_cast<std::size_t>(open)], 10);  // straight along z
  // Round the wall's end: well beyond the 5 cells of the straight line.
  EXPECT_GT(game.policeGrid.distance[static_cast<std::size_t>(across)], 14);
  // The cells whose centres lie on the wall (x = -2 and 2 at z = 0) are not walkable.
  EXPECT_EQ(game.policeGrid.walkable[PathGrid::columns * 50 + 50], 0);
  EXPECT_EQ(game.policeGrid.walkable[PathGrid::columns * 50 + 51], 0);
  EXPECT_EQ(game.policeGrid.distance[PathGrid::columns * 50 + 50], -1);
}

TEST_F(Police, PathFieldIsNotRebuiltForTheSameCell) {
  PathGrid& grid = game.policeGrid;
  rebuildPathField(grid, {10, 0, 0});
  grid.distance[0] = 12345;
  rebuildPathField(grid, {10.9f, 0, 0.9f});  // both still in the cell centred at (10, 0)
  rebuildPathField(grid, {11.1f, 0, -1.4f});
  EXPECT_EQ(grid.distance[0], 12345);
  rebuildPathField(grid, {30, 0, 0});
  EXPECT_NE(grid.distance[0], 12345);
}

TEST_F(Police, PathFieldRebuiltAtMostOncePer108Seconds) {
  raiseWanted(game, 1);
  std::vector<float> rebuilds;
  std::int32_t cell = game.policeGrid.targetCell;
  const float dt = 0.01f;
  for (int i = 0; i < 500; ++i) {
    game.playerPos.x = -30 + 0.05f * static_cast<float>(i);  // a new cell every 0.8 s
    raiseWanted(game, 1);
    policeStep(game, dt);
    if (game.policeGrid.targetCell != cell) rebuilds.push_back(static_cast<float>(i) * dt);
    cell = game.policeGrid.targetCell;
    game.health = 100;
  }
  ASSERT_GE(rebuilds.size(), 4u);
  for (std::size_t i = 1; i < rebuilds.size(); ++i) EXPECT_GE(rebuilds[i] - rebuilds[i - 1], 1.08f - 0.0101f);
}

TEST_F(Police, OfficersSlideAlongWallsAndNeverEnterThem) {
  addWall(game, -20, -12, 20, -10);
  buildPoliceGrid(game.policeGrid, game);
  raiseWanted(game, 1);
  PoliceOfficer officer;
  officer.position = {-5, 0, -5};
  game.policeOfficers.push_back(officer);
  game.playerPos = {10, 0, -30};  // beyond the wall, diagonally
  game.policeLastKnownPos = game.playerPos;
  game.policeSpawnTimer = 100;  // nobody else
  for (int i = 0; i < 300; ++i) {
    game.policeContactTimer = 10;
    policeStep(game, 0.01f);
    EXPECT_FALSE(worldBlocked(game, game.policeOfficers[0].position, 0.42f)) << i;
  }
  EXPECT_GT(game.policeOfficers[0].position.x, -5 + 1);  // moved along the wall
}

TEST_F(Police, RayStopsAtTheGroundAndAtWalls) {
  addWall(game, -1, -8, 1, -7);
  EXPECT_NEAR(rayDistance(game, {0, 1, 0}, {0, 0, -1}, 20), 6.9f, 0.31f);
  EXPECT_FLOAT_EQ(rayDistance(game, {0, 1, 0}, {0, 0, 1}, 20), 20);
  EXPECT_NEAR(rayDistance(game, {0, 1, 0}, normalize(Float3{0, -1, 1}), 20), std::sqrt(2.0f), 0.31f);
  EXPECT_FALSE(lineOfSight(game, {0, 1.5f, 0}, {0, 1.5f, -15}));
  EXPECT_TRUE(lineOfSight(game, {0, 1.5f, 0}, {0, 1.5f, 15}));
  EXPECT_TRUE(lineOfSight(game, {0, 1.5f, 0}, {0, 1.5f, -0.05f}));
}

TEST_F(Police, EndPursuitClearsEverything) {
  raiseWanted(game, 4);
  for (int i = 0; i < 400; ++i) policeStep(game, 0.01f);
  ASSERT_FALSE(game.policeOfficers.empty());
  endPursuit(game);
  EXPECT_EQ(game.wantedLevel, 0);
  EXPECT_TRUE(game.policeOfficers.empty());
  EXPECT_TRUE(game.policeCars.empty());
  EXPECT_EQ(game.policeContactTimer, 0);
  EXPECT_EQ(game.policeSpawnTimer, 0);
  EXPECT_EQ(game.policePathTimer, 0);
  EXPECT_FALSE(game.policeInSight);
}

}  // namespace
