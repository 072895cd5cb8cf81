// The two hand-held weapons, pointing along -z, from chamfered panels and a few boxes.

#include <span>

#include "city/vehicle_mesh.h"

namespace {

const Surface kDarkSteel{0.15f, 0.19f, 0.24f, 0.68f, 0.24f, 0, shadingPlain};
const Surface kBluedSteel{0.1f, 0.17f, 0.25f, 0.46f, 0.32f, 0, shadingPlain};
const Surface kBrightSteel{0.34f, 0.42f, 0.47f, 0.42f, 0.54f, 0, shadingPlain};
const Surface kGreenAccent{0.29f, 0.73f, 0.65f, 0.54f, 0.12f, 0, shadingPlain};

// One piece: a chamfered panel when chamfer > 0, else a box; with sideX > 0 a mirrored pair of
// boxes at x = +-sideX.
struct WeaponPiece {
  float y, z;
  Float3 size;
  float chamfer;
  const Surface* finish;
  float sideX;
};

constexpr WeaponPiece kPistol[] = {
    {0.014f, -0.047f, {0.04f, 0.041f, 0.176f}, 0.0065f, &kDarkSteel, 0},      // slide
    {0.036f, -0.045f, {0.034f, 0.014f, 0.145f}, 0.004f, &kBrightSteel, 0},    // top
    {-0.052f, 0.003f, {0.033f, 0.101f, 0.048f}, 0.006f, &kBluedSteel, 0},     // grip
    {-0.101f, 0.003f, {0.035f, 0.012f, 0.049f}, 0.003f, &kBrightSteel, 0},    // grip base
    {-0.027f, -0.036f, {0.025f, 0.012f, 0.05f}, 0.003f, &kDarkSteel, 0},      // guard
    {-0.01f, -0.058f, {0.024f, 0.024f, 0.013f}, 0.003f, &kDarkSteel, 0},      // trigger
    {0.0455f, -0.093f, {0.008f, 0.006f, 0.012f}, 0, &kGreenAccent, 0},        // front sight
    {0.014f, -0.072f, {0.0015f, 0.006f, 0.038f}, 0, &kGreenAccent, 0.0203f},  // side stripes
    {-0.063f, 0.002f, {0.002f, 0.052f, 0.031f}, 0, &kDarkSteel, 0.0168f},     // grip plates
};

constexpr WeaponPiece kCarbine[] = {
    {0.025f, -0.057f, {0.064f, 0.072f, 0.212f}, 0.011f, &kDarkSteel, 0},    // receiver
    {0.02f, -0.254f, {0.056f, 0.059f, 0.208f}, 0.01f, &kBluedSteel, 0},     // handguard
    {0.021f, -0.394f, {0.034f, 0.038f, 0.116f}, 0.007f, &kBrightSteel, 0},  // muzzle
    {0.028f, 0.119f, {0.062f, 0.062f, 0.146f}, 0.011f, &kDarkSteel, 0},     // stock
    {0.02f, 0.174f, {0.064f, 0.099f, 0.036f}, 0.01f, &kBluedSteel, 0},      // butt
    {-0.059f, 0.002f, {0.041f, 0.108f, 0.046f}, 0.007f, &kBluedSteel, 0},   // magazine
    {-0.065f, -0.109f, {0.044f, 0.092f, 0.052f}, 0.008f, &kDarkSteel, 0},   // front grip
    {0.066f, -0.06f, {0.042f, 0.024f, 0.123f}, 0.005f, &kBrightSteel, 0},   // top rail
    {0.08f, -0.104f, {0.009f, 0.004f, 0.023f}, 0, &kGreenAccent, 0},        // sight
    {0.017f, -0.258f, {0.004f, 0.008f, 0.161f}, 0, &kGreenAccent, 0.029f},  // side stripes
    {0.04f, -0.061f, {0.002f, 0.012f, 0.074f}, 0, &kBrightSteel, 0.0325f},  // side rails
};

void addPiece(VertexList& list, const WeaponPiece& piece) {
  if (piece.chamfer > 0) {
    addChamferedPanel(list, {0, piece.y, piece.z}, piece.size, piece.chamfer, *piece.finish);
  } else if (piece.sideX > 0) {
    for (float s : {-1.0f, 1.0f})
      addBox(list, {piece.sideX * s, piece.y, piece.z}, piece.size, *piece.finish);
  } else {
    addBox(list, {0, piece.y, piece.z}, piece.size, *piece.finish);
  }
}

}  // namespace

VertexList buildWeapon(int kind) {
  std::span<const WeaponPiece> pieces;
  if (kind == 1) pieces = kPistol;
  if (kind == 2) pieces = kCarbine;
  VertexList list;
  for (const WeaponPiece& piece : pieces) addPiece(list, piece);
  return list;
}
