#pragma once
// A scripted player for whole-story tests: it plans routes through the city's streets and
// reaches places only through the input a player would give (held keys, key presses, mouse
// motion), stepping the game's update at a fixed time step without a window.

#include <cstdint>
#include <vector>

#include "shell/game.h"

// The streets of the built city as a 1 m grid of free cells for a body of a given clearance.
class StreetMap {
 public:
  StreetMap(const Game& game, float clearance);
  // Cell centres from near `from` to a free cell within `within` metres of `to` (ground plane);
  // empty when no route exists. Cells within `avoidRadius` of `avoid` are not used.
  std::vector<Float3> route(Float3 from, Float3 to, float within, Float3 avoid = {}, float avoidRadius = 0) const;

 private:
  int index(int column, int row) const { return row * columns_ + column; }
  bool cellFree(int column, int row) const;
  Float3 centre(int column, int row) const;

  int columns_ = 0, rows_ = 0;
  std::vector<std::uint8_t> blocked_;
};

class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(Game& game);

  static constexpr float dt = 1.0f / 30;  // s per update

  // One update with the current keys held.
  void frame();
  // Updates for a while with nothing held.
  void wait(float seconds);
  // A key pressed and released, as the window would deliver it.
  void press(int key);
  // Plays the running cinematic to its end; false when it did not end in time.
  bool watchCinematic();
  // Walks (running) until the player is within `within` of the place; false when it failed.
  bool walkTo(Float3 place, float within);
  // Walks to the car and gets in; false when it failed.
  bool getInCar();
  // Drives until the car is within `within` of the place, then brakes to a stop.
  bool driveTo(Float3 place, float within);
  // Gets out of the car and waits for the door transition to end.
  bool getOutOfCar();

 private:
  void hold(int key, bool down);
  void releaseAll();
  void lookTowards(Float3 point);
  bool stopCarHere();

  Game& game_;
  StreetMap footMap_;
  StreetMap carMap_;
};
