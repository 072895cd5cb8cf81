// Cost of building every sound at start-up and of mixing one device period with all five
// voices playing.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "audio/audio.h"

namespace {

void startupSynthesis(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (auto _ : state) {
    AudioEngine audio;
    createAudioEngine(audio, 21.9f, 6.4f, AudioOutputKind::offline);
    benchmark::DoNotOptimize(audio.introTheme.data());
    destroyAudioEngine(audio);
  }
}
BENCHMARK(startupSynthesis)->Unit(benchmark::kMillisecond);

// 512 frames is the device period the Linux output asks SDL for (16 ms).
void mixFiveVoices(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioEngine audio;
  createAudioEngine(audio, 21.9f, 6.4f, AudioOutputKind::offline);
  setAmbience(audio, 1);
  playMusic(audio, audio.introTheme);
  updateEngineSound(audio, true, 20, 1, 3, 0.1f);  // pitched: interpolating voices
  PcmBuffer mix(512 * 2);
  for (auto _ : state) {
    playShot(audio, 2);
    audioRenderOffline(audio.masteringVoice, mix);
    benchmark::DoNotOptimize(mix.data());
  }
  state.SetItemsProcessed(state.iterations() * 512);
  destroyAudioEngine(audio);
}
BENCHMARK(mixFiveVoices)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
