#pragma once
// Civilians: the walkers of the pavements and the six figures that stand at the plazas. Start-up
// places them; their behaviour during play steps the same records.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "city/city.h"

// One walking civilian; the list is filled at start-up and never changes length during play.
struct Civilian {
  Float3 pos;                 // feet position
  Float3 home;                // where it comes back to life
  Float3 routeA, routeB;      // the two ends of its walk
  Float3 frightSource;        // the point it turns to and flees from
  float heading = 0;          // yaw, forward = (-sin, 0, -cos)
  float size = 1;             // body size factor, 0.94 to 1.04
  float walkPhase = 0;        // gait phase (radians)
  float stride = 0;           // stride amplitude 0 to 1.72
  float fallAngle = 0;        // 0 standing, pi/2 lying
  float strollSpeed = 0;      // m/s, 1.12 to 1.43
  float frightTime = 0;       // s of flight left
  float reactionDelay = 0;    // s of standing and looking before fleeing
  float pauseTime = 0;        // s of rest left at a route end
  float deadTime = 0;         // s since it was killed
  std::uint64_t variant = 0;  // 0, 1 or 2: figure model, flight speed, pause, reaction
  std::int32_t health = 100;  // below 1 dead
  bool towardB = false;       // walking toward routeB, else toward routeA
};

// A figure standing at a plaza; placed at start-up, animated only by the clock.
struct PlazaFigure {
  Float3 pos;
  float heading = 0;
  float phase = 0;
  std::int64_t model = 3;  // civilian mesh 3 or 4
};

// Member of Game — the civilians and plaza figures; placed at start-up, moved every outdoor frame.
struct Crowd {
  std::vector<Civilian> civilians;
  std::array<PlazaFigure, 6> plazaFigures{};
};

using HeightFunction = float (*)(Float3 position);

// Empties the civilian list and places the starting walkers, one per walk segment that has a
// free stretch of at least 5 m (tested against the outdoor obstacles with radius 0.34), and the
// six plaza figures. Heights come from `heightAt` (the city's ground height).
void placeCivilians(std::vector<Civilian>& civilians, std::array<PlazaFigure, 6>& plazaFigures,
                    std::span<const Footprint> cityObstacles, HeightFunction heightAt);
