// The cinematics: the five shot tables, and the player that starts one, finds its shot at a
// time, moves the camera along it and applies what its end changes.

#include <algorithm>
#include <numeric>

#include "audio/audio.h"
#include "shell/game.h"
#include "sim/sim.h"
#include "story/story.h"

// ----------------------------------------------------------------------------------------------
// The cinematic player: starting a cinematic, finding its shot at a time, moving the camera
// along the shot and what each cinematic's end changes.

namespace {

// Plays scripted camera shots from constant tables and applies what follows each cinematic. The
// shared state is the cinematic's id and its elapsed time: startCinematic sets both, findShot
// turns them into a shot, a time within it and a fade, and applyShot moves the camera from that.
// endCinematic clears the id, gives the camera back to the follow view and lets afterCinematic
// save progress or post the next hint. The fades apply at the two ends of a whole cinematic, not
// at the cuts between its shots.
constexpr float fadeInSeconds = 0.85f;
constexpr float fadeOutSeconds = 0.65f;

// Unclamped, so k outside 0 to 1 would overshoot the path; applyShot passes an eased value within
// that range.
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

// Runs once the id is already cleared, hence the separate parameter. Cases that set a progress
// flag do so before saving, so that the flag is part of what is saved.
void afterCinematic(Game& game, std::int32_t cinematic) {
  switch (cinematic) {
    case cinematics::opening:
      game.progress.openingSeen = true;
      // The save happens while the banner is being chosen: its result picks the text, and a failed
      // save still leaves the flag set in memory.
      postNotification(game.ui, saveProgress(game.progress, game.savePath, game.panels) ? u"Sigue el radar hasta el fusible."
                                                : u"Sigue el radar hasta el fusible. Guardado no disponible.");
      break;
    case cinematics::powerBack: postNotification(game.ui, u"Ve hasta la terminal y comprueba la baliza."); break;
    case cinematics::beaconBack:
      game.progress.prologueEndingSeen = true;
      // Sets the weather but not its blend, so advanceSky fades the sky over instead of switching
      // it at once.
      game.clock.weather = Weather::cloudy;
      postNotification(game.ui, saveProgress(game.progress, game.savePath, game.panels) ? u"Prólogo completado. Nerea te espera en la terminal."
                                                : u"Prólogo completado · Guardado no disponible");
      break;
    // The reward was added and saved in completeStep before this cinematic began; here it is just
    // announced.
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

// Replaces whatever cinematic was set and restarts its time. The shot is applied at once so that
// the camera stands at the first shot's start without waiting for an update.
void startCinematic(Game& game, std::int32_t id) {
  game.cinematic.cinematicId = id;
  game.cinematic.cinematicTime = 0;
  updateEngineSound(game.audio, false, 0, 0, 0, 0);
  startMusic(game.audio, id);
  applyShot(game.cinematic, game.camera);
}

// Walks the table, taking each finished shot's duration off the time. For the opening at 10 s: 10
// − 4.7 − 4.4 leaves 0.9 s, inside the third shot, index 2.
ShotLookup findShot(std::int32_t cinematic, float time) {
  const auto shots = cinematicShots(cinematic);
  for (std::size_t i = 0; i < shots.size(); ++i) {
    const CinematicShot& shot = shots[i];
    // A time equal to the duration belongs to the next shot, so timeInShot stays below the
    // duration.
    if (time >= shot.duration) {
      time -= shot.duration;
      continue;
    }
    // Full at time 0, half at 0.425 s, gone from 0.85 s on.
    const float fadeIn = i == 0 ? 1 - std::clamp(time / fadeInSeconds, 0.0f, 1.0f) : 0;
    // Grows over the final 0.65 s: with 0.325 s left in the last shot it is 0.5.
    const float fadeOut =
        i + 1 == shots.size() ? std::clamp(1 - (shot.duration - time) / fadeOutSeconds, 0.0f, 1.0f) : 0;
    // A cinematic of one shot has both fades, and the stronger one counts. The shot pointer refers
    // to a constant table, so it outlives this call.
    return {&shot, static_cast<int>(i), time, std::max(fadeIn, fadeOut)};
  }
  // Reached when the time is past the last shot or the id has no table; applyShot leaves the
  // camera alone when the lookup holds no shot.
  return {};
}

void applyShot(const CinematicState& cinematic, Camera& camera) {
  const ShotLookup found = findShot(cinematic.cinematicId, cinematic.cinematicTime);
  if (found.shot == nullptr) return;
  const CinematicShot& shot = *found.shot;
  const float s = found.timeInShot / shot.duration;
  // Smoothstep: the camera starts and stops gently within each shot. A quarter of the way in, s =
  // 0.25 gives about 0.156, so a view going from 58 to 55 is at about 57.5.
  const float eased = s * s * (3 - 2 * s);
  camera.cameraEye = lerp(shot.cameraStart, shot.cameraEnd, eased);
  camera.cameraTarget = lerp(shot.targetStart, shot.targetEnd, eased);
  camera.cameraFov = shot.fovStart + (shot.fovEnd - shot.fovStart) * eased;
}

// The id is copied before it is cleared because afterCinematic still needs it. The field of view
// is restored because applyShot overwrote it.
void endCinematic(Game& game) {
  const std::int32_t cinematic = game.cinematic.cinematicId;
  game.cinematic.cinematicId = cinematics::none;
  stopMusic(game.audio);
  restoreFollowFov(game.camera);
  afterCinematic(game, cinematic);
  updateFollowCamera(game, 1);
}

// ----------------------------------------------------------------------------------------------
// The five cinematics as shot tables: camera and target paths, field of view and subtitles.

namespace {

constexpr std::u16string_view nerea = u"Nerea · Radio del puerto";
constexpr std::u16string_view ivan = u"Iván · Comerciante";

// Five shots lasting 21.9 s together. Where one shot's end differs from the next one's start, the
// view cuts.
constexpr CinematicShot opening[] = {
    {4.7f, {259, 15.5f, -78}, {254, 12.5f, -75}, {226, 7.5f, -96}, {221, 8, -98}, 58, 55, u"Duv Izezuze",
     u"Puerto de Duv Izezuze · 18:40"},
    {4.4f, {196.6f, 2.16f, -61}, {197.45f, 2.1f, -60.25f}, {201.2f, 1.36f, -56.3f}, {201.2f, 1.4f, -56.3f}, 56,
     54, nerea, u"El temporal dejó muda la baliza. El ferry espera fuera."},
    {4.8f, {-4, 8, 30}, {-3, 5, 24}, {2, 2, -45}, {3, 1.6f, -16}, 58, 52, ivan,
     u"Álex, han cortado la luz en media calle. Mateo sigue de guardia."},
    {4.5f, {3.8f, 2.05f, 22.4f}, {4.6f, 1.96f, 22.15f}, {6.85f, 1.36f, 16.7f}, {7.4f, 1.41f, 16.53f}, 58, 54, ivan,
     u"Dejé un fusible junto al escaparate verde. Llévaselo a Mateo."},
    {3.5f, {0.1f, 2.05f, 21.9f}, {1.7f, 2.4f, 22.3f}, {3, 1.45f, 17}, {3.6f, 1.45f, 13}, 48, 58, u"Álex",
     u"Voy yo. Avisa a Nerea de que el puerto tendrá luz."},
};

constexpr CinematicShot powerBack[] = {
    {5.7f, {122.7f, 2.9f, -62.4f}, {123.5f, 2.5f, -64.1f}, {129, 1.1f, -60}, {132, 1.6f, -61}, 50, 56,
     u"Mateo · Mantenimiento", u"Ya tenemos corriente. Ve a la terminal y prueba la señal."},
};

constexpr CinematicShot beaconBack[] = {
    {4.1f, {194.5f, 2.7f, -62.2f}, {196, 2.4f, -61.8f}, {200, 1.45f, -57.1f}, {201, 1.45f, -57.1f}, 55, 49, nerea,
     u"Te recibo. La baliza vuelve a emitir."},
    {6.9f, {233, 10.7f, -73}, {251, 20, -88}, {201, 2.8f, -54}, {189, 5, -53}, 50, 58, nerea,
     u"El ferry ya puede entrar. Duv Izezuze sigue despierta."},
};

constexpr CinematicShot chapterOneDone[] = {
    {6.6f, {196.6f, 2.14f, -61.3f}, {197.45f, 2.02f, -60.25f}, {201, 1.38f, -56.3f}, {201.2f, 1.42f, -56.3f}, 55,
     50, nerea, u"Ya sé a quién llamar. Mateo montará un repetidor en la avenida."},
};

constexpr CinematicShot chapterTwoDone[] = {
    {6.4f, {35.2f, 2.38f, 9.4f}, {34.85f, 2.2f, 10.4f}, {37.05f, 1.4f, 13.05f}, {37, 1.44f, 13.05f}, 57, 51, ivan,
     u"Se oye hasta la plaza. Mañana abrimos el mercado a su hora."},
};

}  // namespace

// The spans view arrays of static storage, so callers may keep them. An unknown id, or none, gives
// an empty span, which findShot and cinematicSeconds handle without a special case.
std::span<const CinematicShot> cinematicShots(std::int32_t cinematic) {
  switch (cinematic) {
    case cinematics::opening: return opening;
    case cinematics::powerBack: return powerBack;
    case cinematics::beaconBack: return beaconBack;
    case cinematics::chapterOneDone: return chapterOneDone;
    case cinematics::chapterTwoDone: return chapterTwoDone;
    default: return {};
  }
}

// Sums the shot durations, so editing a table changes the length with it: beaconBack gives 4.1 +
// 6.9 = 11 s. No shots give 0.
float cinematicSeconds(std::int32_t cinematic) {
  const auto shots = cinematicShots(cinematic);
  return std::accumulate(shots.begin(), shots.end(), 0.0f,
                         [](float sum, const CinematicShot& shot) { return sum + shot.duration; });
}
