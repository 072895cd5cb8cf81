// How long start-up spends on the pack: reading and authenticating it, then turning every record
// into pixels, the sky and vertex lists.

#include <benchmark/benchmark.h>

#include "assets/assets.h"
#include "pack_key.h"

namespace {

void openAndAuthenticate(benchmark::State& state) {
  for (auto _ : state) {
    ResourcePack pack = openPack(MQ_PACK_FILE, packKey);
    benchmark::DoNotOptimize(pack.plaintext.data());
    releasePack(pack);
  }
}
BENCHMARK(openAndAuthenticate)->Unit(benchmark::kMillisecond);

// Everything start-up does with the pack apart from the GPU upload, at one quality level.
void decodeEverything(benchmark::State& state) {
  const int quality = int(state.range(0));
  for (auto _ : state) {
    ResourcePack pack = openPack(MQ_PACK_FILE, packKey);
    for (const TextureSlot& slot : textureSlots) benchmark::DoNotOptimize(decodeTexture(record(pack, slot.record), quality).pixels.data());
    benchmark::DoNotOptimize(decodeSky(record(pack, skyRecord)).texels.data());
    for (std::size_t r = playerMeshRecord; r < firstCivilianMeshRecord + civilianMeshCount; ++r)
      benchmark::DoNotOptimize(readCharacterObj(record(pack, r)).data());
    releasePack(pack);
  }
}
BENCHMARK(decodeEverything)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void readSky(benchmark::State& state) {
  ResourcePack pack = openPack(MQ_PACK_FILE, packKey);
  for (auto _ : state) benchmark::DoNotOptimize(decodeSky(record(pack, skyRecord)).texels.data());
  releasePack(pack);
}
BENCHMARK(readSky)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
