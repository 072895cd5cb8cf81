// Writes saves in a loop until it is killed, for the kill test: the progress of each save follows
// from its money n (ending seen when n is odd, chapter step n mod 7), so a reader can tell a whole
// save from a torn or mixed one. It continues from the progress on disk, so n only grows.

#include <cstdlib>

#include "shell/game.h"
#include "story/story.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  static Game game;
  game.savePath = argv[1];
  loadProgress(game.progress, game.savePath);
  for (std::int32_t n = game.progress.money + 1;; ++n) {
    game.progress.money = n;
    game.progress.openingSeen = game.progress.prologueDone = true;
    game.progress.prologueEndingSeen = n % 2 == 1;
    game.progress.chapterStep = n % 7;
    if (!saveProgress(game.progress, game.savePath, game.panels)) return 1;
  }
}
