#include "platform/linux/program_icon.h"

#include <SDL.h>

#include <fstream>
#include <system_error>

#include "platform/folders.h"
#include "text/utf.h"

namespace {

// Relative to the programs' folder (both set by the build): beside the programs, as the player's
// folder carries it, then where the install puts it for the desktop's icon theme.
constexpr const char* relativePlaces[] = {MQ_ICON_BESIDE, MQ_ICON_INSTALLED};

// Through the stream's own read, which turns a failed read (a folder in the file's place) into
// its error state instead of an exception.
bool readBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return false;
  std::ifstream file(path, std::ios::binary);
  bytes.resize(size);
  return file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size)) && file.gcount() == std::streamsize(size);
}

std::u16string pathText(const std::filesystem::path& path) { return utf16FromUtf8OrLatin1(path.string()); }

}  // namespace

std::vector<std::filesystem::path> programIconPlaces(const std::filesystem::path& programFolder) {
  std::vector<std::filesystem::path> places;
  for (const char* relative : relativePlaces) places.push_back((programFolder / relative).lexically_normal());
  return places;
}

bool programIconRead(const std::filesystem::path& programFolder, RgbaImage& icon, std::u16string& problem) {
  if (programFolder.empty()) {
    problem = u"No se pudo localizar la carpeta del programa para leer su icono; la ventana queda sin icono.";
    return false;
  }
  const std::vector<std::filesystem::path> places = programIconPlaces(programFolder);
  for (const std::filesystem::path& place : places) {
    std::error_code error;
    if (!std::filesystem::exists(place, error)) continue;
    std::vector<std::uint8_t> bytes;
    if (readBytes(place, bytes) && imageDecode(bytes, icon).code == 0) return true;
    problem = u"No se pudo leer el icono del programa (" + pathText(place) + u"); la ventana queda sin icono.";
    return false;
  }
  problem = u"Falta el icono del programa (" + pathText(places.front()) + u"); la ventana queda sin icono.";
  return false;
}

bool programIconApply(SDL_Window* window, std::u16string& problem) {
  RgbaImage icon;
  if (!programIconRead(folderProgram(), icon, problem)) return false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), int(icon.width), int(icon.height), 32,
                                                            int(icon.width * 4), SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    problem = u"No se pudo usar el icono del programa (" + utf16FromUtf8OrLatin1(SDL_GetError()) +
              u"); la ventana queda sin icono.";
    return false;
  }
  // SDL copies the pixels into the window's own icon.
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
  return true;
}
