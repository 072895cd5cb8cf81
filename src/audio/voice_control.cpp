// What the game does with the voices during play: music, shots, ambience level, the car's
// engine and skid loops and the global pause.

#include <algorithm>
#include <cmath>

#include "audio/audio.h"

namespace {

// Turns game events into calls on the five voices while keeping the flags and levels in
// AudioEngine up to date. Calls go through the table that voices() picks, so an engine without a
// platform table falls back to these no-ops. soundPaused gates what may start, while musicPlaying
// and engineRunning remember what setPaused must start again on resume. Here submit answers false,
// so music is not marked as playing.
constexpr AudioVoiceCalls silentVoices{
    [](AudioVoice*, std::span<const std::int16_t>, bool) { return false; },
    [](AudioVoice*) {},
    [](AudioVoice*) {},
    [](AudioVoice*) {},
    [](AudioVoice*, float) {},
    [](AudioVoice*, float) {},
};

const AudioVoiceCalls& voices(const AudioEngine& audio) {
  return audio.voiceCalls != nullptr ? *audio.voiceCalls : silentVoices;
}

// Gear-like pitch curve of the speed (m/s): rises within each gear and drops at 8, 16 and 24.
float gearPitch(float speed) {
  if (speed < 8) return 0.125f * speed;
  if (speed < 16) return 0.27f + 0.088f * (speed - 8);
  if (speed < 24) return 0.42f + 0.072f * (speed - 16);
  return 0.52f + 0.037f * std::min(speed - 24, 12.0f);
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

void startCarLoops(AudioEngine& audio) {
  voices(audio).start(audio.engineVoice);
  voices(audio).start(audio.skidVoice);
}

void stopCarLoops(AudioEngine& audio) {
  voices(audio).stop(audio.engineVoice);
  voices(audio).stop(audio.skidVoice);
}

void smoothCarLoops(AudioEngine& audio, float speed, float throttle, float sideSlip, float dt) {
  // The exponential makes smoothing independent of frame rate: two steps of dt / 2 land where one
  // of dt does. At dt = 1/60, k is about 0.12.
  const float k = 1 - std::exp(-7.8f * dt);
  // With throttle at most 1 the target stays below about 2.41, within the voices' limit of 3;
  // standing still without throttle it is 0.73.
  const float ratioTarget = 1.37f * gearPitch(speed) + 0.73f + 0.31f * throttle;
  const float volumeTarget = 0.07f * std::min(speed / 32, 0.9f) + 0.16f * throttle + 0.08f;
  // Silent up to a side slip of 0.8, and at its loudest from about 3.1.
  const float skidTarget = std::clamp(0.19f * (sideSlip - 0.8f), 0.0f, 0.44f);
  audio.engineRatio = lerp(audio.engineRatio, ratioTarget, k);
  audio.engineVolume = lerp(audio.engineVolume, volumeTarget, k);
  audio.skidVolume = lerp(audio.skidVolume, skidTarget, k);
}

}  // namespace

void playMusic(AudioEngine& audio, const PcmBuffer& piece) {
  if (audio.musicVoice == nullptr || piece.empty()) return;
  // Without the stop and flush, the new piece would queue behind the old one.
  voices(audio).stop(audio.musicVoice);
  voices(audio).flush(audio.musicVoice);
  audio.musicPlaying = voices(audio).submit(audio.musicVoice, piece, false) ? 1 : 0;
  // A piece requested during a pause stays queued with its flag set, and setPaused starts it on
  // resume.
  if (audio.musicPlaying != 0 && audio.soundPaused == 0) voices(audio).start(audio.musicVoice);
}

void stopMusic(AudioEngine& audio) {
  voices(audio).stop(audio.musicVoice);
  voices(audio).flush(audio.musicVoice);
  audio.musicPlaying = 0;
}

void playShot(AudioEngine& audio, std::int32_t weapon) {
  // Shots fired while paused are dropped rather than queued, so none sound on resume.
  if (audio.effectsVoice == nullptr || audio.soundPaused != 0) return;
  voices(audio).stop(audio.effectsVoice);
  voices(audio).flush(audio.effectsVoice);
  // A failed submission leaves the shot unheard; starting an empty voice plays nothing.
  voices(audio).submit(audio.effectsVoice, weapon == 2 ? audio.carbineShot : audio.pistolShot, false);
  voices(audio).start(audio.effectsVoice);
}

void setPaused(AudioEngine& audio, bool paused) {
  if (audio.soundPaused == static_cast<std::uint8_t>(paused)) return;
  // Recorded before the engine check, so the flag stays right in a silent game.
  audio.soundPaused = paused ? 1 : 0;
  if (audio.xaudio == nullptr) return;
  if (paused) {
    // Ambience, music and car loops are stopped without a flush, so their queued audio is still
    // there to resume.
    voices(audio).stop(audio.ambienceVoice);
    voices(audio).stop(audio.musicVoice);
    stopCarLoops(audio);
    voices(audio).stop(audio.effectsVoice);
    voices(audio).flush(audio.effectsVoice);  // a shot in flight is dropped, not resumed
    return;
  }
  voices(audio).start(audio.ambienceVoice);
  if (audio.musicPlaying != 0) voices(audio).start(audio.musicVoice);
  if (audio.engineRunning != 0) startCarLoops(audio);
}

void setAmbience(AudioEngine& audio, float level) {
  const float target = 0.65f * std::clamp(level, 0.0f, 1.0f);
  if (audio.ambienceVoice == nullptr) return;
  // Measured against the last volume applied, not the last requested, so a slow fade still gets
  // through: steps of 0.002 add up and the third is applied.
  const float change = std::fabs(target - audio.ambienceVolume);
  // Small changes are skipped, but silence is always reached exactly.
  if (change < 0.005f && !(target == 0 && change > 0)) return;
  voices(audio).setVolume(audio.ambienceVoice, target);
  audio.ambienceVolume = target;
}

void updateEngineSound(AudioEngine& audio, bool engineOn, float speed, float throttle,
                       float sideSlip, float dt) {
  if (audio.engineVoice == nullptr && audio.skidVoice == nullptr) return;
  if (static_cast<std::uint8_t>(engineOn) != audio.engineRunning) {
    audio.engineRunning = engineOn ? 1 : 0;
    // If the engine comes on during a pause, only the flag changes; setPaused starts the loops
    // later.
    if (engineOn && audio.soundPaused == 0) startCarLoops(audio);
    else stopCarLoops(audio);
  }
  // Ratio and volumes freeze while off or paused, and smoothing continues from them afterwards.
  if (audio.engineRunning == 0 || audio.soundPaused != 0) return;
  smoothCarLoops(audio, speed, throttle, sideSlip, dt);
  voices(audio).setFrequencyRatio(audio.engineVoice, audio.engineRatio);
  voices(audio).setVolume(audio.engineVoice, audio.engineVolume);
  voices(audio).setVolume(audio.skidVoice, audio.skidVolume);
}
