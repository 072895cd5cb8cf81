#pragma once
// A fresh folder under the system's temporary folder, removed with its contents afterwards.

#include <filesystem>
#include <random>
#include <string>

struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    // A random name that is not taken yet; create_directory reports whether it made the folder.
    std::random_device random;
    do {
      path = std::filesystem::temp_directory_path() / ("launcher-test-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(path));
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
};
