#pragma once
// The game's own five-voice mixer behind the audio service. It knows nothing of SDL, so the
// device callback and offline rendering share it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/audio.h"

struct AudioOutput;

struct MixerBuffer {
  const std::int16_t* samples = nullptr;  // interleaved stereo
  std::size_t frames = 0;
  bool loopForever = false;
};

constexpr int mixerVoiceCount = 5;
constexpr int mixerQueueLength = 8;  // buffers a voice can hold at once

// One slot of the mixer; `used` slots belong to the game as AudioVoice handles.
struct AudioVoice {
  AudioOutput* output = nullptr;
  bool used = false;
  bool started = false;
  float volume = 1;
  float frequencyRatio = 1;
  float maxFrequencyRatio = 2;
  std::array<MixerBuffer, mixerQueueLength> queue{};  // ring of submitted buffers
  int queueHead = 0;
  int queueCount = 0;
  double position = 0;  // frames into the buffer at the head of the queue
};

bool mixerQueueBuffer(AudioVoice& voice, const MixerBuffer& buffer);
void mixerFlush(AudioVoice& voice);
// Overwrites `samples` (interleaved stereo) with the sum of every started voice.
void mixerMix(std::span<AudioVoice, mixerVoiceCount> voices, std::span<std::int16_t> samples);
