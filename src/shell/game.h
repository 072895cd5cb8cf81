#pragma once
// The one record that holds the whole state of a running game. The entry point creates it on its
// own stack frame, startGame fills it and shutdownGame empties it; nothing else has a lifetime.
// Each subsystem's group is a record declared, with its lifetime, in that subsystem's header.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "city/city.h"
#include "render/renderer.h"
#include "shell/shell.h"
#include "sim/sim.h"
#include "story/story.h"
#include "ui/ui.h"

struct Game {
  ShellWindow shell;
  InputState input;
  TextPanels panels;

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

  RenderWorld world;

  Player player;
  Camera camera;
  PlayerCar playerCar;

  // Interiors — built at start-up step 10, read-only afterwards.
  std::array<InteriorMesh, 3> interiors;               // café, workshop, office; vertices emptied once uploaded
  std::vector<InteriorCollision> interiorCollisions;  // the rooms' walkable rectangles and furniture

  Crowd crowd;
  Traffic traffic;
  Combat combat;
  Police police;
  WorldClock clock;
  CinematicState cinematic;
  Progress progress;
  InterfaceState ui;
};

// The running game while the main loop runs; null before start-up finished and after it ended.
extern Game* activeGame;
