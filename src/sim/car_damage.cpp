// Impact damage of the player's car and of the traffic car it hit.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "shell/game.h"
#include "sim/sim.h"
#include "text/utf.h"

namespace {

// Takes the impact recorded in the player's CarDrive and turns it into lost health, front or rear
// damage, a crash effect and a message. handleCarImpact leads: it damages the player's car first,
// and only if that hit counts does it start the effect and look for the other car. The search
// places these circles at the recorded pose, not at the car's present position.
constexpr float bodyCircles[3] = {-1.53f, 0.0f, 1.53f};

void startCrashEffect(PlayerCar& car) {
  const bool frontal = car.carDrive.frontImpact;
  const Float3 forward{-std::sin(car.carHeading), 0, -std::cos(car.carHeading)};
  car.carDamageCooldown = 0.24f;
  car.crashEffectTime = 0.42f;
  car.crashEffectPos = car.carPos + (frontal ? 2.16f : -2.08f) * forward;
  car.crashEffectPos.y += 0.59f;
  car.crashEffectHeading = car.carHeading + (frontal ? std::numbers::pi_v<float> : 0.0f);
}

// The traffic car under a body circle, or null.
TrafficCar* trafficCarAt(Traffic& traffic, Float3 centre) {
  // The first car in the list that overlaps is taken, even if another is nearer.
  for (TrafficCar& car : traffic.trafficCars) {
    if (std::fabs(centre.x - car.position.x) < 1.83f && std::fabs(centre.z - car.position.z) < 3.0f)
      return &car;
  }
  return nullptr;
}

bool policeCarAt(const Police& police, Float3 centre) {
  return std::any_of(police.policeCars.begin(), police.policeCars.end(), [&](const PoliceCar& car) {
    return std::fabs(centre.x - car.position.x) < 2.05f && std::fabs(centre.z - car.position.z) < 2.95f;
  });
}

}  // namespace

bool applyImpactDamage(float& health, float& sideDamage, float impactSpeed) {
  // Light touches and cars already at zero health change nothing, and false tells handleCarImpact
  // to stop there.
  if (impactSpeed < 5 || health <= 0) return false;
  const float amount = std::clamp((impactSpeed - 4) * 2.9f, 0.0f, 88.0f);
  health = std::max(health - amount, 0.0f);
  // The side gets the full amount even when less health was left.
  sideDamage += amount;
  return true;
}

bool applyImpactDamage(CarCondition& condition, float impactSpeed, bool frontal) {
  return applyImpactDamage(condition.health, frontal ? condition.frontDamage : condition.rearDamage, impactSpeed);
}

int damageLevel(float damage) {
  // Each limit belongs to the higher level: 8 gives 1 and 45 gives 2.
  if (damage >= 45) return 2;
  return damage >= 8 ? 1 : 0;
}

int damageState(float frontDamage, float rearDamage) {
  return damageLevel(frontDamage) + 3 * damageLevel(rearDamage);
}

int damageState(const CarCondition& condition) { return damageState(condition.frontDamage, condition.rearDamage); }

void damageOtherCar(Game& game) {
  const CarDrive& drive = game.playerCar.carDrive;
  const Float3 axis{std::sin(drive.impactHeading), 0, std::cos(drive.impactHeading)};
  // The axis points backwards, so the offset -1.53 is the front circle and is tested first.
  for (const float k : bodyCircles) {
    const Float3 centre = drive.impactPos + k * axis;
    if (worldBlocked(game, centre, 1.02f)) return;  // the car hit the city, not another car
    if (TrafficCar* car = trafficCarAt(game.traffic, centre)) {
      const Float3 forward{-std::sin(car->heading), 0, -std::cos(car->heading)};
      const bool frontal = dot(game.playerCar.carPos - car->position, forward) >= 0;
      applyImpactDamage(car->condition, drive.impactSpeed, frontal);
      return;
    }
    if (policeCarAt(game.police, centre)) return;
  }
}

void handleCarImpact(Game& game) {
  PlayerCar& car = game.playerCar;
  const int stateBefore = damageState(car.carFrontDamage, car.carRearDamage);
  // A reference, so applyImpactDamage writes straight into the chosen field of the car.
  float& sideDamage = car.carDrive.frontImpact ? car.carFrontDamage : car.carRearDamage;
  if (!applyImpactDamage(car.carHealth, sideDamage, car.carDrive.impactSpeed)) return;
  startCrashEffect(car);
  damageOtherCar(game);
  if (car.carHealth <= 0) {
    postNotification(game.ui, u"Motor averiado. Baja y pulsa F cerca del coche para repararlo.");
  } else if (damageState(car.carFrontDamage, car.carRearDamage) != stateBefore) {
    // The cast drops the fraction: 82.6 is shown as 82.
    postNotification(game.ui, u"Coche dañado · " + decimalText(static_cast<int>(car.carHealth)) +
                               u" % de integridad.");
  }
}
