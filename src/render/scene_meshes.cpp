// GPU meshes of the vehicles, items and interiors from their vertex lists.

#include "city/city.h"
#include "render/renderer.h"

namespace {

// Hands over only a byte view, so the list needs to live just for the call; with no indices
// passed, createMesh makes them itself.
GpuMesh upload(Renderer& renderer, const VertexList& vertices) {
  return createMesh(renderer, std::as_bytes(std::span(vertices)));
}

// N is deduced from both arrays, so a mesh array and a list array of different lengths do not
// compile. Order carries over: traffic variant 2 with damage state 4 is list 22 and lands in mesh
// 22.
template <std::size_t N>
void uploadAll(Renderer& renderer, std::array<GpuMesh, N>& meshes, const std::array<VertexList, N>& lists) {
  for (std::size_t i = 0; i < N; ++i) meshes[i] = upload(renderer, lists[i]);
}

}  // namespace

SceneMeshes createSceneMeshes(Renderer& renderer, const VehicleMeshes& vehicles, const ItemMeshes& items,
                              std::span<const InteriorMesh> interiors) {
  // If an upload raises part way, unwinding destroys this local and the GpuMesh destructors
  // release what was already uploaded.
  SceneMeshes meshes;
  uploadAll(renderer, meshes.playerBodies, vehicles.playerBodies);
  uploadAll(renderer, meshes.playerDoors, vehicles.playerDoors);
  uploadAll(renderer, meshes.playerWheels, vehicles.playerWheels);
  meshes.brakeLamps = upload(renderer, vehicles.brakeLamps);
  meshes.reverseLamps = upload(renderer, vehicles.reverseLamps);
  uploadAll(renderer, meshes.trafficBodies, vehicles.trafficBodies);
  meshes.trafficWheels = upload(renderer, vehicles.trafficWheels);
  meshes.policeBody = upload(renderer, vehicles.policeBody);
  uploadAll(renderer, meshes.policeLenses, vehicles.policeLenses);
  uploadAll(renderer, meshes.weapons, vehicles.weapons);
  meshes.tracer = upload(renderer, items.tracer);
  meshes.muzzleFlash = upload(renderer, items.muzzleFlash);
  meshes.objectiveMarker = upload(renderer, items.objectiveMarker);
  meshes.parcel = upload(renderer, items.parcel);
  meshes.quayMast = upload(renderer, items.quayMast);
  meshes.mastLight = upload(renderer, items.mastLight);
  // The span's length is known only at run time, so both sizes bound the loop: two interiors leave
  // the third mesh empty, and a fourth would be ignored.
  for (std::size_t i = 0; i < meshes.interiors.size() && i < interiors.size(); ++i)
    meshes.interiors[i] = upload(renderer, interiors[i].vertices);
  return meshes;
}
