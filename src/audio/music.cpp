// The three music pieces: four bars of bass, pad chords and kicks under a six-note melody with
// its echo. The arrangement is timed for a default length and stretched to the length asked.

#include <algorithm>
#include <array>
#include <cmath>

#include "audio/synthesis.h"

namespace {

// The timbre picks the envelope and the mix of partials in timbreValue; the rest of a note's
// rendering is the same for all four.
enum class Timbre { pad, lead, bass, kick };

// Times are final output seconds: the callers have already applied the stretch factor e, so
// renderNote scales nothing. In midi, 69 is 440 Hz and 12 steps are an octave.
struct Note {
  float start = 0;   // s
  float length = 0;  // s
  int midi = 0;
  float gain = 0;
  float pan = 0;  // −1 left .. 1 right
  Timbre timbre = Timbre::pad;
};

struct Arrangement {
  float defaultLength;  // s
  float barLength;      // s at the default length
  std::array<std::array<int, 4>, 4> chords;  // bass, then three chord notes
  int kickBars;                              // kicks in the first kickBars bars
  std::array<int, 6> melody;
  float melodyStep;  // s at the default length
};

constexpr Arrangement variantA{14, 3.25f,
                               {{{38, 50, 57, 65}, {34, 53, 57, 62}, {36, 55, 62, 64}, {33, 52, 55, 61}}},
                               4, {74, 69, 65, 72, 67, 73}, 2.12f};
constexpr Arrangement variantB{11, 2.5f,
                               {{{34, 53, 57, 62}, {36, 55, 60, 64}, {33, 52, 55, 61}, {38, 53, 57, 64}}},
                               2, {74, 69, 72, 76, 73, 74}, 1.63f};

// Multiplies an attack ramp over tau, a release ramp over remaining and a sum of sines. The phase
// is in cycles, so 2 * phase is the octave above the note.
float timbreValue(const Note& note, float tau, float remaining, double phase) {
  switch (note.timbre) {
    case Timbre::pad:
      // The slow swell runs at 0.62 Hz between 0.76 and 1, and the pan shifts its start, so the
      // notes of a chord do not swell together. The 1.0033 partial beats slowly against the
      // fundamental.
      return smoothstep(tau / 0.76f) * smoothstep(remaining / 1.2f) *
             (0.88f + 0.12f * tableSine(0.15 * note.pan + 0.62 * tau)) *
             (0.66f * tableSine(phase + 0.015 * tableSine(4.3 * tau)) +
              0.23f * tableSine(1.0033 * phase + 0.12) + 0.16f * tableSine(2.005 * phase) +
              0.08f * tableSine(3 * phase));
    case Timbre::lead:
      // The upper partials carry extra decays, so a lead note starts bright and mellows as it
      // rings.
      return smoothstep(tau / 0.011f) * smoothstep(remaining / 0.27f) * std::exp(-1.8f * tau) *
             (0.75f * tableSine(phase) + 0.23f * std::exp(-3 * tau) * tableSine(2 * phase) +
              0.12f * std::exp(-6 * tau) * tableSine(3.02 * phase));
    case Timbre::bass:
      return smoothstep(tau / 0.19f) * smoothstep(remaining / 0.72f) *
             (0.85f * tableSine(phase) + 0.12f * tableSine(2 * phase));
    case Timbre::kick:
      // The added phase rises fastest at the start, by 2.6 * 23, about 60 cycles per second, so
      // the pitch drops into the note: midi 29 falls from about 103 Hz to 44 Hz.
      return smoothstep(tau / 0.007f) * smoothstep(remaining / 0.14f) * std::exp(-6.7f * tau) *
             tableSine(phase + 2.6 * (1 - std::exp(-23.0 * tau)));
  }
  return 0;
}

void renderNote(FloatFrames& frames, const Note& note) {
  const auto total = static_cast<long>(frames.size() / 2);
  const auto first = static_cast<long>(note.start * sampleRate);
  // Clips the note to the frames left in the buffer; one that starts at or past the end gets a
  // count of zero or less and is skipped.
  const long count = std::min(static_cast<long>(note.length * sampleRate), total - first);
  if (first < 0 || count <= 0) return;
  const double frequency = 440 * std::exp2((note.midi - 69) / 12.0);
  // Equal-power panning: left² + right² equals gain² at every pan, so a centred note has 0.707 of
  // its gain on each side.
  const float left = std::sqrt((1 - note.pan) / 2) * note.gain;
  const float right = std::sqrt((1 + note.pan) / 2) * note.gain;
  for (long k = 0; k < count; ++k) {
    const float tau = static_cast<float>(k) / sampleRate;
    // The phase is computed afresh from k in double precision, so no rounding error builds up over
    // a long note.
    const float v = timbreValue(note, tau, note.length - tau, frequency * k / sampleRate);
    frames[static_cast<std::size_t>(first + k) * 2] += v * left;
    frames[static_cast<std::size_t>(first + k) * 2 + 1] += v * right;
  }
}

void renderBar(FloatFrames& frames, const Arrangement& arrangement, int bar, float length, float e) {
  const float barLength = arrangement.barLength * e;
  const float m = static_cast<float>(bar) * barLength + 0.05f * e;
  // Each bar rings up to 0.9 s into the next, an overlap that is not stretched. The cap at the end
  // of the piece matters for short lengths: at 14 s the last bar of variantA starts at 9.8 s and
  // needs 4.15 of the 4.2 s left.
  const float d = std::min(barLength + 0.9f, length - m);
  const auto& chord = arrangement.chords[static_cast<std::size_t>(bar)];
  renderNote(frames, {m, d, chord[0], 0.23f, 0, Timbre::bass});
  for (int j = 1; j <= 3; ++j) {
    // The chord notes enter one after another, and each is shortened by its own delay, so all of
    // them end together with the bass.
    const float delay = 0.08f * e * static_cast<float>(j);
    renderNote(frames, {m + delay, d - delay, chord[static_cast<std::size_t>(j)], 0.105f,
                        static_cast<float>(j - 2) * 0.63f, Timbre::pad});
  }
  if (bar >= arrangement.kickBars) return;
  renderNote(frames, {m, 0.48f, 29, 0.19f, 0, Timbre::kick});
  renderNote(frames, {m + 0.48f * barLength, 0.53f, 31, 0.1f, 0, Timbre::kick});
}

// The step is scaled together with the offset, so the melody stretches once with the piece.
void renderMelody(FloatFrames& frames, const Arrangement& arrangement, float length, float e) {
  for (int j = 0; j < 6; ++j) {
    const float t = (static_cast<float>(j) * arrangement.melodyStep + 0.83f) * e;
    const float pan = j % 2 == 0 ? -0.38f : 0.38f;
    const int midi = arrangement.melody[static_cast<std::size_t>(j)];
    renderNote(frames, {t, std::min(length - t, 2.0f), midi, 0.165f, pan, Timbre::lead});
    // The echo repeats the note on the opposite side at about 27% of its gain.
    const float echo = t + 0.32f * e;
    renderNote(frames, {echo, std::min(length - echo, 1.8f), midi, 0.045f, -pan, Timbre::lead});
  }
}

void applyFades(FloatFrames& frames, float length) {
  for (std::size_t i = 0; i < frames.size() / 2; ++i) {
    const float tau = static_cast<float>(i) / sampleRate;
    const float fade = smoothstep(tau / 0.28f) * smoothstep((length - tau) / 0.93f);
    frames[i * 2] *= fade;
    frames[i * 2 + 1] *= fade;
  }
}

}  // namespace

PcmBuffer synthesizeMusic(MusicVariant variant, float seconds) {
  const Arrangement& arrangement = variant == MusicVariant::a ? variantA : variantB;
  const float length = seconds > 0 ? seconds : arrangement.defaultLength;
  const float e = length / arrangement.defaultLength;
  // The cast truncates to whole frames before doubling, so the sample count stays even: 14 s gives
  // 448,000 frames and 896,000 floats.
  FloatFrames frames(static_cast<std::size_t>(length * sampleRate) * 2, 0.0f);
  for (int bar = 0; bar < 4; ++bar) renderBar(frames, arrangement, bar, length, e);
  renderMelody(frames, arrangement, length, e);
  // The fades act on the finished mix, so they must follow every renderNote call, and toPcm comes
  // last because summed notes may exceed 1.
  applyFades(frames, length);
  return toPcm(frames);
}
