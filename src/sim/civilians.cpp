// The people and cars of the street: the civilians, their step, and the traffic cars.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "sim/sim.h"

// ----------------------------------------------------------------------------------------------
// Start-up placement of the walking civilians on their pavement segments and of the plaza figures.

namespace {

// Places the street's people at start-up and moves both them and the traffic during play.
// Placement offers fixed pavement segments one by one, trims each to its longest unobstructed
// stretch and puts a walker there if enough remains; the walker's looks and pace follow from its
// index in the list, so the order of the offers matters. Each later update lets a civilian look,
// flee, stroll or lie dead, with civilianStep as the gate for walking moves. Traffic cars hold
// their lane and heading, halt while something is ahead and jump to the opposite end of the avenue
// when they run off it.
constexpr float kWalkerRadius = 0.34f;
constexpr float kMinStretch = 5;  // m

// A walk offered to one walker; fixed starts have a fraction and a kind of their own.
struct WalkSegment {
  Float3 a, b;
  std::optional<float> startFraction;
};

struct Stretch {
  float from, to;  // parameters along the segment
};

Float3 along(const WalkSegment& s, float t) { return s.a + (s.b - s.a) * t; }

float length(Float3 v) { return std::sqrt(dot(v, v)); }

// The longest run of free samples; none when every sample is blocked.
std::optional<Stretch> longestFreeStretch(const WalkSegment& s,
                                          std::span<const Footprint> obstacles,
                                          HeightFunction heightAt) {
  int n = static_cast<int>(std::ceil(length(s.b - s.a) / 0.65f));
  // A very short segment gets just its two ends as samples, and a zero-length one does not divide
  // by 0 below.
  if (n < 2) n = 1;
  std::optional<Stretch> best;
  float afterBlocked = 0;
  for (int k = 0; k <= n; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(n);
    Float3 p = along(s, t);
    p.y = heightAt(p);
    if (isBlockedOutdoors(obstacles, p, kWalkerRadius)) {
      // The next run can start no earlier than the following sample. With n = 4 and only k = 1
      // blocked, afterBlocked becomes 0.5 and the best stretch ends up as 0.5 to 1.
      afterBlocked = static_cast<float>(k + 1) / static_cast<float>(n);
    } else if (!best || t - afterBlocked > best->to - best->from) {
      best = Stretch{afterBlocked, t};
    }
  }
  return best;
}

Civilian makeWalker(const WalkSegment& s, Stretch stretch, std::size_t c, HeightFunction heightAt) {
  Civilian w;
  w.routeA = along(s, stretch.from);
  w.routeB = along(s, stretch.to);
  // The multiplier scatters neighbouring indices over fractions from 0.18 to 0.85: index 0 gives
  // 0.47, index 1 gives 0.18 + 0.66 = 0.84. The fraction is taken of the free stretch, not of the
  // whole segment.
  const float f = s.startFraction.value_or(0.18f + 0.01f * static_cast<float>((37 * c + 29) % 68));
  w.pos = w.routeA + (w.routeB - w.routeA) * f;
  // Only the position takes the ground height. The route ends keep the segment's y, which is
  // harmless because strolling measures and steers in x and z alone.
  w.pos.y = heightAt(w.pos);
  w.home = w.pos;
  w.variant = s.startFraction ? (s.a.x < 0 ? 2 : 1) : c % 3;
  w.towardB = c % 3 != 0;
  // Faces the walker toward the end it will walk to first; two of every three indices start toward
  // routeB.
  const float sigma = w.towardB ? 1.0f : -1.0f;
  w.heading = std::atan2(-sigma * (s.b.x - s.a.x), -sigma * (s.b.z - s.a.z));
  w.size = 0.94f + 0.013f * static_cast<float>((7 * c) % 9);
  w.strollSpeed = 1.12f + 0.052f * static_cast<float>((3 * c) % 7);
  w.walkPhase = 0.78f * static_cast<float>(c % 13);
  w.health = 100;
  return w;
}

void offer(std::vector<Civilian>& civilians, const WalkSegment& s,
           std::span<const Footprint> obstacles, HeightFunction heightAt) {
  const std::optional<Stretch> stretch = longestFreeStretch(s, obstacles, heightAt);
  // Stretch ends are fractions, so they are scaled by the segment length before the comparison in
  // metres.
  if (!stretch || (stretch->to - stretch->from) * length(s.b - s.a) < kMinStretch) return;
  // The index is the number of walkers placed so far. A rejected segment uses up no index, so a
  // change in obstacles can alter the look of later walkers.
  civilians.push_back(makeWalker(s, *stretch, civilians.size(), heightAt));
}

void offerPavementSegments(std::vector<Civilian>& civilians, std::span<const Footprint> obstacles,
                           HeightFunction heightAt) {
  for (float a : {-128.0f, -64.0f, 0.0f, 64.0f, 128.0f}) {
    for (float b : {-128.0f, -64.0f, 0.0f, 64.0f, 128.0f}) {
      for (float s : {-1.0f, 1.0f}) {
        const float x = a + (a == 0 ? 9.24f : 9.1f) * s;
        std::optional<float> fixed;
        // The two walks beside the origin start near their southern or northern end at a set
        // place: on a fully free 43 m walk, 0.08 puts the walker 3.44 m from routeA.
        if (a == 0 && b == 0) fixed = s < 0 ? 0.08f : 0.14f;
        offer(civilians, {{x, 0, b + 10}, {x, 0, b + 53}, fixed}, obstacles, heightAt);
      }
    }
  }
}

}  // namespace

void placeCivilians(std::vector<Civilian>& civilians, std::array<PlazaFigure, 6>& plazaFigures,
                    std::span<const Footprint> cityObstacles, HeightFunction heightAt) {
  civilians.clear();
  civilians.reserve(48);
  offerPavementSegments(civilians, cityObstacles, heightAt);
  for (float q : {-151.0f, -32.0f, 71.0f, 134.0f}) {
    offer(civilians, {{200.9f, 0, q - 13}, {200.9f, 0, q + 13}, std::nullopt}, cityObstacles,
          heightAt);
  }
  const float plazas[3][2] = {{32, 32}, {160, -32}, {-96, 96}};
  for (int p = 0; p < 3; ++p) {
    const float x = plazas[p][0], z = plazas[p][1];
    // Each plaza gets two figures at opposite corners, one of each model, and the phase grows by
    // 1.7 per figure so that they do not move in step.
    plazaFigures[2 * p] = {{x - 9, 0.18f, z - 6}, 0, 1.7f * static_cast<float>(2 * p), 3};
    plazaFigures[2 * p + 1] = {{x + 9, 0.18f, z + 6}, 0, 1.7f * static_cast<float>(2 * p + 1), 4};
  }
}

// ----------------------------------------------------------------------------------------------
// The walking civilians: looking at a shot, fleeing from it, strolling their routes with pauses,
// falling when killed and coming back home once nobody is near.

namespace {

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
  away = length > 0 ? away * (1 / length) : Float3{-std::sin(c.heading), 0, -std::cos(c.heading)};
  const float speed = 3.55f + 0.24f * static_cast<float>(c.variant);
  // Tries straight away first, then wider turns to either side. The last pair, 2.16 rad, is past a
  // right angle, so a cornered civilian may run partly back toward the source.
  for (const float turn : turns) {
    const Float3 e = turned(away, turn);
    Float3 probe = c.pos + e * 0.63f;
    probe.y = groundHeight(probe);
    if (isBlockedOutdoors(obstacles, probe, 0.32f)) continue;
    // A true result means the civilian has already moved, so the loop must end here or it would
    // step twice in one frame.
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
  // The arrival radius is wider than a normal step, so a walker does not overshoot and circle its
  // goal. The pause is 0.6, 1.08 or 1.56 s by variant.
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
  c.frightTime = std::max(c.frightTime - dt, 0.0f);
  // Beyond 130 the civilian freezes in place: its reaction delay, pause and gait stand still until
  // the focus comes nearer.
  if (distance > 130) return;
  float v = 0;
  // The delay is tested before the fright, so a startled civilian looks first. Fright time runs
  // down meanwhile, which shortens the flight by the length of the delay.
  if (c.reactionDelay > 0) {
    c.reactionDelay -= dt;
    faceSource(c, std::min(10 * dt, 1.0f));
  } else if (c.frightTime > 0) {
    v = flee(c, dt, obstacles, distance, focus);
  } else {
    v = stroll(c, dt, obstacles, distance, focus);
  }
  // Stride follows the speed actually reached, so a blocked civilian eases to a stand. Strolling
  // at 1.2 aims for 1.086, while any flight speed hits the cap of 1.72.
  const float target = v < 0.06f ? 0.0f : std::min(0.63f + 0.38f * v, 1.72f);
  c.stride += (target - c.stride) * std::min(10 * dt, 1.0f);
  c.walkPhase = std::fmod(c.walkPhase + gaitRate(v, c.stride, c.size) * dt, 2 * pi);
}

void deadStep(Civilian& c, float dt, std::span<const Footprint> obstacles, Float3 focus) {
  c.deadTime += dt;
  if (c.deadTime <= 0.25f) faceSource(c, std::min(14 * dt, 1.0f));
  c.stride = 0;
  const float k = std::clamp(c.deadTime / 0.53f, 0.0f, 1.0f);
  c.fallAngle = pi / 2 * k * k * (3 - 2 * k);
  // It comes back only where nobody can watch it stand up.
  if (c.deadTime <= 29 || horizontalDistance(focus, c.pos) <= 55 || horizontalDistance(focus, c.home) <= 55) return;
  if (isBlockedOutdoors(obstacles, c.home, 0.33f)) return;
  c.pos = c.home;
  c.health = 100;
  // The route, walking direction and heading are kept, so the civilian resumes its old walk from
  // home.
  c.reactionDelay = c.pauseTime = c.frightTime = c.deadTime = c.fallAngle = 0;
}

}  // namespace

bool civilianStep(Civilian& c, Float3 velocity, float dt, std::span<const Footprint> obstacles, float distanceToFocus, Float3 focus) {
  Float3 candidate{c.pos.x + velocity.x * dt, 0, c.pos.z + velocity.z * dt};
  candidate.y = groundHeight(candidate);
  if (isBlockedOutdoors(obstacles, candidate, 0.3f)) return false;
  if (distanceToFocus < 0.82f && horizontalDistance(candidate, focus) < distanceToFocus) return false;
  c.pos = candidate;
  // A zero velocity has no direction, so the heading is left alone instead of snapping to the
  // angle of a null vector.
  if (velocity.x * velocity.x + velocity.z * velocity.z > 0.0001f)
    c.heading = angleLerp(c.heading, std::atan2(-velocity.x, -velocity.z), std::min(12 * dt, 1.0f));
  return true;
}

void updateCivilians(Crowd& crowd, std::span<const Footprint> obstacles, float dt, Float3 focus) {
  for (Civilian& c : crowd.civilians) {
    // Measured before the move; civilianStep compares the candidate position against this value.
    const float distance = horizontalDistance(c.pos, focus);
    if (c.health >= 1) aliveStep(c, dt, obstacles, distance, focus);
    else deadStep(c, dt, obstacles, focus);
  }
}

// ----------------------------------------------------------------------------------------------
// The eight traffic cars on the north-south avenues: cruise, stop for what is ahead, wrap.

namespace {

constexpr float wrapZ = 198;

// Northbound lanes run 3.7 m west of an avenue's centre, southbound lanes 3.7 m east.
struct TrafficStart {
  float x, z, heading, speed;
  int variant;
};
// Heading pi drives toward +z and heading 0 toward -z. The x values are avenue centres 0, 64, 128
// and 192, shifted by 3.7 to one side.
constexpr TrafficStart trafficStarts[8] = {
    {-3.7f, -61, pi, 10, 1},  {-3.7f, 58, pi, 9, 2},    {3.7f, -90, 0, 8, 1},
    {60.3f, -113, pi, 12, 1}, {67.7f, 153, 0, 10, 2},   {124.3f, 28, pi, 10, 2},
    {131.7f, -124, 0, 9, 1},  {188.3f, -150, pi, 12, 2},
};

Float3 forwardOf(float heading) { return {-std::sin(heading), 0, -std::cos(heading)}; }

// The lanes run along z, so only the x difference tells whether something shares the lane.
// focus is where the player's body is, playerCar where the player's car stands.
bool somethingAhead(const Traffic& traffic, Float3 focus, Float3 playerCar, const TrafficCar& car) {
  const Float3 c = car.position, f = forwardOf(car.heading);
  const float focusAhead = dot(focus - c, f);
  // The range starts slightly behind the car's centre, so someone standing right beside its middle
  // also holds it.
  if (focusAhead > -1 && focusAhead < 9 && std::fabs(focus.x - c.x) < 2.6f) return true;
  const float carAhead = dot(playerCar - c, f);
  if (carAhead > -2 && carAhead < 12 && std::fabs(playerCar.x - c.x) < 2.8f) return true;
  for (const TrafficCar& other : traffic.trafficCars) {
    // Compares addresses, so car must be a reference to an element of this same list; a copy would
    // find itself at distance 0.
    if (&other == &car) continue;
    const float otherAhead = dot(other.position - c, f);
    // Only cars strictly in front count. Of two cars in a lane the rear one waits and the front
    // one drives on, so they cannot block each other for good.
    if (std::fabs(other.position.x - c.x) < 1.9f && otherAhead > 0 && otherAhead < 9) return true;
  }
  return false;
}

}  // namespace

std::vector<TrafficCar> createTrafficCars() {
  std::vector<TrafficCar> cars;
  cars.reserve(8);
  for (const TrafficStart& start : trafficStarts) {
    TrafficCar car;
    car.position = {start.x, 0, start.z};
    car.heading = start.heading;
    car.speed = start.speed;
    car.variant = start.variant;
    cars.push_back(car);
  }
  return cars;
}

void stepTraffic(Traffic& traffic, const Player& player, const PlayerCar& playerCar, float dt) {
  const Float3 focus = playerBodyPosition(player, playerCar);
  for (TrafficCar& car : traffic.trafficCars) {
    // Cars stop and start at once, without braking, and their speed field stays unchanged. Cars
    // are moved in list order, so later ones see the new positions of earlier ones.
    if (!somethingAhead(traffic, focus, playerCar.carPos, car)) {
      // Damage slows a car through the same curve as the player's: health 44 gives 62 % of its
      // speed, and 0 or less stops it.
      car.position = car.position + forwardOf(car.heading) * (car.speed * enginePower(car.condition.health) * dt);
    }
    // A car past the end is set exactly on the opposite limit, dropping the overshoot. The strict
    // comparisons leave it there instead of sending it straight back.
    if (car.position.z > wrapZ) car.position.z = -wrapZ;
    else if (car.position.z < -wrapZ) car.position.z = wrapZ;
  }
}
