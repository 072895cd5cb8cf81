#pragma once
// Inside the simulation, for its own files and tests: the stars' numbers, the arrest, the police
// grid's cells and the spawns.

#include <cstdint>

#include "city/city.h"

struct Game;
struct Police;

// Seconds without contact before the pursuit ends at a number of stars.
float contactTime(std::int32_t stars);
// The player's health reached 0 from a blow: the pursuit ends and the countdown starts.
void arrestPlayer(Game& game);
// Centre of a grid cell at height 0.
Float3 cellCentre(std::int32_t cell);
// Removes far officers (and, in a crowd, long-fallen ones) before a spawn.
void prunePolice(Police& police, Float3 target);
// Places one officer around the target out of the camera's view, if a free point is found.
void spawnOfficer(Game& game, Float3 target);
// Sends a police car along the nearest avenue when fewer than the stars allow exist.
void spawnPoliceCars(Game& game, Float3 target);
