// Entry logic shared by both platforms: window, start-up, main loop and the fatal-error path.

#include <chrono>
#include <exception>

#include "log/log.h"
#include "platform/background.h"
#include "platform/folders.h"
#include "platform/memory.h"
#include "render/renderer.h"
#include "shell/game.h"
#include "shell/shell.h"
#include "text/utf.h"
#include "ui/ui.h"

Game* activeGame = nullptr;

namespace {

constexpr WindowSize clientSize{1280, 720};
constexpr WindowSize smallestWindow{800, 496};
constexpr int minimisedSleepMilliseconds = 50;
constexpr std::uint64_t freedMemoryPeriod = 5'000'000'000;  // ns between two hand-backs

// Runs shutdownGame once, however the loop is left.
struct ShutdownGuard {
  Game& game;
  ~ShutdownGuard() { shutdownGame(game); }
};

// Pumps every pending event; true when the window was closed.
bool pumpEvents(PlatformWindow* window) {
  WindowEvent event;
  bool quit = false;
  while (!quit && windowPollEvent(window, event)) quit = handleWindowEvent(activeGame, event);
  return quit;
}

void loop(Game& game, PlatformWindow* window) {
  FrameClock clock{clockNanoseconds()};
  FreedMemoryUpkeep upkeep{clock.previousNanoseconds + freedMemoryPeriod, {}};
  for (;;) {
    if (pumpEvents(window)) return;
    const bool minimised = windowIsMinimised(window);
    float dt = 0;
    if (!tickFrameClock(game.shell, clock, clockNanoseconds(), minimised, dt)) {
      clockSleepMilliseconds(minimisedSleepMilliseconds);
      // The sleep itself must not reach the next update either.
      clock.previousNanoseconds = clockNanoseconds();
      continue;
    }
    updateFrame(game, dt);
    showFrame(game);
    if (game.shell.returnsFreedMemory) upkeepFreedMemory(upkeep, clockNanoseconds());
  }
}

int play(PlatformWindow* window, const StartOptions& options) {
  Game game;
  startGame(game, window, options);
  ShutdownGuard guard{game};
  activeGame = &game;
  windowShow(window);
  loop(game, window);
  activeGame = nullptr;
  return 0;
}

// The log's file goes in the game's data folder, found once per run.
void locateLog() { logSetFolder(gameDataFolder(folderLocalData())); }

}  // namespace

void showFrame(Game& game) {
  renderFrame(game);
  drawOverlay(game);
  presentFrame(game.renderer);
}

void upkeepFreedMemory(FreedMemoryUpkeep& upkeep, std::uint64_t nowNanoseconds) {
  if (nowNanoseconds < upkeep.nextNanoseconds) return;
  if (upkeep.running.valid() && upkeep.running.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
  upkeep.running = startInBackground([] { memoryReleaseFreed(); });
  upkeep.nextNanoseconds = nowNanoseconds + freedMemoryPeriod;
}

int reportFatalError(const std::exception& error) {
  activeGame = nullptr;
  // Windows can fail before runGame (starting COM), when the log has no folder yet.
  if (logPath().empty()) locateLog();
  const std::u16string message = utf16FromUtf8OrLatin1(error.what());
  logToFile(logError, message);
  std::u16string box = message;
  const std::filesystem::path path = logPath();
  if (!path.empty()) box += u"\n\nRegistro: " + utf16FromUtf8OrLatin1(path.string());
  windowShowError(u"Marvessa Quentos", box);
  return 1;
}

int runGame(const std::vector<std::u16string>& arguments) {
  locateLog();
  const StartOptions options = parseCommandLine(arguments);
  PlatformWindow* window = nullptr;
  int exitCode = 0;
  try {
    window = windowCreate(u"Marvessa Quentos", clientSize, smallestWindow);
    if (window == nullptr) throw std::runtime_error("No se pudo abrir la ventana");
    exitCode = play(window, options);
  } catch (const std::exception& error) {
    exitCode = reportFatalError(error);
  }
  windowDestroy(window);
  return exitCode;
}
