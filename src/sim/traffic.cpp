// The eight traffic cars on the north-south avenues: cruise, stop for what is ahead, wrap.

#include <cmath>
#include <numbers>

#include "sim/sim.h"

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float wrapZ = 198;

// Northbound lanes run 3.7 m west of an avenue's centre, southbound lanes 3.7 m east.
struct TrafficStart {
  float x, z, heading, speed;
  int variant;
};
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
  if (focusAhead > -1 && focusAhead < 9 && std::fabs(focus.x - c.x) < 2.6f) return true;
  const float carAhead = dot(playerCar - c, f);
  if (carAhead > -2 && carAhead < 12 && std::fabs(playerCar.x - c.x) < 2.8f) return true;
  for (const TrafficCar& other : traffic.trafficCars) {
    if (&other == &car) continue;
    const float otherAhead = dot(other.position - c, f);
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
    if (!somethingAhead(traffic, focus, playerCar.carPos, car)) {
      car.position = car.position + forwardOf(car.heading) * (car.speed * enginePower(car.condition.health) * dt);
    }
    if (car.position.z > wrapZ) car.position.z = -wrapZ;
    else if (car.position.z < -wrapZ) car.position.z = wrapZ;
  }
}
