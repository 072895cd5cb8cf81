#pragma once
// The program's icon: the harbour's last beacon at dusk on a rounded tile, drawn afresh at each
// size (small sizes leave out the details that would only blur), and its Windows icon file.

#include "common.h"

namespace gen {

// The sizes of the desktop icon theme (pixels, square), smallest first.
inline constexpr int iconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// The icon at `size` × `size` pixels with a transparent surround.
Picture drawIcon(int size);

// A Windows icon file holding each picture (square, 256 pixels at most): bitmaps below 256
// pixels, a PNG image at 256.
void writeIco(const std::filesystem::path& path, const std::vector<Picture>& pictures);

}  // namespace gen
