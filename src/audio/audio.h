#pragma once
// The audio engine: music and effects synthesized at start-up, played on the platform's five
// source voices. Sound is optional: without a device every operation only keeps its flags.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio.h"

// Interleaved 16-bit stereo at 32,000 frames per second.
using PcmBuffer = std::vector<std::int16_t>;

// The platform's voice calls that play goes through. createAudioEngine names the platform's, so the
// operations below link without the platform layer where no engine is built (the simulation's and
// the story's tests); without them every call does nothing, as the platform's do on missing voices.
struct AudioVoiceCalls {
  bool (*submit)(AudioVoice* voice, std::span<const std::int16_t> samples, bool loopForever);
  void (*start)(AudioVoice* voice);
  void (*stop)(AudioVoice* voice);
  void (*flush)(AudioVoice* voice);
  void (*setVolume)(AudioVoice* voice, float volume);
  void (*setFrequencyRatio)(AudioVoice* voice, float ratio);
};

// Member of Game — built first at start-up, destroyed last. The buffers are immutable once
// built and outlive every voice that reads them.
struct AudioEngine {
  PlatformAudio* xaudio = nullptr;       // empty when audio is unavailable
  AudioOutput* masteringVoice = nullptr;  // the default device the five voices feed
  AudioVoice* musicVoice = nullptr;      // one-shot music, volume 0.77
  AudioVoice* ambienceVoice = nullptr;   // loops harbourLoop from start-up
  AudioVoice* effectsVoice = nullptr;    // gunshots, volume 0.68
  AudioVoice* engineVoice = nullptr;     // loops engineLoop, frequency ratio up to 3
  AudioVoice* skidVoice = nullptr;       // loops skidLoop, frequency ratio up to 3
  const AudioVoiceCalls* voiceCalls = nullptr;  // the platform's, while there is an engine
  PcmBuffer introTheme;                  // as long as the opening cinematic
  PcmBuffer completionTheme;             // 11 s
  PcmBuffer endingTheme;                 // as long as the closing cinematic; may be empty
  PcmBuffer harbourLoop;                 // 12 s seamless loop
  PcmBuffer pistolShot;                  // 2,624 frames
  PcmBuffer carbineShot;                 // 3,776 frames
  PcmBuffer engineLoop;                  // 24,000 frames (0.75 s) seamless loop
  PcmBuffer skidLoop;                    // 16,000 frames (0.5 s) seamless loop
  std::uint8_t soundPaused = 0;          // all sound paused
  std::uint8_t musicPlaying = 0;         // a music piece was started and not stopped
  std::uint8_t engineRunning = 0;        // the engine and skid loops are running
  float ambienceVolume = 0;              // last volume set on ambienceVoice
  float engineRatio = 0.76f;             // current engine frequency ratio
  float engineVolume = 0;
  float skidVolume = 0;
};

// Builds the engine: voices on the given output, then every sound. The two lengths (seconds)
// size the opening and closing cinematics' music; a closing length of 0 leaves endingTheme
// empty. Without an audio engine, output or voice the game stays silent; nothing is thrown.
void createAudioEngine(AudioEngine& audio, float openingSeconds, float closingSeconds,
                       AudioOutputKind output = AudioOutputKind::device);
// Destroys the voices, then the output, releases the engine and frees the buffers.
void destroyAudioEngine(AudioEngine& audio);

// Plays one piece once on the music voice, replacing what plays; an empty piece does nothing.
void playMusic(AudioEngine& audio, const PcmBuffer& piece);
// Stops the music voice and drops its queued audio (leaving a cinematic).
void stopMusic(AudioEngine& audio);
// The gunshot of a weapon (2 = carbine, else pistol), cutting the previous one off.
void playShot(AudioEngine& audio, std::int32_t weapon);

// Pauses (true) or resumes (false) all sound; nothing when the state is unchanged.
void setPaused(AudioEngine& audio, bool paused);

// Harbour ambience level 0..1 (outdoors by the x coordinate, 0 indoors).
void setAmbience(AudioEngine& audio, float level);
// The engine and tyre loops of the player's car; engine off stops them. Speed in m/s, throttle
// 0..1, dt in seconds.
void updateEngineSound(AudioEngine& audio, bool engineOn, float speed, float throttle,
                       float sideSlip, float dt);
