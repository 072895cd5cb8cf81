// The character atlases: every part's rectangle painted in body terms (the way around and the
// height in template metres), so seams, pockets, faces and hairlines land where the mesh puts them.

#include "characters.h"

namespace gen {

namespace {

// Paints the colour and normal atlases for a list of figures. paintAtlases walks the regions of
// each figure, turns a texel of the region's rectangle into a place on the body (phi around the
// ring, y in template metres) and asks paintPart for the surface there. The part painters lay down
// cloth, skin or hair first and blend details over it, so the order of their statements decides
// what covers what. Colour and alpha go straight to the colour picture, while heights gather in
// one relief field that becomes the normal picture after the last region.
struct Texel {
  Rgb colour;
  float alpha = 1;
  float height = 0;  // relief for the normal atlas, in texels
};

// Where a point of the way around faces: theta 0 front, ±π/2 the sides, ±π the back.
float thetaOf(float phi) { return 2 * pi * (phi - 0.5f); }

// A soft-edged stripe: 1 around the centre, one half at halfWidth and 0 from halfWidth + soft
// outwards. A call with 0.006 and 0.002 is full within 4 mm and gone at 8 mm. The product of two
// bands, one around and one in height, makes a rectangle such as a pocket.
float band(float x, float centre, float halfWidth, float soft) {
  return 1 - smoothstep(halfWidth - soft, halfWidth + soft, std::abs(x - centre));
}

// Woven cloth: a fine over-and-under pattern with some irregularity.
float fabric(float phi, float y, std::uint32_t seed) {
  const float weave = 0.5f + 0.25f * std::sin(phi * 1400) * std::sin(y * 2600);
  return 0.6f * weave + 0.4f * tileNoise(phi * 300, y * 600, 300, seed);
}

// Folds where the cloth bunches: horizontal wrinkles concentrated near `y0`.
float wrinkles(float phi, float y, float y0, float spread, std::uint32_t seed) {
  // A bell curve in height: 1 at y0, about 0.37 at a distance of `spread` and 0.02 at twice that.
  const float near = std::exp(-(y - y0) * (y - y0) / (spread * spread));
  return near * (0.5f + 0.5f * std::sin(y * 180 + 6 * tileNoise(phi * 12, y * 20, 12, seed)));
}

Texel skin(const Style& st, float phi, float y) {
  const float mottling = tileFbm(phi * 40, y * 80, 40, 3, 81);
  const float pores = tileNoise(phi * 900, y * 1800, 900, 82);
  return {st.skin * (0.93f + 0.12f * mottling), 1, 0.4f * pores};
}

// Distance measured in radii: below 1 is inside, 1 is the rim. It serves both as a hard test and,
// through exp, as a soft spot; neither radius may be zero.
float ellipse(float dx, float dy, float rx, float ry) { return std::sqrt(dx * dx / (rx * rx) + dy * dy / (ry * ry)); }

// Features are placed in metres on a flattened face, and ax mirrors one set of them to both sides.
// Shading goes on first, then eyes, brows and mouth paint over it; stubble comes last and leaves
// the lips out.
Texel face(const Style& st, float phi, float y) {
  Texel t = skin(st, phi, y);
  const float theta = thetaOf(phi);
  const float x = 0.078f * std::sin(theta);  // metres across the face
  // The sine is the same in front and behind, so without this return the back of the head would
  // get a face too. The cut lies about 78 degrees from the front.
  if (std::cos(theta) < 0.2f) return t;
  const float ax = std::abs(x);
  const Rgb lip = st.skin * Rgb{0.82f, 0.55f, 0.55f};
  const Rgb brow = st.hairColour * 0.8f;
  // Cheeks warmer, the eye sockets and the shadow under the nose darker.
  t.colour = mix(t.colour, t.colour * Rgb{1.05f, 0.9f, 0.88f}, std::exp(-(ellipse(ax - 0.04f, y - 1.625f, 0.02f, 0.018f))));
  t.colour = t.colour * (1 - 0.18f * std::exp(-ellipse(ax - 0.031f, y - 1.664f, 0.022f, 0.012f) * 2));
  t.colour = t.colour * (1 - 0.25f * std::exp(-ellipse(ax - 0.009f, y - 1.614f, 0.006f, 0.004f) * 2));  // nostrils
  t.colour = t.colour * (1 + 0.08f * band(ax, 0, 0.004f, 0.003f) * band(y, 1.638f, 0.02f, 0.004f));      // nose bridge
  t.colour = t.colour * (1 - 0.1f * band(ax, 0.013f, 0.004f, 0.003f) * band(y, 1.632f, 0.02f, 0.006f));  // its sides
  const float eye = ellipse(ax - 0.031f, y - 1.663f, 0.012f, 0.0052f);
  if (eye < 1) {
    // The iris circle sits 1 mm nearer the nose than the eye's centre, and its 5.5 mm radius
    // exceeds the eye's 5.2 mm half-height, so the enclosing test clips it above and below. At ax
    // 0.03, y 1.663, eye is 0.08 and iris is 0, which picks the pupil.
    const float iris = ellipse(ax - 0.03f, y - 1.663f, 0.0055f, 0.0055f);
    t.colour = iris < 1 ? (iris < 0.45f ? Rgb{0.04f, 0.03f, 0.03f} : Rgb{0.28f, 0.18f, 0.1f}) : Rgb{0.85f, 0.82f, 0.78f};
    t.height = -0.5f;
  }
  if (std::abs(eye - 1) < 0.25f && y > 1.663f) t.colour = t.colour * 0.35f;  // upper lid line
  const float browShape = band(y, 1.681f + 0.004f * std::sin((ax - 0.018f) / 0.03f * pi), 0.0028f, 0.0012f);
  if (ax > 0.012f && ax < 0.048f) t.colour = mix(t.colour, brow, browShape);
  const float mouth = ellipse(x, y - 1.588f, 0.022f, 0.0058f);
  if (mouth < 1) t.colour = mix(lip, lip * 0.7f, band(y, 1.588f, 0.0009f, 0.0007f));
  if (!st.female && st.hair != HairStyle::curly) {  // a shadow of stubble on the jaw
    // Full between 1.56 and 1.575, fading out at 1.545 below and 1.6 above. The first smoothstep
    // has its edges reversed so that it falls as y rises.
    const float jaw = smoothstep(1.6f, 1.575f, y) * smoothstep(1.545f, 1.56f, y);
    t.colour = mix(t.colour, t.colour * Rgb{0.78f, 0.76f, 0.78f}, jaw * 0.6f * (mouth < 1 ? 0 : 1));
  }
  return t;
}

Texel hands(const Style& st, float phi, float y) {
  Texel t = skin(st, phi, y);
  const float theta = thetaOf(phi);
  if (y < 0.725f && std::cos(theta) > 0.3f) t.colour = mix(t.colour, t.colour * Rgb{1.1f, 0.95f, 0.95f}, 0.6f);  // nails
  t.height += 0.6f * band(std::fmod(phi * 8, 1.0f), 0.5f, 0.05f, 0.03f) * smoothstep(0.8f, 0.76f, y);  // finger gaps
  return t;
}

// The hairline: high over the forehead, above the ears at the sides, low at the nape.
float hairline(const Style& st, float theta) {
  const float front = st.hair == HairStyle::receding ? 1.738f : st.female ? 1.706f : 1.714f;
  const float back = st.hair == HairStyle::longLoose ? 1.38f : st.hair == HairStyle::receding ? 1.6f : 1.575f;
  const float side = st.hair == HairStyle::longLoose ? 1.44f : st.female ? 1.652f : st.hair == HairStyle::curly ? 1.685f : 1.668f;
  const float c = std::cos(theta);
  const float facing = smoothstep(0.35f, 0.75f, c);  // long hair stays off the face
  const float level = c > 0 ? lerp(side, front, facing) : lerp(side, back, -c);
  // Once c passes 0.35, long hair starts from 1.6 instead of its side level of 1.44. The edge
  // jumps up 16 cm there, which keeps the locks beside the face rather than across it.
  return st.hair == HairStyle::longLoose && c > 0.35f ? lerp(1.6f, front, facing) : level;
}

Texel hair(const Style& st, float phi, float y, bool tail) {
  const float theta = thetaOf(phi);
  const float strands = tileNoise(phi * 220, y * 14, 220, 83) * 0.6f + tileNoise(phi * 600, y * 30, 600, 84) * 0.4f;
  const float curls = st.hair == HairStyle::curly ? smoothstep(0.1f, 0.6f, tileCells(phi * 150, y * 420, 150, 85).f1) : 0.0f;
  Rgb c = st.hairColour * (0.7f + 0.55f * strands) * (1 - 0.4f * curls);
  // The noise is read along a single row, so the ragged edge depends on phi alone and a column has
  // one cut, with no loose islands of hair.
  const float edge = hairline(st, theta) + 0.006f * (tileNoise(phi * 120, 0.5f, 120, 86) - 0.5f);
  // The shell reaches lower than the hair of most parts of the head, so this hard cut gives it its
  // outline. The ponytail stays solid.
  const float alpha = tail ? 1.0f : (y > edge ? 1.0f : 0.0f);
  return {c, alpha, 2.0f * strands + 3.0f * (1 - curls)};
}

Texel shoes(const Style& st, float phi, float y) {
  const float theta = thetaOf(phi);
  const float leather = tileFbm(phi * 60, y * 200, 60, 3, 87);
  Texel t{st.shoeColour * (0.85f + 0.3f * leather), 1, 0.5f * leather};
  const float sole = smoothstep(0.028f, 0.022f, y);
  const bool front = std::cos(theta) > 0.5f;
  if (front && y > 0.07f && y < 0.115f) {  // laces across the instep
    // The abs(theta) term slants the stripes in mirrored directions that meet in the middle. They
    // repeat every 6.25 mm of height, and the second band holds them within about 20 degrees of
    // the front.
    const float cross = band(std::fmod(y * 160 + std::abs(theta) * 3, 1.0f), 0.5f, 0.12f, 0.05f) * band(theta, 0, 0.35f, 0.05f);
    t.colour = mix(t.colour, st.soleColour * 0.9f + Rgb{0.1f, 0.1f, 0.1f}, cross);
    t.height += 2 * cross;
  }
  t.colour = mix(t.colour, t.colour * 0.6f, band(y, 0.034f, 0.0015f, 0.001f));  // welt stitch
  t.colour = mix(t.colour, st.soleColour, sole);
  t.height += 1.5f * sole;
  return t;
}

// Legs and hips share this painter so that cloth, fading and side seams follow one recipe; `hips`
// adds the belt, fly and pockets.
Texel trousers(const Style& st, float phi, float y, bool hips) {
  const float theta = thetaOf(phi);
  const float twill = 0.5f + 0.5f * std::sin((phi * 900 + y * 1500));
  // Blue must exceed red by 15% for cloth to fade. Otherwise wear is a flat 0.3, below the 0.45
  // where fading starts, so the cloth stays even.
  const float wear = st.legColour.b > st.legColour.r * 1.15f ? tileFbm(phi * 8, y * 16, 8, 3, 88) : 0.3f;  // denim fades
  Texel t{st.legColour * (0.85f + 0.12f * twill + 0.25f * smoothstep(0.45f, 0.8f, wear)), 1, 0.5f * twill};
  const float seam = band(std::abs(theta), pi / 2, 0.01f, 0.006f);
  t.colour = mix(t.colour, t.colour * 0.65f, seam);
  t.height += -1.5f * seam + 2.0f * wrinkles(phi, y, 0.52f, 0.05f, 89) + 1.5f * wrinkles(phi, y, 0.1f, 0.04f, 90);
  if (!hips) return t;
  const float belt = band(y, 0.975f, 0.018f, 0.002f);
  t.colour = mix(t.colour, Rgb{0.16f, 0.11f, 0.08f} * (0.9f + 0.2f * fabric(phi, y, 91)), belt);
  if (band(theta, 0, 0.14f, 0.01f) * belt > 0.5f) t.colour = Rgb{0.62f, 0.58f, 0.5f};  // buckle
  t.colour = mix(t.colour, t.colour * 0.6f, band(theta, 0, 0.008f, 0.004f) * smoothstep(0.95f, 0.94f, y) * smoothstep(0.83f, 0.85f, y));
  // Back pockets: only their stitched outline shows.
  const float pocket = band(std::abs(theta), 2.55f, 0.26f, 0.01f) * band(y, 0.9f, 0.042f, 0.003f);
  // The pocket minus a slightly smaller copy leaves its rim: about 6 mm at top and bottom and 0.03
  // radians at the sides.
  const float outline = pocket * (1 - band(std::abs(theta), 2.55f, 0.23f, 0.01f) * band(y, 0.9f, 0.036f, 0.003f));
  t.height += 0.8f * pocket;
  t.colour = mix(t.colour, t.colour * Rgb{1.2f, 1.1f, 0.8f}, outline * 0.6f);
  return t;
}

Texel skirt(const Style& st, float phi, float y) {
  const float pleats = 0.5f + 0.5f * std::sin(phi * 2 * pi * 24);
  Texel t{st.legColour * (0.8f + 0.25f * pleats) * (0.95f + 0.1f * fabric(phi, y, 92)), 1, 3.0f * pleats};
  t.colour = mix(t.colour, Rgb{0.12f, 0.1f, 0.09f}, band(y, 0.975f, 0.02f, 0.002f));  // waistband
  t.colour = mix(t.colour, t.colour * 0.7f, band(y, 0.555f, 0.008f, 0.002f));       // hem
  return t;
}

Texel legs(const Style& st, float phi, float y) {
  if (!st.skirt) return trousers(st, phi, y, false);
  Texel t = skin(st, phi, y);
  t.colour = mix(t.colour, Rgb{0.08f, 0.07f, 0.08f}, 0.72f);  // dark tights
  return t;
}

// The front opening of a top and what shows at the neck.
Texel topFront(const Style& st, Texel t, float theta, float y) {
  // 0.165 is close to the torso's half-width, so x reads as metres from the centre line. The back
  // yields the same x values, which is why details placed by x also test `front`.
  const float x = 0.165f * std::sin(theta);
  const bool front = std::cos(theta) > 0;
  const float placket = front ? band(x, 0, 0.006f, 0.002f) : 0;
  switch (st.top) {
    case TopStyle::jacket:  // zip, ribbed hem and collar
      t.colour = mix(t.colour, Rgb{0.55f, 0.55f, 0.56f}, placket * 0.8f);
      if (y < 1.02f || y > 1.455f) t.colour = mix(t.colour, st.trimColour * (0.8f + 0.3f * (0.5f + 0.5f * std::sin(theta * 120))), 0.9f);
      break;
    case TopStyle::rainJacket:
    case TopStyle::trenchCoat: {
      // The trench coat gets two rows, 4.5 cm either side of the middle; for the rain jacket the
      // offset is 0 and the rows fall into one. fmod repeats the buttons every 10 cm, 12 mm tall.
      const float buttons = front && std::abs(std::abs(x) - (st.top == TopStyle::trenchCoat ? 0.045f : 0.0f)) < 0.008f &&
                            std::fmod(y * 10, 1.0f) < 0.12f && y > 0.9f && y < 1.38f;
      t.colour = mix(t.colour, st.trimColour * 0.7f, buttons);
      t.colour = mix(t.colour, t.colour * 0.7f, placket);
      // A wedge that widens upwards from 1.3: at y 1.4 it reaches 4.5 cm to either side. Being
      // blended after the buttons and placket, it covers them.
      const float lapel = front && y > 1.3f && std::abs(x) < (y - 1.3f) * 0.45f ? 1.0f : 0.0f;
      t.colour = mix(t.colour, Rgb{0.85f, 0.85f, 0.83f}, lapel);  // shirt under the collar
      if (st.top == TopStyle::trenchCoat) t.colour = mix(t.colour, st.trimColour, band(y, 1.05f, 0.022f, 0.002f));  // belt
      break;
    }
    case TopStyle::cardigan: {
      const float vNeck = front && y > 1.22f && std::abs(x) < (y - 1.22f) * 0.3f ? 1.0f : 0.0f;
      t.colour = mix(t.colour, st.trimColour * (0.95f + 0.05f * std::sin(y * 900)), vNeck);
      // The band is used as a truth value, so a button reaches to where the soft edge ends, 7 mm,
      // not 5 mm. The vNeck test keeps buttons out of the opening.
      t.colour = mix(t.colour, st.topColour * 0.55f, front && !vNeck && band(x, 0, 0.005f, 0.002f) && std::fmod(y * 12, 1.0f) < 0.15f);
      break;
    }
    case TopStyle::shortSleeves:
      t.colour = mix(t.colour, t.colour * 0.82f, placket);
      if (front && placket > 0.5f && std::fmod(y * 11, 1.0f) < 0.1f) t.colour = Rgb{0.95f, 0.95f, 0.95f};
      if (front && band(x, 0.07f, 0.035f, 0.002f) * band(y, 1.3f, 0.04f, 0.002f) > 0.5f) t.colour = t.colour * 0.92f;  // pocket
      break;
    case TopStyle::hoodie:
      if (front && band(x, 0, 0.09f, 0.003f) * band(y, 1.07f, 0.07f, 0.003f) > 0.5f) t.colour = t.colour * 0.88f;  // pocket
      if (front && y > 1.3f && (band(x, 0.025f, 0.003f, 0.001f) > 0.5f || band(x, -0.025f, 0.003f, 0.001f) > 0.5f))
        t.colour = Rgb{0.9f, 0.9f, 0.9f};  // drawstrings
      if (!front && y > 1.4f) t.colour = t.colour * (0.9f + 0.1f * std::sin(y * 160 + 3 * std::cos(theta * 3)));  // the hood's folds
      break;
  }
  if (y > 1.47f) t.colour = mix(t.colour, st.trimColour, 0.6f);  // collar or neckline
  return t;
}

Texel torso(const Style& st, float phi, float y) {
  const float theta = thetaOf(phi);
  const bool knit = st.top == TopStyle::cardigan || st.top == TopStyle::hoodie;
  const float cloth = knit ? 0.5f + 0.5f * std::sin(phi * 2 * pi * 160) : fabric(phi, y, 93);
  Texel t{st.topColour * (0.86f + 0.18f * cloth) * (0.94f + 0.1f * tileFbm(phi * 6, y * 10, 6, 3, 94)), 1, 0.6f * cloth};
  const float sideSeam = band(std::abs(theta), pi / 2, 0.012f, 0.006f);
  t.colour = mix(t.colour, t.colour * 0.72f, sideSeam);
  t.height += -1.2f * sideSeam + 1.5f * wrinkles(phi, y, 1.06f, 0.05f, 95);
  // topFront works on a copy of the finished cloth and changes its colour but not its height, so
  // zips and buttons add nothing to the relief.
  return topFront(st, t, theta, y);
}

Texel arms(const Style& st, float phi, float y) {
  // Bare skin starts just under the sleeve's cuff band, whose lower edge is at 1.258.
  if (st.top == TopStyle::shortSleeves && y < 1.255f) return skin(st, phi, y);
  const bool knit = st.top == TopStyle::cardigan || st.top == TopStyle::hoodie;
  const float cloth = knit ? 0.5f + 0.5f * std::sin(phi * 2 * pi * 90) : fabric(phi, y, 96);
  Texel t{st.topColour * (0.86f + 0.18f * cloth), 1, 0.6f * cloth + 2.2f * wrinkles(phi, y, 1.13f, 0.035f, 97)};
  const float cuff = st.top == TopStyle::shortSleeves ? band(y, 1.27f, 0.012f, 0.002f) : band(y, 0.905f, 0.02f, 0.002f);
  t.colour = mix(t.colour, (st.top == TopStyle::jacket ? st.trimColour : t.colour * 0.8f), cuff);
  t.colour = mix(t.colour, t.colour * 0.75f, band(std::abs(thetaOf(phi)), pi, 0.02f, 0.01f));  // inner seam
  return t;
}

Texel paintPart(const Style& st, Part part, float phi, float y) {
  switch (part) {
    case Part::legs: return legs(st, phi, y);
    case Part::hips: return trousers(st, phi, y, true);
    case Part::skirt: return skirt(st, phi, y);
    case Part::shoes: return shoes(st, phi, y);
    case Part::torso: return torso(st, phi, y);
    case Part::arms: return arms(st, phi, y);
    case Part::head: return face(st, phi, y);
    case Part::hands: return hands(st, phi, y);
    case Part::hair: return hair(st, phi, y, false);
    case Part::ponytail: return hair(st, phi, y, true);
  }
  return {};
}

}  // namespace

Atlases paintAtlases(const std::vector<Figure>& figures, int size) {
  Atlases out{Picture(size, size), Picture(size, size)};
  Field relief(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) out.colour.set(x, y, {0.5f, 0.5f, 0.5f}, 1);
  for (const Figure& f : figures)
    for (const Region& r : f.regions) {
      // A few texels of margin keep the mip levels from bleeding neighbours into the part.
      const int x0 = std::max(0, int(r.u0 * size) - 3), x1 = std::min(size, int(r.u1 * size) + 3);
      const int y0 = std::max(0, int(r.v0 * size) - 3), y1 = std::min(size, int(r.v1 * size) + 3);
      for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
          // Clamping makes margin texels repeat the part's edge instead of painting beyond its
          // range.
          const float fu = clamp01(((px + 0.5f) / size - r.u0) / (r.u1 - r.u0));
          const float fv = clamp01(((py + 0.5f) / size - r.v0) / (r.v1 - r.v0));
          // Picture rows run downwards, so fv 0 belongs to yTop.
          const Texel t = paintPart(f.style, r.part, lerp(r.phi0, r.phi1, fu), lerp(r.yTop, r.yBottom, fv));
          out.colour.set(px, py, t.colour, t.alpha);
          relief.at(px, py) = t.height;
        }
    }
  // A slope depends on neighbouring heights, so this has to wait until the relief is filled.
  out.normal = normalPicture(relief, 1.0f);
  return out;
}

}  // namespace gen
