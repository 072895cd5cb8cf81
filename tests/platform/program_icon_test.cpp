// The windows' icon on Linux: read from the first of its places that exists; a missing or broken
// icon is a warning line naming the file, never a failure of the program.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/linux/program_icon.h"
#include "image_fixture.h"
#include "text/utf.h"

namespace {

// A program folder three levels down in a fresh temporary tree, so every place of the icon
// lies inside the tree.
class IconPlaces : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    do {
      root = std::filesystem::temp_directory_path() / ("icon-test-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(root));
    programFolder = root / "prefix" / "lib" / "programs";
    std::filesystem::create_directories(programFolder);
    places = programIconPlaces(programFolder);
    ASSERT_EQ(places.size(), 2u);
    for (const std::filesystem::path& place : places)
      ASSERT_EQ(place.string().rfind(root.string(), 0), 0u) << place;
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  void write(const std::filesystem::path& place, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(place.parent_path());
    std::ofstream(place, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  std::filesystem::path root, programFolder;
  std::vector<std::filesystem::path> places;
};

// A 3 × 2 icon whose pixels tell where it came from.
std::vector<std::uint8_t> iconPixels(std::uint8_t mark) {
  std::vector<std::uint8_t> pixels(3 * 2 * 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t(mark + i);
  return pixels;
}

const std::vector<std::uint8_t> notAnImage{'n', 'o', ' ', 'p', 'n', 'g'};

std::u16string text(const std::filesystem::path& path) { return utf16FromUtf8OrLatin1(path.string()); }

TEST_F(IconPlaces, TakesTheFirstPlaceThatHoldsTheIcon) {
  const struct {
    bool beside, installed;  // which places hold a good icon
    std::uint8_t expectedMark;
  } cases[] = {{true, false, 10}, {false, true, 100}, {true, true, 10}};
  for (const auto& c : cases) {
    std::filesystem::remove_all(root / "prefix");
    std::filesystem::create_directories(programFolder);
    if (c.beside) write(places[0], encodePng(3, 2, 4, iconPixels(10)));
    if (c.installed) write(places[1], encodePng(3, 2, 4, iconPixels(100)));
    RgbaImage icon;
    std::u16string problem;
    ASSERT_TRUE(programIconRead(programFolder, icon, problem)) << utf8FromUtf16(problem);
    EXPECT_EQ(icon.width, 3u);
    EXPECT_EQ(icon.height, 2u);
    EXPECT_EQ(icon.pixels, iconPixels(c.expectedMark));
    EXPECT_TRUE(problem.empty());
  }
}

// The player's folder carries the icon beside the programs; an install keeps it in the icon theme.
TEST_F(IconPlaces, LooksBesideTheProgramsThenInTheInstalledTheme) {
  EXPECT_EQ(places[0], programFolder / "marvessa-quentos.png");
  EXPECT_EQ(places[1], root / "prefix" / "share" / "icons" / "hicolor" / "64x64" / "apps" / "marvessa-quentos.png");
}

TEST_F(IconPlaces, AMissingIconIsAWarningNamingThePlaceBesideThePrograms) {
  RgbaImage icon;
  std::u16string problem;
  EXPECT_FALSE(programIconRead(programFolder, icon, problem));
  EXPECT_EQ(problem, u"Falta el icono del programa (" + text(places[0]) + u"); la ventana queda sin icono.");
  EXPECT_TRUE(icon.pixels.empty());
}

TEST_F(IconPlaces, ABrokenOrUnreadableIconIsAWarningNamingThatFile) {
  // A file that is not an image, and a folder where the file should be.
  write(places[1], notAnImage);
  RgbaImage icon;
  std::u16string problem;
  EXPECT_FALSE(programIconRead(programFolder, icon, problem));
  EXPECT_EQ(problem, u"No se pudo leer el icono del programa (" + text(places[1]) + u"); la ventana queda sin icono.");

  std::filesystem::create_directories(places[0]);
  EXPECT_FALSE(programIconRead(programFolder, icon, problem));
  EXPECT_EQ(problem, u"No se pudo leer el icono del programa (" + text(places[0]) + u"); la ventana queda sin icono.");
}

TEST(ProgramIcon, WithoutTheProgramsFolderThereIsNoIconAndAWarning) {
  RgbaImage icon;
  std::u16string problem;
  EXPECT_FALSE(programIconRead({}, icon, problem));
  EXPECT_EQ(problem, u"No se pudo localizar la carpeta del programa para leer su icono; la ventana queda sin icono.");
}

}  // namespace
