// The character OBJ reader: what it takes from each line and every way a mesh is refused.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "assets/assets.h"

namespace {

std::array<float, 3> xyz(Float3 p) { return {p.x, p.y, p.z}; }

VertexList read(const std::string& text) {
  return readCharacterObj(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string failure(const std::string& text) {
  try {
    read(text);
    return "read";
  } catch (const std::runtime_error& error) {
    return error.what();
  }
}

const std::string lists =
    "# three corners and a fourth\n"
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
    "vt 0.25 0.9\nvt 1 0\nvt 1 1\nvt 0 1\n"
    "vn 0 0 1\nvn 0 0 -1\nvn 1 0 0\nvn 0 1 0\n";

TEST(ReadCharacterObj, BuildsTexturedSkinVerticesWithTheVerticalFlip) {
  const VertexList mesh = read(lists + "o body\ng torso\ns 1\nusemtl skin\nf 1/1/1 2/2/2 3/3/3\n");
  ASSERT_EQ(mesh.size(), 3u);
  EXPECT_EQ(xyz(mesh[0].position), (std::array<float, 3>{0, 0, 0}));
  EXPECT_EQ(xyz(mesh[1].position), (std::array<float, 3>{1, 0, 0}));
  EXPECT_EQ(xyz(mesh[2].normal), (std::array<float, 3>{1, 0, 0}));
  EXPECT_FLOAT_EQ(mesh[0].texcoord[0], 0.25f);
  EXPECT_FLOAT_EQ(mesh[0].texcoord[1], 0.1f);
  EXPECT_EQ(mesh[2].texcoord, (std::array<float, 2>{1, 0}));
  for (const Vertex& v : mesh) {
    EXPECT_EQ(xyz(v.color), (std::array<float, 3>{1, 1, 1}));
    EXPECT_EQ(v.material, (std::array<float, 4>{0.72f, 0, 0, 7}));
  }
}

TEST(ReadCharacterObj, FourCornersGiveOneTriangleFromTheFirstThree) {
  const VertexList mesh = read(lists + "f 1/1/1 2/2/2 3/3/3 4/4/4\r\nf 4/4/4 3/3/3 2/2/2\r\n");
  ASSERT_EQ(mesh.size(), 6u);
  EXPECT_EQ(xyz(mesh[2].position), (std::array<float, 3>{1, 1, 0}));
  EXPECT_EQ(xyz(mesh[3].position), (std::array<float, 3>{0, 1, 0}));
}

TEST(ReadCharacterObj, MalformedCornersFailTheMesh) {
  for (const char* face : {"f 1//1 2//2 3//3", "f 1/1 2/2 3/3", "f 1 2 3", "f -1/-1/-1 2/2/2 3/3/3",
                           "f +1/1/1 2/2/2 3/3/3", "f 0/1/1 2/2/2 3/3/3", "f 1/1/1 2/2/2", "f 1/1/1 2/2/2 3/x/3",
                           "f 1/1/1/1 2/2/2 3/3/3", "f 1/1/5 2/2/2 3/3/3", "f 1/5/1 2/2/2 3/3/3",
                           "f 9/1/1 2/2/2 3/3/3", "f 99999999999999999999/1/1 2/2/2 3/3/3"})
    EXPECT_EQ(failure(lists + face + "\n"), "Formato OBJ de personaje inválido") << face;
}

// A line whose numbers are not finite does not parse, so it adds no entry: a face naming the
// entry it would have been fails the mesh.
TEST(ReadCharacterObj, NumbersThatAreNotFiniteAddNoEntry) {
  struct Case {
    const char* line;
    const char* face;  // names the fifth entry of the line's list
  } cases[] = {{"v nan 0 0", "f 5/1/1 2/2/2 3/3/3"}, {"v 0 inf 0", "f 5/1/1 2/2/2 3/3/3"},
               {"v 0 0 -1e40", "f 5/1/1 2/2/2 3/3/3"}, {"vt 1e39 0", "f 1/5/1 2/2/2 3/3/3"},
               {"vn 0 0 -infinity", "f 1/1/5 2/2/2 3/3/3"}};
  for (const Case& c : cases) {
    EXPECT_EQ(failure(lists + c.line + "\n" + c.face + "\n"), "Formato OBJ de personaje inválido") << c.line;
    EXPECT_EQ(failure(lists + "v 1 2 3\nvt 0 0\nvn 0 1 0\n" + c.face + "\n"), "read") << c.face;
  }
}

TEST(ReadCharacterObj, IndicesOnlySeeEntriesReadBefore) {
  EXPECT_EQ(failure(lists + "f 1/1/5 2/2/2 3/3/3\nvn 0 0 1\n"), "Formato OBJ de personaje inválido");
  // A position line with two numbers is skipped, so the face naming a fifth position fails.
  EXPECT_EQ(failure(lists + "v 1 2\nf 5/1/1 2/2/2 3/3/3\n"), "Formato OBJ de personaje inválido");
  EXPECT_EQ(xyz(read(lists + "v 1 2\nv 5 6 7\nf 5/1/1 2/2/2 3/3/3\n")[0].position), (std::array<float, 3>{5, 6, 7}));
}

TEST(ReadCharacterObj, AMeshWithoutFacesIsEmpty) {
  EXPECT_EQ(failure(lists), "Malla de personaje vacía");
  EXPECT_EQ(failure(""), "Malla de personaje vacía");
  EXPECT_EQ(failure("f\n"), "Malla de personaje vacía");  // shorter than two characters: skipped
  EXPECT_EQ(failure("f \n"), "Formato OBJ de personaje inválido");
}

}  // namespace
