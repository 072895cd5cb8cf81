#pragma once
// The small item meshes the renderer places in the world, each at its own model origin.

#include "city/geometry.h"

// Built once at start-up, then uploaded and read-only.
struct ItemMeshes {
  VertexList tracer;           // from the origin to z = -1; stretched along z to the hit point
  VertexList muzzleFlash;      // also the crash sparks
  VertexList objectiveMarker;  // disc, pole and ball standing on y = 0
  VertexList parcel;           // the job-start prop
  VertexList quayMast;         // the quay set piece
  VertexList mastLight;        // its glowing ring, shown once the prologue is done
};

ItemMeshes buildItemMeshes();
