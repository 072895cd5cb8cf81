// Asking for a new delivery job.

#include "shell/game.h"
#include "story/story.h"

void requestJob(Game& game) {
  if (game.progress.chapterStep < 6) {
    postNotification(game.ui, u"Completa los dos capítulos para desbloquear encargos libres.");
    return;
  }
  game.progress.jobStage = 0;
  postNotification(game.ui, u"Nuevo encargo disponible en el bulevar.");
}
