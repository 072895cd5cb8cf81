#pragma once
// The six character figures: lofted body parts over one shared atlas, written as OBJ text, and the
// colour and normal atlases painted for them.

#include <string>

#include "common.h"

namespace gen {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

// A triangle mesh whose positions, normals and texture coordinates share one index.
struct Mesh {
  std::vector<Vec3> positions, normals;
  std::vector<std::array<float, 2>> uvs;  // atlas u and v, v counted down the image rows
  std::vector<std::array<std::uint32_t, 3>> triangles;
};

enum class Part { legs, hips, skirt, shoes, torso, arms, head, hands, hair, ponytail };
enum class HairStyle { shortCrop, receding, curly, longLoose, ponytail };
enum class TopStyle { jacket, rainJacket, cardigan, shortSleeves, hoodie, trenchCoat };

// What makes one figure look like one person.
struct Style {
  float height = 1.76f;  // metres to the crown
  float girth = 1.0f;    // torso and limb widths
  float belly = 0.0f;    // extra waist depth (m)
  bool female = false;
  bool skirt = false;
  TopStyle top = TopStyle::jacket;
  HairStyle hair = HairStyle::shortCrop;
  Rgb skin, hairColour, topColour, trimColour, legColour, shoeColour, soleColour;
};

// A rectangle of the atlas (u right, v down) holding one part, and the heights it spans.
struct Region {
  Part part;
  float u0, v0, u1, v1;
  float yBottom, yTop;  // template metres (figure height 1.782): bottom row yBottom, top row yTop
  float phi0 = 0, phi1 = 1;  // the part of the way around (0 back, 0.25 left, 0.5 front, 0.75 right)
};

struct Figure {
  Style style;
  Mesh mesh;
  std::vector<Region> regions;
};

// The six figures in pack order: the player, then civilians 0 to 4 (civilian 0 also becomes the
// police officer, so its clothing stays where the repainting rule looks for it).
std::vector<Figure> makeFigures();

std::string objText(const Mesh& mesh, const std::string& name);

// The shared atlases: colour with alpha (sRGB) and the tangent-space normal map.
struct Atlases {
  Picture colour, normal;
};
Atlases paintAtlases(const std::vector<Figure>& figures, int size);

}  // namespace gen
