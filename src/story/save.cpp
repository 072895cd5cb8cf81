// The save file: progress and money in the section "Partida", read once at start-up and written
// whole at once whenever progress changes.

#include <algorithm>

#include "log/log.h"
#include "platform/ini.h"
#include "shell/game.h"
#include "story/story.h"
#include "story/story_local.h"
#include "text/utf.h"

namespace {

constexpr std::u16string_view section = u"Partida";
constexpr std::int32_t prologueFinished = 3;

std::int32_t readKey(const Game& game, std::u16string_view key) {
  return iniReadInt(game.savePath, section, key, 0);
}

// "key=value" and its terminating null.
std::u16string entry(std::u16string_view key, std::int32_t value) {
  return std::u16string(key) + u"=" + decimalText(value) + u'\0';
}

}  // namespace

void loadProgress(Game& game) {
  if (game.savePath.empty()) return;
  game.progress.money = std::clamp(readKey(game, u"Cartera"), 0, moneyLimit);
  const std::int32_t prologue = std::clamp(readKey(game, u"Prologo"), 0, prologueFinished);
  game.progress.jobStage = prologue;
  game.progress.prologueDone = prologue == prologueFinished;
  game.progress.openingSeen = prologue > 0 || readKey(game, u"Apertura") != 0;
  if (game.progress.prologueDone) {
    game.progress.prologueEndingSeen = readKey(game, u"Final") != 0;
    game.progress.chapterStep = std::clamp(readKey(game, u"Historia06"), 0, 6);
  }
}

bool saveProgress(Game& game) {
  if (game.savePath.empty()) return false;
  // Once the prologue is done a running delivery job must not be mistaken for a prologue stage.
  const std::u16string entries = entry(u"Cartera", game.progress.money) +
                                 entry(u"Apertura", game.progress.openingSeen ? 1 : 0) +
                                 entry(u"Prologo", game.progress.prologueDone ? prologueFinished : game.progress.jobStage) +
                                 entry(u"Final", game.progress.prologueEndingSeen ? 1 : 0) +
                                 entry(u"Historia06", game.progress.chapterStep) + u'\0';
  if (iniWriteSection(game.savePath, section, entries)) return true;
  logEvent(game.panels, logError, u"No se pudo escribir el punto de guardado.");
  return false;
}
