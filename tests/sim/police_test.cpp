// Police: the wanted level and its grace, losing contact, blows and the arrest, the caps at five
// stars, the path field and its rebuilds, walking along walls.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "../log/log_folder.h"
#include "sim/sim_local.h"
#include "sim/sim.h"
#include "sim_world.h"

namespace {

// Gives a test a fresh world with a path grid that matches its obstacles. A test that adds walls
// afterwards must build the grid again, or officers would plan their way through them.
class Police : public LogFolder {
 protected:
  void SetUp() override {
    LogFolder::SetUp();
    resetWorld();
  }

  // The open world with the camera looking along -z, for each case of a table.
  void resetWorld() {
    game = openWorld();
    // The view runs along x = 0.3 at a height of 1.3 m, which is why targets for shootOnce stand
    // at x = 0.3.
    game.camera.cameraEye = {0.3f, 1.3f, 3};
    game.camera.cameraTarget = {0.3f, 1.3f, 0};
    buildPoliceGrid(game.police.policeGrid, game.city.cityObstacles);
  }

  // The whole text must match, so the star count inside a message is checked too.
  bool consoleHas(std::u16string_view text) const {
    return std::any_of(game.panels.consoleEntries.begin(), game.panels.consoleEntries.end(),
                       [&](const ConsoleEntry& e) { return e.text == text; });
  }

  // Clears the cooldown after equipping, so that the single short step fires without waiting.
  void shootOnce() {
    equipWeapon(game.combat, 1);
    game.combat.fireCooldown = 0;
    weaponsStep(game, 0.01f, {.fire = true, .click = true});
  }

  Game game;
};

// Walls all round the player (a closed yard 12 m wide): nobody outside can see in.
void closedYard(Game& game) {
  // The side walls reach to z = -6.5 and 6.5, past the inner faces of the end walls, which closes
  // the corners. The path grid isn't updated here; the caller does that.
  addWall(game, -6, -6.5f, 6, -6);
  addWall(game, -6, 6, 6, 6.5f);
  addWall(game, -6.5f, -6.5f, -6, 6.5f);
  addWall(game, 6, -6.5f, 6.5f, 6.5f);
}

TEST_F(Police, AnUnseenShotGivesOneStarAGraceAndEndsAfterTheContactTime) {
  closedYard(game);
  buildPoliceGrid(game.police.policeGrid, game.city.cityObstacles);
  shootOnce();
  EXPECT_EQ(game.police.wantedLevel, 1);
  EXPECT_EQ(game.ui.notificationText, u"Policía avisada. Tienes tiempo para alejarte.");
  EXPECT_TRUE(consoleHas(u"Búsqueda policial · 1 estrella(s)."));
  // -1 means that it hasn't happened yet.
  float firstOfficer = -1, ended = -1;
  const float dt = 0.01f;
  for (int i = 1; i <= 1000 && ended < 0; ++i) {
    policeStep(game, dt);
    // i starts at 1, so i x dt is the time after this step. The tolerance of 0.0101 s allows one
    // step of rounding.
    if (firstOfficer < 0 && !game.police.policeOfficers.empty()) firstOfficer = static_cast<float>(i) * dt;
    if (game.police.wantedLevel == 0) ended = static_cast<float>(i) * dt;
  }
  EXPECT_NEAR(firstOfficer, 2.6f, 0.0101f);
  // One star gives 7 + 0.7 = 7.7 s of contact time. The yard keeps the officers from seeing the
  // player, so nothing renews it and the pursuit ends when it runs out.
  EXPECT_NEAR(ended, 7.7f, 0.0101f);
  EXPECT_EQ(game.ui.notificationText, u"Has perdido a las patrullas.");
  EXPECT_TRUE(consoleHas(u"Búsqueda terminada al perderse el contacto."));
  EXPECT_TRUE(game.police.policeOfficers.empty());
  EXPECT_FALSE(game.police.policeInSight);
}

TEST_F(Police, DisabledPatrolsIgnoreEveryCrime) {
  game.police.patrolsEnabled = false;
  shootOnce();
  raiseWanted(game, 4);
  // 4 s is well past the 2.6 s after which the first officer would otherwise appear.
  for (int i = 0; i < 400; ++i) policeStep(game, 0.01f);
  EXPECT_EQ(game.police.wantedLevel, 0);
  EXPECT_TRUE(game.police.policeOfficers.empty());
  EXPECT_TRUE(game.panels.consoleEntries.empty());
}

TEST_F(Police, ContactTimeAndLevelsFollowTheStars) {
  raiseWanted(game, 3);
  EXPECT_EQ(game.police.wantedLevel, 3);
  EXPECT_FLOAT_EQ(game.police.policeContactTimer, 7 + 0.7f * 3);
  raiseWanted(game, 1);  // never lowers
  EXPECT_EQ(game.police.wantedLevel, 3);
  raiseWanted(game, 9);
  EXPECT_EQ(game.police.wantedLevel, 5);
  EXPECT_TRUE(consoleHas(u"Búsqueda policial · 5 estrella(s)."));
  // Three calls but two messages: asking for one star during a three-star pursuit changes nothing
  // and so writes nothing. The request for 9 is capped at 5.
  EXPECT_EQ(std::count_if(game.panels.consoleEntries.begin(), game.panels.consoleEntries.end(),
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
    // For a target brought down, the result is the larger of its worth and before + 1, at most 5.
    // An officer gives max(3, 0 + 1) = 3 from no stars and max(3, 3 + 1) = 4 from three.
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
      game.crowd.civilians.push_back(civilian);
    } else if (c.target == Target::officer) {
      PoliceOfficer officer;
      officer.position = ahead;
      officer.health = health;
      game.police.policeOfficers.push_back(officer);
    }
    shootOnce();
    // The hit marker shows whether the shot struck the target, so a miss can't pass where the star
    // level wouldn't change anyway.
    EXPECT_EQ(game.combat.hitMarkerTimer > 0, c.target != Target::nothing) << static_cast<int>(c.target);
    EXPECT_EQ(game.police.wantedLevel, c.after) << static_cast<int>(c.target) << " " << c.down << " " << c.before;
  }
}

// The police cars come in along the avenue nearest the player (at most the third on either side),
// from 37 m behind the player's z unless that is within 24 m, and stop 18 m short.
TEST_F(Police, PoliceCarsStartOnTheNearestAvenue) {
  // The avenues lie 64 m apart, and the car keeps 4 m to one side of the middle, depending on its
  // direction. For x = 100 the nearest is 128, which gives 132; x = 300 is limited to the third
  // avenue, 192 + 4 = 196. With z = 50 the car starts at 50 - 37 = 13 and stops at 50 - 18 = 32.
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
    game.player.playerPos = c.player;
    // Two stars, because a pursuit of one star has no police car.
    raiseWanted(game, 2);
    spawnPoliceCars(game, c.player);
    ASSERT_EQ(game.police.policeCars.size(), 1u) << c.player.x << " " << c.player.z;
    const PoliceCar& car = game.police.policeCars[0];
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
    // From 100 health, 16 blows of 6 leave 4 and the 17th takes the rest; in the car 33 blows of 3
    // leave 1 for the 34th.
    int blowsToArrest;
  } cases[] = {{false, 6, 17}, {true, 3, 34}};
  for (const Case& c : cases) {
    game = openWorld();
    game.player.inCar = c.inCar;
    game.playerCar.carPos = game.player.playerPos;
    buildPoliceGrid(game.police.policeGrid, game.city.cityObstacles);
    // A weapon other than 0, so that the arrest's return to weapon 0 can be seen.
    equipWeapon(game.combat, 2);
    raiseWanted(game, 1);
    PoliceOfficer officer;
    officer.position = {7, 0, 0};
    // No waiting time before the first blow; the officer only has to walk up from 7 m away.
    officer.attackCooldown = 0;
    game.police.policeOfficers.push_back(officer);
    std::vector<float> blows;
    float health = game.combat.health;
    const float dt = 0.01f;
    // The arrest sets the wanted level to 0, which ends the loop. The limit of 100 s leaves room
    // for the slowest case, 33 gaps of 2.05 s or about 68 s plus the walk.
    for (int i = 0; i < 10000 && game.police.wantedLevel > 0; ++i) {
      policeStep(game, dt);
      if (game.combat.health < health) {
        // The last blow takes only what is left, so health stops at 0.
        EXPECT_NEAR(health - game.combat.health, std::min(c.damage, health), 1e-4f);
        blows.push_back(static_cast<float>(i) * dt);
      }
      health = game.combat.health;
    }
    ASSERT_EQ(static_cast<int>(blows.size()), c.blowsToArrest) << c.inCar;
    for (std::size_t i = 1; i < blows.size(); ++i) EXPECT_NEAR(blows[i] - blows[i - 1], 2.05f, 0.0101f);
    EXPECT_EQ(game.combat.health, 0);
    EXPECT_FLOAT_EQ(game.combat.respawnTimer, 3.35f);
    EXPECT_EQ(game.combat.weaponIndex, 0);
    EXPECT_EQ(game.combat.wheelSelection, 0);
    EXPECT_FALSE(game.combat.aiming);
    EXPECT_TRUE(game.police.policeOfficers.empty());
    EXPECT_TRUE(consoleHas(u"Detención. Se mantuvo el punto de guardado."));
    EXPECT_EQ(game.combat.weaponMagazines[2], 24);  // the counts are kept
  }
}

TEST_F(Police, HealthRegeneratesOnlyWithoutStars) {
  game.combat.health = 50;
  policeStep(game, 2);
  // 11 points in 2 s, that is 5.5 per second.
  EXPECT_FLOAT_EQ(game.combat.health, 61);
  raiseWanted(game, 1);
  policeStep(game, 2);
  EXPECT_FLOAT_EQ(game.combat.health, 61);
}

TEST_F(Police, MostOfficersStandingAndPoliceCarsAtEachStarLevel) {
  struct Case {
    std::int32_t stars;
    std::size_t officers, cars;
  } cases[] = {{1, 1, 0}, {2, 1, 1}, {3, 2, 1}, {4, 2, 2}, {5, 3, 2}};
  // In whole numbers the caps are (stars + 1) / 2 officers and stars / 2 cars: five stars give 3
  // and 2.
  for (const Case& c : cases) {
    resetWorld();
    raiseWanted(game, c.stars);
    std::size_t mostOfficers = 0, mostCars = 0;
    // 30 s gives the spawning time to reach its cap. The highest count seen catches a cap that is
    // exceeded, even briefly.
    for (int i = 0; i < 3000; ++i) {
      game.combat.health = 100;  // keep the pursuit going
      policeStep(game, 0.01f);
      const auto standing = static_cast<std::size_t>(std::count_if(
          game.police.policeOfficers.begin(), game.police.policeOfficers.end(), [](const PoliceOfficer& o) { return o.health > 0; }));
      mostOfficers = std::max(mostOfficers, standing);
      mostCars = std::max(mostCars, game.police.policeCars.size());
    }
    EXPECT_EQ(mostOfficers, c.officers) << c.stars;
    EXPECT_EQ(mostCars, c.cars) << c.stars;
    // The officers left at the end must equal the cap as well, so none may vanish or remain as an
    // extra.
    EXPECT_EQ(game.police.policeOfficers.size(), c.officers) << c.stars;
  }
}

// The officers see farther, and keep the contact longer, with each star.
TEST_F(Police, SightRangeAndContactTimeAtEachStarLevel) {
  for (std::int32_t stars = 1; stars <= 5; ++stars) {
    // From 24.8 m and 7.7 s at one star to 32 m and 10.5 s at five.
    const float range = 23 + 1.8f * static_cast<float>(stars), contact = 7 + 0.7f * static_cast<float>(stars);
    // An officer walks less than 0.03 m in the step, so 0.2 m keeps it on its side of the limit.
    for (const float beyond : {-0.2f, 0.2f}) {
      resetWorld();
      raiseWanted(game, stars);
      game.police.policeSpawnTimer = 100;  // nobody else
      // A value below any full contact time, so a renewed timer can't be mistaken for one that
      // only counted down.
      game.police.policeContactTimer = 1;
      PoliceOfficer officer;
      officer.position = {0, 0, -(range + beyond)};
      game.police.policeOfficers.push_back(officer);
      policeStep(game, 0.01f);
      const bool seen = beyond < 0;
      EXPECT_EQ(game.police.policeInSight, seen) << stars << " " << beyond;
      EXPECT_FLOAT_EQ(game.police.policeContactTimer, seen ? contact : 1 - 0.01f) << stars << " " << beyond;
    }
  }
}

// An officer that sees the player far away walks straight at a pace that grows with the stars.
TEST_F(Police, OfficersWalkFasterWithEachStar) {
  for (std::int32_t stars = 1; stars <= 5; ++stars) {
    resetWorld();
    raiseWanted(game, stars);
    game.police.policeSpawnTimer = 100;  // nobody else
    PoliceOfficer officer;
    // 20 m is inside the 24.8 m sight range of one star, so the officer sees the player at every
    // level tested.
    officer.position = {0, 0, -20};
    game.police.policeOfficers.push_back(officer);
    const float dt = 0.1f;
    policeStep(game, dt);
    // The officer walks from -20 towards 0, so this difference is negative and the check turns its
    // sign. One star gives 1.825 m/s, or 0.1825 m in the step.
    const float walked = -20 - game.police.policeOfficers[0].position.z;
    EXPECT_NEAR(-walked, (1.68f + 0.145f * static_cast<float>(stars)) * dt, 1e-4f) << stars;
    EXPECT_NEAR(game.police.policeOfficers[0].position.x, 0, 1e-5f) << stars;
  }
}

TEST_F(Police, OfficersSpawnOutOfTheCamerasView) {
  raiseWanted(game, 1);
  // The height is dropped, so the angle is measured on the ground alone.
  const Float3 view = normalize(Float3{game.camera.cameraTarget.x - game.camera.cameraEye.x, 0, game.camera.cameraTarget.z - game.camera.cameraEye.z});
  for (int n = 0; n < 8; ++n) {
    game.police.policeOfficers.clear();
    spawnOfficer(game, game.player.playerPos);
    ASSERT_EQ(game.police.policeOfficers.size(), 1u);
    const Float3 o = game.police.policeOfficers[0].position - game.player.playerPos;
    // A cosine of 0.72 is about 44 degrees: no officer may appear within that angle on either side
    // of the view.
    EXPECT_LE(dot(normalize(Float3{o.x, 0, o.z}), view), 0.72f) << n;
    EXPECT_NEAR(std::hypot(o.x, o.z), 24, 1e-3f);
  }
  // Clearing the officers doesn't reset the counter, which has gone up by one for each spawn.
  EXPECT_EQ(game.police.policeSpawnCounter, 8);
}

// Eight candidates on a ring 24 m out, then eight on one at 29 m and eight at 34 m: where an
// officer stands within 4 m of every point of the inner rings, the new one appears further out.
TEST_F(Police, OfficersSpawnOnTheNextRingWhenTheInnerOnesAreTaken) {
  for (int takenRings = 0; takenRings <= 2; ++takenRings) {
    resetWorld();
    for (int i = 0; i < 8 * takenRings; ++i) {
      // The directions are 157.5 degrees apart and run on from ring to ring. Index 8 is at 1260
      // degrees, the same as 180, so the second ring uses the eight directions that the first
      // leaves out, and blockers of one don't cover the other.
      const float angle = static_cast<float>(7 * i) * std::numbers::pi_v<float> / 8;
      // i / 8 is a whole-number division and gives the ring. Standing outwards matters: the first
      // ring's blockers at 27.9 m are 6.1 m from the third ring's points in the same directions,
      // so those stay free.
      const float radius = 24 + 5 * static_cast<float>(i / 8) + 3.9f;  // just within 4 m, outwards
      PoliceOfficer blocker;
      blocker.position = {radius * std::cos(angle), 0, radius * std::sin(angle)};
      game.police.policeOfficers.push_back(blocker);
    }
    spawnOfficer(game, game.player.playerPos);
    ASSERT_EQ(game.police.policeOfficers.size(), static_cast<std::size_t>(8 * takenRings + 1)) << takenRings;
    // The new officer is added at the end, after the blockers.
    const Float3 o = game.police.policeOfficers.back().position;
    EXPECT_NEAR(std::hypot(o.x, o.z), 24 + 5 * takenRings, 1e-3f) << takenRings;
  }
}

TEST_F(Police, PathFieldCountsStepsAroundAWall) {
  addWall(game, -2, -20, 2, 20);  // a long block between the officer's side and the target
  buildPoliceGrid(game.police.policeGrid, game.city.cityObstacles);
  rebuildPathField(game.police.policeGrid, {10, 0, 0});
  // Cells are 4 m wide with x centres at -2, 2, 6, 10 and z centres at multiples of 4, so the 40 m
  // along z are 10 steps.
  const std::int32_t target = nearestCell(game.police.policeGrid, {10, 0, 0});
  const std::int32_t across = nearestCell(game.police.policeGrid, {-10, 0, 0});
  const std::int32_t open = nearestCell(game.police.policeGrid, {10, 0, 40});
  EXPECT_EQ(game.police.policeGrid.distance[static_cast<std::size_t>(target)], 0);
  EXPECT_EQ(game.police.policeGrid.distance[static_cast<std::size_t>(open)], 10);  // straight along z
  // Round the wall's end: well beyond the 5 cells of the straight line.
  EXPECT_GT(game.police.policeGrid.distance[static_cast<std::size_t>(across)], 14);
  // The cells whose centres lie on the wall (x = -2 and 2 at z = 0) are not walkable.
  EXPECT_EQ(game.police.policeGrid.walkable[PathGrid::columns * 50 + 50], 0);
  // A cell's index is columns x row + column; row 50 is z = 0 and columns 50 and 51 are x = -2 and
  // 2. A cell that can't be walked keeps the distance -1.
  EXPECT_EQ(game.police.policeGrid.walkable[PathGrid::columns * 50 + 51], 0);
  EXPECT_EQ(game.police.policeGrid.distance[PathGrid::columns * 50 + 50], -1);
}

TEST_F(Police, PathFieldIsNotRebuiltForTheSameCell) {
  PathGrid& grid = game.police.policeGrid;
  rebuildPathField(grid, {10, 0, 0});
  // A marker that no real path could give: it survives as long as the field isn't computed again.
  grid.distance[0] = 12345;
  rebuildPathField(grid, {10.9f, 0, 0.9f});  // both still in the cell centred at (10, 0)
  // The cell reaches from 8 to 12 in x and from -2 to 2 in z, so a position near its edge still
  // has the same target cell.
  rebuildPathField(grid, {11.1f, 0, -1.4f});
  EXPECT_EQ(grid.distance[0], 12345);
  rebuildPathField(grid, {30, 0, 0});
  EXPECT_NE(grid.distance[0], 12345);
}

TEST_F(Police, PathFieldRebuiltAtMostOncePer108Seconds) {
  raiseWanted(game, 1);
  std::vector<float> rebuilds;
  std::int32_t cell = game.police.policeGrid.targetCell;
  const float dt = 0.01f;
  for (int i = 0; i < 500; ++i) {
    // The target's cell changes faster than the field may be rebuilt, so the time limit and not
    // the player's pace sets the gaps.
    game.player.playerPos.x = -30 + 0.05f * static_cast<float>(i);  // a new cell every 0.8 s
    raiseWanted(game, 1);
    policeStep(game, dt);
    // The grid's target cell changes only with a rebuild, which makes it the sign of one.
    if (game.police.policeGrid.targetCell != cell) rebuilds.push_back(static_cast<float>(i) * dt);
    cell = game.police.policeGrid.targetCell;
    // Health is filled up so that blows can't end the pursuit with an arrest.
    game.combat.health = 100;
  }
  ASSERT_GE(rebuilds.size(), 4u);
  for (std::size_t i = 1; i < rebuilds.size(); ++i) EXPECT_GE(rebuilds[i] - rebuilds[i - 1], 1.08f - 0.0101f);
}

TEST_F(Police, OfficersSlideAlongWallsAndNeverEnterThem) {
  addWall(game, -20, -12, 20, -10);
  buildPoliceGrid(game.police.policeGrid, game.city.cityObstacles);
  raiseWanted(game, 1);
  PoliceOfficer officer;
  officer.position = {-5, 0, -5};
  game.police.policeOfficers.push_back(officer);
  game.player.playerPos = {10, 0, -30};  // beyond the wall, diagonally
  // The wall hides the player, so the officer is told the position by hand and has somewhere to
  // go.
  game.police.policeLastKnownPos = game.player.playerPos;
  game.police.policeSpawnTimer = 100;  // nobody else
  for (int i = 0; i < 300; ++i) {
    // Nobody sees the player, so the contact time is renewed before each step to keep the pursuit
    // from running out.
    game.police.policeContactTimer = 10;
    policeStep(game, 0.01f);
    // Checked after each step with the officer's body radius, since a brief overlap at a corner
    // would be gone by the end.
    EXPECT_FALSE(worldBlocked(game, game.police.policeOfficers[0].position, 0.42f)) << i;
  }
  // In 3 s at 1.825 m/s the officer could walk about 5.5 m; getting stuck at the wall would leave
  // x near -5.
  EXPECT_GT(game.police.policeOfficers[0].position.x, -5 + 1);  // moved along the wall
}

TEST_F(Police, RayStopsAtTheGroundAndAtWalls) {
  addWall(game, -1, -8, 1, -7);
  // The wall's face is 7 m away; the tolerance lets the ray stop a little short of it.
  EXPECT_NEAR(rayDistance(game, {0, 1, 0}, {0, 0, -1}, 20), 6.9f, 0.31f);
  // With nothing in the way the result is the full length asked for.
  EXPECT_FLOAT_EQ(rayDistance(game, {0, 1, 0}, {0, 0, 1}, 20), 20);
  // From 1 m up at 45 degrees downwards the ground is the square root of 2, about 1.41 m, away.
  EXPECT_NEAR(rayDistance(game, {0, 1, 0}, normalize(Float3{0, -1, 1}), 20), std::sqrt(2.0f), 0.31f);
  EXPECT_FALSE(lineOfSight(game, {0, 1.5f, 0}, {0, 1.5f, -15}));
  EXPECT_TRUE(lineOfSight(game, {0, 1.5f, 0}, {0, 1.5f, 15}));
  // Two points only 5 cm apart must still see each other.
  EXPECT_TRUE(lineOfSight(game, {0, 1.5f, 0}, {0, 1.5f, -0.05f}));
}

TEST_F(Police, EndPursuitClearsEverything) {
  raiseWanted(game, 4);
  for (int i = 0; i < 400; ++i) policeStep(game, 0.01f);
  // Without officers to remove, the checks below would prove nothing, so the test stops here if
  // none came within 4 s.
  ASSERT_FALSE(game.police.policeOfficers.empty());
  endPursuit(game.police);
  EXPECT_EQ(game.police.wantedLevel, 0);
  EXPECT_TRUE(game.police.policeOfficers.empty());
  EXPECT_TRUE(game.police.policeCars.empty());
  EXPECT_EQ(game.police.policeContactTimer, 0);
  // The spawn and path timers must go back to 0 too, or the next pursuit would start with what was
  // left of this one.
  EXPECT_EQ(game.police.policeSpawnTimer, 0);
  EXPECT_EQ(game.police.policePathTimer, 0);
  EXPECT_FALSE(game.police.policeInSight);
}

}  // namespace
