// The pack this build tree produced: it opens with this build's key and every record is what the
// record table says it is, ready to upload.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "pack_key.h"

namespace {

// Checks the built pack in two ways: the fixture's tests decode single records and measure the
// result, while the LoadPackAssets tests run the whole loader into a sink that notes or rejects
// what arrives. The fixture opens the pack once and shares it through a static pointer, so its
// tests must leave it unchanged. The loader tests pass a folder instead of an open pack, which
// lets the last one seal damaged records into a temporary folder and load those.
class BuildPack : public testing::Test {
 protected:
  static void SetUpTestSuite() { pack = new ResourcePack(openPack(MQ_PACK_FILE, packKey)); }
  // releasePack works on the object itself, so it has to run before the delete.
  static void TearDownTestSuite() {
    releasePack(*pack);
    delete pack;
  }
  static ResourcePack* pack;
};
ResourcePack* BuildPack::pack = nullptr;

// The last argument of decodeTexture picks the quality, 1 for full and 0 for low. An image of
// exactly 1024 by 1024 satisfies both limits.
TEST_F(BuildPack, EveryImageRecordDecodesAtFullAndLowQuality) {
  for (const TextureSlot& slot : textureSlots) {
    const RgbaImage full = decodeTexture(record(*pack, slot.record), 1);
    EXPECT_GE(std::min(full.width, full.height), 1024u) << "record " << slot.record;
    EXPECT_EQ(full.width, full.height) << "record " << slot.record;
    const RgbaImage low = decodeTexture(record(*pack, slot.record), 0);
    EXPECT_LE(std::max(low.width, low.height), 1024u);
  }
}

TEST_F(BuildPack, TheCharacterAtlasHasCutOutTexelsAndTheMasksAreGrey) {
  const RgbaImage atlas = decodeTexture(record(*pack, 2), 1);
  std::size_t cut = 0;
  // Starting at 3 in steps of 4 visits only the alpha bytes; each comparison adds 0 or 1.
  for (std::size_t i = 3; i < atlas.pixels.size(); i += 4) cut += atlas.pixels[i] < 122;
  EXPECT_GT(cut, 1000u);  // hairlines are alpha-tested
  // The first division turns bytes into texels, the second takes a quarter: a 2048 by 2048 atlas
  // may have fewer than 1,048,576 cut texels.
  EXPECT_LT(cut, atlas.pixels.size() / 4 / 4);
  for (std::size_t record : {std::size_t(0), std::size_t(1)}) {
    // The loop variable hides the function of the same name, hence the leading colons.
    const RgbaImage mask = decodeTexture(::record(*pack, record), 1);
    // Samples one texel in 997. The number is prime, so with a width such as 2048 the samples move
    // across the columns instead of staying in a few.
    for (std::size_t i = 0; i < mask.pixels.size(); i += 4 * 997)
      ASSERT_TRUE(mask.pixels[i] == mask.pixels[i + 1] && mask.pixels[i] == mask.pixels[i + 2]);
  }
}

TEST_F(BuildPack, TheSkyIsAHighDynamicRangePanorama) {
  const HdrImage sky = decodeSky(record(*pack, skyRecord));
  // Twice as wide as high is the shape of a panorama covering 360 by 180 degrees.
  EXPECT_EQ(sky.width, 2 * sky.height);
  float brightest = 0, zenith = 0;
  for (const auto& t : sky.texels) brightest = std::max(brightest, std::max({t[0], t[1], t[2]}));
  // Averages the blue channel over the first row of texels, which is taken as the point overhead.
  for (std::uint32_t x = 0; x < sky.width; ++x) zenith += sky.texels[x][2] / sky.width;
  EXPECT_GT(brightest, 100.0f);  // the sun
  EXPECT_GT(zenith, 0.05f);
  EXPECT_LT(zenith, 2.0f);
}

// The limits start inverted so that the first vertex replaces both. An empty mesh keeps minY at
// 1e9 and so fails the ground check.
struct Bounds {
  float minY = 1e9f, maxY = -1e9f;
};

Bounds bounds(const VertexList& mesh) {
  Bounds b;
  for (const Vertex& v : mesh) b.minY = std::min(b.minY, v.position.y), b.maxY = std::max(b.maxY, v.position.y);
  return b;
}

TEST_F(BuildPack, SixFiguresStandOnTheGroundAtHumanHeights) {
  // Relies on the civilian meshes following the player's directly, since every record in the range
  // is read as a figure.
  for (std::size_t r = playerMeshRecord; r < firstCivilianMeshRecord + civilianMeshCount; ++r) {
    const VertexList mesh = readCharacterObj(record(*pack, r));
    const Bounds b = bounds(mesh);
    EXPECT_NEAR(b.minY, 0.0f, 0.005f) << "record " << r;
    EXPECT_GE(b.maxY, 1.6f) << "record " << r;
    EXPECT_LE(b.maxY, 1.9f) << "record " << r;
    // The right forearm hangs on the +x side where the aiming pose lifts it.
    std::size_t forearm = 0;
    // Counts list entries inside a box around the forearm, so a corner shared by several triangles
    // counts several times.
    for (const Vertex& v : mesh)
      forearm += v.position.x > 0.21f && v.position.x < 0.31f && v.position.y > 0.74f && v.position.y < 1.47f;
    EXPECT_GT(forearm, 50u) << "record " << r;
  }
}

// Civilian 0 is repainted into the officer: by triangle, skin keeps u > 0.79, shoes sit below
// 0.16 m at u > 0.21, and everything else of the clothing lies at u ≤ 0.79.
TEST_F(BuildPack, CivilianZeroKeepsItsPartsWhereTheOfficerRepaintingLooksForThem) {
  const VertexList mesh = readCharacterObj(record(*pack, firstCivilianMeshRecord));
  std::size_t skin = 0, shoes = 0, trousers = 0, jacket = 0;
  for (std::size_t i = 0; i + 2 < mesh.size(); i += 3) {
    // Height and u are averaged over the three corners, so a triangle that straddles a border
    // still lands in exactly one group.
    const float y = (mesh[i].position.y + mesh[i + 1].position.y + mesh[i + 2].position.y) / 3;
    const float u = (mesh[i].texcoord[0] + mesh[i + 1].texcoord[0] + mesh[i + 2].texcoord[0]) / 3;
    // The order of the tests matters. Anything above 1.516 is skin whatever its u, and a low
    // triangle at y = 0.1 and u = 0.1 fails the shoe test and counts as trousers.
    if (u > 0.79f || y > 1.516f) ++skin;
    else if (y < 0.16f && u > 0.21f) ++shoes;
    else if (y < 0.9f) ++trousers;
    else ++jacket;
  }
  EXPECT_GT(skin, 500u);
  EXPECT_GT(shoes, 200u);
  EXPECT_GT(trousers, 500u);
  EXPECT_GT(jacket, 500u);
}

}  // namespace

namespace {

TEST(LoadPackAssets, DeliversEveryRecordInLoadingOrder) {
  std::vector<std::string> order;
  std::size_t vertices = 0;
  const PackAssetSink sink{
      [&](const TextureSlot& slot, const RgbaImage& image) {
        order.push_back("slot " + std::to_string(slot.slot));
        // Four bytes per texel, with no padding between rows.
        EXPECT_EQ(image.pixels.size(), std::size_t(image.width) * image.height * 4);
      },
      [&](const HdrImage& sky) { order.push_back("sky " + std::to_string(sky.width)); },
      [&](std::size_t figure, VertexList mesh) {
        order.push_back("figure " + std::to_string(figure));
        vertices += mesh.size();
      }};
  loadPackAssets(std::filesystem::path(MQ_PACK_FILE).parent_path(), packKey, 0, sink);
  // The sky arrives between slots 4 and 6, where slot 5 would be, and the figures come last. The
  // 2048 is the sky's width at quality 0, the setting passed above.
  const std::vector<std::string> expected{"slot 0",   "slot 1",   "slot 2",   "slot 3",   "slot 4",   "sky 2048",
                                          "slot 6",   "slot 7",   "slot 8",   "slot 9",   "slot 10",  "slot 11",
                                          "slot 12",  "slot 13",  "slot 14",  "figure 0", "figure 1", "figure 2",
                                          "figure 3", "figure 4", "figure 5"};
  EXPECT_EQ(order, expected);
  // An average of more than 3000 vertices, or 1000 triangles, per figure.
  EXPECT_GT(vertices, 6u * 3000);
}

TEST(LoadPackAssets, AFailingRecordStopsTheLoadWithItsMessage) {
  // The very first texture callback throws, as a failed upload would.
  const PackAssetSink sink{[](const TextureSlot&, const RgbaImage&) { throw std::runtime_error("Textura GPU (-5)"); },
                           [](const HdrImage&) {}, [](std::size_t, VertexList) {}};
  EXPECT_THROW(
      {
        try {
          loadPackAssets(std::filesystem::path(MQ_PACK_FILE).parent_path(), packKey, 1, sink);
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "Textura GPU (-5)");
          // EXPECT_THROW sees only the type, so the message is compared inside and the exception
          // passed on for the outer check.
          throw;
        }
      },
      std::runtime_error);
}

// Records decode in parallel, yet the load fails as a one-by-one load would: with the first
// failing record in loading order (a truncated atlas, slow to give up), not with a broken figure
// that fails at once, and nothing after the atlas reaches the sink.
TEST(LoadPackAssets, TheFirstFailingRecordInLoadingOrderIsTheOneReported) {
  std::vector<std::vector<std::uint8_t>> records;
  {
    ResourcePack pack = openPack(MQ_PACK_FILE, packKey);
    for (std::size_t i = 0; i < packRecordCount; ++i) {
      const std::span<const std::uint8_t> bytes = record(pack, i);
      // Copied because the span looks into the pack, which is released below, and because two
      // records are about to be damaged.
      records.emplace_back(bytes.begin(), bytes.end());
    }
    releasePack(pack);
  }
  const std::size_t atlas = textureSlots[2].record;
  records[atlas].resize(records[atlas].size() * 9 / 10);
  // A face with only two corners and no vertices to refer to, put in place of the last figure.
  records[playerMeshRecord + civilianMeshCount] = {'f', ' ', '1', ' ', '2', '\n'};
  std::string expected;
  try {
    // Decoding the damaged atlas alone supplies the expected message, so the test does not depend
    // on its wording.
    decodeTexture(records[atlas], 1);
  } catch (const std::runtime_error& error) {
    expected = error.what();
  }
  // Without this, an atlas that decoded and a load that reported nothing would compare as two
  // equal empty strings.
  ASSERT_FALSE(expected.empty()) << "the truncated atlas decoded";
  EXPECT_THROW(readCharacterObj(records[playerMeshRecord + civilianMeshCount]), std::runtime_error);

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("mq-pack-order-" + std::to_string(std::random_device{}()));
  // create_directories returns false for a folder that already exists, so leftovers of another run
  // are never reused.
  ASSERT_TRUE(std::filesystem::create_directories(folder));
  const std::vector<std::uint8_t> file = sealPack(records, packKey);
  // The temporary stream is closed at the end of this statement, so the file is fully written
  // before the loader opens it.
  std::ofstream(packFile(folder), std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                          static_cast<std::streamsize>(file.size()));
  std::vector<int> delivered;
  // Figures are noted as -1 to tell them apart from the texture slots.
  const PackAssetSink sink{[&](const TextureSlot& slot, const RgbaImage&) { delivered.push_back(slot.slot); },
                           [&](const HdrImage&) { delivered.push_back(skySlot); },
                           [&](std::size_t, VertexList) { delivered.push_back(-1); }};
  std::string reported;
  try {
    loadPackAssets(folder, packKey, 1, sink);
  } catch (const std::runtime_error& error) {
    reported = error.what();
  }
  std::filesystem::remove_all(folder);
  EXPECT_EQ(reported, expected);
  // The atlas is the third texture slot, so just the two before it may have been delivered.
  EXPECT_EQ(delivered, (std::vector<int>{textureSlots[0].slot, textureSlots[1].slot}));
}

}  // namespace
