// Starting the game beside the launcher and watching it until it ends.

#include <string>
#include <system_error>

#include "launcher/launcher.h"
#include "text/utf.h"

namespace {

// A regular file (or a link to one): a folder of that name does not count.
bool isFile(const std::filesystem::path& path) {
  // The error_code overloads report failure instead of throwing, so a path whose existence cannot
  // be checked counts as missing.
  std::error_code error;
  return std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
}

void repaint(LauncherState& state) {
  // Calling an empty std::function would throw, so a host without a repaint hook is skipped.
  if (state.host.repaint) state.host.repaint();
}

}  // namespace

std::u16string gameProgramName() { return programFileName(u"Marvessa Quentos"); }

std::u16string gameEndText(std::uint32_t exitCode) {
  // Code 0 brings back the text the status line starts with.
  if (exitCode == 0) return u"Todo listo para jugar";
  return u"El juego se cerró con un error (" + decimalText(exitCode) + u"). Revisa el cuadro de error del juego.";
}

void setStatus(LauncherState& state, std::u16string text, bool isError) {
  state.statusText = std::move(text);
  state.statusIsError = isError;
  repaint(state);
}

void activate(LauncherState& state, std::int32_t control) {
  if (control == controlPlay) {
    startGame(state);
    return;
  }
  // Controls 1 to 3 map to quality 0 to 2, so control 3 gives 2. An index outside the known
  // controls returns before anything is saved.
  if (control >= 1 && control <= 3) state.quality = control - 1;
  else if (control == controlFullscreen) state.fullscreen = !state.fullscreen;
  else return;
  saveSettings(state);
  // While the game runs the status line keeps saying so.
  if (state.gameProcess) repaint(state);
  else setStatus(state, u"Ajustes guardados", false);
}

void startGame(LauncherState& state) {
  // The stored handle is the mark of a running game, so a second start is ignored until pollGame
  // or releaseGame clears it.
  if (state.gameProcess) return;
  const std::u16string program = gameProgramName();
  const std::filesystem::path gamePath = state.launcherFolder / std::filesystem::path(program);
  // Both files are checked before the process is started, so the status line can name the one that
  // is missing.
  if (!isFile(gamePath)) {
    setStatus(state, u"Falta " + program + u" en la carpeta del lanzador. Reinstala el juego.", true);
    return;
  }
  if (!isFile(state.launcherFolder / std::filesystem::path(packName))) {
    setStatus(state, u"Falta Marvessa Quentos.pak. Conserva el paquete junto al juego.", true);
    return;
  }
  std::uint32_t errorCode = 0;
  const std::optional<ProcessHandle> process =
      processStart(gamePath, gameArguments(state), state.launcherFolder, errorCode);
  if (!process) {
    setStatus(state,
              u"No se pudo abrir el juego. Error " + std::u16string(processErrorSource()) + u" " +
                  decimalText(errorCode) + u". Revisa la instalación.",
              true);
    return;
  }
  // The handle is kept only once the timer runs, because pollGame is what clears it when the game
  // ends. Kept without a timer, it would block further starts for as long as the launcher is open.
  if (state.host.startTimer && state.host.startTimer(gamePollMs)) {
    state.gameProcess = process;
    setStatus(state, u"Marvessa Quentos está en ejecución", false);
    return;
  }
  // Without a timer nobody watches the game; it simply runs.
  processRelease(*process);
  setStatus(state, u"Juego iniciado", false);
}

void pollGame(LauncherState& state) {
  if (!state.gameProcess) return;
  const std::optional<std::uint32_t> exitCode = processEnded(*state.gameProcess);
  // No code yet means the game is still running, and the next tick asks again.
  if (!exitCode) return;
  // Cleared before the host is called, so a repaint or a new start already finds no game running.
  state.gameProcess.reset();
  if (state.host.stopTimer) state.host.stopTimer();
  setStatus(state, gameEndText(*exitCode), *exitCode != 0);
}

void releaseGame(LauncherState& state) {
  // Gives up the handle without ending the game; with no game held, or on a second call, nothing
  // happens.
  if (state.gameProcess) processRelease(*state.gameProcess);
  state.gameProcess.reset();
}
