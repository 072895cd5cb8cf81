// The character mesh reader over any bytes.

#include <stdexcept>

#include "assets/assets.h"
#include "fuzz.h"

// Feeds any bytes to the character mesh reader, which must either return whole triangles or throw
// a runtime_error with a listed message; any other exception escapes and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const VertexList vertices = readCharacterObj({data, size});
    require(!vertices.empty() && vertices.size() % 3 == 0, "an accepted mesh is whole triangles");
  } catch (const std::runtime_error& error) {
    require(oneOf(error.what(), {"Formato OBJ de personaje inválido", "Malla de personaje vacía"}),
            "the mesh fails only with its own messages");
  }
  return 0;
}
