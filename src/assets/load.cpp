// Start-up's use of the pack: every record decoded in loading order, then the plaintext wiped.

#include <future>
#include <vector>

#include "assets/assets.h"
#include "platform/background.h"

namespace {

// Each record decodes on a thread of its own, so start-up waits for the slowest record rather than
// the sum. The sink receives the records on this thread in loading order, and the first failure in
// that order is the one raised, whichever thread finished first. Every decoding has ended before
// this returns or throws (a future of std::async waits for its thread), so none reads a wiped pack.
void decodeRecords(const ResourcePack& pack, int quality, const PackAssetSink& sink) {
  std::vector<std::future<RgbaImage>> textures;
  for (const TextureSlot& slot : textureSlots)
    textures.push_back(startInBackground([&pack, &slot, quality] { return decodeTexture(record(pack, slot.record), quality); }));
  std::future<HdrImage> sky = startInBackground([&pack] { return decodeSky(record(pack, skyRecord)); });
  std::vector<std::future<VertexList>> figures;
  for (std::size_t figure = 0; figure <= civilianMeshCount; ++figure)
    figures.push_back(startInBackground([&pack, figure] { return readCharacterObj(record(pack, playerMeshRecord + figure)); }));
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
