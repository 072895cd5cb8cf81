// The weapons: the fixed slot table, equipping and holstering, reloading, the trigger of one
// frame, the shot and what it hits, and the weapon wheel.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "shell/game.h"
#include "sim/sim.h"

// ----------------------------------------------------------------------------------------------
// The weapon slots: the fixed table, equipping, reloading and the trigger of one frame.

const std::array<WeaponSpec, 3> weaponTable = {{
    {u"Sin equipar", u"Manos libres", 0, 0, 0, 0, 0, 0},
    {u"Faro C9", u"Pistola", 12, 0.29f, 42, 40, 1.03f, 0.135f},
    {u"Bruma R3", u"Carabina", 24, 0.12f, 62, 58, 1.31f, 0.45f},
}};

namespace {

// The index must be 0 to 2, because the arrays are read without a check; equipWeapon refuses any
// other slot.
std::size_t slotOf(const Combat& combat) { return static_cast<std::size_t>(combat.weaponIndex); }

// The per-slot arrays hold the real counts; magazine and reserve are copies for the equipped slot
// and go stale unless this runs after a change.
void showCounts(Combat& combat) {
  combat.magazine = combat.weaponMagazines[slotOf(combat)];
  combat.reserve = combat.weaponReserves[slotOf(combat)];
}

// Rounds move only when the timer runs out, so a cancelled reload costs nothing. With 5 of 12
// loaded and 60 in reserve, 7 move and leave 12 and 53; with 3 in reserve, 3 move and leave 8 and
// 0.
void finishReload(Combat& combat, float dt) {
  if (combat.reloadTimer <= 0) return;
  combat.reloadTimer -= dt;
  if (combat.reloadTimer > 0) return;
  combat.reloadTimer = 0;
  const std::size_t s = slotOf(combat);
  const std::int32_t moved =
      std::min(combat.weaponReserves[s], weaponTable[s].magazineSize - combat.weaponMagazines[s]);
  // The floor at 0 keeps an overfull magazine from handing rounds back to the reserve.
  combat.weaponMagazines[s] += std::max(moved, 0);
  combat.weaponReserves[s] -= std::max(moved, 0);
}

void startReload(Combat& combat, const TriggerInput& input) {
  const std::size_t s = slotOf(combat);
  // Holding fire on an empty magazine starts a reload by itself.
  const bool wanted = input.reload || (input.fire && combat.weaponMagazines[s] == 0);
  if (!wanted || combat.reloadTimer > 0) return;
  // A full magazine or an empty reserve leaves the timer alone, so the trigger is not blocked for
  // nothing.
  if (combat.weaponMagazines[s] >= weaponTable[s].magazineSize || combat.weaponReserves[s] <= 0) return;
  combat.reloadTimer = weaponTable[s].reloadTime;
}

void pullTrigger(Game& game, const TriggerInput& input) {
  if (!input.fire || game.combat.fireCooldown > 0 || game.combat.reloadTimer > 0) return;
  // startReload has run just before, so an empty magazine gets here only when the reserve is empty
  // too; otherwise the reload timer has already returned above.
  if (game.combat.weaponMagazines[slotOf(game.combat)] > 0) fireShot(game);
  // Only a fresh click complains, so holding the button does not repeat the message.
  else if (input.click) postNotification(game.ui, u"Sin munición para esta arma.");
}

}  // namespace

// Clears the flag along with the timer, since weaponsStep would otherwise refresh it only on its
// next run.
void cancelReload(Combat& combat) {
  combat.reloadTimer = 0;
  combat.reloading = false;
}

void equipWeapon(Combat& combat, std::int32_t slot) {
  if (slot < 0 || slot > 2) return;
  // Choosing the weapon already in hand neither interrupts its reload nor delays the next shot.
  if (slot != combat.weaponIndex) {
    cancelReload(combat);
    // The larger value wins, so switching weapons cannot shorten a wait that is already longer.
    combat.fireCooldown = std::max(combat.fireCooldown, 0.15f);
  }
  combat.weaponIndex = slot;
  combat.wheelSelection = slot;
  showCounts(combat);
}

void releaseWeaponControls(Combat& combat) {
  combat.weaponWheelOpen = false;
  combat.aiming = false;
}

void restoreCombat(Combat& combat) {
  combat.health = 100;
  combat.respawnTimer = 0;
  combat.weaponMagazines = {0, 12, 24};
  combat.weaponReserves = {0, 60, 120};
  // Needed on its own, because equipping the same slot again does not cancel a reload. The counts
  // are set earlier so that equipWeapon copies the new ones.
  cancelReload(combat);
  equipWeapon(combat, combat.weaponIndex);
}

// One frame of the weapon: timers run down first, then the reload ends or starts, then the trigger
// is read. A reload that ends in this frame therefore lets a held trigger fire in the same frame.
void weaponsStep(Game& game, float dt, const TriggerInput& input) {
  game.combat.tracerTimer = std::max(0.0f, game.combat.tracerTimer - dt);
  game.combat.hitMarkerTimer = std::max(0.0f, game.combat.hitMarkerTimer - dt);
  game.combat.fireCooldown = std::max(0.0f, game.combat.fireCooldown - dt);
  // A full kick of 1 fades in a seventh of a second.
  game.combat.weaponRecoil = std::max(0.0f, game.combat.weaponRecoil - 7 * dt);
  // In a car or with empty hands no shot is possible and a reload under way is dropped; its rounds
  // stay in the reserve.
  if (game.player.inCar || game.combat.weaponIndex == 0) {
    game.combat.reloadTimer = 0;
  } else {
    finishReload(game.combat, dt);
    startReload(game.combat, input);
    pullTrigger(game, input);
  }
  // Set after the trigger, so the flag and the counts shown include what happened in this frame.
  game.combat.reloading = game.combat.reloadTimer > 0;
  showCounts(game.combat);
}

// Offsets from the feet: a forward, 0.283 to the right and h up. Facing 0 looks along -z, so an
// aiming hand is at (0.283, 1.25, -0.44) from playerPos.
Float3 handPosition(const Game& game) {
  const float f = game.player.playerFacing;
  const float a = game.combat.aiming ? 0.44f : 0.04f, h = game.combat.aiming ? 1.25f : 0.91f;
  return game.player.playerPos + Float3{-a * std::sin(f) + 0.283f * std::cos(f), h, -a * std::cos(f) - 0.283f * std::sin(f)};
}

Float3 muzzlePosition(const Game& game) {
  const float f = game.player.playerFacing;
  const float offset = weaponTable[slotOf(game.combat)].muzzleOffset;
  // The offset runs level along the body's facing, not along the camera's pitch, so the muzzle
  // stays at hand height.
  return handPosition(game) + Float3{-std::sin(f), 0, -std::cos(f)} * offset;
}

// ----------------------------------------------------------------------------------------------
// Putting the weapon away when the player walks into a room.

void holsterWeapon(Combat& combat) {
  equipWeapon(combat, 0);  // cancels a reload and holds the next shot back, as any switch does
  // equipWeapon leaves aiming as it was, so it is cleared here.
  combat.aiming = false;
}

// ----------------------------------------------------------------------------------------------
// One shot: aimed along the camera's line, fired from the muzzle, stopped by the first wall,
// ground, pedestrian or officer; it frightens the street and is always a crime.

namespace {

constexpr float frightRadius = 34;

float horizontalDistance(Float3 a, Float3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Below a millionth the length is too small to divide by, and the given direction is used instead.
Float3 unitOr(Float3 v, Float3 fallback) {
  const float length = std::sqrt(dot(v, v));
  return length > 1e-6f ? v * (1 / length) : fallback;
}

// Entry distance of the ray into a sphere ahead of it.
std::optional<float> sphereEntry(Float3 origin, Float3 direction, Float3 centre, float radius) {
  const Float3 toCentre = centre - origin;
  const float along = dot(toCentre, direction);
  // A centre behind the origin is refused even when the origin is within the sphere.
  if (along < 0) return std::nullopt;
  // Pythagoras: the squared distance to the centre less the part along the ray leaves the squared
  // miss distance.
  const float missSquared = dot(toCentre, toCentre) - along * along;
  if (missSquared > radius * radius) return std::nullopt;
  return std::max(0.0f, along - std::sqrt(std::max(0.0f, radius * radius - missSquared)));
}

// A person as three spheres (legs, torso, head) scaled by the body size k.
std::optional<float> bodyEntry(Float3 origin, Float3 direction, Float3 feet, float k) {
  static constexpr float heights[3] = {0.49f, 1.16f, 1.65f}, radii[3] = {0.32f, 0.37f, 0.19f};
  std::optional<float> nearest;
  for (int i = 0; i < 3; ++i) {
    const auto entry = sphereEntry(origin, direction, feet + Float3{0, heights[i] * k, 0}, radii[i] * k);
    // The spheres overlap, so a ray can enter several; the smallest distance is where it first
    // meets the body.
    if (entry && (!nearest || *entry < *nearest)) nearest = entry;
  }
  return nearest;
}

// Fright is measured from the player, not from where the shot lands, and ignores height and walls.
// The fallen are skipped.
void frightenStreet(Game& game) {
  for (Civilian& c : game.crowd.civilians) {
    if (c.health < 1) continue;
    const float d = horizontalDistance(c.pos, game.player.playerPos);
    if (d >= frightRadius) continue;
    // Variants differ by 0.04 s each, so a group does not react in the same instant.
    if (c.frightTime <= 0) c.reactionDelay = 0.21f + 0.04f * static_cast<float>(c.variant);
    c.frightSource = game.player.playerPos;
    c.frightTime = (frightRadius - d) * 0.072f + 3.9f;
  }
}

struct Hit {
  float distance;
  Civilian* civilian = nullptr;
  PoliceOfficer* officer = nullptr;
};

// Each nearer body replaces the last and shortens the distance to beat, so the result does not
// depend on list order except in a tie, where the earlier one stays.
Hit findHit(Game& game, Float3 origin, Float3 direction, float wall) {
  Hit hit{wall};
  for (Civilian& c : game.crowd.civilians) {
    if (c.health < 1) continue;
    const auto entry = bodyEntry(origin, direction, c.pos, c.size);
    if (entry && *entry < hit.distance) hit = {*entry, &c, nullptr};
  }
  // Pedestrians were tested first, so an officer must be strictly nearer to win.
  for (PoliceOfficer& o : game.police.policeOfficers) {
    if (o.health <= 0) continue;
    // Officers have no size of their own here; they are tested at scale 1.
    const auto entry = bodyEntry(origin, direction, o.position, 1);
    if (entry && *entry < hit.distance) hit = {*entry, nullptr, &o};
  }
  return hit;
}

void hitCivilian(Game& game, Civilian& c, std::int32_t damage, bool wasFrightened) {
  c.health = std::max(0, c.health - damage);
  game.combat.hitMarkerTimer = 0.24f;
  c.frightSource = game.player.playerPos;
  if (c.health >= 1) {
    c.frightTime = 6.7f;
    // A pedestrian who was calm until the hit reacts after 0.17 s, sooner than the 0.21 s or more
    // that the noise alone gives.
    if (!wasFrightened) c.reactionDelay = 0.17f;
    raiseWanted(game, 2);
  } else {
    // A survivor asks for level 2, but a death also counts on top of the current level: at 2 it
    // asks for 3.
    raiseWanted(game, std::max(2, game.police.wantedLevel + 1));
  }
}

void hitOfficer(Game& game, PoliceOfficer& o, std::int32_t damage) {
  // Health stops at exactly 0, which the test for a fallen officer below relies on.
  o.health = std::max(0, o.health - damage);
  game.combat.hitMarkerTimer = 0.24f;
  raiseWanted(game, o.health == 0 ? std::max(3, game.police.wantedLevel + 1) : 3);
}

}  // namespace

void fireShot(Game& game) {
  const auto slot = static_cast<std::size_t>(game.combat.weaponIndex);
  const WeaponSpec& weapon = weaponTable[slot];
  game.combat.weaponMagazines[slot] -= 1;
  game.combat.fireCooldown = weapon.shotInterval;
  game.combat.weaponRecoil = 1;
  playShot(game.audio, game.combat.weaponIndex);

  const Float3 eye = game.camera.cameraEye;
  const float f = game.player.playerFacing;
  // When the camera's eye and target coincide there is no line to follow, so the shot goes where
  // the body faces.
  const Float3 aim = unitOr(game.camera.cameraTarget - eye, {-std::sin(f), 0, -std::cos(f)});
  // The search reaches 4 beyond the weapon's range, measured from the eye; the shot itself is
  // still limited to the range from the muzzle.
  const Float3 aimPoint = eye + aim * rayDistance(game, eye, aim, weapon.range + 4);
  const Float3 muzzle = muzzlePosition(game);
  const Float3 direction = unitOr(aimPoint - muzzle, aim);
  const float wall = rayDistance(game, muzzle, direction, weapon.range);

  // Who was already frightened decides the reaction delay of a hit pedestrian.
  Hit hit = findHit(game, muzzle, direction, wall);
  const bool wasFrightened = hit.civilian != nullptr && hit.civilian->frightTime > 0;
  frightenStreet(game);
  // Every shot asks for one star, even a miss. It comes before the hits, so the levels they
  // compute start from the one raised here.
  raiseWanted(game, 1);
  if (hit.civilian != nullptr) hitCivilian(game, *hit.civilian, weapon.damage, wasFrightened);
  if (hit.officer != nullptr) hitOfficer(game, *hit.officer, weapon.damage);

  game.combat.tracerStart = muzzle;
  // hit.distance is the wall's or the range's end when nobody was hit, so the tracer has an end in
  // every case.
  game.combat.tracerEnd = muzzle + direction * hit.distance;
  game.combat.tracerTimer = 0.085f;
}

// ----------------------------------------------------------------------------------------------
// The weapon wheel: opening, choosing a slot with the pointer, keys, wheel or digits, closing.

namespace {

// The pointer over the ring (118 to 290 design units from the centre) picks a third of it.
void pointerSelection(Game& game, const WheelInput& input) {
  if (!input.hasPointer) return;
  const auto [x, y] = input.pointer;
  // Without this test a still pointer would reselect its third each frame and override the step
  // keys.
  if (x == game.input.wheelCursorPos[0] && y == game.input.wheelCursorPos[1] && !input.click) return;
  game.input.wheelCursorPos = {x, y};
  const WindowRect& client = input.client;
  const float width = static_cast<float>(client.right - client.left);
  const float height = static_cast<float>(client.bottom - client.top);
  const float s = std::min(height / 720, width / 1280);
  if (s <= 0) return;
  const float px = static_cast<float>(x - client.left) / s - width / (2 * s);
  // The ring's centre sits 11 design units above the window's middle. In a 1920 by 1080 window s
  // is 1.5, so a pointer at (960, 300) gives px 0 and py -149, inside the ring and on slot 0.
  const float py = static_cast<float>(y - client.top) / s - height / (2 * s) + 11;
  const float r2 = px * px + py * py;
  // Squares of 118 and 290, which saves a root. In the hole or outside the ring the selection
  // stays as it was.
  if (r2 <= 13924 || r2 >= 84100) return;
  const float turns = (std::atan2(py, px) + std::numbers::pi_v<float> / 2) * 3 / (2 * std::numbers::pi_v<float>);
  // Just past straight left the angle jumps to -pi, turns becomes -0.75 and the floor gives -1;
  // adding 3 makes it slot 2, the same as on the other side of the jump.
  game.combat.wheelSelection = (static_cast<int>(std::floor(turns + 0.5f)) + 3) % 3;
}

// Returns true when the choice was confirmed.
bool selection(Game& game, const WheelInput& input) {
  pointerSelection(game, input);
  game.combat.wheelSelection = ((game.combat.wheelSelection + input.step) % 3 + 3) % 3;
  // A negative digitSlot means no digit. A digit overrides pointer and step and confirms at once.
  if (input.digitSlot >= 0) {
    game.combat.wheelSelection = input.digitSlot;
    return true;
  }
  return input.confirm;
}

}  // namespace

// Returns false only when the wheel is closed and stays closed; the frame that opens or closes it
// returns true.
bool weaponWheelStep(Game& game, const WheelInput& input) {
  if (!game.combat.weaponWheelOpen) {
    if (!input.toggle) return false;
    // Starts on the weapon in hand, so confirming at once changes nothing.
    game.combat.wheelSelection = game.combat.weaponIndex;
    game.combat.weaponWheelOpen = true;
    game.combat.aiming = false;
    if (input.hasPointer) game.input.wheelCursorPos = input.pointer;
    return true;
  }
  if (!input.toggle && !input.cancel) {
    if (!selection(game, input)) return true;
    equipWeapon(game.combat, game.combat.wheelSelection);
  }
  game.combat.weaponWheelOpen = false;
  // Closing always leaves at least 0.18 s before a shot, so the click that confirms does not also
  // fire at once.
  game.combat.fireCooldown = std::max(game.combat.fireCooldown, 0.18f);
  return true;
}
