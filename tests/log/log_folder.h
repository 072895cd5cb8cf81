#pragma once
// A private data folder for one test: MQ_DATA_HOME, which both platform layers honour, points into
// a fresh temporary folder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

// Sets a variable of the test process's own environment (the C library has no common call).
inline void setTestVariable(const char* name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

class LogFolder : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    do {
      root = std::filesystem::temp_directory_path() / ("mq-log-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(root));
    setTestVariable("MQ_DATA_HOME", root.string());
    folder = root / "Tornavel" / "Marvessa Quentos";
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  std::string read(const std::filesystem::path& path) const {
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
