// Construction and destruction of the audio engine: voices first, then every sound, then the
// ambience loop started silent and the car loops left stopped.

#include <new>

#include "audio/synthesis.h"

namespace {

constexpr AudioVoiceCalls platformVoices{audioSubmit, audioStart, audioStop, audioFlush, audioSetVolume,
                                         audioSetFrequencyRatio};

// The output and the three voices without which the game stays silent.
bool createCoreVoices(AudioEngine& audio, AudioOutputKind kind) {
  audio.masteringVoice = audioCreateOutput(audio.xaudio, kind);
  if (audio.masteringVoice == nullptr) return false;
  audio.musicVoice = audioCreateVoice(audio.masteringVoice, 2);
  audio.ambienceVoice = audioCreateVoice(audio.masteringVoice, 2);
  audio.effectsVoice = audioCreateVoice(audio.masteringVoice, 2);
  return audio.musicVoice != nullptr && audio.ambienceVoice != nullptr &&
         audio.effectsVoice != nullptr;
}

void synthesizeSounds(AudioEngine& audio, float openingSeconds, float closingSeconds) {
  audio.introTheme = synthesizeMusic(MusicVariant::a, openingSeconds);
  audio.completionTheme = synthesizeMusic(MusicVariant::b, 0);
  if (closingSeconds > 0) audio.endingTheme = synthesizeMusic(MusicVariant::b, closingSeconds);
  audio.harbourLoop = synthesizeHarbourLoop();
  audio.pistolShot = synthesizePistolShot();
  audio.carbineShot = synthesizeCarbineShot();
}

void startAmbience(AudioEngine& audio) {
  audioSetVolume(audio.musicVoice, 0.77f);
  audioSetVolume(audio.ambienceVoice, 0);
  audioSetVolume(audio.effectsVoice, 0.68f);
  audioSubmit(audio.ambienceVoice, audio.harbourLoop, true);
  audioStart(audio.ambienceVoice);
}

// A car loop keeps its voice only if the loop could be queued on it.
AudioVoice* createLoopVoice(AudioEngine& audio, const PcmBuffer& loop) {
  AudioVoice* voice = audioCreateVoice(audio.masteringVoice, 3);
  if (voice == nullptr) return nullptr;
  if (!audioSubmit(voice, loop, true)) {
    audioDestroyVoice(voice);
    return nullptr;
  }
  audioSetVolume(voice, 0);
  return voice;
}

void createCarLoops(AudioEngine& audio) {
  audio.engineLoop = synthesizeEngineLoop();
  audio.engineVoice = createLoopVoice(audio, audio.engineLoop);
  audio.skidLoop = synthesizeSkidLoop();
  audio.skidVoice = createLoopVoice(audio, audio.skidLoop);
}

}  // namespace

void createAudioEngine(AudioEngine& audio, float openingSeconds, float closingSeconds,
                       AudioOutputKind output) {
  destroyAudioEngine(audio);
  audio.xaudio = audioCreate();
  if (audio.xaudio == nullptr) return;
  audio.voiceCalls = &platformVoices;
  if (!createCoreVoices(audio, output)) {
    destroyAudioEngine(audio);
    return;
  }
  try {
    synthesizeSounds(audio, openingSeconds, closingSeconds);
    startAmbience(audio);
    createCarLoops(audio);
  } catch (const std::bad_alloc&) {
    destroyAudioEngine(audio);  // silent game, like a missing voice
  }
}

void destroyAudioEngine(AudioEngine& audio) {
  for (AudioVoice* voice : {audio.musicVoice, audio.ambienceVoice, audio.effectsVoice,
                            audio.engineVoice, audio.skidVoice})
    audioDestroyVoice(voice);
  audioDestroyOutput(audio.masteringVoice);
  audioRelease(audio.xaudio);
  // The buffers go last: no voice reads them any more.
  audio = AudioEngine{};
}
