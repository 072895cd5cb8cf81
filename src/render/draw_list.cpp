// The frame's draw list and world-pass inputs from the game's state.

#include <cmath>

#include "city/city.h"
#include "render/render_local.h"
#include "shell/game.h"
#include "story/story.h"

namespace {

// The point the draw distances and the shadow map follow: the cinematic target, the car or the
// player.
Float3 viewFocus(const Game& game) {
  if (game.cinematic.cinematicId != cinematics::none) return game.camera.cameraTarget;
  return playerBodyPosition(game.player, game.playerCar);
}

void add(RenderWorld& world, const GpuMesh& mesh, float x, float y, float z, float yaw, float motionX = 0) {
  DrawItem item = placedItem(mesh, x, y, z, yaw);
  item.motionX = motionX;
  world.drawList.push_back(item);
}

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
  const float tx = harbour ? 201.2f : 37.0f, tz = harbour ? -56.3f : 13.05f;
  add(world, world.playerMesh, x, 0.185f, z, std::atan2(-(tx - x), -(tz - z)), clock.worldTime * 0.7f);
}

// Civilian figures standing in for the job and story contacts (rows 9 to 12).
void addContacts(RenderWorld& world, const Progress& progress, const CinematicState& cinematicState,
                 const WorldClock& clock, Float3 focus) {
  const std::int32_t cinematic = cinematicState.cinematicId;
  const bool posed = playerPosed(cinematicState);
  auto& figures = world.civilianMeshes;
  if ((progress.jobStage == 1 || cinematic == cinematics::powerBack || progress.prologueDone) &&
      distance(focus, {127.4f, 0, -59}) <= 85)
    add(world, figures[0], 127.4f, 0, -59, 1.35f);
  if ((progress.jobStage == 2 || progress.prologueDone || cinematic == cinematics::opening) &&
      distance(focus, {201.2f, 0.185f, -56.3f}) <= 103)
    add(world, figures[1], 201.2f, 0.185f, -56.3f, posed ? 1.55f : 1.98f, clock.worldTime * 0.73f);
  if (cinematic == cinematics::opening && distance(focus, {7.67f, 0.132f, 16.42f}) <= 30)
    add(world, figures[2], 7.67f, 0.132f, 16.42f, 2.55f, clock.worldTime * 0.65f);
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
  if (game.cinematic.cinematicId != cinematics::none) return;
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
  const auto index = static_cast<std::size_t>(game.player.interiorIndex);
  if (index >= game.world.sceneMeshes.interiors.size()) return;
  game.world.drawList.push_back(placedItem(game.world.sceneMeshes.interiors[index], 0, 0, 0, 0));
  addPlayer(game.world, game.player, 0);
  static constexpr int attendantModel[3] = {1, 0, 2};
  const InteriorInfo& info = kInteriors[index];
  add(game.world, game.world.civilianMeshes[static_cast<std::size_t>(attendantModel[index])], info.attendantPoint.x,
      info.attendantPoint.y, info.attendantPoint.z, info.attendantFacing, game.clock.worldTime * 0.7f);
  const auto& roomLights = game.interiors[index].roomLights;
  for (std::size_t i = 0; i < roomLights.size(); ++i) {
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
  target = p + Float3{std::cos(yaw) * offset, height, -std::sin(yaw) * offset};
  const float r = std::cos(game.camera.cameraPitch) * range;
  eye = target + Float3{r * std::sin(yaw), std::sin(game.camera.cameraPitch) * range + 0.38f, r * std::cos(yaw)};
}

}  // namespace

void buildDrawList(Game& game) {
  game.world.drawList.clear();
  game.world.effectLights = {};
  if (game.player.interiorIndex < 0) {
    buildOutdoors(game);
  } else {
    buildIndoors(game);
  }
}

WorldPassInputs worldPassInputs(const Game& game) {
  WorldPassInputs inputs;
  inputs.eye = game.camera.cameraEye;
  inputs.target = game.camera.cameraTarget;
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
