#pragma once
// Sound output: an audio engine, one output (the mix that reaches the speakers) and up to five
// source voices feeding it. Every voice plays 16-bit stereo PCM at 32,000 frames per second.
// All calls come from the game's main thread; the mixing runs on the platform's own thread and
// only reads the submitted buffers, which the caller keeps alive until the voice is destroyed.

#include <cstddef>
#include <cstdint>
#include <span>

struct PlatformAudio;  // the audio engine; released after its output
struct AudioOutput;    // the device mix; destroyed after its voices
struct AudioVoice;     // one source voice

constexpr int audioFrameRate = 32000;  // frames per second
constexpr int audioChannels = 2;       // left, right interleaved

enum class AudioOutputKind {
  device,   // the default sound device, mixed on the platform's thread
  offline,  // no device and no thread: frames are mixed only by audioRenderOffline (Linux only:
            // XAudio2 mixes only into a device, so on Windows such an output is never made)
};

// What a voice is doing, as the game last set it plus how far the mix has read.
struct AudioVoiceState {
  bool started = false;
  float volume = 1;
  float frequencyRatio = 1;
  int buffersQueued = 0;                        // including the one being played
  const std::int16_t* currentBuffer = nullptr;  // first sample of the playing buffer
  double position = 0;                          // frames into the playing buffer
};

// Starts the audio engine; null when the system has no sound support.
PlatformAudio* audioCreate();
void audioRelease(PlatformAudio* audio);

// Opens the output; null when there is no device (or it refuses the format).
AudioOutput* audioCreateOutput(PlatformAudio* audio, AudioOutputKind kind);
void audioDestroyOutput(AudioOutput* output);

// A stopped voice at volume 1 and frequency ratio 1; null when the five voices are taken.
AudioVoice* audioCreateVoice(AudioOutput* output, float maxFrequencyRatio);
void audioDestroyVoice(AudioVoice* voice);

// Queues interleaved frames, played once (then the next queued buffer) or looped forever;
// false when the queue is full or the buffer is empty.
bool audioSubmit(AudioVoice* voice, std::span<const std::int16_t> samples, bool loopForever);
// Starting and stopping keep the read position, so a stopped voice resumes where it was.
void audioStart(AudioVoice* voice);
void audioStop(AudioVoice* voice);
// Drops every queued buffer, the playing one included.
void audioFlush(AudioVoice* voice);
void audioSetVolume(AudioVoice* voice, float volume);
// Clamped to the voice's maximum; 2 plays an octave higher.
void audioSetFrequencyRatio(AudioVoice* voice, float ratio);
AudioVoiceState audioVoiceState(AudioVoice* voice);

// Mixes the next frames of an offline output into `samples` (interleaved, whole frames).
void audioRenderOffline(AudioOutput* output, std::span<std::int16_t> samples);
