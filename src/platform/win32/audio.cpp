// Sound through XAudio2 2.9, loaded at run time from the system folder: one mastering voice and
// up to five source voices, mixed on XAudio2's own thread. XAudio2 mixes only into a device, so
// there are no offline outputs here.

#include "platform/audio.h"

#include <windows.h>
#include <mmdeviceapi.h>
#include <xaudio2.h>

#include <algorithm>
#include <deque>

struct PlatformAudio {
  IXAudio2* engine = nullptr;
};

struct AudioOutput {
  PlatformAudio* audio = nullptr;
  IXAudio2MasteringVoice* mastering = nullptr;
  int voices = 0;
};

// One submitted buffer, so the state can name the playing one and the position inside it.
struct SubmittedBuffer {
  const std::int16_t* samples = nullptr;
  std::uint64_t frames = 0;
};

struct AudioVoice {
  AudioOutput* output = nullptr;
  IXAudio2SourceVoice* source = nullptr;
  bool started = false;
  float volume = 1;
  float frequencyRatio = 1;
  float maxFrequencyRatio = 2;
  std::deque<SubmittedBuffer> submitted;  // oldest first; the playing one is the first still queued
};

namespace {

constexpr int maximumVoices = 5;
constexpr DWORD windows10 = 0x0A000000;  // NTDDI_WIN10

using CreateWithVersion = HRESULT(WINAPI*)(IXAudio2**, UINT32, XAUDIO2_PROCESSOR, DWORD);
using Create = HRESULT(WINAPI*)(IXAudio2**, UINT32, XAUDIO2_PROCESSOR);

// The first engine loads the library; it stays loaded for later engines.
HMODULE audioLibrary() {
  static const HMODULE library = LoadLibraryExW(L"xaudio2_9.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  return library;
}

IXAudio2* createEngine() {
  const HMODULE library = audioLibrary();
  if (library == nullptr) return nullptr;
  IXAudio2* engine = nullptr;
  if (const auto withVersion = reinterpret_cast<CreateWithVersion>(
          reinterpret_cast<void*>(GetProcAddress(library, "XAudio2CreateWithVersionInfo")))) {
    if (FAILED(withVersion(&engine, 0, XAUDIO2_DEFAULT_PROCESSOR, windows10))) engine = nullptr;
  } else if (const auto plain = reinterpret_cast<Create>(reinterpret_cast<void*>(GetProcAddress(library, "XAudio2Create")))) {
    if (FAILED(plain(&engine, 0, XAUDIO2_DEFAULT_PROCESSOR))) engine = nullptr;
  }
  return engine;
}

WAVEFORMATEX voiceFormat() {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = audioChannels;
  format.nSamplesPerSec = audioFrameRate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = audioChannels * 2;
  format.nAvgBytesPerSec = audioFrameRate * format.nBlockAlign;
  return format;
}

// Whether the system has a default render endpoint. Without one, Wine's XAudio2 either crashes
// in CreateMasteringVoice or hands out a mastering voice that crashes at its first use, so the
// question is asked of the device API before XAudio2 sees it; any failure means no device.
bool renderEndpointPresent() {
  IMMDeviceEnumerator* enumerator = nullptr;
  if (FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_INPROC_SERVER, __uuidof(IMMDeviceEnumerator),
                              reinterpret_cast<void**>(&enumerator))))
    return false;
  IMMDevice* device = nullptr;
  const bool present = SUCCEEDED(enumerator->GetDefaultAudioEndpoint(eRender, eConsole, &device)) && device != nullptr;
  if (device != nullptr) device->Release();
  enumerator->Release();
  return present;
}

// Forgets the buffers the voice has finished with.
void dropPlayed(AudioVoice& voice, UINT32 buffersQueued) {
  while (voice.submitted.size() > buffersQueued) voice.submitted.pop_front();
}

}  // namespace

PlatformAudio* audioCreate() {
  IXAudio2* engine = createEngine();
  if (engine == nullptr) return nullptr;
  return new PlatformAudio{engine};
}

void audioRelease(PlatformAudio* audio) {
  if (audio == nullptr) return;
  audio->engine->Release();
  delete audio;
}

AudioOutput* audioCreateOutput(PlatformAudio* audio, AudioOutputKind kind) {
  if (audio == nullptr || kind == AudioOutputKind::offline || !renderEndpointPresent()) return nullptr;
  IXAudio2MasteringVoice* mastering = nullptr;
  if (FAILED(audio->engine->CreateMasteringVoice(&mastering, XAUDIO2_DEFAULT_CHANNELS, XAUDIO2_DEFAULT_SAMPLERATE, 0,
                                                 nullptr, nullptr, AudioCategory_GameEffects)))
    return nullptr;
  return new AudioOutput{audio, mastering, 0};
}

void audioDestroyOutput(AudioOutput* output) {
  if (output == nullptr) return;
  output->mastering->DestroyVoice();
  delete output;
}

AudioVoice* audioCreateVoice(AudioOutput* output, float maxFrequencyRatio) {
  if (output == nullptr || output->voices >= maximumVoices) return nullptr;
  const WAVEFORMATEX format = voiceFormat();
  IXAudio2SourceVoice* source = nullptr;
  // No callbacks and no effects; the default send is the mastering voice.
  if (FAILED(output->audio->engine->CreateSourceVoice(&source, &format, 0, maxFrequencyRatio, nullptr, nullptr, nullptr)))
    return nullptr;
  ++output->voices;
  auto* voice = new AudioVoice;
  voice->output = output;
  voice->source = source;
  voice->maxFrequencyRatio = maxFrequencyRatio;
  return voice;
}

void audioDestroyVoice(AudioVoice* voice) {
  if (voice == nullptr) return;
  // Returns once XAudio2's thread no longer reads the voice's buffers.
  voice->source->DestroyVoice();
  --voice->output->voices;
  delete voice;
}

bool audioSubmit(AudioVoice* voice, std::span<const std::int16_t> samples, bool loopForever) {
  const std::size_t frames = samples.size() / audioChannels;
  if (voice == nullptr || frames == 0) return false;
  XAUDIO2_BUFFER buffer{};
  buffer.Flags = XAUDIO2_END_OF_STREAM;
  buffer.AudioBytes = UINT32(frames * audioChannels * sizeof(std::int16_t));
  buffer.pAudioData = reinterpret_cast<const BYTE*>(samples.data());
  buffer.LoopCount = loopForever ? XAUDIO2_LOOP_INFINITE : 0;
  buffer.pContext = const_cast<std::int16_t*>(samples.data());
  if (FAILED(voice->source->SubmitSourceBuffer(&buffer, nullptr))) return false;
  voice->submitted.push_back({samples.data(), frames});
  return true;
}

void audioStart(AudioVoice* voice) {
  if (voice == nullptr) return;
  if (SUCCEEDED(voice->source->Start(0, XAUDIO2_COMMIT_NOW))) voice->started = true;
}

void audioStop(AudioVoice* voice) {
  if (voice == nullptr) return;
  voice->source->Stop(0, XAUDIO2_COMMIT_NOW);
  voice->started = false;
}

void audioFlush(AudioVoice* voice) {
  if (voice == nullptr) return;
  voice->source->FlushSourceBuffers();
}

void audioSetVolume(AudioVoice* voice, float volume) {
  if (voice == nullptr) return;
  if (SUCCEEDED(voice->source->SetVolume(volume, XAUDIO2_COMMIT_NOW))) voice->volume = volume;
}

void audioSetFrequencyRatio(AudioVoice* voice, float ratio) {
  if (voice == nullptr) return;
  const float clamped = std::clamp(ratio, float(XAUDIO2_MIN_FREQ_RATIO), voice->maxFrequencyRatio);
  if (SUCCEEDED(voice->source->SetFrequencyRatio(clamped, XAUDIO2_COMMIT_NOW))) voice->frequencyRatio = clamped;
}

AudioVoiceState audioVoiceState(AudioVoice* voice) {
  if (voice == nullptr) return {};
  XAUDIO2_VOICE_STATE xaudio{};
  voice->source->GetState(&xaudio, 0);
  dropPlayed(*voice, xaudio.BuffersQueued);
  AudioVoiceState state;
  state.started = voice->started;
  state.volume = voice->volume;
  state.frequencyRatio = voice->frequencyRatio;
  state.buffersQueued = int(xaudio.BuffersQueued);
  state.currentBuffer = static_cast<const std::int16_t*>(xaudio.pCurrentBufferContext);
  // Every buffer ends its stream, so the count restarts with each one; loops wrap around.
  if (!voice->submitted.empty() && xaudio.BuffersQueued > 0)
    state.position = double(xaudio.SamplesPlayed % voice->submitted.front().frames);
  return state;
}

// There are no offline outputs on Windows: nothing is ever mixed here.
void audioRenderOffline(AudioOutput*, std::span<std::int16_t>) {}
