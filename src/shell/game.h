#pragma once
// The one record that holds the whole state of a running game. The entry point creates it on its
// own stack frame, startGame fills it and shutdownGame empties it; nothing else has a lifetime.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "audio/audio.h"
#include "city/city.h"
#include "city/interior.h"
#include "render/renderer.h"
#include "log/log.h"
#include "platform/window.h"
#include "sim/civilians.h"
#include "sim/sim.h"
#include "story/story.h"
#include "ui/ui.h"

// Which text panel is open; the keys go to it and the world stands still while one is.
enum class PanelMode : std::int32_t { none = 0, chat = 1, administration = 2, console = 3 };

// The player's door transition into or out of the car.
enum class CarTransition : std::int32_t { idle = 0, entering = 1, leaving = 2 };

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

// One line of the local chat (the player's own or an answer of the game).
struct ChatLine {
  bool isSystem = false;
  std::u16string text;
};

struct Game {
  // Shell and window — built at start-up, the rectangle and flags change with F11 and capture.
  PlatformWindow* window = nullptr;
  bool isFullscreen = false;
  WindowRect windowedRect{};  // outer rectangle in screen pixels, saved on entering full screen
  bool mouseCaptured = false;
  float fps = 0;               // frames per second shown by the interface
  float fpsWindowSeconds = 0;  // unclamped time summed for the current average (s)
  std::int32_t fpsFrameCount = 0;

  // Input — written by the window events between two updates, read by the update.
  std::array<std::uint8_t, 256> keyDown{};
  std::array<std::uint8_t, 256> keyPressedPending{};
  std::array<std::uint8_t, 256> keyPressed{};
  std::uint32_t padButtonsPrev = 0;
  std::int32_t mouseDeltaX = 0, mouseDeltaY = 0;  // raw counts since the last update
  std::int32_t wheelNotches = 0;
  std::int32_t wheelRemainder = 0;  // wheel units not yet a whole notch of 120
  std::array<std::int32_t, 2> wheelCursorPos{};

  // Text panels — per run, never saved.
  PanelMode panelMode = PanelMode::none;
  PanelMode panelModeBeforeConsole = PanelMode::none;
  std::deque<ConsoleEntry> consoleEntries;
  std::deque<ChatLine> chatLines;
  std::deque<std::u16string> chatHistory;
  std::deque<std::int32_t> pendingAdminActions;
  std::u16string chatInput;  // at most 180 code units
  std::u16string chatUnsentLine;
  std::size_t chatCaret = 0;  // index in code units
  std::size_t chatHistoryIndex = 0;
  int consoleScroll = 0;  // lines back from the newest entry
  int consoleColumn = 0;  // horizontal text offset
  std::int32_t adminSelection = 0;
  std::u16string adminLastMessage;  // "[Admin] " + the last action's message, empty before the first
  bool swallowChatKeyChar = false;

  // Save file — empty when the save folder is unavailable.
  std::filesystem::path savePath;

  // Audio — built first at start-up, destroyed last.
  AudioEngine audio;

  // Graphics — built at start-up after the audio, released before it.
  Renderer renderer;

  // Interface overlay — built at start-up right after the renderer, released before it.
  Overlay overlay;

  // City — built at start-up step 9, read-only afterwards.
  CityGeometry city;

  // City and figure meshes — built at start-up steps 7 and 9, read-only afterwards.
  std::vector<Sector> citySectors;
  GpuMesh playerMesh;
  std::array<GpuMesh, 5> civilianMeshes;
  GpuMesh officerMesh;  // the uniformed copy of the first civilian

  // Frame — rebuilt by every rendered frame, kept allocated between frames.
  std::vector<DrawItem> drawList;
  std::array<EffectLight, 4> effectLights{};

  // Player and camera — per run, positions in metres, angles in radians.
  Float3 playerPos{3, 0, 18};
  float playerFacing = 0;
  Float3 carPos{4, 0, 11};
  float carHeading = 0;
  bool inCar = false;
  float cameraYaw = 0;
  float cameraPitch = 0.23f;
  float cameraRecentreDelay = 0;  // s until the camera may turn behind the car again
  float walkSpeed = 0;            // measured speed on foot (m/s)
  float walkBlend = 0, walkPhase = 0;
  float carHealth = 100;  // integrity in percent
  CarTransition carTransition = CarTransition::idle;
  std::int32_t interiorIndex = -1;  // -1 outdoors
  Float3 outdoorReturnPos{};          // where the player stood before entering an interior

  // The player's car — per run; placed at the checkpoint, reset there.
  float carSpeed = 0;  // signed speed along the car's forward axis (m/s)
  CarDrive carDrive;
  float carFrontDamage = 0, carRearDamage = 0;
  float carDamageCooldown = 0;  // s without new impact damage
  float crashEffectTime = 0;    // s left of the crash debris
  Float3 crashEffectPos{};
  float crashEffectHeading = 0;
  float carTransitionTime = 0;  // s since the door transition began
  std::int32_t carDoorSide = -1;  // -1 or +1 along the car's right axis
  bool carSwitchDone = false;     // the player already moved into or out of the car
  Float3 carExitPos{};              // where the player stands at the door

  // Interiors, vehicle and item meshes — built at start-up step 10, read-only afterwards.
  std::array<InteriorMesh, 3> interiors;               // café, workshop, office; vertices emptied once uploaded
  std::vector<InteriorCollision> interiorCollisions;  // the rooms' walkable rectangles and furniture
  SceneMeshes sceneMeshes;  // their GPU meshes; only the GPU keeps the vertices

  // Civilians — placed at start-up step 10, moved every outdoor frame.
  std::vector<Civilian> civilians;
  std::array<PlazaFigure, 6> plazaFigures{};

  // Traffic and police cars — per run.
  std::vector<TrafficCar> trafficCars;
  std::vector<PoliceCar> policeCars;

  // Combat — per run; the magazines and reserves are per weapon slot (hands, pistol, carbine).
  std::int32_t weaponIndex = 0;
  std::int32_t wheelSelection = 0;
  std::int32_t magazine = 0, reserve = 0;  // the current weapon's counts, as shown
  std::int32_t wantedLevel = 0;
  bool patrolsEnabled = true;  // police can be alerted at all (switched by administration)
  float health = 100;
  float respawnTimer = 0;  // s
  bool aiming = false, reloading = false, weaponWheelOpen = false;
  float hitMarkerTimer = 0;  // s left of the hit marker after a hit on a person
  bool policeInSight = false;  // an officer saw the player in the last police step
  std::array<std::int32_t, 3> weaponMagazines{0, 12, 24};
  std::array<std::int32_t, 3> weaponReserves{0, 60, 120};
  float weaponRecoil = 0;  // 1 after a shot, falls at 7 per second
  float fireCooldown = 0;  // s before the next shot
  float reloadTimer = 0;   // s left of the running reload, 0 = none
  Float3 tracerStart{}, tracerEnd{};  // the last shot's line
  float tracerTimer = 0;            // s the tracer is still drawn

  // Police — per run; the grid's walkable cells are built at start-up, its field per pursuit.
  Float3 policeLastKnownPos{};
  float policeContactTimer = 0;  // s of lost contact left before the pursuit ends
  float policeSpawnTimer = 0;    // s before the next officer may appear
  float policePathTimer = 0;     // s before the path field is rebuilt
  std::int32_t policeSpawnCounter = 0;  // officers spawned so far; varies the spawn angles
  std::vector<PoliceOfficer> policeOfficers;
  PathGrid policeGrid;

  // World clock and weather — per run.
  float worldTime = 0;      // simulated seconds, drives animations
  float timeOfDay = 17.55f;  // hours
  float weatherBlend = 0;
  Weather weather = Weather::clear;

  // Cinematic camera — per cinematic.
  std::int32_t cinematicId = cinematics::none;  // one of cinematics
  float cinematicTime = 0;
  Float3 cameraEye{}, cameraTarget{};
  float cameraFov = 60;  // vertical, degrees

  // Progress — loaded from the save file, written at once on every change.
  std::int32_t money = 0;  // euros, the wallet "Cartera"
  std::int32_t jobStage = 0;
  std::int32_t chapterStep = 0;
  bool openingSeen = false, prologueDone = false, prologueEndingSeen = false;

  // Interface state — per run.
  bool paused = false, inventoryOpen = false, mapOpen = false;
  std::u16string notificationText;
  float notificationTimer = 0;  // s left to show the banner
};

// The running game while the main loop runs; null before start-up finished and after it ended.
extern Game* activeGame;

// Shows a banner text for 4 s, replacing any current one.
inline void postNotification(Game& game, std::u16string text) {
  game.notificationText = std::move(text);
  game.notificationTimer = 4.0f;
}
