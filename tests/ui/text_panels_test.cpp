// Every text the notification banner and the objective block can show, with its longest values,
// at the smallest window (800 × 496) and at 1280 × 720, laid out with the game's fonts: each text
// lies inside its panel and no two texts of the heads-up display overlap; and the chapter card's
// texts lie on its backing. Checked on the records, each text's room measured as the overlay lays
// it out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "recording.h"
#include "story/story.h"

namespace {

// The farthest the player can stand from a point: a corner of the walkable city.
Float3 farthestCorner(const std::array<float, 3>& point) {
  Float3 best{};
  float bestDistance = -1;
  for (float x : {-204.0f, 239.7f}) {
    for (float z : {-202.0f, 202.0f}) {
      const float d = std::hypot(x - point[0], z - point[2]);
      if (d > bestDistance) {
        bestDistance = d;
        best = {x, 0, z};
      }
    }
  }
  return best;
}

// The room a text record takes: from its box's top-left corner, as wide and high as its lines.
OverlayRect extentOf(const OverlayPrimitive& text) {
  const OverlayTextSize size = overlayMeasureText(fonts(), text.text, text.style, text.rect.right - text.rect.left);
  return {text.rect.left, text.rect.top, text.rect.left + size.width, text.rect.top + size.height};
}

bool isPanel(const OverlayPrimitive& p) {
  return (p.kind == OverlayKind::fillRect || p.kind == OverlayKind::roundedPanel) &&
         (p.color == colors::panel || p.color == colors::densePanel);
}

bool contains(const OverlayRect& outer, const OverlayRect& inner) {
  constexpr float slack = 0.01f;
  return inner.left >= outer.left - slack && inner.top >= outer.top - slack && inner.right <= outer.right + slack &&
         inner.bottom <= outer.bottom + slack;
}

bool overlaps(const OverlayRect& a, const OverlayRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string describe(const OverlayRect& r) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.1f, %.1f)-(%.1f, %.1f)", r.left, r.top, r.right, r.bottom);
  return text;
}

// The panel under a text is the last one drawn beneath its box's top-left corner.
const OverlayPrimitive* panelUnder(const OverlayFrame& frame, const OverlayPrimitive& text) {
  const OverlayPrimitive* found = nullptr;
  for (const OverlayPrimitive& p : frame.primitives) {
    if (&p == &text) break;
    const OverlayRect corner{text.rect.left, text.rect.top, text.rect.left, text.rect.top};
    if (isPanel(p) && contains(p.rect, corner)) found = &p;
  }
  return found;
}

// The blocks whose texts are checked against their panels, by their panels' widths: the banner,
// the objective block and the clock block with the money.
bool isCheckedBlock(const OverlayRect& panel) {
  const float width = panel.right - panel.left;
  return width == 584 || width == 358 || width == 270;
}

// Texts of the checked blocks inside their panels; no two texts of the whole display overlapping.
void expectTextsInsideTheirPanelsApart(const OverlayFrame& frame) {
  const std::vector<const OverlayPrimitive*> texts = primitivesOf(frame, OverlayKind::text);
  ASSERT_FALSE(texts.empty());
  for (const OverlayPrimitive* text : texts) {
    const OverlayRect extent = extentOf(*text);
    const OverlayPrimitive* panel = panelUnder(frame, *text);
    if (panel == nullptr) {
      ADD_FAILURE() << "\"" << show(text->text) << "\" lies on no panel";
      continue;
    }
    if (!isCheckedBlock(panel->rect)) continue;
    EXPECT_TRUE(contains(panel->rect, extent))
        << "\"" << show(text->text) << "\" takes " << describe(extent) << ", its panel is " << describe(panel->rect);
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      EXPECT_FALSE(overlaps(extentOf(*texts[i]), extentOf(*texts[j])))
          << "\"" << show(texts[i]->text) << "\" " << describe(extentOf(*texts[i])) << " overlaps \""
          << show(texts[j]->text) << "\" " << describe(extentOf(*texts[j]));
    }
  }
}

// Every text of the banner, notifications and prompts alike, the money at its largest.
std::vector<std::u16string> bannerTexts() {
  std::vector<std::u16string> texts = {
      u"Sigue el radar hasta el fusible.",
      u"Sigue el radar hasta el fusible. Guardado no disponible.",
      u"Ve hasta la terminal y comprueba la baliza.",
      u"Prólogo completado. Nerea te espera en la terminal.",
      u"Prólogo completado · Guardado no disponible",
      u"Capítulo I completado · +500 € · Visita a Mateo.",
      u"Capítulo II completado · +900 € · Pulsa M para otro encargo.",
      u"Fusible en la mochila. Llévalo a Mateo.",
      u"Fusible recogido. Guardado no disponible.",
      u"Detén el coche para medir la señal.",
      u"Detén el coche para bajarte.",
      u"Pierde a la policía antes de entrar.",
      u"Café de Rosa · +35 de salud · −5 €",
      u"El café cuesta 5 €.",
      u"Rosa: El café está recién hecho.",
      u"Dani ha reparado tu Zidav UV.",
      u"Dani: Tu coche está en buen estado.",
      u"AVISO · Las pruebas de radio del puerto se hacen en la caseta.",
      u"Paquete recogido. Llévalo al puerto.",
      u"Paquete entregado. Dirígete a la terminal.",
      u"Encargo completado · +750 €",
      u"Encargo completado · Guardado no disponible",
      u"Completa los dos capítulos para desbloquear encargos libres.",
      u"Nuevo encargo disponible en el bulevar.",
      u"Has regresado al punto de control.",
      u"Pierde a la policía antes de volver al punto de control.",
      u"Has vuelto al punto de regreso.",
      u"Continúa desde el último punto guardado.",
      u"Duv Izezuze · Exploración libre",
      u"Cielo despejado",
      u"Nublado",
      u"Lluvia",
      u"Motor averiado. Baja y pulsa F cerca del coche para repararlo.",
      u"Coche dañado · 99 % de integridad.",
      u"No hay espacio para salir del coche.",
      u"Acércate a una puerta del coche.",
      u"Pierde a la policía antes de reponer munición.",
      u"Coche reparado y munición repuesta.",
      u"Munición repuesta desde el maletero.",
      u"Acércate al coche para reponer munición.",
      u"Sin munición para esta arma.",
      u"Policía avisada. Tienes tiempo para alejarte.",
      u"Has perdido a las patrullas.",
      u"Clima: Despejado",
      u"Clima: Nublado",
      u"Clima: Lluvia",
      u"Hora: día",
      u"Hora: atardecer",
      u"Hora: noche",
      u"Búsqueda policial cancelada.",
      u"Salud y munición restauradas.",
      u"Patrullas desactivadas en esta partida.",
      u"Patrullas activadas en esta partida.",
      u"Jugador en el punto de control.",
      u"E   ·   Salir a la calle",
      u"E   ·   Tomar un café",
      u"E   ·   Pedir una reparación",
      u"E   ·   Consultar el tablón",
      u"E   ·   Recoger paquete",
      u"E   ·   Completar parada",
      u"E   ·   Recoger fusible",
      u"E   ·   Entregar fusible",
      u"E   ·   Comprobar la señal",
      u"Frena para interactuar",
      u"E   ·   Baja del coche para continuar",
      u"Prueba de cobertura · Sube a tu coche",
      u"Detén el coche para medir la señal",
      u"E   ·   Entrar en el coche",
  };
  for (const InteriorInfo& room : kInteriors) {
    std::u16string prompt = u"E   ·   Entrar en ";
    texts.push_back(prompt.append(room.name));
  }
  for (const ChapterStep& step : chapterSteps) {
    texts.emplace_back(step.prompt);
    texts.emplace_back(step.completionText);
  }
  return texts;
}

struct ObjectiveState {
  std::string name;
  std::function<void(Game&)> set;
};

// Every state of the objective block: the prologue's and the job's three stages and the six
// chapter steps, each seen from the farthest corner of the city, free play and the three rooms.
std::vector<ObjectiveState> objectiveStates() {
  std::vector<ObjectiveState> states;
  for (std::int32_t stage = 0; stage < 3; ++stage) {
    for (bool prologueDone : {false, true}) {
      states.push_back({(prologueDone ? "job stage " : "prologue stage ") + std::to_string(stage), [=](Game& g) {
                          g.progress.prologueDone = prologueDone;
                          g.progress.jobStage = stage;
                          g.player.playerPos = farthestCorner(missionStages[static_cast<std::size_t>(stage)].point);
                        }});
    }
  }
  for (std::int32_t step = 0; step < 6; ++step) {
    states.push_back({"chapter step " + std::to_string(step), [=](Game& g) {
                        g.progress.prologueDone = true;
                        g.progress.jobStage = 3;
                        g.progress.chapterStep = step;
                        g.player.playerPos = farthestCorner(chapterSteps[static_cast<std::size_t>(step)].point);
                      }});
  }
  states.push_back({"free play", [](Game& g) {
                      g.progress.prologueDone = true;
                      g.progress.jobStage = 3;
                      g.progress.chapterStep = 6;
                    }});
  for (std::int32_t room = 0; room < 3; ++room) {
    states.push_back({"inside room " + std::to_string(room), [=](Game& g) { g.player.interiorIndex = room; }});
  }
  return states;
}

// The clock block at its widest: the largest purse and a three-digit frame rate.
void widestClock(Game& game) {
  game.progress.money = 100000000;
  game.shell.fps = 144;
}

constexpr std::pair<int, int> windowSizes[] = {{800, 496}, {1280, 720}};

TEST(HudTextPanels, EveryBannerTextStaysInsideTheBanner) {
  ASSERT_NE(fonts(), nullptr);
  for (const auto& [width, height] : windowSizes) {
    for (const std::u16string& text : bannerTexts()) {
      SCOPED_TRACE(show(text) + " at " + std::to_string(width) + " x " + std::to_string(height));
      Game game;
      widestClock(game);
      game.ui.notificationText = text;
      game.ui.notificationTimer = 2;
      const OverlayFrame frame = recordOverlay(game, width, height);
      ASSERT_NE(findText(frame, text), nullptr);
      expectTextsInsideTheirPanelsApart(frame);
    }
  }
}

TEST(HudTextPanels, EveryObjectiveStaysInsideTheObjectiveBlock) {
  ASSERT_NE(fonts(), nullptr);
  for (const auto& [width, height] : windowSizes) {
    for (const ObjectiveState& state : objectiveStates()) {
      SCOPED_TRACE(state.name + " at " + std::to_string(width) + " x " + std::to_string(height));
      Game game;
      widestClock(game);
      state.set(game);
      expectTextsInsideTheirPanelsApart(recordOverlay(game, width, height));
    }
  }
}

// The longest notification with the longest objective: the two blocks grow apart, not into
// each other.
TEST(HudTextPanels, AWrappedBannerAndAWrappedObjectiveShowTogether) {
  for (const auto& [width, height] : windowSizes) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    Game game;
    widestClock(game);
    game.progress.prologueDone = true;
    game.progress.jobStage = 3;
    game.progress.chapterStep = 4;
    game.player.playerPos = farthestCorner(chapterSteps[4].point);
    game.ui.notificationText = u"Capítulo II completado · +900 € · Pulsa M para otro encargo.";
    game.ui.notificationTimer = 2;
    const OverlayFrame frame = recordOverlay(game, width, height);
    ASSERT_GT(overlayMeasureText(fonts(), game.ui.notificationText, styles::body, 551).lines, 1);
    expectTextsInsideTheirPanelsApart(frame);
  }
}

// The chapter card sits on a dense panel, as the other cards do, so that its small heading reads
// over the bright quay: both its texts lie inside the panel drawn beneath them.
TEST(CinematicTextPanels, TheChapterCardHasABackingUnderBothTexts) {
  for (const auto& [width, height] : windowSizes) {
    for (std::int32_t cinematic : {4, 5}) {
      SCOPED_TRACE("cinematic " + std::to_string(cinematic) + " at " + std::to_string(width) + " x " +
                   std::to_string(height));
      Game game;
      game.cinematic.cinematicId = cinematic;
      game.cinematic.cinematicTime = 2;
      const OverlayFrame frame = recordOverlay(game, width, height);
      const OverlayPrimitive* heading = findText(frame, u"CAPÍTULO COMPLETADO");
      ASSERT_NE(heading, nullptr);
      const OverlayPrimitive* title = textAt(frame, 72, heading->rect.top + 23);
      ASSERT_NE(title, nullptr);
      const OverlayPrimitive* backing = panelUnder(frame, *heading);
      ASSERT_NE(backing, nullptr);
      EXPECT_EQ(backing->kind, OverlayKind::roundedPanel);
      EXPECT_EQ(backing->color, colors::densePanel);
      EXPECT_EQ(backing->border, colors::panelBorder);
      EXPECT_EQ(panelUnder(frame, *title), backing);
      for (const OverlayPrimitive* text : {heading, title}) {
        EXPECT_TRUE(contains(backing->rect, extentOf(*text)))
            << "\"" << show(text->text) << "\" takes " << describe(extentOf(*text)) << ", the card is "
            << describe(backing->rect);
      }
    }
  }
}

}  // namespace
