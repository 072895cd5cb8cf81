#pragma once
// Pieces shared by the vehicle mesh builders; not for use outside them.

#include "city/vehicle_mesh.h"

namespace vehicle {

extern const Surface kChrome;
extern const Surface kDarkTrim;
extern const Surface kGlass;
extern const Surface kDoorLining;

// Appends one vertex with the surface's colour and material and texture coordinate (0, 0).
void emitVertex(VertexList& list, Float3 position, Float3 normal, const Surface& surface);

// The list a piece of side s (-1 or +1) goes to: that side's door list, else the body.
VertexList& sideList(VertexList& body, const DoorLists* doors, int side);

// The painted shell along the thirteen stations, its end caps, and the door panels with linings.
void addCarShell(VertexList& body, const Surface& paint, const DoorLists* doors);

// Windscreen, rear window, roof and the side windows cut at the door line.
void addCarGlasshouse(VertexList& body, const Surface& paint, const DoorLists* doors);

// Bumpers, mirrors, handles, trims, door edges, lamps, grille, valance, number plates and the
// cabin seen through an open door.
void addCarFittings(VertexList& body, const Surface& paint, const DoorLists* doors);

}  // namespace vehicle
