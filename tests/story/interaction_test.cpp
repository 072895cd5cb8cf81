// The interaction key: the rooms and their counters, the chapter steps, the prologue and job
// stops, the car door as the fallback, and the job request.

#include <gtest/gtest.h>

#include "../log/log_folder.h"
#include "city/city.h"
#include "shell/game.h"
#include "story/story.h"

namespace {

// Shared set-up for the key tests: a game with a writable save, the opening already seen and the
// car far away. The car matters because its door is the last thing the key tries, so a car nearby
// would turn a "nothing happens" case into getting in.
class Interaction : public LogFolder {
 protected:
  void SetUp() override {
    LogFolder::SetUp();
    // A save does not create its folder, so it has to be there for the tests that read the file
    // back.
    std::filesystem::create_directories(folder);
    game.savePath = folder / "partida-native.ini";
    game.progress.openingSeen = true;
    game.playerCar.carPos = {150, 0, 150};  // out of reach unless a test moves it
  }
  // After the prologue, with chapter step s current.
  void atChapterStep(int step) {
    game.progress.prologueDone = game.progress.prologueEndingSeen = true;
    // Stages 0 to 2 are the three stops and 3 means none is left, so the job stops do not compete
    // with the chapter step for the key.
    game.progress.jobStage = 3;
    game.progress.chapterStep = step;
  }
  // The player in the car at a point, moving at a planar speed.
  void driveAt(Float3 point, float forward, float sideways = 0) {
    game.player.inCar = true;
    // While driving, the player and the car share one position, so both are set; setting only one
    // would leave the reach checks and the car in different places.
    game.playerCar.carPos = point;
    game.player.playerPos = point;
    game.playerCar.carSpeed = forward;
    game.playerCar.carDrive.lateralSpeed = sideways;
  }
  // Points the save at a subfolder that is never created, so every later save in the test fails.
  void breakSaving() { game.savePath = folder / "falta" / "partida-native.ini"; }
  std::string saved() const { return read(game.savePath); }

  Game game;
};

Float3 from(const std::array<float, 3>& p) { return {p[0], p[1], p[2]}; }

TEST_F(Interaction, DoorsOpenWithinTheirRadiusOnFootOnly) {
  struct Case {
    int room;
    float offset;  // along x from the door point
    bool inCar;
    bool enters;
  } cases[] = {{0, 0, false, true}, {0, 1.64f, false, true}, {0, 1.66f, false, false}, {1, -1.6f, false, true},
               {2, 0.5f, false, true}, {0, 0, true, false}};
  for (const Case& c : cases) {
    // A new Game for each row, since a successful entry changes the room, the position and the
    // camera that the next row starts from.
    Game fresh;
    fresh.playerCar.carPos = {150, 0, 150};
    const InteriorInfo& info = kInteriors[static_cast<std::size_t>(c.room)];
    fresh.player.playerPos = {info.doorPoint.x + c.offset, info.doorPoint.y, info.doorPoint.z};
    fresh.player.inCar = c.inCar;
    // In the car row the player is exactly on the door point, so only being in the car can be the
    // reason for the refusal.
    if (c.inCar) fresh.playerCar.carPos = fresh.player.playerPos;
    EXPECT_EQ(useInterior(fresh), c.enters) << c.room << " " << c.offset;
    EXPECT_EQ(fresh.player.interiorIndex, c.enters ? c.room : -1) << c.room << " " << c.offset;
    if (!c.enters) continue;
    EXPECT_FLOAT_EQ(fresh.player.playerPos.x, info.entryPoint.x);
    EXPECT_FLOAT_EQ(fresh.player.playerPos.z, info.entryPoint.z);
    // The place to return to is where the player stood, offset included, not the door point.
    // Leaving puts the player back there.
    EXPECT_FLOAT_EQ(fresh.player.outdoorReturnPos.x, info.doorPoint.x + c.offset);
    EXPECT_FLOAT_EQ(fresh.camera.cameraYaw, info.entryFacing);
    EXPECT_FLOAT_EQ(fresh.player.playerFacing, info.entryFacing);
  }
}

TEST_F(Interaction, EnteringPutsTheWeaponAwayAndClearsTheBanner) {
  game.player.playerPos = kInteriors[0].doorPoint;
  // The weapon, reload, aim and walk are all made active first, so that each zero or false below
  // shows something entering has reset.
  game.combat.weaponIndex = game.combat.wheelSelection = 2;
  game.combat.reloading = game.combat.aiming = true;
  game.player.walkBlend = 0.7f;
  postNotification(game.ui, u"Nublado");
  interact(game);
  EXPECT_EQ(game.player.interiorIndex, 0);
  EXPECT_EQ(game.combat.weaponIndex, 0);
  EXPECT_EQ(game.combat.wheelSelection, 0);
  EXPECT_FALSE(game.combat.reloading);
  EXPECT_FALSE(game.combat.aiming);
  EXPECT_EQ(game.player.walkBlend, 0.0f);
  // Only the timer is checked: a time of 0 is what takes the weather banner away.
  EXPECT_EQ(game.ui.notificationTimer, 0.0f);
}

TEST_F(Interaction, WantedPlayersAreTurnedAwayAtTheDoor) {
  game.player.playerPos = kInteriors[0].doorPoint;
  // One star is enough to be refused; the player stays outside and is told why.
  game.police.wantedLevel = 1;
  interact(game);
  EXPECT_EQ(game.player.interiorIndex, -1);
  EXPECT_EQ(game.ui.notificationText, u"Pierde a la policía antes de entrar.");
}

TEST_F(Interaction, LeavingReturnsToTheStreetAtTheExitOnly) {
  const Float3 street{-8.6f, 0.162f, 20.4f};
  struct Case {
    float offset;  // along z from the exit point
    bool leaves;
  } cases[] = {{0, true}, {1.11f, true}, {-1.13f, false}};
  // The exit reaches somewhere between 1.11 and 1.13 from its point, so the last two rows sit on
  // either side of the limit.
  for (const Case& c : cases) {
    Game inside;
    inside.player.interiorIndex = 0;
    // The room is set directly here instead of being entered, so the street position that entering
    // would have stored is given by hand.
    inside.player.outdoorReturnPos = street;
    inside.player.playerPos = {kInteriors[0].exitPoint.x, 0, kInteriors[0].exitPoint.z + c.offset};
    // The result is true even when the player is too far from the exit and stays inside. It tells
    // the caller that the room has used the key, not that the player has left.
    EXPECT_TRUE(useInterior(inside));  // indoors the key is always taken
    EXPECT_EQ(inside.player.interiorIndex, c.leaves ? -1 : 0) << c.offset;
    if (!c.leaves) continue;
    EXPECT_FLOAT_EQ(inside.player.playerPos.z, street.z);
    EXPECT_FLOAT_EQ(inside.camera.cameraYaw, kInteriors[0].exitFacing);
  }
}

TEST_F(Interaction, CafeCounterSellsCoffeeForFiveEuros) {
  struct Case {
    int money;
    float health;
    float offset;  // from the counter point along x
    int moneyAfter;
    float healthAfter;
    std::u16string text;
  } cases[] = {
      {3, 50, 0, 3, 50, u"El café cuesta 5 €."},
      {5, 50, 0, 0, 85, u"Café de Rosa · +35 de salud · −5 €"},
      {20, 80, 1.6f, 15, 100, u"Café de Rosa · +35 de salud · −5 €"},
      {20, 100, 0, 20, 100, u"Rosa: El café está recién hecho."},
      {20, 50, 1.7f, 20, 50, u""},  // out of reach: nothing
  };
  // A sale needs at least 5 euros and health below 100. From 80 the 35 points would make 115, and
  // health stops at 100 while the full price is still paid. At full health nothing is sold and
  // Rosa only talks. The counter reaches at least 1.6 but not 1.7.
  for (const Case& c : cases) {
    game.player.interiorIndex = 0;
    game.progress.money = c.money;
    game.combat.health = c.health;
    // Cleared for each row, or the last one would still show the text of the row before it.
    game.ui.notificationText.clear();
    game.player.playerPos = {kInteriors[0].counterPoint.x + c.offset, 0, kInteriors[0].counterPoint.z};
    interact(game);
    EXPECT_EQ(game.progress.money, c.moneyAfter) << c.money << " " << c.offset;
    EXPECT_FLOAT_EQ(game.combat.health, c.healthAfter) << c.money << " " << c.offset;
    EXPECT_EQ(game.ui.notificationText, c.text) << c.money << " " << c.offset;
  }
  // The 15 comes from the third row, 20 - 5. The last two rows sold nothing and wrote nothing, or
  // the file would say 20.
  EXPECT_EQ(saved(), "[Partida]\r\nCartera=15\r\nApertura=1\r\nPrologo=0\r\nFinal=0\r\nHistoria06=0\r\n");
}

TEST_F(Interaction, WorkshopRepairsFreeAnyCarBelowFullIntegrity) {
  struct Case {
    float health;
    bool repaired;
  } cases[] = {{0, true}, {40, true}, {99.5f, true}, {100, false}};
  // Any loss counts: 99.5 is repaired and only exactly 100 is turned down. A wreck at 0 is
  // repaired as well.
  for (const Case& c : cases) {
    game.player.interiorIndex = 1;
    game.player.playerPos = kInteriors[1].counterPoint;
    game.progress.money = 7;
    game.playerCar.carHealth = c.health;
    game.playerCar.carFrontDamage = 30;
    game.playerCar.carRearDamage = 12;
    game.playerCar.carDamageCooldown = game.playerCar.crashEffectTime = 0.5f;
    interact(game);
    EXPECT_EQ(game.playerCar.carHealth, c.repaired ? 100.0f : c.health) << c.health;
    // One sum covers the four leftovers of a crash. After a repair it must be 0; without one it
    // keeps 30 + 12 + 0.5 + 0.5 = 43, so the refusal must not clear the damage marks either.
    const float left = game.playerCar.carFrontDamage + game.playerCar.carRearDamage + game.playerCar.carDamageCooldown + game.playerCar.crashEffectTime;
    EXPECT_EQ(left, c.repaired ? 0.0f : 30 + 12 + 0.5f + 0.5f) << c.health;
    EXPECT_EQ(game.progress.money, 7) << c.health;
    const std::u16string_view said =
        c.repaired ? u"Dani ha reparado tu Zidav UV." : u"Dani: Tu coche está en buen estado.";
    EXPECT_EQ(game.ui.notificationText, said) << c.health;
  }
}

TEST_F(Interaction, OfficeShowsTheNotice) {
  game.player.interiorIndex = 2;
  game.player.playerPos = kInteriors[2].counterPoint;
  interact(game);
  EXPECT_EQ(game.ui.notificationText, u"AVISO · Las pruebas de radio del puerto se hacen en la caseta.");
}

TEST_F(Interaction, InsideAwayFromExitAndCounterNothingHappens) {
  game.player.interiorIndex = 0;
  // This point is inside the room but out of reach of both the exit and the counter.
  game.player.playerPos = {316, 0, 2};
  game.playerCar.carPos = {316, 0, 3};  // even a car beside the player would not open
  interact(game);
  EXPECT_EQ(game.player.interiorIndex, 0);
  EXPECT_EQ(game.playerCar.carTransition, CarTransition::idle);
  EXPECT_TRUE(game.ui.notificationText.empty());
}

TEST_F(Interaction, PrologueStagesSaveAndStartTheirCinematics) {
  game.player.playerPos = from(missionStages[0].point);
  interact(game);
  EXPECT_EQ(game.progress.jobStage, 1);
  EXPECT_EQ(game.ui.notificationText, u"Fusible en la mochila. Llévalo a Mateo.");
  EXPECT_EQ(saved(), "[Partida]\r\nCartera=0\r\nApertura=1\r\nPrologo=1\r\nFinal=0\r\nHistoria06=0\r\n");

  game.player.playerPos = {126, 0, -55.5f};  // 4.5 m from the port
  interact(game);
  EXPECT_EQ(game.progress.jobStage, 2);
  EXPECT_EQ(game.cinematic.cinematicId, 2);
  EXPECT_EQ(saved(), "[Partida]\r\nCartera=0\r\nApertura=1\r\nPrologo=2\r\nFinal=0\r\nHistoria06=0\r\n");
  // Ends cinematic 2 before the last stop, so the number 3 checked below belongs to the press at
  // the terminal.
  endCinematic(game);

  // Finishing the prologue sets the clock back from 21 to 20.1.
  game.clock.timeOfDay = 21;
  game.player.playerPos = from(missionStages[2].point);
  interact(game);
  EXPECT_TRUE(game.progress.prologueDone);
  EXPECT_EQ(game.progress.jobStage, 3);
  EXPECT_EQ(game.progress.money, 750);
  EXPECT_FLOAT_EQ(game.clock.timeOfDay, 20.1f);
  EXPECT_EQ(game.cinematic.cinematicId, 3);
  // Final is still 0 although the prologue is done: this save comes before the ending has played,
  // and only the end of cinematic 3 marks it as seen.
  EXPECT_EQ(saved(), "[Partida]\r\nCartera=750\r\nApertura=1\r\nPrologo=3\r\nFinal=0\r\nHistoria06=0\r\n");
}

TEST_F(Interaction, TheFirstStopNeedsThePlayerOnFoot) {
  // The car stands exactly on the first stop, so distance cannot be what rules the stop out.
  driveAt(from(missionStages[0].point), 0);
  interact(game);
  EXPECT_EQ(game.progress.jobStage, 0);
  EXPECT_EQ(game.playerCar.carTransition, CarTransition::leaving);  // the door fallback: getting out
}

TEST_F(Interaction, TheTerminalFromTheCarOnlyWhenItIsSlow) {
  game.progress.jobStage = 2;
  // Forward and sideways speed count together: the square root of 1.6 * 1.6 + 1.2 * 1.2 is 2. The
  // limit lies between the 1.5 accepted below and this 2.
  driveAt({200, 0, -53}, 1.6f, 1.2f);  // planar 2 m/s
  interact(game);
  EXPECT_EQ(game.progress.jobStage, 2);
  EXPECT_EQ(game.ui.notificationText, u"Detén el coche para bajarte.");
  // Too fast for the stop also means too fast for the door, so the refused press does not start
  // getting out.
  EXPECT_EQ(game.playerCar.carTransition, CarTransition::idle);
  game.playerCar.carSpeed = 1.5f;
  game.playerCar.carDrive.lateralSpeed = 0;
  interact(game);
  EXPECT_TRUE(game.progress.prologueDone);
  EXPECT_EQ(game.progress.money, 750);
  EXPECT_EQ(game.playerCar.carSpeed, 0.0f);  // the car stops for the cinematic
  EXPECT_EQ(game.cinematic.cinematicId, 3);
}

// Each chapter step: where it is done, how near, on foot or from the car, what it says, pays and
// plays. Just inside the reach it completes, just beyond it or in the other way it does not.
TEST_F(Interaction, ChapterStepsRowByRow) {
  struct Row {
    Float3 point;
    float reach;
    bool car;
    std::u16string_view text;
    int reward;
    std::int32_t cinematic;
  } rows[] = {
      {{200, 0, -58}, 3.2f, false, u"Nerea: El registro de llamadas lo tiene Iván.", 0, 0},
      {{26, 0.185f, 17.5f}, 3.0f, false, u"Iván: Apunté quién se quedó sin línea.", 0, 0},
      {{200, 0, -58}, 3.2f, false, u"La voz del barrio completado · +500 €", 500, 4},
      {{127.4f, 0, -59}, 3.2f, false, u"Mateo: Llévate el receptor y mide en el cruce sur.", 0, 0},
      {{128, 0, 64}, 8.0f, true, u"Señal estable. Iván te espera en el lado norte de la plaza.", 0, 0},
      {{37, 0.185f, 13.05f}, 3.0f, false, u"Kilómetro cero completado · +900 €", 900, 5},
  };
  for (int step = 0; step < 6; ++step) {
    const Row& row = rows[step];
    struct Try {
      float offset;
      bool car;
      bool completes;
    } tries[] = {{row.reach + 0.05f, row.car, false}, {0, !row.car, false}, {row.reach - 0.05f, row.car, true}};
    // The two failing tries come before the good one. For step 4, with a reach of 8 by car, these
    // are 8.05 in the car, 0 on foot and then 7.95 in the car.
    for (const Try& t : tries) {
      // A completed try moves the step on, pays and may start a cinematic, so all of that is put
      // back before each try.
      atChapterStep(step);
      game.progress.money = 100;
      game.cinematic.cinematicId = 0;
      game.ui.notificationText.clear();
      game.player.inCar = false;
      // An earlier try may have left the car on the point itself, so it goes back out of the way.
      game.playerCar.carPos = {150, 0, 150};
      const Float3 at = row.point + Float3{t.offset, 0, 0};
      game.player.playerPos = at;
      if (t.car) driveAt(at, 0);
      // Calls the chapter step directly instead of interact, so that a refusal shows as false and
      // does not fall through to the car door.
      EXPECT_EQ(chapterInteract(game), t.completes) << step << " " << t.offset << " car " << t.car;
      EXPECT_EQ(game.progress.chapterStep, t.completes ? step + 1 : step) << step << " " << t.offset << " car " << t.car;
      if (!t.completes) continue;
      EXPECT_EQ(game.ui.notificationText, row.text) << step;
      EXPECT_EQ(game.progress.money, 100 + row.reward) << step;
      EXPECT_EQ(game.cinematic.cinematicId, row.cinematic) << step;
    }
  }
}

// The three stops of the prologue and of every delivery job: the first on foot within 4 m, the
// other two within 6 m, on foot or slowly in the car.
TEST_F(Interaction, MissionStopsAndTheirReach) {
  struct Row {
    Float3 point;
    float reach;
    bool byCar;
  } rows[] = {{{8.8f, 0, -12}, 4, false}, {{126, 0, -60}, 6, true}, {{200, 0, -58}, 6, true}};
  for (std::int32_t stage = 0; stage < 3; ++stage) {
    const Row& row = rows[stage];
    for (const bool car : {false, true}) {
      for (const float offset : {row.reach + 0.05f, row.reach - 0.05f}) {
        // Step 6 is past the last chapter step. At steps 0 and 2 the chapter would take the key at
        // the terminal, which is also the third stop here.
        atChapterStep(6);
        game.progress.jobStage = stage;
        game.player.inCar = false;
        // A refused press in the car ends at the door and starts getting out, so the transition is
        // reset before the next try.
        game.playerCar.carTransition = CarTransition::idle;
        game.playerCar.carPos = {150, 0, 150};
        const Float3 at = row.point + Float3{0, 0, offset};
        game.player.playerPos = at;
        if (car) driveAt(at, 0);
        interact(game);
        // Being near enough is not sufficient at the first stop: at stage 0 with an offset of 3.95
        // the player on foot moves on to stage 1, but in the car stays at 0. At stage 1, 5.95
        // works both ways.
        const bool reached = offset < row.reach && (!car || row.byCar);
        EXPECT_EQ(game.progress.jobStage, reached ? stage + 1 : stage) << stage << " " << offset << " car " << car;
      }
    }
  }
}

TEST_F(Interaction, ChapterStepsPayTheirRewardsAndPlayTheirCinematics) {
  atChapterStep(2);
  game.progress.money = 100;
  game.player.playerPos = {200, 0, -55};  // 3 m from the terminal, within 3.2
  interact(game);
  EXPECT_EQ(game.progress.chapterStep, 3);
  EXPECT_EQ(game.progress.money, 600);
  EXPECT_EQ(game.ui.notificationText, u"La voz del barrio completado · +500 €");
  EXPECT_EQ(game.cinematic.cinematicId, 4);
  // Historia06 already holds the new step and Cartera the reward, so the save is written after
  // both have changed. Final is 1 because atChapterStep marks the prologue's ending as seen.
  EXPECT_EQ(saved(), "[Partida]\r\nCartera=600\r\nApertura=1\r\nPrologo=3\r\nFinal=1\r\nHistoria06=3\r\n");

  atChapterStep(4);
  driveAt({128, 0, 57}, 1.9f);  // within 8 m, too fast
  interact(game);
  EXPECT_EQ(game.progress.chapterStep, 4);
  EXPECT_EQ(game.ui.notificationText, u"Detén el coche para medir la señal.");
  // 1.7 is slow enough and 1.9 was not, so the limit for measuring lies between them.
  game.playerCar.carSpeed = 1.7f;
  interact(game);
  EXPECT_EQ(game.progress.chapterStep, 5);
  EXPECT_EQ(game.ui.notificationText, u"Señal estable. Iván te espera en el lado norte de la plaza.");

  atChapterStep(5);
  // 900 more would make 100,000,400; the wallet stops at 100,000,000 and the step completes all
  // the same.
  game.progress.money = 99'999'500;
  game.player.inCar = false;
  game.player.playerPos = {37, 0.185f, 13.05f};
  interact(game);
  EXPECT_EQ(game.progress.money, 100'000'000);
  EXPECT_EQ(game.cinematic.cinematicId, 5);
}

TEST_F(Interaction, AFailedChapterSaveStillPaysAdvancesAndWarns) {
  atChapterStep(5);
  breakSaving();
  game.player.playerPos = {37, 0.185f, 13.05f};
  interact(game);
  EXPECT_EQ(game.progress.chapterStep, 6);
  EXPECT_EQ(game.progress.money, 900);
  // The banner keeps the completion text, and the failed save goes to the console and the log file
  // instead. The delivery jobs differ here: they report it in the banner.
  EXPECT_EQ(game.ui.notificationText, u"Kilómetro cero completado · +900 €");
  ASSERT_FALSE(game.panels.consoleEntries.empty());
  EXPECT_EQ(game.panels.consoleEntries.back().level, logWarning);
  EXPECT_EQ(game.panels.consoleEntries.back().text, u"El avance actual de la historia aún no se guardó.");
  EXPECT_NE(read(folder / "juego.log").find("El avance actual de la historia aún no se guardó."), std::string::npos);
}

TEST_F(Interaction, ADeliveryJobRunsItsThreeStopsAndPays) {
  atChapterStep(6);
  game.progress.money = 40;
  // A request turns the finished stage 3 back to 0, which makes the first stop active again.
  requestJob(game.progress, game.ui);
  ASSERT_EQ(game.progress.jobStage, 0);
  EXPECT_EQ(game.ui.notificationText, u"Nuevo encargo disponible en el bulevar.");
  // 3 m from the first stop at (8.8, -12), within its 4 m on foot.
  game.player.playerPos = {8.8f, 0, -9};
  interact(game);
  EXPECT_EQ(game.ui.notificationText, u"Paquete recogido. Llévalo al puerto.");
  // 5 m from the port and rolling at 0.5: within 6 m and slow enough to deliver without getting
  // out.
  driveAt({126, 0, -55}, 0.5f);
  interact(game);
  EXPECT_EQ(game.progress.jobStage, 2);
  EXPECT_EQ(game.ui.notificationText, u"Paquete entregado. Dirígete a la terminal.");
  // Broken only before the last stop, so the failed save is the one made on completion. The 750 is
  // still paid on top of the 40.
  breakSaving();
  driveAt({200, 0, -58}, 0);
  interact(game);
  EXPECT_EQ(game.progress.jobStage, 3);
  EXPECT_EQ(game.progress.money, 790);
  // The same stops start cinematics 2 and 3 in the prologue, but a delivery job plays none.
  EXPECT_EQ(game.cinematic.cinematicId, 0);
  EXPECT_EQ(game.ui.notificationText, u"Encargo completado · Guardado no disponible");
}

TEST_F(Interaction, JobsOnlyAfterBothChapters) {
  // One step is left at 5, so the request is refused with a hint and stage 3 stays as it was.
  atChapterStep(5);
  requestJob(game.progress, game.ui);
  EXPECT_EQ(game.progress.jobStage, 3);
  EXPECT_EQ(game.ui.notificationText, u"Completa los dos capítulos para desbloquear encargos libres.");
  game.progress.chapterStep = 6;
  requestJob(game.progress, game.ui);
  EXPECT_EQ(game.progress.jobStage, 0);
}

TEST_F(Interaction, FarFromEverythingOnFootNothingHappens) {
  game.player.playerPos = {60, 0, 30};
  game.playerCar.carPos = {60, 0, 33.7f};  // 3.7 m: too far for the door
  interact(game);
  EXPECT_EQ(game.playerCar.carTransition, CarTransition::idle);
  // With nothing in reach the key is silent, unlike the refusals above, which explain themselves
  // in the banner.
  EXPECT_TRUE(game.ui.notificationText.empty());
}

}  // namespace
