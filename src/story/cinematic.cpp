// The cinematic player: starting a cinematic, finding its shot at a time, moving the camera
// along the shot and what each cinematic's end changes.

#include <algorithm>

#include "audio/audio.h"
#include "shell/game.h"
#include "sim/sim.h"
#include "story/story.h"

namespace {

constexpr float fadeInSeconds = 0.85f;
constexpr float fadeOutSeconds = 0.65f;

Float3 lerp(const std::array<float, 3>& from, const std::array<float, 3>& to, float k) {
  return {from[0] + (to[0] - from[0]) * k, from[1] + (to[1] - from[1]) * k, from[2] + (to[2] - from[2]) * k};
}

// The fuse cinematic runs over whatever music already plays.
void startMusic(AudioEngine& audio, std::int32_t cinematic) {
  if (cinematic == cinematics::opening) playMusic(audio, audio.introTheme);
  else if (cinematic == cinematics::beaconBack) playMusic(audio, audio.completionTheme);
  else if (cinematic == cinematics::chapterOneDone || cinematic == cinematics::chapterTwoDone)
    playMusic(audio, audio.endingTheme);
}

void afterCinematic(Game& game, std::int32_t cinematic) {
  switch (cinematic) {
    case cinematics::opening:
      game.progress.openingSeen = true;
      postNotification(game.ui, saveProgress(game.progress, game.savePath, game.panels) ? u"Sigue el radar hasta el fusible."
                                                : u"Sigue el radar hasta el fusible. Guardado no disponible.");
      break;
    case cinematics::powerBack: postNotification(game.ui, u"Ve hasta la terminal y comprueba la baliza."); break;
    case cinematics::beaconBack:
      game.progress.prologueEndingSeen = true;
      game.clock.weather = Weather::cloudy;
      postNotification(game.ui, saveProgress(game.progress, game.savePath, game.panels) ? u"Prólogo completado. Nerea te espera en la terminal."
                                                : u"Prólogo completado · Guardado no disponible");
      break;
    case cinematics::chapterOneDone:
      postNotification(game.ui, u"Capítulo I completado · +500 € · Visita a Mateo.");
      break;
    case cinematics::chapterTwoDone:
      postNotification(game.ui, u"Capítulo II completado · +900 € · Pulsa M para otro encargo.");
      break;
    default: break;
  }
}

}  // namespace

void startCinematic(Game& game, std::int32_t id) {
  game.cinematic.cinematicId = id;
  game.cinematic.cinematicTime = 0;
  updateEngineSound(game.audio, false, 0, 0, 0, 0);
  startMusic(game.audio, id);
  applyShot(game.cinematic, game.camera);
}

ShotLookup findShot(std::int32_t cinematic, float time) {
  const auto shots = cinematicShots(cinematic);
  for (std::size_t i = 0; i < shots.size(); ++i) {
    const CinematicShot& shot = shots[i];
    if (time >= shot.duration) {
      time -= shot.duration;
      continue;
    }
    const float fadeIn = i == 0 ? 1 - std::clamp(time / fadeInSeconds, 0.0f, 1.0f) : 0;
    const float fadeOut =
        i + 1 == shots.size() ? std::clamp(1 - (shot.duration - time) / fadeOutSeconds, 0.0f, 1.0f) : 0;
    return {&shot, static_cast<int>(i), time, std::max(fadeIn, fadeOut)};
  }
  return {};
}

void applyShot(const CinematicState& cinematic, Camera& camera) {
  const ShotLookup found = findShot(cinematic.cinematicId, cinematic.cinematicTime);
  if (found.shot == nullptr) return;
  const CinematicShot& shot = *found.shot;
  const float s = found.timeInShot / shot.duration;
  const float eased = s * s * (3 - 2 * s);
  camera.cameraEye = lerp(shot.cameraStart, shot.cameraEnd, eased);
  camera.cameraTarget = lerp(shot.targetStart, shot.targetEnd, eased);
  camera.cameraFov = shot.fovStart + (shot.fovEnd - shot.fovStart) * eased;
}

void endCinematic(Game& game) {
  const std::int32_t cinematic = game.cinematic.cinematicId;
  game.cinematic.cinematicId = cinematics::none;
  stopMusic(game.audio);
  game.camera.cameraFov = 60;
  afterCinematic(game, cinematic);
  updateFollowCamera(game, 1);
}
