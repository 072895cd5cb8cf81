// The renderer's cost on this machine: the game starts on a hidden window at each quality, draws a
// fixed set of views (those of the end-to-end render views: the start view at every quality, other
// hours, rain, the harbour, a street at night, the fountain, the café) with the clock stopped, and
// prints the GPU milliseconds of each pass, the triangles sent, the time from the window's
// creation to the first finished frame and the process's resident memory (after start-up, after
// the views, and its peak). With --save FOLDER each view's finished frame is written there as
// NAME.ppm, so two builds' pictures can be compared. With --culling both, each view is drawn with
// the fine culling off, then on (MQ_CULLING=0 sets the first alone), and the pixels that differ
// between the two are counted: the exit status is 1 when any do. Needs an X display (Xvfb will
// do).
// Usage: renderer_benchmark [--frames N] [--quality 0|1|2] [--save FOLDER] [--culling both]

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "log/log.h"
#include "platform/gpu.h"
#include "platform/memory.h"
#include "platform/window.h"
#include "render/renderer.h"
#include "shell/game.h"
#include "shell/shell.h"

namespace {

struct View {
  const char* name;
  int quality;
  float eye[3], target[3];
  float hour, rain;
  int interior;  // -1 outdoors
};

// The views of tests/e2e/render_views.sh.
const View views[] = {
    {"start-low", 0, {3, 3.2f, 24.5f}, {3, 1.34f, 18}, 10.8f, 0, -1},
    {"start-medium", 1, {3, 3.2f, 24.5f}, {3, 1.34f, 18}, 10.8f, 0, -1},
    {"start-high", 2, {3, 3.2f, 24.5f}, {3, 1.34f, 18}, 10.8f, 0, -1},
    {"start-17h55", 1, {3, 3.2f, 24.5f}, {3, 1.34f, 18}, 17.55f, 0, -1},
    {"start-21h30", 1, {3, 3.2f, 24.5f}, {3, 1.34f, 18}, 21.3f, 0, -1},
    {"start-rain", 1, {3, 3.2f, 24.5f}, {3, 1.34f, 18}, 10.8f, 1, -1},
    {"harbour", 1, {186, 7, 24}, {236, -0.4f, -12}, 10.8f, 0, -1},
    {"shop-street-night", 1, {2, 1.8f, 70}, {-12, 4, 18}, 21.3f, 0, -1},
    {"fountain", 1, {32, 4.5f, 52}, {32, 0.6f, 32}, 10.8f, 0, -1},
    {"cafe-interior", 1, {320, 2.2f, 6.5f}, {319, 1.2f, -4}, 21.3f, 0, 0},
};

// GPU timer slots of the frame's passes (their order in the frame).
const char* const passNames[] = {"shadow", "sky", "scene", "post"};
constexpr int passCount = 4;
// The pass timers are read this many frames late; a view's own figures start after them.
constexpr int settleFrames = 5;

double milliseconds(std::uint64_t from, std::uint64_t to) { return static_cast<double>(to - from) / 1.0e6; }

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void place(Game& game, const View& view) {
  // Start-up may have begun the opening cinematic, which sets a field of view of its own.
  game.cinematic.cinematicId = 0;
  game.camera.cameraFov = 60;
  game.clock.worldTime = 100;
  game.camera.cameraEye = {view.eye[0], view.eye[1], view.eye[2]};
  game.camera.cameraTarget = {view.target[0], view.target[1], view.target[2]};
  game.player.playerPos = {view.target[0], groundHeight({view.target[0], 0, view.target[2]}), view.target[2]};
  game.clock.timeOfDay = view.hour;
  game.clock.weatherBlend = view.rain;
  game.clock.weather = view.rain > 0.7f ? Weather::rain : (view.rain > 0.3f ? Weather::cloudy : Weather::clear);
  game.player.interiorIndex = view.interior;
  if (view.interior >= 0) game.player.playerPos.y = 0;
}

// Processor time of all the process's threads (the rasteriser's too), in nanoseconds: on a
// machine shared with other work it shows the frame's cost better than the time that passed.
std::uint64_t processorNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(now.tv_nsec);
}

// Resident memory of the process now and at its peak (VmRSS and VmHWM), in megabytes; -1 when
// the system does not say.
struct ResidentMemory {
  long now = -1, peak = -1;
};

ResidentMemory residentMemory() {
  ResidentMemory memory;
  std::ifstream status("/proc/self/status");
  std::string key;
  long kilobytes = 0;
  while (status >> key) {
    if (key == "VmRSS:" && status >> kilobytes) memory.now = kilobytes / 1024;
    else if (key == "VmHWM:" && status >> kilobytes) memory.peak = kilobytes / 1024;
  }
  return memory;
}

// Processor time of the calling thread alone: the part of the frame a software rasteriser does
// on the submitting thread (vertex work and triangle set-up), which more cores do not shorten.
std::uint64_t threadNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(now.tv_nsec);
}

struct FrameCost {
  double wall = 0, processor = 0, submitting = 0;  // milliseconds
};

// One frame, waited for, as the game draws it.
FrameCost drawFrame(Game& game) {
  const std::uint64_t begin = clockNanoseconds(), beginProcessor = processorNanoseconds();
  const std::uint64_t beginThread = threadNanoseconds();
  showFrame(game);
  glFinish();
  return {milliseconds(begin, clockNanoseconds()), milliseconds(beginProcessor, processorNanoseconds()),
          milliseconds(beginThread, threadNanoseconds())};
}

std::vector<unsigned char> framePixels(const Renderer& renderer) {
  const auto w = static_cast<std::size_t>(renderer.width), h = static_cast<std::size_t>(renderer.height);
  std::vector<unsigned char> rgba(w * h * 4);
  glGetTextureImage(renderer.backBuffer.id, 0, GL_RGBA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(rgba.size()),
                    rgba.data());
  return rgba;
}

void saveFrame(const Renderer& renderer, const std::filesystem::path& file) {
  const auto w = static_cast<std::size_t>(renderer.width), h = static_cast<std::size_t>(renderer.height);
  const std::vector<unsigned char> rgba = framePixels(renderer);
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) {
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return;
  }
  std::fprintf(out, "P6\n%zu %zu\n255\n", w, h);
  for (std::size_t i = 0; i < w * h; ++i) std::fwrite(&rgba[i * 4], 1, 3, out);
  std::fclose(out);
}

void measureView(Game& game, const View& view, int frames, const char* saveFolder, const char* label) {
  place(game, view);
  for (int i = 0; i < settleFrames; ++i) drawFrame(game);
  std::vector<double> wall, processor, submitting, pass[passCount];
  for (int i = 0; i < frames; ++i) {
    const FrameCost cost = drawFrame(game);
    wall.push_back(cost.wall);
    processor.push_back(cost.processor);
    submitting.push_back(cost.submitting);
    for (int p = 0; p < passCount; ++p) pass[p].push_back(gpuPassMilliseconds(game.renderer.device, p));
  }
  // A pass that did not run keeps its last figure in the timers: it cost nothing here.
  const PassCounts& counts = game.renderer.frame.passCounts;
  if (counts.shadowItems == 0) pass[0].assign(1, 0.0);
  if (game.renderer.quality == 0) pass[3].assign(1, 0.0);
  double sum = 0;
  std::printf("%-18s q%d%s", view.name, view.quality, label);
  for (int p = 0; p < passCount; ++p) {
    const double ms = median(pass[p]);
    sum += ms;
    std::printf("  %s %6.1f", passNames[p], ms);
  }
  std::printf("  | gpu %6.1f ms  wall %6.1f ms  cpu %7.1f ms  main %6.1f ms  | shadow %7llu tris  scene %7llu tris\n",
              sum, median(wall), median(processor), median(submitting),
              static_cast<unsigned long long>(counts.shadowTriangles),
              static_cast<unsigned long long>(counts.sceneTriangles));
  if (saveFolder != nullptr) saveFrame(game.renderer, std::filesystem::path(saveFolder) / (std::string(view.name) + ".ppm"));
}

// The view with the fine culling off, then on; the number of pixels whose colour differs.
std::size_t compareCulling(Game& game, const View& view, int frames, const char* saveFolder) {
  game.renderer.fineCulling = false;
  measureView(game, view, frames, nullptr, " off");
  const std::vector<unsigned char> off = framePixels(game.renderer);
  game.renderer.fineCulling = true;
  measureView(game, view, frames, saveFolder, " on ");
  const std::vector<unsigned char> on = framePixels(game.renderer);
  std::size_t differing = 0;
  for (std::size_t i = 0; i + 3 < on.size() && i + 3 < off.size(); i += 4) {
    if (std::memcmp(&on[i], &off[i], 3) != 0) ++differing;
  }
  std::printf("%-18s q%d pixels differing with culling on: %zu\n", view.name, view.quality, differing);
  return differing;
}

// Returns the number of pixels that differ between culling off and on (0 unless compared).
std::size_t runQuality(int quality, int frames, const char* saveFolder, bool compare) {
  std::size_t differing = 0;
  const std::uint64_t begin = clockNanoseconds();
  PlatformWindow* window = windowCreate(u"Marvessa Quentos", {1280, 720}, {800, 496});
  if (window == nullptr) {
    std::fprintf(stderr, "no window (is DISPLAY set?)\n");
    std::exit(2);
  }
  {
    Game game;
    StartOptions options;
    options.quality = quality;
    startGame(game, window, options);
    const std::uint64_t started = clockNanoseconds();
    place(game, views[quality]);
    drawFrame(game);
    std::printf("quality %d: start-up %.0f ms, first frame %.0f ms after the window was created\n", quality,
                milliseconds(begin, started), milliseconds(begin, clockNanoseconds()));
    const ResidentMemory afterStart = residentMemory();
    for (const View& view : views) {
      if (view.quality != quality) continue;
      if (compare) {
        differing += compareCulling(game, view, frames, saveFolder);
      } else {
        measureView(game, view, frames, saveFolder, "");
      }
    }
    // The peak is the whole process's, and a low-quality game's allocator setting (it keeps each
    // frame's freed blocks) stays for the games after it: run one quality (--quality) for its own.
    // Above low quality the game hands back what its frames leave free every few seconds of play.
    if (game.shell.returnsFreedMemory) memoryReleaseFreed();
    const ResidentMemory afterViews = residentMemory();
    std::printf("quality %d: resident %ld MB after the first frame, %ld MB after the views; peak %ld MB\n",
                quality, afterStart.now, afterViews.now, afterViews.peak);
    shutdownGame(game);
  }
  windowDestroy(window);
  return differing;
}

}  // namespace

int main(int argc, char** argv) {
  // The game's log and save go to a folder of the run's own, never the player's.
  char dataHome[] = "/tmp/renderer-benchmark-XXXXXX";
  if (mkdtemp(dataHome) == nullptr) return 2;
  setenv("XDG_DATA_HOME", dataHome, 1);
  logSetFolder(gameDataFolder(std::filesystem::path(dataHome)));
  int frames = 12, onlyQuality = -1;
  const char* saveFolder = nullptr;
  bool compare = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(1, std::atoi(argv[i + 1]));
    else if (std::strcmp(argv[i], "--quality") == 0) onlyQuality = std::atoi(argv[i + 1]);
    else if (std::strcmp(argv[i], "--save") == 0) saveFolder = argv[i + 1];
    else if (std::strcmp(argv[i], "--culling") == 0) compare = std::strcmp(argv[i + 1], "both") == 0;
  }
  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf("renderer benchmark: 1280 x 720, %d frames a view, LP_NUM_THREADS=%s\n", frames,
              threads != nullptr ? threads : "default");
  std::size_t differing = 0;
  try {
    for (int quality = 0; quality <= 2; ++quality) {
      if (onlyQuality < 0 || onlyQuality == quality) differing += runQuality(quality, frames, saveFolder, compare);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "start-up failed: %s\n", error.what());
    std::filesystem::remove_all(dataHome);
    return 1;
  }
  std::filesystem::remove_all(dataHome);
  return differing == 0 ? 0 : 1;
}
