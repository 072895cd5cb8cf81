// The walking civilians: looking at a shot, fleeing from it, strolling their routes with pauses,
// falling when killed and coming back home once nobody is near.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sim/civilians.h"
#include "sim/sim.h"

namespace {

// Steps each civilian once per call, choosing by health between living and dead behaviour. A
// living one first stands and faces the source of its fright, then flees while fright time
// remains, and otherwise walks between its two route ends. Both kinds of walking go through
// civilianStep, which either moves the civilian or leaves it untouched, so callers can try one
// direction after another until a step succeeds. A dead one falls, lies, and is later reset at its
// home.
constexpr float pi = std::numbers::pi_v<float>;

float horizontalDistance(Float3 a, Float3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

Float3 turned(Float3 d, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {d.x * c + d.z * s, 0, -d.x * s + d.z * c};
}

void faceSource(Civilian& c, float rate) {
  const float dx = c.frightSource.x - c.pos.x, dz = c.frightSource.z - c.pos.z;
  if (dx * dx + dz * dz > 0.0001f) c.heading = angleLerp(c.heading, std::atan2(-dx, -dz), rate);
}

// Returns the speed reached: the flight speed, or 0 when every direction is blocked.
float flee(Civilian& c, float dt, std::span<const Footprint> obstacles, float distance, Float3 focus) {
  static constexpr float turns[9] = {0, 0.47f, -0.47f, 0.96f, -0.96f, 1.56f, -1.56f, 2.16f, -2.16f};
  Float3 away{c.pos.x - c.frightSource.x, 0, c.pos.z - c.frightSource.z};
  const float length = std::hypot(away.x, away.z);
  // Standing exactly on the source gives no direction away from it, so the civilian runs the way
  // it faces; this also avoids dividing by 0.
  away = length > 0 ? away * (1 / length) : Float3{-std::sin(c.heading), 0, -std::cos(c.heading)};
  const float speed = 3.55f + 0.24f * static_cast<float>(c.variant);
  for (const float turn : turns) {
    const Float3 e = turned(away, turn);
    // One step covers only a few centimetres, so a point 0.63 ahead is tested first to turn away
    // before reaching a wall.
    Float3 probe = c.pos + e * 0.63f;
    probe.y = groundHeight(probe);
    if (isBlockedOutdoors(obstacles, probe, 0.32f)) continue;
    if (civilianStep(c, e * speed, dt, obstacles, distance, focus)) return speed;
  }
  return 0;
}

float stroll(Civilian& c, float dt, std::span<const Footprint> obstacles, float distance, Float3 focus) {
  static constexpr float turns[5] = {0, 0.68f, -0.68f, 1.22f, -1.22f};
  if (c.pauseTime > 0) {
    c.pauseTime -= dt;
    return 0;
  }
  const Float3 target = c.towardB ? c.routeB : c.routeA;
  const float remaining = horizontalDistance(c.pos, target);
  // Returning here also keeps the division by remaining below away from 0.
  if (remaining < 0.44f) {
    c.towardB = !c.towardB;
    c.pauseTime = 0.6f + 0.48f * static_cast<float>(c.variant);
    return 0;
  }
  const Float3 u{(target.x - c.pos.x) / remaining, 0, (target.z - c.pos.z) / remaining};
  for (const float turn : turns) {
    if (civilianStep(c, turned(u, turn) * c.strollSpeed, dt, obstacles, distance, focus)) return c.strollSpeed;
  }
  c.towardB = !c.towardB;  // the way ahead is shut: turn back
  return 0;
}

void aliveStep(Civilian& c, float dt, std::span<const Footprint> obstacles, float distance, Float3 focus) {
  // Counts down before the distance check, so fright wears off even for civilians too far away to
  // be moved.
  c.frightTime = std::max(c.frightTime - dt, 0.0f);
  if (distance > 130) return;
  float v = 0;
  if (c.reactionDelay > 0) {
    c.reactionDelay -= dt;
    faceSource(c, std::min(10 * dt, 1.0f));
  } else if (c.frightTime > 0) {
    v = flee(c, dt, obstacles, distance, focus);
  } else {
    v = stroll(c, dt, obstacles, distance, focus);
  }
  const float target = v < 0.06f ? 0.0f : std::min(0.63f + 0.38f * v, 1.72f);
  c.stride += (target - c.stride) * std::min(10 * dt, 1.0f);
  c.walkPhase = std::fmod(c.walkPhase + gaitRate(v, c.stride, c.size) * dt, 2 * pi);
}

void deadStep(Civilian& c, float dt, std::span<const Footprint> obstacles, Float3 focus) {
  c.deadTime += dt;
  if (c.deadTime <= 0.25f) faceSource(c, std::min(14 * dt, 1.0f));
  c.stride = 0;
  const float k = std::clamp(c.deadTime / 0.53f, 0.0f, 1.0f);
  // Smoothstep easing: the fall starts and ends gently, is at pi/4 halfway through and lies flat
  // after 0.53 s.
  c.fallAngle = pi / 2 * k * k * (3 - 2 * k);
  // It comes back only where nobody can watch it stand up.
  if (c.deadTime <= 29 || horizontalDistance(focus, c.pos) <= 55 || horizontalDistance(focus, c.home) <= 55) return;
  // A blocked home just postpones the return: deadTime keeps growing, so the test repeats on the
  // next call.
  if (isBlockedOutdoors(obstacles, c.home, 0.33f)) return;
  c.pos = c.home;
  c.health = 100;
  c.reactionDelay = c.pauseTime = c.frightTime = c.deadTime = c.fallAngle = 0;
}

}  // namespace

bool civilianStep(Civilian& c, Float3 velocity, float dt, std::span<const Footprint> obstacles, float distanceToFocus, Float3 focus) {
  Float3 candidate{c.pos.x + velocity.x * dt, 0, c.pos.z + velocity.z * dt};
  candidate.y = groundHeight(candidate);
  if (isBlockedOutdoors(obstacles, candidate, 0.3f)) return false;
  // Within 0.82 of the focus, steps that bring the civilian closer are refused, while steps that
  // keep or widen the gap pass, so one that is already too near can still walk out.
  if (distanceToFocus < 0.82f && horizontalDistance(candidate, focus) < distanceToFocus) return false;
  c.pos = candidate;
  if (velocity.x * velocity.x + velocity.z * velocity.z > 0.0001f)
    c.heading = angleLerp(c.heading, std::atan2(-velocity.x, -velocity.z), std::min(12 * dt, 1.0f));
  return true;
}

void updateCivilians(Crowd& crowd, std::span<const Footprint> obstacles, float dt, Float3 focus) {
  for (Civilian& c : crowd.civilians) {
    const float distance = horizontalDistance(c.pos, focus);
    if (c.health >= 1) aliveStep(c, dt, obstacles, distance, focus);
    else deadStep(c, dt, obstacles, focus);
  }
}
