// The prompt line: which prompt wins, the notification that hides it, the door rule.

#include <gtest/gtest.h>

#include "recording.h"
#include "story/story.h"

namespace {

constexpr float W = 1280, H = 720;

// The text of the prompt line, or "<none>" when the line is not drawn.
std::string promptLine(Game& game) {
  const OverlayFrame frame = recordOverlay(game);
  // Notifications are drawn at this same point, so the result may be a notification as well as a
  // prompt.
  const OverlayPrimitive* text = textAt(frame, W / 2 - 272, H - 111);
  return text != nullptr ? show(text->text) : "<none>";
}

// Free exploration, so that no story place is near unless a case puts the player there.
Game exploring() {
  Game game;
  game.progress.prologueDone = true;
  game.progress.jobStage = 3;
  game.progress.chapterStep = 6;
  // Player and car are 30 m apart on both axes, about 42 m in all, so the prompt for entering the
  // car stays away until a case brings them together.
  game.player.playerPos = {50, 0, 50};
  game.playerCar.carPos = {80, 0, 80};
  return game;
}

struct PromptCase {
  const char* name;
  void (*set)(Game&);
  std::u16string prompt;
};

TEST(HudPrompt, PrecedenceOfThePrompts) {
  const PromptCase cases[] = {
      {"nothing near", [](Game&) {}, u"<none>"},
      {"3.5 m from the car on foot",
       [](Game& g) {
         // The car is moved along x only, so the distance is simply the difference in x. This case
         // and the next bracket the reach: 3.5 m is near enough, 3.61 m is not.
         g.playerCar.carPos = {53.5f, 0, 50};
       },
       u"E   ·   Entrar en el coche"},
      {"3.61 m from the car",
       [](Game& g) {
         g.playerCar.carPos = {53.61f, 0, 50};
       },
       u"<none>"},
      {"a door beats the car",
       [](Game& g) {
         // The player stands 1.5 m from both the café door at z = 20 and the car at z = 23. Both
         // prompts would apply, so the case really tests which one wins.
         g.player.playerPos = {-8.6f, 0.162f, 21.5f};
         g.playerCar.carPos = {-8.6f, 0, 23};
       },
       u"E   ·   Entrar en Café Miramar"},
      {"prologue fuse on foot",
       [](Game& g) {
         // The prologue counts its stages in jobStage too, so both fields have to be wound back
         // from the values exploring() sets. The player is then 3 m from the fuse.
         g.progress.prologueDone = false;
         g.progress.jobStage = 0;
         g.player.playerPos = {8.8f, 0, -9};
       },
       u"E   ·   Recoger fusible"},
      {"prologue fuse from the car: nothing",
       [](Game& g) {
         g.progress.prologueDone = false;
         g.progress.jobStage = 0;
         // Same spot as the case before, but seated: the fuse can only be taken on foot, and the
         // prompt for entering the car does not apply either.
         g.player.inCar = true;
         g.playerCar.carPos = {8.8f, 0, -9};
       },
       u"<none>"},
      {"job stop while moving",
       [](Game& g) {
         // A job stage below 3 makes the job active again, even though chapterStep still says that
         // both chapters are done.
         g.progress.jobStage = 1;
         g.player.inCar = true;
         g.playerCar.carPos = {126, 0, -55};
         // The stopping limit lies between this speed and the 1.7 of the next case: at 1.8 the
         // player is told to brake, at 1.7 the stop can be completed.
         g.playerCar.carSpeed = 1.8f;
       },
       u"Frena para interactuar"},
      {"job stop, stopped",
       [](Game& g) {
         g.progress.jobStage = 2;
         g.player.inCar = true;
         g.playerCar.carPos = {200, 0, -53};
         g.playerCar.carSpeed = 1.7f;
       },
       u"E   ·   Completar parada"},
      {"job pick-up on foot",
       [](Game& g) {
         g.progress.jobStage = 0;
         g.player.playerPos = {8.8f, 0, -8.1f};
       },
       u"E   ·   Recoger paquete"},
      {"prologue beacon beyond 6 m",
       [](Game& g) {
         g.progress.prologueDone = false;
         g.progress.jobStage = 2;
         // The beacon is at z = -58, so this is 6.1 m away, just out of reach.
         g.player.playerPos = {200, 0, -51.9f};
       },
       u"<none>"},
      {"chapter step on foot",
       [](Game& g) {
         g.progress.chapterStep = 0;
         g.player.playerPos = {200, 0, -56};
       },
       u"E   ·   Hablar con Nerea"},
      {"chapter step from the car",
       [](Game& g) {
         g.progress.chapterStep = 0;
         // A step meant for walking still shows a line from the car, but it asks the player to get
         // out first.
         g.player.inCar = true;
         g.playerCar.carPos = {200, 0, -56};
       },
       u"E   ·   Baja del coche para continuar"},
      {"car step on foot",
       [](Game& g) {
         // Step 4 reverses the rule and needs the car. The three cases cover being on foot,
         // rolling, and standing still; only the last one offers the measurement.
         g.progress.chapterStep = 4;
         g.player.playerPos = {128, 0, 58};
       },
       u"Prueba de cobertura · Sube a tu coche"},
      {"car step moving",
       [](Game& g) {
         g.progress.chapterStep = 4;
         g.player.inCar = true;
         g.playerCar.carPos = {128, 0, 58};
         // The forward speed is left alone, so sideways sliding by itself counts as moving,
         // whatever its sign.
         g.playerCar.carDrive.lateralSpeed = -2;
       },
       u"Detén el coche para medir la señal"},
      {"car step stopped",
       [](Game& g) {
         g.progress.chapterStep = 4;
         g.player.inCar = true;
         g.playerCar.carPos = {128, 0, 58};
       },
       u"E   ·   Medir la señal desde el coche"},
      {"indoors at the exit",
       [](Game& g) {
         // Rooms share the world's coordinates with the streets but lie well to the east: room 0
         // around x = 320, room 1 around 375, room 2 around 428. Each indoor case therefore sets
         // both the index and a position.
         g.player.interiorIndex = 0;
         g.player.playerPos = {320, 0, 6.2f};
       },
       u"E   ·   Salir a la calle"},
      {"indoors at the workshop counter",
       [](Game& g) {
         g.player.interiorIndex = 1;
         g.player.playerPos = {375, 0, -4.5f};
       },
       u"E   ·   Pedir una reparación"},
      {"indoors at the office board",
       [](Game& g) {
         g.player.interiorIndex = 2;
         g.player.playerPos = {428.4f, 0, -1.2f};
       },
       u"E   ·   Consultar el tablón"},
      {"indoors the story waits outside",
       [](Game& g) {
         g.player.interiorIndex = 0;
         g.progress.chapterStep = 0;
         // The return position is right at the terminal, where chapter step 0 has its prompt
         // outdoors. Indoors it must not be used to find a story place.
         g.player.outdoorReturnPos = {200, 0, -58};
         g.player.playerPos = {320, 0, 0};
       },
       u"<none>"},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a new Game, so nothing set by one case reaches the next.
    Game game = exploring();
    c.set(game);
    EXPECT_EQ(promptLine(game), show(c.prompt));
  }
}

TEST(HudPrompt, NotificationHidesThePromptWhileItIsShown) {
  Game game = exploring();
  // The car is put within reach so that there is a prompt for the notification to hide.
  game.playerCar.carPos = {53.5f, 0, 50};
  game.ui.notificationText = u"Coche dañado · 80 % de integridad.";
  game.ui.notificationTimer = 4;
  EXPECT_EQ(promptLine(game), "Coche dañado · 80 % de integridad.");
  // The text is left in place: the timer alone decides whether the notification is shown.
  game.ui.notificationTimer = 0;
  EXPECT_EQ(promptLine(game), "E   ·   Entrar en el coche");
}

TEST(HudPrompt, NotificationShowsEvenWithoutAPrompt) {
  Game game = exploring();
  game.ui.notificationText = u"Duv Izezuze · Exploración libre";
  // Any time left above zero is enough, even a hundredth of a second.
  game.ui.notificationTimer = 0.01f;
  const OverlayFrame frame = recordOverlay(game);
  const OverlayPrimitive* text = textAt(frame, W / 2 - 272, H - 111);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->color, colors::accent);
  EXPECT_FLOAT_EQ(text->rect.right - text->rect.left, 551);
}

TEST(HudPrompt, DoorsCountOnlyOnFootOutdoorsAndInTableOrder) {
  struct Case {
    const char* name;
    Float3 player;
    bool inCar;
    std::int32_t interior, door;
  };
  // The office door is at z = -64.5, so the first two cases stand 1.6 m and 1.7 m away and bracket
  // the reach. The next two stand exactly on the door, so only the car or the room can rule it
  // out. The result is the door's index in the table, or -1 for none.
  const Case cases[] = {
      {"office door 1.6 m", {203.05f, 0.185f, -62.9f}, false, -1, 2},
      {"office door 1.7 m", {203.05f, 0.185f, -62.8f}, false, -1, -1},
      {"in the car", {203.05f, 0.185f, -64.5f}, true, -1, -1},
      {"indoors", {203.05f, 0.185f, -64.5f}, false, 2, -1},
      {"workshop door", {217.6f, 0.185f, -100.65f}, false, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game = exploring();
    game.player.playerPos = c.player;
    game.player.inCar = c.inCar;
    game.player.interiorIndex = c.interior;
    EXPECT_EQ(nearInteriorDoor(game.player), c.door);
  }
}

}  // namespace
