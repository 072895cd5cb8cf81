/*
 * Gives each test a log of its own by pointing the program-wide log folder at a new temporary
 * folder in SetUp and detaching it again in TearDown. Only the temporary root is created, so the
 * log has to make the game's folder itself, unless a test calls write first.
 */
#pragma once
// A private data folder for one test: the log writes into the game's folder inside a fresh
// temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "log/log.h"

class LogFolder : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    // create_directory returns false when the name is already taken, and another number is tried.
    do {
      root = std::filesystem::temp_directory_path() / ("mq-log-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(root));
    folder = root / "Tornavel" / "Marvessa Quentos";
    logSetFolder(gameDataFolder(root));
  }
  void TearDown() override {
    // Detached before the folder goes, so that a later line cannot create it again.
    logSetFolder(std::nullopt);
    std::filesystem::remove_all(root);
  }

  std::string read(const std::filesystem::path& path) const {
    // A file that cannot be opened reads as an empty string.
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  }
  void write(const std::filesystem::path& path, const std::string& bytes) const {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  std::filesystem::path root;
  std::filesystem::path folder;
};
