// The five-voice mixer behind the audio service, rendered offline, and one real run through
// SDL's disk driver, which writes exactly what the device would play.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/audio.h"

namespace {

using Samples = std::vector<std::int16_t>;

// Interleaved stereo frames from (left, right) pairs.
Samples frames(std::initializer_list<std::pair<int, int>> pairs) {
  Samples samples;
  for (const auto& [left, right] : pairs) {
    samples.push_back(static_cast<std::int16_t>(left));
    samples.push_back(static_cast<std::int16_t>(right));
  }
  return samples;
}

// Renders on demand through an offline output, so tests compare exact samples without timing.
// Voices made through voice() belong to the fixture.
class OfflineMixer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The driver must be chosen before audioCreate; the dummy one needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio = audioCreate();
    ASSERT_NE(audio, nullptr);
    output = audioCreateOutput(audio, AudioOutputKind::offline);
    ASSERT_NE(output, nullptr);
  }
  void TearDown() override {
    // Teardown runs opposite to creation: voices, then the output they play on, then the audio
    // object that made it.
    for (AudioVoice* voice : voices) audioDestroyVoice(voice);
    audioDestroyOutput(output);
    audioRelease(audio);
  }
  AudioVoice* voice(float maxRatio = 2) {
    // The pointer is kept for TearDown, so a test that destroys a voice itself must also replace
    // its entry in voices.
    voices.push_back(audioCreateVoice(output, maxRatio));
    return voices.back();
  }
  Samples render(std::size_t frameCount) {
    // Filling with -1 tells silence the mixer wrote, which is 0, from samples it left untouched.
    Samples samples(frameCount * 2, -1);
    audioRenderOffline(output, samples);
    return samples;
  }

  PlatformAudio* audio = nullptr;
  AudioOutput* output = nullptr;
  std::vector<AudioVoice*> voices;
};

TEST_F(OfflineMixer, SumsStartedVoicesWithTheirVolumesAndClampsTheMix) {
  const Samples a = frames({{1000, -2000}, {30000, -30000}});
  const Samples b = frames({{500, 500}, {10000, -10000}});
  AudioVoice* first = voice();
  AudioVoice* second = voice();
  AudioVoice* silent = voice();
  ASSERT_TRUE(audioSubmit(first, a, false));
  ASSERT_TRUE(audioSubmit(second, b, false));
  ASSERT_TRUE(audioSubmit(silent, a, false));  // never started: not heard
  audioSetVolume(second, 0.5f);
  audioStart(first);
  audioStart(second);
  // Left channel: 1000 + 500 * 0.5 = 1250, then 30000 + 10000 * 0.5 = 35000, held to 32767. On the
  // right -35000 is held to -32768. The third frame lies past both buffers and is silent.
  EXPECT_EQ(render(3), frames({{1250, -1750}, {32767, -32768}, {0, 0}}));
}

TEST_F(OfflineMixer, OneShotBuffersPlayInTurnAndLoopsRepeat) {
  AudioVoice* queued = voice();
  AudioVoice* looped = voice();
  const Samples first = frames({{1, 1}, {2, 2}});
  const Samples second = frames({{3, 3}});
  const Samples loop = frames({{100, 0}, {200, 0}, {300, 0}});
  ASSERT_TRUE(audioSubmit(queued, first, false));
  ASSERT_TRUE(audioSubmit(queued, second, false));
  ASSERT_TRUE(audioSubmit(looped, loop, true));
  audioStart(queued);
  audioStart(looped);
  // The queued voice adds 1, 2, 3 across two buffers with no gap between them, then nothing. The
  // loop has three frames, so the seventh rendered frame is its first again.
  EXPECT_EQ(render(7), frames({{101, 1}, {202, 2}, {303, 3}, {100, 0}, {200, 0}, {300, 0},
                               {100, 0}}));
  // A finished one-shot buffer leaves the queue, while a looping one stays counted.
  EXPECT_EQ(audioVoiceState(queued).buffersQueued, 0);
  EXPECT_EQ(audioVoiceState(looped).buffersQueued, 1);
}

TEST_F(OfflineMixer, FrequencyRatioResamplesLinearlyUpToTheVoiceMaximum) {
  const Samples ramp = frames({{0, 0}, {100, -100}, {200, -200}, {300, -300}, {400, -400}});
  AudioVoice* half = voice();
  audioSubmit(half, ramp, false);
  audioSetFrequencyRatio(half, 0.5f);
  audioStart(half);
  // At ratio 0.5 the read positions are 0, 0.5, 1 and 1.5, so the second frame is halfway between
  // 0 and 100.
  EXPECT_EQ(render(4), frames({{0, 0}, {50, -50}, {100, -100}, {150, -150}}));
  // The ramp still has frames left here; without the stop they would be mixed into the next
  // render.
  audioStop(half);

  AudioVoice* fast = voice(3);
  audioSubmit(fast, ramp, true);
  audioSetFrequencyRatio(fast, 5);
  EXPECT_FLOAT_EQ(audioVoiceState(fast).frequencyRatio, 3);
  audioStart(fast);
  // The ratio asked for, 5, is held to 3, so the positions are 0, 3 and 6. Position 6 in a loop of
  // five frames is frame 1, value 100.
  EXPECT_EQ(render(3), frames({{0, 0}, {300, -300}, {100, -100}}));  // wraps around the loop
}

TEST_F(OfflineMixer, StopKeepsThePositionAndFlushDropsTheQueue) {
  AudioVoice* music = voice();
  const Samples piece = frames({{1, 0}, {2, 0}, {3, 0}, {4, 0}});
  audioSubmit(music, piece, false);
  audioStart(music);
  render(2);
  audioStop(music);
  EXPECT_EQ(render(1), frames({{0, 0}}));
  EXPECT_FALSE(audioVoiceState(music).started);
  // The position counts source frames. It is still 2 after the extra render, because a stopped
  // voice does not advance.
  EXPECT_DOUBLE_EQ(audioVoiceState(music).position, 2);
  audioStart(music);
  EXPECT_EQ(render(1), frames({{3, 0}}));
  audioFlush(music);
  EXPECT_EQ(audioVoiceState(music).buffersQueued, 0);
  EXPECT_EQ(render(1), frames({{0, 0}}));
  // Flushing empties the queue but does not stop the voice, which stays started and silent.
  EXPECT_TRUE(audioVoiceState(music).started);
}

TEST_F(OfflineMixer, OffersFiveVoicesAndRefusesEmptyOrOverflowingSubmissions) {
  for (int i = 0; i < 5; ++i) ASSERT_NE(voice(), nullptr);
  EXPECT_EQ(audioCreateVoice(output, 2), nullptr);
  // Destroying a voice frees its place among the five. The new pointer overwrites the old one, so
  // TearDown does not destroy the same voice twice.
  audioDestroyVoice(voices.back());
  voices.back() = audioCreateVoice(output, 2);
  EXPECT_NE(voices.back(), nullptr);

  const Samples one = frames({{1, 1}});
  EXPECT_FALSE(audioSubmit(voices[0], {}, false));
  // The bound of 100 ends the loop even if the queue never fills; accepted would then reach 100
  // and fail the check below.
  int accepted = 0;
  while (audioSubmit(voices[0], one, false) && accepted < 100) ++accepted;
  EXPECT_GT(accepted, 1);
  EXPECT_LT(accepted, 100);
}

// Through the real device path: SDL's thread calls the mixer and the disk driver writes the
// mix as raw 16-bit stereo.
TEST(AudioDevice, DiskDriverWritesTheExactMix) {
  // The process number keeps test runs at the same time from writing to one file.
  const auto path = std::filesystem::temp_directory_path() /
                    ("mq-audio-" + std::to_string(getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  PlatformAudio* audio = audioCreate();
  ASSERT_NE(audio, nullptr);
  AudioOutput* output = audioCreateOutput(audio, AudioOutputKind::device);
  ASSERT_NE(output, nullptr);
  Samples pattern;
  // The values stay within 16 bits: the last frame is 22394 on the left and -15996 on the right.
  // As no sample is zero, silence before and after the pattern can be told apart from it.
  for (int i = 0; i < 3200; ++i) {  // 0.1 s, never zero, different per channel
    pattern.push_back(static_cast<std::int16_t>(1 + i * 7));
    pattern.push_back(static_cast<std::int16_t>(-1 - i * 5));
  }
  AudioVoice* voice = audioCreateVoice(output, 2);
  ASSERT_TRUE(audioSubmit(voice, pattern, false));
  audioStart(voice);
  // The wait is four times the pattern's length, which leaves room for the device thread to start
  // and play it to the end. The output is destroyed before the file is read.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  audioDestroyVoice(voice);
  audioDestroyOutput(output);
  audioRelease(audio);

  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
  file.close();
  std::filesystem::remove(path);
  Samples mix(bytes.size() / 2);
  std::memcpy(mix.data(), bytes.data(), mix.size() * 2);
  // The device may write silence before the voice starts, so the comparison begins at the first
  // sample that is not zero.
  const auto start = std::find_if(mix.begin(), mix.end(), [](std::int16_t s) { return s != 0; });
  // This has to stop the test on failure, since std::equal below reads pattern.size() samples from
  // start without checking the end of mix.
  ASSERT_GE(mix.end() - start, static_cast<std::ptrdiff_t>(pattern.size()));
  EXPECT_TRUE(std::equal(pattern.begin(), pattern.end(), start));
  EXPECT_TRUE(std::all_of(start + static_cast<std::ptrdiff_t>(pattern.size()), mix.end(),
                          [](std::int16_t s) { return s == 0; }));
}

}  // namespace
