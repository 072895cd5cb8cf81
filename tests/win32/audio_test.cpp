// XAudio2 2.9 loaded at run time: the engine, a mastering voice on the default device (Wine's
// null device in CI) and the five source voices the game uses.

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio.h"

namespace {

class XAudio : public testing::Test {
 protected:
  void SetUp() override {
    audio = audioCreate();
    ASSERT_NE(audio, nullptr) << "xaudio2_9.dll did not load or refused to start";
  }
  void TearDown() override {
    for (AudioVoice* voice : voices) audioDestroyVoice(voice);
    audioDestroyOutput(output);
    audioRelease(audio);
  }
  PlatformAudio* audio = nullptr;
  AudioOutput* output = nullptr;
  std::vector<AudioVoice*> voices;
  std::vector<std::int16_t> tone = std::vector<std::int16_t>(3200 * audioChannels, 1000);
};

// Waits (at most 3 s) until the voice's queue holds `count` buffers: XAudio2 applies flushes and
// finishes buffers on its own thread.
bool queueReaches(AudioVoice* voice, int count) {
  for (int wait = 0; wait < 300; ++wait) {
    if (audioVoiceState(voice).buffersQueued == count) return true;
    Sleep(10);
  }
  return false;
}

TEST_F(XAudio, TheDeviceTakesFiveVoicesAndKeepsWhatTheGameSetsOnThem) {
  EXPECT_EQ(audioCreateOutput(audio, AudioOutputKind::offline), nullptr);  // XAudio2 mixes only to a device
  output = audioCreateOutput(audio, AudioOutputKind::device);
  ASSERT_NE(output, nullptr) << "no default sound device";
  for (float ratio : {2.0f, 2.0f, 2.0f, 3.0f, 3.0f}) {
    voices.push_back(audioCreateVoice(output, ratio));
    ASSERT_NE(voices.back(), nullptr);
  }
  EXPECT_EQ(audioCreateVoice(output, 2), nullptr);  // the sixth is refused

  AudioVoice* music = voices[0];
  AudioVoice* ambience = voices[1];
  EXPECT_FALSE(audioSubmit(music, {}, false));
  ASSERT_TRUE(audioSubmit(music, tone, false));
  ASSERT_TRUE(audioSubmit(ambience, tone, true));
  audioSetVolume(music, 0.77f);
  audioSetFrequencyRatio(voices[3], 5);
  EXPECT_FLOAT_EQ(audioVoiceState(voices[3]).frequencyRatio, 3);  // held at the voice's maximum
  EXPECT_FALSE(audioVoiceState(music).started);
  EXPECT_EQ(audioVoiceState(music).buffersQueued, 1);

  audioStart(music);
  audioStart(ambience);
  const AudioVoiceState playing = audioVoiceState(music);
  EXPECT_TRUE(playing.started);
  EXPECT_FLOAT_EQ(playing.volume, 0.77f);
  // The one-shot buffer (0.1 s) plays to its end; the loop stays queued.
  EXPECT_TRUE(queueReaches(music, 0));
  Sleep(200);
  EXPECT_EQ(audioVoiceState(ambience).buffersQueued, 1);
  EXPECT_EQ(audioVoiceState(ambience).currentBuffer, tone.data());

  audioStop(ambience);
  audioFlush(ambience);
  EXPECT_FALSE(audioVoiceState(ambience).started);
  EXPECT_TRUE(queueReaches(ambience, 0));
}

}  // namespace
