// The cinematic screen: bars, fade, subtitles after the fade-in, title cards at their moments,
// the skip hint and the pause card.

#include <gtest/gtest.h>

#include "recording.h"

namespace {

// Sets the cinematic's state directly instead of playing up to it, so a test can draw one exact
// moment.
Game inCinematic(int cinematic, float time, bool paused = false) {
  Game game;
  game.cinematic.cinematicId = cinematic;
  game.cinematic.cinematicTime = time;
  game.ui.paused = paused;
  return game;
}

TEST(CinematicScreen, BarsFramePictureAndSubtitlesStartInsideTheLowerBar) {
  Game game = inCinematic(1, 2);
  const OverlayFrame frame = recordOverlay(game);
  const auto rects = primitivesOf(frame, OverlayKind::fillRect);
  ASSERT_GE(rects.size(), 2u);
  // The checks rely on drawing order: the upper bar is the first filled rectangle and the lower
  // bar the second. Each is 10.3 % of the 720 high screen.
  EXPECT_NEAR(rects[0]->rect.bottom, 74.16f, 1e-3f);
  EXPECT_NEAR(rects[1]->rect.top, 720 - 74.16f, 1e-3f);
  EXPECT_EQ(rects[0]->color, rgba(3, 6, 7, 1));
  const OverlayPrimitive* speaker = findText(frame, u"Duv Izezuze");
  ASSERT_NE(speaker, nullptr);
  EXPECT_NEAR(speaker->rect.left, 262.5f, 1e-3f);
  EXPECT_NEAR(speaker->rect.top, 720 - 74.16f + 10, 1e-3f);
  EXPECT_NE(textAt(frame, 262.5f, 720 - 74.16f + 31), nullptr);
  EXPECT_NE(findText(frame, u"ENTER / A  Saltar"), nullptr);
  EXPECT_EQ(findText(frame, u"DUV IZEZUZE   /   DISTRITO CENTRAL"), nullptr);  // no heads-up display
}

TEST(CinematicScreen, FadeHidesTheWordsOnlyWhileNearlyBlack) {
  struct Case {
    int cinematic;
    float time;
    bool subtitles;
    // The fade-in gives 1 - t / 0.85, and the fade-out of cinematic 2 runs over 0.65 up to 5.7.
    // Words are hidden at 0.953 (time 0.04) and shown at 0.941 (time 0.05), so the limit lies
    // between the two.
    float fadeOpacity;  // 0: no fade rectangle
  } cases[] = {
      {1, 0, false, 1},  {1, 0.04f, false, 1 - 0.04f / 0.85f}, {1, 0.05f, true, 1 - 0.05f / 0.85f},
      {1, 2, true, 0},   {2, 5.68f, false, 1 - 0.02f / 0.65f},              {2, 5.3f, true, 1 - 0.4f / 0.65f},
  };
  for (const Case& c : cases) {
    Game game = inCinematic(c.cinematic, c.time);
    const OverlayFrame frame = recordOverlay(game);
    SCOPED_TRACE(testing::Message() << c.cinematic << " at " << c.time);
    // The skip hint stands for all the words here.
    EXPECT_EQ(findText(frame, u"ENTER / A  Saltar") != nullptr, c.subtitles);
    const auto rects = primitivesOf(frame, OverlayKind::fillRect);
    // The fade is drawn right after the two bars and reaches the bottom of the screen; another
    // third rectangle does not count as a fade.
    const bool faded = rects.size() > 2 && rects[2]->rect.bottom == 720;
    if (c.fadeOpacity > 0) {
      ASSERT_TRUE(faded);
      EXPECT_NEAR(rects[2]->color.alpha, c.fadeOpacity, 1e-3f);
    } else {
      EXPECT_FALSE(faded);
    }
  }
}

TEST(CinematicScreen, TitleCardsAtTheirMoments) {
  struct Case {
    int cinematic;
    // Rows come in pairs around a card's start: cinematic 1 has none at 1.0 and one at 1.1,
    // cinematic 5 none at 1.2 and one at 1.3.
    float time;
    const char16_t* heading;  // null: no card
    const char16_t* line;
    float y;
  } cases[] = {
      {1, 1.0f, nullptr, nullptr, 0},
      {1, 1.1f, u"PRÓLOGO", u"La última baliza", 0.45f * 720},
      {1, 4.69f, u"PRÓLOGO", u"La última baliza", 0.45f * 720},
      {1, 4.8f, nullptr, nullptr, 0},  // the second shot has none
      {3, 4.1f + 2.1f, nullptr, nullptr, 0},
      {3, 4.1f + 2.3f, u"DUV IZEZUZE", u"Prólogo completado", 0.6f * 720},
      {4, 1.3f, u"CAPÍTULO COMPLETADO", u"La voz del barrio · +500 €", 0.59f * 720},
      {5, 1.3f, u"CAPÍTULO COMPLETADO", u"Kilómetro cero · +900 €", 0.59f * 720},
      {5, 1.2f, nullptr, nullptr, 0},
  };
  for (const Case& c : cases) {
    Game game = inCinematic(c.cinematic, c.time);
    const OverlayFrame frame = recordOverlay(game);
    SCOPED_TRACE(testing::Message() << c.cinematic << " at " << c.time);
    // Rows without a card have no texts to look up, so they check that card texts are absent and
    // skip the rest.
    if (c.heading == nullptr) {
      EXPECT_EQ(findText(frame, u"PRÓLOGO"), nullptr);
      EXPECT_EQ(findText(frame, u"CAPÍTULO COMPLETADO"), nullptr);
      EXPECT_EQ(findText(frame, u"Prólogo completado"), nullptr);
      continue;
    }
    const OverlayPrimitive* heading = findText(frame, c.heading);
    ASSERT_NE(heading, nullptr);
    EXPECT_FLOAT_EQ(heading->rect.left, 72);
    EXPECT_NEAR(heading->rect.top, c.y, 1e-3f);
    const OverlayPrimitive* line = findText(frame, c.line);
    ASSERT_NE(line, nullptr);
    // The opening's second line uses the larger display style and starts 3 to the left of its
    // heading.
    EXPECT_FLOAT_EQ(line->rect.left, c.cinematic == 1 ? 69 : 72);
    EXPECT_EQ(line->style, c.cinematic == 1 ? styles::display : styles::title);
  }
}

TEST(CinematicScreen, PauseCardReplacesTheWordsBetweenTheBars) {
  // At this same moment the unpaused cinematic shows the speaker and the skip hint, so their
  // absence below is due to the pause.
  Game game = inCinematic(1, 2, true);
  const OverlayFrame frame = recordOverlay(game);
  EXPECT_NE(findText(frame, u"Cinemática en pausa"), nullptr);
  EXPECT_NE(findText(frame, u"ENTER / START  Reanudar"), nullptr);
  EXPECT_EQ(findText(frame, u"Duv Izezuze"), nullptr);
  EXPECT_EQ(findText(frame, u"PRÓLOGO"), nullptr);
  EXPECT_EQ(findText(frame, u"ENTER / A  Saltar"), nullptr);
  const auto rects = primitivesOf(frame, OverlayKind::fillRect);
  // Exactly three also rules out a fade rectangle: the third is the pause card, filling the space
  // from 74.16 to 645.84.
  ASSERT_EQ(rects.size(), 3u);  // both bars stay
  EXPECT_NEAR(rects[2]->rect.top, 74.16f, 1e-3f);
  EXPECT_NEAR(rects[2]->rect.bottom, 720 - 74.16f, 1e-3f);
  EXPECT_EQ(rects[2]->color, rgba(7, 16, 23, 0.77f));
}

}  // namespace
