// The character mesh reader: the triangulated Wavefront OBJ subset (v, vt, vn, f a/b/c).

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "assets/assets.h"

namespace {

[[noreturn]] void invalid() { throw std::runtime_error("Formato OBJ de personaje inválido"); }

struct ObjLists {
  std::vector<Float3> positions, normals;
  std::vector<std::array<float, 2>> texcoords;
};

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Reads `count` finite floats after `text`; false when any of them does not parse.
template <std::size_t count>
bool readFloats(const char* text, std::array<float, count>& values) {
  for (float& value : values) {
    char* end = nullptr;
    value = std::strtof(text, &end);
    // "nan", "inf" and numbers beyond a float would poison the bounds and the shading.
    if (end == text || !std::isfinite(value)) return false;
    text = end;
  }
  return true;
}

// A positive whole number; `text` moves past it.
std::size_t readIndex(const char*& text) {
  if (!std::isdigit(static_cast<unsigned char>(*text))) invalid();
  std::size_t value = 0;
  while (std::isdigit(static_cast<unsigned char>(*text))) {
    value = value * 10 + std::size_t(*text++ - '0');
    if (value > 0xFFFFFFFFu) invalid();  // far beyond any list: the range check would fail anyway
  }
  return value;
}

// The entry an index names: 1-based, and only entries read before this line count.
template <typename T>
const T& entry(const std::vector<T>& list, std::size_t index) {
  if (index == 0 || index > list.size()) invalid();
  return list[index - 1];
}

Vertex readCorner(const char*& text, const ObjLists& lists) {
  while (isSpace(*text)) ++text;
  const std::size_t p = readIndex(text);
  if (*text++ != '/') invalid();
  const std::size_t t = readIndex(text);
  if (*text++ != '/') invalid();
  const std::size_t n = readIndex(text);
  if (*text != '\0' && !isSpace(*text)) invalid();
  const std::array<float, 2>& uv = entry(lists.texcoords, t);
  Vertex vertex;
  vertex.position = entry(lists.positions, p);
  vertex.normal = entry(lists.normals, n);
  vertex.color = {1, 1, 1};
  vertex.material = {0.72f, 0, 0, shadingCharacterSkin};
  vertex.texcoord = {uv[0], 1 - uv[1]};
  return vertex;
}

void readLine(const std::string& line, ObjLists& lists, VertexList& vertices) {
  std::size_t start = 0;
  while (start < line.size() && isSpace(line[start])) ++start;
  std::size_t end = start;
  while (end < line.size() && !isSpace(line[end])) ++end;
  const std::string_view token(line.data() + start, end - start);
  const char* rest = line.c_str() + end;
  std::array<float, 3> three;
  std::array<float, 2> two;
  if (token == "v" && readFloats(rest, three)) lists.positions.push_back({three[0], three[1], three[2]});
  else if (token == "vn" && readFloats(rest, three)) lists.normals.push_back({three[0], three[1], three[2]});
  else if (token == "vt" && readFloats(rest, two)) lists.texcoords.push_back(two);
  else if (token == "f")
    for (int corner = 0; corner < 3; ++corner) vertices.push_back(readCorner(rest, lists));
}

}  // namespace

VertexList readCharacterObj(std::span<const std::uint8_t> bytes) {
  ObjLists lists;
  VertexList vertices;
  std::size_t position = 0;
  while (position < bytes.size()) {
    std::size_t end = position;
    while (end < bytes.size() && bytes[end] != '\n') ++end;
    const std::string line(reinterpret_cast<const char*>(bytes.data()) + position, end - position);
    if (line.size() >= 2) readLine(line, lists, vertices);
    position = end + 1;
  }
  if (vertices.empty()) throw std::runtime_error("Malla de personaje vacía");
  return vertices;
}
