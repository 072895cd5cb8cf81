/*
 * Checks how window events become per-update input. onKey records held keys in keyDown and new
 * presses in keyPressedPending, and beginFrameInput turns the pending presses into keyPressed for
 * a single update. Panels, focus loss and mouse capture decide whether input reaches these tables
 * at all, and the first two also wipe what was gathered. Tests that read keyPressed must therefore
 * call beginFrameInput first.
 */
#include <gtest/gtest.h>

#include "shell/game.h"
#include "shell/shell.h"

namespace {

TEST(KeyTables, HeldKeyCountsAsPressedInOneUpdateOnly) {
  Game game;
  onKey(game, 'W', true, false);
  for (int repeat = 0; repeat < 5; ++repeat) onKey(game, 'W', true, true);
  beginFrameInput(game.input, game.shell);
  EXPECT_EQ(game.input.keyPressed['W'], 1);
  EXPECT_EQ(game.input.keyDown['W'], 1);
  // A repeat that arrives after the press was consumed must not count as a new press, though the
  // key stays held.
  onKey(game, 'W', true, true);
  beginFrameInput(game.input, game.shell);
  EXPECT_EQ(game.input.keyPressed['W'], 0);
  EXPECT_EQ(game.input.keyDown['W'], 1);
}

// The release clears the held state at once but leaves the pending press, so a click shorter than
// one frame is not lost.
TEST(KeyTables, PressAndReleaseBetweenUpdatesIsPressedButNotHeld) {
  Game game;
  onKey(game, vk::leftButton, true, false);
  onKey(game, vk::leftButton, false, false);
  beginFrameInput(game.input, game.shell);
  EXPECT_EQ(game.input.keyPressed[vk::leftButton], 1);
  EXPECT_EQ(game.input.keyDown[vk::leftButton], 0);
}

TEST(KeyTables, OpeningThePanelClearsHeldKeysAndPanelKeysNeverReachTheTables) {
  Game game;
  // Leaves a wheel, an aim and some mouse motion in progress, to show that opening the panel ends
  // them along with the held keys.
  game.combat.weaponWheelOpen = true;
  game.combat.aiming = true;
  game.input.mouseDeltaX = 40;
  onKey(game, 'W', true, false);
  onKey(game, 'T', true, false);
  EXPECT_EQ(game.panels.panelMode, PanelMode::chat);
  EXPECT_EQ(game.input.keyDown['W'], 0);
  EXPECT_EQ(game.input.keyPressedPending['W'], 0);
  EXPECT_FALSE(game.combat.weaponWheelOpen);
  EXPECT_FALSE(game.combat.aiming);
  EXPECT_EQ(game.input.mouseDeltaX, 0);
  onKey(game, 'D', true, false);
  // W is released while the chat has the keyboard, which is why opening the panel has to clear the
  // held state itself.
  onKey(game, 'W', false, false);
  EXPECT_EQ(game.input.keyDown['D'], 0);
  EXPECT_EQ(game.input.keyPressedPending['D'], 0);
}

TEST(KeyTables, F8TogglesTheConsoleInEveryModeAndRestoresThePanelBefore) {
  Game game;
  onKey(game, 'T', true, false);
  onKey(game, vk::f8, true, false);
  EXPECT_EQ(game.panels.panelMode, PanelMode::console);
  // The mode to return to is stored while the console is open and reset to none once it closes.
  EXPECT_EQ(game.panels.panelModeBeforeConsole, PanelMode::chat);
  onKey(game, vk::f8, true, true);  // auto-repeat does not toggle again
  EXPECT_EQ(game.panels.panelMode, PanelMode::console);
  onKey(game, vk::f8, true, false);
  EXPECT_EQ(game.panels.panelMode, PanelMode::chat);
  EXPECT_EQ(game.panels.panelModeBeforeConsole, PanelMode::none);
}

TEST(KeyTables, ConsoleFromTheKeyboardLogsResolutionFrameRateAndJobStage) {
  Game game;
  game.renderer.width = 1280;
  game.renderer.height = 720;
  // The rate is rounded for display, so 59.6 reads as 60; opening the console is what adds this
  // single entry.
  game.shell.fps = 59.6f;
  game.progress.jobStage = 2;
  onKey(game, vk::f8, true, false);
  ASSERT_EQ(game.panels.consoleEntries.size(), 1u);
  EXPECT_EQ(game.panels.consoleEntries.back().text, u"1280 × 720 · 60 FPS · tramo 2");
  EXPECT_EQ(game.panels.consoleEntries.back().level, logInformation);
}

// Focus loss has to clear the held keys itself, since a key let go in another window may never
// report its release here. It pauses both the game and the sound.
TEST(KeyTables, FocusLossPausesAndForgetsHeldInput) {
  Game game;
  onKey(game, 'W', true, false);
  game.input.mouseDeltaY = 7;
  game.combat.weaponWheelOpen = true;
  focusLost(game);
  EXPECT_TRUE(game.ui.paused);
  EXPECT_EQ(game.input.keyDown['W'], 0);
  EXPECT_EQ(game.input.keyPressedPending['W'], 0);
  EXPECT_EQ(game.input.mouseDeltaY, 0);
  EXPECT_FALSE(game.combat.weaponWheelOpen);
  EXPECT_EQ(game.audio.soundPaused, 1);
}

TEST(KeyTables, RawMotionCountsOnlyWhileCaptured) {
  Game game;
  WindowEvent motion;
  motion.kind = WindowEventKind::rawMotion;
  motion.motionX = 5;
  motion.motionY = -3;
  // Motion before capture is dropped rather than saved up: two later events of (5, -3) give (10,
  // -6), not (15, -9).
  handleWindowEvent(&game, motion);
  EXPECT_EQ(game.input.mouseDeltaX, 0);
  game.shell.mouseCaptured = true;
  handleWindowEvent(&game, motion);
  handleWindowEvent(&game, motion);
  EXPECT_EQ(game.input.mouseDeltaX, 10);
  EXPECT_EQ(game.input.mouseDeltaY, -6);
}

TEST(KeyTables, EventsBeforeStartUpChangeNothingButCloseStillEndsTheLoop) {
  WindowEvent key;
  key.kind = WindowEventKind::key;
  key.key = 'W';
  key.down = true;
  // The result tells the loop whether to end. With no game yet, a key is ignored and returns
  // false, while close returns true.
  EXPECT_FALSE(handleWindowEvent(nullptr, key));
  WindowEvent close;
  close.kind = WindowEventKind::close;
  EXPECT_TRUE(handleWindowEvent(nullptr, close));
}

TEST(KeyTables, WheelNotchesCollectRemaindersWhileTheWeaponWheelIsOpen) {
  Game game;
  mouseWheel(game, 120);
  EXPECT_EQ(game.input.wheelNotches, 0);  // ignored with the wheel closed
  game.combat.weaponWheelOpen = true;
  // One notch is 120 units, so two halves make one.
  mouseWheel(game, 60);
  EXPECT_EQ(game.input.wheelNotches, 0);
  mouseWheel(game, 60);
  EXPECT_EQ(game.input.wheelNotches, 1);
  EXPECT_EQ(game.input.wheelRemainder, 0);
  // -200 is one whole notch back, taking the count from 1 to 0, and the remaining -80 is kept with
  // its sign for the next event.
  mouseWheel(game, -200);
  EXPECT_EQ(game.input.wheelNotches, 0);
  EXPECT_EQ(game.input.wheelRemainder, -80);
}

}  // namespace
