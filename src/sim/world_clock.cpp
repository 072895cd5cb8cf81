// The world clock: the animation time, the time of day and the weather's blend.

#include <algorithm>
#include <cmath>

#include "sim/sim.h"

void advanceWorldTime(WorldClock& clock, float dt) { clock.worldTime += dt; }

void advanceSky(WorldClock& clock, float dt) {
  clock.timeOfDay = std::fmod(clock.timeOfDay + dt * 0.013f, 24.0f);
  clock.weatherBlend += (weatherBlendTarget(clock.weather) - clock.weatherBlend) * std::min(dt * 0.8f, 1.0f);
}

void stepTimeOfDay(WorldClock& clock) {
  clock.timeOfDay = clock.timeOfDay < 14 ? 17.55f : clock.timeOfDay < 19 ? 21.3f : 10.8f;
}
