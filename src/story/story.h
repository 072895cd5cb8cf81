#pragma once
// Story, chat and administration: what other subsystems may call.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "city/city.h"

struct Camera;
struct Game;
struct InterfaceState;
struct Player;
struct TextPanels;

// Member of Game — the story's progress; loaded from the save file, written at once on every
// change.
struct Progress {
  std::int32_t money = 0;  // euros, the wallet "Cartera"
  std::int32_t jobStage = 0;
  std::int32_t chapterStep = 0;
  bool openingSeen = false, prologueDone = false, prologueEndingSeen = false;
};

// Appends a chat line (the player's own or the game's answer), dropping the oldest beyond 64.
void addChatLine(TextPanels& panels, std::u16string text, bool isSystem);
// Sends the chat input line: history, player line or command.
void sendChatLine(TextPanels& panels);
// Runs one queued administration action (0 to 5).
void runAdminAction(Game& game, std::int32_t action);

// What the administration panel shows for each action, in their numbering.
struct AdminAction {
  std::u16string_view label;
  std::u16string_view description;
};
extern const std::array<AdminAction, 6> adminActions;

// The cinematics by number (cinematicId, the shot tables, the chapter steps' cinematic).
namespace cinematics {
inline constexpr std::int32_t none = 0;
inline constexpr std::int32_t opening = 1;         // the storm and the fuse, at the first start
inline constexpr std::int32_t powerBack = 2;       // the fuse delivered to Mateo
inline constexpr std::int32_t beaconBack = 3;      // the beacon tested: the prologue's end
inline constexpr std::int32_t chapterOneDone = 4;  // at the harbour
inline constexpr std::int32_t chapterTwoDone = 5;  // at the plaza
}  // namespace cinematics

// One camera move of a cinematic with its subtitle.
struct CinematicShot {
  float duration;  // s
  std::array<float, 3> cameraStart, cameraEnd;
  std::array<float, 3> targetStart, targetEnd;
  float fovStart, fovEnd;  // vertical, degrees
  std::u16string_view speaker;
  std::u16string_view line;
};
// The shots of cinematic 1 to 5 in order; empty for any other number.
std::span<const CinematicShot> cinematicShots(std::int32_t cinematic);
// Running time of a cinematic: the sum of its shots' durations (s).
float cinematicSeconds(std::int32_t cinematic);

// Member of Game — the running cinematic; per cinematic (cinematics::none between them).
struct CinematicState {
  std::int32_t cinematicId = cinematics::none;  // one of cinematics
  float cinematicTime = 0;                       // s since it started
};

// Starts cinematic 1 to 5: engine sound off, its music, the camera on its first shot.
void startCinematic(Game& game, std::int32_t id);

// The shot of a cinematic at a time: shot is null once the shots have run out.
struct ShotLookup {
  const CinematicShot* shot = nullptr;
  int index = 0;         // within the cinematic, 0 for the first
  float timeInShot = 0;  // s
  float fade = 0;        // 0..1, darkening at the first shot's start and the last shot's end
};
ShotLookup findShot(std::int32_t cinematic, float time);
// Sets the camera from the running cinematic's current shot.
void applyShot(const CinematicState& cinematic, Camera& camera);
// Leaves the running cinematic (shots ran out or the player skipped).
void endCinematic(Game& game);

// The interaction key: interiors, story, jobs, and the car door as the fallback.
void interact(Game& game);
// The interior (0 to 2) whose door the player stands at on foot outdoors, else -1.
std::int32_t nearInteriorDoor(const Player& player);
// Interaction stages, tried in this order by interact; true when one handled the key.
bool useInterior(Game& game);
bool chapterInteract(Game& game);
void missionInteract(Game& game);

// The job key: a new delivery job once both chapters are done (the caller checks that the
// prologue is done and no job runs).
void requestJob(Progress& progress, InterfaceState& ui);

// Places the player and the car at the checkpoint of the current progress.
void returnToCheckpoint(Game& game);
// Reads the saved progress and money from the save file (nothing when its path is empty); values
// out of range are clamped, a missing file or key reads as 0.
void loadProgress(Progress& progress, const std::filesystem::path& savePath);
// Writes the progress and money at once; false when saving is unavailable (silently) or the
// write failed (logged as an error).
bool saveProgress(const Progress& progress, const std::filesystem::path& savePath, TextPanels& panels);

// One stage of the prologue; the delivery job uses the same three places.
struct MissionStage {
  std::array<float, 3> point;  // metres
  float reach;                 // metres, 3-D distance
  std::u16string_view prologueObjective;
  std::u16string_view jobObjective;
};
extern const std::array<MissionStage, 3> missionStages;

// One step of chapters I and II, in the order the player does them.
struct ChapterStep {
  std::array<float, 3> point;  // metres
  float reach;                 // metres, 3-D distance
  std::int32_t needsCar;       // 1: done from the car, 0: on foot
  std::u16string_view title;
  std::u16string_view objective;
  std::u16string_view prompt;
  std::u16string_view completionText;
  std::int32_t reward;     // euros
  std::int32_t cinematic;  // played when the step is done, 0 none
};
extern const std::array<ChapterStep, 6> chapterSteps;

// The current objective: the prologue's or a delivery job's stop while one runs (jobStage 0 to 2),
// else the chapter step the player is on once the prologue is done; null where there is none.
const MissionStage* currentStage(const Progress& progress);
const ChapterStep* currentChapterStep(const Progress& progress);
// Whether there is a current objective, and its place (the origin when there is none).
bool objectiveActive(const Progress& progress);
Float3 objectivePoint(const Progress& progress);

// Below this planar speed the car counts as stopped at a stop or a step (m/s).
inline constexpr float stoppedSpeed = 1.8f;
// How near the player on foot must stand to a room's door, its exit and its counter (m, 3-D).
inline constexpr float doorReach = 1.65f;
inline constexpr float exitReach = 1.12f;
inline constexpr float counterReach = 1.65f;
