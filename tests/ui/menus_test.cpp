// The full-screen menus: pause, inventory, city map and weapon wheel.

#include <gtest/gtest.h>

#include <cmath>

#include "recording.h"

namespace {

std::u16string textOrEmpty(const OverlayFrame& frame, float x, float y) {
  const OverlayPrimitive* p = textAt(frame, x, y);
  return p != nullptr ? p->text : u"<none>";
}

// All three fields are needed: the prologue is over, job stage 3 ends the job, and chapter step 6
// lies past the last step. No objective remains after that.
void freeExploration(Game& game) {
  game.progress.prologueDone = true;
  game.progress.jobStage = 3;
  game.progress.chapterStep = 6;
}

// --- Pause menu and inventory ---------------------------------------------------------------

TEST(PauseMenu, BlockIsCentredButKeepsItsMargins) {
  struct Case {
    float W, H, top, left;
  };
  // The block is placed as if it were 870 by 590: at 1280 by 720 the left edge is (1280 - 870) / 2
  // = 205 and the top edge (720 - 590) / 2 = 65. At 600 by 400 the same sums give -135 and -95, so
  // the smallest margins, 38 and 42, take over.
  const Case cases[] = {{1280, 720, 65, 205}, {1706.67f, 720, 65, 418.33f}, {1280, 1024, 217, 205},
                        {600, 400, 42, 38}};
  for (const Case& c : cases) {
    Game game;
    game.ui.paused = true;
    OverlayFrame frame;
    // The menu is drawn directly, without recordOverlay, so each layout size goes in exactly as
    // written.
    drawPauseOrInventory(game.ui, game.progress, frame, c.W, c.H);
    EXPECT_EQ(show(textOrEmpty(frame, c.left, c.top)), "TORNAVEL   /   DUV IZEZUZE") << c.W << "x" << c.H;
    EXPECT_EQ(show(textOrEmpty(frame, c.left, c.top + 32)), "Marvessa Quentos") << c.W << "x" << c.H;
  }
}

TEST(PauseMenu, ListsTheControls) {
  Game game;
  game.ui.paused = true;
  const OverlayFrame frame = recordOverlay(game);
  struct Line {
    float dy;
    const char16_t* text;
    int style;
  };
  const Line lines[] = {
      {165, u"EN PAUSA", styles::small},
      {208, u"ENTER o ESC   Continuar", styles::body},
      {250, u"I   Inventario     TAB   Mapa", styles::body},
      {292, u"F11   Cambiar modo de pantalla", styles::body},
      {334, u"ALT+F4   Salir al escritorio", styles::body},
      {391, u"WASD   Mover y conducir     Ratón   Cámara     E   Interactuar", styles::small},
      {419, u"Mayús   Correr     Espacio   Freno de mano     Retroceso   Punto de control", styles::small},
      {447, u"Q   Equipamiento     Ratón dcho.   Apuntar     Ratón izq.   Disparar     R   Recargar", styles::small},
      {475, u"F   Munición en el coche     H   Hora     V   Clima     M   Encargo", styles::small},
      {506, u"T   Chat local     F8   Diagnóstico", styles::small},
  };
  for (const Line& line : lines) {
    // Offsets are measured from the block's top edge, which is 65 at this size, and every line
    // starts at the block's left edge of 205.
    const OverlayPrimitive* p = textAt(frame, 205, 65 + line.dy);
    ASSERT_NE(p, nullptr) << line.dy;
    EXPECT_EQ(show(p->text), show(line.text));
    EXPECT_EQ(p->style, line.style);
  }
  // Pause menu and inventory come from the same drawing function, so this checks that the paused
  // flag alone does not bring in the inventory part.
  EXPECT_EQ(findText(frame, u"EN TU MOCHILA"), nullptr);
  EXPECT_EQ(findText(frame, u"PRÓLOGO   /   LA ÚLTIMA BALIZA"), nullptr);  // no heads-up display under it
}

TEST(Inventory, MissionItemFollowsTheStory) {
  struct Case {
    const char* name;
    bool prologueDone;
    std::int32_t jobStage, chapterStep;
    const char16_t *item, *description;
  };
  // The item's name is shown whether or not the player has it; only this second line tells the two
  // situations apart.
  constexpr const char16_t* carried = u"En la mochila · consulta el objetivo actual.";
  constexpr const char16_t* free = u"Espacio libre en la mochila.";
  // In the prologue and the job the item is carried during stage 1 only: picked up at stage 0 and
  // handed over by stage 2. In the chapters the call log is carried at step 2 and the radio
  // receiver at steps 4 and 5, with the step before each naming the item still to be found. Once
  // everything is finished the row falls back to the parcel, not carried.
  const Case cases[] = {
      {"prologue, fuse not yet picked up", false, 0, 0, u"Fusible de la baliza", free},
      {"prologue, fuse carried", false, 1, 0, u"Fusible de la baliza", carried},
      {"job, parcel carried", true, 1, 0, u"Paquete de reparto", carried},
      {"job, last stop", true, 2, 0, u"Paquete de reparto", free},
      {"chapter step 1", true, 3, 1, u"Registro de llamadas", free},
      {"chapter step 2", true, 3, 2, u"Registro de llamadas", carried},
      {"chapter step 3", true, 3, 3, u"Receptor de radio", free},
      {"chapter step 4", true, 3, 4, u"Receptor de radio", carried},
      {"chapter step 5", true, 3, 5, u"Receptor de radio", carried},
      {"both chapters done", true, 3, 6, u"Paquete de reparto", free},
  };
  for (const Case& c : cases) {
    Game game;
    game.ui.inventoryOpen = true;
    game.progress.prologueDone = c.prologueDone;
    game.progress.jobStage = c.jobStage;
    game.progress.chapterStep = c.chapterStep;
    const OverlayFrame frame = recordOverlay(game);
    // The mission row starts 290 units below the block's top edge and is inset by 20, with the
    // name 11 units down and the description 38.
    EXPECT_EQ(show(textOrEmpty(frame, 225, 65 + 290 + 11)), show(c.item)) << c.name;
    EXPECT_EQ(show(textOrEmpty(frame, 225, 65 + 290 + 38)), show(c.description)) << c.name;
  }
}

TEST(Inventory, ShowsKeysWalletAndHeading) {
  Game game;
  game.ui.inventoryOpen = true;
  game.ui.paused = true;  // the inventory wins over the pause texts
  game.progress.money = 1250;
  const OverlayFrame frame = recordOverlay(game);
  EXPECT_EQ(show(textOrEmpty(frame, 205, 97)), "Inventario");
  EXPECT_EQ(show(textOrEmpty(frame, 205, 230)), "EN TU MOCHILA");
  EXPECT_EQ(show(textOrEmpty(frame, 225, 65 + 207 + 11)), "Llaves del coche");
  EXPECT_EQ(show(textOrEmpty(frame, 225, 65 + 207 + 38)), "Permiten entrar en tu vehículo con E.");
  EXPECT_EQ(show(textOrEmpty(frame, 205, 65 + 398)), "Cartera   1250 €");
  EXPECT_EQ(show(textOrEmpty(frame, 205, 65 + 502)), "I  /  ESC    Volver al juego");
  EXPECT_EQ(findText(frame, u"EN PAUSA"), nullptr);
  // Both rows are 72 units high with a gap of 11 between them, 207 to 279 and 290 to 362 below the
  // top edge. The edges are whole numbers, so they can be compared exactly.
  int rows = 0;
  for (const OverlayPrimitive* rect : primitivesOf(frame, OverlayKind::fillRect)) {
    if (rect->rect == OverlayRect{205, 65 + 207, 870, 65 + 279} || rect->rect == OverlayRect{205, 65 + 290, 870, 65 + 362})
      ++rows;
  }
  EXPECT_EQ(rows, 2);
}

// --- City map -------------------------------------------------------------------------------

std::vector<const OverlayPrimitive*> discsOfRadius(const OverlayFrame& frame, float radius) {
  // Markers are told apart by radius: on the map 6 is the objective, 5 the focus and 3 a door,
  // while the weapon wheel uses 3 for its equipped mark. The pointers refer into the frame, so the
  // frame has to outlive the list.
  std::vector<const OverlayPrimitive*> found;
  for (const OverlayPrimitive* disc : primitivesOf(frame, OverlayKind::disc))
    if (disc->radius == radius) found.push_back(disc);
  return found;
}

TEST(CityMap, SquareAndStreetsAt1280By720) {
  Game game;
  game.ui.mapOpen = true;
  const OverlayFrame frame = recordOverlay(game);
  const auto rects = primitivesOf(frame, OverlayKind::fillRect);
  // The rectangles are picked by drawing order, so a new one drawn before the land would shift
  // these indices.
  ASSERT_GE(rects.size(), 3u);
  // The map is 500 units square with its centre at (766, 361) and draws one unit per metre.
  EXPECT_EQ(rects[1]->rect, (OverlayRect{516, 111, 1016, 611}));  // land
  EXPECT_EQ(rects[2]->rect, (OverlayRect{964.5f, 111, 1016, 611}));  // quay from cx + 198.5
  const auto lines = primitivesOf(frame, OverlayKind::line);
  // Seven streets run each way, for k from -3 to 3, added in pairs of one vertical and one
  // horizontal line. They are 64 m apart, so k = -3 falls at 766 - 192 = 574 across and 361 - 192
  // = 169 down.
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(pointOf(frame, *lines[0], 0), (OverlayPoint{574, 169}));   // k = -3 vertical
  EXPECT_EQ(pointOf(frame, *lines[1], 1), (OverlayPoint{958, 169}));   // k = -3 horizontal
  EXPECT_EQ(lines[0]->stroke, 9);
  EXPECT_EQ(show(textOrEmpty(frame, 160, 91)), "MAPA DE LA CIUDAD");
  EXPECT_EQ(show(textOrEmpty(frame, 978, 121)), "N ↑");
  EXPECT_EQ(show(textOrEmpty(frame, 766 - 160, 361 + 36)), "Bulevar");
}

TEST(CityMap, MarkersFollowTheObjectiveAndTheFocus) {
  struct Case {
    const char* name;
    void (*set)(Game&);
    bool objective;
    OverlayPoint focus;
  };
  // The focus is the player on foot, the car when driving and the return position indoors, each
  // added to the centre (766, 361). The car at (-100, 50) therefore appears at (666, 411).
  const Case cases[] = {
      {"prologue on foot", [](Game& g) { g.player.playerPos = {10, 0, -20}; }, true, {776, 341}},
      {"free exploration in the car",
       [](Game& g) {
         freeExploration(g);
         g.player.inCar = true;
         g.playerCar.carPos = {-100, 0, 50};
       },
       false, {666, 411}},
      {"indoors: where the player came in",
       [](Game& g) {
         g.player.interiorIndex = 1;
         // Deliberately far off: drawn by mistake, this point would land at (1266, 861), outside
         // the map square.
         g.player.playerPos = {500, 0, 500};
         g.player.outdoorReturnPos = {30, 0, 40};
       },
       true, {796, 401}},
  };
  for (const Case& c : cases) {
    Game game;
    game.ui.mapOpen = true;
    c.set(game);
    const OverlayFrame frame = recordOverlay(game);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(discsOfRadius(frame, 6).size(), c.objective ? 1u : 0u);
    // The legend entry has to come and go together with the marker it explains.
    EXPECT_EQ(findText(frame, u"●   Objetivo") != nullptr, c.objective);
    EXPECT_EQ(discsOfRadius(frame, 3).size(), 3u);
    const auto focus = discsOfRadius(frame, 5);
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(pointOf(frame, *focus[0], 0), c.focus);
    EXPECT_EQ(focus[0]->color, colors::text);
    // The focus is drawn last, over every other marker.
    EXPECT_EQ(&frame.primitives.back(), focus[0]);
  }
}

TEST(CityMap, DoorsAreDrawnAtTheirPoints) {
  Game game;
  game.ui.mapOpen = true;
  const OverlayFrame frame = recordOverlay(game);
  const auto doors = discsOfRadius(frame, 3);
  // The table's size is checked before the loop pairs the discs with its entries. Doors are
  // expected in table order.
  ASSERT_EQ(doors.size(), kInteriors.size());
  for (std::size_t k = 0; k < doors.size(); ++k) {
    EXPECT_EQ(pointOf(frame, *doors[k], 0), (OverlayPoint{766 + kInteriors[k].doorPoint.x, 361 + kInteriors[k].doorPoint.z}));
    EXPECT_EQ(doors[k]->color, colors::place);
  }
}

// --- Weapon wheel ---------------------------------------------------------------------------

TEST(WeaponWheel, HubStateForTheHighlightedSlot) {
  // The trailing underscore keeps the weapon's name apart from the name of the case.
  struct Case {
    const char* name;
    std::int32_t selection, equipped, magazine, reserve;
    const char16_t *kind, *name_, *state;
  };
  // "Equipado" comes first, even for an empty weapon. Otherwise a weapon with neither magazine nor
  // reserve reads "Sin munición", while 5 rounds in reserve are enough to offer it. Bare hands
  // need no rounds. A selection out of range is clamped to the nearest slot: 7 becomes 2 and -2
  // becomes 0.
  const Case cases[] = {
      {"empty carbine", 2, 1, 0, 0, u"Carabina", u"Bruma R3", u"Sin munición"},
      {"carbine with reserve", 2, 1, 0, 5, u"Carabina", u"Bruma R3", u"ENTER para equipar"},
      {"equipped empty carbine", 2, 2, 0, 0, u"Carabina", u"Bruma R3", u"Equipado"},
      {"hands", 0, 2, 0, 0, u"Manos libres", u"Sin equipar", u"ENTER para equipar"},
      {"selection beyond the last slot", 7, 1, 0, 0, u"Carabina", u"Bruma R3", u"Sin munición"},
      {"selection below the first slot", -2, 1, 0, 0, u"Manos libres", u"Sin equipar", u"ENTER para equipar"},
  };
  for (const Case& c : cases) {
    Game game;
    game.combat.weaponWheelOpen = true;
    game.combat.wheelSelection = c.selection;
    game.combat.weaponIndex = c.equipped;
    // Only slot 2 gets counts, which is enough because every case that depends on ammunition ends
    // up on the carbine.
    game.combat.weaponMagazines[2] = c.magazine;
    game.combat.weaponReserves[2] = c.reserve;
    const OverlayFrame frame = recordOverlay(game);
    // The wheel's centre lies 11 units above the middle of the 720 high layout.
    const float cx = 640, cy = 349;
    SCOPED_TRACE(c.name);
    EXPECT_EQ(show(textOrEmpty(frame, cx - 105, cy - 61)), show(c.kind));
    EXPECT_EQ(show(textOrEmpty(frame, cx - 108, cy - 34)), show(c.name_));
    EXPECT_EQ(show(textOrEmpty(frame, cx - 108, cy + 29)), show(c.state));
    EXPECT_EQ(textAt(frame, cx - 108, cy - 34)->align, OverlayAlign::centre);
  }
}

TEST(WeaponWheel, CardsShowCountsAndTheChosenSlot) {
  Game game;
  game.combat.weaponWheelOpen = true;
  game.combat.wheelSelection = 1;
  // Highlight and equipped weapon are set to different slots, so the test can tell the accent
  // colour from the equipped mark.
  game.combat.weaponIndex = 0;
  // The negative magazine must show as 0, and slot 0 shows a word instead of counts.
  game.combat.weaponMagazines = {0, -3, 24};
  game.combat.weaponReserves = {0, 60, 120};
  const OverlayFrame frame = recordOverlay(game);
  // The cards sit on a circle of radius 219 around this centre. A third of a turn from the top
  // gives 219 · sin 60° = 189.66 sideways and 219 · cos 60° = 109.5 downwards.
  const float cx = 640, cy = 349;
  // Card centres: slot 0 at the top, then a third of a turn each, clockwise on screen.
  const OverlayPoint cards[] = {{cx, cy - 219}, {cx + 189.66f, cy + 109.5f}, {cx - 189.66f, cy + 109.5f}};
  const char16_t* counts[] = {u"Libre", u"0 / 60", u"24 / 120"};
  const char16_t* names[] = {u"Sin equipar", u"Faro C9", u"Bruma R3"};
  const auto panels = primitivesOf(frame, OverlayKind::roundedPanel);
  // One panel per slot, expected in slot order, which lets the loop use w as an index into them.
  ASSERT_EQ(panels.size(), 3u);
  for (int w = 0; w < 3; ++w) {
    SCOPED_TRACE(w);
    const OverlayPoint p = cards[w];
    // A card reaches 73 units left of its centre and 42 above it. The tolerance of 0.02 absorbs
    // the rounding in 189.66.
    EXPECT_NEAR(panels[static_cast<std::size_t>(w)]->rect.left, p.x - 73, 0.02f);
    EXPECT_NEAR(panels[static_cast<std::size_t>(w)]->rect.top, p.y - 42, 0.02f);
    EXPECT_EQ(panels[static_cast<std::size_t>(w)]->border, w == 1 ? colors::accent : rgba(52, 75, 88, 1));
    const OverlayPrimitive* count = nullptr;
    const OverlayPrimitive* name = nullptr;
    for (const OverlayPrimitive* t : primitivesOf(frame, OverlayKind::text)) {
      // Both texts of a card share the same left edge, so the height decides which is which: the
      // name starts 8 units above the card's centre and the count 15 below.
      if (std::fabs(t->rect.left - (p.x - 70)) < 0.02f && std::fabs(t->rect.top - (p.y + 15)) < 0.02f) count = t;
      if (std::fabs(t->rect.left - (p.x - 70)) < 0.02f && std::fabs(t->rect.top - (p.y - 8)) < 0.02f) name = t;
    }
    ASSERT_NE(count, nullptr);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(show(count->text), show(counts[w]));
    EXPECT_EQ(count->color, w == 1 ? colors::accent : colors::muted);
    EXPECT_EQ(show(name->text), show(names[w]));
  }
  // The equipped mark on slot 0's card only.
  const auto marks = discsOfRadius(frame, 3);
  ASSERT_EQ(marks.size(), 1u);
  // Slot 0's card is centred on cx, so the mark lies 62 units to its right, still inside the half
  // width of 73. On slot 1's card it would be at about cx + 252.
  EXPECT_NEAR(pointOf(frame, *marks[0], 0).x, cx + 62, 0.02f);
  // Three slot bands, the highlight arc and the pistol and carbine icons.
  EXPECT_EQ(primitivesOf(frame, OverlayKind::polygon).size(), 6u);
}

}  // namespace
