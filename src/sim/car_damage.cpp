// Impact damage of the player's car and of the traffic car it hit.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "shell/game.h"
#include "sim/sim.h"
#include "text/utf.h"

namespace {

constexpr float bodyCircles[3] = {-1.53f, 0.0f, 1.53f};

CarCondition playerCondition(const Game& game) {
  return {game.playerCar.carHealth, game.playerCar.carFrontDamage, game.playerCar.carRearDamage};
}

void storePlayerCondition(Game& game, const CarCondition& condition) {
  game.playerCar.carHealth = condition.health;
  game.playerCar.carFrontDamage = condition.frontDamage;
  game.playerCar.carRearDamage = condition.rearDamage;
}

void startCrashEffect(Game& game) {
  const bool frontal = game.playerCar.carDrive.frontImpact;
  const Float3 forward{-std::sin(game.playerCar.carHeading), 0, -std::cos(game.playerCar.carHeading)};
  game.playerCar.carDamageCooldown = 0.24f;
  game.playerCar.crashEffectTime = 0.42f;
  game.playerCar.crashEffectPos = game.playerCar.carPos + (frontal ? 2.16f : -2.08f) * forward;
  game.playerCar.crashEffectPos.y += 0.59f;
  game.playerCar.crashEffectHeading = game.playerCar.carHeading + (frontal ? std::numbers::pi_v<float> : 0.0f);
}

// The traffic car under a body circle, or null.
TrafficCar* trafficCarAt(Game& game, Float3 centre) {
  for (TrafficCar& car : game.traffic.trafficCars) {
    if (std::fabs(centre.x - car.position.x) < 1.83f && std::fabs(centre.z - car.position.z) < 3.0f)
      return &car;
  }
  return nullptr;
}

bool policeCarAt(const Game& game, Float3 centre) {
  return std::any_of(game.police.policeCars.begin(), game.police.policeCars.end(), [&](const PoliceCar& car) {
    return std::fabs(centre.x - car.position.x) < 2.05f && std::fabs(centre.z - car.position.z) < 2.95f;
  });
}

}  // namespace

bool applyImpactDamage(CarCondition& condition, float impactSpeed, bool frontal) {
  if (impactSpeed < 5 || condition.health <= 0) return false;
  const float amount = std::clamp((impactSpeed - 4) * 2.9f, 0.0f, 88.0f);
  condition.health = std::max(condition.health - amount, 0.0f);
  (frontal ? condition.frontDamage : condition.rearDamage) += amount;
  return true;
}

int damageLevel(float damage) {
  if (damage >= 45) return 2;
  return damage >= 8 ? 1 : 0;
}

int damageState(const CarCondition& condition) {
  return damageLevel(condition.frontDamage) + 3 * damageLevel(condition.rearDamage);
}

void damageOtherCar(Game& game) {
  const CarDrive& drive = game.playerCar.carDrive;
  const Float3 axis{std::sin(drive.impactHeading), 0, std::cos(drive.impactHeading)};
  for (const float k : bodyCircles) {
    const Float3 centre = drive.impactPos + k * axis;
    if (worldBlocked(game, centre, 1.02f)) return;  // the car hit the city, not another car
    if (TrafficCar* car = trafficCarAt(game, centre)) {
      const Float3 forward{-std::sin(car->heading), 0, -std::cos(car->heading)};
      const bool frontal = dot(game.playerCar.carPos - car->position, forward) >= 0;
      applyImpactDamage(car->condition, drive.impactSpeed, frontal);
      return;
    }
    if (policeCarAt(game, centre)) return;
  }
}

void handleCarImpact(Game& game) {
  CarCondition condition = playerCondition(game);
  const int stateBefore = damageState(condition);
  if (!applyImpactDamage(condition, game.playerCar.carDrive.impactSpeed, game.playerCar.carDrive.frontImpact)) return;
  storePlayerCondition(game, condition);
  startCrashEffect(game);
  damageOtherCar(game);
  if (condition.health <= 0) {
    postNotification(game, u"Motor averiado. Baja y pulsa F cerca del coche para repararlo.");
  } else if (damageState(condition) != stateBefore) {
    postNotification(game, u"Coche dañado · " + decimalText(static_cast<int>(condition.health)) +
                               u" % de integridad.");
  }
}
