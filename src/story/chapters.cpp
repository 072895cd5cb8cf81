// The story's places, the prologue stages and the steps of chapters I and II, and which of them is
// the current objective.

#include "story/story.h"
#include "story/story_local.h"

const std::array<MissionStage, 3> missionStages = {{
    {{8.8f, 0, -12}, 4, u"Recoge el fusible en el bulevar", u"Recoge el paquete en el bulevar"},
    {{126, 0, -60}, 6, u"Lleva el fusible al puesto de servicio", u"Entrega el paquete en el puerto"},
    {{200, 0, -58}, 6, u"Comprueba la señal en la terminal", u"Termina el recorrido en la terminal"},
}};

namespace {
constexpr std::u16string_view chapterOne = u"CAPÍTULO I  /  LA VOZ DEL BARRIO";
constexpr std::u16string_view chapterTwo = u"CAPÍTULO II  /  KILÓMETRO CERO";
}  // namespace

const std::array<ChapterStep, 6> chapterSteps = {{
    {{200, 0, -58},
     3.2f,
     0,
     chapterOne,
     u"Habla con Nerea en la terminal",
     u"E   ·   Hablar con Nerea",
     u"Nerea: El registro de llamadas lo tiene Iván.",
     0,
     cinematics::none},
    {{26, 0.185f, 17.5f},
     3.0f,
     0,
     chapterOne,
     u"Recoge el registro de Iván en la plaza",
     u"E   ·   Recoger el registro de Iván",
     u"Iván: Apunté quién se quedó sin línea.",
     0,
     cinematics::none},
    {{200, 0, -58},
     3.2f,
     0,
     chapterOne,
     u"Entrega el registro en la terminal",
     u"E   ·   Entregar el registro",
     u"La voz del barrio completado · +500 €",
     500,
     cinematics::chapterOneDone},
    {{127.4f, 0, -59},
     3.2f,
     0,
     chapterTwo,
     u"Habla con Mateo en el puesto de servicio",
     u"E   ·   Hablar con Mateo",
     u"Mateo: Llévate el receptor y mide en el cruce sur.",
     0,
     cinematics::none},
    {{128, 0, 64},
     8.0f,
     1,
     chapterTwo,
     u"Detén el coche en el cruce sur y mide la señal",
     u"E   ·   Medir la señal desde el coche",
     u"Señal estable. Iván te espera en el lado norte de la plaza.",
     0,
     cinematics::none},
    {{37, 0.185f, 13.05f},
     3.0f,
     0,
     chapterTwo,
     u"Entrega el receptor a Iván en la plaza",
     u"E   ·   Entregar el receptor",
     u"Kilómetro cero completado · +900 €",
     900,
     cinematics::chapterTwoDone},
}};

const MissionStage* currentStage(const Progress& progress) {
  if (progress.jobStage < 0 || progress.jobStage > 2) return nullptr;
  return &missionStages[static_cast<std::size_t>(progress.jobStage)];
}

// No delivery job runs (jobStage 3) and a step of the two chapters is left.
const ChapterStep* currentChapterStep(const Progress& progress) {
  if (!progress.prologueDone || progress.jobStage != 3 || progress.chapterStep < 0 || progress.chapterStep > 5)
    return nullptr;
  return &chapterSteps[static_cast<std::size_t>(progress.chapterStep)];
}

bool objectiveActive(const Progress& progress) {
  return currentStage(progress) != nullptr || currentChapterStep(progress) != nullptr;
}

Float3 objectivePoint(const Progress& progress) {
  if (const MissionStage* stage = currentStage(progress)) return pointOf(stage->point);
  if (const ChapterStep* step = currentChapterStep(progress)) return pointOf(step->point);
  return {};
}
