// The synthesized buffers: their lengths, loop seams, levels and that every run builds the same
// sounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio/audio.h"
#include "audio/synthesis.h"

namespace {

// Builds the game's sounds with an offline audio engine and checks the samples themselves: length,
// level, fades, loop seams and the first frame of the shots. The buffer tests share one engine,
// which the fixture creates before the first of them and destroys after the last, so they must
// only read from it. The remaining tests call the synthesis helpers directly with inputs small
// enough to work out by hand. Samples are interleaved stereo at 32000 frames per second.
constexpr float openingSeconds = 21.9f;
constexpr float closingSeconds = 6.4f;

class Sounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Has to be set before the engine is created, so that SDL finds its dummy driver and needs no
    // sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    createAudioEngine(engine, openingSeconds, closingSeconds, AudioOutputKind::offline);
  }
  static void TearDownTestSuite() { destroyAudioEngine(engine); }
  static AudioEngine engine;
};
AudioEngine Sounds::engine;

// Holds a pointer to a member and not to a buffer, so the same table can be applied to the shared
// engine and to a second one.
struct BufferCase {
  const char* name;
  PcmBuffer AudioEngine::*buffer;
  std::size_t frames;
};

// Lengths in frames; 352000 is 11 s, 384000 is 12 s and 24000 is 0.75 s.
const BufferCase buffers[] = {
    {"introTheme", &AudioEngine::introTheme, 700800},  // 21.9 s
    {"completionTheme", &AudioEngine::completionTheme, 352000},
    {"endingTheme", &AudioEngine::endingTheme, 204800},  // 6.4 s
    {"harbourLoop", &AudioEngine::harbourLoop, 384000},
    {"pistolShot", &AudioEngine::pistolShot, 2624},
    {"carbineShot", &AudioEngine::carbineShot, 3776},
    {"engineLoop", &AudioEngine::engineLoop, 24000},
    {"skidLoop", &AudioEngine::skidLoop, 16000},
};

int peak(const PcmBuffer& pcm) {
  int level = 0;
  // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
  for (std::int16_t sample : pcm) level = std::max(level, std::abs(static_cast<int>(sample)));
  return level;
}

// Largest jump between neighbouring frames of one channel; the step of 2 skips the other channel.
int largestStep(const PcmBuffer& pcm, std::size_t channel) {
  int step = 0;
  for (std::size_t i = 2 + channel; i < pcm.size(); i += 2)
    step = std::max(step, std::abs(pcm[i] - pcm[i - 2]));
  return step;
}

TEST_F(Sounds, EveryBufferHasItsLengthAndAnUnclippedAudibleLevel) {
  ASSERT_NE(engine.musicVoice, nullptr);
  for (const BufferCase& c : buffers) {
    SCOPED_TRACE(c.name);
    const PcmBuffer& pcm = engine.*c.buffer;
    EXPECT_EQ(pcm.size(), c.frames * 2);
    EXPECT_GT(peak(pcm), 3000);
    EXPECT_LT(peak(pcm), 32439);  // below the ±0.99 clamp: the soft saturation never hits it
  }
}

TEST_F(Sounds, MusicFadesInAndOutAndTheLoopsJoinSeamlessly) {
  for (const PcmBuffer* music : {&engine.introTheme, &engine.completionTheme, &engine.endingTheme}) {
    EXPECT_EQ(music->front(), 0);
    EXPECT_EQ(music->back(), 0);
    EXPECT_LT(peak(PcmBuffer(music->begin(), music->begin() + 2 * 320)), 300);  // first 10 ms
  }
  for (const PcmBuffer* loop : {&engine.harbourLoop, &engine.engineLoop, &engine.skidLoop}) {
    for (std::size_t channel = 0; channel < 2; ++channel) {
      // When the loop repeats, the first frame follows the last. That jump may be no larger than
      // the largest one inside the loop, otherwise it could be heard as a click.
      const int seam = std::abs(loop->at(channel) - loop->at(loop->size() - 2 + channel));
      EXPECT_LE(seam, largestStep(*loop, channel));
    }
  }
  // The engine tone is smooth: across the seam it keeps its slope like anywhere else.
  const PcmBuffer& engineLoop = engine.engineLoop;
  const std::size_t n = engineLoop.size();
  // Second difference over the last two frames and the first one, left channel. It is zero for a
  // steady slope: 10, 20, 30 gives 30 - 40 + 10.
  const int bend = std::abs(engineLoop[0] - 2 * engineLoop[n - 2] + engineLoop[n - 4]);
  EXPECT_LT(bend, 60);
}

TEST_F(Sounds, ShotsStartLoudAndDecayToSilence) {
  for (const PcmBuffer* shot : {&engine.pistolShot, &engine.carbineShot}) {
    const PcmBuffer start(shot->begin(), shot->begin() + 2 * 320);
    // The loudest sample of the whole shot must fall within its first 320 frames, or 10 ms.
    EXPECT_EQ(peak(start), peak(*shot));
    // e^(−a·τ) ends near 0.5 % (pistol) and 1.1 % (carbine) of the first frames.
    EXPECT_LT(peak(PcmBuffer(shot->end() - 64, shot->end())), peak(*shot) / 40);
  }
  // First frame: one generator step from the seed, no sine yet, smoother at 0.19 of the noise.
  const std::uint32_t x = 12387411u * 1664525u + 1013904223u;
  // Takes 16 bits of the generator state and maps 0..65535 to -1 up to just below 1.
  const float noise = static_cast<float>((x >> 8) & 0xFFFFu) / 32768 - 1;
  const float value = 0.24f * noise + 0.68f * 0.19f * noise;
  // Repeats the conversion to 16 bits: soft saturation, clamp, then a cast that cuts off the
  // fraction.
  const auto pcm = [](float v) {
    return static_cast<std::int16_t>(std::clamp(v / (1 + 0.45f * std::fabs(v)), -0.99f, 0.99f) *
                                     32767);
  };
  // The left channel carries 0.9 of the right. Both shots start from the same value on the right.
  EXPECT_EQ(engine.pistolShot[0], pcm(0.9f * value));
  EXPECT_EQ(engine.pistolShot[1], pcm(value));
  EXPECT_EQ(engine.carbineShot[1], pcm(value));
}

TEST_F(Sounds, EveryRunSynthesizesTheSameSounds) {
  AudioEngine again;
  createAudioEngine(again, openingSeconds, closingSeconds, AudioOutputKind::offline);
  // Compares sample by sample, so noise that depended on earlier calls or on the clock would show
  // here.
  for (const BufferCase& c : buffers) EXPECT_TRUE(again.*c.buffer == engine.*c.buffer) << c.name;
  destroyAudioEngine(again);
}

TEST(MusicLength, DefaultsAndAnEmptyEnding) {
  // A length of zero or less selects the variant's default, 14 s for a and 11 s for b.
  EXPECT_EQ(synthesizeMusic(MusicVariant::a, 0).size(), 14u * 32000 * 2);
  EXPECT_EQ(synthesizeMusic(MusicVariant::b, -1).size(), 11u * 32000 * 2);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioEngine audio;
  createAudioEngine(audio, 14, 0, AudioOutputKind::offline);
  // The engine treats a closing time of 0 differently from synthesizeMusic: it leaves the ending
  // empty and does not fall back to the default.
  EXPECT_TRUE(audio.endingTheme.empty());
  EXPECT_EQ(audio.introTheme.size(), 14u * 32000 * 2);
  destroyAudioEngine(audio);
}

TEST(SynthesisTools, TableSineReadsCyclesWithInterpolation) {
  EXPECT_FLOAT_EQ(tableSine(0.25), 1);
  EXPECT_FLOAT_EQ(tableSine(-0.25), -1);
  // Whole cycles drop out, so 3.125 reads like 0.125, an eighth of a turn.
  EXPECT_NEAR(tableSine(3.125), std::sqrt(0.5f), 1e-6f);
  // Halfway between two entries lies on their chord, slightly inside the circle.
  const double between = 0.5 / 2048;
  EXPECT_LT(tableSine(between), std::sin(2 * M_PI * between));
  // The chord's midpoint is the mean of entry 0, which is zero, and entry 1.
  EXPECT_NEAR(tableSine(between), std::sin(2 * M_PI / 2048) / 2, 1e-7);
}

TEST(SynthesisTools, SeamlessLoopCrossFadesTheTailIntoTheHead) {
  // A ramp 0, 1, 2, ... over N + F frames: after the fade frame 0 carries frame N, so the loop
  // continues from its last frame N − 1, and frames from F on are untouched.
  constexpr std::size_t n = 100, f = 20;
  FloatFrames frames;
  // The second channel is the negative of the first, so a mix-up of channels would change the
  // sign.
  for (std::size_t i = 0; i < n + f; ++i) frames.insert(frames.end(), {float(i), -float(i)});
  makeSeamless(frames, n, f);
  ASSERT_EQ(frames.size(), n * 2);
  EXPECT_FLOAT_EQ(frames[0], n);
  EXPECT_FLOAT_EQ(frames[1], -float(n));
  // Frame 10 is halfway through the fade: half of 10 plus half of frame 110 gives 60.
  EXPECT_FLOAT_EQ(frames[10 * 2], 10 + n * 0.5f);  // smoothstep(0.5) = 0.5
  EXPECT_FLOAT_EQ(frames[f * 2], f);
  EXPECT_FLOAT_EQ(frames[(n - 1) * 2], n - 1);
}

TEST(SynthesisTools, PcmConversionSaturatesSoftlyAndTruncates) {
  const PcmBuffer pcm = toPcm({0.0f, 1.0f, -1.0f, 100.0f, -100.0f, 0.5f});
  // 1 / 1.45 * 32767 is 22597.9 and becomes 22597, since the fraction is cut off. 100 saturates to
  // about 2.17, so the clamp at 0.99 takes over and gives 32439.
  EXPECT_EQ(pcm, (PcmBuffer{0, 22597, -22597, 32439, -32439, 13374}));
}

TEST(SynthesisTools, XorshiftNoiseStepsOncePerDrawAndStaysInRange) {
  XorshiftNoise noise{2705463761u};
  EXPECT_FLOAT_EQ(noise.next(), 0.35502112f);
  // The state after one draw is exactly one step on from the seed; a second hidden step would
  // shift all later noise.
  EXPECT_EQ(noise.state, 2909885773u);
  float low = 1, high = -1;
  for (int i = 0; i < 100000; ++i) {
    const float value = noise.next();
    low = std::min(low, value);
    high = std::max(high, value);
  }
  // The lower bound may be reached, the upper one may not. The two checks after these make sure
  // the draws really spread over nearly the whole range.
  EXPECT_GE(low, -1);
  EXPECT_LT(high, 1);
  EXPECT_LT(low, -0.99f);
  EXPECT_GT(high, 0.99f);
}

}  // namespace
