// Marvessa shaders: the one program text of the game, compiled per entry point at start-up.
// Matrices are row-major and multiply row vectors (clip = position x matrix) on every platform.

cbuffer Scene : register(b0) {
  row_major float4x4 cameraVP;
  row_major float4x4 sunVP;
  row_major float4x4 inverseVP;
  float4 cameraTime;        // xyz eye, w animation clock (s)
  float4 sunWeather;        // xyz toward the sun, w rain 0..1
  float4 palette;           // day, dusk, sun strength, 0
  float4 viewport;          // width, height, 1 / shadow size, shadow level
  float4 actorContact;      // player ground x, z, -, strength
  float4 vehicleContact;    // car ground x, z, cos yaw, sin yaw
  float4 effectPositions[4];
  float4 effectColors[4];
  float4 effectDirections[4];
  float4 frameOptions;      // samples, quality, interior, effect-light slots in use
};

cbuffer Object : register(b1) {
  row_major float4x4 world;
  float4 motion;            // walk phase, walking, aiming, uniform tint
  // The frame's street lamps that can reach this object, in the frame's order: a software
  // rasteriser runs a lamp's code for every pixel it draws, lit or not.
  int4 lampCount;           // x
  float4 lights[12];        // position, intensity
};

// The shading type codes (the w of the vertex material), named as the game's builders name them.
static const int shadingPlain = 0;
static const int shadingAsphalt = 1;
static const int shadingPlaster = 2;
static const int shadingBrickPlaster = 3;
static const int shadingMottled = 4;
static const int shadingMirror = 5;
static const int shadingWater = 6;
static const int shadingCharacterSkin = 7;
static const int shadingWindow = 8;
static const int shadingPavingPhoto = 9;
static const int shadingBrickPhoto = 10;
static const int shadingCharacterClothing = 11;
static const int shadingWood = 12;
static const int shadingTiles = 13;
static const int shadingScuffedPaint = 14;
static const int shadingPolished = 15;

Texture2D<float> shadowMap : register(t0);  // depth only: SampleCmp returns one value
Texture2D asphalt : register(t1);
Texture2D plaster : register(t2);
Texture2D character : register(t3);
Texture2D asphaltNormal : register(t4);
Texture2D plasterNormal : register(t5);
Texture2D backdrop : register(t6);
Texture2D pavingPhoto : register(t7);
Texture2D pavingNormal : register(t8);
Texture2D brickPhoto : register(t9);
Texture2D brickNormal : register(t10);
Texture2D frameColor : register(t11);
Texture2D glowBuffer : register(t12);
Texture2D characterNormal : register(t13);
Texture2DMS<float> sceneDepthMS : register(t14);
Texture2D<float> sceneDepth : register(t15);
Texture2D woodPhoto : register(t16);
Texture2D woodNormal : register(t17);
Texture2D tilePhoto : register(t18);
Texture2D tileNormal : register(t19);

SamplerState trilinear : register(s0);
SamplerComparisonState shadowSampler : register(s1);
SamplerState screenSampler : register(s2);

struct VertexIn {
  float3 position : POSITION;
  float3 normal : NORMAL;
  float3 color : COLOR;
  float4 material : TEXCOORD0;
  float2 uv : TEXCOORD1;
};

// The texture coordinates ride in the spare fourth components of the position and the normal: a
// software rasteriser sets up and stores every triangle's gradients per four-component varying.
// Low quality draws no shadows and so carries no shadow-map coordinates.
struct SceneVaryings {
  float4 clip : SV_Position;
  float4 worldPosU : TEXCOORD0;
  float4 normalV : TEXCOORD1;
  float3 color : TEXCOORD2;
  float4 material : TEXCOORD3;
#if QUALITY > 0
  float4 sunClip : TEXCOORD5;
#endif
};

float3 worldPosOf(SceneVaryings input) { return input.worldPosU.xyz; }
float2 uvOf(SceneVaryings input) { return float2(input.worldPosU.w, input.normalV.w); }

struct ScreenVaryings {
  float4 clip : SV_Position;
};

static const float PI = 3.14159265;

// A software rasteriser shades a group of pixels together: it runs both sides of every branch and
// a loop's body at least once for all of them, so code is saved there only by leaving it out of
// the program (QUALITY, MATERIAL) or out of a loop's count.

float day() { return palette.x; }
float dusk() { return palette.y; }
float rain() { return sunWeather.w; }
float3 sunDir() { return sunWeather.xyz; }

// Whether the frame's shadow level (0 without shadows, else the quality) reaches a level. The
// program is built for one QUALITY and a frame's level never exceeds it, so the code of a higher
// level is left out of the program: a software rasteriser pays for code it skips, too.
bool shadowLevelReaches(int level) { return QUALITY >= level && viewport.w > level - 0.5; }

float luma(float3 c) { return dot(c, float3(0.2126, 0.7152, 0.0722)); }
float maxOf(float3 c) { return max(c.x, max(c.y, c.z)); }

// The codes a material's program (MATERIAL) shades: its own, the plain one where the renderer has
// it shade plain surfaces too (SHADES_PLAIN), and plaster in the window's at low quality
// (SHADES_PLASTER).
#if defined(MATERIAL)
bool programShades(int code) {
#if defined(SHADES_PLAIN)
  if (code == shadingPlain) return true;
#endif
#if defined(SHADES_PLASTER)
  if (code == shadingPlaster) return true;
#endif
  return code == MATERIAL;
}
#endif

// Whether a pixel's type is a code; the work of every code a material's program does not shade is
// left out of it.
bool isCode(int type, int code) {
#if defined(MATERIAL)
  if (!programShades(code)) return false;
#endif
  return type == code;
}

// The same inside a material's own shading, which plain pixels never reach: there the program of
// one material (all but the window's at low quality, which also shades plaster) knows the code.
bool isOwnCode(int type, int code) {
#if defined(MATERIAL) && !defined(SHADES_PLASTER)
  return code == MATERIAL;
#else
  return isCode(type, code);
#endif
}

bool isWall(int type) {
  return isCode(type, shadingPlaster) || isCode(type, shadingBrickPlaster) || isCode(type, shadingPavingPhoto) ||
         isCode(type, shadingBrickPhoto);
}

bool isCharacter(int type) { return isCode(type, shadingCharacterSkin) || isCode(type, shadingCharacterClothing); }

// ---------------------------------------------------------------- vertex stages

float2 footCycle(float phase) {
  if (phase < 0.60) return float2(-1.0 + 2.0 * phase / 0.60, 0.0);
  float s = (phase - 0.60) / 0.40;
  float lift = sin(s * PI);
  return float2(1.0 - 2.0 * s * s * (3.0 - 2.0 * s), lift * lift);
}

// The procedural walking, breathing and aiming pose of characters (props have motion 0).
float3 posed(float3 p, float type) {
  float walking = motion.y;
  float aim = motion.z;
  float depthToHip = 1.0 - smoothstep(0.04, 0.93, p.y);
  float chest = smoothstep(0.91, 1.35, p.y) * (1.0 - smoothstep(1.42, 1.62, p.y));
  if (walking > 0.001) {
    float cycle = motion.x / (2.0 * PI);
    float side = smoothstep(-0.04, 0.04, p.x);
    float2 stride = lerp(footCycle(frac(cycle)), footCycle(frac(cycle + 0.5)), side);
    float knees = smoothstep(0.18, 0.47, p.y) * (1.0 - smoothstep(0.64, 0.89, p.y));
    p.z += (stride.x * 0.40 * depthToHip - stride.y * 0.064 * knees) * walking;
    p.y += stride.y * 0.12 * depthToHip * walking;
    float arm = smoothstep(0.17, 0.31, abs(p.x)) * smoothstep(0.69, 0.94, p.y) *
                (1.0 - smoothstep(1.18, 1.48, p.y));
    float counterSwing = 1.0 - 0.76 * aim;
    p.z -= stride.x * 0.17 * walking * arm * counterSwing;
    p.y += abs(stride.x) * 0.043 * walking * arm * counterSwing;
    float torso = sin(motion.x);
    p.z += p.x * torso * 0.15 * walking * chest;
    p.x += torso * 0.029 * walking * smoothstep(0.52, 1.26, p.y);
    p.y += (1.0 - cos(2.0 * motion.x)) * 0.010 * walking * smoothstep(0.06, 0.57, p.y);
  }
  bool human = abs(type - shadingCharacterSkin) < 0.2 || abs(type - shadingCharacterClothing) < 0.2;
  if (human && world[1].y > 0.82) {
    float idle = (1.0 - smoothstep(0.02, 0.45, walking)) * (1.0 - 0.6 * aim);
    float clock = cameraTime.w + 0.11 * world[3].x + 0.17 * world[3].z + 0.21 * motion.x;
    p.z += sin(2.2 * clock) * 0.009 * idle * chest;
    p.x += sin(1.18 * clock) * 0.011 * idle * smoothstep(0.71, 1.46, p.y);
    p.y += cos(2.2 * clock) * 0.005 * idle * chest;
  }
  if (aim > 0.001) {
    float amount = smoothstep(0.21, 0.31, p.x) * smoothstep(0.74, 0.89, p.y) *
                   (1.0 - smoothstep(1.24, 1.47, p.y)) * aim;
    p.y += 0.25 * amount;
    p.z -= 0.35 * amount;
  }
  return p;
}

SceneVaryings sceneVaryings(VertexIn v, float3 position, float3 color) {
  SceneVaryings o;
  float4 worldPos = mul(float4(position, 1.0), world);
  o.clip = mul(worldPos, cameraVP);
  o.worldPosU = float4(worldPos.xyz, v.uv.x);
  o.normalV = float4(mul(float4(v.normal, 0.0), world).xyz, v.uv.y);
  o.color = color;
  o.material = v.material;
#if QUALITY > 0
  o.sunClip = mul(worldPos, sunVP);
#endif
  return o;
}

SceneVaryings sceneVS(VertexIn v) {
  float band = motion.w * smoothstep(0.26, 0.54, v.position.y) *
               (1.0 - smoothstep(1.41, 1.61, v.position.y));
  return sceneVaryings(v, posed(v.position, v.material.w),
                       v.color * lerp(float3(1.0, 1.0, 1.0), float3(0.48, 0.68, 1.10), band));
}

// For an item without motion or tint whose mesh has no character vertices, where the pose and
// the tint leave every vertex as it is: the same results without their work, which a software
// rasteriser does for every vertex whatever its branches decide.
SceneVaryings sceneStillVS(VertexIn v) { return sceneVaryings(v, v.position, v.color); }

float4 shadowVS(VertexIn v) : SV_Position {
  float4 worldPos = mul(float4(posed(v.position, v.material.w), 1.0), world);
  return mul(worldPos, sunVP);
}

float4 shadowStillVS(VertexIn v) : SV_Position { return mul(mul(float4(v.position, 1.0), world), sunVP); }

// A full-screen triangle from the vertex index alone (sky and both glow passes), on the far plane:
// the sky is drawn after the scene, only where the scene left its cleared depth.
ScreenVaryings skyVS(uint index : SV_VertexID) {
  ScreenVaryings o;
  float x = index == 1 ? 3.0 : -1.0;
  float y = index == 2 ? 3.0 : -1.0;
  o.clip = float4(x, y, 1.0, 1.0);
  return o;
}

// ---------------------------------------------------------------- shared shading functions

float hash(float2 p) {
  float3 h = frac(float3(p.x, p.y, p.x) * 0.1031);
  h += dot(h, h.yzx + 33.33);
  return frac((h.x + h.y) * h.z);
}

// Not named noise: that is an intrinsic of Direct3D's texture shaders, which D3DCompile could pick
// for a float2 and then refuse in a pixel stage.
float valueNoise(float2 p) {
  float2 i = floor(p);
  float2 f = frac(p);
  float2 w = f * f * (3.0 - 2.0 * f);
  float a = hash(i);
  float b = hash(i + float2(1.0, 0.0));
  float c = hash(i + float2(0.0, 1.0));
  float d = hash(i + float2(1.0, 1.0));
  return lerp(lerp(a, b, w.x), lerp(c, d, w.x), w.y);
}

float3 sunlightTint() { return lerp(float3(1.0, 0.955, 0.884), float3(1.0, 0.663, 0.405), dusk()); }

float3 atmosphere(float3 ray) {
  float height = max(0.0, ray.y);
  float toward = saturate(dot(ray, sunDir()));
  float3 horizon = lerp(float3(0.011, 0.022, 0.052), float3(0.36, 0.51, 0.69), day());
  horizon = lerp(horizon, float3(0.60, 0.24, 0.099), dusk() * (0.29 + 0.70 * toward * toward));
  float3 zenith = lerp(float3(0.0018, 0.0041, 0.013), float3(0.038, 0.155, 0.41), day());
  zenith = lerp(zenith, float3(0.055, 0.082, 0.195), dusk() * 0.79);
  float3 colour = lerp(horizon, zenith, smoothstep(-0.03, 0.79, height)) +
                  sunlightTint() * pow(toward, 14.0) * day() * (0.10 + 0.29 * dusk());
  float3 rainDeck = lerp(float3(0.046, 0.079, 0.138), float3(0.021, 0.037, 0.075),
                         smoothstep(0.0, 0.73, height)) * (0.31 + 0.84 * day());
  return lerp(colour, rainDeck, rain() * 0.76);
}

float3 panorama(float3 ray, float blur) {
  float u = frac(0.145 + atan2(ray.z, ray.x) / (2.0 * PI));
  float v = clamp(0.5 - asin(clamp(ray.y, -1.0, 1.0)) / PI, 0.002, 0.998);
  float3 photo = max(backdrop.SampleLevel(trilinear, float2(u, v), blur).rgb, 0.0);
  return photo / (0.82 + 0.61 * luma(photo));
}

float photoVisibility(float3 ray) {
  return smoothstep(-0.013, 0.17, ray.y) * smoothstep(0.23, 0.95, day()) *
         (1.0 - smoothstep(0.15, 0.80, rain())) * (1.0 - 0.74 * dusk());
}

float3 toSrgb(float3 c) {
  float3 low = 12.92 * c;
  float3 high = 1.055 * pow(max(c, 0.0031308), 1.0 / 2.4) - 0.055;
  return float3(c.x < 0.0031308 ? low.x : high.x, c.y < 0.0031308 ? low.y : high.y,
                c.z < 0.0031308 ? low.z : high.z);
}

float4 display(float3 colour, float2 pixel) {
  colour = max(colour, 0.0);
  colour = lerp(luma(colour).xxx, colour, 1.08 - 0.073 * rain());
  colour = max(0.0, colour * (0.87 + 0.13 * day()));
  colour = saturate(colour * (2.51 * colour + 0.03) / (colour * (2.43 * colour + 0.59) + 0.14));
  colour = toSrgb(colour);
  colour += (hash(floor(pixel)) - 0.5) * 0.0036;
  return float4(saturate(colour), 1.0);
}

float shadowAt(float4 sunClip, float bias) {
  float3 p = sunClip.xyz / sunClip.w;
  float2 uv = float2(0.5 + 0.5 * p.x, 0.5 - 0.5 * p.y);
  bool outside = !shadowLevelReaches(1) || p.z <= 0.0 || p.z >= 1.0 || any(uv < 0.003) || any(uv > 0.997);
  float shadow = 1.0;
  if (!outside) {
    float stepSize = viewport.z * (1.04 + 0.68 * dusk() + 0.72 * rain());
    float z = p.z - bias;
    float inner = shadowMap.SampleCmpLevelZero(shadowSampler, uv + stepSize * float2(1.0, 0.28), z) +
                  shadowMap.SampleCmpLevelZero(shadowSampler, uv + stepSize * float2(-0.28, 1.0), z) +
                  shadowMap.SampleCmpLevelZero(shadowSampler, uv + stepSize * float2(0.28, -1.0), z) +
                  shadowMap.SampleCmpLevelZero(shadowSampler, uv + stepSize * float2(-1.0, -0.28), z);
    float result = 0.25 * inner;
    if (shadowLevelReaches(2)) {
      float outer =
          shadowMap.SampleCmpLevelZero(shadowSampler, uv + stepSize * float2(1.44, 1.05), z) +
          shadowMap.SampleCmpLevelZero(shadowSampler, uv + stepSize * float2(-1.05, 1.44), z) +
          shadowMap.SampleCmpLevelZero(shadowSampler, uv + stepSize * float2(-1.44, -1.05), z) +
          shadowMap.SampleCmpLevelZero(shadowSampler, uv + stepSize * float2(1.05, -1.44), z);
      result = 0.1625 * inner + 0.0875 * outer;
    }
    float edge = min(min(uv.x, 1.0 - uv.x), min(uv.y, 1.0 - uv.y));
    shadow = lerp(1.0, result, smoothstep(0.004, 0.043, edge));
  }
  return shadow;
}

// Tangent-free normal mapping from the screen derivatives of position and texture coordinate.
float3 normalMap(float3 n, float3 worldPos, float2 uv, float3 sampled, float amount) {
  float3 dx = ddx(worldPos);
  float3 dy = ddy(worldPos);
  float2 a = ddx(uv);
  float2 b = ddy(uv);
  float3 r1 = cross(dy, n);
  float3 r2 = cross(n, dx);
  float3 t = r1 * a.x + r2 * b.x;
  float3 w = r1 * a.y + r2 * b.y;
  float strength = 1.0 / sqrt(max(max(dot(t, t), dot(w, w)), 1e-8));
  float3 m = sampled * 2.0 - 1.0;
  return normalize(n + strength * (t * m.x + w * m.y) * amount);
}

// Distance fog and ground mist toward the sky's colour (outdoors only, see fogColor).
float3 foggy(float3 colour, float3 ray, float distance, float height) {
  float nearGround = lerp(1.0, 0.26, smoothstep(1.0, 52.0, (height + cameraTime.y) * 0.5));
  float range = max(0.0, distance - 9.0);
  float distant = 1.0 - exp2(-range * (0.00082 + 0.0024 * rain()));
  float mist = (1.0 - exp2(-range * 0.0036)) * nearGround;
  float extinction = saturate(distant + mist * (0.16 + 0.35 * rain()));
  float3 fog = lerp(atmosphere(ray), float3(0.062, 0.102, 0.16) * (0.47 + 0.53 * day()),
                    0.29 * rain());
  return lerp(colour, 0.76 * fog, extinction);
}

float3 fogColor(float3 colour, float3 ray, float distance, float height) {
  if (!(frameOptions.z > 0.5)) colour = foggy(colour, ray, distance, height);
  return colour;
}

float3 brdfSpecular(float3 n, float3 view, float3 light, float rough, float3 f0) {
  float3 h = normalize(view + light);
  float nh = saturate(dot(n, h));
  float nv = saturate(dot(n, view));
  float nl = saturate(dot(n, light));
  float vh = saturate(dot(view, h));
  float a2 = rough * rough * rough * rough;
  float q = nh * nh * (a2 - 1.0) + 1.0;
  float d = a2 / max(0.000003, PI * q * q);
  float k = (rough + 1.0) * (rough + 1.0) / 8.0;
  float visibility = 1.0 / max(0.018, 4.0 * (nv * (1.0 - k) + k) * (nl * (1.0 - k) + k));
  return min(d * visibility, 7.0) * (f0 + (1.0 - f0) * pow(1.0 - vh, 5.0));
}

// ---------------------------------------------------------------- sky

float3 clouds(float3 colour, float3 ray) {
  float horizonBlend = smoothstep(0.015, 0.19, ray.y);
  if (!(horizonBlend <= 0.001)) {
    float2 uv = ray.xz / (0.13 + ray.y) * 1.6 + cameraTime.w * float2(0.0105, 0.0031);
    float cloud = 0.53 * valueNoise(uv) + 0.30 * valueNoise(2.07 * uv + 0.31) + 0.13 * valueNoise(4.18 * uv - 0.18) +
                  0.04 * valueNoise(8.1 * uv + 0.7);
    float coverage = smoothstep(0.55 - 0.32 * rain(), 0.78 - 0.20 * rain(), cloud) * horizonBlend;
    float3 base = lerp(float3(0.005, 0.010, 0.025), float3(0.33, 0.40, 0.51), day());
    base = lerp(base, base * float3(1.2, 0.68, 0.54), 0.77 * dusk());
    float alignment = saturate(dot(ray, sunDir()));
    float3 brightEdge = sunlightTint() * alignment * alignment * day() * (0.28 + 0.42 * dusk());
    float ridge = smoothstep(0.21, 0.62, cloud - 0.55 * valueNoise(uv + 0.19));
    float3 cloudColour = (base + brightEdge * ridge) * (1.0 - 0.71 * rain()) * lerp(0.62, 1.46, ridge);
    colour = lerp(colour, cloudColour, coverage * (0.65 + 0.34 * rain()));
  }
  return colour;
}

float3 moonAndStars(float3 colour, float3 ray) {
  float fade = (1.0 - smoothstep(0.01, 0.15, day())) * (1.0 - smoothstep(0.16, 0.65, rain()));
  float3 moon = normalize(float3(-0.46, 0.55, -0.70));
  float facing = saturate(dot(ray, moon));
  float phase = 1.0 - smoothstep(0.99977, 0.99995,
                                 dot(ray, normalize(moon + float3(0.010, 0.0, -0.007))));
  colour += float3(0.40, 0.53, 0.79) * fade *
            (0.11 * pow(facing, 410.0) + 1.4 * smoothstep(0.99988, 0.99995, facing) * phase);
  float2 q = ray.xz / (ray.y + 0.31) * 315.0;
  if (hash(floor(q)) >= 0.9975) {
    float shape = 1.0 - smoothstep(0.045, 0.19, length(frac(q) - 0.5));
    colour += float3(0.46, 0.60, 1.0) * shape * fade * 0.40;
  }
  return colour;
}

// The moon and stars show only at night, in light rain, and above the horizon.
float3 nightSky(float3 colour, float3 ray) {
  if (!(day() >= 0.15 || rain() >= 0.65 || ray.y <= 0.20)) colour = moonAndStars(colour, ray);
  return colour;
}

float3 skyColor(float3 ray) {
  float3 colour = clouds(atmosphere(ray), ray);
  float weight = photoVisibility(ray);
  if (weight > 0.001) {
    float3 image = panorama(ray, 0.0);
    colour = lerp(colour, 0.62 * image, weight * 0.86 * smoothstep(0.0005, 0.009, maxOf(image)));
  }
  colour = nightSky(colour, ray);
  float alignment = saturate(dot(ray, sunDir()));
  float glow = 0.46 * pow(alignment, 60.0) + 4.8 * smoothstep(0.99956, 0.99980, alignment);
  float dry = 1.0 - rain();
  return colour + sunlightTint() * glow * day() * dry * dry;
}

float4 skyPS(ScreenVaryings input) : SV_Target {
  float2 pixel = input.clip.xy;
  float2 ndc = float2(pixel.x * 2.0 / viewport.x - 1.0, 1.0 - pixel.y * 2.0 / viewport.y);
  float4 far = mul(float4(ndc, 1.0, 1.0), inverseVP);
  float3 ray = normalize(far.xyz / far.w - cameraTime.xyz);
  return display(skyColor(ray), pixel);
}

// ---------------------------------------------------------------- scene surfaces

// The state one scene pixel carries through its material and lighting steps.
struct Surfel {
  float3 worldPos;
  float3 n;
  float3 view;
  float distance;
  float3 albedo;
  float rough;
  float metal;
  float emissive;
  int type;
  float wet;
  float puddle;
  float occlusion;
};

float3 planarCoords(float3 axis, float3 p) {
  if (axis.y > 0.5) return float3(p.xz, 0.0);
  if (axis.x > 0.5) return float3(p.zy, 1.0);
  return float3(p.xy, 2.0);
}

void shadeAsphalt(inout Surfel s) {
  float2 xz = s.worldPos.xz;
  float2 uv = xz * 0.31;
  float wear = asphalt.Sample(trilinear, uv).r;
  float traffic = valueNoise(xz * float2(0.145, 0.27));
  float2 d = abs(frac(xz / 64.0 + 0.5) - 0.5) * 64.0;
  float curb = smoothstep(5.65, 7.7, min(d.x, d.y));
  s.albedo *= lerp(0.62, 1.76, wear) * lerp(0.79, 1.22, traffic);
  s.occlusion *= 1.0 - 0.26 * curb;
  s.n = normalMap(s.n, s.worldPos, uv, asphaltNormal.Sample(trilinear, uv).rgb, 0.64 - 0.33 * s.wet);
  if (s.wet > 0.005) {
    float shape = 0.70 * valueNoise(xz * float2(0.23, 0.42) + 0.31) + 0.30 * valueNoise(0.63 * xz);
    s.puddle = s.wet * smoothstep(0.47, 0.68, shape + 0.17 * wear + 0.069 * curb);
    s.n = normalize(lerp(s.n, float3(0.0, 1.0, 0.0), 0.75 * s.puddle));
    s.rough = lerp(s.rough, 0.19, s.puddle);
    s.albedo *= 1.0 - 0.20 * s.wet - 0.12 * s.puddle;
  }
}

// Types 9 and 10: a colour photograph tinted by the vertex colour, with its normal map.
void shadePhotoWall(inout Surfel s, float2 planar, bool horizontal) {
  bool paving = isOwnCode(s.type, shadingPavingPhoto);
  float2 uv = planar * (paving ? 0.54 : 0.44);
  float3 image = paving ? pavingPhoto.Sample(trilinear, uv).rgb : brickPhoto.Sample(trilinear, uv).rgb;
  float3 normalTexel =
      paving ? pavingNormal.Sample(trilinear, uv).rgb : brickNormal.Sample(trilinear, uv).rgb;
  float detail = smoothstep(0.0001, 0.02, maxOf(image));
  float3 hue = s.albedo / max(0.08, luma(s.albedo));
  float3 tinted = paving ? lerp(image, luma(image) * hue, 0.72) * 1.08
                         : image * lerp(float3(1.0, 1.0, 1.0), hue, 0.47) * 0.81;
  s.albedo = lerp(s.albedo, tinted, detail);
  s.n = normalMap(s.n, s.worldPos, uv, normalTexel, detail * (paving ? 0.75 : 0.68));
  float staining = valueNoise(planar * (paving ? 0.14 : 0.23));
  s.albedo *= 0.81 + 0.32 * staining;
  s.rough = lerp(s.rough, paving ? 0.54 : 0.73, 0.58 * s.wet);
  if (paving && horizontal) {
    float2 seam2 = abs(frac(0.205 * planar + 0.5) - 0.5);
    float seams = min(seam2.x, seam2.y);
    s.albedo *= lerp(0.69, 1.0, smoothstep(0.003, 0.014, seams));
    s.puddle = s.wet * 0.29 * smoothstep(0.47, 0.71, staining);
  }
}

// Type 3: running-bond bricks over the plaster, faded out where they get smaller than a pixel.
void shadeBricks(inout Surfel s, float2 uv, float3 axis) {
  float2 b = uv * float2(1.9, 4.3);
  b.x += frac(floor(b.y) * 0.5);
  float2 seams = min(frac(b), 1.0 - frac(b));
  float2 footprint = fwidth(b);
  float2 aa = clamp(footprint, 0.012, 0.18);
  float2 edges = 1.0 - smoothstep(0.026 - aa, 0.026 + aa, seams);
  float detailFade = 1.0 - smoothstep(0.20, 0.71, max(footprint.x, footprint.y));
  float joint = lerp(0.06, max(edges.x, edges.y), detailFade);
  float hue = hash(floor(b) + 31.0 * axis.xz);
  s.albedo *= lerp(1.0, 0.87 + 0.24 * hue, 0.62 * detailFade);
  s.albedo = lerp(s.albedo, 0.57 * s.albedo + float3(0.019, 0.017, 0.015), 0.83 * joint);
  s.rough = lerp(s.rough, 0.91, 0.6 * joint);
}

// Types 2, 3, 9 and 10: planar mapping by the dominant normal axis, grime on vertical faces.
void shadeWall(inout Surfel s) {
  float3 axis = abs(s.n);
  float2 planar = planarCoords(axis, s.worldPos).xy;
  float2 uv = planar * 0.36;
  if (isOwnCode(s.type, shadingPavingPhoto) || isOwnCode(s.type, shadingBrickPhoto)) {
    shadePhotoWall(s, planar, axis.y > 0.5);
  } else {
    float cover = plaster.Sample(trilinear, uv).r;
    s.albedo *= lerp(0.48, 1.39, cover);
    s.n = normalMap(s.n, s.worldPos, uv, plasterNormal.Sample(trilinear, uv).rgb, 0.54);
    if (isOwnCode(s.type, shadingBrickPlaster)) shadeBricks(s, uv, axis);
  }
  if (axis.y < 0.5) {
    float streak = valueNoise(planar * float2(3.8, 0.16)) * (0.65 + 0.35 * valueNoise(0.39 * planar));
    float grime = (1.0 - smoothstep(0.04, 1.39, s.worldPos.y)) * (0.35 + 0.26 * s.wet);
    float sill = 1.0 - smoothstep(0.022, 0.178,
                                  abs(frac((s.worldPos.y - 3.78) / 3.12 + 0.5) - 0.5) * 3.12);
    s.albedo *= 1.0 - streak * (0.13 + 0.12 * s.wet);
    s.occlusion = 1.0 - grime - 0.081 * sill;
  }
}

void shadeScuffedPaint(inout Surfel s) {
  float2 xz = s.worldPos.xz;
  float scuff = valueNoise(16.8 * xz);
  float wear = smoothstep(0.51, 0.82, scuff) * (0.40 + 0.60 * valueNoise(4.4 * xz));
  s.albedo = lerp(s.albedo, float3(0.15, 0.146, 0.140), 0.46 * wear + 0.14 * s.wet);
}

void shadeWoodOrTiles(inout Surfel s) {
  bool wood = isOwnCode(s.type, shadingWood);
  float2 planar = planarCoords(abs(s.n), s.worldPos).xy;
  float2 uv = planar * (wood ? 0.54 : 0.71);
  float3 photo = wood ? woodPhoto.Sample(trilinear, uv).rgb : tilePhoto.Sample(trilinear, uv).rgb;
  float3 normalTexel = wood ? woodNormal.Sample(trilinear, uv).rgb : tileNormal.Sample(trilinear, uv).rgb;
  s.albedo *= lerp(float3(0.50, 0.50, 0.50), 1.48 * photo, 0.76);
  s.n = normalMap(s.n, s.worldPos, uv, normalTexel, wood ? 0.52 : 0.42);
}

void shadeCharacter(inout Surfel s, float2 uv) {
  float4 texel = character.Sample(trilinear, uv);
  if (isOwnCode(s.type, shadingCharacterSkin)) {
    if (texel.a < 0.48) discard;
    s.albedo *= texel.rgb;
  } else {
    float threads = luma(texel.rgb);
    s.albedo *= lerp(0.59, 1.26, saturate(1.29 * sqrt(threads)));
  }
  uint width, height;
  characterNormal.GetDimensions(width, height);
  float detail = 1.0 - smoothstep(12.0, 28.0, s.distance);
  if (width > 0 && detail > 0.0) {
    float3 normalTexel = characterNormal.Sample(trilinear, uv).rgb;
    float strength = isOwnCode(s.type, shadingCharacterClothing) ? 0.57 : 0.46;
    s.n = normalMap(s.n, s.worldPos, uv, normalTexel, detail * strength);
  }
}

void applyMaterial(inout Surfel s, float2 uv) {
  if (isCode(s.type, shadingAsphalt)) shadeAsphalt(s);
  else if (isWall(s.type)) shadeWall(s);
  else if (isCode(s.type, shadingScuffedPaint)) shadeScuffedPaint(s);
  else if (isCode(s.type, shadingWood) || isCode(s.type, shadingTiles)) shadeWoodOrTiles(s);
  else if (isCode(s.type, shadingMottled))
    s.albedo *= 0.63 + 0.80 * valueNoise(0.43 * s.worldPos.xz + 0.71 * s.worldPos.y);
  else if (isCharacter(s.type)) shadeCharacter(s, uv);
}

// ---------------------------------------------------------------- scene lighting

float3 skyTop() {
  float3 top = lerp(float3(0.046, 0.077, 0.139), float3(0.355, 0.476, 0.62), day());
  top = lerp(top, top * float3(0.79, 0.86, 1.0), 0.71 * dusk());
  return lerp(top, top * float3(0.69, 0.81, 0.94), 0.66 * rain());
}

float3 skyBounce() { return lerp(float3(0.026, 0.028, 0.045), float3(0.167, 0.142, 0.126), day()); }

float3 ambientLight(float3 n) {
  float skyFacing = saturate(0.45 + 0.53 * n.y);
  if (frameOptions.z > 0.5) return lerp(float3(0.145, 0.135, 0.128), float3(0.25, 0.24, 0.226), skyFacing);
  float3 sun = sunDir();
  float duskFacing = pow(saturate(dot(n, normalize(float3(sun.x, 0.19, sun.z)))), 1.5);
  return lerp(skyBounce(), skyTop(), skyFacing) +
         sunlightTint() * duskFacing * dusk() * 0.068 * (1.0 - 0.62 * rain());
}

float3 reflections(Surfel s, float3 f0) {
  float3 r = reflect(-s.view, s.n);
  float3 sky = atmosphere(r);
  if (shadowLevelReaches(2) && (isCode(s.type, shadingMirror) || s.metal > 0.20)) {
    float visible = photoVisibility(r);
    if (visible > 0.065) sky = lerp(sky, 0.49 * panorama(r, 1.0 + 6.0 * s.rough), 0.72 * visible);
  }
  sky = lerp(sky, skyBounce(), smoothstep(0.0, 0.48, -r.y));
  float3 fresnel = f0 + (1.0 - f0) * pow(1.0 - saturate(dot(s.n, s.view)), 5.0);
  if (isCode(s.type, shadingPolished)) fresnel += 0.055 * day();
  float reflectivity = isCode(s.type, shadingMirror)     ? 0.91
                       : isCode(s.type, shadingPolished) ? 0.76
                                                         : 0.38 + 0.24 * s.metal + 0.24 * s.puddle;
  return sky * fresnel * reflectivity * (1.0 - 0.65 * s.rough);
}

float3 lampLight(Surfel s, float3 diffuse) {
  float3 colour = 0.0;
  for (int k = 0; k < lampCount.x; ++k) {
    float3 l = lights[k].xyz - s.worldPos;
    float d2 = dot(l, l);
    if (d2 > 256.0) continue;
    float3 direction = l * rsqrt(max(d2, 1e-8));
    float fall = saturate(1.0 - d2 / 256.0);
    float falloff = fall * fall / (1.0 + 0.13 * d2);
    float downward = lerp(0.52, 1.22, smoothstep(-0.22, 0.79, direction.y));
    float highlight = pow(saturate(dot(s.n, normalize(s.view + direction))), lerp(120.0, 12.0, s.rough));
    colour += (diffuse * saturate(dot(s.n, direction)) +
               highlight * (0.025 + 0.36 * s.puddle + 0.08 * s.metal)) *
              float3(1.0, 0.62, 0.35) * lights[k].w * falloff * downward;
  }
  return colour;
}

// One slot's row of an effect-light array, picked by comparisons: indexed by a loop's counter, a
// software rasteriser would gather it lane by lane, in code that grew its programs by megabytes.
float4 effectRow(float4 a, float4 b, float4 c, float4 d, int slot) {
  return slot == 0 ? a : (slot == 1 ? b : (slot == 2 ? c : d));
}

float3 effectLight(Surfel s, float3 diffuse, int slot) {
  float4 position = effectRow(effectPositions[0], effectPositions[1], effectPositions[2], effectPositions[3], slot);
  float4 axisCone = effectRow(effectDirections[0], effectDirections[1], effectDirections[2], effectDirections[3], slot);
  float4 tint = effectRow(effectColors[0], effectColors[1], effectColors[2], effectColors[3], slot);
  float3 l = position.xyz - s.worldPos;
  float d2 = dot(l, l);
  float cone = axisCone.w;
  if (!(position.w > 0.0) || d2 > (cone > 0.0 ? 784.0 : 110.0)) return 0.0;
  float3 direction = l * rsqrt(max(d2, 1e-8));
  float lambert = saturate(dot(s.n, direction));
  float sheen = pow(saturate(dot(s.n, normalize(s.view + direction))), lerp(85.0, 10.0, s.rough));
  float envelope;
  if (cone > 0.0) {
    float3 axis = normalize(axisCone.xyz);
    float spread = smoothstep(cone, min(cone + 0.10, 0.999), dot(-direction, axis));
    float cutoff = 1.0 - smoothstep(0.16, 0.29, abs(-direction.y - axis.y));
    lambert = max(lambert, 0.15 * saturate(s.n.y));
    float fall = saturate(1.0 - d2 / 784.0);
    envelope = spread * cutoff * fall * fall / (1.0 + 0.017 * d2);
  } else {
    float fall = saturate(1.0 - d2 / 110.0);
    envelope = fall * fall / (1.0 + 0.21 * d2);
  }
  return (diffuse * lambert + sheen * (0.03 + 0.13 * s.metal + 0.15 * s.puddle)) *
         tint.rgb * position.w * envelope;
}

float contactShade(Surfel s, float3 interpolatedNormal) {
  if (interpolatedNormal.y <= 0.9 || s.worldPos.y >= 0.22 || isCode(s.type, shadingCharacterSkin) ||
      isCode(s.type, shadingWater))
    return 1.0;
  float2 p = s.worldPos.xz - actorContact.xy;
  p.y *= 1.35;
  float actor = (1.0 - smoothstep(0.09, 0.56, length(p))) * actorContact.w;
  float2 d = s.worldPos.xz - vehicleContact.xy;
  float2 axis = vehicleContact.zw;
  float2 car = float2(dot(d, float2(axis.x, -axis.y)), dot(d, float2(axis.y, axis.x)));
  float underCar = 1.0 - smoothstep(0.45, 1.2, length(car / float2(1.12, 2.25)));
  return 1.0 - max(0.46 * actor, 0.53 * underCar);
}

float3 lightSurface(Surfel s, float3 interpolatedNormal, float shadow) {
  float3 sun = sunDir();
  float nl = saturate(dot(s.n, sun));
  float3 diffuse = s.albedo * (1.0 - 0.73 * s.metal);
  float3 f0 = isCode(s.type, shadingMirror) ? float3(0.095, 0.095, 0.095)
                                             : lerp(float3(0.04, 0.04, 0.04), s.albedo, s.metal);
  float wrap = (isCode(s.type, shadingMottled) || isCharacter(s.type)) ? 0.09 : 0.0;
  float3 colour = diffuse * ambientLight(s.n) * s.occlusion +
                  (diffuse * max(nl, wrap * shadow) + brdfSpecular(s.n, s.view, sun, s.rough, f0) * nl) *
                      sunlightTint() * shadow * palette.z;
  bool reflective =
      isCode(s.type, shadingMirror) || isCode(s.type, shadingPolished) || s.metal > 0.12 || s.puddle > 0.01;
  if (frameOptions.z < 0.5 && reflective) colour += reflections(s, f0);
  colour += lampLight(s, diffuse);
  // A loop up to the last lit slot (frameOptions.w; an unlit slot before it adds nothing) runs one
  // masked pass when none is lit, where four slots written out would run four.
  for (int slot = 0; slot < (int)frameOptions.w; ++slot) colour += effectLight(s, diffuse, slot);
  colour += s.albedo * s.emissive * (0.48 + 1.35 * (1.0 - day()));
  return colour * contactShade(s, interpolatedNormal);
}

// ---------------------------------------------------------------- water and windows

float3 waterColor(float3 worldPos, float3 view, float distance, float shadow) {
  float2 xz = worldPos.xz;
  float t = cameraTime.w;
  float2 a = float2(0.91, 0.41), b = float2(-0.43, 0.90), c = float2(0.34, 0.94), d = float2(0.97, -0.24);
  float warp = valueNoise(0.12 * xz + t * float2(0.049, -0.071));
  float crossWarp = valueNoise(0.21 * xz + t * float2(-0.061, 0.089));
  float q1 = 0.98 * dot(xz, a) + 0.97 * t + 4.5 * warp;
  float q2 = 1.94 * dot(xz, b) - 1.21 * t + 4.1 * crossWarp;
  float q3 = 5.30 * dot(xz, c) + 3.14 * t;
  float q4 = 9.10 * dot(xz, d) + 4.20 * t;
  float micro = (1.0 - smoothstep(0.19, 0.85, max(fwidth(q3), fwidth(q4)))) *
                (1.0 - smoothstep(35.0, 110.0, distance));
  float2 slope = a * sin(q1) * (0.035 + 0.079 * warp) + b * sin(q2) * (0.026 + 0.063 * crossWarp) +
                 (0.047 * c * sin(q3) + 0.031 * d * sin(q4)) * micro;
  float3 n = normalize(float3(slope.x, 1.0, slope.y));
  float3 r = reflect(-view, n);
  float fresnel = 0.021 + 0.979 * pow(1.0 - saturate(dot(n, view)), 5.0);
  float3 sky = atmosphere(r);
  float visible = photoVisibility(r);
  if (visible > 0.04) sky = lerp(sky, 0.54 * panorama(r, 2.25), 0.69 * visible);
  float3 scatter = lerp(float3(0.003, 0.012, 0.018), float3(0.010, 0.060, 0.077), day()) *
                   (0.72 + 0.37 * warp + 0.31 * saturate(sin(q1 + 0.73) + sin(q2 + 0.21)) *
                                             (0.45 + 0.55 * saturate(dot(-view, sunDir()))));
  float3 colour = lerp(scatter, sky, 0.91 * fresnel) +
                  brdfSpecular(n, view, sunDir(), 0.32 + 0.13 * rain(), float3(0.021, 0.021, 0.021)).r *
                      sunlightTint() * palette.z * 0.91 * shadow;
  if (worldPos.x > 201.0 && worldPos.x < 219.0) {
    float shore = saturate(1.0 - 0.106 * (worldPos.x - 202.0));
    float wash = 0.5 + 0.5 * sin(3.46 * (worldPos.x - 202.0) + 0.18 * worldPos.z + 1.5 * t + sin(q2) +
                                 8.0 * crossWarp);
    float foam = smoothstep(0.66, 0.93, wash * valueNoise(1.14 * xz + 0.21) + 0.40 * shore) * shore;
    colour = lerp(colour, float3(0.46, 0.66, 0.68) * (0.20 + 0.65 * day()), 0.39 * foam);
  }
  return colour;
}

// The pane's geometry recovered from screen derivatives: world vectors of one texture unit.
void paneAxes(float3 worldPos, float2 uv, out float3 u, out float3 v) {
  float2 a = ddx(uv);
  float2 b = ddy(uv);
  float3 px = ddx(worldPos);
  float3 py = ddy(worldPos);
  float det = a.x * b.y - a.y * b.x;
  if (abs(det) < 1e-8) det = 1.0;
  u = (px * b.y - py * a.y) / det;
  v = (py * a.x - px * b.x) / det;
}

float3 roomColor(float2 inside, float2 parallax, float roomID, float warm, float3 glassTint, float2 px) {
  float2 forward = (1.0 - inside) / max(0.0001, parallax);
  float2 backward = inside / max(0.0001, -parallax);
  float backWall = min(1.0, min(min(forward.x, forward.y), min(backward.x, backward.y)));
  float2 room = inside + parallax * backWall;
  float side = smoothstep(0.87, 0.995, backWall);
  float3 paint = lerp(float3(0.28, 0.22, 0.15), float3(0.24, 0.28, 0.29), smoothstep(0.16, 0.83, roomID));
  float furniture = smoothstep(0.64, 0.68, room.y) * (1.0 - smoothstep(0.42, 0.47, abs(room.x - 0.49)));
  float drape = smoothstep(0.31, 0.40, abs(room.x - 0.5)) * (1.0 - smoothstep(0.78, 0.96, room.y));
  float folds = lerp(0.66, 1.0, 0.5 + 0.5 * sin(68.0 * room.x + 9.0 * roomID));
  float2 lamp = room - float2(0.37 + 0.29 * roomID, 0.27);
  float halo = exp2(-14.0 * dot(lamp, lamp));
  float bulb = 1.0 - smoothstep(0.055, 0.082, length(lamp * float2(1.0, 1.48)));
  float3 colour = paint * (0.23 + 0.35 * side + 0.48 * halo);
  colour = lerp(colour, colour * float3(0.77, 0.47, 0.31) * folds, 0.74 * drape);
  colour *= 1.0 - 0.68 * furniture;
  colour += float3(1.80, 1.01, 0.41) * bulb;
  colour *= warm * lerp(0.21, 0.60, roomID) * (0.15 + 0.85 * (1.0 - day()));
  colour += glassTint * (0.13 + 0.12 * day()) +
            float3(0.015, 0.026, 0.048) * side * (1.0 - warm) * (0.32 - 0.32 * roomID) * 0.4;
  return colour;
}

float3 windowColor(SceneVaryings input, float3 n, float3 view, float distance) {
  float3 tangent = normalize(float3(-n.z + 0.00001, 0.0, n.x));
  float3 down = cross(n, tangent);
  float3 u, v;
  const float3 worldPos = worldPosOf(input);
  const float2 uv = uvOf(input);
  paneAxes(worldPos, uv, u, v);
  float2 size = float2(length(u), length(v));
  float3 centre = worldPos - u * (uv.x - 0.5) - v * (uv.y - 0.5);
  float roomID = hash(floor(1.981 * centre.xz + 0.11) + floor(1.62 * centre.y + 0.29));
  float warm = smoothstep(0.16, 0.44, input.material.z);
  float3 glassTint = pow(max(input.color, 0.02), 2.2);
  float ndv = saturate(dot(view, n));
  float skyReflection = 0.075 + 0.68 * pow(1.0 - ndv, 5.0);
  float3 reflection = atmosphere(reflect(-view, n)) * (0.48 + 0.36 * day());
  float3 simple = glassTint * (0.15 + 0.08 * day()) + warm * float3(0.44, 0.24, 0.10) * (1.0 - 0.66 * day());
  float3 simpleGlass = lerp(simple, reflection, skyReflection);
  float2 inside = clamp(uv, 0.002, 0.998);
  float2 px = clamp(1.27 * fwidth(inside), 0.002, 0.09);
  bool small = abs(n.y) > 0.6 || size.x < 0.43 || size.y < 0.43;
  float3 colour = small ? 0.65 * simpleGlass : simpleGlass;
  if (!small && !(distance > 118.0 || ndv < 0.04)) {
    float2 bevel = min(inside, 1.0 - inside);
    float2 wallShadow = smoothstep(float2(0.026, 0.037) - px, float2(0.059, 0.077) + px, bevel);
    float pane = wallShadow.x * wallShadow.y;
    float2 parallax = float2(-dot(view, tangent), -dot(view, down)) * 0.86 / max(0.12, ndv);
    parallax /= clamp(size, float2(0.75, 1.15), float2(8.0, 4.5));
    float3 room = roomColor(inside, parallax, roomID, warm, glassTint, px);
    float mullion = roomID >= 0.63 ? 1.0 - smoothstep(0.010 - px.x, 0.018 + px.x, abs(inside.x - 0.5)) : 0.0;
    float3 glazed = lerp(room, reflection, skyReflection);
    float edge = 1.0 - smoothstep(0.014, 0.055, min(bevel.x, bevel.y));
    float3 frame = glassTint * (0.36 + 0.34 * day()) * (1.0 - 0.55 * edge);
    float3 detailed = lerp(frame, glazed, pane * (1.0 - 0.83 * mullion));
    colour = lerp(detailed, simpleGlass, smoothstep(80.0, 115.0, distance));
  }
  return colour;
}

// ---------------------------------------------------------------- scene pixel stage

// Built once per material code where MATERIAL is defined (the Linux path: a software rasteriser
// runs every branch of a pixel stage, so each material's program holds only its own code), and
// once for all materials where it is not. Only programs that never discard test depth before
// shading: an alpha-tested texel that is discarded must not write depth.
#if defined(MATERIAL) && MATERIAL != 7
[earlydepthstencil]
#endif
float4 scenePS(SceneVaryings input) : SV_Target {
  const float3 worldPos = worldPosOf(input);
  float3 toEye = cameraTime.xyz - worldPos;
  float distance = length(toEye);
  float3 view = toEye / max(distance, 0.001);
  float3 interpolatedNormal = normalize(input.normalV.xyz);
#if defined(MATERIAL) && defined(SHADES_PLAIN)
  // Every type but the program's own codes shades as plain, as in the program for all codes.
  int type = (int)round(input.material.w);
  if (!programShades(type)) type = shadingPlain;
#elif defined(MATERIAL)
  int type = MATERIAL;
#else
  int type = (int)round(input.material.w);
#endif
  bool water = isCode(type, shadingWater) && interpolatedNormal.y > 0.7;
  // One lookup serves both paths (a software rasteriser runs every branch of a pixel stage).
  float bias = water ? 0.0008 : lerp(0.00082, 0.00017, saturate(dot(interpolatedNormal, sunDir())));
#if QUALITY > 0
  float shadow = shadowAt(input.sunClip, bias);
#else
  float shadow = 1.0;
#endif
  float3 colour;
  if (isCode(type, shadingWindow)) {
    colour = windowColor(input, interpolatedNormal, view, distance);
  } else if (water) {
    colour = waterColor(worldPos, view, distance, shadow);
  } else {
    Surfel s;
    s.worldPos = worldPos;
    s.n = interpolatedNormal;
    s.view = view;
    s.distance = distance;
    s.albedo = pow(max(input.color, 0.01), 2.2);
    s.rough = clamp(input.material.x, 0.10, 1.0);
    s.metal = saturate(input.material.y);
    s.emissive = input.material.z;
    s.type = type;
    s.wet = smoothstep(0.39, 0.97, rain());
    s.puddle = 0.0;
    s.occlusion = 1.0;
    applyMaterial(s, uvOf(input));
    colour = lightSurface(s, interpolatedNormal, shadow);
  }
  colour = fogColor(colour, -view, distance, worldPos.y);
  return display(colour, input.clip.xy);
}

// ---------------------------------------------------------------- glow and contact shading

float3 extractLight(float2 uv) {
  float3 c = frameColor.SampleLevel(screenSampler, uv, 0.0).rgb;
  float bright = saturate((maxOf(c) - (0.79 + 0.10 * day())) / (0.21 - 0.10 * day()));
  return c * bright * bright;
}

float viewDepth(int2 pixel) {
  pixel = clamp(pixel, int2(0, 0), int2(viewport.xy) - 1);
  float z = frameOptions.x > 1.5 ? sceneDepthMS.Load(pixel, 0) : sceneDepth.Load(int3(pixel, 0));
  return 0.15 * 650.0 / (650.0 - z * (650.0 - 0.15));
}

float contactOcclusion(int2 pixel) {
  float centre = viewDepth(pixel);
  if (centre > 110.0) return 1.0;
  float2 slope = 0.25 * float2(clamp(viewDepth(pixel + int2(2, 0)) - viewDepth(pixel - int2(2, 0)), -0.22, 0.22),
                               clamp(viewDepth(pixel + int2(0, 2)) - viewDepth(pixel - int2(0, 2)), -0.22, 0.22));
  const int2 offsets[8] = {int2(1, 0), int2(-1, 0), int2(0, 1), int2(0, -1),
                           int2(1, 1), int2(-1, 1), int2(1, -1), int2(-1, -1)};
  int taps = QUALITY >= 2 ? 8 : 4;
  int radius = (int)clamp(0.40 * viewport.y / max(3.0, centre), 5.0, 15.0);
  float amount = 0.0;
  for (int i = 0; i < taps; ++i) {
    float diff = centre - viewDepth(pixel + offsets[i] * radius);
    float arc = diff + dot(slope, float2(offsets[i]));
    amount += smoothstep(0.045, 0.30, arc) * smoothstep(0.035, 0.17, diff) * (1.0 - smoothstep(0.66, 2.1, diff));
  }
  return 1.0 - (amount / taps) * (0.37 + 0.09 * frameOptions.z);
}

float4 glowHorizontal(ScreenVaryings input) : SV_Target {
  float2 quarter = ceil(viewport.xy / 4.0);
  float2 uv = input.clip.xy / quarter;
  float2 tap = float2(1.25 / quarter.x, 0.0);
  float3 rgb = 0.264 * extractLight(uv) + 0.232 * (extractLight(uv + tap) + extractLight(uv - tap)) +
               0.105 * (extractLight(uv + 2.0 * tap) + extractLight(uv - 2.0 * tap)) +
               0.031 * (extractLight(uv + 3.0 * tap) + extractLight(uv - 3.0 * tap));
  return float4(rgb, contactOcclusion(int2(uv * viewport.xy)));
}

float3 glowAt(float2 uv) { return glowBuffer.SampleLevel(screenSampler, uv, 0.0).rgb; }

float4 glowComposite(ScreenVaryings input) : SV_Target {
  float2 uv = input.clip.xy / viewport.xy;
  float2 tap = float2(0.0, 1.33 / ceil(viewport.y / 4.0));
  float3 light = 0.264 * glowAt(uv) + 0.232 * (glowAt(uv + tap) + glowAt(uv - tap)) +
                 0.105 * (glowAt(uv + 2.0 * tap) + glowAt(uv - 2.0 * tap)) +
                 0.031 * (glowAt(uv + 3.0 * tap) + glowAt(uv - 3.0 * tap));
  float3 base = frameColor.SampleLevel(screenSampler, uv, 0.0).rgb;
  float occlusion = glowBuffer.SampleLevel(screenSampler, uv, 0.0).a;
  if (occlusion < 0.999 && viewDepth(int2(input.clip.xy)) < 110.0) base *= occlusion;
  float2 edge = (2.0 * uv - 1.0) * float2(0.80, 1.0);
  float lens = 1.0 - 0.09 * smoothstep(0.42, 1.42, dot(edge, edge));
  return float4(saturate(base + (1.0 - base) * light * (0.30 + 0.15 * (1.0 - day()))) * lens, 1.0);
}
