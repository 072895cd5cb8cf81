#pragma once
// Vehicle and weapon meshes: the car body with its doors, cabin, lamps and plates, the damage
// variants, wheels, the police car's details and light-bar lenses, and the two hand-held weapons.
// Everything is in model space: y up, the car's front towards -z, its axle line at y = 0.4.

#include <array>

#include "city/geometry.h"

// Car paints; the body builder always shades paint as polished reflective (type 15).
extern const Surface kPaintTeal;    // traffic car 0 and the player's car
extern const Surface kPaintSilver;  // traffic car 1
extern const Surface kPaintRed;     // traffic car 2
extern const Surface kPaintPolice;

// The two lists that receive the door panels instead of the body list: left (-x) and right (+x).
struct DoorLists {
  VertexList& left;
  VertexList& right;
};

// The car body in a paint; with `police` also its four wheels; with door lists the door panels,
// side windows, mirrors, handles and trims of each side go to that side's list.
void addCarBody(VertexList& list, const Surface& paint, bool police, const DoorLists* doors);

// One wheel at the origin, its axle along x, its outer face towards side (-1 or +1).
VertexList buildWheel(int side);

// The four wheels at (+-0.91, 0.4, -1.39) and (+-0.91, 0.4, 1.32).
void addStaticWheels(VertexList& list);

// Light bar, flank panels, bonnet emblem and the POLICÍA lettering on the doors.
void addPoliceDetails(VertexList& list);

// Weapon `kind` 1 (pistol) or 2 (carbine), pointing along -z; another kind gives an empty list.
VertexList buildWeapon(int kind);

// A copy of `body` crushed at the front (vertices with z < 0) by `frontLevel` and at the rear by
// `rearLevel` (0, 1 or 2); level 0 leaves that end exactly as it was.
VertexList damageVariant(const VertexList& body, int frontLevel, int rearLevel);

// Every vehicle and weapon mesh of the run; built once at start-up, then uploaded and read-only.
struct VehicleMeshes {
  // Traffic bodies by paint * 9 + damage state (front level + 3 * rear level). Only the
  // undamaged bodies (state 0) carry their four wheels; a damaged body is drawn with
  // `trafficWheels`.
  std::array<VertexList, 27> trafficBodies;
  std::array<VertexList, 9> playerBodies;  // by damage state, without wheels or doors
  // Left and right doors of the player's car, relative to their hinges at (-+0.96, 0, -0.93).
  std::array<VertexList, 2> playerDoors;
  std::array<VertexList, 2> playerWheels;  // buildWheel(-1) and buildWheel(+1)
  VertexList brakeLamps;
  VertexList reverseLamps;
  VertexList policeBody;                   // with its wheels and police details
  std::array<VertexList, 2> policeLenses;  // the bright light-bar lenses: blue, red
  std::array<VertexList, 2> weapons;       // pistol, carbine
  VertexList trafficWheels;                // the four static wheels
};

VehicleMeshes buildVehicleMeshes();

// Where the renderer hangs each door of the player's car, in the body's frame.
inline constexpr Float3 kDoorHinges[2] = {{-0.96f, 0, -0.93f}, {0.96f, 0, -0.93f}};
