#pragma once
// Pictures for people to look at: rendered views of the figures and contact sheets of the textures.

#include <utility>

#include "characters.h"
#include "sky.h"

namespace gen {

// How a figure is posed: the game's walking cycle phase (radians), walking and aiming amounts.
struct Pose {
  float phase = 0, walking = 0, aim = 0;
};

// The six figures side by side, seen from `yaw` (0: from the front), cropped to heights y0..y1,
// each in its pose (none given: standing).
Picture renderFigures(const std::vector<Figure>& figures, const Picture& atlas, float yaw, float y0, float y1,
                      int pixelsPerMetre, const std::vector<Pose>& poses = {});

struct NamedPicture {
  std::string name;
  const Picture* picture;
};

// Every texture twice by twice (to show that it tiles), with the sky panorama underneath.
Picture contactSheet(const std::vector<NamedPicture>& textures, const HdrPicture& sky);
// A full-resolution corner of every texture, as it reads from about two metres.
Picture detailSheet(const std::vector<NamedPicture>& textures);

}  // namespace gen
