// Start-up and shut-down of the game record, and the command line that chooses how it starts.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <future>
#include <system_error>

#include "assets/assets.h"
#include "audio/audio.h"
#include "city/city.h"
#include "log/log.h"
#include "pack_key.h"
#include "platform/background.h"
#include "platform/folders.h"
#include "platform/memory.h"
#include "render/renderer.h"
#include "shell/game.h"
#include "shell/shell.h"
#include "sim/sim.h"
#include "story/story.h"
#include "text/utf.h"
#include "ui/ui.h"

// ----------------------------------------------------------------------------------------------
// The command line: the quality and full screen the game starts with.

StartOptions parseCommandLine(const std::vector<std::u16string>& arguments) {
  StartOptions options;
  for (const std::u16string& argument : arguments) {
    if (argument == u"--quality=low") options.quality = 0;
    else if (argument == u"--quality=high") options.quality = 2;
    else if (argument == u"--fullscreen") options.fullscreen = true;
  }
  return options;
}

// ----------------------------------------------------------------------------------------------
// Start-up and shut-down of the game record.

namespace {

const char16_t* qualityName(int quality) {
  if (quality == 0) return u"Calidad baja";
  if (quality == 2) return u"Calidad alta";
  return u"Calidad media";
}

// Without a folder the game still runs; progress just cannot be kept.
void locateSaveFile(std::filesystem::path& savePath) {
  const auto folder = gameDataFolder(folderLocalData());
  if (!folder) return;
  std::error_code error;
  std::filesystem::create_directories(*folder, error);
  if (error) return;
  savePath = *folder / "partida-native.ini";
}

void setOpeningWeather(WorldClock& clock, const Progress& progress) {
  if (!progress.prologueDone) {
    clock.timeOfDay = 18.666666f;
  } else if (!progress.prologueEndingSeen) {
    clock.timeOfDay = 19.1f;
  } else {
    return;
  }
  clock.weather = Weather::rain;
  clock.weatherBlend = 0.78f;
}

void showFirstScene(Game& game) {
  if (!game.progress.openingSeen) {
    startCinematic(game, cinematics::opening);
  } else if (game.progress.prologueDone && !game.progress.prologueEndingSeen) {
    startCinematic(game, cinematics::beaconBack);
  } else {
    postNotification(game.ui, game.progress.prologueDone ? u"Duv Izezuze · Exploración libre"
                                             : u"Continúa desde el último punto guardado.");
  }
}

// The pack's textures, sky and figures straight into the renderer (the pack wipes its plaintext).
void loadPack(Game& game, int quality) {
  Renderer& renderer = game.renderer;
  PackAssetSink sink;
  sink.texture = [&renderer](const TextureSlot& slot, const RgbaImage& image) {
    const GpuImageFormat format =
        slot.srgb ? GpuImageFormat::srgb : slot.redOnly ? GpuImageFormat::redMask : GpuImageFormat::linear;
    uploadTexture(renderer, slot.slot, image.width, image.height, image.pixels, format);
  };
  sink.sky = [&renderer](const HdrImage& sky) {
    const std::span<const float> texels(reinterpret_cast<const float*>(sky.texels.data()), sky.texels.size() * 4);
    uploadSky(renderer, sky.width, sky.height, texels);
  };
  sink.mesh = [&game](std::size_t figure, VertexList vertices) {
    // The police officers wear a repainted copy of the first civilian.
    if (figure == 1) {
      const VertexList officer = buildOfficerFigure(vertices);
      game.world.officerMesh = createMesh(game.renderer, std::as_bytes(std::span(officer)));
    }
    GpuMesh mesh = createMesh(game.renderer, std::as_bytes(std::span(vertices)));
    (figure == 0 ? game.world.playerMesh : game.world.civilianMeshes[figure - 1]) = std::move(mesh);
  };
  loadPackAssets(gameFolder(), packKey, quality, sink);
  logEvent(game.panels, logInformation, u"Paquete de recursos autenticado · 5 modelos civiles cargados.");
}

// The outdoor city and its sectors are pure computation: they are built on a worker while the
// renderer starts and the pack loads, and joined here, in their place among the steps (a failure
// of them surfaces here too).
struct CityBuild {
  CityGeometry city;
  std::vector<SectorGeometry> sectors;
};

std::future<CityBuild> startCity() {
  return startInBackground([] {
    CityBuild build;
    buildCity(build.city);
    build.sectors = buildSectors(build.city.vertices);
    return build;
  });
}

// The outdoor city, then its GPU sectors.
void buildWorld(Game& game, std::future<CityBuild>& city) {
  CityBuild build = city.get();
  game.city = std::move(build.city);
  game.world.citySectors = createCitySectors(game.renderer, build.sectors);
  logEvent(game.panels, logInformation,
           u"Duv Izezuze · " + decimalText(static_cast<long long>(triangleCount(game.city.vertices))) +
               u" triángulos · " + decimalText(static_cast<long long>(game.world.citySectors.size())) +
               u" sectores.");
  // The sectors hold the triangles now; only the obstacles and lamps stay on the CPU.
  game.city.vertices = VertexList{};
}

// The rooms, the cars, weapons and items, then the people of the city.
void buildInteriorsAndFigures(Game& game) {
  game.interiorCollisions.clear();
  for (std::int32_t index = 0; index < static_cast<std::int32_t>(game.interiors.size()); ++index) {
    game.interiors[index] = buildInterior(index);
    game.interiorCollisions.push_back(interiorCollision(index, game.interiors[index]));
  }
  game.world.sceneMeshes = createSceneMeshes(game.renderer, buildVehicleMeshes(), buildItemMeshes(), game.interiors);
  // The GPU holds the rooms' triangles now; their furniture and lights stay on the CPU.
  for (InteriorMesh& interior : game.interiors) interior.vertices = VertexList{};
  buildPoliceGrid(game.police.policeGrid, game.city.cityObstacles);
  placeCivilians(game.crowd.civilians, game.crowd.plazaFigures, game.city.cityObstacles, groundHeight);
  game.traffic.trafficCars = createTrafficCars();
}

// For end-to-end views only: MQ_VIEW="eyeX,eyeY,eyeZ,targetX,targetY,targetZ[,hour[,rain[,room]]]"
// in the environment places the camera (and the player under its target), sets the clock and
// rain and optionally puts the player in interior `room`; without it nothing changes.
void applyViewFromEnvironment(Game& game) {
  const char* text = std::getenv("MQ_VIEW");
  if (text == nullptr) return;
  float v[9] = {0, 0, 0, 0, 0, 0, game.clock.timeOfDay, game.clock.weatherBlend, -1};
  const int count = std::sscanf(text, "%f,%f,%f,%f,%f,%f,%f,%f,%f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                                &v[6], &v[7], &v[8]);
  if (count < 6) return;
  game.camera.cameraEye = {v[0], v[1], v[2]};
  game.camera.cameraTarget = {v[3], v[4], v[5]};
  game.player.playerPos = {v[3], groundHeight({v[3], 0, v[5]}), v[5]};
  game.clock.timeOfDay = v[6];
  game.clock.weatherBlend = v[7];
  game.clock.weather = v[7] > 0.7f ? Weather::rain : (v[7] > 0.3f ? Weather::cloudy : Weather::clear);
  game.player.interiorIndex = static_cast<std::int32_t>(v[8]);
  if (game.player.interiorIndex >= 0) game.player.playerPos.y = 0;
}

void runStartupSteps(Game& game, PlatformWindow* window, const StartOptions& options) {
  game.shell.window = window;
  memoryReturnLargeBlocks();
  std::future<CityBuild> city = startCity();
  // The opening and closing music end with their cinematics.
  createAudioEngine(game.audio, cinematicSeconds(1), cinematicSeconds(5));
  createRenderer(game.renderer, window, options.quality);
  createOverlay(game.overlay, game.renderer.device);
  importPreviousLog(game.panels);
  logEvent(game.panels, logInformation, u"Marvessa Quentos 0.6 · arranque");
  logEvent(game.panels, logInformation, std::u16string(gpuInterfaceName()) + u" · " + adapterName(game.renderer));
  logEvent(game.panels, logInformation, qualityName(options.quality));
  std::u16string iconProblem;
  if (!windowSetIcon(window, iconProblem)) logEvent(game.panels, logWarning, iconProblem);
  loadPack(game, options.quality);
  buildWorld(game, city);
  buildInteriorsAndFigures(game);
  locateSaveFile(game.savePath);
  loadProgress(game.progress, game.savePath);
  if (!windowRegisterRawMouse(window)) logEvent(game.panels, logWarning, windowRawMouseRefusedText());
  if (options.fullscreen) toggleFullscreen(game.shell);
  openStory(game);
  applyViewFromEnvironment(game);
  finishMaterialPrograms(game.renderer);
  // What the start-up's threads freed stays with the allocator unless it is handed back.
  memoryReleaseFreed();
  // A low-quality frame without a graphics card is bound by the drawing thread, and taking its
  // blocks from the system again each frame cost it a third of its time. Higher qualities are
  // bound by the rasteriser's threads: keeping their frames' blocks cost 30 MB for no speed, and
  // they hand back in play what the frames leave free.
  if (options.quality == 0) {
    memoryKeepFrameBlocks();
  } else {
    game.shell.returnsFreedMemory = true;
  }
}

}  // namespace

void openStory(Game& game) {
  returnToCheckpoint(game);
  setOpeningWeather(game.clock, game.progress);
  showFirstScene(game);
}

void startGame(Game& game, PlatformWindow* window, const StartOptions& options) {
  try {
    runStartupSteps(game, window, options);
  } catch (...) {
    // Programs still compiling belong to the renderer's step: their failure comes first.
    std::exception_ptr failure = std::current_exception();
    try {
      finishMaterialPrograms(game.renderer);
    } catch (...) {
      failure = std::current_exception();
    }
    shutdownGame(game);
    std::rethrow_exception(failure);
  }
}

void shutdownGame(Game& game) {
  if (game.shell.window != nullptr) releaseMouseCapture(game.shell);
  shutdownOverlay(game.overlay);
  shutdownRenderer(game.renderer);
  game.world.drawList.clear();
  game.world.citySectors.clear();
  game.world.sceneMeshes = SceneMeshes{};
  game.world.playerMesh = GpuMesh{};
  for (GpuMesh& mesh : game.world.civilianMeshes) mesh = GpuMesh{};
  game.world.officerMesh = GpuMesh{};
  game.ui.notificationText.clear();
  game.traffic.trafficCars.clear();
  game.police.policeCars.clear();
  game.police.policeOfficers.clear();
  game.police.policeGrid = PathGrid{};
  game.crowd.civilians.clear();
  game.interiors = {};
  game.interiorCollisions.clear();
  game.city = CityGeometry{};
  destroyAudioEngine(game.audio);
  game.panels.chatInput.clear();
  game.panels.chatUnsentLine.clear();
  game.panels.consoleEntries.clear();
  game.panels.chatLines.clear();
  game.panels.chatHistory.clear();
  game.panels.pendingAdminActions.clear();
  game.savePath.clear();
}
