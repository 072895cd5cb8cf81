// Sound through SDL2: the device pulls frames from the game's mixer on SDL's audio thread.
// Every change the game makes to a voice happens under the device lock, so the callback never
// sees a half-updated voice.

#include "platform/audio.h"

#include <SDL.h>

#include <algorithm>

#include "platform/linux/audio_mixer.h"

// SDL's audio subsystem is process-wide; the record marks that this engine started it.
struct PlatformAudio {};

struct AudioOutput {
  SDL_AudioDeviceID device = 0;  // 0 for an offline output
  std::array<AudioVoice, mixerVoiceCount> voices{};
};

namespace {

// Holds the device lock for the lifetime of one game-thread change.
class VoiceLock {
 public:
  explicit VoiceLock(AudioOutput* output) : device_(output->device) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
  }
  ~VoiceLock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
  }
  VoiceLock(const VoiceLock&) = delete;
  VoiceLock& operator=(const VoiceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

void mixCallback(void* userData, Uint8* stream, int length) {
  auto* output = static_cast<AudioOutput*>(userData);
  mixerMix(output->voices, {reinterpret_cast<std::int16_t*>(stream),
                            static_cast<std::size_t>(length) / sizeof(std::int16_t)});
}

SDL_AudioDeviceID openDevice(AudioOutput* output) {
  SDL_AudioSpec wanted{};
  wanted.freq = audioFrameRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = audioChannels;
  wanted.samples = 512;  // 16 ms: short enough that a shot follows the trigger
  wanted.callback = mixCallback;
  wanted.userdata = output;
  SDL_AudioSpec obtained{};
  // No allowed changes: SDL converts to whatever the hardware wants, the mixer stays fixed.
  return SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
}

}  // namespace

PlatformAudio* audioCreate() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  return new PlatformAudio{};
}

void audioRelease(PlatformAudio* audio) {
  if (audio == nullptr) return;
  delete audio;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioOutput* audioCreateOutput(PlatformAudio* audio, AudioOutputKind kind) {
  if (audio == nullptr) return nullptr;
  auto* output = new AudioOutput{};
  if (kind == AudioOutputKind::device) {
    output->device = openDevice(output);
    if (output->device == 0) {
      delete output;
      return nullptr;
    }
    SDL_PauseAudioDevice(output->device, 0);
  }
  return output;
}

void audioDestroyOutput(AudioOutput* output) {
  if (output == nullptr) return;
  if (output->device != 0) SDL_CloseAudioDevice(output->device);  // waits for the callback
  delete output;
}

AudioVoice* audioCreateVoice(AudioOutput* output, float maxFrequencyRatio) {
  if (output == nullptr) return nullptr;
  VoiceLock lock(output);
  for (AudioVoice& voice : output->voices) {
    if (voice.used) continue;
    voice = AudioVoice{};
    voice.output = output;
    voice.used = true;
    voice.maxFrequencyRatio = maxFrequencyRatio;
    return &voice;
  }
  return nullptr;
}

void audioDestroyVoice(AudioVoice* voice) {
  if (voice == nullptr) return;
  AudioOutput* output = voice->output;
  VoiceLock lock(output);
  *voice = AudioVoice{};
}

bool audioSubmit(AudioVoice* voice, std::span<const std::int16_t> samples, bool loopForever) {
  if (voice == nullptr) return false;
  VoiceLock lock(voice->output);
  return mixerQueueBuffer(*voice, {samples.data(), samples.size() / audioChannels, loopForever});
}

void audioStart(AudioVoice* voice) {
  if (voice == nullptr) return;
  VoiceLock lock(voice->output);
  voice->started = true;
}

void audioStop(AudioVoice* voice) {
  if (voice == nullptr) return;
  VoiceLock lock(voice->output);
  voice->started = false;
}

void audioFlush(AudioVoice* voice) {
  if (voice == nullptr) return;
  VoiceLock lock(voice->output);
  mixerFlush(*voice);
}

void audioSetVolume(AudioVoice* voice, float volume) {
  if (voice == nullptr) return;
  VoiceLock lock(voice->output);
  voice->volume = volume;
}

void audioSetFrequencyRatio(AudioVoice* voice, float ratio) {
  if (voice == nullptr) return;
  VoiceLock lock(voice->output);
  voice->frequencyRatio = std::clamp(ratio, 1.0f / 1024, voice->maxFrequencyRatio);
}

AudioVoiceState audioVoiceState(AudioVoice* voice) {
  if (voice == nullptr) return {};
  VoiceLock lock(voice->output);
  AudioVoiceState state;
  state.started = voice->started;
  state.volume = voice->volume;
  state.frequencyRatio = voice->frequencyRatio;
  state.buffersQueued = voice->queueCount;
  if (voice->queueCount > 0)
    state.currentBuffer = voice->queue[static_cast<std::size_t>(voice->queueHead)].samples;
  state.position = voice->position;
  return state;
}

void audioRenderOffline(AudioOutput* output, std::span<std::int16_t> samples) {
  if (output == nullptr || output->device != 0) return;
  mixerMix(output->voices, samples);
}
