// What the game does with the voices during play: music, shots, ambience level, the car's
// engine and skid loops and the global pause.

#include <algorithm>
#include <cmath>

#include "audio/audio.h"

namespace {

// Gear-like pitch curve of the speed (m/s): rises within each gear and drops at 8, 16 and 24.
float gearPitch(float speed) {
  // The curve tops out near 1 in each gear: just below 8 m/s it is almost 1, at 8 it falls to
  // 0.27, at 16 from 0.974 to 0.42 and at 24 from 0.996 to 0.52. From 36 m/s it stays at 0.964.
  if (speed < 8) return 0.125f * speed;
  if (speed < 16) return 0.27f + 0.088f * (speed - 8);
  if (speed < 24) return 0.42f + 0.072f * (speed - 16);
  return 0.52f + 0.037f * std::min(speed - 24, 12.0f);
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

void startCarLoops(AudioEngine& audio) {
  audioStart(audio.engineVoice);
  audioStart(audio.skidVoice);
}

void stopCarLoops(AudioEngine& audio) {
  audioStop(audio.engineVoice);
  audioStop(audio.skidVoice);
}

void smoothCarLoops(AudioEngine& audio, float speed, float throttle, float sideSlip, float dt) {
  // The exponential makes the smoothing independent of the frame rate: two steps of dt / 2 move as
  // far as one of dt. At dt = 1/60 s, k is about 0.12.
  const float k = 1 - std::exp(-7.8f * dt);
  const float ratioTarget = 1.37f * gearPitch(speed) + 0.73f + 0.31f * throttle;
  const float volumeTarget = 0.07f * std::min(speed / 32, 0.9f) + 0.16f * throttle + 0.08f;
  // Silent up to a side slip of 0.8, then rising to the cap of 0.44 at about 3.1.
  const float skidTarget = std::clamp(0.19f * (sideSlip - 0.8f), 0.0f, 0.44f);
  audio.engineRatio = lerp(audio.engineRatio, ratioTarget, k);
  audio.engineVolume = lerp(audio.engineVolume, volumeTarget, k);
  audio.skidVolume = lerp(audio.skidVolume, skidTarget, k);
}

}  // namespace

void playMusic(AudioEngine& audio, const PcmBuffer& piece) {
  if (audio.musicVoice == nullptr || piece.empty()) return;
  // The old piece must be stopped and flushed first, or the new one would queue behind it.
  audioStop(audio.musicVoice);
  audioFlush(audio.musicVoice);
  audio.musicPlaying = audioSubmit(audio.musicVoice, piece, false) ? 1 : 0;
  // A piece requested during a pause is queued and marked as playing but not started; setPaused
  // starts it on resuming.
  if (audio.musicPlaying != 0 && audio.soundPaused == 0) audioStart(audio.musicVoice);
}

void stopMusic(AudioEngine& audio) {
  audioStop(audio.musicVoice);
  audioFlush(audio.musicVoice);
  audio.musicPlaying = 0;
}

void playShot(AudioEngine& audio, std::int32_t weapon) {
  if (audio.effectsVoice == nullptr || audio.soundPaused != 0) return;
  // All shots share one voice, so a new shot cuts off the one still sounding.
  audioStop(audio.effectsVoice);
  audioFlush(audio.effectsVoice);
  // A failed submission leaves the shot unheard; starting an empty voice plays nothing.
  audioSubmit(audio.effectsVoice, weapon == 2 ? audio.carbineShot : audio.pistolShot, false);
  audioStart(audio.effectsVoice);
}

void setPaused(AudioEngine& audio, bool paused) {
  if (audio.soundPaused == static_cast<std::uint8_t>(paused)) return;
  // The flag is stored before the check for the audio engine, so the pause state is kept even
  // without one.
  audio.soundPaused = paused ? 1 : 0;
  if (audio.xaudio == nullptr) return;
  if (paused) {
    audioStop(audio.ambienceVoice);
    audioStop(audio.musicVoice);
    // engineRunning stays as it is here, which is how resuming knows whether to start the loops
    // again.
    stopCarLoops(audio);
    audioStop(audio.effectsVoice);
    audioFlush(audio.effectsVoice);  // a shot in flight is dropped, not resumed
    return;
  }
  audioStart(audio.ambienceVoice);
  if (audio.musicPlaying != 0) audioStart(audio.musicVoice);
  if (audio.engineRunning != 0) startCarLoops(audio);
}

void setAmbience(AudioEngine& audio, float level) {
  const float target = 0.65f * std::clamp(level, 0.0f, 1.0f);
  if (audio.ambienceVoice == nullptr) return;
  // The comparison is with the volume last applied, not last requested, so slow drifts add up:
  // with steps of 0.002 the third one gets through.
  const float change = std::fabs(target - audio.ambienceVolume);
  // Small changes are skipped, but silence is always reached exactly.
  if (change < 0.005f && !(target == 0 && change > 0)) return;
  audioSetVolume(audio.ambienceVoice, target);
  audio.ambienceVolume = target;
}

void updateEngineSound(AudioEngine& audio, bool engineOn, float speed, float throttle,
                       float sideSlip, float dt) {
  if (audio.engineVoice == nullptr && audio.skidVoice == nullptr) return;
  // The loops are started or stopped only when the state changes. Switching on during a pause
  // takes the stop branch but still records the engine as running, so setPaused starts the loops
  // later.
  if (static_cast<std::uint8_t>(engineOn) != audio.engineRunning) {
    audio.engineRunning = engineOn ? 1 : 0;
    if (engineOn && audio.soundPaused == 0) startCarLoops(audio);
    else stopCarLoops(audio);
  }
  // While off or paused the smoothed values are frozen, and smoothing later goes on from them.
  if (audio.engineRunning == 0 || audio.soundPaused != 0) return;
  smoothCarLoops(audio, speed, throttle, sideSlip, dt);
  audioSetFrequencyRatio(audio.engineVoice, audio.engineRatio);
  audioSetVolume(audio.engineVoice, audio.engineVolume);
  audioSetVolume(audio.skidVoice, audio.skidVolume);
}
