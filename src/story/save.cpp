// The save file: progress and money in the section "Partida", read once at start-up and written
// whole at once whenever progress changes.

#include <algorithm>

#include "log/log.h"
#include "platform/ini.h"
#include "story/story.h"
#include "story/story_local.h"
#include "text/utf.h"

namespace {

constexpr std::u16string_view section = u"Partida";
constexpr std::int32_t prologueFinished = 3;

std::int32_t readKey(const std::filesystem::path& savePath, std::u16string_view key) {
  return iniReadInt(savePath, section, key, 0);
}

// "key=value" and its terminating null.
std::u16string entry(std::u16string_view key, std::int32_t value) {
  return std::u16string(key) + u"=" + decimalText(value) + u'\0';
}

}  // namespace

void loadProgress(Progress& progress, const std::filesystem::path& savePath) {
  if (savePath.empty()) return;
  progress.money = std::clamp(readKey(savePath, u"Cartera"), 0, moneyLimit);
  const std::int32_t prologue = std::clamp(readKey(savePath, u"Prologo"), 0, prologueFinished);
  progress.jobStage = prologue;
  progress.prologueDone = prologue == prologueFinished;
  progress.openingSeen = prologue > 0 || readKey(savePath, u"Apertura") != 0;
  if (progress.prologueDone) {
    progress.prologueEndingSeen = readKey(savePath, u"Final") != 0;
    progress.chapterStep = std::clamp(readKey(savePath, u"Historia06"), 0, 6);
  }
}

bool saveProgress(const Progress& progress, const std::filesystem::path& savePath, TextPanels& panels) {
  if (savePath.empty()) return false;
  // Once the prologue is done a running delivery job must not be mistaken for a prologue stage.
  const std::u16string entries = entry(u"Cartera", progress.money) +
                                 entry(u"Apertura", progress.openingSeen ? 1 : 0) +
                                 entry(u"Prologo", progress.prologueDone ? prologueFinished : progress.jobStage) +
                                 entry(u"Final", progress.prologueEndingSeen ? 1 : 0) +
                                 entry(u"Historia06", progress.chapterStep) + u'\0';
  if (iniWriteSection(savePath, section, entries)) return true;
  logEvent(panels, logError, u"No se pudo escribir el punto de guardado.");
  return false;
}
