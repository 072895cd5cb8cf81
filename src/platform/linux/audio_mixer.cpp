// Mixing of the source voices: linear interpolation for the frequency ratio, float sums clamped
// once per sample at the end.

#include "platform/linux/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const MixerBuffer* headBuffer(const AudioVoice& voice) {
  return voice.queueCount > 0 ? &voice.queue[static_cast<std::size_t>(voice.queueHead)] : nullptr;
}

void popBuffer(AudioVoice& voice) {
  voice.queue[static_cast<std::size_t>(voice.queueHead)] = MixerBuffer{};
  voice.queueHead = (voice.queueHead + 1) % mixerQueueLength;
  --voice.queueCount;
}

// Moves past finished buffers; returns the buffer the position now lies in, or null.
const MixerBuffer* settle(AudioVoice& voice) {
  while (const MixerBuffer* buffer = headBuffer(voice)) {
    const double frames = static_cast<double>(buffer->frames);
    if (voice.position < frames) return buffer;
    if (buffer->loopForever) {
      voice.position = std::fmod(voice.position, frames);
      return buffer;
    }
    voice.position -= frames;
    popBuffer(voice);
  }
  voice.position = 0;
  return nullptr;
}

// The sample of `channel` between frame k and the next one, which wraps for a loop and holds
// the last frame of a one-shot buffer.
float interpolated(const MixerBuffer& buffer, std::size_t k, double fraction, int channel) {
  std::size_t next = k + 1;
  if (next >= buffer.frames) next = buffer.loopForever ? 0 : k;
  const float a = buffer.samples[k * audioChannels + static_cast<std::size_t>(channel)];
  const float b = buffer.samples[next * audioChannels + static_cast<std::size_t>(channel)];
  return a + (b - a) * static_cast<float>(fraction);
}

void mixVoice(AudioVoice& voice, std::span<float> sums) {
  const std::size_t frames = sums.size() / audioChannels;
  for (std::size_t frame = 0; frame < frames; ++frame) {
    const MixerBuffer* buffer = settle(voice);
    if (buffer == nullptr) return;
    const double whole = std::floor(voice.position);
    const auto k = static_cast<std::size_t>(whole);
    const double fraction = voice.position - whole;
    for (int channel = 0; channel < audioChannels; ++channel)
      sums[frame * audioChannels + static_cast<std::size_t>(channel)] +=
          interpolated(*buffer, k, fraction, channel) * voice.volume;
    voice.position += voice.frequencyRatio;
  }
}

}  // namespace

bool mixerQueueBuffer(AudioVoice& voice, const MixerBuffer& buffer) {
  if (buffer.frames == 0 || buffer.samples == nullptr || voice.queueCount == mixerQueueLength)
    return false;
  const int tail = (voice.queueHead + voice.queueCount) % mixerQueueLength;
  voice.queue[static_cast<std::size_t>(tail)] = buffer;
  ++voice.queueCount;
  return true;
}

void mixerFlush(AudioVoice& voice) {
  while (voice.queueCount > 0) popBuffer(voice);
  voice.position = 0;
}

void mixerMix(std::span<AudioVoice, mixerVoiceCount> voices, std::span<std::int16_t> samples) {
  // The device callback asks for a few hundred frames; this buffer only grows once.
  thread_local std::vector<float> sums;
  sums.assign(samples.size(), 0.0f);
  for (AudioVoice& voice : voices)
    if (voice.used && voice.started) mixVoice(voice, sums);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(std::clamp(std::lrint(sums[i]), -32768L, 32767L));
}
