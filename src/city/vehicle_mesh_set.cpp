// The start-up set of vehicle and weapon meshes.

#include "city/vehicle_mesh.h"

namespace {

const Surface kBrakeLamp{1, 0.12f, 0.065f, 0.23f, 0, 5, shadingPlain};
const Surface kReverseLamp{0.86f, 0.91f, 0.94f, 0.25f, 0, 3.7f, shadingPlain};

// The nine crushed copies of a body, indexed by front level + 3 * rear level.
void addDamageVariants(VertexList* variants, const VertexList& body) {
  for (int d = 0; d < 9; ++d) variants[d] = damageVariant(body, d % 3, d / 3);
}

// Moves a door into the space of its hinge, where the renderer swings it.
void toHingeSpace(VertexList& door, Float3 hinge) {
  for (Vertex& v : door) v.position = v.position - hinge;
}

void buildPlayerCar(VehicleMeshes& meshes) {
  VertexList body;
  DoorLists doors{meshes.playerDoors[0], meshes.playerDoors[1]};
  addCarBody(body, kPaintTeal, false, &doors);
  addDamageVariants(meshes.playerBodies.data(), body);
  for (int i = 0; i < 2; ++i) toHingeSpace(meshes.playerDoors[i], kDoorHinges[i]);
  meshes.playerWheels = {buildWheel(-1), buildWheel(1)};
  for (float s : {-1.0f, 1.0f}) {
    addBox(meshes.brakeLamps, {0.58f * s, 0.755f, 2.149f}, {0.49f, 0.038f, 0.009f}, kBrakeLamp);
    addBox(meshes.reverseLamps, {0.24f * s, 0.741f, 2.133f}, {0.12f, 0.047f, 0.031f}, kReverseLamp);
  }
}

void buildPoliceCar(VehicleMeshes& meshes) {
  addCarBody(meshes.policeBody, kPaintPolice, true, nullptr);
  addPoliceDetails(meshes.policeBody);
  const Surface blue{0.12f, 0.57f, 1.0f, 0.18f, 0.06f, 4.8f, shadingPlain};
  const Surface red{1.0f, 0.13f, 0.16f, 0.18f, 0.06f, 4.8f, shadingPlain};
  const Float3 size{0.536f, 0.077f, 0.182f};
  addChamferedPanel(meshes.policeLenses[0], {-0.29f, 1.535f, 0.075f}, size, 0.012f, blue);
  addChamferedPanel(meshes.policeLenses[1], {0.29f, 1.535f, 0.075f}, size, 0.012f, red);
}

}  // namespace

VehicleMeshes buildVehicleMeshes() {
  VehicleMeshes meshes;
  addStaticWheels(meshes.trafficWheels);
  const Surface* paints[3] = {&kPaintTeal, &kPaintSilver, &kPaintRed};
  for (int paint = 0; paint < 3; ++paint) {
    VertexList body;
    addCarBody(body, *paints[paint], false, nullptr);
    VertexList* variants = &meshes.trafficBodies[static_cast<std::size_t>(paint) * 9];
    addDamageVariants(variants, body);
    // Undamaged traffic cars are drawn without the separate wheel set, so they carry theirs.
    variants[0].insert(variants[0].end(), meshes.trafficWheels.begin(), meshes.trafficWheels.end());
  }
  buildPlayerCar(meshes);
  buildPoliceCar(meshes);
  meshes.weapons = {buildWeapon(1), buildWeapon(2)};
  return meshes;
}
