// Where officers and police cars appear: around the player, out of the camera's view, never
// inside a building, a car or another officer.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shell/game.h"
#include "sim/police_local.h"
#include "sim/sim.h"

namespace {

// The car is taken as a rectangle along the world axes and its heading is ignored; halfX and halfZ
// must already include the size of whatever is placed at p.
bool nearTraffic(const Traffic& traffic, Float3 p, float halfX, float halfZ) {
  return std::any_of(traffic.trafficCars.begin(), traffic.trafficCars.end(), [&](const TrafficCar& car) {
    return std::fabs(p.x - car.position.x) < halfX && std::fabs(p.z - car.position.z) < halfZ;
  });
}

bool nearPoliceCar(const Police& police, Float3 p, float halfX, float halfZ) {
  return std::any_of(police.policeCars.begin(), police.policeCars.end(), [&](const PoliceCar& car) {
    return std::fabs(p.x - car.position.x) < halfX && std::fabs(p.z - car.position.z) < halfZ;
  });
}

bool nearOfficer(const Police& police, Float3 p) {
  return std::any_of(police.policeOfficers.begin(), police.policeOfficers.end(), [&](const PoliceOfficer& o) {
    const Float3 d = o.position - p;
    // Squared distance, so 16 keeps new officers 4 m apart. Fallen officers count too.
    return dot(d, d) < 16;
  });
}

// The camera's horizontal viewing direction.
Float3 viewDirection(const Camera& camera) {
  const Float3 d{camera.cameraTarget.x - camera.cameraEye.x, 0, camera.cameraTarget.z - camera.cameraEye.z};
  const float length = std::hypot(d.x, d.z);
  // A camera looking straight down has no horizontal direction; the zero vector then makes the dot
  // product in spawnOfficer 0, so no point is refused for being in view.
  return length > 1e-6f ? d * (1 / length) : Float3{};
}

bool freeOfficerPoint(const Game& game, Float3 p) {
  return !worldBlocked(game, p, 0.48f) && !nearTraffic(game.traffic, p, 1.45f, 2.62f) &&
         !nearPoliceCar(game.police, p, 1.67f, 2.57f) && !nearOfficer(game.police, p);
}

std::int32_t allowedCars(std::int32_t stars) { return stars >= 4 ? 2 : stars >= 2 ? 1 : 0; }

}  // namespace

void prunePolice(Police& police, Float3 target) {
  auto& officers = police.policeOfficers;
  std::erase_if(officers, [&](const PoliceOfficer& o) {
    const Float3 d = o.position - target;
    return dot(d, d) > 83.0f * 83.0f;
  });
  if (officers.size() > 10) {
    // Runs only with more than 10 left after the distance cut. A fall ends at pi/2, about 1.57, so
    // bodies still toppling stay.
    std::erase_if(officers, [](const PoliceOfficer& o) { return o.health <= 0 && o.fallAngle > 1.5f; });
  }
}

// Tries 24 points on rings of 24, 29 and 34 m, eight per ring, turning 7/8 pi each time so that a
// ring's eight directions all differ. If every point fails, nothing is added and the counter
// stays.
void spawnOfficer(Game& game, Float3 target) {
  const Float3 view = viewDirection(game.camera);
  for (int i = 0; i < 24; ++i) {
    const float angle = static_cast<float>(5 * game.police.policeSpawnCounter + 7 * i) * std::numbers::pi_v<float> / 8;
    const float radius = 24 + 5 * static_cast<float>(i / 8);
    const Float3 offset{radius * std::cos(angle), 0, radius * std::sin(angle)};
    // The nearer ring must stay out of the camera's view; the outer ones may not.
    if (i < 12 && dot(offset * (1 / radius), view) > 0.72f) continue;
    Float3 p = target + offset;
    p.y = groundHeight(p);
    if (!freeOfficerPoint(game, p)) continue;
    PoliceOfficer officer;
    officer.position = p;
    // Forward is (-sin, -cos) of the heading, so the unnegated offset makes the officer face the
    // target.
    officer.heading = std::atan2(offset.x, offset.z);
    officer.attackCooldown = 4.5f;
    game.police.policeOfficers.push_back(officer);
    game.police.policeSpawnCounter += 1;
    return;
  }
}

void spawnPoliceCars(Game& game, Float3 target) {
  if (static_cast<std::int32_t>(game.police.policeCars.size()) >= allowedCars(game.police.wantedLevel)) return;
  // Avenues lie at multiples of 64 from -192 to 192: x = 100 gives 1.56, rounded to 2, so 128.
  const float avenue = 64 * std::clamp(std::round(target.x / 64), -3.0f, 3.0f);
  for (const float s : {-1.0f, 1.0f}) {
    Float3 start{avenue - 4 * s, 0, std::clamp(target.z + 37 * s, -195.0f, 195.0f)};
    start.y = groundHeight(start);
    const Float3 d = start - target;
    // The clamp can pull the start close to the target: at z = 190 the +37 side ends at 195, only
    // 5 m further along, and is refused here.
    if (dot(d, d) < 24.0f * 24.0f || worldBlocked(game, start, 1.18f)) continue;
    if (nearTraffic(game.traffic, start, 2.98f, 4.15f) || nearPoliceCar(game.police, start, 3.2f, 4.1f)) continue;
    Float3 destination{start.x, 0, std::clamp(target.z + 18 * s, -195.0f, 195.0f)};
    destination.y = groundHeight(destination);
    // Heading pi faces +z, the way a car starting on the lower z side drives; its destination is
    // fixed here and does not follow the player.
    game.police.policeCars.push_back({start, destination, s < 0 ? std::numbers::pi_v<float> : 0.0f});
    return;
  }
}
