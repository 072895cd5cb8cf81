// Dot-matrix sign lettering: 5 x 7 glyphs, one small square per lit dot.

#include "city/geometry.h"

// Draws a line of text as small quads centred on the anchor, turning each lit dot's column and row
// into offsets along the sign's right and up vectors.
void addSignText(CityBuilder& builder, Float3 anchor, Float3 facing, SignText sign,
                 const Surface& surface, float dotPitch) {
  const std::string_view text = sign.text();
  const Float3 right{facing.z, 0, -facing.x}, up{0, 1, 0};
  const float h = 0.435f * dotPitch;
  // Half the span from column 0 to the last, 6n - 2: ten characters cover columns 0 to 58, so
  // column 29 falls on the anchor.
  const float firstColumn = static_cast<float>(6 * static_cast<int>(text.size()) - 2) / 2;
  for (std::size_t j = 0; j < text.size(); ++j) {
    const Glyph* glyph = findGlyph(text[j]);
    // An unknown character still takes its six columns, since positions come from j.
    if (glyph == nullptr) continue;
    for (int r = 0; r < 7; ++r) {
      for (int k = 0; k < 5; ++k) {
        if (((glyph->rows[r] >> (4 - k)) & 1) == 0) continue;
        const float u = (static_cast<float>(6 * static_cast<int>(j) + k) - firstColumn) * dotPitch;
        const float v = static_cast<float>(3 - r) * dotPitch;
        const Float3 c = anchor + right * u + up * v;
        addQuad(builder.vertices, c - right * h - up * h, c + right * h - up * h,
                c + right * h + up * h, c - right * h + up * h, facing, surface);
      }
    }
  }
}
