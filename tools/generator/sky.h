#pragma once
// The sky panorama: an equirectangular evening harbour sky in linear radiance, and its file.

#include "common.h"

namespace gen {

struct HdrPicture {
  int width = 0, height = 0;
  std::vector<Rgb> texels;  // linear radiance, rows from the zenith down
};

HdrPicture makeSky(int width, int height);

// Radiance RGBE with new-style run-length rows (-Y height +X width).
void writeRadiance(const std::filesystem::path& path, const HdrPicture& sky);

}  // namespace gen
