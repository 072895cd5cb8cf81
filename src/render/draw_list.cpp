// The frame's draw list and world-pass inputs from the game's state.

#include <cmath>

#include "city/interior.h"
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

void add(Game& game, const GpuMesh& mesh, float x, float y, float z, float yaw, float motionX = 0) {
  DrawItem item = placedItem(mesh, x, y, z, yaw);
  item.motionX = motionX;
  game.drawList.push_back(item);
}

void addPlayer(Game& game, float aiming) {
  DrawItem item;
  item.mesh = &game.playerMesh;
  item.x = game.player.playerPos.x;
  item.y = game.player.playerPos.y;
  item.z = game.player.playerPos.z;
  item.yaw = game.player.playerFacing;
  item.motionX = game.player.walkPhase;
  item.motionY = game.player.walkBlend;
  item.motionZ = aiming;
  game.drawList.push_back(item);
}

// The two chapter endings show the player posed at the harbour or the plaza, facing a contact.
bool playerPosed(const Game& game) {
  return game.cinematic.cinematicId == cinematics::chapterOneDone || game.cinematic.cinematicId == cinematics::chapterTwoDone;
}

// The player at the pose of chapter I's end (the harbour) or chapter II's (the plaza).
void addPosedPlayer(Game& game) {
  const bool harbour = game.cinematic.cinematicId == cinematics::chapterOneDone;
  const float x = harbour ? 200.1f : 35.55f, z = harbour ? -55.15f : 14.28f;
  const float tx = harbour ? 201.2f : 37.0f, tz = harbour ? -56.3f : 13.05f;
  add(game, game.playerMesh, x, 0.185f, z, std::atan2(-(tx - x), -(tz - z)), game.clock.worldTime * 0.7f);
}

// Civilian figures standing in for the job and story contacts (rows 9 to 12).
void addContacts(Game& game, Float3 focus) {
  const std::int32_t cinematic = game.cinematic.cinematicId;
  const bool posed = playerPosed(game);
  auto& figures = game.civilianMeshes;
  if ((game.progress.jobStage == 1 || cinematic == cinematics::powerBack || game.progress.prologueDone) &&
      distance(focus, {127.4f, 0, -59}) <= 85)
    add(game, figures[0], 127.4f, 0, -59, 1.35f);
  if ((game.progress.jobStage == 2 || game.progress.prologueDone || cinematic == cinematics::opening) &&
      distance(focus, {201.2f, 0.185f, -56.3f}) <= 103)
    add(game, figures[1], 201.2f, 0.185f, -56.3f, posed ? 1.55f : 1.98f, game.clock.worldTime * 0.73f);
  if (cinematic == cinematics::opening && distance(focus, {7.67f, 0.132f, 16.42f}) <= 30)
    add(game, figures[2], 7.67f, 0.132f, 16.42f, 2.55f, game.clock.worldTime * 0.65f);
  const bool early = game.progress.chapterStep <= 4;
  const float cx = early ? 26.0f : 37.0f, cz = early ? 17.5f : 13.05f;
  if (game.progress.prologueDone && distance(focus, {cx, 0.185f, cz}) <= 78)
    add(game, figures[2], cx, 0.185f, cz, posed ? 0.85f : 2.65f, game.clock.worldTime * 0.69f);
}

// Walking civilians within 92 units and the six standing plaza figures within 90 (rows 14, 15).
void addCivilians(Game& game, Float3 focus) {
  for (const Civilian& walker : game.crowd.civilians) {
    if (distance(focus, walker.pos) > 92) continue;
    DrawItem item = placedItem(game.civilianMeshes[static_cast<std::size_t>(walker.variant % 5)], walker.pos.x,
                               walker.pos.y + std::sin(walker.fallAngle) * 0.17f, walker.pos.z, walker.heading);
    item.scale = walker.size;
    item.motionX = walker.walkPhase;
    item.motionY = walker.stride;
    item.pitch = walker.fallAngle;
    game.drawList.push_back(item);
  }
  for (const PlazaFigure& figure : game.crowd.plazaFigures) {
    if (distance(focus, figure.pos) > 90) continue;
    add(game, game.civilianMeshes[static_cast<std::size_t>(figure.model % 5)], figure.pos.x, figure.pos.y,
        figure.pos.z, figure.heading, game.clock.worldTime * 0.69f + figure.phase);
  }
}

// The quay set piece and its light (rows 2 and 3).
void addQuayMast(Game& game) {
  const SceneMeshes& meshes = game.sceneMeshes;
  game.drawList.push_back(placedItem(meshes.quayMast, 205.18f, 0.19f, -49.8f, 0));
  if (game.progress.prologueDone) game.drawList.push_back(placedItem(meshes.mastLight, 205.18f, 0.19f, -49.8f, 0));
}

// The objective marker at the job stage's or the chapter step's place, and the job-start parcel
// (rows 7 and 8).
void addObjective(Game& game) {
  const SceneMeshes& meshes = game.sceneMeshes;
  if (game.cinematic.cinematicId == cinematics::none && objectiveActive(game.progress)) {
    const Float3 place = objectivePoint(game.progress);
    const float ground = groundHeight({place.x, 0, place.z});
    game.drawList.push_back(placedItem(meshes.objectiveMarker, place.x, ground, place.z, 0));
  }
  if (game.progress.jobStage == 0)
    game.drawList.push_back(placedItem(meshes.parcel, 8.8f, groundHeight({8.8f, 0, -12}), -12, -0.22f));
}

void buildOutdoors(Game& game) {
  for (const Sector& sector : game.citySectors) {
    DrawItem item;
    item.mesh = &sector.mesh;
    item.bounds = &sector.bounds;
    item.runs = &sector.runs;
    game.drawList.push_back(item);
  }
  const std::int32_t cinematic = game.cinematic.cinematicId;
  const Float3 focus = viewFocus(game);
  addQuayMast(game);
  if (playerPosed(game)) {
    addPosedPlayer(game);
  } else {
    addPlayerCar(game);
    if (!game.player.inCar) addPlayer(game, game.combat.aiming ? 1.0f : 0.0f);
  }
  addObjective(game);
  addContacts(game, focus);
  addTraffic(game, focus);
  addCivilians(game, focus);
  if (cinematic == cinematics::none) addPoliceWeaponAndLights(game, focus);
}

// The room at the origin, the player and the attendant; the room's own lights replace the
// street's effect lights.
void buildIndoors(Game& game) {
  const auto index = static_cast<std::size_t>(game.player.interiorIndex);
  if (index >= game.sceneMeshes.interiors.size()) return;
  game.drawList.push_back(placedItem(game.sceneMeshes.interiors[index], 0, 0, 0, 0));
  addPlayer(game, 0);
  static constexpr int attendantModel[3] = {1, 0, 2};
  const InteriorInfo& info = kInteriors[index];
  add(game, game.civilianMeshes[static_cast<std::size_t>(attendantModel[index])], info.attendantPoint.x,
      info.attendantPoint.y, info.attendantPoint.z, info.attendantFacing, game.clock.worldTime * 0.7f);
  const auto& roomLights = game.interiors[index].roomLights;
  for (std::size_t i = 0; i < roomLights.size(); ++i) {
    EffectLight& light = game.effectLights[i];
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
  game.drawList.clear();
  game.effectLights = {};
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
  inputs.effects = game.effectLights;
  inputs.contactShadow = game.cinematic.cinematicId == cinematics::none && !game.player.inCar && !playerPosed(game);
  return inputs;
}
