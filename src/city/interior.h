#pragma once
// The three enterable rooms (café, workshop, harbour office): their constant table and the
// construction of each closed room, far east of the city where the ground query gives 0.

#include <array>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <vector>

#include "city/geometry.h"

// One interior's constants; all positions in metres in the world frame.
struct InteriorInfo {
  std::u16string_view name;  // shown on the map, the prompts and the objective block
  Float3 doorPoint;          // outdoors in front of the door (entering within 1.65 m)
  Float3 entryPoint;         // where the player is placed inside
  float entryFacing;         // yaw of the player and camera on entering (radians)
  Float3 exitPoint;          // leaving within 1.12 m
  Float3 origin;             // room centre on the floor; the furniture is placed relative to it
  Footprint room;            // the walkable rectangle
  Float3 counterPoint;       // using the counter within 1.65 m
  Float3 attendantPoint;     // where the attendant stands
  float attendantFacing;     // radians
  float exitFacing;          // yaw of the player and camera on leaving (radians)
  float wallHeight;          // metres; construction only
};

inline constexpr std::array<InteriorInfo, 3> kInteriors = {{
    {u"Café Miramar",
     {-8.6f, 0.162f, 20},
     {320, 0, 5.7f},
     0,
     {320, 0, 7.2f},
     {320, 0, 0},
     {313, -7.9f, 327, 7.9f},
     {318.8f, 0, -3.15f},
     {318.8f, 0, -6.05f},
     std::numbers::pi_v<float>,
     -std::numbers::pi_v<float> / 2,
     3.72f},
    {u"Taller Sur",
     {217.6f, 0.185f, -100.65f},
     {375, 0, 7.1f},
     0,
     {375, 0, 8.55f},
     {375, 0, 0},
     {367, -9.25f, 383, 9.25f},
     {375, 0, -5.9f},
     {375, 0, -7.77f},
     std::numbers::pi_v<float>,
     std::numbers::pi_v<float>,
     4.7f},
    {u"Oficina de la Dársena",
     {203.05f, 0.185f, -64.5f},
     {430, 0, 5.15f},
     0,
     {430, 0, 6.6f},
     {430, 0, 0},
     {423.2f, -7.3f, 436.8f, 7.3f},
     {428.4f, 0, -2.64f},
     {428.4f, 0, -4.88f},
     std::numbers::pi_v<float>,
     std::numbers::pi_v<float> / 2,
     3.42f},
}};

// A coloured point light of a room's ceiling fixture (world position).
struct RoomLight {
  Float3 position;
  float red = 0, green = 0, blue = 0;
  float intensity = 0;
};

// One built room; built once at start-up and kept for the whole run (the game drops the vertices
// once the GPU holds them).
struct InteriorMesh {
  VertexList vertices;
  std::vector<Footprint> footprints;      // furniture obstacles, tested with true circle distance
  std::vector<Float3> lightPoints;        // positions of the hanging lamps' lights
  std::array<RoomLight, 4> roomLights{};  // in the order the ceiling fixtures are built
};

// Builds interior 0, 1 or 2; any other index gives an empty result.
InteriorMesh buildInterior(std::int32_t index);

// The collision data of a built interior: its room rectangle and furniture footprints.
InteriorCollision interiorCollision(std::int32_t index, const InteriorMesh& mesh);
