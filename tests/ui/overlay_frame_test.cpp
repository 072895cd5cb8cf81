// The overlay frame: design area and anchoring, the rain-streak rule, the layer precedence.

#include <gtest/gtest.h>

#include "recording.h"

namespace {

// The design sizes are the pixel sizes divided by scale, for example 1920 / 1.5 = 1280 and 1080 /
// 1.5 = 720.
struct AreaCase {
  int width, height;
  float scale, designWidth, designHeight;
};

// The expected scale is the smaller of width / 1280 and height / 720, so one side stays at its
// reference and the other may grow. For 2560 x 1080 that is min(2, 1.5) = 1.5 and a design width
// of 1706.667; for 800 x 496 it is 0.625 and a design height of 793.6.
TEST(OverlayFrame, DesignAreaKeepsOneSideAtTheReference) {
  const AreaCase cases[] = {
      {1920, 1080, 1.5f, 1280, 720},
      {2560, 1080, 1.5f, 1706.667f, 720},
      {800, 496, 0.625f, 1280, 793.6f},
      {1280, 720, 1, 1280, 720},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const DesignArea area = designArea(c.width, c.height);
    EXPECT_NEAR(area.scale, c.scale, 1e-5f);
    EXPECT_NEAR(area.width, c.designWidth, 1e-3f);
    EXPECT_NEAR(area.height, c.designHeight, 1e-3f);
    Game game;
    // The recorded frame has to carry the scale designArea gives, or layout and drawing would work
    // in different units.
    EXPECT_NEAR(recordOverlay(game, c.width, c.height).scale, c.scale, 1e-5f);
  }
}

// A plain ratio would give scale 0 for a window of 0 x 0 pixels, and dividing by it yields no
// finite size.
TEST(OverlayFrame, MinimisedWindowGivesAnEmptyButValidArea) {
  const DesignArea area = designArea(0, 0);
  EXPECT_GT(area.scale, 0);
}

// Right- and bottom-anchored blocks follow the design area's edges, left and top ones stay.
TEST(OverlayFrame, BlocksAnchorToTheirEdges) {
  struct Case {
    int width, height;
    // Design units, not pixels; the expected positions below are measured from these edges.
    float W, H;
  };
  const Case cases[] = {{1920, 1080, 1280, 720}, {2560, 1080, 1706.667f, 720}, {800, 496, 1280, 793.6f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Game game;
    const OverlayFrame frame = recordOverlay(game, c.width, c.height);
    EXPECT_NE(textAt(frame, 47, 59), nullptr) << "title stays at the left";
    // At 2560 x 1080 this is x = 1706.667 - 278 = 1428.667, against 1002 in an area 1280 wide.
    EXPECT_NE(textAt(frame, c.W - 278, 39), nullptr) << "clock at the right edge";
    EXPECT_NE(textAt(frame, c.W - 365, 126), nullptr) << "objective header below the clock";
    EXPECT_NE(textAt(frame, 40, c.H - 218 + 7), nullptr) << "radar title at the bottom";
    EXPECT_NE(textAt(frame, 41, c.H - 40), nullptr) << "help bar at the bottom";
  }
}

// An interior of -1 means outdoors; the case with index 1 counts as indoors.
struct RainCase {
  const char* name;
  Weather weather;
  float blend;
  std::int32_t interior;
  std::size_t streaks;
};

TEST(OverlayFrame, RainStreaksOnlyOutdoorsInRealRain) {
  // Each row after the first breaks one condition: the blend, the weather or being outdoors. The
  // blend limit may lie anywhere between 0.57 and 0.78 without failing these rows.
  const RainCase cases[] = {
      {"soaked", Weather::rain, 0.78f, -1, 105},
      {"getting wet", Weather::rain, 0.57f, -1, 0},
      {"cloudy but wet", Weather::cloudy, 0.9f, -1, 0},
      {"indoors", Weather::rain, 0.9f, 1, 0},
  };
  for (const RainCase& c : cases) {
    SCOPED_TRACE(c.name);
    Game game;
    game.clock.weather = c.weather;
    game.clock.weatherBlend = c.blend;
    game.player.interiorIndex = c.interior;
    game.cinematic.cinematicId = 1;  // no other lines on screen
    OverlayFrame frame;
    // The streaks go straight into an empty frame, so the lines counted below come from this call
    // alone.
    drawRainStreaks(game.clock, game.player, frame, 1280, 720);
    EXPECT_EQ(primitivesOf(frame, OverlayKind::line).size(), c.streaks);
  }
}

TEST(OverlayFrame, RainStreaksFallAndDriftFromTheirSeeds) {
  Game game;
  game.clock.weather = Weather::rain;
  game.clock.weatherBlend = 1;
  game.clock.worldTime = 0.5f;
  OverlayFrame frame;
  drawRainStreaks(game.clock, game.player, frame, 1280, 720);
  const auto lines = primitivesOf(frame, OverlayKind::line);
  // Fatal on purpose, since lines[104] is read further down.
  ASSERT_EQ(lines.size(), 105u);
  // Streak 1: y = fmod(137 + 217.5, 760) - 20, x = fmod(203 + 0.16 y, 1316) - 18.
  const float y = 137 + 217.5f - 20;
  // With y = 334.5 this gives x = 203 + 53.52 - 18 = 238.52. Neither fmod wraps for this streak,
  // so both are left out.
  const float x = 203 + 0.16f * y - 18;
  EXPECT_NEAR(pointOf(frame, *lines[1], 0).x, x, 1e-3f);
  EXPECT_NEAR(pointOf(frame, *lines[1], 0).y, y, 1e-3f);
  EXPECT_NEAR(pointOf(frame, *lines[1], 1).x, x - 2.6f, 1e-3f);
  // The length is 12 + i % 9, so 13 for streak 1 and 12 + 5 = 17 for streak 104.
  EXPECT_NEAR(pointOf(frame, *lines[1], 1).y, y + 13, 1e-3f);
  EXPECT_FLOAT_EQ(lines[1]->stroke, 0.85f);
  EXPECT_NEAR(lines[1]->color.alpha, 0.13f, 1e-6f);
  // Streak 104 wraps around the taller area: (137 * 104) mod 719 = 587, 587 + 217.5 > 760.
  EXPECT_NEAR(pointOf(frame, *lines[104], 0).y, 587 + 217.5f - 760 - 20, 1e-3f);
  EXPECT_NEAR(pointOf(frame, *lines[104], 1).y - pointOf(frame, *lines[104], 0).y, 12 + 104 % 9, 1e-3f);
}

struct LayerCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table must not capture anything.
  void (*set)(Game&);
  bool hud;
};

// The HUD's title line stands for the whole HUD layer. Each case changes one state of a fresh
// Game; the chat panel is the one listed state that leaves the HUD in place.
TEST(OverlayFrame, ExactlyOneMainLayerByPrecedence) {
  const LayerCase cases[] = {
      {"normal play", [](Game&) {}, true},
      {"cinematic", [](Game& g) { g.cinematic.cinematicId = 2; }, false},
      {"weapon wheel", [](Game& g) { g.combat.weaponWheelOpen = true; }, false},
      {"city map", [](Game& g) { g.ui.mapOpen = true; }, false},
      {"paused", [](Game& g) { g.ui.paused = true; }, false},
      {"inventory", [](Game& g) { g.ui.inventoryOpen = true; }, false},
      {"chat over play", [](Game& g) { g.panels.panelMode = PanelMode::chat; }, true},
  };
  for (const LayerCase& c : cases) {
    SCOPED_TRACE(c.name);
    Game game;
    c.set(game);
    const OverlayFrame frame = recordOverlay(game);
    EXPECT_EQ(findText(frame, u"DUV IZEZUZE   /   DISTRITO CENTRAL") != nullptr, c.hud);
  }
}

TEST(OverlayFrame, RainStaysUnderEveryMainLayer) {
  Game game;
  game.clock.weather = Weather::rain;
  game.clock.weatherBlend = 0.8f;
  game.ui.mapOpen = true;
  const OverlayFrame frame = recordOverlay(game);
  const auto lines = primitivesOf(frame, OverlayKind::line);
  // More than 105 lines proves that the map added its own. The loop then tells streaks by their
  // stroke of exactly 0.85, so a map line of that width would fail it.
  ASSERT_GT(lines.size(), 105u);
  // The 105 streaks come first, then the map's streets over them.
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i]->stroke == 0.85f, i < 105) << i;
}

TEST(OverlayFrame, ClipsAreBalanced) {
  Game game;
  const OverlayFrame frame = recordOverlay(game);
  int depth = 0;
  for (const OverlayPrimitive& p : frame.primitives) {
    if (p.kind == OverlayKind::pushClip) ++depth;
    if (p.kind == OverlayKind::popClip) --depth;
    // Checked after each primitive because the final count alone would accept a pop that comes
    // before its push.
    ASSERT_GE(depth, 0);
  }
  EXPECT_EQ(depth, 0);
}

}  // namespace
