// The car body: paints, the shared finishes, and the fittings on the shell (bumpers, mirrors,
// handles, trims, lamps, grille, number plates) and inside the cabin.

#include <vector>

#include "city/vehicle_mesh_local.h"

const Surface kPaintTeal{0.16f, 0.33f, 0.39f, 0.23f, 0.55f, 0, shadingPolished};
const Surface kPaintSilver{0.6f, 0.59f, 0.55f, 0.23f, 0.55f, 0, shadingPolished};
const Surface kPaintRed{0.59f, 0.22f, 0.15f, 0.23f, 0.55f, 0, shadingPolished};
const Surface kPaintPolice{0.1f, 0.17f, 0.26f, 0.29f, 0.47f, 0, shadingPolished};

namespace vehicle {

const Surface kChrome{0.64f, 0.67f, 0.71f, 0.32f, 0.77f, 0, shadingPlain};
const Surface kDarkTrim{0.11f, 0.13f, 0.15f, 0.55f, 0.08f, 0, shadingPlain};
const Surface kGlass{0.05f, 0.07f, 0.09f, 0.06f, 0, 0, shadingMirror};
const Surface kDoorLining{0.076f, 0.082f, 0.088f, 0.79f, 0, 0, shadingPlain};

void emitVertex(VertexList& list, Float3 position, Float3 normal, const Surface& s) {
  list.push_back(Vertex{position,
                        normal,
                        {s.red, s.green, s.blue},
                        {s.roughness, s.metalness, s.emission, s.type},
                        {0, 0}});
}

VertexList& sideList(VertexList& body, const DoorLists* doors, int side) {
  if (doors == nullptr) return body;
  return side < 0 ? doors->left : doors->right;
}

namespace {

const Surface kHeadlamp{0.95f, 0.88f, 0.69f, 0.18f, 0.1f, 1.3f, shadingPlain};
const Surface kTailLamp{0.77f, 0.13f, 0.088f, 0.24f, 0, 0.62f, shadingPlain};
const Surface kPlate{0.79f, 0.8f, 0.78f, 0.67f, 0, 0, shadingPlain};
const Surface kPlateBand{0.13f, 0.3f, 0.65f, 0.57f, 0, 0, shadingPlain};

// Mirror, handle, chrome trim and badge of one side, and with door lists the door's inner panel
// and its front and rear edges.
void addSideFittings(VertexList& body, const Surface& paint, const DoorLists* doors, int side) {
  const float s = static_cast<float>(side);
  VertexList& list = sideList(body, doors, side);
  addBox(list, {0.87f * s, 1.12f, -0.74f}, {0.27f, 0.11f, 0.24f}, paint, 0.14f * s);
  addBox(list, {0.92f * s, 1.122f, -0.611f}, {0.22f, 0.085f, 0.03f}, kGlass, 0.14f * s);
  addBox(list, {0.967f * s, 0.76f, 0.52f}, {0.03f, 0.03f, 0.16f}, kChrome);
  addBox(list, {0.95f * s, 0.383f, 0.12f}, {0.018f, 0.024f, 1.35f}, kChrome);
  addBox(list, {0.96f * s, 0.755f, 0.58f}, {0.012f, 0.024f, 0.085f}, kChrome);
  if (doors == nullptr) return;
  addBox(list, {0.86f * s, 0.67f, 0.12f}, {0.13f, 0.085f, 0.88f}, kDoorLining);
  addBox(list, {0.899f * s, 0.61f, -0.93f}, {0.11f, 0.62f, 0.025f}, paint);
  addBox(list, {0.899f * s, 0.61f, 0.91f}, {0.11f, 0.62f, 0.025f}, paint);
}

void addLamps(VertexList& body) {
  for (float s : {-1.0f, 1.0f}) {
    addBox(body, {0.62f * s, 0.744f, -2.263f}, {0.42f, 0.092f, 0.039f}, kHeadlamp);
    addBox(body, {0.61f * s, 0.735f, -2.285f}, {0.36f, 0.025f, 0.018f}, kHeadlamp);
    addBox(body, {0.58f * s, 0.758f, 2.112f}, {0.52f, 0.093f, 0.034f}, kTailLamp);
    addBox(body, {0.58f * s, 0.755f, 2.137f}, {0.48f, 0.024f, 0.011f}, kTailLamp);
    addBox(body, {0.69f * s, 0.435f, 2.102f}, {0.26f, 0.075f, 0.11f}, kDarkTrim);
  }
}

void addGrille(VertexList& body) {
  addBox(body, {0, 0.515f, -2.267f}, {0.87f, 0.13f, 0.021f}, kDarkTrim);
  for (int j = 0; j < 5; ++j)
    addBox(body, {0, 0.469f + 0.021f * static_cast<float>(j), -2.283f}, {0.8f, 0.007f, 0.016f},
           kChrome);
  addBox(body, {0, 0.46f, 2.13f}, {1.42f, 0.092f, 0.031f}, kDarkTrim);
}

// One plate facing out along z (-1 front, +1 rear). The blue band sits at the plate's left end
// as seen from in front of it; the lettering is moved 0.02 towards the other end so that its
// first digit clears the band.
void addNumberPlate(VertexList& body, Float3 centre, float out) {
  addBox(body, centre, {0.44f, 0.105f, 0.026f}, kPlate);
  const float left = -out;  // +x is the viewer's left in front of the car, -x behind it
  addBox(body, {centre.x + 0.196f * left, centre.y, centre.z + 0.016f * out},
         {0.041f, 0.083f, 0.006f}, kPlateBand);
  std::vector<Footprint> noFootprints;
  std::vector<Float3> noLamps;
  CityBuilder lettering{body, noFootprints, noLamps, 0};
  addSignText(lettering, {centre.x - 0.02f * left, centre.y, centre.z + 0.017f * out}, {0, 0, out},
              "0618 SA", kDarkTrim, 0.0093f);
}

// What shows through an open door: carpet, dashboard, steering wheel on the left, two front seats
// and the rear bench.
void addCabinInterior(VertexList& body) {
  const Surface fabric{0.12f, 0.12f, 0.13f, 0.9f, 0, 0, shadingPlain};
  const Surface carpet{0.07f, 0.07f, 0.08f, 0.95f, 0, 0, shadingPlain};
  addBox(body, {0, 0.4f, 0.15f}, {1.6f, 0.03f, 2.2f}, carpet);
  addBox(body, {0, 0.9f, -0.98f}, {1.5f, 0.22f, 0.34f}, kDarkTrim);
  addChamferedPanel(body, {-0.38f, 0.98f, -0.76f}, {0.36f, 0.36f, 0.03f}, 0.1f, kDarkTrim);
  addBox(body, {-0.38f, 0.96f, -0.86f}, {0.05f, 0.05f, 0.2f}, kDarkTrim);
  for (float s : {-1.0f, 1.0f}) {
    addBox(body, {0.38f * s, 0.55f, 0.05f}, {0.48f, 0.12f, 0.5f}, fabric);
    addBox(body, {0.38f * s, 0.86f, 0.33f}, {0.48f, 0.56f, 0.1f}, fabric);
    addBox(body, {0.38f * s, 1.2f, 0.35f}, {0.26f, 0.14f, 0.08f}, fabric);
  }
  addBox(body, {0, 0.55f, 0.98f}, {1.36f, 0.14f, 0.48f}, fabric);
  addBox(body, {0, 0.85f, 1.27f}, {1.36f, 0.5f, 0.1f}, fabric);
}

}  // namespace

void addCarFittings(VertexList& body, const Surface& paint, const DoorLists* doors) {
  addBox(body, {0, 0.53f, -2.205f}, {1.57f, 0.37f, 0.1f}, paint);
  addBox(body, {0, 0.54f, 2.08f}, {1.68f, 0.4f, 0.1f}, paint);
  for (int side : {-1, 1}) addSideFittings(body, paint, doors, side);
  addLamps(body);
  addGrille(body);
  addNumberPlate(body, {0, 0.594f, -2.271f}, -1);
  addNumberPlate(body, {0, 0.62f, 2.143f}, 1);
  addCabinInterior(body);
}

}  // namespace vehicle

void addCarBody(VertexList& list, const Surface& paint, bool police, const DoorLists* doors) {
  vehicle::addCarShell(list, paint, doors);
  vehicle::addCarGlasshouse(list, paint, doors);
  vehicle::addCarFittings(list, paint, doors);
  if (police) addStaticWheels(list);
}
