// The Windows icon file: a directory of entries, each a 32-bit bitmap with its transparency mask,
// except the 256-pixel one, which is a PNG image (as Windows stores its large icons; that size is
// written as width and height 0).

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

// A device-independent bitmap as icons hold it: the header counts the colour rows and the mask
// rows together, both run from the bottom up, and a mask bit is set where the icon is transparent.
std::vector<std::uint8_t> iconBitmap(const Picture& picture) {
  const int side = picture.width;
  const std::uint32_t maskRowBytes = std::uint32_t((side + 31) / 32 * 4);
  std::vector<std::uint8_t> out;
  appendU32(out, 40);  // header size
  appendU32(out, std::uint32_t(side));
  appendU32(out, std::uint32_t(side) * 2);
  appendU16(out, 1);   // planes
  appendU16(out, 32);  // bits per pixel
  appendU32(out, 0);   // uncompressed
  appendU32(out, std::uint32_t(side * side * 4) + maskRowBytes * std::uint32_t(side));
  for (int i = 0; i < 4; ++i) appendU32(out, 0);  // resolution and palette: unused
  for (int y = side - 1; y >= 0; --y)
    for (int x = 0; x < side; ++x) {
      const std::uint8_t* p = &picture.rgba[(std::size_t(y) * side + x) * 4];
      out.insert(out.end(), {p[2], p[1], p[0], p[3]});
    }
  for (int y = side - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(maskRowBytes, 0);
    for (int x = 0; x < side; ++x)
      if (picture.rgba[(std::size_t(y) * side + x) * 4 + 3] == 0) row[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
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
    const std::vector<std::uint8_t> image = picture.width == 256 ? pngBytes(picture, true) : iconBitmap(picture);
    const std::uint8_t side = std::uint8_t(picture.width == 256 ? 0 : picture.width);
    file.insert(file.end(), {side, side, 0, 0});  // no palette, reserved
    appendU16(file, 1);   // colour planes
    appendU16(file, 32);  // bits per pixel
    appendU32(file, std::uint32_t(image.size()));
    appendU32(file, firstImage + std::uint32_t(images.size()));
    images.insert(images.end(), image.begin(), image.end());
  }
  file.insert(file.end(), images.begin(), images.end());
  writeBytes(path, file);
}

}  // namespace gen
