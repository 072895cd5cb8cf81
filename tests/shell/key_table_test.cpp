/*
 * Follows input events into the key tables, the mouse deltas and the panel state of Game. onKey
 * records a press as held and as pending, and beginFrameInput turns the pending presses into
 * keyPressed for one update. Opening a panel or losing focus clears what was held, so a key whose
 * release goes elsewhere cannot stay stuck. Window events reach the same state through
 * handleWindowEvent, which also accepts a null game.
 */
#include <gtest/gtest.h>

#include "shell/game.h"
#include "shell/shell.h"
#include "shell/virtual_keys.h"

namespace {

TEST(KeyTables, HeldKeyCountsAsPressedInOneUpdateOnly) {
  Game game;
  onKey(game, 'W', true, false);
  // Repeats before the update add nothing to the first press: keyPressed is expected to be 1, not
  // 6.
  for (int repeat = 0; repeat < 5; ++repeat) onKey(game, 'W', true, true);
  beginFrameInput(game);
  EXPECT_EQ(game.keyPressed['W'], 1);
  EXPECT_EQ(game.keyDown['W'], 1);
  // A repeat after the update keeps the key held but must not make a new press, or holding W would
  // trigger its action again.
  onKey(game, 'W', true, true);
  beginFrameInput(game);
  EXPECT_EQ(game.keyPressed['W'], 0);
  EXPECT_EQ(game.keyDown['W'], 1);
}

TEST(KeyTables, PressAndReleaseBetweenUpdatesIsPressedButNotHeld) {
  Game game;
  onKey(game, vk::leftButton, true, false);
  // The release clears keyDown but leaves the pending press, so a click shorter than one frame
  // still reaches the update.
  onKey(game, vk::leftButton, false, false);
  beginFrameInput(game);
  EXPECT_EQ(game.keyPressed[vk::leftButton], 1);
  EXPECT_EQ(game.keyDown[vk::leftButton], 0);
}

TEST(KeyTables, OpeningThePanelClearsHeldKeysAndPanelKeysNeverReachTheTables) {
  Game game;
  game.weaponWheelOpen = true;
  game.aiming = true;
  game.mouseDeltaX = 40;
  onKey(game, 'W', true, false);
  // T opens the chat while W is still held, so both the held and the pending entry of W have to
  // go, along with aiming, the weapon wheel and unused mouse motion.
  onKey(game, 'T', true, false);
  EXPECT_EQ(game.panelMode, PanelMode::chat);
  EXPECT_EQ(game.keyDown['W'], 0);
  EXPECT_EQ(game.keyPressedPending['W'], 0);
  EXPECT_FALSE(game.weaponWheelOpen);
  EXPECT_FALSE(game.aiming);
  EXPECT_EQ(game.mouseDeltaX, 0);
  onKey(game, 'D', true, false);
  onKey(game, 'W', false, false);
  EXPECT_EQ(game.keyDown['D'], 0);
  EXPECT_EQ(game.keyPressedPending['D'], 0);
}

TEST(KeyTables, F8TogglesTheConsoleInEveryModeAndRestoresThePanelBefore) {
  Game game;
  onKey(game, 'T', true, false);
  onKey(game, vk::f8, true, false);
  EXPECT_EQ(game.panelMode, PanelMode::console);
  EXPECT_EQ(game.panelModeBeforeConsole, PanelMode::chat);
  onKey(game, vk::f8, true, true);  // auto-repeat does not toggle again
  EXPECT_EQ(game.panelMode, PanelMode::console);
  // Closing the console returns to the remembered chat and resets the memory to none.
  onKey(game, vk::f8, true, false);
  EXPECT_EQ(game.panelMode, PanelMode::chat);
  EXPECT_EQ(game.panelModeBeforeConsole, PanelMode::none);
}

TEST(KeyTables, ConsoleFromTheKeyboardLogsResolutionFrameRateAndJobStage) {
  Game game;
  game.renderer.width = 1280;
  game.renderer.height = 720;
  // The log shows a whole number, so 59.6 is rounded to 60.
  game.fps = 59.6f;
  game.jobStage = 2;
  onKey(game, vk::f8, true, false);
  ASSERT_EQ(game.consoleEntries.size(), 1u);
  EXPECT_EQ(game.consoleEntries.back().text, u"1280 × 720 · 60 FPS · tramo 2");
  EXPECT_EQ(game.consoleEntries.back().level, logInformation);
}

TEST(KeyTables, FocusLossPausesAndForgetsHeldInput) {
  Game game;
  onKey(game, 'W', true, false);
  game.mouseDeltaY = 7;
  game.weaponWheelOpen = true;
  focusLost(game);
  EXPECT_TRUE(game.paused);
  EXPECT_EQ(game.keyDown['W'], 0);
  EXPECT_EQ(game.keyPressedPending['W'], 0);
  EXPECT_EQ(game.mouseDeltaY, 0);
  EXPECT_FALSE(game.weaponWheelOpen);
  EXPECT_EQ(game.audio.soundPaused, 1);
}

TEST(KeyTables, RawMotionCountsOnlyWhileCaptured) {
  Game game;
  WindowEvent motion;
  motion.kind = WindowEventKind::rawMotion;
  motion.motionX = 5;
  motion.motionY = -3;
  handleWindowEvent(&game, motion);
  EXPECT_EQ(game.mouseDeltaX, 0);
  game.mouseCaptured = true;
  // The two events are added up: 2 * 5 = 10 and 2 * -3 = -6.
  handleWindowEvent(&game, motion);
  handleWindowEvent(&game, motion);
  EXPECT_EQ(game.mouseDeltaX, 10);
  EXPECT_EQ(game.mouseDeltaY, -6);
}

TEST(KeyTables, EventsBeforeStartUpChangeNothingButCloseStillEndsTheLoop) {
  WindowEvent key;
  key.kind = WindowEventKind::key;
  key.key = 'W';
  key.down = true;
  EXPECT_FALSE(handleWindowEvent(nullptr, key));
  WindowEvent close;
  // The return value tells the loop to end, so closing works even without a game.
  close.kind = WindowEventKind::close;
  EXPECT_TRUE(handleWindowEvent(nullptr, close));
}

TEST(KeyTables, WheelNotchesCollectRemaindersWhileTheWeaponWheelIsOpen) {
  Game game;
  mouseWheel(game, 120);
  EXPECT_EQ(game.wheelNotches, 0);  // ignored with the wheel closed
  game.weaponWheelOpen = true;
  // A notch is 120 units. The first 60 wait in wheelRemainder and the second 60 complete the
  // notch.
  mouseWheel(game, 60);
  EXPECT_EQ(game.wheelNotches, 0);
  mouseWheel(game, 60);
  EXPECT_EQ(game.wheelNotches, 1);
  EXPECT_EQ(game.wheelRemainder, 0);
  // One whole notch of -120 is taken from -200, which brings the count from 1 to 0 and leaves -80
  // as the remainder.
  mouseWheel(game, -200);
  EXPECT_EQ(game.wheelNotches, 0);
  EXPECT_EQ(game.wheelRemainder, -80);
}

}  // namespace
