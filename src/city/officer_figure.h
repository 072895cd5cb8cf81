#pragma once
// The police officer on foot: a repainted copy of a civilian figure with a procedurally built
// uniform (collar and shoulder tabs, badge, belt with buckle and pouches, peaked cap).

#include <span>

#include "city/geometry.h"

// One horizontal ring of a superellipse tube (metres, model space of the figure).
struct SuperellipseRing {
  float height;      // y
  float depth;       // half-extent along z
  float leftWidth;   // half-extent towards -x
  float rightWidth;  // half-extent towards +x
  float centreX;
};

// A closed tube through the rings, 28 segments around, smoothly shaded; exponents below 1 give
// boxy sections. Rings listed from top to bottom give outward normals.
void addSuperellipseTube(VertexList& list, std::span<const SuperellipseRing> rings,
                         const Surface& surface, float exponent);

// The officer mesh from the civilian figure (standing on y = 0, facing -z): the copy with its
// clothing repainted into the uniform, then the uniform parts appended.
VertexList buildOfficerFigure(const VertexList& civilian);
