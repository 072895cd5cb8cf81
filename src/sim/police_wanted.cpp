// The wanted level: raising it, ending the pursuit and the arrest.

#include <algorithm>

#include "log/log.h"
#include "shell/game.h"
#include "sim/police_local.h"
#include "sim/sim.h"
#include "text/utf.h"

float contactTime(std::int32_t stars) { return 7 + 0.7f * static_cast<float>(stars); }

// Never lowers the level, and even a level of 0 gives one star. A repeated crime still refreshes
// the last known position and the contact time, but only a changed level is logged.
void raiseWanted(Game& game, std::int32_t level) {
  if (!game.police.patrolsEnabled) return;
  const std::int32_t before = game.police.wantedLevel;
  if (before == 0) {
    // Only a new pursuit gets this delay; raising a running one leaves the spawn timer alone.
    game.police.policeSpawnTimer = 2.6f;
    postNotification(game.ui, u"Policía avisada. Tienes tiempo para alejarte.");
  }
  game.police.wantedLevel = std::clamp(std::max(before, level), 1, 5);
  game.police.policeInSight = true;
  game.police.policeLastKnownPos = playerBodyPosition(game.player, game.playerCar);
  game.police.policeContactTimer = contactTime(game.police.wantedLevel);
  if (game.police.wantedLevel != before) {
    logEvent(game.panels, logInformation,
             u"Búsqueda policial · " + decimalText(game.police.wantedLevel) + u" estrella(s).");
  }
}

// Keeps the patrol switch, the spawn counter and the grid. The zeroed path timer makes the next
// pursuit rebuild its field in the first step.
void endPursuit(Police& police) {
  police.wantedLevel = 0;
  police.policeInSight = false;
  police.policeOfficers.clear();
  police.policeCars.clear();
  police.policeContactTimer = 0;
  police.policePathTimer = 0;
  police.policeSpawnTimer = 0;
}

bool togglePatrols(Police& police) {
  police.patrolsEnabled = !police.patrolsEnabled;
  if (!police.patrolsEnabled) endPursuit(police);
  return police.patrolsEnabled;
}

void arrestPlayer(Game& game) {
  // Invalidates every reference to an officer or police car, so callers must return at once.
  endPursuit(game.police);
  holsterWeapon(game.combat);
  game.combat.respawnTimer = 3.35f;
  stopCar(game);
  logEvent(game.panels, logInformation, u"Detención. Se mantuvo el punto de guardado.");
}
