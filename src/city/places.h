#pragma once
// Place builders shared between the city's construction files; not seen outside src/city.

#include <cstdint>
#include <string_view>
#include <vector>

#include "city/geometry.h"

// One triangle with the given normal (texture coordinates 0).
void addTriangle(VertexList& list, Float3 a, Float3 b, Float3 c, Float3 normal,
                 const Surface& surface);

// Streets and the avenue.
void addGroundAndStreets(CityBuilder& builder);
void addStreetLamp(CityBuilder& builder, float x, float z, float arm);
void addAvenueLamps(CityBuilder& builder);
void addTrafficLights(CityBuilder& builder);
void addHills(CityBuilder& builder);
void addPalm(CityBuilder& builder, float x, float z, float height);

// Blocks and what stands on them.
void addBlocks(CityBuilder& builder);
void addBuilding(CityBuilder& builder, float x, float z, float a, float b, float h, bool shop,
                 int style);
void addPlaza(CityBuilder& builder, float x, float z);
void addBench(CityBuilder& builder, float x, float z);
void addShrubPlanter(VertexList& list, float x, float z, float scale, int seed,
                     const Surface& shrub, const Surface& blossom);

// Landmarks of the avenue.
void addPlazaCentral(CityBuilder& builder);
void addPlazaCentralFurniture(VertexList& list, std::vector<Footprint>& obstacles);
void addNamedFacades(CityBuilder& builder);
void addJobStorefronts(VertexList& list);
void addClockTower(CityBuilder& builder);

// The harbour.
void addHarbourEdge(CityBuilder& builder);
void addMaritimeTerminal(CityBuilder& builder);
void addCustomsPier(CityBuilder& builder);
void addContainer(CityBuilder& builder, float x, float z, float stack, const Surface& colour);
void addDockFacade(CityBuilder& builder);

// A local frame on a building face: sizes are (along, up, outward).
struct FacadeFrame {
  Float3 origin;   // on the wall at ground level
  Float3 outward;  // the wall's unit normal
  Float3 along;    // horizontal unit vector along the wall
  float yaw;       // turns a box's local x axis into `along`
};

// Position of (u, v, w) in the frame.
Float3 facadePoint(const FacadeFrame& frame, float u, float v, float w);
void addFacadeBox(VertexList& list, const FacadeFrame& frame, float u, float v, float w,
                  Float3 size, const Surface& surface);
