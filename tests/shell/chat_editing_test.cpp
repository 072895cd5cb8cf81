/*
 * Drives the chat's input line the way the window does: key presses go through onKey, typed
 * characters arrive one UTF-16 unit at a time through chatCharacter. Both change the same state in
 * game.panels, where the tests read the text, caret, history and sent lines. A chat must be open
 * before characters count, so each test opens it first, except the one that checks the closed
 * case.
 */
#include <gtest/gtest.h>

#include "shell/game.h"
#include "shell/shell.h"

namespace {

void type(Game& game, std::u16string_view text) {
  for (const char16_t unit : text) chatCharacter(game.panels, unit);
}

void press(Game& game, int key) { onKey(game, key, true, false); }

const std::u16string smile = u"\U0001F600";  // outside the basic plane: a surrogate pair

// The key press opens the chat and its character follows as a separate event. Only that first t is
// swallowed, so of "tt" one stays and the caret stands at 1.
TEST(ChatEditing, TheTThatOpenedTheChatIsDroppedButTheNextOneIsTyped) {
  Game game;
  press(game, 'T');
  type(game, u"tt");
  EXPECT_EQ(game.panels.chatInput, u"t");
  EXPECT_EQ(game.panels.chatCaret, 1u);
}

TEST(ChatEditing, ControlCharactersAndTheLimitAreRefused) {
  Game game;
  openChat(game.panels, false);
  // The literal is split after \x7F because a hex escape takes in every hex digit that follows,
  // and b is one.
  type(game, u"a\x01\x1F\x7F" u"b");
  EXPECT_EQ(game.panels.chatInput, u"ab");
  // 2 + 178 units reach the limit of 180 exactly; the next character is refused and does not
  // displace the last one.
  type(game, std::u16string(178, u'x'));
  EXPECT_EQ(game.panels.chatInput.size(), 180u);
  type(game, u"y");
  EXPECT_EQ(game.panels.chatInput.size(), 180u);
  EXPECT_EQ(game.panels.chatInput.back(), u'x');
}

TEST(ChatEditing, CharactersOutsideTheChatAreIgnored) {
  Game game;
  type(game, u"abc");
  EXPECT_TRUE(game.panels.chatInput.empty());
}

TEST(ChatEditing, SurrogatePairsMoveAndEraseAsOneCharacter) {
  Game game;
  openChat(game.panels, false);
  // The caret counts UTF-16 units, not characters: 1 + 2 + 1 = 4, so going left gives 3 and then
  // 1.
  type(game, u"a" + smile + u"b");
  ASSERT_EQ(game.panels.chatInput.size(), 4u);
  press(game, vk::left);
  EXPECT_EQ(game.panels.chatCaret, 3u);
  press(game, vk::left);
  EXPECT_EQ(game.panels.chatCaret, 1u);  // jumped over both units
  press(game, vk::del);
  EXPECT_EQ(game.panels.chatInput, u"ab");
  type(game, smile);
  press(game, vk::backspace);
  EXPECT_EQ(game.panels.chatInput, u"ab");
  EXPECT_EQ(game.panels.chatCaret, 1u);
  press(game, vk::right);
  press(game, vk::right);
  EXPECT_EQ(game.panels.chatCaret, 2u);  // stops at the end
  press(game, vk::home);
  // At caret 0 there is nothing to erase or step over, so both keys must leave text and caret
  // alone.
  press(game, vk::backspace);
  press(game, vk::left);
  EXPECT_EQ(game.panels.chatCaret, 0u);
  EXPECT_EQ(game.panels.chatInput, u"ab");
  press(game, vk::end);
  EXPECT_EQ(game.panels.chatCaret, 2u);
}

TEST(ChatEditing, HistoryBrowsingKeepsTheUnsentLine) {
  Game game;
  game.panels.chatHistory = {u"uno", u"dos"};
  openChat(game.panels, false);
  type(game, u"borrador");
  // History runs from oldest to newest, so up starts at its back. The unsent line has to be kept
  // aside here, because two steps down from the oldest entry must bring it back.
  press(game, vk::up);
  EXPECT_EQ(game.panels.chatInput, u"dos");
  press(game, vk::up);
  press(game, vk::up);  // already at the oldest entry
  EXPECT_EQ(game.panels.chatInput, u"uno");
  EXPECT_EQ(game.panels.chatCaret, 3u);
  press(game, vk::down);
  EXPECT_EQ(game.panels.chatInput, u"dos");
  press(game, vk::down);
  EXPECT_EQ(game.panels.chatInput, u"borrador");
  EXPECT_EQ(game.panels.chatCaret, 8u);
  press(game, vk::down);
  EXPECT_EQ(game.panels.chatInput, u"borrador");
}

TEST(ChatEditing, EnterSendsTheLineAndEscapeClosesTheChat) {
  Game game;
  openChat(game.panels, false);
  // The surrounding spaces are trimmed on sending, and Enter leaves the chat open; only Escape
  // closes it here.
  type(game, u"  hola  ");
  onKey(game, vk::enter, true, true);  // a repeat does not send
  EXPECT_TRUE(game.panels.chatLines.empty());
  press(game, vk::enter);
  ASSERT_EQ(game.panels.chatLines.size(), 1u);
  EXPECT_EQ(game.panels.chatLines.back().text, u"hola");
  EXPECT_EQ(game.panels.panelMode, PanelMode::chat);
  press(game, vk::escape);
  EXPECT_EQ(game.panels.panelMode, PanelMode::none);
  EXPECT_FALSE(game.panels.swallowChatKeyChar);
}

}  // namespace
