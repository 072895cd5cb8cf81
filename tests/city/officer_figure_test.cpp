// The officer figure: repainting by rule on a small synthetic figure, and the superellipse tube.

#include "city/city.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

constexpr float kSkin[3] = {0.8f, 0.6f, 0.5f};

// One triangle at average height y and average u, skin-coloured, type 7.
void addTriangle(VertexList& list, float y, float u) {
  for (float dy : {-0.01f, 0.0f, 0.01f}) {
    list.push_back(Vertex{{dy, y + dy, 0},
                          {0, 0, -1},
                          {kSkin[0], kSkin[1], kSkin[2]},
                          {0.72f, 0.05f, 0.1f, 7},
                          {u, 0.3f}});
  }
}

struct RepaintCase {
  float y, u;
  float red;  // expected colour's red channel (skin when unchanged)
  float rough;
  float type;
};

TEST(OfficerFigure, RepaintsClothingByHeightAndAtlasColumn) {
  const RepaintCase cases[] = {
      {0.5f, 0.8f, kSkin[0], 0.72f, 7},  // right atlas columns keep their surface
      {1.6f, 0.5f, kSkin[0], 0.72f, 7},  // the head
      {0.1f, 0.2f, 0.13f, 0.91f, 11},    // low but left columns: trousers, not shoes
      {0.1f, 0.5f, 0.09f, 0.62f, 11},    // shoes
      {0.5f, 0.5f, 0.13f, 0.91f, 11},    // trousers
      {1.2f, 0.3f, 0.15f, 0.84f, 11},    // jacket
      {1.5f, 0.79f, 0.15f, 0.84f, 11},   // jacket up to the limits
  };
  VertexList civilian;
  for (const RepaintCase& c : cases) addTriangle(civilian, c.y, c.u);
  civilian.push_back(civilian.front());  // an incomplete last triangle
  civilian.back().position.y = 0.5f;
  const VertexList officer = buildOfficerFigure(civilian);
  ASSERT_GT(officer.size(), civilian.size());
  EXPECT_LE(officer.size() - civilian.size(), 4200u);
  EXPECT_GE(officer.capacity(), civilian.size() + 4200);
  for (std::size_t t = 0; t < std::size(cases); ++t) {
    for (std::size_t k = 3 * t; k < 3 * t + 3; ++k) {
      const Vertex& v = officer[k];
      const Vertex& before = civilian[k];
      EXPECT_FLOAT_EQ(v.color.x, cases[t].red) << "case " << t;
      EXPECT_FLOAT_EQ(v.material[0], cases[t].rough) << "case " << t;
      EXPECT_FLOAT_EQ(v.material[3], cases[t].type) << "case " << t;
      EXPECT_EQ(v.material[1], before.material[1]);
      EXPECT_EQ(v.material[2], before.material[2]);
      EXPECT_EQ(std::memcmp(&v.position, &before.position, sizeof(Float3) * 2), 0);
      EXPECT_EQ(v.texcoord, before.texcoord);
    }
  }
  const std::size_t last = civilian.size() - 1;
  EXPECT_EQ(std::memcmp(&officer[last], &civilian[last], sizeof(Vertex)), 0);
}

TEST(OfficerFigure, UniformPartsSitOnTheFigure) {
  VertexList civilian;
  addTriangle(civilian, 1.0f, 0.5f);
  const VertexList officer = buildOfficerFigure(civilian);
  for (std::size_t i = civilian.size(); i < officer.size(); ++i) {
    const Float3 p = officer[i].position;
    ASSERT_GT(p.y, 0.8f);
    ASSERT_LT(p.y, 1.83f);
    ASSERT_LT(std::abs(p.x), 0.29f);
    ASSERT_LT(std::abs(p.z), 0.2f);
  }
}

TEST(SuperellipseTube, RingsTopToBottomGiveOutwardNormalsOnTheSection) {
  const SuperellipseRing rings[3] = {{1.2f, 0.1f, 0.2f, 0.3f, 0.05f},
                                     {1.0f, 0.12f, 0.22f, 0.32f, 0.05f},
                                     {0.8f, 0.1f, 0.2f, 0.3f, 0.05f}};
  VertexList tube;
  addSuperellipseTube(tube, rings, {0.2f, 0.3f, 0.4f, 0.5f, 0, 0, 11}, 1);
  ASSERT_EQ(tube.size(), 2u * 28 * 6);
  for (const Vertex& v : tube) {
    const SuperellipseRing* ring = nullptr;
    for (const SuperellipseRing& r : rings)
      if (std::abs(r.height - v.position.y) < 1e-6f) ring = &r;
    ASSERT_NE(ring, nullptr);
    const float dx = v.position.x - ring->centreX;
    const float width = dx > 0 ? ring->rightWidth : ring->leftWidth;
    // Exponent 1 gives an ellipse on each side of the centre.
    EXPECT_NEAR(std::hypot(dx / width, v.position.z / ring->depth), 1, 1e-4f);
    EXPECT_GT(v.normal.x * dx + v.normal.z * v.position.z, 0);
    EXPECT_NEAR(std::hypot(v.normal.x, v.normal.y, v.normal.z), 1, 1e-4f);
  }
}

}  // namespace
