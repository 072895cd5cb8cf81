// The marked doors of the three job places and the clock tower.

#include <numbers>
#include <string_view>

#include "city/places.h"

namespace {

// Models the doors and signs of the job places and a clock tower at fixed world positions.
// addJobStorefronts runs the storefront table through addStorefront, which layers thin boxes
// outward from the wall and hands the name to addSignText; it needs only a vertex list.
// addClockTower takes the city's builder, because it also records solid volumes and a footprint.
constexpr float kPi = std::numbers::pi_v<float>;

struct Storefront {
  Float3 door;  // at pavement level
  Float3 facing;
  std::uint32_t colour;
  // Must agree with facing, which equals (sin yaw, 0, cos yaw): pi/2 goes with (1, 0, 0). Boxes
  // turn by yaw, while offsets and lettering follow facing.
  float yaw;
  float signHeight;
  SignText name;
};

const Storefront kStorefronts[] = {
    {{-9.15f, 0.162f, 20}, {1, 0, 0}, 0x315247, kPi / 2, 3.39f, "CAFE MIRAMAR"},
    {{217.6f, 0.185f, -101.995f}, {0, 0, 1}, 0x435563, 0, 2.73f, "TALLER SUR"},
    {{203.975f, 0.185f, -64.5f}, {-1, 0, 0}, 0x3A5358, -kPi / 2, 2.73f, "OFICINA DARSENA"},
};

const Surface kDoorGlass = makeSurface(0x4C6471, 0.43f, 0, 0, shadingWindow);
const Surface kHandle = makeSurface(0xAF9D77, 0.37f, 0.52f, 0, shadingPlain);
const Surface kSignLettering = makeSurface(0xEEE1BB, 0.69f, 0, 0.52f, shadingPlain);
const Surface kHood = makeSurface(0x3F484C, 0.55f, 0.35f, 0, shadingPlain);
const Surface kStrip = makeSurface(0xFFD8A0, 0.32f, 0, 2.5f, shadingPlain);

void addStorefront(CityBuilder& builder, const Storefront& e) {
  VertexList& list = builder.vertices;
  const Float3 p = e.door, n = e.facing;
  auto at = [&](float out, float up) { return p + n * out + Float3{0, up, 0}; };
  const Surface surround = makeSurface(e.colour, 0.64f, 0, 0, shadingWood);
  const Surface leaf = makeSurface(e.colour, 0.55f, 0, 0, shadingWood);
  // The layers overlap in depth so that no gap shows: the surround ends 0.08 out, the leaf runs
  // from 0.0525 to 0.1275 and the glass from 0.12 to 0.158.
  addBox(list, at(0, 1.27f), {1.44f, 2.54f, 0.16f}, surround, e.yaw);
  addBox(list, at(0.09f, 1.19f), {1.26f, 2.38f, 0.075f}, leaf, e.yaw);
  addBox(list, at(0.139f, 1.65f), {1.03f, 0.94f, 0.038f}, kDoorGlass, e.yaw);
  addBox(list, at(0.17f, 1.65f), {1.04f, 0.066f, 0.028f}, surround, e.yaw);
  addBox(list, at(0.17f, 1.65f), {0.055f, 0.95f, 0.028f}, surround, e.yaw);
  // Half a metre to the right as seen from in front, and below the glass, which starts at 1.18.
  addBox(list, at(0.159f, 0.95f) + Float3{0.5f * n.z, 0, -0.5f * n.x}, {0.083f, 0.24f, 0.056f},
         kHandle, e.yaw);
  addBox(list, at(0.045f, e.signHeight), {2.08f, 0.34f, 0.19f}, surround, e.yaw);
  // The lettering floats 0.008 in front of the board, whose face is 0.14 out. At this pitch the
  // 2.08 wide board holds 16 characters at most.
  addSignText(builder, at(0.148f, e.signHeight), n, e.name, kSignLettering, 0.021f);
  addBox(list, at(0.106f, e.signHeight + 0.21f), {0.66f, 0.055f, 0.107f}, kHood, e.yaw);
  addBox(list, at(0.126f, e.signHeight + 0.18f), {0.48f, 0.038f, 0.074f}, kStrip, e.yaw);
}

}  // namespace

void addJobStorefronts(VertexList& list) {
  std::vector<Footprint> footprints;
  std::vector<Float3> lamps;
  // Its own generator, seeded like the city's, though the doors draw nothing.
  CityBuilder builder{list, footprints, lamps, 0xD5E3AE19u};
  for (const Storefront& entry : kStorefronts) addStorefront(builder, entry);
}

void addClockTower(CityBuilder& builder) {
  VertexList& list = builder.vertices;
  const Surface shaft = makeSurface(0xA49684, 0.78f, 0, 0, shadingPlaster);
  const Surface cornice = makeSurface(0x7B6259, 0.78f, 0, 0, shadingBrickPlaster);
  const Surface dial = makeSurface(0x373E44, 0.54f, 0.31f, 0, shadingPlain);
  const Surface hands = makeSurface(0xE1B17D, 0.51f, 0.23f, 0, shadingPlain);
  addBox(list, {-25, 21, -169}, {9, 42, 9}, shaft);
  addSolidVolume(builder, {-25, 21, -169}, {9, 42, 9});
  addBox(list, {-25, 41.1f, -169}, {9.8f, 0.55f, 9.8f}, cornice);
  addBox(list, {-25, 44, -169}, {7.95f, 5.4f, 7.95f}, shaft);
  addSolidVolume(builder, {-25, 44, -169}, {7.95f, 5.4f, 7.95f});
  addFrustum(list, {-25, 47.7f, -169}, 5.7f, 3.6f, 2.2f, cornice, 4);
  addFrustum(list, {-25, 50.4f, -169}, 3.9f, 0.22f, 3.3f, cornice, 8);
  addEllipsoid(list, {-25, 44, -164.98f}, {1.53f, 1.53f, 0.12f}, dial, 16, 8);
  // The clock always shows this time.
  addBox(list, {-25, 44.49f, -164.85f}, {0.072f, 1.07f, 0.092f}, hands);
  // The long hand points up and this short one towards +x, which is right when seen from the
  // front, so the dial reads three o'clock.
  addBox(list, {-24.72f, 44, -164.84f}, {0.57f, 0.072f, 0.092f}, hands);
  builder.footprints.push_back({-29.5f, -173.5f, -20.5f, -164.5f});
}
