#pragma once
// The program's icon for the SDL windows: the image the build draws, found from the programs'
// folder as the programs find their other files.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/image.h"

struct SDL_Window;

// Where the icon may lie, in the order they are tried: beside the programs (the player's folder),
// then the installed icon theme.
std::vector<std::filesystem::path> programIconPlaces(const std::filesystem::path& programFolder);

// Reads the icon from the first of the places that exists. False when none exists or that one
// cannot be read as an image; `problem` is then the warning line for the log.
bool programIconRead(const std::filesystem::path& programFolder, RgbaImage& icon, std::u16string& problem);

// Gives the window the program's icon; false, with the warning line, when the window keeps none.
bool programIconApply(SDL_Window* window, std::u16string& problem);
