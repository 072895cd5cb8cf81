// The whole story played through the update from a first start: the opening skipped, the three
// prologue stops with cinematics 2 and 3, chapter I with cinematic 4, chapter II with the stop
// in the car and cinematic 5, then two delivery jobs. Every place is reached by walking and
// driving with keys and mouse motion; after each milestone the money, the progress, the banner
// and the save file on disk are checked. A second run plays the same with saving unavailable.

#include <gtest/gtest.h>

#include "../log/log_folder.h"
#include "city/city.h"
#include "scripted_player.h"
#include "shell/shell.h"
#include "sim/sim.h"
#include "story/story.h"
#include "ui/ui.h"

namespace {

Float3 at(const std::array<float, 3>& p) { return {p[0], p[1], p[2]}; }

// The save file's text for the progress and money.
std::string saveText(int money, int opening, int prologue, int ending, int story) {
  return "[Partida]\r\nCartera=" + std::to_string(money) + "\r\nApertura=" + std::to_string(opening) +
         "\r\nPrologo=" + std::to_string(prologue) + "\r\nFinal=" + std::to_string(ending) +
         "\r\nHistoria06=" + std::to_string(story) + "\r\n";
}

class Playthrough : public LogFolder {
 protected:
  void SetUp() override {
    LogFolder::SetUp();
    std::filesystem::create_directories(folder);
    buildCity(game.city);
    game.city.vertices = VertexList{};
    for (std::int32_t room = 0; room < 3; ++room)
      game.interiorCollisions.push_back(interiorCollision(room, buildInterior(room)));
    placeCivilians(game.crowd.civilians, game.crowd.plazaFigures, game.city.cityObstacles, groundHeight);
    game.traffic.trafficCars = createTrafficCars();
    game.shell.mouseCaptured = true;  // no window: the capture is only a flag
  }

  // Start-up from the saved progress, as the game does after loading the world.
  void startFrom(const std::filesystem::path& savePath) {
    game.savePath = savePath;
    loadProgress(game.progress, game.savePath);
    openStory(game);
  }

  // Expects the save file (or, when saving is unavailable, no file at all).
  void expectSaved(const std::string& text) {
    if (saving) EXPECT_EQ(read(game.savePath), text);
    else EXPECT_FALSE(std::filesystem::exists(game.savePath));
  }
  std::u16string orUnsaved(const std::u16string& saved, const std::u16string& unsaved) const {
    return saving ? saved : unsaved;
  }

  // Presses E where the heads-up display offers the prompt.
  void pressAtPrompt(ScriptedPlayer& player, std::u16string_view prompt) {
    EXPECT_EQ(missionPrompt(game, game.player.inCar ? game.playerCar.carPos : game.player.playerPos), prompt);
    player.press('E');
  }
  // Walks to a place and presses E there.
  void interactAt(ScriptedPlayer& player, Float3 place, float reach, std::u16string_view prompt) {
    ASSERT_TRUE(player.walkTo(place, reach - 0.8f)) << place.x << ", " << place.z;
    pressAtPrompt(player, prompt);
  }

  void playWholeStory();

  Game game;
  bool saving = true;
};

void Playthrough::playWholeStory() {
  ScriptedPlayer player(game);
  // The first start plays the opening; Enter skips it and the save remembers it.
  ASSERT_EQ(game.cinematic.cinematicId, 1);
  player.frame();
  player.press(vk::enter);
  EXPECT_EQ(game.cinematic.cinematicId, 0);
  EXPECT_TRUE(game.progress.openingSeen);
  EXPECT_EQ(game.ui.notificationText,
            orUnsaved(u"Sigue el radar hasta el fusible.", u"Sigue el radar hasta el fusible. Guardado no disponible."));
  expectSaved(saveText(0, 1, 0, 0, 0));

  // Prologue: the fuse on the boulevard, on foot.
  interactAt(player, at(missionStages[0].point), 4, u"E   ·   Recoger fusible");
  EXPECT_EQ(game.progress.jobStage, 1);
  EXPECT_EQ(game.ui.notificationText,
            orUnsaved(u"Fusible en la mochila. Llévalo a Mateo.", u"Fusible recogido. Guardado no disponible."));
  expectSaved(saveText(0, 1, 1, 0, 0));

  // To Mateo at the service post: cinematic 2.
  interactAt(player, at(missionStages[1].point), 6, u"E   ·   Entregar fusible");
  EXPECT_EQ(game.cinematic.cinematicId, 2);
  EXPECT_EQ(game.progress.jobStage, 2);
  expectSaved(saveText(0, 1, 2, 0, 0));
  ASSERT_TRUE(player.watchCinematic());
  EXPECT_EQ(game.ui.notificationText, u"Ve hasta la terminal y comprueba la baliza.");

  // The beacon at the terminal: 750 €, the prologue done, cinematic 3.
  interactAt(player, at(missionStages[2].point), 6, u"E   ·   Comprobar la señal");
  EXPECT_EQ(game.cinematic.cinematicId, 3);
  EXPECT_TRUE(game.progress.prologueDone);
  EXPECT_EQ(game.progress.money, 750);
  expectSaved(saveText(750, 1, 3, 0, 0));
  ASSERT_TRUE(player.watchCinematic());
  EXPECT_TRUE(game.progress.prologueEndingSeen);
  EXPECT_EQ(game.clock.weather, Weather::cloudy);
  EXPECT_EQ(game.ui.notificationText, orUnsaved(u"Prólogo completado. Nerea te espera en la terminal.",
                                             u"Prólogo completado · Guardado no disponible"));
  expectSaved(saveText(750, 1, 3, 1, 0));

  // Chapter I: Nerea, Iván's log at the plaza, back to the terminal; cinematic 4.
  for (int step = 0; step < 3; ++step) {
    const ChapterStep& row = chapterSteps[static_cast<std::size_t>(step)];
    interactAt(player, at(row.point), row.reach, row.prompt);
    EXPECT_EQ(game.progress.chapterStep, step + 1);
    EXPECT_EQ(game.ui.notificationText, row.completionText);
    expectSaved(saveText(step == 2 ? 1250 : 750, 1, 3, 1, step + 1));
  }
  EXPECT_EQ(game.progress.money, 1250);
  EXPECT_EQ(game.cinematic.cinematicId, 4);
  ASSERT_TRUE(player.watchCinematic());
  EXPECT_EQ(game.ui.notificationText, u"Capítulo I completado · +500 € · Visita a Mateo.");

  // Chapter II: Mateo on foot, then the signal measured from the stopped car at the south crossing.
  interactAt(player, at(chapterSteps[3].point), chapterSteps[3].reach, chapterSteps[3].prompt);
  EXPECT_EQ(game.progress.chapterStep, 4);
  ASSERT_TRUE(player.getInCar());
  ASSERT_TRUE(player.driveTo(at(chapterSteps[4].point), chapterSteps[4].reach));
  pressAtPrompt(player, chapterSteps[4].prompt);
  EXPECT_EQ(game.progress.chapterStep, 5);
  EXPECT_EQ(game.ui.notificationText, chapterSteps[4].completionText);
  expectSaved(saveText(1250, 1, 3, 1, 5));
  ASSERT_TRUE(player.getOutOfCar());
  interactAt(player, at(chapterSteps[5].point), chapterSteps[5].reach, chapterSteps[5].prompt);
  EXPECT_EQ(game.progress.chapterStep, 6);
  EXPECT_EQ(game.progress.money, 2150);
  EXPECT_EQ(game.cinematic.cinematicId, 5);
  expectSaved(saveText(2150, 1, 3, 1, 6));
  ASSERT_TRUE(player.watchCinematic());
  EXPECT_EQ(game.ui.notificationText, u"Capítulo II completado · +900 € · Pulsa M para otro encargo.");

  // Two delivery jobs, each asked for with M and paid at the terminal.
  for (int job = 1; job <= 2; ++job) {
    player.press('M');
    EXPECT_EQ(game.progress.jobStage, 0);
    EXPECT_EQ(game.ui.notificationText, u"Nuevo encargo disponible en el bulevar.");
    interactAt(player, at(missionStages[0].point), 4, u"E   ·   Recoger paquete");
    EXPECT_EQ(game.ui.notificationText, u"Paquete recogido. Llévalo al puerto.");
    // The first job is walked; the second is driven from the boulevard, stopping at each stop.
    if (job == 2) {
      ASSERT_TRUE(player.getInCar());
    }
    for (const int stop : {1, 2}) {
      if (job == 1) {
        interactAt(player, at(missionStages[static_cast<std::size_t>(stop)].point), 6, u"E   ·   Completar parada");
      } else {
        ASSERT_TRUE(player.driveTo(at(missionStages[static_cast<std::size_t>(stop)].point), 6)) << stop;
        pressAtPrompt(player, u"E   ·   Completar parada");
      }
      if (stop == 1) {
        EXPECT_EQ(game.ui.notificationText, u"Paquete entregado. Dirígete a la terminal.");
      }
    }
    EXPECT_EQ(game.progress.jobStage, 3);
    EXPECT_EQ(game.progress.money, 2150 + 750 * job);
    EXPECT_EQ(game.ui.notificationText,
              orUnsaved(u"Encargo completado · +750 €", u"Encargo completado · Guardado no disponible"));
    expectSaved(saveText(2150 + 750 * job, 1, 3, 1, 6));
  }
}

TEST_F(Playthrough, TheWholeStoryAndTwoJobs) {
  startFrom(folder / "partida-native.ini");
  playWholeStory();
}

TEST_F(Playthrough, TheWholeStoryWithoutSaving) {
  // A file where the save folder should be: nothing can be written beneath it.
  write(folder / "ocupado", "");
  saving = false;
  startFrom(folder / "ocupado" / "partida-native.ini");
  playWholeStory();
  bool warned = false;
  for (const ConsoleEntry& entry : game.panels.consoleEntries)
    warned = warned || (entry.level == logWarning && entry.text == u"El avance actual de la historia aún no se guardó.");
  EXPECT_TRUE(warned);
}

}  // namespace
