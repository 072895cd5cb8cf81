// The letterboxed screen of a running cinematic: bars, fade, title cards, subtitles, the skip
// hint and the pause card.

#include <algorithm>

#include "story/story.h"
#include "ui/ui_local.h"

namespace {

// Draws one frame of a running cinematic from nothing but its number, its elapsed time and the
// pause flag, and keeps no state between frames. findShot turns number and time into the shot, the
// time within it and a fade. Bars and fade go in first; then comes either the pause card or the
// title card, subtitles and skip hint. Texts follow the surfaces they lie on.
constexpr OverlayColor letterbox = rgba(3, 6, 7, 1);
constexpr OverlayColor pauseShade = rgba(7, 16, 23, 0.77f);

// An accent bar at x = 52 with a small heading and a large line beside it; a backed card sits on
// a dense panel around both, as the other cards do, so it reads over bright ground.
struct TitleCard {
  float y, barHeight;
  std::u16string_view heading;
  float headingBox;
  std::u16string_view line;
  int lineStyle;
  // lineX is a screen position, but lineOffset counts down from y: a card at y = 450 with offset
  // 24 has its line at 474.
  float lineX, lineBox, lineOffset;
  bool backed = false;
};

void drawCardBacking(const Overlay& overlay, OverlayFrame& frame, const TitleCard& card, const std::u16string& heading,
                     const std::u16string& line) {
  constexpr float margin = 12, textMargin = 24;
  const float headingRight = 72 + measureText(overlay, heading, styles::small, card.headingBox).width;
  const float lineRight = card.lineX + measureText(overlay, line, card.lineStyle, card.lineBox).width;
  roundedPanel(frame, {52 - margin, card.y - margin, std::max(headingRight, lineRight) + textMargin,
                       card.y + card.barHeight + margin},
               5, colors::densePanel, colors::panelBorder);
}

void drawTitleCard(const Overlay& overlay, OverlayFrame& frame, const TitleCard& card) {
  std::u16string heading(card.heading), line(card.line);
  // The backing measures both strings, so it has to come before they are moved into the draw
  // calls.
  if (card.backed) drawCardBacking(overlay, frame, card, heading, line);
  fillRect(frame, 52, card.y, 4, card.barHeight, colors::accent);
  drawText(frame, 72, card.y, card.headingBox, std::move(heading), styles::small, colors::accent);
  drawText(frame, card.lineX, card.y + card.lineOffset, card.lineBox, std::move(line), card.lineStyle, colors::text);
}

// The chapter cards test only the time within the shot, not its index, so a cut to another shot
// would hide the card for 1.25 s.
void drawTitleCards(const CinematicState& cinematic, const Overlay& overlay, OverlayFrame& frame, const ShotLookup& shot, float H) {
  const std::int32_t n = cinematic.cinematicId;
  if (n == cinematics::opening && shot.index == 0 && shot.timeInShot > 1.05f) {
    drawTitleCard(overlay, frame, {0.45f * H, 110, u"PRÓLOGO", 240, u"La última baliza", styles::display, 69, 850, 24});
  } else if (n == cinematics::beaconBack && shot.index == 1 && shot.timeInShot > 2.2f) {
    drawTitleCard(overlay, frame,
                  {0.6f * H, 68, u"DUV IZEZUZE", 480, u"Prólogo completado", styles::title, 72, 630, 23});
  } else if ((n == cinematics::chapterOneDone || n == cinematics::chapterTwoDone) && shot.timeInShot > 1.25f) {
    drawTitleCard(overlay, frame,
                  {0.59f * H, 68, u"CAPÍTULO COMPLETADO", 480,
                   n == cinematics::chapterOneDone ? u"La voz del barrio · +500 €" : u"Kilómetro cero · +900 €", styles::title, 72, 630, 23,
                   true});
  }
}

void drawSubtitles(OverlayFrame& frame, const CinematicShot& shot, float W, float H, float bar) {
  const float x = (W - 755) / 2;
  drawText(frame, x, H - bar + 10, 755, std::u16string(shot.speaker), styles::small, colors::accent);
  drawText(frame, x, H - bar + 31, 755, std::u16string(shot.line), styles::body, colors::text);
}

void drawPauseCard(OverlayFrame& frame, float W, float H, float bar) {
  fillRect(frame, 0, bar, W, H - 2 * bar, pauseShade);
  drawTextBox(frame, {52, 0.44f * H, 692, 0.44f * H + 100}, u"Cinemática en pausa", styles::title, colors::text);
  drawTextBox(frame, {52, 0.44f * H + 53, 692, 0.44f * H + 153}, u"ENTER / START  Reanudar", styles::body,
              colors::accent);
}

}  // namespace

void drawCinematic(const CinematicState& cinematic, const Overlay& overlay, bool paused, OverlayFrame& frame, float W,
                   float H) {
  const float bar = 0.103f * H;
  fillRect(frame, 0, 0, W, bar, letterbox);
  fillRect(frame, 0, H - bar, W, bar, letterbox);
  const ShotLookup shot = findShot(cinematic.cinematicId, cinematic.cinematicTime);
  if (shot.fade > 0) {
    // The fade takes the bars' colour, so at full strength picture and bars merge into one
    // surface.
    OverlayColor fade = letterbox;
    fade.alpha = shot.fade;
    fillRect(frame, 0, 0, W, H, fade);
  }
  // Handled before the test for a missing shot, so the pause card needs no shot.
  if (paused) {
    drawPauseCard(frame, W, H, bar);
    return;
  }
  // Past the last shot there is no text to read from, and on a nearly dark picture texts would
  // stand out.
  if (shot.shot == nullptr || shot.fade >= 0.95f) return;
  drawTitleCards(cinematic, overlay, frame, shot, H);
  drawSubtitles(frame, *shot.shot, W, H, bar);
  drawText(frame, W - 176, 25, 160, u"ENTER / A  Saltar", styles::small, colors::muted);
}
