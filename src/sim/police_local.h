#pragma once
// What the police's own files share: the pursued point, the stars' numbers and the arrest.

#include <cstdint>

#include "city/geometry.h"

struct Game;

// The car while the player drives, else the player.
Float3 policeTarget(const Game& game);
// Seconds without contact before the pursuit ends at a number of stars.
float contactTime(std::int32_t stars);
// The player's health reached 0 from a blow: the pursuit ends and the countdown starts.
void arrestPlayer(Game& game);
