// Start-up placement of the walking civilians on their pavement segments and of the plaza figures.

#include <cmath>
#include <optional>

#include "sim/civilians.h"

namespace {

// Offers a fixed list of straight walks to the walker list, keeps those with enough unobstructed
// length, and sets the plaza figures at fixed spots. Each walk is sampled against the obstacles,
// cut down to its longest free stretch and turned into a walker. A walker's variety comes from its
// index in the list rather than from random numbers, so the order of the offers decides how
// everyone looks and where they start.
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
  // Steps are at most about 0.65 m: a 43 m walk gives 67 steps and 68 samples. A walk of no length
  // would give 0, so n becomes 1 and the divisions below stay valid.
  int n = static_cast<int>(std::ceil(length(s.b - s.a) / 0.65f));
  if (n < 2) n = 1;
  std::optional<Stretch> best;
  float afterBlocked = 0;
  for (int k = 0; k <= n; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(n);
    Float3 p = along(s, t);
    p.y = heightAt(p);
    if (isBlockedOutdoors(obstacles, p, kWalkerRadius)) {
      // A new run can start no earlier than the next sample, so a stretch begins and ends on free
      // samples. The strict comparison below keeps the earlier of two equally long runs.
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
  // Without a fixed start the fraction lies between 0.18 and 0.85: walker 0 gets 0.47 and walker 1
  // gets 0.84. It is applied to the free stretch, not to the whole segment.
  const float f = s.startFraction.value_or(0.18f + 0.01f * static_cast<float>((37 * c + 29) % 68));
  w.pos = w.routeA + (w.routeB - w.routeA) * f;
  w.pos.y = heightAt(w.pos);
  w.home = w.pos;
  w.variant = s.startFraction ? (s.a.x < 0 ? 2 : 1) : c % 3;
  w.towardB = c % 3 != 0;
  // Forward is (-sin, 0, -cos), so both components are negated to face routeB, and sigma turns the
  // walker round when it heads for routeA.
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
  if (!stretch || (stretch->to - stretch->from) * length(s.b - s.a) < kMinStretch) return;
  // The index is the current list size, so a rejected walk uses up no number.
  civilians.push_back(makeWalker(s, *stretch, civilians.size(), heightAt));
}

void offerPavementSegments(std::vector<Civilian>& civilians, std::span<const Footprint> obstacles,
                           HeightFunction heightAt) {
  for (float a : {-128.0f, -64.0f, 0.0f, 64.0f, 128.0f}) {
    for (float b : {-128.0f, -64.0f, 0.0f, 64.0f, 128.0f}) {
      for (float s : {-1.0f, 1.0f}) {
        // Both sides of five avenues with five blocks each make 50 offers. The two walks at the
        // origin block get fixed fractions; on a fully free walk these start at z 13.44 and 16.02.
        const float x = a + (a == 0 ? 9.24f : 9.1f) * s;
        std::optional<float> fixed;
        if (a == 0 && b == 0) fixed = s < 0 ? 0.08f : 0.14f;
        offer(civilians, {{x, 0, b + 10}, {x, 0, b + 53}, fixed}, obstacles, heightAt);
      }
    }
  }
}

}  // namespace

void placeCivilians(std::vector<Civilian>& civilians, std::array<PlazaFigure, 6>& plazaFigures,
                    std::span<const Footprint> cityObstacles, HeightFunction heightAt) {
  // Emptying first makes the indices start at 0 again, so a repeated call with the same obstacles
  // and heights places the same walkers.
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
    // Each plaza fills two neighbouring slots at opposite corners. The phase grows by 1.7 per
    // slot, from 0 to 8.5, so the figures do not move in step.
    plazaFigures[2 * p] = {{x - 9, 0.18f, z - 6}, 0, 1.7f * static_cast<float>(2 * p), 3};
    plazaFigures[2 * p + 1] = {{x + 9, 0.18f, z + 6}, 0, 1.7f * static_cast<float>(2 * p + 1), 4};
  }
}
