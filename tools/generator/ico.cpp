// The Windows icon file: a directory of entries, each a PNG image (Windows reads PNG entries of
// any size since Vista; the 256-pixel one is stored as width and height 0).

#include <stdexcept>

#include "icon.h"

namespace gen {

namespace {

void appendU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}

void appendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  appendU16(out, v & 0xFFFF);
  appendU16(out, v >> 16);
}

}  // namespace

void writeIco(const std::filesystem::path& path, const std::vector<Picture>& pictures) {
  constexpr std::uint32_t headerBytes = 6, entryBytes = 16;
  std::vector<std::uint8_t> file, images;
  appendU16(file, 0);  // reserved
  appendU16(file, 1);  // an icon, not a cursor
  appendU16(file, std::uint32_t(pictures.size()));
  const std::uint32_t firstImage = headerBytes + entryBytes * std::uint32_t(pictures.size());
  for (const Picture& picture : pictures) {
    if (picture.width != picture.height || picture.width < 1 || picture.width > 256)
      throw std::runtime_error("an icon entry must be square and at most 256 pixels");
    const std::vector<std::uint8_t> png = pngBytes(picture, true);
    const std::uint8_t side = std::uint8_t(picture.width == 256 ? 0 : picture.width);
    file.insert(file.end(), {side, side, 0, 0});  // no palette, reserved
    appendU16(file, 1);   // colour planes
    appendU16(file, 32);  // bits per pixel
    appendU32(file, std::uint32_t(png.size()));
    appendU32(file, firstImage + std::uint32_t(images.size()));
    images.insert(images.end(), png.begin(), png.end());
  }
  file.insert(file.end(), images.begin(), images.end());
  writeBytes(path, file);
}

}  // namespace gen
