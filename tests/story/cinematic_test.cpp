// The cinematic player: shot lookup across boundaries, fades, camera easing, and what each
// cinematic's end leaves behind.

#include <gtest/gtest.h>

#include "../log/log_folder.h"
#include "shell/game.h"
#include "story/story.h"

namespace {

// Cinematics are numbered from 1, hence n - 1 into the arrays. Number 0 stands for none playing
// and has no length, and a number past the last gives an empty list, so callers can ask about
// either.
TEST(Cinematic, LengthsAreTheSumsOfTheShots) {
  const float lengths[] = {21.9f, 5.7f, 11.0f, 6.6f, 6.4f};
  const std::size_t shots[] = {5, 1, 2, 1, 1};
  for (int n = 1; n <= 5; ++n) {
    EXPECT_NEAR(cinematicSeconds(n), lengths[n - 1], 1e-5f) << n;
    EXPECT_EQ(cinematicShots(n).size(), shots[n - 1]) << n;
  }
  EXPECT_EQ(cinematicSeconds(0), 0.0f);
  EXPECT_TRUE(cinematicShots(6).empty());
}

// A time exactly on a boundary belongs to the next shot: in cinematic 1, 4.7 is already shot 1 at
// 0 seconds. The first two shots there last 9.1 s together, so 9.2 is shot 2 at 0.1. The total
// length itself, 21.9, finds nothing.
TEST(Cinematic, FindShotWalksTheShotsAndEndsAfterTheLast) {
  struct Case {
    int cinematic;
    float time;
    bool found;
    int index;
    float inShot;
  } cases[] = {
      {1, 0, true, 0, 0},          {1, 4.69f, true, 0, 4.69f},  {1, 4.7f, true, 1, 0},
      {1, 9.2f, true, 2, 0.1f},    {1, 21.89f, true, 4, 3.49f}, {1, 21.9f, false, 0, 0},
      {1, 40, false, 0, 0},        {3, 4.0f, true, 0, 4.0f},    {3, 4.2f, true, 1, 0.1f},
      {3, 11.01f, false, 0, 0},    {2, 5.69f, true, 0, 5.69f},  {0, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    const ShotLookup found = findShot(c.cinematic, c.time);
    ASSERT_EQ(found.shot != nullptr, c.found) << c.cinematic << " at " << c.time;
    // Without a shot the pointer is null, and the remaining fields are not checked.
    if (!c.found) continue;
    EXPECT_EQ(found.index, c.index) << c.cinematic << " at " << c.time;
    EXPECT_NEAR(found.timeInShot, c.inShot, 1e-4f) << c.cinematic << " at " << c.time;
    // Compares addresses, so the lookup must point at the table's own entry and not at a copy.
    EXPECT_EQ(found.shot, &cinematicShots(c.cinematic)[static_cast<std::size_t>(c.index)]);
  }
  EXPECT_EQ(findShot(1, 5).shot->speaker, u"Nerea · Radio del puerto");
  EXPECT_EQ(findShot(5, 1).shot->line, u"Se oye hasta la plaza. Mañana abrimos el mercado a su hora.");
}

// The fade falls from 1 to 0 over the first 0.85 s and rises again over the last 0.65 s. For
// cinematic 2, 0.425 is half of 0.85 and 5.375 is 0.325 before the end of 5.7, so both give 0.5.
// Cuts between shots stay at 0.
TEST(Cinematic, FadesInOnTheFirstShotAndOutOnTheLast) {
  struct Case {
    int cinematic;
    float time, fade;
  } cases[] = {
      {2, 0, 1},          {2, 0.425f, 0.5f}, {2, 0.85f, 0},       {2, 3, 0},         {2, 5.05f, 0},
      {2, 5.375f, 0.5f},  {2, 5.699f, 0.9985f}, {1, 0.0425f, 0.95f}, {1, 4.6f, 0},   // a cut, no fade
      {1, 4.75f, 0},      {1, 21.9f - 0.325f, 0.5f}, {3, 4.05f, 0},  {3, 10.9f, 1 - 0.1f / 0.65f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(findShot(c.cinematic, c.time).fade, c.fade, 1e-3f) << c.cinematic << " at " << c.time;
  }
}

// The eased values follow s * s * (3 - 2 * s): 0.25 gives 0.0625 * 2.5 = 0.15625. The last row
// stops at 0.999 because at s = 1 the cinematic is over and no shot is found.
TEST(Cinematic, ApplyShotEasesAlongTheShot) {
  // Cinematic 2: camera (122.7, 2.9, -62.4) to (123.5, 2.5, -64.1), FOV 50 to 56 over 5.7 s.
  struct Case {
    float s, eased;
  } cases[] = {{0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {0.999f, 0.999997f}};
  for (const Case& c : cases) {
    Game game;
    game.cinematic.cinematicId = 2;
    game.cinematic.cinematicTime = c.s * 5.7f;
    applyShot(game.cinematic, game.camera);
    EXPECT_NEAR(game.camera.cameraEye.x, 122.7f + 0.8f * c.eased, 1e-4f) << c.s;
    EXPECT_NEAR(game.camera.cameraEye.z, -62.4f - 1.7f * c.eased, 1e-4f) << c.s;
    EXPECT_NEAR(game.camera.cameraTarget.x, 129 + 3 * c.eased, 1e-4f) << c.s;
    EXPECT_NEAR(game.camera.cameraTarget.y, 1.1f + 0.5f * c.eased, 1e-4f) << c.s;
    EXPECT_NEAR(game.camera.cameraFov, 50 + 6 * c.eased, 1e-4f) << c.s;
  }
}

TEST(Cinematic, StartingPlacesTheCameraOnTheFirstShot) {
  Game game;
  // A leftover time, which the start must set back to 0.
  game.cinematic.cinematicTime = 3;
  startCinematic(game, 4);
  EXPECT_EQ(game.cinematic.cinematicId, 4);
  EXPECT_EQ(game.cinematic.cinematicTime, 0.0f);
  EXPECT_FLOAT_EQ(game.camera.cameraEye.x, 196.6f);
  EXPECT_FLOAT_EQ(game.camera.cameraTarget.z, -56.3f);
  EXPECT_FLOAT_EQ(game.camera.cameraFov, 55);
}

class CinematicEnd : public LogFolder {
 protected:
  void SetUp() override {
    LogFolder::SetUp();
    // The folder has to exist before a save: saving into a missing folder fails, which the last
    // test here relies on.
    std::filesystem::create_directories(folder);
    game.savePath = folder / "partida-native.ini";
    game.player.playerPos = {3, 0, 18};
  }
  // Ends the cinematic after one second, well before the shortest one finishes at 5.7, so the
  // effects of an end do not depend on playing it through. startCinematic must come first, since
  // it resets the time and sets the number that endCinematic acts on.
  void end(int cinematic) {
    startCinematic(game, cinematic);
    game.cinematic.cinematicTime = 1;
    endCinematic(game);
  }
  Game game;
};

TEST_F(CinematicEnd, EachEndPostsItsTextAndReturnsTheCameraToThePlayer) {
  const std::u16string texts[] = {u"Sigue el radar hasta el fusible.", u"Ve hasta la terminal y comprueba la baliza.",
                                  u"Prólogo completado. Nerea te espera en la terminal.",
                                  u"Capítulo I completado · +500 € · Visita a Mateo.",
                                  u"Capítulo II completado · +900 € · Pulsa M para otro encargo."};
  for (int n = 1; n <= 5; ++n) {
    end(n);
    EXPECT_EQ(game.cinematic.cinematicId, 0);
    EXPECT_EQ(game.ui.notificationText, texts[n - 1]) << n;
    // The follow camera jumped back behind the player.
    EXPECT_NEAR(game.camera.cameraTarget.x, game.player.playerPos.x + 0.5f, 0.6f) << n;
    EXPECT_NEAR(game.camera.cameraTarget.z, game.player.playerPos.z, 0.6f) << n;
  }
}

TEST_F(CinematicEnd, OpeningAndPrologueEndingAreSaved) {
  end(2);
  EXPECT_FALSE(std::filesystem::exists(game.savePath));  // cinematic 2 saves nothing
  end(1);
  EXPECT_TRUE(game.progress.openingSeen);
  // Compared byte for byte, so the order of the keys and the CRLF line ends are part of the
  // format.
  EXPECT_EQ(read(game.savePath), "[Partida]\r\nCartera=0\r\nApertura=1\r\nPrologo=0\r\nFinal=0\r\nHistoria06=0\r\n");
  game.progress.prologueDone = true;
  game.progress.jobStage = 3;
  // Rain, so the cloudy weather checked below has to come from the end of cinematic 3.
  game.clock.weather = Weather::rain;
  end(3);
  EXPECT_TRUE(game.progress.prologueEndingSeen);
  EXPECT_EQ(game.clock.weather, Weather::cloudy);
  // Prologo carries the job stage, and Final turns to 1 only because the end has marked the
  // prologue's ending as seen. Apertura keeps the 1 from the earlier end.
  EXPECT_EQ(read(game.savePath), "[Partida]\r\nCartera=0\r\nApertura=1\r\nPrologo=3\r\nFinal=1\r\nHistoria06=0\r\n");
}

TEST_F(CinematicEnd, WithoutSavingTheEndsSaySo) {
  // The subfolder is never created, so the write fails. The progress flags must still be set in
  // memory, and only the banner tells the player.
  game.savePath = folder / "falta" / "partida-native.ini";
  end(1);
  EXPECT_TRUE(game.progress.openingSeen);
  EXPECT_EQ(game.ui.notificationText, u"Sigue el radar hasta el fusible. Guardado no disponible.");
  game.progress.prologueDone = true;
  end(3);
  EXPECT_TRUE(game.progress.prologueEndingSeen);
  // Here the failure is worked into a different, shorter text, while the opening adds a sentence
  // to its usual one.
  EXPECT_EQ(game.ui.notificationText, u"Prólogo completado · Guardado no disponible");
}

}  // namespace
