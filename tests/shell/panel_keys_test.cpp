/*
 * Checks the keys and the mouse wheel of the administration and console panels. Each test sets
 * panelMode directly, because that mode decides what onKey and mouseWheel do with the input, and
 * then reads the selection, queue or scroll position back from game.panels. The scroll limits
 * depend on how many entries were logged beforehand.
 */
#include <gtest/gtest.h>

#include "log/log.h"
#include "shell/game.h"
#include "shell/shell.h"

namespace {

void press(Game& game, int key, bool repeat = false) { onKey(game, key, true, repeat); }

// The entries share one text yet count separately; the scroll limits expected below rely on that.
void fillConsole(Game& game, int entries) {
  for (int index = 0; index < entries; ++index) logToConsole(game.panels, logInformation, u"línea");
}

TEST(AdministrationPanel, SelectionWrapsAndActionsQueueUpToSixteen) {
  Game game;
  game.panels.panelMode = PanelMode::administration;
  // The selection runs from 0 to 5, so up from 0 wraps to 5 and down from there returns to 0.
  // Digits count from one: '4' selects 3.
  press(game, vk::up);
  EXPECT_EQ(game.panels.adminSelection, 5);
  press(game, vk::down);
  EXPECT_EQ(game.panels.adminSelection, 0);
  press(game, '4');
  EXPECT_EQ(game.panels.adminSelection, 3);
  press(game, '4', true);  // repeats do not queue
  // Twenty presses run past the queue's limit of 16; the excess is dropped.
  for (int index = 0; index < 20; ++index) press(game, vk::enter);
  EXPECT_EQ(game.panels.pendingAdminActions.size(), 16u);
  EXPECT_EQ(game.panels.pendingAdminActions.front(), 3);
  press(game, vk::escape);
  EXPECT_EQ(game.panels.panelMode, PanelMode::chat);  // back to the chat
}

// Scroll 0 shows the newest entries, and larger values go back towards older ones.
struct ConsoleKeyCase {
  int key;
  int scrollBefore;
  int expectedScroll;
};

class ConsoleKeys : public testing::TestWithParam<ConsoleKeyCase> {};

TEST_P(ConsoleKeys, ScrollStaysWithinTheEntries) {
  Game game;
  fillConsole(game, 40);  // 24 lines can be scrolled back
  game.panels.panelMode = PanelMode::console;
  game.panels.consoleScroll = GetParam().scrollBefore;
  press(game, GetParam().key);
  EXPECT_EQ(game.panels.consoleScroll, GetParam().expectedScroll);
}

// A page is 15 lines: up from 15 would reach 30 and stops at 24, down from 10 would reach -5 and
// stops at 0. Home goes to the oldest entries, end to the newest.
INSTANTIATE_TEST_SUITE_P(Keys, ConsoleKeys,
                         testing::Values(ConsoleKeyCase{vk::pageUp, 0, 15}, ConsoleKeyCase{vk::pageUp, 15, 24},
                                         ConsoleKeyCase{vk::pageDown, 10, 0}, ConsoleKeyCase{vk::up, 24, 24},
                                         ConsoleKeyCase{vk::down, 0, 0}, ConsoleKeyCase{vk::home, 3, 24},
                                         ConsoleKeyCase{vk::end, 20, 0}));

TEST(ConsolePanel, ColumnsMoveInStepsOfTwelveUpTo340) {
  Game game;
  game.panels.panelMode = PanelMode::console;
  // 40 steps of 12 would make 480. The limit 340 is no multiple of 12, so the last step is cut
  // short and one step left gives 328, not 324.
  for (int index = 0; index < 40; ++index) press(game, vk::right);
  EXPECT_EQ(game.panels.consoleColumn, 340);
  press(game, vk::left);
  EXPECT_EQ(game.panels.consoleColumn, 328);
}

TEST(ConsolePanel, WheelScrollsOlderEntriesWithClamping) {
  Game game;
  fillConsole(game, 20);
  game.panels.panelMode = PanelMode::console;
  // With 20 entries only 4 lines can be scrolled back: 360 units are three notches, and the ten
  // after that stop at 4.
  mouseWheel(game, 360);
  EXPECT_EQ(game.panels.consoleScroll, 3);
  mouseWheel(game, 1200);
  EXPECT_EQ(game.panels.consoleScroll, 4);
  mouseWheel(game, -100);  // less than a notch: no change
  EXPECT_EQ(game.panels.consoleScroll, 4);
  mouseWheel(game, -2400);
  EXPECT_EQ(game.panels.consoleScroll, 0);
}

}  // namespace
