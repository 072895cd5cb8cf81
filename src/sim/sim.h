#pragma once
// Simulation: the player on foot, the player's car, the traffic cars, the follow camera, the world
// clock and the entry points of the weapons, the police and the civilians, with the records of
// Game they own.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "city/city.h"
#include "platform/window.h"

struct AudioEngine;
struct Game;

// Integrity and accumulated damage of one car (the player's car or a traffic car).
struct CarCondition {
  float health = 100;  // integrity in percent, 0 to 100
  float frontDamage = 0, rearDamage = 0;  // not capped
};

// One of the eight cars that cruise the avenues; created at start-up, per run.
struct TrafficCar {
  Float3 position;
  float heading = 0;  // moves along (-sin heading, 0, -cos heading)
  float speed = 0;    // cruising speed (m/s)
  int variant = 1;    // 1 or 2: which of the two looks is drawn
  CarCondition condition;
};

// A police car (its pursuit behaviour belongs to the police step).
struct PoliceCar {
  Float3 position;
  Float3 destination;
  float heading = 0;  // 0 or pi
};

// A police officer on foot; spawned around the wanted player, removed when the pursuit ends.
struct PoliceOfficer {
  Float3 position;           // feet
  float heading = 0;         // facing angle
  float walkPhase = 0;       // stride phase, 0 to 2 pi
  float walkBlend = 0;       // walk animation amount
  float fallAngle = 0;       // 0 standing, grows to pi/2 when down
  float attackCooldown = 0;  // s before the next blow
  std::int32_t health = 100;  // 0 = down
};

// The police's coarse walking grid over the city and its shortest-path field; the cells are
// sized once at start-up, so a rebuild allocates nothing.
struct PathGrid {
  static constexpr int columns = 110, rows = 103, cellCount = columns * rows;
  static constexpr float cellSize = 4, originX = -202, originZ = -200;
  std::vector<std::int32_t> distance;  // steps to the target cell, -1 unreached
  std::vector<std::uint8_t> walkable;
  std::vector<std::int32_t> floodQueue;  // scratch of the breadth-first flood
  std::int32_t targetCell = -1;
};

// Member of Game — the pursuit; per run, except the grid's walkable cells, which are built at
// start-up (its path field is rebuilt per pursuit).
struct Police {
  std::int32_t wantedLevel = 0;
  bool patrolsEnabled = true;  // police can be alerted at all (switched by administration)
  bool policeInSight = false;  // an officer saw the player in the last police step
  Float3 policeLastKnownPos{};
  float policeContactTimer = 0;  // s of lost contact left before the pursuit ends
  float policeSpawnTimer = 0;    // s before the next officer may appear
  float policePathTimer = 0;     // s before the path field is rebuilt
  std::int32_t policeSpawnCounter = 0;  // officers spawned so far; varies the spawn angles
  std::vector<PoliceOfficer> policeOfficers;
  std::vector<PoliceCar> policeCars;
  PathGrid policeGrid;
};

// Member of Game — the traffic cars; created at start-up, per run.
struct Traffic {
  std::vector<TrafficCar> trafficCars;
};

// One row of the fixed weapon table (slot 0 is the empty hands).
struct WeaponSpec {
  const char16_t* modelName;
  const char16_t* typeName;
  std::int32_t magazineSize;
  float shotInterval;  // s
  float range;         // m
  std::int32_t damage;
  float reloadTime;    // s
  float muzzleOffset;  // m ahead of the hand
};
extern const std::array<WeaponSpec, 3> weaponTable;

// Member of Game — the player's weapons and health; per run. The magazines and reserves are per
// weapon slot (hands, pistol, carbine).
struct Combat {
  std::int32_t weaponIndex = 0;
  std::int32_t wheelSelection = 0;
  std::int32_t magazine = 0, reserve = 0;  // the current weapon's counts, as shown
  float health = 100;
  float respawnTimer = 0;  // s
  bool aiming = false, reloading = false, weaponWheelOpen = false;
  float hitMarkerTimer = 0;  // s left of the hit marker after a hit on a person
  std::array<std::int32_t, 3> weaponMagazines{0, 12, 24};
  std::array<std::int32_t, 3> weaponReserves{0, 60, 120};
  float weaponRecoil = 0;  // 1 after a shot, falls at 7 per second
  float fireCooldown = 0;  // s before the next shot
  float reloadTimer = 0;   // s left of the running reload, 0 = none
  Float3 tracerStart{}, tracerEnd{};  // the last shot's line
  float tracerTimer = 0;              // s the tracer is still drawn
};

// Health comes back up to its full 100, never beyond.
inline void healPlayer(Combat& combat, float amount) { combat.health = std::min(100.0f, combat.health + amount); }

// The driving state of the player's car; per run, cleared by stopCar and at the checkpoint.
struct CarDrive {
  float steerAngle = 0;    // front wheel angle (rad), + to the right
  float lateralSpeed = 0;  // sideways speed along the right axis (m/s)
  float bodyPitch = 0;     // nose-up tilt for drawing, -0.102 to 0.084
  float bodyRoll = 0;      // -0.139 to 0.139
  float bodyHeight = 0;    // smoothed mean ground height under the wheels (m)
  float frontWheelSpin = 0, rearWheelSpin = 0;  // wheel angles, wrapped
  float impactShake = 0;   // 0 to 1, decays 3.4 per second
  float impactSpeed = 0;   // strongest collision velocity change of the last step (m/s)
  Float3 impactPos;        // the pose the car tried to reach at that collision
  float impactHeading = 0;
  bool braking = false;
  bool drifting = false;
  bool frontImpact = false;  // that collision happened while moving forward
};

// The player's door transition into or out of the car.
enum class CarTransition : std::int32_t { idle = 0, entering = 1, leaving = 2 };

// Member of Game — the player's car; per run, placed at the checkpoint and reset there.
// Positions in metres, angles in radians.
struct PlayerCar {
  Float3 carPos{4, 0, 11};
  float carHeading = 0;
  float carSpeed = 0;  // signed speed along the car's forward axis (m/s)
  CarDrive carDrive;
  float carHealth = 100;  // integrity in percent
  float carFrontDamage = 0, carRearDamage = 0;
  float carDamageCooldown = 0;  // s without new impact damage
  float crashEffectTime = 0;    // s left of the crash debris
  Float3 crashEffectPos{};
  float crashEffectHeading = 0;
  CarTransition carTransition = CarTransition::idle;
  float carTransitionTime = 0;    // s since the door transition began
  std::int32_t carDoorSide = -1;  // -1 or +1 along the car's right axis
  bool carSwitchDone = false;     // the player already moved into or out of the car
  Float3 carExitPos{};            // where the player stands at the door
};

// Member of Game — the player; per run, positions in metres, angles in radians.
struct Player {
  Float3 playerPos{3, 0, 18};
  float playerFacing = 0;
  bool inCar = false;
  float walkSpeed = 0;  // measured speed on foot (m/s)
  float walkBlend = 0, walkPhase = 0;
  std::int32_t interiorIndex = -1;  // -1 outdoors
  Float3 outdoorReturnPos{};        // where the player stood before entering an interior
};

// The follow camera's vertical field of view, in degrees.
constexpr float followCameraFov = 60;

// Member of Game — the camera the frame is drawn from: the follow camera's angles behind the
// player, and the eye that the follow camera or the running cinematic sets; per run.
struct Camera {
  float cameraYaw = 0;  // radians
  float cameraPitch = 0.23f;
  float cameraRecentreDelay = 0;  // s until the camera may turn behind the car again
  Float3 cameraEye{}, cameraTarget{};
  float cameraFov = followCameraFov;  // vertical, degrees
};

// Back to the follow camera's lens after a cinematic set its own.
inline void restoreFollowFov(Camera& camera) { camera.cameraFov = followCameraFov; }

// The weather the sky and the rain blend towards, in the order the V key and the administration
// step through it.
enum class Weather : std::int32_t { clear = 0, cloudy = 1, rain = 2 };
inline Weather nextWeather(Weather weather) {
  return static_cast<Weather>((static_cast<std::int32_t>(weather) + 1) % 3);
}
// The weatherBlend a weather moves towards (0 dry, 1 full rain).
inline float weatherBlendTarget(Weather weather) {
  return weather == Weather::clear ? 0.0f : weather == Weather::cloudy ? 0.56f : 1.0f;
}

// Member of Game — the world clock and the weather; per run.
struct WorldClock {
  float worldTime = 0;       // simulated seconds, drives animations
  float timeOfDay = 17.55f;  // hours
  float weatherBlend = 0;
  Weather weather = Weather::clear;
};

// Keeps the hour of day inside [earliest, latest].
inline void holdHourBetween(WorldClock& clock, float earliest, float latest) {
  clock.timeOfDay = std::clamp(clock.timeOfDay, earliest, latest);
}

// What the driver asks for in one frame.
struct DriveInput {
  float throttle = 0;  // -1 reverse .. 1 forward
  float steer = 0;     // -1 left .. 1 right
  bool handbrake = false;
  float power = 1;     // enginePower of the integrity
};

// --- Shared helpers -------------------------------------------------------------------------

// a + remainder(b - a, 2 pi) * t: the shortest way round.
float angleLerp(float a, float b, float t);
// Angular speed (rad/s) of a walk cycle at speed v with stride s and body scale c.
float gaitRate(float speed, float stride, float scale);
// Where the player is: the car while driving, else the player on foot.
Float3 playerBodyPosition(const Player& player, const PlayerCar& car);
// isBlocked of the city for the room the player is in (outdoors when interiorIndex < 0).
bool worldBlocked(const Game& game, Float3 position, float radius);

// --- On foot --------------------------------------------------------------------------------

// What the player on foot asks for in one frame.
struct WalkInput {
  float forward = 0, strafe = 0;  // -1 .. 1 along the camera's forward and right
  bool run = false;
  bool fireHeld = false;  // the fire button is held: with a weapon the body faces where the camera looks
};

// A walking person at the position collides with the world, a car or the player's parked car.
bool walkerBlocked(const Game& game, Float3 position);
// A circle overlaps a traffic car or a police car (both taken as z-aligned rectangles).
bool vehicleBlocked(const Game& game, Float3 position, float radius);
// The player as the checkpoint places them: outdoors on foot at the position, facing -z, still.
void placePlayerOnFoot(Player& player, Float3 position);
// Through a door to a far place (a room or the street): the player stands there at once, facing
// the given way, with the follow camera's yaw behind them.
void movePlayerThroughDoor(Player& player, Camera& camera, Float3 position, float facing);
// Walking into room 0 to 2 remembers the street position to come back to; leaving returns it.
void enterRoom(Player& player, std::int32_t room);
Float3 leaveRoom(Player& player);
// One movement step of the player on foot.
void stepOnFoot(Game& game, float dt, const WalkInput& input);

// --- The player's car -----------------------------------------------------------------------

// Power factor of an integrity: 0 at or below 0, 0.24 up to 8, rising to 1 at 80.
float enginePower(float integrity);
// The car's three body circles at the pose collide with the world, a traffic or a police car.
bool carBlocked(const Game& game, Float3 position, float heading);
// Number of 120 Hz sub-steps a frame of dt seconds is cut into (at least one).
int carSubSteps(float dt);
// One frame of driving in 120 Hz sub-steps; ground gives the road height under a point.
void carStep(CarDrive& drive, Float3& position, float& heading, float& speed,
             const DriveInput& input, float wetness, float dt, const Game& game,
             float (*ground)(Float3));

// Applies the damage of an impact to an integrity and the accumulated damage of the side that
// was hit; false when none was taken (below 5 m/s or already wrecked).
bool applyImpactDamage(float& health, float& sideDamage, float impactSpeed);
bool applyImpactDamage(CarCondition& condition, float impactSpeed, bool frontal);
// 2 from 45, 1 from 8, else 0.
int damageLevel(float damage);
// front level + 3 x rear level, 0 to 8: which of the nine bodies is drawn.
int damageState(float frontDamage, float rearDamage);
int damageState(const CarCondition& condition);
// Passes the player's last impact on to the traffic car that was hit, if any.
void damageOtherCar(Game& game);
// Damage, crash effect and notification after a driving step (while no cooldown runs).
void handleCarImpact(Game& game);

// The car's planar speed (m/s): forward and sideways together.
float carPlanarSpeed(const PlayerCar& car);
// Full integrity and no damage, impact cooldown or crash debris left.
void repairCar(PlayerCar& car);
// The car as the checkpoint places it: parked at the position facing -z, driving state
// cleared, repaired, no door transition left.
void resetCar(PlayerCar& car, Float3 position);
// Clears the car's motion and switches the engine sound off.
void stopCar(Game& game);
// The get-in / get-out request of the interaction key.
void useCarDoor(Game& game);
// The door transition: moves the player into or out of the car at 0.35 s, ends at 0.82 s.
void carTransitionStep(Game& game, float dt);
// Repair and ammunition refill at the boot (F).
void refillAtCar(Game& game);
// Hands the engine values of this frame's driving input to the audio engine.
void engineSoundInput(AudioEngine& audio, const PlayerCar& car, const DriveInput& input, float dt);

// --- Traffic --------------------------------------------------------------------------------

// The eight traffic cars of a new run.
std::vector<TrafficCar> createTrafficCars();
// Moves every traffic car unless something is ahead, wrapping at z = +-198.
void stepTraffic(Traffic& traffic, const Player& player, const PlayerCar& playerCar, float dt);

// --- Follow camera --------------------------------------------------------------------------

// Places the third-person camera behind the player or the car; dt = 1 s jumps there at once.
// Returns whether the final collision check snapped the eye.
bool updateFollowCamera(Game& game, float dt);
// The follow camera's angles as the checkpoint leaves them: facing -z at the resting pitch.
void resetCameraAngles(Camera& camera);

// --- Weapons --------------------------------------------------------------------------------

// Stops a running reload; the rounds stay where they are.
void cancelReload(Combat& combat);
// Equips weapon slot 0 to 2 (slots above 2 are ignored).
void equipWeapon(Combat& combat, std::int32_t slot);
// Puts the weapon away (entering a room, the arrest): any reload is cancelled, the hands are
// selected, the aim is dropped.
void holsterWeapon(Combat& combat);
// The weapon wheel closes and the aim drops (a panel opened or the window lost the focus).
void releaseWeaponControls(Combat& combat);
// Full health and the starting ammunition, the current slot kept (the administration).
void restoreCombat(Combat& combat);
// What the player does with the weapon wheel in one frame (keys, mouse wheel, pad and pointer).
struct WheelInput {
  bool toggle = false;   // opens the wheel, or closes it without choosing
  bool cancel = false;   // closes it without choosing
  int step = 0;          // slots to turn: + towards the right
  int digitSlot = -1;    // 0 to 2 when a digit chose a slot (and confirms it), else -1
  bool confirm = false;  // takes the selected slot
  bool click = false;    // the left button went down: the pointer picks even when it did not move
  bool hasPointer = false;        // the game has a window, so the pointer below is valid
  std::array<int, 2> pointer{};   // screen pixels
  WindowRect client{};            // the window's client rectangle in screen pixels
};
// The weapon wheel's frame; true when the wheel owns this frame.
bool weaponWheelStep(Game& game, const WheelInput& input);

// The trigger and reload requests of one frame.
struct TriggerInput {
  bool fire = false;    // the trigger is held or was pulled
  bool click = false;   // a fresh click this frame (only it complains about an empty magazine)
  bool reload = false;  // the reload key was pressed
};
// One weapons step outdoors.
void weaponsStep(Game& game, float dt, const TriggerInput& input);
// One shot of the equipped weapon: ammunition, sound, fright, wanted level, hit and tracer.
void fireShot(Game& game);
// Where the weapon is held (the player's right hand) and where its shots leave it.
Float3 handPosition(const Game& game);
Float3 muzzlePosition(const Game& game);

// --- Police ---------------------------------------------------------------------------------

// Marks the walkable cells of the city's grid and clears the path field (start-up).
void buildPoliceGrid(PathGrid& grid, std::span<const Footprint> cityObstacles);
// The walkable cell nearest to a position among the 5 x 5 around it, or -1.
std::int32_t nearestCell(const PathGrid& grid, Float3 position);
// Floods the step counts from the target's cell; nothing when that cell is the current target.
void rebuildPathField(PathGrid& grid, Float3 target);
// Distance along a ray to the first ground contact or obstacle, up to max (0.3 m samples).
float rayDistance(const Game& game, Float3 origin, Float3 direction, float max);
// Nothing stops the line from a to b.
bool lineOfSight(const Game& game, Float3 a, Float3 b);
// A crime of the given level: starts or raises the pursuit (nothing while patrols are off).
void raiseWanted(Game& game, std::int32_t level);
// One police step outdoors.
void policeStep(Game& game, float dt);
// Clears the pursuit: no wanted level, no officers or police cars left.
void endPursuit(Police& police);
// Switches the patrols on or off (off ends any pursuit); true when they are on now.
bool togglePatrols(Police& police);

// --- World clock ----------------------------------------------------------------------------

// The animation clock runs in every mode of play, cinematics included.
void advanceWorldTime(WorldClock& clock, float dt);
// Outdoors the time of day moves on (0.013 hours per second) and the rain follows the weather.
void advanceSky(WorldClock& clock, float dt);
// Day, then dusk, then night, then day again (the H key and the administration).
void stepTimeOfDay(WorldClock& clock);

// --- Civilians ------------------------------------------------------------------------------

struct Civilian;
struct Crowd;
// One step of every civilian around the focus point among the city's outdoor obstacles.
void updateCivilians(Crowd& crowd, std::span<const Footprint> cityObstacles, float dt, Float3 focus);
// Moves a civilian by velocity x dt unless blocked or walking into the focus; true when moved.
bool civilianStep(Civilian& civilian, Float3 velocity, float dt, std::span<const Footprint> cityObstacles,
                  float distanceToFocus, Float3 focus);

// ----------------------------------------------------------------------------------------------
// Civilians: the walkers of the pavements and the six figures that stand at the plazas. Start-up
// places them; their behaviour during play steps the same records.

// One walking civilian; the list is filled at start-up and never changes length during play.
struct Civilian {
  Float3 pos;                 // feet position
  Float3 home;                // where it comes back to life
  Float3 routeA, routeB;      // the two ends of its walk
  Float3 frightSource;        // the point it turns to and flees from
  float heading = 0;          // yaw, forward = (-sin, 0, -cos)
  float size = 1;             // body size factor, 0.94 to 1.04
  float walkPhase = 0;        // gait phase (radians)
  float stride = 0;           // stride amplitude 0 to 1.72
  float fallAngle = 0;        // 0 standing, pi/2 lying
  float strollSpeed = 0;      // m/s, 1.12 to 1.43
  float frightTime = 0;       // s of flight left
  float reactionDelay = 0;    // s of standing and looking before fleeing
  float pauseTime = 0;        // s of rest left at a route end
  float deadTime = 0;         // s since it was killed
  std::uint64_t variant = 0;  // 0, 1 or 2: figure model, flight speed, pause, reaction
  std::int32_t health = 100;  // below 1 dead
  bool towardB = false;       // walking toward routeB, else toward routeA
};

// A figure standing at a plaza; placed at start-up, animated only by the clock.
struct PlazaFigure {
  Float3 pos;
  float heading = 0;
  float phase = 0;
  std::int64_t model = 3;  // civilian mesh 3 or 4
};

// Member of Game — the civilians and plaza figures; placed at start-up, moved every outdoor frame.
struct Crowd {
  std::vector<Civilian> civilians;
  std::array<PlazaFigure, 6> plazaFigures{};
};

using HeightFunction = float (*)(Float3 position);

// Empties the civilian list and places the starting walkers, one per walk segment that has a
// free stretch of at least 5 m (tested against the outdoor obstacles with radius 0.34), and the
// six plaza figures. Heights come from `heightAt` (the city's ground height).
void placeCivilians(std::vector<Civilian>& civilians, std::array<PlazaFigure, 6>& plazaFigures,
                    std::span<const Footprint> cityObstacles, HeightFunction heightAt);
