// Seals the generated asset files into the encrypted resource pack.
// Usage: mq_pack_builder <key: 64 hex digits> <output pack> <21 record files in record order>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "assets/assets.h"

namespace {

PackKey parseKey(const std::string& hex) {
  if (hex.size() != 64 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    throw std::runtime_error("the key must be 64 hex digits");
  PackKey key{};
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = std::uint8_t(std::stoi(hex.substr(i * 2, 2), nullptr, 16));
  return key;
}

std::vector<std::uint8_t> readFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.empty()) throw std::runtime_error(std::string("empty record file ") + path);
  return bytes;
}

// Writes beside the target and renames, so an interrupted build never leaves half a pack.
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  const std::filesystem::path partial = path.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + partial.string());
  }
  std::filesystem::rename(partial, path);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc != 3 + int(packRecordCount)) throw std::runtime_error("usage: mq_pack_builder KEY OUTPUT RECORD0..RECORD20");
    std::vector<std::vector<std::uint8_t>> records;
    for (int i = 3; i < argc; ++i) records.push_back(readFile(argv[i]));
    writeFile(argv[2], sealPack(records, parseKey(argv[1])));
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "mq_pack_builder: %s\n", error.what());
    return 1;
  }
}
