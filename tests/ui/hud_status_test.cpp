// The status part: arrest card, police stars, health, weapon, crosshair and hit marker.

#include <gtest/gtest.h>

#include <cmath>

#include "recording.h"

namespace {

// Layout units, not pixels: a larger window is scaled to a layout 720 high, as the crosshair test
// shows.
constexpr float W = 1280, H = 720;

struct StarCount {
  std::size_t lit = 0, dark = 0;
};

// Every polygon in the frame is taken for a star and must have ten points, five tips and five
// notches. The helper therefore suits only frames whose other blocks draw no polygons. Lit and
// dark stars are told apart by colour.
StarCount countStars(const OverlayFrame& frame) {
  StarCount stars;
  for (const OverlayPrimitive* polygon : primitivesOf(frame, OverlayKind::polygon)) {
    EXPECT_EQ(polygon->pointCount, 10u);
    if (polygon->color == colors::alert) ++stars.lit;
    if (polygon->color == colors::panelBorder) ++stars.dark;
  }
  return stars;
}

TEST(HudStatus, StarCountIsClampedToFive) {
  struct Case {
    std::int32_t wanted;
    std::size_t lit, dark;
  };
  // Above five the count is clamped, and the lit and dark stars always add up to five while the
  // player is wanted. At zero or below the row is left out altogether, not drawn as five dark
  // stars.
  const Case cases[] = {{7, 5, 0}, {5, 5, 0}, {2, 2, 3}, {1, 1, 4}, {0, 0, 0}, {-3, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wanted);
    Game game;
    game.police.wantedLevel = c.wanted;
    const OverlayFrame frame = recordOverlay(game);
    const StarCount stars = countStars(frame);
    EXPECT_EQ(stars.lit, c.lit);
    EXPECT_EQ(stars.dark, c.dark);
    EXPECT_EQ(findText(frame, u"BÚSQUEDA POLICIAL") != nullptr, c.wanted > 0);
    EXPECT_EQ(findText(frame, u"SALUD") != nullptr, c.wanted > 0)
        << "full health shows the bar only when wanted";
  }
}

TEST(HudStatus, StarShapeAndPursuitTitle) {
  Game game;
  game.police.wantedLevel = 3;
  // Being in sight changes only the title here, from the search text to the pursuit text.
  game.police.policeInSight = true;
  const OverlayFrame frame = recordOverlay(game);
  ASSERT_NE(findText(frame, u"PERSECUCIÓN"), nullptr);
  const auto stars = primitivesOf(frame, OverlayKind::polygon);
  // Guards the index used below: fewer than three polygons would make stars[2] read past the end.
  ASSERT_EQ(stars.size(), 5u);
  // Star 2 is centred at (100, 169): its first point is straight up at radius 8.5, its second
  // 36° further round at radius 3.91.
  EXPECT_NEAR(pointOf(frame, *stars[2], 0).x, 100, 1e-4f);
  EXPECT_NEAR(pointOf(frame, *stars[2], 0).y, 169 - 8.5f, 1e-4f);
  // 0.6283185 rad is 36°. The point works out at (100 + 2.30, 169 - 3.16), to the right of the tip
  // and still above the centre, since y grows downwards.
  EXPECT_NEAR(pointOf(frame, *stars[2], 1).x, 100 + 3.91f * std::sin(0.6283185f), 1e-4f);
  EXPECT_NEAR(pointOf(frame, *stars[2], 1).y, 169 - 3.91f * std::cos(0.6283185f), 1e-4f);
}

TEST(HudStatus, RespawnCountdownNeverShowsZeroAndHidesTheRest) {
  struct Case {
    float timer;
    std::u16string shown;
  };
  // Seconds are rounded up: 0.2 shows 1 and 2.3 shows 3, while exactly 1.0 stays at 1. The
  // countdown thus cannot read 0 while time is left.
  const Case cases[] = {{0.2f, u"Regreso al punto de control en 1 s"},
                        {1.0f, u"Regreso al punto de control en 1 s"},
                        {2.3f, u"Regreso al punto de control en 3 s"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    Game game;
    game.combat.respawnTimer = c.timer;
    // The wanted level and the weapon would normally bring up the stars and the weapon panel. They
    // are set so that their absence below proves the card hides them.
    game.police.wantedLevel = 4;
    game.combat.weaponIndex = 1;
    game.combat.aiming = true;
    const OverlayFrame frame = recordOverlay(game);
    const OverlayPrimitive* line = findText(frame, c.shown);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->align, OverlayAlign::centre);
    EXPECT_EQ(line->rect, (OverlayRect{W / 2 - 202, H / 2 + 9, W / 2 + 202, H / 2 + 40}));
    const OverlayPrimitive* title = findText(frame, u"Detenido");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->align, OverlayAlign::centre);
    EXPECT_EQ(countStars(frame).lit, 0u);
    EXPECT_EQ(findText(frame, u"Faro C9"), nullptr);
    // The single panel left is the arrest card itself.
    EXPECT_TRUE(primitivesOf(frame, OverlayKind::roundedPanel).size() == 1);
  }
}

TEST(HudStatus, HealthBarLengthAndColour) {
  struct Case {
    float health;
    float length;
    OverlayColor color;
  };
  // A full bar is 107 units long, 1.07 per point of health: 20 gives 21.4 and 35 gives 37.45.
  // Negative health is clamped to an empty bar. At 35 the colour is already the normal one, and at
  // 20 it is the alert colour.
  const Case cases[] = {{20, 21.4f, colors::alert}, {35, 37.45f, colors::accent}, {-10, 0, colors::alert}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    Game game;
    game.combat.health = c.health;
    const OverlayFrame frame = recordOverlay(game);
    ASSERT_NE(findText(frame, u"SALUD"), nullptr);
    const OverlayPrimitive* bar = nullptr;
    for (const OverlayPrimitive* rect : primitivesOf(frame, OverlayKind::fillRect)) {
      // The bar's background has the same left and top edges, so it is told apart by its colour.
      if (rect->rect.left == 102 && rect->rect.top == H - 243 && rect->color != colors::panelBorder)
        bar = rect;
    }
    // This also holds for health -10: the bar is still drawn there, with zero width.
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->rect.right - bar->rect.left, c.length, 1e-4f);
    EXPECT_FLOAT_EQ(bar->rect.bottom, H - 238);
    EXPECT_EQ(bar->color, c.color);
  }
}

TEST(HudStatus, WeaponPanelShowsNameAndRounds) {
  struct Case {
    std::int32_t slot, magazine, reserve;
    bool reloading;
    std::u16string name, rounds;
  };
  // Negative counts show as 0, and the reloading text replaces the rounds even though 24 and 96
  // are available.
  const Case cases[] = {{1, 7, 60, false, u"Faro C9", u"7 / 60"},
                        {2, -1, -5, false, u"Bruma R3", u"0 / 0"},
                        {2, 24, 96, true, u"Bruma R3", u"Recargando…"}};
  for (const Case& c : cases) {
    Game game;
    game.combat.weaponIndex = c.slot;
    game.combat.magazine = c.magazine;
    game.combat.reserve = c.reserve;
    game.combat.reloading = c.reloading;
    const OverlayFrame frame = recordOverlay(game);
    const OverlayPrimitive* name = textAt(frame, W - 221, H - 228);
    const OverlayPrimitive* rounds = textAt(frame, W - 221, H - 206);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(rounds, nullptr);
    EXPECT_EQ(show(name->text), show(c.name));
    EXPECT_EQ(show(rounds->text), show(c.rounds));
    EXPECT_EQ(rounds->rect, (OverlayRect{W - 221, H - 206, W - 42, H - 180}));
  }
  // A new Game has empty hands, slot 0, and gets no weapon panel.
  Game hands;
  EXPECT_EQ(textAt(recordOverlay(hands), W - 221, H - 228), nullptr);
}

TEST(HudStatus, CrosshairAndHitMarkerAroundTheCentre) {
  Game game;
  game.combat.aiming = true;
  game.combat.hitMarkerTimer = 0.1f;
  // 1080 pixels scale down to 720 units, a factor of 1.5, so the layout is 2560 / 1.5 = 1706.667
  // units wide and its centre is at (853.33, 360).
  const OverlayFrame frame = recordOverlay(game, 2560, 1080);
  const float cx = 1706.667f / 2, cy = 360;
  int hairs = 0, marks = 0;
  for (const OverlayPrimitive* line : primitivesOf(frame, OverlayKind::line)) {
    const OverlayPoint from = pointOf(frame, *line, 0), to = pointOf(frame, *line, 1);
    const float dx = std::fabs(from.x - cx), dy = std::fabs(from.y - cy);
    // A hair starts 4 units from the centre along one axis, so one of dx and dy is 4 and the other
    // 0. Testing their sum covers all four directions at once.
    if (line->stroke == 1.5f && std::fabs(dx + dy - 4) < 1e-2f) ++hairs;
    // Hit marks run diagonally outwards, from 5 units to 12 units off the centre. Colour and
    // stroke keep them apart from the crosshair.
    if (line->stroke == 2 && line->color == colors::alert && std::fabs(dx - 5) < 1e-2f &&
        std::fabs(dy - 5) < 1e-2f && std::fabs(std::fabs(to.x - cx) - 12) < 1e-2f)
      ++marks;
  }
  EXPECT_EQ(hairs, 4);
  EXPECT_EQ(marks, 4);
}

}  // namespace
