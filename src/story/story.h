#pragma once
// Story, chat and administration: what other subsystems may call.

#include <cstdint>
#include <string>

struct Game;

// Appends a chat line (the player's own or the game's answer), dropping the oldest beyond 64.
void addChatLine(Game& game, std::u16string text, bool isSystem);
// Sends the chat input line: history, player line or command.
void sendChatLine(Game& game);
// Runs one queued administration action (0 to 5).
void runAdminAction(Game& game, std::int32_t action);
// Starts cinematic 1 to 5.
void startCinematic(Game& game, std::int32_t id);
