// The frame's draw list and world-pass inputs from the game's state: the vehicles, the weapon and
// the coloured effect lights, then the city, the figures and the whole list.

#include <algorithm>
#include <cmath>

#include "city/city.h"
#include "render/render_local.h"
#include "shell/game.h"
#include "sim/sim.h"
#include "story/story.h"

// ----------------------------------------------------------------------------------------------
// Draw-list rows of the vehicles, the weapon in hand and the coloured effect lights.

namespace {

// A point of the body's frame turned by its pitch, roll and yaw.
Float3 bodyOffset(float x, float y, float z, float pitch, float roll, float yaw) {
  // Only the angles are set here, so the point is turned but not moved: the result is an offset
  // that the caller adds to the body's position. Going through objectTransform keeps the order of
  // the three turns the same as for any other item that uses it.
  DrawItem frame;
  frame.pitch = pitch;
  frame.roll = roll;
  frame.yaw = yaw;
  const auto p = transform({x, y, z, 1}, objectTransform(frame));
  return {p[0], p[1], p[2]};
}

// Each door starts as a copy of the finished body item, so it inherits position, pitch, roll and
// yaw, and is then moved out to its hinge. The body must therefore have its final pose before this
// is called.
void addDoors(RenderWorld& world, const PlayerCar& car, const DrawItem& body) {
  // doorSwing runs from 0 to 1, so the door opens by at most 0.91 radians. With the transition
  // idle the swing is 0 and both doors lie closed, whatever carTransitionTime still holds.
  const float swing = car.carTransition != CarTransition::idle ? 0.91f * doorSwing(car.carTransitionTime) : 0.0f;
  for (int side = 0; side < 2; ++side) {
    const float hingeX = side == 0 ? -0.96f : 0.96f;
    // The hinge is turned with the body's full pose, not just its heading; otherwise the doors
    // would come away from the shell when the car pitches or rolls.
    const Float3 hinge = bodyOffset(hingeX, 0, -0.93f, body.pitch, body.roll, body.yaw);
    DrawItem door = body;
    door.mesh = &world.sceneMeshes.playerDoors[static_cast<std::size_t>(side)];
    door.x += hinge.x;
    door.y += hinge.y;
    door.z += hinge.z;
    const int doorSide = side == 0 ? -1 : 1;
    // Only the door on the side in use swings. The sign mirrors the turn: -1 gives yaw - swing, 1
    // gives yaw + swing, so both open outwards from their own hinge.
    if (car.carDoorSide == doorSide) door.yaw += doorSide * swing;
    world.drawList.push_back(door);
  }
}

// The wheels take only the car's position and heading, not the body's pitch, roll or height, so
// the body can lean and bounce above them while each wheel stays on the ground beneath it. Index 0
// and 1 are the front pair, 2 and 3 the rear; even indices have the negative side.
void addWheels(RenderWorld& world, const PlayerCar& car) {
  const CarDrive& drive = car.carDrive;
  const float yaw = car.carHeading;
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2;
    const float side = (i % 2 == 0) ? -0.91f : 0.91f;
    const float along = front ? -1.39f : 1.32f;
    // The offset is turned by the heading. At yaw 0 this adds side to x and along to z, so the
    // front wheels at -1.39 lie towards negative z, which is forward for every yaw used here.
    const float x = car.carPos.x + side * std::cos(yaw) + along * std::sin(yaw);
    const float z = car.carPos.z - side * std::sin(yaw) + along * std::cos(yaw);
    DrawItem wheel = placedItem(world.sceneMeshes.playerWheels[side < 0 ? 0 : 1], x, 0.4f + groundHeight({x, 0, z}), z,
                                front ? yaw - drive.steerAngle : yaw);
    // Front and rear keep separate spin angles, so one axle can turn at a different rate from the
    // other.
    wheel.pitch = front ? drive.frontWheelSpin : drive.rearWheelSpin;
    world.drawList.push_back(wheel);
  }
}

void addCrashSparks(RenderWorld& world, const PlayerCar& car) {
  const float t = car.crashEffectTime;
  if (t <= 0) return;
  const float o = 0.42f - t, h = car.crashEffectHeading;
  for (int i = 0; i < 9; ++i) {
    const float a = (static_cast<float>(i % 4) * 0.58f + 1.35f) * o;
    const float b = static_cast<float>(i - 4) * 0.44f * (o + 0.27f);
    // The rise follows a thrown arc, and the floor of 0.025 stops a spark from sinking below the
    // crash point. The slowest sparks, at 1.75, are back at zero height when o is about 0.27 and
    // rest on that floor afterwards.
    const float y = car.crashEffectPos.y +
                    std::max(0.025f, (static_cast<float>(i % 3) * 0.7f + 1.75f) * o - 6.5f * o * o);
    DrawItem spark = placedItem(world.sceneMeshes.muzzleFlash, car.crashEffectPos.x + b * std::cos(h) + a * std::sin(h),
                                y, car.crashEffectPos.z + a * std::cos(h) - b * std::sin(h), h);
    // The size shrinks in a straight line with age, from 0.31 at the start through 0.155 at o =
    // 0.21 to 0 at 0.42, so the sparks fade out rather than vanish.
    spark.scale = (1 - o / 0.42f) * 0.31f;
    spark.scaleX = 0.8f, spark.scaleY = 0.8f, spark.scaleZ = 2;
    world.drawList.push_back(spark);
  }
}

// The effect lights below take the next free slot, counted in `slot`; once the four are taken the
// rest are dropped. The car's two headlights while driving at night or in rain.
void addHeadlights(RenderWorld& world, const Player& player, const PlayerCar& car, const WorldClock& clock, int& slot) {
  // The night test joins two ranges because the hours wrap at midnight: 17.6 and 6.9 both light
  // the lamps, while 12 does so only when weatherBlend is above 0.5.
  const float hour = clock.timeOfDay;
  if (!player.inCar || !(hour > 17.55f || hour < 7 || clock.weatherBlend > 0.5f)) return;
  const float yaw = car.carHeading;
  // The beam points forward along the heading and slightly down; both lamps share the one
  // normalised axis.
  const Float3 axis = normalize({-std::sin(yaw), -0.105f, -std::cos(yaw)});
  for (float side : {-0.59f, 0.59f}) {
    EffectLight light;
    light.x = car.carPos.x + side * std::cos(yaw) - 2.28f * std::sin(yaw);
    light.y = car.carPos.y + 0.76f;
    light.z = car.carPos.z - side * std::sin(yaw) - 2.28f * std::cos(yaw);
    light.r = 1, light.g = 0.94f, light.b = 0.79f;
    light.intensity = 19;
    light.axisX = axis.x, light.axisY = axis.y, light.axisZ = axis.z;
    light.cone = 0.88f;
    // A false result means that the slots have run out, so the second lamp is not tried. A car may
    // then show a single headlight.
    if (!addEffectLight(world.effectLights, slot, light)) return;
  }
}

void addWeaponInHand(RenderWorld& world, const Player& player, const Combat& combat) {
  // Index 0 and below means nothing to draw. Indices 1 and 2 map to meshes 0 and 1, so a further
  // weapon needs both a mesh and a higher limit here.
  if (player.inCar || combat.weaponIndex <= 0 || combat.weaponIndex > 2) return;
  const float yaw = player.playerFacing;
  // Aiming moves the weapon from 0.04 to 0.44 ahead of the player and from 0.91 to 1.25 above the
  // feet, and levels its pitch. The sideways offset of 0.283 stays the same in both poses.
  const float forward = combat.aiming ? 0.44f : 0.04f;
  const float height = combat.aiming ? 1.25f : 0.91f;
  DrawItem weapon = placedItem(world.sceneMeshes.weapons[static_cast<std::size_t>(combat.weaponIndex - 1)],
                               player.playerPos.x - forward * std::sin(yaw) + 0.283f * std::cos(yaw),
                               player.playerPos.y + height,
                               player.playerPos.z - forward * std::cos(yaw) - 0.283f * std::sin(yaw), yaw);
  weapon.pitch = combat.aiming ? 0.0f : -0.45f;
  world.drawList.push_back(weapon);
}

// Police cars within 120 units with their light bars, each with its blinking light.
void addPoliceCars(RenderWorld& world, const Police& police, const WorldClock& clock, Float3 focus, int& slot) {
  // The colour changes nine times per unit of worldTime, in step for all cars: at 1.0 the product
  // is 9, odd, so red; at 1.2 it is 10.8, cut to 10, so blue. The lens mesh and the light both use
  // this one flag and cannot disagree.
  const bool blue = static_cast<long long>(9 * clock.worldTime) % 2 == 0;
  for (const PoliceCar& car : police.policeCars) {
    // A car out of range is skipped before it can take a light slot. Slots go in the order of
    // policeCars, not by distance.
    if (distance(focus, car.position) > 120) continue;
    world.drawList.push_back(placedItem(world.sceneMeshes.policeBody, car.position.x, car.position.y, car.position.z, car.heading));
    world.drawList.push_back(placedItem(world.sceneMeshes.policeLenses[blue ? 0 : 1], car.position.x, car.position.y,
                                       car.position.z, car.heading));
    EffectLight light;
    light.x = car.position.x, light.y = car.position.y + 1.8f, light.z = car.position.z;
    light.r = blue ? 0.07f : 1.0f, light.g = blue ? 0.3f : 0.043f, light.b = blue ? 1.0f : 0.026f;
    light.intensity = 4.2f;
    // The result is ignored on purpose of the loop: a car that gets no slot is still drawn with
    // its lenses, only without casting light.
    addEffectLight(world.effectLights, slot, light);
  }
}

void addOfficers(RenderWorld& world, const Police& police, Float3 focus) {
  for (const PoliceOfficer& officer : police.policeOfficers) {
    const Float3 p = officer.position;
    if (distance(focus, p) > 110) continue;
    // The lift grows with the fall: nothing while upright, 0.18 when the angle reaches a quarter
    // turn. Without it the figure would tip about its feet and lie lower.
    DrawItem item = placedItem(world.officerMesh, p.x, p.y + std::sin(officer.fallAngle) * 0.18f, p.z, officer.heading);
    item.motionX = officer.walkPhase;
    // An officer without health passes 0 in place of walkBlend, so a walk in progress does not
    // carry on while he falls.
    item.motionY = officer.health > 0 ? officer.walkBlend : 0.0f;
    item.pitch = officer.fallAngle;
    world.drawList.push_back(item);
  }
}

// The tracer from the muzzle to where the shot stopped, the flash and its light.
void addShotFlash(RenderWorld& world, const Combat& combat, int& slot) {
  // tracerTimer alone decides whether a shot is visible, and its remaining value also sets the
  // size of the flash and the strength of the light.
  const float f = combat.tracerTimer;
  if (f <= 0) return;
  const Float3 from = combat.tracerStart, d = combat.tracerEnd - combat.tracerStart;
  const float length = std::sqrt(dot(d, d));
  // Both signs are reversed because yaw 0 faces negative z: a shot along (0, 0, -5) gives atan2(0,
  // 5) = 0, and one along (5, 0, 0) gives minus a quarter turn.
  const float yaw = std::atan2(-d.x, -d.z);
  // A shot that stopped at the muzzle has no direction, and the division by length below would
  // fail on zero. The flash and light are still added.
  if (length > 0.01f) {
    DrawItem tracer = placedItem(world.sceneMeshes.tracer, from.x, from.y, from.z, yaw);
    // Rounding can push the ratio just past 1 on a vertical shot, for which asin would return NaN;
    // the clamp prevents that.
    tracer.pitch = std::asin(std::clamp(d.y / length, -1.0f, 1.0f));
    tracer.scaleZ = length;
    world.drawList.push_back(tracer);
  }
  DrawItem flash = placedItem(world.sceneMeshes.muzzleFlash, from.x, from.y, from.z, yaw);
  // The flash stays at full size until the timer drops below about 0.077, then shrinks: 0.05 gives
  // 0.65. The lower limit of 0.21 keeps it visible to the last frame.
  flash.scale = std::clamp(13 * f, 0.21f, 1.0f);
  world.drawList.push_back(flash);
  EffectLight light;
  light.x = from.x, light.y = from.y, light.z = from.z;
  light.r = 1, light.g = 0.54f, light.b = 0.18f;
  light.intensity = 23 * f;
  addEffectLight(world.effectLights, slot, light);
}

// The player's car with its doors, brake or reversing lamps, wheels and crash sparks.
void addPlayerCar(RenderWorld& world, const PlayerCar& car) {
  const CarDrive& drive = car.carDrive;
  const int front = damageLevel(car.carFrontDamage), rear = damageLevel(car.carRearDamage);
  // The two damage levels form one index with the front counting in ones and the rear in threes:
  // front 1 and rear 2 select body 7. This stays unique only while the front level is 0 to 2. The
  // height comes from the drive's bodyHeight, not from carPos.y.
  DrawItem body = placedItem(world.sceneMeshes.playerBodies[static_cast<std::size_t>(front + 3 * rear)], car.carPos.x,
                             drive.bodyHeight - 0.025f * drive.impactShake, car.carPos.z, car.carHeading);
  body.pitch = drive.bodyPitch;
  body.roll = drive.bodyRoll;
  world.drawList.push_back(body);
  // Lamps are drawn only while the rear is undamaged. Braking wins over reversing, so a car that
  // brakes while rolling backwards shows the brake lamps.
  if (rear == 0 && (drive.braking || car.carSpeed < -0.13f)) {
    DrawItem lamps = body;
    lamps.mesh = drive.braking ? &world.sceneMeshes.brakeLamps : &world.sceneMeshes.reverseLamps;
    world.drawList.push_back(lamps);
  }
  addDoors(world, car, body);
  addWheels(world, car);
  addCrashSparks(world, car);
}

// The traffic within 210 units, with loose wheels on damaged cars.
void addTraffic(RenderWorld& world, const Traffic& traffic, Float3 focus) {
  for (const TrafficCar& car : traffic.trafficCars) {
    if (distance(focus, car.position) > 210) continue;
    const int state = damageState(car.condition);
    // Each variant owns nine consecutive meshes, one per damage state: variant 2 in state 4 gives
    // 22. The clamp holds any unexpected pair within 0 to 26.
    const auto index = static_cast<std::size_t>(std::clamp(car.variant * 9 + state, 0, 26));
    world.drawList.push_back(placedItem(world.sceneMeshes.trafficBodies[index], car.position.x, car.position.y,
                                       car.position.z, car.heading));
    if (state > 0)
      world.drawList.push_back(placedItem(world.sceneMeshes.trafficWheels, car.position.x, car.position.y,
                                         car.position.z, car.heading));
  }
}

}  // namespace

// Gives how far a door is open, 0 to 1, at a time in the transition. It opens until 0.24, holds
// until 0.50 and is shut again at 0.82; the clamp gives 0 outside that span. The last line eases
// both ends: a quarter of the way, x = 0.25 yields 0.156.
float doorSwing(float transitionTime) {
  const float t = transitionTime;
  const float x = std::clamp(std::min(t / 0.24f, (0.82f - t) / 0.32f), 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}

// ----------------------------------------------------------------------------------------------
// The frame's draw list and world-pass inputs from the game's state.

namespace {

// The point the draw distances and the shadow map follow: the cinematic target, the car or the
// player.
Float3 viewFocus(const Game& game) {
  // During a cinematic the camera may be far from the player, so distances are measured from what
  // it looks at; otherwise the figures and cars in the shot could be left out.
  if (game.cinematic.cinematicId != cinematics::none) return game.camera.cameraTarget;
  return playerBodyPosition(game.player, game.playerCar);
}

void add(RenderWorld& world, const GpuMesh& mesh, float x, float y, float z, float yaw, float motionX = 0) {
  DrawItem item = placedItem(mesh, x, y, z, yaw);
  item.motionX = motionX;
  world.drawList.push_back(item);
}

// Uses the player's own position even when a car is in use, so the caller must decide whether the
// figure should be seen. The aiming value, 0 or 1, travels in motionZ.
void addPlayer(RenderWorld& world, const Player& player, float aiming) {
  DrawItem item;
  item.mesh = &world.playerMesh;
  item.x = player.playerPos.x;
  item.y = player.playerPos.y;
  item.z = player.playerPos.z;
  item.yaw = player.playerFacing;
  item.motionX = player.walkPhase;
  item.motionY = player.walkBlend;
  item.motionZ = aiming;
  world.drawList.push_back(item);
}

// The two chapter endings show the player posed at the harbour or the plaza, facing a contact.
bool playerPosed(const CinematicState& cinematic) {
  return cinematic.cinematicId == cinematics::chapterOneDone || cinematic.cinematicId == cinematics::chapterTwoDone;
}

// The player at the pose of chapter I's end (the harbour) or chapter II's (the plaza).
void addPosedPlayer(RenderWorld& world, const CinematicState& cinematic, const WorldClock& clock) {
  const bool harbour = cinematic.cinematicId == cinematics::chapterOneDone;
  const float x = harbour ? 200.1f : 35.55f, z = harbour ? -55.15f : 14.28f;
  // These targets are the spots where addContacts places figures 1 and 2, so moving a contact
  // means changing both places. At the harbour the step is (1.1, -1.15), which gives a yaw of
  // about -0.76. The plaza target matches only once chapterStep is above 4.
  const float tx = harbour ? 201.2f : 37.0f, tz = harbour ? -56.3f : 13.05f;
  add(world, world.playerMesh, x, 0.185f, z, std::atan2(-(tx - x), -(tz - z)), clock.worldTime * 0.7f);
}

// Civilian figures standing in for the job and story contacts (rows 9 to 12).
void addContacts(RenderWorld& world, const Progress& progress, const CinematicState& cinematicState,
                 const WorldClock& clock, Float3 focus) {
  const std::int32_t cinematic = cinematicState.cinematicId;
  const bool posed = playerPosed(cinematicState);
  auto& figures = world.civilianMeshes;
  // Each contact has its own story condition and its own draw distance, tested separately, so
  // several can stand in the scene at once.
  if ((progress.jobStage == 1 || cinematic == cinematics::powerBack || progress.prologueDone) &&
      distance(focus, {127.4f, 0, -59}) <= 85)
    add(world, figures[0], 127.4f, 0, -59, 1.35f);
  if ((progress.jobStage == 2 || progress.prologueDone || cinematic == cinematics::opening) &&
      distance(focus, {201.2f, 0.185f, -56.3f}) <= 103)
    add(world, figures[1], 201.2f, 0.185f, -56.3f, posed ? 1.55f : 1.98f, clock.worldTime * 0.73f);
  if (cinematic == cinematics::opening && distance(focus, {7.67f, 0.132f, 16.42f}) <= 30)
    add(world, figures[2], 7.67f, 0.132f, 16.42f, 2.55f, clock.worldTime * 0.65f);
  // The plaza contact moves after step 4, and the distance test uses the same chosen point as the
  // figure.
  const bool early = progress.chapterStep <= 4;
  const float cx = early ? 26.0f : 37.0f, cz = early ? 17.5f : 13.05f;
  if (progress.prologueDone && distance(focus, {cx, 0.185f, cz}) <= 78)
    add(world, figures[2], cx, 0.185f, cz, posed ? 0.85f : 2.65f, clock.worldTime * 0.69f);
}

// Walking civilians within 92 units and the six standing plaza figures within 90 (rows 14, 15).
void addCivilians(RenderWorld& world, const Crowd& crowd, const WorldClock& clock, Float3 focus) {
  for (const Civilian& walker : crowd.civilians) {
    if (distance(focus, walker.pos) > 92) continue;
    DrawItem item = placedItem(world.civilianMeshes[static_cast<std::size_t>(walker.variant % 5)], walker.pos.x,
                               walker.pos.y + std::sin(walker.fallAngle) * 0.17f, walker.pos.z, walker.heading);
    item.scale = walker.size;
    item.motionX = walker.walkPhase;
    item.motionY = walker.stride;
    item.pitch = walker.fallAngle;
    world.drawList.push_back(item);
  }
  for (const PlazaFigure& figure : crowd.plazaFigures) {
    if (distance(focus, figure.pos) > 90) continue;
    // The figure's own phase is added to the shared clock so that the plaza group does not move in
    // unison.
    add(world, world.civilianMeshes[static_cast<std::size_t>(figure.model % 5)], figure.pos.x, figure.pos.y,
        figure.pos.z, figure.heading, clock.worldTime * 0.69f + figure.phase);
  }
}

// The quay set piece and its light (rows 2 and 3).
void addQuayMast(RenderWorld& world, const Progress& progress) {
  const SceneMeshes& meshes = world.sceneMeshes;
  world.drawList.push_back(placedItem(meshes.quayMast, 205.18f, 0.19f, -49.8f, 0));
  if (progress.prologueDone) world.drawList.push_back(placedItem(meshes.mastLight, 205.18f, 0.19f, -49.8f, 0));
}

// The objective marker at the job stage's or the chapter step's place, and the job-start parcel
// (rows 7 and 8).
void addObjective(RenderWorld& world, const Progress& progress, const CinematicState& cinematic) {
  const SceneMeshes& meshes = world.sceneMeshes;
  if (cinematic.cinematicId == cinematics::none && objectiveActive(progress)) {
    // Only x and z of the objective are used; the marker takes its height from the ground there.
    // It is hidden in cinematics, whereas the parcel below depends on the job stage alone.
    const Float3 place = objectivePoint(progress);
    const float ground = groundHeight({place.x, 0, place.z});
    world.drawList.push_back(placedItem(meshes.objectiveMarker, place.x, ground, place.z, 0));
  }
  if (progress.jobStage == 0)
    world.drawList.push_back(placedItem(meshes.parcel, 8.8f, groundHeight({8.8f, 0, -12}), -12, -0.22f));
}

void addSectors(RenderWorld& world) {
  for (const Sector& sector : world.citySectors) {
    DrawItem item;
    // The items point into citySectors rather than copying, so the sectors must not be moved or
    // resized while the list is in use. No position is set, unlike for the placed items.
    item.mesh = &sector.mesh;
    item.bounds = &sector.bounds;
    item.runs = &sector.runs;
    world.drawList.push_back(item);
  }
}

void buildOutdoors(Game& game) {
  RenderWorld& world = game.world;
  addSectors(world);
  const Float3 focus = viewFocus(game);
  addQuayMast(world, game.progress);
  // In the posed endings this replaces the player's car as well as the walking figure, so neither
  // appears at its place in the game.
  if (playerPosed(game.cinematic)) {
    addPosedPlayer(world, game.cinematic, game.clock);
  } else {
    addPlayerCar(world, game.playerCar);
    if (!game.player.inCar) addPlayer(world, game.player, game.combat.aiming ? 1.0f : 0.0f);
  }
  addObjective(world, game.progress, game.cinematic);
  addContacts(world, game.progress, game.cinematic, game.clock, focus);
  addTraffic(world, game.traffic, focus);
  addCivilians(world, game.crowd, game.clock, focus);
  // Cinematics stop here: the weapon, police, shots and headlights are left out, and the effect
  // lights stay as buildDrawList cleared them.
  if (game.cinematic.cinematicId != cinematics::none) return;
  // One counter runs through the three calls that add lights, so their order is their priority.
  // Two police cars in range and a shot use three slots, which leaves one for the headlights.
  int slot = 0;
  addWeaponInHand(world, game.player, game.combat);
  addPoliceCars(world, game.police, game.clock, focus, slot);
  addOfficers(world, game.police, focus);
  addShotFlash(world, game.combat, slot);
  addHeadlights(world, game.player, game.playerCar, game.clock, slot);
}

// The room at the origin, the player and the attendant; the room's own lights replace the
// street's effect lights.
void buildIndoors(Game& game) {
  // The caller has ruled out negative values, so the cast is sound. An index past the last room
  // leaves the list empty.
  const auto index = static_cast<std::size_t>(game.player.interiorIndex);
  if (index >= game.world.sceneMeshes.interiors.size()) return;
  game.world.drawList.push_back(placedItem(game.world.sceneMeshes.interiors[index], 0, 0, 0, 0));
  addPlayer(game.world, game.player, 0);
  // Maps room 0, 1 and 2 to the attendant's civilian mesh. A further room needs an entry here too,
  // as the index is checked only against the interior meshes.
  static constexpr int attendantModel[3] = {1, 0, 2};
  const InteriorInfo& info = kInteriors[index];
  add(game.world, game.world.civilianMeshes[static_cast<std::size_t>(attendantModel[index])], info.attendantPoint.x,
      info.attendantPoint.y, info.attendantPoint.z, info.attendantFacing, game.clock.worldTime * 0.7f);
  const auto& roomLights = game.interiors[index].roomLights;
  for (std::size_t i = 0; i < roomLights.size(); ++i) {
    // Room lights are written straight into the slots from 0, without the counter used outdoors,
    // so a room must not have more lights than there are slots.
    EffectLight& light = game.world.effectLights[i];
    light.x = roomLights[i].position.x, light.y = roomLights[i].position.y, light.z = roomLights[i].position.z;
    light.r = roomLights[i].red, light.g = roomLights[i].green, light.b = roomLights[i].blue;
    light.intensity = roomLights[i].intensity;
  }
}

// When nothing has placed the camera yet (eye on its target), rest it behind the player as the
// follow camera would with nothing in the way.
void restingView(const Game& game, Float3& eye, Float3& target) {
  const float yaw = game.camera.cameraYaw;
  const Float3 p = playerBodyPosition(game.player, game.playerCar);
  const float offset = game.player.inCar ? 0.0f : 0.5f, height = game.player.inCar ? 1.05f : 1.34f;
  const float range = game.player.inCar ? 5.62f : 3.45f;
  // On foot the target sits 0.5 to the player's right at 1.34 above the position; in the car it is
  // centred at 1.05.
  target = p + Float3{std::cos(yaw) * offset, height, -std::sin(yaw) * offset};
  // The pitch splits the range into a horizontal part r and a height. On foot with yaw and pitch
  // 0, the eye ends up 3.45 behind the target along positive z and 0.38 above it.
  const float r = std::cos(game.camera.cameraPitch) * range;
  eye = target + Float3{r * std::sin(yaw), std::sin(game.camera.cameraPitch) * range + 0.38f, r * std::cos(yaw)};
}

}  // namespace

// Both outputs are reset first, since the builders only append items and fill the slots they need;
// lights from the previous frame would otherwise linger. A negative interiorIndex means the player
// is outdoors.
void buildDrawList(Game& game) {
  game.world.drawList.clear();
  game.world.effectLights = {};
  if (game.player.interiorIndex < 0) {
    buildOutdoors(game);
  } else {
    buildIndoors(game);
  }
}

// Call this after buildDrawList in the same frame, because it copies the effect lights which that
// call fills in.
WorldPassInputs worldPassInputs(const Game& game) {
  WorldPassInputs inputs;
  inputs.eye = game.camera.cameraEye;
  inputs.target = game.camera.cameraTarget;
  // The test is on the squared distance, so it catches an eye within 0.0001 of its target, where
  // no view direction could be found. Only the inputs are changed; the game's camera stays as it
  // was.
  if (dot(inputs.eye - inputs.target, inputs.eye - inputs.target) < 1e-8f) restingView(game, inputs.eye, inputs.target);
  inputs.focus = viewFocus(game);
  inputs.carGround = game.playerCar.carPos;
  inputs.carYaw = game.playerCar.carHeading;
  inputs.interior = game.player.interiorIndex >= 0;
  for (const Float3& lamp : game.city.lampPositions) inputs.lamps.push_back({lamp.x, lamp.y, lamp.z});
  inputs.clock = game.clock.worldTime;
  inputs.hour = game.clock.timeOfDay;
  inputs.rain = game.clock.weatherBlend;
  inputs.fovDegrees = game.camera.cameraFov;
  inputs.effects = game.world.effectLights;
  inputs.contactShadow = game.cinematic.cinematicId == cinematics::none && !game.player.inCar && !playerPosed(game.cinematic);
  return inputs;
}
