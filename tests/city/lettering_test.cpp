#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "city/city.h"

namespace {

const Surface kInk = makeSurface(0xEDBE8C, 0.42f, 0, 0.68f, 0);

struct Lettering {
  VertexList vertices;
  std::vector<Footprint> footprints;
  std::vector<Float3> lamps;
  CityBuilder builder{vertices, footprints, lamps, 0};

  // Dot centres, each the middle of the quad's first and third corner.
  std::vector<Float3> dots() const {
    std::vector<Float3> centres;
    for (std::size_t k = 0; k < vertices.size(); k += 6) {
      centres.push_back((vertices[k].position + vertices[k + 2].position) * 0.5f);
    }
    return centres;
  }
};

TEST(SignText, SaIsCentredFivePitchesEachWay) {
  Lettering sign;
  addSignText(sign.builder, {10, 3, 5}, {0, 0, 1}, "SA", kInk, 0.1f);
  const std::vector<Float3> dots = sign.dots();
  ASSERT_FALSE(dots.empty());
  const auto [left, right] = std::minmax_element(
      dots.begin(), dots.end(), [](Float3 a, Float3 b) { return a.x < b.x; });
  EXPECT_NEAR(left->x, 10 - 0.5f, 1e-5f);
  EXPECT_NEAR(right->x, 10 + 0.5f, 1e-5f);
  const auto [low, high] = std::minmax_element(
      dots.begin(), dots.end(), [](Float3 a, Float3 b) { return a.y < b.y; });
  EXPECT_NEAR(low->y, 3 - 0.3f, 1e-5f);
  EXPECT_NEAR(high->y, 3 + 0.3f, 1e-5f);
  for (Float3 d : dots) EXPECT_FLOAT_EQ(d.z, 5);
}

TEST(SignText, OneQuadPerLitDotWithTheFacingNormal) {
  // "E" lights 5 + 1 + 1 + 4 + 1 + 1 + 5 dots; "L" lights 6 + 5.
  const struct {
    SignText text;
    std::size_t dots;
  } cases[] = {{"E", 18}, {"L", 11}, {"EL", 29}, {"", 0}};
  for (const auto& c : cases) {
    Lettering sign;
    addSignText(sign.builder, {0, 0, 0}, {-1, 0.5f, 0}, c.text, kInk, 0.05f);
    EXPECT_EQ(sign.vertices.size(), 6 * c.dots) << c.text.text();
    for (const Vertex& v : sign.vertices) {
      EXPECT_EQ(v.normal.x, -1);
      EXPECT_EQ(v.normal.y, 0.5f);  // the facing passes through as the normal
      EXPECT_NEAR(v.position.x, 0, 1e-6f);  // the facing's y takes no part in the plane
    }
  }
}

TEST(SignText, DotsAreSquaresOfHalfSideScaledByPitch) {
  Lettering sign;
  addSignText(sign.builder, {0, 0, 0}, {1, 0, 0}, "I", kInk, 0.2f);
  // Facing +x, right = (0, 0, -1): the top-left corner of the first dot lies furthest toward +z.
  const Vertex* q = sign.vertices.data();
  const float h = 0.435f * 0.2f;
  // "I" row 0 = 0E: columns 1..3 lit; column 1 sits at u = (1 - 2) * 0.2.
  const Float3 centre{0, 0.6f, 0.2f};
  EXPECT_NEAR(q[0].position.z, centre.z + h, 1e-6f);
  EXPECT_NEAR(q[0].position.y, centre.y - h, 1e-6f);
  EXPECT_NEAR(q[2].position.z, centre.z - h, 1e-6f);
  EXPECT_NEAR(q[2].position.y, centre.y + h, 1e-6f);
}

// The city's name on the office and workshop walls: every letter lights its dots (the table once
// had no V, and the sign read "DU  IZEZUZE"); only the blank stays dark, keeping its columns.
TEST(SignText, EveryLetterOfTheCitysNameIsLit) {
  Lettering sign;
  constexpr SignText name = "DUV IZEZUZE";
  const float pitch = 0.1f;
  addSignText(sign.builder, {0, 0, 0}, {0, 0, 1}, name, kInk, pitch);
  const std::size_t length = name.text().size();
  std::vector<int> dotsPerCell(length, 0);
  const float firstColumn = static_cast<float>(6 * length - 2) / 2;
  for (Float3 d : sign.dots()) {
    const float column = d.x / pitch + firstColumn;
    ++dotsPerCell.at(static_cast<std::size_t>(column / 6 + 0.01f));
  }
  for (std::size_t j = 0; j < length; ++j) {
    if (name.text()[j] == ' ')
      EXPECT_EQ(dotsPerCell[j], 0) << "blank at " << j;
    else
      EXPECT_GT(dotsPerCell[j], 0) << "no dots for '" << name.text()[j] << "' at " << j;
  }
}

}  // namespace
