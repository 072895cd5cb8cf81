// The frame's draw list from the game state: rows in order, the car's parts, effect lights.

#include <gtest/gtest.h>

#include "render/render_local.h"
#include "shell/game.h"

namespace {

// The checks go by row index, so the order of the list is itself under test: a new kind of row put
// before the parcel shifts the later indices.
TEST(DrawList, OutdoorsTheSectorsTheMastTheCarThePlayerThenTheMarkerAndTheParcel) {
  Game game;
  game.world.citySectors.resize(2);
  game.playerCar.carPos = {20, 0, 20};
  game.player.playerPos = {18, 0, 20};
  buildDrawList(game);
  // Two sectors, the mast, seven car parts, the player, then marker and parcel make 13 rows, so
  // index 12 below is in range. More rows may follow.
  ASSERT_GE(game.world.drawList.size(), 2u + 1 + 7 + 1 + 2);
  // A sector's row points at the sector's own box instead of holding a copy, so comparing
  // addresses tells which sector it is.
  EXPECT_EQ(game.world.drawList[0].bounds, &game.world.citySectors[0].bounds);
  EXPECT_EQ(game.world.drawList[1].bounds, &game.world.citySectors[1].bounds);
  EXPECT_EQ(game.world.drawList[2].mesh, &game.world.sceneMeshes.quayMast);
  EXPECT_EQ(game.world.drawList[3].mesh, &game.world.sceneMeshes.playerBodies[0]);
  // Wheels follow the kerb under them, not the body: (20.91, 18.61) lies on a pavement block.
  int wheels = 0;
  // Wheels are found by mesh, not by index; the four share two meshes, and each is measured
  // against the ground at its own x and z.
  for (const DrawItem& item : game.world.drawList) {
    if (item.mesh != &game.world.sceneMeshes.playerWheels[0] && item.mesh != &game.world.sceneMeshes.playerWheels[1]) continue;
    EXPECT_FLOAT_EQ(item.y, 0.4f + groundHeight({item.x, 0, item.z}));
    ++wheels;
  }
  EXPECT_EQ(wheels, 4);
  EXPECT_EQ(game.world.drawList[10].mesh, &game.world.playerMesh);  // after the body, two doors, four wheels
  EXPECT_EQ(game.world.drawList[11].mesh, &game.world.sceneMeshes.objectiveMarker);  // job stage 0
  EXPECT_FLOAT_EQ(game.world.drawList[11].x, 8.8f);
  EXPECT_EQ(game.world.drawList[12].mesh, &game.world.sceneMeshes.parcel);
}

TEST(DrawList, HeadlightsAtNightTakeTheFreeSlotsOnly) {
  Game game;
  game.player.inCar = true;
  game.clock.timeOfDay = 22;
  game.police.policeCars.resize(2);
  game.police.policeCars[1].position = {5, 0, 0};
  buildDrawList(game);
  int lit = 0;
  // A slot counts as free when its intensity is zero.
  for (const EffectLight& light : game.world.effectLights) lit += light.intensity > 0 ? 1 : 0;
  EXPECT_EQ(lit, 4);  // two light bars and both headlights
  // The two police cars' light bars come first, so slot 2 is the first one left for a headlight.
  EXPECT_FLOAT_EQ(game.world.effectLights[2].intensity, 19);
  EXPECT_FLOAT_EQ(game.world.effectLights[2].cone, 0.88f);
  game.clock.timeOfDay = 12;
  // Rebuilding the same game by day must also clear slot 2, or the night's headlight would linger.
  buildDrawList(game);
  EXPECT_EQ(game.world.effectLights[2].intensity, 0);
}

TEST(DrawList, IndoorsOnlyTheRoomThePlayerAndTheAttendant) {
  Game game;
  game.player.interiorIndex = 1;
  game.interiors[1].roomLights[0].intensity = 3;
  buildDrawList(game);
  // An exact count, unlike outdoors: a sector, car or marker row left in would fail here.
  ASSERT_EQ(game.world.drawList.size(), 3u);
  EXPECT_EQ(game.world.drawList[0].mesh, &game.world.sceneMeshes.interiors[1]);
  EXPECT_EQ(game.world.drawList[1].mesh, &game.world.playerMesh);
  EXPECT_EQ(game.world.drawList[2].mesh, &game.world.civilianMeshes[0]);  // the workshop's attendant
  EXPECT_FLOAT_EQ(game.world.effectLights[0].intensity, 3);
}

}  // namespace

namespace {

TEST(DrawList, ObjectiveMarkerStandsAtTheCurrentStopOrChapterPlace) {
  struct Case {
    bool prologueDone;
    int jobStage, chapterStep, cinematic;
    // When false, x and z are not compared.
    bool drawn;
    float x, z;
  } cases[] = {
      {false, 0, 0, 0, true, 8.8f, -12},  {false, 2, 0, 0, true, 200, -58},  {true, 1, 6, 0, true, 126, -60},
      {true, 3, 1, 0, true, 26, 17.5f},   {true, 3, 4, 0, true, 128, 64},    {true, 3, 6, 0, false, 0, 0},
      {false, 1, 0, 2, false, 0, 0},      // hidden during a cinematic
  };
  // Step 6 has a marker in job stage 1 but none in stage 3, so after the prologue the place
  // depends on both fields.
  for (const Case& c : cases) {
    Game game;
    game.progress.prologueDone = c.prologueDone;
    game.progress.jobStage = c.jobStage;
    game.progress.chapterStep = c.chapterStep;
    game.cinematic.cinematicId = c.cinematic;
    buildDrawList(game);
    const DrawItem* marker = nullptr;
    for (const DrawItem& item : game.world.drawList) {
      if (item.mesh == &game.world.sceneMeshes.objectiveMarker) marker = &item;
    }
    // Stops the test on a mismatch, so a missing marker is never dereferenced below.
    ASSERT_EQ(marker != nullptr, c.drawn) << c.jobStage << " " << c.chapterStep;
    if (!c.drawn) continue;
    EXPECT_FLOAT_EQ(marker->x, c.x) << c.jobStage << " " << c.chapterStep;
    EXPECT_FLOAT_EQ(marker->z, c.z) << c.jobStage << " " << c.chapterStep;
  }
}

}  // namespace
