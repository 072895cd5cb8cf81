// A small software rasteriser for the figure views, and the contact sheets.

#include "views.h"

namespace gen {

namespace {

// Renders posed figures on the CPU and lays textures out in sheets. renderFigures deforms each
// vertex with posed, projects it without perspective into a ScreenVertex and passes triangles to
// drawTriangle; these share one Target, whose depth buffer lets them arrive in any order.
// contactSheet and detailSheet work on pixels alone, placing textures in a grid of four columns,
// and contactSheet adds the tone-mapped sky below.
struct ScreenVertex {
  float x, y, depth;
  Vec3 normal;
  std::array<float, 2> uv;
};

// Gives twice the signed area of the triangle a, b, (x, y). The sign tells which side of the line
// a-b the point is on, and ratios of these areas serve as interpolation weights.
float edge(const ScreenVertex& a, const ScreenVertex& b, float x, float y) {
  return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

Rgb atlasTexel(const Picture& atlas, std::array<float, 2> uv, float& alpha) {
  // Takes the nearest texel without filtering; coordinates outside 0..1 stick to the border
  // instead of wrapping.
  const int x = std::clamp(int(uv[0] * atlas.width), 0, atlas.width - 1);
  const int y = std::clamp(int(uv[1] * atlas.height), 0, atlas.height - 1);
  alpha = atlas.rgba[(std::size_t(y) * atlas.width + x) * 4 + 3] / 255.0f;
  return atlas.get(x, y);
}

// Holds one depth per pixel, row by row in the order of the picture; smaller values are nearer the
// camera.
struct Target {
  Picture colour;
  std::vector<float> depth;
};

void drawTriangle(Target& target, const Picture& atlas, const std::array<ScreenVertex, 3>& v) {
  const float area = edge(v[0], v[1], v[2].x, v[2].y);
  // Triangles seen edge-on have almost no area and would make the weights below divide by zero.
  if (std::abs(area) < 1e-9f) return;
  // The bounding box is clipped to the picture, so the parts of a triangle beyond the border are
  // never written.
  const int x0 = std::max(0, int(std::floor(std::min({v[0].x, v[1].x, v[2].x}))));
  const int x1 = std::min(target.colour.width - 1, int(std::ceil(std::max({v[0].x, v[1].x, v[2].x}))));
  const int y0 = std::max(0, int(std::floor(std::min({v[0].y, v[1].y, v[2].y}))));
  const int y1 = std::min(target.colour.height - 1, int(std::ceil(std::max({v[0].y, v[1].y, v[2].y}))));
  const Vec3 light{-0.45f, 0.62f, 0.64f};  // from the camera side, up and to the left
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // Each weight comes from the edge opposite its vertex. Dividing by the signed area makes all
      // three positive inside for either winding, so back faces are drawn too.
      const float w0 = edge(v[1], v[2], px, py) / area, w1 = edge(v[2], v[0], px, py) / area, w2 = 1 - w0 - w1;
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      const float depth = w0 * v[0].depth + w1 * v[1].depth + w2 * v[2].depth;
      float& stored = target.depth[std::size_t(y) * target.colour.width + x];
      if (depth >= stored) continue;
      const std::array<float, 2> uv{w0 * v[0].uv[0] + w1 * v[1].uv[0] + w2 * v[2].uv[0],
                                    w0 * v[0].uv[1] + w1 * v[1].uv[1] + w2 * v[2].uv[1]};
      float alpha = 1;
      const Rgb texel = atlasTexel(atlas, uv, alpha);
      // This test comes before the depth is stored, so a cut-out texel does not hide what lies
      // behind it.
      if (alpha < 0.48f) continue;  // the game's alpha test
      const Vec3 n{w0 * v[0].normal.x + w1 * v[1].normal.x + w2 * v[2].normal.x,
                   w0 * v[0].normal.y + w1 * v[1].normal.y + w2 * v[2].normal.y,
                   w0 * v[0].normal.z + w1 * v[1].normal.z + w2 * v[2].normal.z};
      const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z) + 1e-9f;
      const float lambert = std::max(0.0f, (n.x * light.x + n.y * light.y + n.z * light.z) / length);
      stored = depth;
      // Brightness runs from 0.38 facing away from the light to about 1.1 facing it.
      target.colour.set(x, y, texel * (0.38f + 0.72f * lambert));
    }
}

// Returns the foot's position along the stride, 1 to -1, and its lift, 0 to 1. For the first 60
// percent of the cycle the foot stays down and moves evenly from -1 to 1; then it swings back with
// an eased motion. At phi = 0.8, s is 0.5, so the foot is at 0 with full lift. Both parts meet at
// (1, 0).
std::array<float, 2> footCycle(float phi) {
  if (phi < 0.6f) return {-1 + 2 * phi / 0.6f, 0};
  const float s = (phi - 0.6f) / 0.4f;
  return {1 - 2 * s * s * (3 - 2 * s), std::pow(std::sin(s * pi), 2.0f)};
}

// The game's vertex-stage walking and aiming deformation, so the views show the figures the way
// the game moves them.
Vec3 posed(Vec3 p, const Pose& pose) {
  const float depthToHip = 1 - smoothstep(0.04f, 0.93f, p.y);
  const float chest = smoothstep(0.91f, 1.35f, p.y) * (1 - smoothstep(1.42f, 1.62f, p.y));
  // The masks below read this undeformed copy, so an offset already added to p does not change the
  // weight of a later one.
  const Vec3 rest = p;
  if (pose.walking > 0.001f) {
    const float cycle = pose.phase / (2 * pi);
    // Blends between the two feet over 8 cm around the middle of the body, so the mesh does not
    // tear there.
    const float side = smoothstep(-0.04f, 0.04f, rest.x);
    // The feet run half a cycle apart. Subtracting the floor brings any phase, negative ones
    // included, into the 0..1 that footCycle expects.
    const auto a = footCycle(cycle - std::floor(cycle)), b = footCycle(cycle + 0.5f - std::floor(cycle + 0.5f));
    const std::array<float, 2> step{lerp(a[0], b[0], side), lerp(a[1], b[1], side)};
    const float knees = smoothstep(0.18f, 0.47f, rest.y) * (1 - smoothstep(0.64f, 0.89f, rest.y));
    p.z += (step[0] * 0.40f * depthToHip - step[1] * 0.064f * knees) * pose.walking;
    p.y += step[1] * 0.12f * depthToHip * pose.walking;
    const float arm = smoothstep(0.17f, 0.31f, std::abs(rest.x)) * smoothstep(0.69f, 0.94f, rest.y) *
                      (1 - smoothstep(1.18f, 1.48f, rest.y));
    // Aiming steadies the arms: at full aim 24 percent of the swing is left.
    const float counterSwing = 1 - 0.76f * pose.aim;
    // The minus sign moves each arm against the leg on its own side.
    p.z -= step[0] * 0.17f * pose.walking * arm * counterSwing;
    p.y += std::abs(step[0]) * 0.043f * pose.walking * arm * counterSwing;
    const float torso = std::sin(pose.phase);
    p.z += rest.x * torso * 0.15f * pose.walking * chest;
    p.x += torso * 0.029f * pose.walking * smoothstep(0.52f, 1.26f, rest.y);
    // The doubled phase lifts the body twice per cycle, once for each step, by up to 2 cm.
    p.y += (1 - std::cos(2 * pose.phase)) * 0.010f * pose.walking * smoothstep(0.06f, 0.57f, rest.y);
  }
  if (pose.aim > 0.001f) {
    // The positive limits on x select the arm on the +x side alone; it is raised and pushed
    // towards -z, the way the figure faces.
    const float amount = smoothstep(0.21f, 0.31f, rest.x) * smoothstep(0.74f, 0.89f, rest.y) *
                         (1 - smoothstep(1.24f, 1.47f, rest.y)) * pose.aim;
    p.y += 0.25f * amount;
    p.z -= 0.35f * amount;
  }
  return p;
}

}  // namespace

Picture renderFigures(const std::vector<Figure>& figures, const Picture& atlas, float yaw, float y0, float y1,
                      int pixelsPerMetre, const std::vector<Pose>& poses) {
  const float spacing = 0.8f;
  const int width = int(spacing * figures.size() * pixelsPerMetre), height = int((y1 - y0) * pixelsPerMetre);
  // The depths start at 1e9, farther than any figure, so the first fragment at a pixel passes the
  // test.
  Target target{Picture(width, height), std::vector<float>(std::size_t(width) * height, 1e9f)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) target.colour.set(x, y, Rgb{0.74f, 0.76f, 0.8f} * (0.8f + 0.2f * y / height));
  // The camera looks along (sin yaw, 0, cos yaw): yaw 0 stands in front (−z) looking at the faces.
  const float s = std::sin(yaw), c = std::cos(yaw);
  for (std::size_t i = 0; i < figures.size(); ++i) {
    const Mesh& m = figures[i].mesh;
    // Each figure stands in the middle of its own 0.8 m column: at 100 pixels per metre, figure 1
    // is centred on pixel 120.
    const float offset = (i + 0.5f) * spacing;
    // A pose list shorter than the figure list is allowed; the remaining figures stand still.
    const Pose pose = i < poses.size() ? poses[i] : Pose{};
    const auto project = [&](std::uint32_t k) {
      const Vec3 p = posed(m.positions[k], pose);
      const Vec3& n = m.normals[k];
      // Right of the screen is −x of the figure seen from the front (its right hand on our left).
      const float right = -(p.x * c - p.z * s), forward = p.x * s + p.z * c;
      const Vec3 viewNormal{-(n.x * c - n.z * s), n.y, n.x * s + n.z * c};
      // Screen y grows downwards, so y1 becomes the top row. The normal's z is negated to point
      // towards the camera, the convention drawTriangle's light uses. The normals are those of the
      // undeformed mesh.
      return ScreenVertex{(right + offset) * pixelsPerMetre, (y1 - p.y) * pixelsPerMetre, forward,
                          {viewNormal.x, viewNormal.y, -viewNormal.z}, m.uvs[k]};
    };
    for (const auto& t : m.triangles) drawTriangle(target, atlas, {project(t[0]), project(t[1]), project(t[2])});
  }
  return target.colour;
}

namespace {

// The modulo carries blocks past the edge into the next repeat, which is how the sheet shows
// whether a texture tiles.
Rgb averageBlock(const Picture& p, int x0, int y0, int step) {
  Rgb sum;
  for (int y = y0; y < y0 + step; ++y)
    for (int x = x0; x < x0 + step; ++x) sum = sum + p.get(x % p.width, y % p.height);
  return sum * (1.0f / float(step * step));
}

}  // namespace

Picture contactSheet(const std::vector<NamedPicture>& textures, const HdrPicture& sky) {
  // The row count rounds up, so five textures take two rows.
  const int cell = 320, columns = 4, rows = int(textures.size() + columns - 1) / columns;
  const int skyHeight = cell * 2;
  Picture sheet(cell * columns, cell * rows + skyHeight);
  for (std::size_t i = 0; i < textures.size(); ++i) {
    const Picture& t = *textures[i].picture;
    // Whole steps only: a texture 1024 wide gets step 6, so the cell spans 1920 texels, just under
    // two repeats. The minimum of 1 keeps narrow textures from getting an empty block.
    const int step = std::max(1, t.width * 2 / cell);  // two repeats across the cell
    const int ox = int(i % columns) * cell, oy = int(i / columns) * cell;
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) sheet.set(ox + x, oy + y, averageBlock(t, x * step, y * step, step));
  }
  for (int y = 0; y < skyHeight; ++y)
    for (int x = 0; x < sheet.width; ++x) {
      const Rgb h = sky.texels[std::size_t(y * sky.height / skyHeight) * sky.width + std::size_t(x) * sky.width / sheet.width];
      // v / (1 + v) squeezes unbounded radiance below 1 before gamma is applied; a radiance of 1
      // becomes 0.5 and then about 0.73.
      const auto tone = [](float v) { return std::pow(v / (1 + v), 1 / 2.2f); };
      sheet.set(x, cell * rows + y, {tone(h.r), tone(h.g), tone(h.b)});
    }
  return sheet;
}

// Copies one texel to one pixel from the top left corner. Coordinates run to 255 without wrapping,
// so a texture needs at least 256 texels each way to fill its cell.
Picture detailSheet(const std::vector<NamedPicture>& textures) {
  const int cell = 256, columns = 4, rows = int(textures.size() + columns - 1) / columns;
  Picture sheet(cell * columns, cell * rows);
  for (std::size_t i = 0; i < textures.size(); ++i)
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) sheet.set(int(i % columns) * cell + x, int(i / columns) * cell + y, textures[i].picture->get(x, y));
  return sheet;
}

}  // namespace gen
