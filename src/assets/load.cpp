// Start-up's use of the pack: every record decoded in loading order, then the plaintext wiped.

#include "assets/assets.h"

namespace {

void decodeRecords(const ResourcePack& pack, int quality, const PackAssetSink& sink) {
  for (std::size_t i = 0; i < textureSlots.size(); ++i) {
    if (textureSlots[i].record > skyRecord && textureSlots[i - 1].record < skyRecord) sink.sky(decodeSky(record(pack, skyRecord)));
    sink.texture(textureSlots[i], decodeTexture(record(pack, textureSlots[i].record), quality));
  }
  for (std::size_t figure = 0; figure <= civilianMeshCount; ++figure)
    sink.mesh(figure, readCharacterObj(record(pack, playerMeshRecord + figure)));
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
