// Start-up's use of the pack: every record decoded in loading order, then the plaintext wiped.

#include <future>
#include <system_error>
#include <vector>

#include "assets/assets.h"

namespace {

// Runs a record's decoding on a thread of its own, so start-up waits for the slowest record rather
// than the sum; where no thread is to be had, it runs when its result is asked for.
template <typename Decode>
auto startDecoding(Decode decode) -> std::future<decltype(decode())> {
  try {
    return std::async(std::launch::async, decode);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, decode);
  }
}

// The sink receives the records on this thread in loading order, and the first failure in that
// order is the one raised, whichever thread finished first. Every decoding has ended before this
// returns or throws (a future of std::async waits for its thread), so none reads a wiped pack.
void decodeRecords(const ResourcePack& pack, int quality, const PackAssetSink& sink) {
  std::vector<std::future<RgbaImage>> textures;
  for (const TextureSlot& slot : textureSlots)
    textures.push_back(startDecoding([&pack, &slot, quality] { return decodeTexture(record(pack, slot.record), quality); }));
  std::future<HdrImage> sky = startDecoding([&pack] { return decodeSky(record(pack, skyRecord)); });
  std::vector<std::future<VertexList>> figures;
  for (std::size_t figure = 0; figure <= civilianMeshCount; ++figure)
    figures.push_back(startDecoding([&pack, figure] { return readCharacterObj(record(pack, playerMeshRecord + figure)); }));
  for (std::size_t i = 0; i < textureSlots.size(); ++i) {
    if (textureSlots[i].record > skyRecord && textureSlots[i - 1].record < skyRecord) sink.sky(sky.get());
    sink.texture(textureSlots[i], textures[i].get());
  }
  for (std::size_t figure = 0; figure <= civilianMeshCount; ++figure) sink.mesh(figure, figures[figure].get());
}

}  // namespace

void loadPackAssets(const std::filesystem::path& gameFolder, const PackKey& key, int quality, const PackAssetSink& sink) {
  ResourcePack pack = openPack(packFile(gameFolder), key);
  try {
    decodeRecords(pack, quality, sink);
  } catch (...) {
    releasePack(pack);
    throw;
  }
  releasePack(pack);
}
