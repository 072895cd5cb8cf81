// Asking for a new delivery job.

#include "shell/shell.h"
#include "story/story.h"

// Restarts the three delivery stops at stage 0, but only once chapterStep has passed the last
// step, 5.
void requestJob(Progress& progress, InterfaceState& ui) {
  if (progress.chapterStep < 6) {
    postNotification(ui, u"Completa los dos capítulos para desbloquear encargos libres.");
    return;
  }
  progress.jobStage = 0;
  postNotification(ui, u"Nuevo encargo disponible en el bulevar.");
}
