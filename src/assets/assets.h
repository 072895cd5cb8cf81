#pragma once
// The resource pack and the assets inside it: the authenticated container, the texture images,
// the Radiance sky panorama and the character meshes. Everything here is format logic; decoding
// and cryptography come from the platform layer. Failures throw std::runtime_error whose what()
// is the Spanish start-up message (UTF-8).

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "city/city.h"
#include "platform/image.h"

inline constexpr std::size_t packRecordCount = 21;
inline constexpr std::size_t packHeaderSize = 36;  // tag, format bytes, nonce, GCM tag
// Tag "MQPK" and format bytes 06 00 00 01: also the additional authenticated data.
inline constexpr std::array<std::uint8_t, 8> packHeader{0x4D, 0x51, 0x50, 0x4B, 0x06, 0x00, 0x00, 0x01};
using PackKey = std::array<std::uint8_t, 32>;

// The decrypted pack while start-up runs: one plaintext buffer and the records as views into it.
// Lives from openPack until releasePack, before the city is built.
struct ResourcePack {
  std::vector<std::uint8_t> plaintext;
  std::array<std::size_t, packRecordCount> offsets{};  // bytes from the start of the plaintext
  std::array<std::size_t, packRecordCount> lengths{};
};

// The folder of the running program, where its pack lies; throws
// "No se pudo encontrar la carpeta del juego" when the system names none.
std::filesystem::path gameFolder();

// The pack file in the game's folder.
std::filesystem::path packFile(const std::filesystem::path& gameFolder);

// Reads, authenticates, decrypts and indexes the pack; throws the pack's messages.
ResourcePack openPack(const std::filesystem::path& path, const PackKey& key);

// The same from the file's bytes already in memory: header, authentication, then the index.
ResourcePack readPack(std::vector<std::uint8_t> file, const PackKey& key);

// Indexes an already decrypted plaintext; throws the index messages, wiping the plaintext first.
ResourcePack indexPack(std::vector<std::uint8_t> plaintext);

// Record i (0..20) without copying; valid until releasePack.
std::span<const std::uint8_t> record(const ResourcePack& pack, std::size_t index);

// Overwrites the plaintext with zeros and frees it.
void releasePack(ResourcePack& pack);

// The encrypted pack file for 21 records, with a fresh random nonce (what the pack builder writes).
std::vector<std::uint8_t> sealPack(std::span<const std::vector<std::uint8_t>> records, const PackKey& key);
// The encrypted pack file for a whole plaintext, index included, with a fresh random nonce.
std::vector<std::uint8_t> sealPlaintext(std::span<const std::uint8_t> plaintext, const PackKey& key);

// Where an image record goes: its renderer texture slot, whether it holds sRGB colour, and whether
// it is a mask whose red channel alone is read.
struct TextureSlot {
  std::size_t record = 0;
  int slot = 0;
  bool srgb = false;
  bool redOnly = false;
};

// The fourteen image records in loading order (the sky, record 5, goes to slot 5 separately).
inline constexpr std::array<TextureSlot, 14> textureSlots{{
    {0, 0, false, true},  {1, 1, false, true},  {2, 2, true},   {3, 3, false},  {4, 4, false},
    {6, 6, true},   {7, 7, false},  {8, 8, true},   {9, 9, false},  {16, 10, false},
    {17, 11, true}, {18, 12, false}, {19, 13, true}, {20, 14, false},
}};
inline constexpr std::size_t skyRecord = 5;
inline constexpr int skySlot = 5;
inline constexpr std::size_t playerMeshRecord = 10;
inline constexpr std::size_t firstCivilianMeshRecord = 11;  // records 11 to 15
inline constexpr std::size_t civilianMeshCount = 5;

// The size a texture gets at `quality`: at quality 0 the longer side is reduced to 1024.
std::array<std::uint32_t, 2> textureSize(std::uint32_t width, std::uint32_t height, int quality);

// Decodes an image record into RGBA pixels ready to upload (reduced at quality 0). Throws
// "Tamaño de textura comprimida fuera de rango", "Tamaño de textura fuera de rango", or an
// imaging step name with its code in parentheses.
RgbaImage decodeTexture(std::span<const std::uint8_t> bytes, int quality);

// A decoded Radiance image: width · height texels of (red, green, blue, 1), rows from the top.
struct HdrImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::array<float, 4>> texels;
};

// Reads a run-length encoded Radiance image (-Y h +X w only); throws the sky's messages.
HdrImage readRadiance(std::span<const std::uint8_t> bytes);

// Reads the sky record; an empty record throws "Cielo HDR vacío".
HdrImage decodeSky(std::span<const std::uint8_t> bytes);

// Triangles of a character OBJ record, every vertex textured character skin (type 7) with the
// texture coordinate's v flipped. Throws "Formato OBJ de personaje inválido" or
// "Malla de personaje vacía".
VertexList readCharacterObj(std::span<const std::uint8_t> bytes);

// Where start-up sends each decoded record: the renderer uploads at once, so only one image's
// pixels exist at a time.
struct PackAssetSink {
  std::function<void(const TextureSlot& slot, const RgbaImage& image)> texture;
  std::function<void(const HdrImage& sky)> sky;
  // Index 0 is the player's figure, 1 to 5 the civilians in order.
  std::function<void(std::size_t figure, VertexList vertices)> mesh;
};

// Start-up's pack steps (called with gameFolder()): opens the pack file in `gameFolder`, decodes every record in loading
// order (slots 0-4, the sky, the other slots, then the six figures) into `sink`, and wipes the
// plaintext before returning or throwing.
void loadPackAssets(const std::filesystem::path& gameFolder, const PackKey& key, int quality, const PackAssetSink& sink);
