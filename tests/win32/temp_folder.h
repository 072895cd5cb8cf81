#pragma once
// A fresh folder under the system's temporary folder, removed with its contents afterwards.

#include <filesystem>
#include <random>
#include <string>

struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    std::random_device random;
    do {
      path = std::filesystem::temp_directory_path() / ("mq-win32-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(path));
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
};
