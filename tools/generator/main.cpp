// The asset generator: writes every record of the resource pack into one folder, and pictures of
// them for people to check into its "views" folder; or, with --icons, the program's icon.
// Usage: mq_asset_generator <output folder>
//        mq_asset_generator --icons <output folder>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <string>

#include "icon.h"
#include "surfaces.h"
#include "views.h"

namespace {

constexpr int surfaceSize = 1024, atlasSize = 2048, skyWidth = 2048, skyHeight = 1024;

void writeText(const std::filesystem::path& path, const std::string& text) {
  // Binary mode keeps line ends as they are in the text, so Windows writes the same bytes as other
  // systems.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // A failed open leaves the stream in a failed state, so this one test covers opening as well as
  // writing.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void writeFigures(const std::filesystem::path& out, const std::filesystem::path& views) {
  const std::vector<gen::Figure> figures = gen::makeFigures();
  // Matched by index to the order of makeFigures: a change in its order or count must be repeated
  // here.
  const char* names[] = {"player", "civilian-0", "civilian-1", "civilian-2", "civilian-3", "civilian-4"};
  for (std::size_t i = 0; i < figures.size(); ++i)
    writeText(out / (std::string(names[i]) + ".obj"), gen::objText(figures[i].mesh, names[i]));
  const gen::Atlases atlases = gen::paintAtlases(figures, atlasSize);
  // The colour atlas keeps its alpha channel; the normal map is written as plain RGB.
  gen::writePng(out / "character-atlas.png", atlases.colour, true);
  gen::writePng(out / "character-normal.png", atlases.normal, false);
  // These three calls differ only in the angle: 0 for the front, a quarter turn for the side, half
  // a turn for the back.
  gen::writePng(views / "figures-front.png", gen::renderFigures(figures, atlases.colour, 0, -0.03f, 1.95f, 420), false);
  gen::writePng(views / "figures-side.png", gen::renderFigures(figures, atlases.colour, gen::pi / 2, -0.03f, 1.95f, 420), false);
  gen::writePng(views / "figures-back.png", gen::renderFigures(figures, atlases.colour, gen::pi, -0.03f, 1.95f, 420), false);
  // Side views in the game's walking cycle (a quarter cycle apart) and aiming, to judge the bands.
  const std::vector<gen::Pose> strides{{0, 1, 0}, {gen::pi / 2, 1, 0}, {gen::pi, 1, 0}, {3 * gen::pi / 2, 1, 0}, {0, 0, 1}, {gen::pi / 2, 1, 1}};
  gen::writePng(views / "figures-walking.png",
                gen::renderFigures(figures, atlases.colour, gen::pi / 2, -0.03f, 1.95f, 420, strides), false);
  gen::writePng(views / "figures-faces.png", gen::renderFigures(figures, atlases.colour, 0.45f, 1.4f, 1.92f, 1400), false);
}

// "icon-<size>.png" for every theme size and "icon.ico" with the sizes Windows shows.
void writeIcons(const std::filesystem::path& out) {
  std::filesystem::create_directories(out);
  std::vector<gen::Picture> windowsSizes;
  for (const int size : gen::iconSizes) {
    gen::Picture picture = gen::drawIcon(size);
    gen::writePng(out / ("icon-" + std::to_string(size) + ".png"), picture, true);
    // The picture is moved away only after its PNG is written. The 512-pixel size stays out
    // because writeIco throws for anything above 256, which leaves seven of the eight sizes for
    // the icon file.
    if (size <= 256) windowsSizes.push_back(std::move(picture));
  }
  gen::writeIco(out / "icon.ico", windowsSizes);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // Tested before the plain form, whose argument count check would reject these three arguments.
    if (argc == 3 && std::string(argv[1]) == "--icons") {
      writeIcons(argv[2]);
      return 0;
    }
    if (argc != 2) throw std::runtime_error("usage: mq_asset_generator [--icons] OUTPUT_FOLDER");
    const auto start = std::chrono::steady_clock::now();
    const std::filesystem::path out = argv[1], views = out / "views";
    // Creates the output folder too, as the parent of "views". This has to precede the tasks
    // below, which write into both folders at once.
    std::filesystem::create_directories(views);
    // The figures and the sky run beside the surfaces: the machine has at least two cores.
    auto figures = std::async(std::launch::async, writeFigures, out, views);
    // The lambda refers to the local path, which is safe to share because the future is declared
    // later: if a surface throws, its destructor waits for the task before the path goes away. The
    // panorama is returned as well as written, since the contact sheet needs it.
    auto sky = std::async(std::launch::async, [&] {
      gen::HdrPicture panorama = gen::makeSky(skyWidth, skyHeight);
      gen::writeRadiance(out / "sky.hdr", panorama);
      return panorama;
    });
    struct Named {
      const char* name;
      gen::SurfaceImages (*make)(int);
      const char* imageFile;
      const char* normalFile;
    };
    // One row ties a maker to its two files; the sheet below relies on the pictures being made in
    // this same order.
    const Named surfaces[] = {{"asphalt", gen::makeAsphalt, "asphalt-wear.png", "asphalt-normal.png"},
                              {"plaster", gen::makePlaster, "plaster-cover.png", "plaster-normal.png"},
                              {"paving", gen::makePaving, "paving.png", "paving-normal.png"},
                              {"brick", gen::makeBrick, "brick.png", "brick-normal.png"},
                              {"wood", gen::makeWood, "wood.png", "wood-normal.png"},
                              {"tile", gen::makeTile, "tile.png", "tile-normal.png"}};
    std::vector<gen::SurfaceImages> made;
    for (const Named& s : surfaces) {
      made.push_back(s.make(surfaceSize));
      gen::writePng(out / s.imageFile, made.back().image, false);
      gen::writePng(out / s.normalFile, made.back().normal, false);
    }
    // The sheet holds addresses of pictures inside the vector, so it is filled only once all
    // surfaces are made: another push_back could reallocate the vector and leave them dangling.
    std::vector<gen::NamedPicture> sheet;
    for (std::size_t i = 0; i < made.size(); ++i) {
      sheet.push_back({surfaces[i].imageFile, &made[i].image});
      sheet.push_back({surfaces[i].normalFile, &made[i].normal});
    }
    // Waits for the sky and rethrows here whatever its task threw, so that the handler below
    // reports it.
    const gen::HdrPicture panorama = sky.get();
    // There is no result to fetch, but without this call an exception from writeFigures would be
    // lost and the run would report success.
    figures.get();
    gen::writePng(views / "contact-sheet.png", gen::contactSheet(sheet, panorama), false);
    gen::writePng(views / "detail-sheet.png", gen::detailSheet(sheet), false);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The 21 are six figures, two character atlases, the sky and twelve surface pictures (six
    // surfaces, two files each); the views aren't counted.
    std::printf("mq_asset_generator: 21 records written to %s in %.2f s\n", out.string().c_str(), seconds);
    return 0;
  } catch (const std::exception& error) {
    // Wrong usage and failures from either task end here too, and the exit code 1 lets a calling
    // build step stop.
    std::fprintf(stderr, "mq_asset_generator: %s\n", error.what());
    return 1;
  }
}
