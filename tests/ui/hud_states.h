#pragma once
// Named game states that show every block of the heads-up display and the menus, shared by the snapshot
// program and the overlay benchmark.

#include <string>
#include <vector>

#include "shell/game.h"

struct HudState {
  std::string name;
  void (*set)(Game& game);
};

const std::vector<HudState>& hudStates();
