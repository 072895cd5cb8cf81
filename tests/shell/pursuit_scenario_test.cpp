// A pursuit in the real city through the frame update: a shot in a street, officers that come
// round a block by the path field, the arrest and the return to the checkpoint, and the
// pedestrians who flee and later walk their routes again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../log/log_folder.h"
#include "city/city.h"
#include "shell/game.h"
#include "shell/shell.h"
#include "sim/sim.h"
#include "story/story.h"

namespace {

class Pursuit : public LogFolder {
 protected:
  void SetUp() override {
    LogFolder::SetUp();
    buildCity(game.city);
    buildPoliceGrid(game.police.policeGrid, game.city.cityObstacles);
    placeCivilians(game.crowd.civilians, game.crowd.plazaFigures, game.city.cityObstacles, groundHeight);
    game.traffic.trafficCars = createTrafficCars();
    game.shell.mouseCaptured = true;  // the update never asks a window for anything
    input.focused = true;
    returnToCheckpoint(game);
  }

  void frame(float dt = 1.0f / 60) {
    updateWithInput(game, input, dt);
    game.input.keyPressed = {};
  }

  Game game;
  FrameInput input;
};

float flat(Float3 a, Float3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool consoleHas(const Game& game, std::u16string_view text) {
  return std::any_of(game.panels.consoleEntries.begin(), game.panels.consoleEntries.end(),
                     [&](const ConsoleEntry& e) { return e.text == text; });
}

TEST_F(Pursuit, ShotInAStreetToArrestAndCheckpoint) {
  const Float3 checkpoint = game.player.playerPos;
  // On the avenue, south of the crossing, looking down the avenue (towards -z).
  game.player.playerPos = {-4, groundHeight({-4, 0, -24}), -24};
  game.camera.cameraYaw = 0;
  updateFollowCamera(game, 1);
  equipWeapon(game.combat, 1);
  game.input.keyDown[vk::leftButton] = 1;
  for (int i = 0; i < 30 && game.police.wantedLevel == 0; ++i) frame();
  game.input.keyDown[vk::leftButton] = 0;
  ASSERT_EQ(game.police.wantedLevel, 1);
  EXPECT_TRUE(consoleHas(game, u"Búsqueda policial · 1 estrella(s)."));
  EXPECT_GT(game.combat.tracerTimer, 0);

  std::vector<std::size_t> frightened;
  for (std::size_t i = 0; i < game.crowd.civilians.size(); ++i) {
    if (game.crowd.civilians[i].frightTime > 0) frightened.push_back(i);
  }
  ASSERT_FALSE(frightened.empty());
  std::vector<Float3> before;
  for (const std::size_t i : frightened) before.push_back(game.crowd.civilians[i].pos);

  const Float3 view = normalize(Float3{game.camera.cameraTarget.x - game.camera.cameraEye.x, 0, game.camera.cameraTarget.z - game.camera.cameraEye.z});
  bool spawned = false, hurt = false;
  int frames = 0;
  for (; frames < 60 * 90 && game.combat.respawnTimer <= 0; ++frames) {
    frame();
    if (!spawned && !game.police.policeOfficers.empty()) {
      spawned = true;
      const PoliceOfficer& o = game.police.policeOfficers[0];
      const Float3 offset = o.position - game.player.playerPos;
      EXPECT_LE(dot(normalize(Float3{offset.x, 0, offset.z}), view), 0.72f);  // out of view
      // Round the block's corner, with no straight line to the player.
      EXPECT_FALSE(lineOfSight(game, o.position + Float3{0, 1.48f, 0}, game.player.playerPos + Float3{0, 1.1f, 0}))
          << o.position.x << " " << o.position.z << " player " << game.player.playerPos.x << " " << game.player.playerPos.z << " view " << view.x << " " << view.z;
    }
    for (const PoliceOfficer& o : game.police.policeOfficers) {
      ASSERT_FALSE(worldBlocked(game, o.position, 0.42f)) << o.position.x << " " << o.position.z;
    }
    hurt = hurt || game.combat.health < 100;
  }
  ASSERT_TRUE(spawned);
  EXPECT_TRUE(hurt);
  ASSERT_GT(game.combat.respawnTimer, 0) << "no arrest after " << frames / 60 << " s";
  EXPECT_TRUE(consoleHas(game, u"Detención. Se mantuvo el punto de guardado."));
  EXPECT_EQ(game.police.wantedLevel, 0);
  EXPECT_EQ(game.combat.weaponIndex, 0);

  // The countdown, then the checkpoint with full health.
  int countdown = 0;
  for (; countdown < 600 && game.combat.respawnTimer > 0; ++countdown) frame();
  EXPECT_NEAR(countdown / 60.0f, 3.35f, 0.05f);
  EXPECT_FLOAT_EQ(game.combat.health, 100);
  EXPECT_LT(flat(game.player.playerPos, checkpoint), 0.01f);
  EXPECT_EQ(game.ui.notificationText, u"Has regresado al punto de control.");

  // The pedestrians who fled walk their routes again at their strolling pace.
  for (std::size_t k = 0; k < frightened.size(); ++k) {
    const Civilian& c = game.crowd.civilians[frightened[k]];
    if (c.health < 1) continue;
    EXPECT_EQ(c.frightTime, 0);
    EXPECT_GT(flat(c.pos, before[k]), 1) << frightened[k];
  }
  const float dt = 1.0f / 60;
  std::vector<Float3> now;
  for (const std::size_t i : frightened) now.push_back(game.crowd.civilians[i].pos);
  for (int i = 0; i < 60; ++i) updateCivilians(game.crowd, game.city.cityObstacles, dt, game.player.playerPos);
  int walking = 0;
  for (std::size_t k = 0; k < frightened.size(); ++k) {
    const Civilian& c = game.crowd.civilians[frightened[k]];
    const float moved = flat(c.pos, now[k]);
    if (moved > 0.5f * c.strollSpeed && moved <= c.strollSpeed + 0.01f) ++walking;
  }
  EXPECT_GE(walking * 2, static_cast<int>(frightened.size()));  // resting ones aside
}

}  // namespace
