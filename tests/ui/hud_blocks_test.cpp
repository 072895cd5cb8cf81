// The clock, objective, radar and speedometer blocks of the heads-up display.

#include <gtest/gtest.h>

#include "recording.h"

namespace {

// Expected positions are written as offsets from this layout size, which pins a block to the right
// or bottom edge: W - 278 is x = 1002 and H - 146 is y = 574.
constexpr float W = 1280, H = 720;

std::u16string textOrEmpty(const OverlayFrame& frame, float x, float y) {
  const OverlayPrimitive* p = textAt(frame, x, y);
  return p != nullptr ? p->text : u"<none>";
}

TEST(HudClock, TimeIsTruncatedToTheMinuteWithTheWeatherName) {
  struct Case {
    float hours;
    Weather weather;
    std::u16string shown;
  };
  // Hours become whole minutes and the rest is cut: 6.5 h is 390 min, shown as 06:30 with both
  // fields padded to two digits. The last case depends on precision. Multiplied exactly by 60 it
  // falls just short of 1120 min and would be cut to 18:39, while the float product rounds to 1120
  // and gives 18:40, so doing the sum in double would change the text.
  const Case cases[] = {
      {23.99f, Weather::rain, u"23:59   /   Lluvia"},
      {6.5f, Weather::clear, u"06:30   /   Despejado"},
      {0.0f, Weather::cloudy, u"00:00   /   Nublado"},
      {18.666666f, Weather::rain, u"18:40   /   Lluvia"},  // the opening hour, 18 h 40 in float arithmetic
  };
  for (const Case& c : cases) {
    Game game;
    game.clock.timeOfDay = c.hours;
    game.clock.weather = c.weather;
    EXPECT_EQ(show(textOrEmpty(recordOverlay(game), W - 278, 39)), show(c.shown)) << c.hours;
  }
}

TEST(HudClock, FrameRateJoinsTheWalletOnlyOnceMeasured) {
  struct Case {
    float fps;
    std::int32_t money;
    std::u16string shown;
  };
  // The rate is rounded to the nearest whole number: 59.5 shows 60, 0.6 shows 1 and 143.4 shows
  // 143. A rate of 0.1 still counts as not measured, so the wallet stands alone. Money keeps its
  // minus sign and gets no digit grouping.
  const Case cases[] = {
      {0.05f, 0, u"0 €"},
      {0.1f, 750, u"750 €"},
      {59.5f, 750, u"750 €     ·     60 FPS"},
      {0.6f, -5, u"-5 €     ·     1 FPS"},
      {143.4f, 100000000, u"100000000 €     ·     143 FPS"},
  };
  for (const Case& c : cases) {
    Game game;
    game.shell.fps = c.fps;
    game.progress.money = c.money;
    EXPECT_EQ(show(textOrEmpty(recordOverlay(game), W - 278, 67)), show(c.shown)) << c.fps;
  }
}

// A lambda converts to the plain function pointer only if it captures nothing, so each case is
// written wholly in terms of the Game it is given.
struct ObjectiveCase {
  const char* name;
  void (*set)(Game&);
  std::u16string header, text, footer;
};

TEST(HudObjective, BlockFollowsTheStoryAndTheRoom) {
  // Stages count from zero and the footer from one: job stage 1 is part 2 of 3, and chapter step 4
  // is also part 2 because chapter II begins at step 3. Metres are cut to a whole number, so the
  // 30.56 m of the first case shows as 30 m.
  const ObjectiveCase cases[] = {
      {"prologue stage 0, 30 m away", [](Game&) {}, u"PRÓLOGO   /   LA ÚLTIMA BALIZA",
       u"Recoge el fusible en el bulevar", u"TRAMO 1 / 3    ·    30 m"},
      {"delivery job stage 1 from the car",
       [](Game& g) {
         g.progress.prologueDone = true;
         g.progress.jobStage = 1;
         g.player.inCar = true;
         // Only the car is moved, and the default player stands more than 120 m away, so the 9 m
         // in the footer can come only from the car's position.
         g.playerCar.carPos = {126, 0, -50.5f};
       },
       u"ENCARGO   /   RUTA DEL PUERTO", u"Entrega el paquete en el puerto", u"TRAMO 2 / 3    ·    9 m"},
      {"chapter step 4",
       [](Game& g) {
         g.progress.prologueDone = true;
         g.progress.jobStage = 3;
         g.progress.chapterStep = 4;
         g.player.playerPos = {128, 0, 0};
       },
       u"CAPÍTULO II  /  KILÓMETRO CERO", u"Detén el coche en el cruce sur y mide la señal",
       u"TRAMO 2 / 3    ·    64 m"},
      {"both chapters done",
       [](Game& g) {
         g.progress.prologueDone = true;
         g.progress.jobStage = 3;
         // Step 6 is one past the last chapter step: no objective is left, and the footer offers
         // another job instead of a distance.
         g.progress.chapterStep = 6;
       },
       u"DUV IZEZUZE", u"Exploración libre", u"M   ·   Aceptar otro encargo"},
      {"inside the workshop", [](Game& g) { g.player.interiorIndex = 1; }, u"DUV IZEZUZE   /   INTERIOR",
       u"Taller Sur", u"Usa la puerta señalizada para volver a la calle"},
  };
  for (const ObjectiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Game game;
    c.set(game);
    const OverlayFrame frame = recordOverlay(game);
    EXPECT_EQ(show(textOrEmpty(frame, W - 365, 126)), show(c.header));
    EXPECT_EQ(show(textOrEmpty(frame, W - 365, 152)), show(c.text));
    // An objective that wraps (with these fonts) pushes the footer down by its extra lines.
    const OverlayTextSize objective = overlayMeasureText(fonts(), c.text, styles::body, 324);
    // The push is the measured height without its first line: 40 units over 2 lines gives 20, so
    // the footer is looked up at 219 instead of 199. The measuring width of 324 has to match the
    // width of the text box, or the line count differs from the drawn one.
    const float pushed = objective.lines > 1 ? objective.height * (objective.lines - 1) / objective.lines : 0;
    EXPECT_EQ(show(textOrEmpty(frame, W - 365, 199 + pushed)), show(c.footer));
  }
}

// The default player stands at (3, 0, 18), 30.6 m from the fuse at (8.8, 0, -12).
TEST(HudObjective, ObjectiveTextWrapsInItsNarrowBox) {
  Game game;
  const OverlayFrame frame = recordOverlay(game);
  const OverlayPrimitive* text = textAt(frame, W - 365, 152);
  // ASSERT stops the test here, since the lines below dereference the pointer.
  ASSERT_NE(text, nullptr);
  EXPECT_FLOAT_EQ(text->rect.right - text->rect.left, 324);
  // This is the room offered to the text, from 152 to 252, not its measured height. It reaches
  // past the footer's usual place at 199, which is why a wrapped objective has to push the footer
  // down.
  EXPECT_FLOAT_EQ(text->rect.bottom - text->rect.top, 100);
  EXPECT_EQ(text->style, styles::body);
}

// The marker is recognised by its radius alone, so no other disc in the frame may use 4.5. The
// result points into the frame and is valid only as long as the frame is.
const OverlayPrimitive* radarMarker(const OverlayFrame& frame) {
  for (const OverlayPrimitive* disc : primitivesOf(frame, OverlayKind::disc)) {
    if (disc->radius == 4.5f) return disc;
  }
  return nullptr;
}

TEST(HudRadar, MarkerIsClampedToTheRadarEdgeWithItsLine) {
  struct Case {
    const char* name;
    Float3 player;
    OverlayPoint marker;  // with top = H - 218, centre (124, top + 86)
  };
  const float top = H - 218;
  // The radar draws 0.64 units per metre and clamps at 82 units sideways and 49 up or down. The
  // terminal is at (200, -58): from x = -100 it is 300 m away, 192 units, clamped to 82, so the
  // marker sits at 124 + 82 = 206. From (190, -48) both offsets are 10 m, or 6.4 units, and stay
  // as they are.
  const Case cases[] = {
      {"300 m west of the terminal", {-100, 0, -58}, {206, top + 86}},
      {"300 m east of the terminal", {500, 0, -58}, {42, top + 86}},
      {"far south of it", {200, 0, 400}, {124, top + 37}},
      {"close: not clamped", {190, 0, -48}, {124 + 6.4f, top + 86 - 6.4f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game;
    // prologueDone stays false, so this is stage 2 of the prologue, whose target is the terminal.
    game.progress.jobStage = 2;
    game.player.playerPos = c.player;
    const OverlayFrame frame = recordOverlay(game);
    const OverlayPrimitive* marker = radarMarker(frame);
    ASSERT_NE(marker, nullptr);
    EXPECT_NEAR(pointOf(frame, *marker, 0).x, c.marker.x, 1e-3f);
    EXPECT_NEAR(pointOf(frame, *marker, 0).y, c.marker.y, 1e-3f);
    bool lineToMarker = false;
    for (const OverlayPrimitive* line : primitivesOf(frame, OverlayKind::line)) {
      // Both ends are compared exactly, so the line has to finish at the same clamped point as the
      // disc, not at the unclamped target.
      if (pointOf(frame, *line, 0) == OverlayPoint{124, top + 86} &&
          pointOf(frame, *line, 1) == pointOf(frame, *marker, 0))
        lineToMarker = line->stroke == 1.6f;
    }
    EXPECT_TRUE(lineToMarker);
  }
}

TEST(HudRadar, NoMarkerIndoorsOrWithoutObjective) {
  Game indoors;
  // Index 0 is a real room, the first one; being outdoors is -1.
  indoors.player.interiorIndex = 0;
  EXPECT_EQ(radarMarker(recordOverlay(indoors)), nullptr);
  Game free;
  // With the whole story finished there is no target left to mark.
  free.progress.prologueDone = true;
  free.progress.jobStage = 3;
  free.progress.chapterStep = 6;
  EXPECT_EQ(radarMarker(recordOverlay(free)), nullptr);
}

TEST(HudRadar, NearbyDoorsAreMarkedAroundTheFocusPoint) {
  Game game;  // at (3, 0, 18): only the café (-8.6, 20) is within 135 m by 84 m
  const OverlayFrame frame = recordOverlay(game);
  int doors = 0;
  for (const OverlayPrimitive* rect : primitivesOf(frame, OverlayKind::fillRect)) {
    if (rect->color == colors::place) {
      ++doors;
      // A door is a square of 5 units centred on its point, hence the 2.5. The café lies 11.6 m
      // west and 2 m south of the player, which gives a left edge of 124 - 7.424 - 2.5 = 114.076
      // and a top edge of 588 + 1.28 - 2.5 = 586.78.
      EXPECT_NEAR(rect->rect.left, 124 + 0.64f * (-8.6f - 3) - 2.5f, 1e-3f);
      EXPECT_NEAR(rect->rect.top, H - 132 + 0.64f * 2 - 2.5f, 1e-3f);
    }
  }
  // Without this count the test would also pass when no door is drawn, because the checks in the
  // loop would not run.
  EXPECT_EQ(doors, 1);
}

struct SpeedCase {
  const char* name;
  float speed, lateral, health, wetness;
  bool drifting, braking;
  std::u16string digits, state;
};

TEST(HudSpeedometer, DigitsGearAndState) {
  // Digits are the length of the forward and sideways speed in m/s times 3.6, rounded: 3 and 4
  // give 5 m/s, so 018, and 0.25 gives 0.9, so 001. A negative forward speed selects R. For the
  // state text, damage outranks drifting (84.9 hides it, 85 does not), drifting outranks braking,
  // and braking outranks the wet road.
  const SpeedCase cases[] = {
      {"crawling", 0.25f, 0, 100, 0, false, false, u"001", u"D   ·   Zidav UV"},
      {"reversing", -3, 0, 100, 0, false, false, u"011", u"R   ·   Zidav UV"},
      {"sideways counts", 3, 4, 100, 0, false, false, u"018", u"D   ·   Zidav UV"},
      {"drifting but dented", 12, 2, 84.9f, 0, true, false, u"044", u"D   ·   Operativo"},
      {"drifting intact", 12, 2, 85, 0, true, true, u"044", u"D   ·   Derrape"},
      {"braking", 5, 0, 100, 0.9f, false, true, u"018", u"D   ·   Frenando"},
      {"wet road", 5, 0, 100, 0.36f, false, false, u"018", u"D   ·   Piso mojado"},
      {"damaged", 0, 0, 79.9f, 0, false, false, u"000", u"D   ·   Dañado"},
      {"critical", 0, 0, 34.9f, 0, false, false, u"000", u"D   ·   Crítico"},
      {"broken", 0, 0, 0, 0, false, false, u"000", u"D   ·   Averiado"},
      {"top speed", 34, 0, 100, 0, false, false, u"122", u"D   ·   Zidav UV"},
  };
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Game game;
    game.player.inCar = true;
    game.playerCar.carSpeed = c.speed;
    game.playerCar.carDrive.lateralSpeed = c.lateral;
    game.playerCar.carHealth = c.health;
    game.clock.weatherBlend = c.wetness;
    game.playerCar.carDrive.drifting = c.drifting;
    game.playerCar.carDrive.braking = c.braking;
    const OverlayFrame frame = recordOverlay(game);
    const OverlayPrimitive* digits = textAt(frame, W - 206, H - 146);
    // A failed ASSERT leaves the whole test, so the remaining cases are not run.
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(show(digits->text), show(c.digits));
    EXPECT_EQ(digits->style, styles::speedDigits);
    EXPECT_EQ(show(textOrEmpty(frame, W - 206, H - 88)), show(c.state));
    EXPECT_EQ(show(textOrEmpty(frame, W - 106, H - 126)), "KM/H");
  }
}

TEST(HudSpeedometer, OnlyInTheCar) {
  Game game;
  game.playerCar.carSpeed = 10;
  // The label is searched for in the whole frame, so a block drawn at some other place would be
  // caught too.
  EXPECT_EQ(findText(recordOverlay(game), u"KM/H"), nullptr);
}

}  // namespace
