// The six administration actions of the "/admin" panel; each ends with its message as a banner
// and a log line.

#include "log/log.h"
#include "shell/game.h"
#include "sim/sim.h"
#include "story/story.h"

namespace {

// Runs one administration action picked by number and reports its result. runAdminAction hands the
// number to runAction, whose helper changes the clock, combat, police or player state at once and
// returns the message to show. An empty message means that nothing ran, so neither banner nor log
// line follows.
std::u16string stepWeather(WorldClock& clock) {
  static constexpr const char16_t* names[] = {u"Despejado", u"Nublado", u"Lluvia"};
  clock.weather = nextWeather(clock.weather);
  // Jumps the blend straight to its target; advanceSky alone would ease towards it over several
  // updates.
  clock.weatherBlend = weatherBlendTarget(clock.weather);
  // The weather's value indexes names, so both must keep the same order and length.
  return std::u16string(u"Clima: ") + names[static_cast<std::size_t>(clock.weather)];
}

std::u16string nextTimeOfDay(WorldClock& clock) {
  stepTimeOfDay(clock);
  // Reads the hour already stepped: 10.8 becomes 17.55 and reports the sunset, 21.3 wraps to 10.8
  // and reports the day.
  if (clock.timeOfDay < 14) return u"Hora: día";
  return clock.timeOfDay < 19 ? u"Hora: atardecer" : u"Hora: noche";
}

std::u16string restorePlayer(Combat& combat) {
  restoreCombat(combat);
  return u"Salud y munición restauradas.";
}

std::u16string switchPatrols(Police& police) {
  return togglePatrols(police) ? u"Patrullas activadas en esta partida." : u"Patrullas desactivadas en esta partida.";
}

std::u16string moveToCheckpoint(Game& game) {
  endPursuit(game.police);
  game.combat.respawnTimer = 0;
  returnToCheckpoint(game);
  // The checkpoint moved the follow camera; a running cinematic keeps its own.
  if (game.cinematic.cinematicId != cinematics::none) applyShot(game.cinematic, game.camera);
  return u"Jugador en el punto de control.";
}

std::u16string runAction(Game& game, std::int32_t action) {
  switch (action) {
    case 0: return stepWeather(game.clock);
    case 1: return nextTimeOfDay(game.clock);
    case 2: endPursuit(game.police); return u"Búsqueda policial cancelada.";
    case 3: return restorePlayer(game.combat);
    case 4: return switchPatrols(game.police);
    case 5: return moveToCheckpoint(game);
    default: return {};
  }
}

}  // namespace

// Rows follow the case numbers of runAction: row 2 describes case 2, which ends the pursuit.
// Reorder both together.
const std::array<AdminAction, 6> adminActions = {{
    {u"Cambiar el clima", u"Alterna entre despejado, nublado y lluvia."},
    {u"Cambiar la hora", u"Alterna entre día, atardecer y noche."},
    {u"Quitar las estrellas", u"Da por terminada la búsqueda actual."},
    {u"Restaurar al jugador", u"Recupera la salud y la munición."},
    {u"Activar o desactivar patrullas", u"Cambia la respuesta policial de esta partida."},
    {u"Volver al punto de control", u"Mueve al jugador al punto de regreso de la historia."},
}};

void runAdminAction(Game& game, std::int32_t action) {
  const std::u16string message = runAction(game, action);
  if (message.empty()) return;
  game.panels.adminLastMessage = u"[Admin] " + message;
  postNotification(game.ui, message);
  logEvent(game.panels, logInformation, game.panels.adminLastMessage);
}
