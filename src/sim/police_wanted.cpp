// The wanted level: raising it, ending the pursuit and the arrest.

#include <algorithm>

#include "log/log.h"
#include "shell/game.h"
#include "sim/police_local.h"
#include "sim/sim.h"
#include "text/utf.h"

namespace {

// Holds the transitions of a pursuit: a crime starts or strengthens it, and losing contact or
// being arrested ends it through the same reset. Clearing the officer list destroys its elements,
// so a caller in the middle of a loop over them must stop at once.
void clearPolice(Game& game) {
  game.wantedLevel = 0;
  game.policeInSight = false;
  game.policeOfficers.clear();
  game.policeCars.clear();
  game.policeContactTimer = 0;
  game.policePathTimer = 0;
  game.policeSpawnTimer = 0;
}

}  // namespace

// From 7.7 s at one star to 10.5 s at five.
float contactTime(std::int32_t stars) { return 7 + 0.7f * static_cast<float>(stars); }

void raiseWanted(Game& game, std::int32_t level) {
  if (!game.patrolsEnabled) return;
  const std::int32_t before = game.wantedLevel;
  if (before == 0) {
    // Only the first crime sets this delay; later ones do not postpone the officers.
    game.policeSpawnTimer = 2.6f;
    postNotification(game, u"Policía avisada. Tienes tiempo para alejarte.");
  }
  // The level never drops here: a request for 2 during a 4-star pursuit leaves 4, though it still
  // renews the position and the contact time.
  game.wantedLevel = std::clamp(std::max(before, level), 1, 5);
  game.policeInSight = true;
  game.policeLastKnownPos = playerBodyPosition(game);
  game.policeContactTimer = contactTime(game.wantedLevel);
  if (game.wantedLevel != before) {
    logEvent(game, logInformation,
             u"Búsqueda policial · " + decimalText(game.wantedLevel) + u" estrella(s).");
  }
}

void endPursuit(Game& game) { clearPolice(game); }

void arrestPlayer(Game& game) {
  clearPolice(game);
  equipWeapon(game, 0);
  game.aiming = false;
  game.respawnTimer = 3.35f;
  stopCar(game);
  logEvent(game, logInformation, u"Detención. Se mantuvo el punto de guardado.");
}
