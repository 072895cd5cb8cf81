// How the game drives the voices: construction state, pause and resume, music, shots, the
// ambience level and the car's engine and skid loops, checked on the platform's voices.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "audio/audio.h"

namespace {

// Drives one shared audio engine through its operations and checks what the voices then report:
// started or not, queued buffers, position, volume and frequency ratio. The engine is built once
// for the suite with offline output, so each test depends on reset to undo what the one before it
// left behind. Playback is moved on by calling render, which lets a test compare positions before
// and after a pause. The SilentAudio tests at the end use engines of their own that have no
// voices.
class Voices : public ::testing::Test {
 protected:
  // SDL picks its driver from the environment, so the variable is set before the engine is
  // created.
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    createAudioEngine(built, 21.9f, 6.4f, AudioOutputKind::offline);
  }
  static void TearDownTestSuite() { destroyAudioEngine(built); }
  // Every test starts from the state right after construction.
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on an engine
    // that lacks these voices.
    ASSERT_NE(built.effectsVoice, nullptr);
    ASSERT_NE(built.engineVoice, nullptr);
    ASSERT_NE(built.skidVoice, nullptr);
    reset(built);
  }
  static void reset(AudioEngine& audio) {
    // Unpausing comes first because the other calls behave differently while paused:
    // updateEngineSound, for one, then smooths nothing.
    setPaused(audio, false);
    updateEngineSound(audio, false, 0, 0, 0, 0);
    stopMusic(audio);
    audioStop(audio.effectsVoice);
    audioFlush(audio.effectsVoice);
    setAmbience(audio, 0);
    // updateEngineSound moves these from their present values, so leftovers would shift the next
    // test's results. 0.76 is the ratio right after construction.
    audio.engineRatio = 0.76f;
    audio.engineVolume = 0;
    audio.skidVolume = 0;
  }
  static AudioVoiceState state(AudioVoice* voice) { return audioVoiceState(voice); }
  // The mix holds two samples per frame, so 1000 frames need 2000. Its content is thrown away; the
  // call is made to move the voices' positions on.
  void render(std::size_t frames) {
    PcmBuffer mix(frames * 2);
    audioRenderOffline(audio.masteringVoice, mix);
  }

  static AudioEngine built;
  AudioEngine& audio = built;
};
AudioEngine Voices::built;

// Uses an engine of its own, because the shared one has already been through reset and could hide
// a wrong starting value.
TEST_F(Voices, ConstructionStartsTheSilentAmbienceAndLeavesTheCarLoopsQueuedButStopped) {
  AudioEngine fresh;
  createAudioEngine(fresh, 21.9f, 6.4f, AudioOutputKind::offline);
  EXPECT_TRUE(state(fresh.ambienceVoice).started);
  EXPECT_EQ(state(fresh.ambienceVoice).currentBuffer, fresh.harbourLoop.data());
  EXPECT_FLOAT_EQ(state(fresh.ambienceVoice).volume, 0);
  EXPECT_FLOAT_EQ(state(fresh.musicVoice).volume, 0.77f);
  EXPECT_FLOAT_EQ(state(fresh.effectsVoice).volume, 0.68f);
  EXPECT_FALSE(state(fresh.musicVoice).started);
  EXPECT_EQ(state(fresh.engineVoice).currentBuffer, fresh.engineLoop.data());
  EXPECT_EQ(state(fresh.skidVoice).currentBuffer, fresh.skidLoop.data());
  for (AudioVoice* loop : {fresh.engineVoice, fresh.skidVoice}) {
    EXPECT_FALSE(state(loop).started);
    EXPECT_FLOAT_EQ(state(loop).volume, 0);
  }
  EXPECT_FLOAT_EQ(fresh.engineRatio, 0.76f);
  destroyAudioEngine(fresh);
  EXPECT_EQ(fresh.xaudio, nullptr);
  EXPECT_EQ(fresh.masteringVoice, nullptr);
  EXPECT_TRUE(fresh.harbourLoop.empty());
}

TEST_F(Voices, PauseStopsEverythingAndResumeRestartsMusicWhereItStoppedButDropsTheShot) {
  playMusic(audio, audio.introTheme);
  updateEngineSound(audio, true, 10, 0.5f, 0, 1.0f / 60);
  playShot(audio, 1);
  render(1000);
  // Taken after 1000 rendered frames, so the later comparison is with a position inside the piece
  // and not with its start.
  const double musicPosition = state(audio.musicVoice).position;
  setPaused(audio, true);
  for (AudioVoice* voice : {audio.ambienceVoice, audio.musicVoice, audio.effectsVoice,
                            audio.engineVoice, audio.skidVoice})
    EXPECT_FALSE(state(voice).started);
  // The shot is removed from the queue and not just stopped, which is why resuming has nothing
  // left to play.
  EXPECT_EQ(state(audio.effectsVoice).buffersQueued, 0);
  // These 500 frames must not move the paused music; if they did, the exact position check after
  // resuming would fail.
  render(500);
  setPaused(audio, false);
  EXPECT_TRUE(state(audio.ambienceVoice).started);
  EXPECT_TRUE(state(audio.musicVoice).started);
  EXPECT_DOUBLE_EQ(state(audio.musicVoice).position, musicPosition);
  EXPECT_TRUE(state(audio.engineVoice).started);
  EXPECT_TRUE(state(audio.skidVoice).started);
  EXPECT_EQ(state(audio.effectsVoice).buffersQueued, 0);
}

TEST_F(Voices, ResumeLeavesStoppedMusicAndAStoppedEngineSilent) {
  playMusic(audio, audio.completionTheme);
  stopMusic(audio);
  // Resume goes by what should be playing: with this flag cleared and the engine switched off by
  // reset, neither voice may start.
  EXPECT_EQ(audio.musicPlaying, 0);
  EXPECT_EQ(state(audio.musicVoice).buffersQueued, 0);
  setPaused(audio, true);
  setPaused(audio, false);
  EXPECT_FALSE(state(audio.musicVoice).started);
  EXPECT_FALSE(state(audio.engineVoice).started);
}

TEST_F(Voices, MusicReplacesThePieceAndWaitsForResumeWhilePaused) {
  playMusic(audio, audio.introTheme);
  render(800);
  playMusic(audio, audio.completionTheme);
  // One buffer, not two: the new piece replaces the old one and does not queue behind it. The 800
  // frames rendered before make the position of 0 a real restart.
  EXPECT_EQ(state(audio.musicVoice).buffersQueued, 1);
  EXPECT_EQ(state(audio.musicVoice).currentBuffer, audio.completionTheme.data());
  EXPECT_DOUBLE_EQ(state(audio.musicVoice).position, 0);
  EXPECT_TRUE(state(audio.musicVoice).started);

  setPaused(audio, true);
  playMusic(audio, audio.endingTheme);
  // The flag is set at once although the voice stays stopped, so the request survives until the
  // resume starts it.
  EXPECT_EQ(audio.musicPlaying, 1);
  EXPECT_FALSE(state(audio.musicVoice).started);
  setPaused(audio, false);
  EXPECT_TRUE(state(audio.musicVoice).started);

  const PcmBuffer empty;
  playMusic(audio, empty);  // nothing: the ending keeps playing
  EXPECT_EQ(state(audio.musicVoice).currentBuffer, audio.endingTheme.data());
}

TEST_F(Voices, ShotsPickTheWeaponsBufferAndCutThePreviousOneOff) {
  playShot(audio, 2);
  EXPECT_EQ(state(audio.effectsVoice).currentBuffer, audio.carbineShot.data());
  render(1000);
  // Weapons 0 and 1 share the pistol buffer. The carbine shot is still queued on the first pass,
  // so a count of one shows that it was cut off.
  for (std::int32_t weapon : {0, 1}) {
    playShot(audio, weapon);
    EXPECT_EQ(state(audio.effectsVoice).currentBuffer, audio.pistolShot.data());
    EXPECT_EQ(state(audio.effectsVoice).buffersQueued, 1);
    EXPECT_DOUBLE_EQ(state(audio.effectsVoice).position, 0);
    EXPECT_TRUE(state(audio.effectsVoice).started);
  }
  setPaused(audio, true);
  // Unlike music, a shot fired while paused is dropped and not kept for the resume.
  playShot(audio, 2);
  EXPECT_EQ(state(audio.effectsVoice).buffersQueued, 0);
}

TEST_F(Voices, AmbienceFollowsTheLevelInStepsOfAtLeastFiveThousandths) {
  struct Step {
    float level, volume;
  };
  // The steps build on each other, since each volume is compared with the last one set. The level
  // is limited to 0 to 1 and scaled by 0.65: 0.996 gives 0.6474, only 0.0026 below 0.65, and is
  // ignored, while 0.99 gives 0.6435, a change of 0.0065, and is applied.
  const Step steps[] = {
      {1.3f, 0.65f},          {1.0f, 0.65f},
      {0.996f, 0.65f},        // 0.6474: too small a change
      {0.99f, 0.6435f},       {0.5f, 0.325f},
      {0.006f, 0.0039f},      {0.0f, 0.0f},  // silence is set even for a tiny change
      {-2.0f, 0.0f},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.level);
    setAmbience(audio, step.level);
    EXPECT_NEAR(audio.ambienceVolume, step.volume, 1e-6f);
    EXPECT_NEAR(state(audio.ambienceVoice).volume, step.volume, 1e-6f);
  }
}

TEST_F(Voices, EnginePitchFollowsTheGearCurve) {
  struct Gear {
    float speed, curve;
  };
  // The curve climbs within a gear and drops at 8, 16 and 24, so speeds just below and exactly at
  // a change are both tested. At 7.999 it is 7.999 / 8 = 0.999875, a ratio of about 2.10; at 8 it
  // falls to 0.27, a ratio of about 1.10. From 36 to 60 it stays at 0.964.
  const Gear gears[] = {
      {0, 0},          {4, 0.5f},        {7.999f, 0.999875f}, {8, 0.27f},  {15.999f, 0.973912f},
      {16, 0.42f},     {23.999f, 0.995928f}, {24, 0.52f},     {36, 0.964f}, {60, 0.964f},
  };
  updateEngineSound(audio, true, 0, 0, 0, 0);
  for (const Gear& gear : gears) {
    SCOPED_TRACE(gear.speed);
    updateEngineSound(audio, true, gear.speed, 0, 0, 10);  // a long frame reaches the target
    EXPECT_NEAR(audio.engineRatio, 1.37f * gear.curve + 0.73f, 1e-4f);
    EXPECT_NEAR(state(audio.engineVoice).frequencyRatio, audio.engineRatio, 1e-6f);
  }
  updateEngineSound(audio, true, 40, 1, 0, 10);
  // The fourth argument at 1 adds 0.31 to the ratio, giving about 2.361, and 0.16 to the volume,
  // giving 0.303.
  EXPECT_NEAR(audio.engineRatio, 1.37f * 0.964f + 0.73f + 0.31f, 1e-4f);
  EXPECT_NEAR(audio.engineVolume, 0.07f * 0.9f + 0.16f + 0.08f, 1e-5f);
}

TEST_F(Voices, OneFrameMovesRatioAndVolumesPartOfTheWayToTheirTargets) {
  updateEngineSound(audio, true, 16, 0.5f, 3.0f, 1.0f / 60);
  // The share of the remaining distance covered in one frame: 1 - exp(-0.13), about 0.122. The
  // ratio's target is 1.4604, so it moves from 0.76 to about 0.845.
  const float k = 1 - std::exp(-7.8f / 60);
  EXPECT_NEAR(audio.engineRatio, 0.76f + (1.37f * 0.42f + 0.73f + 0.155f - 0.76f) * k, 1e-5f);
  EXPECT_NEAR(audio.engineVolume, (0.07f * 0.5f + 0.08f + 0.08f) * k, 1e-6f);
  // The slip of 3.0 counts only above 0.8, which leaves 2.2. A slip of 0.5 is below that and gives
  // silence further down.
  EXPECT_NEAR(audio.skidVolume, 0.19f * 2.2f * k, 1e-6f);
  EXPECT_NEAR(state(audio.engineVoice).volume, audio.engineVolume, 1e-7f);
  EXPECT_NEAR(state(audio.skidVoice).volume, audio.skidVolume, 1e-7f);
  updateEngineSound(audio, true, 16, 0.5f, 9.0f, 10);
  EXPECT_NEAR(audio.skidVolume, 0.44f, 1e-6f);  // the skid is capped
  updateEngineSound(audio, true, 16, 0.5f, 0.5f, 10);
  EXPECT_NEAR(audio.skidVolume, 0, 1e-6f);  // no slip, no skid
}

TEST_F(Voices, EngineSwitchedOnWhilePausedOnlyStartsOnResume) {
  setPaused(audio, true);
  updateEngineSound(audio, true, 20, 1, 0, 10);
  EXPECT_EQ(audio.engineRunning, 1);
  EXPECT_FALSE(state(audio.engineVoice).started);
  // The 10 s frame would have reached the target, so an unchanged ratio shows that the update was
  // skipped.
  EXPECT_FLOAT_EQ(audio.engineRatio, 0.76f);  // nothing smoothed while paused
  setPaused(audio, false);
  EXPECT_TRUE(state(audio.engineVoice).started);
  EXPECT_TRUE(state(audio.skidVoice).started);
  // Switching off stops both loops at once, with no fade.
  updateEngineSound(audio, false, 20, 1, 0, 10);
  EXPECT_FALSE(state(audio.engineVoice).started);
  EXPECT_FALSE(state(audio.skidVoice).started);
  EXPECT_EQ(audio.engineRunning, 0);
}

TEST(SilentAudio, OperationsKeepOnlyThePauseFlag) {
  AudioEngine audio;  // as left by a missing device
  setPaused(audio, true);
  EXPECT_EQ(audio.soundPaused, 1);
  setPaused(audio, false);
  EXPECT_EQ(audio.soundPaused, 0);
  updateEngineSound(audio, true, 20, 1, 3, 0.1f);
  // Without voices the request is not even recorded, so no flag claims that something is playing.
  EXPECT_EQ(audio.engineRunning, 0);
  setAmbience(audio, 1);
  EXPECT_FLOAT_EQ(audio.ambienceVolume, 0);
  playMusic(audio, audio.introTheme);
  playShot(audio, 2);
  EXPECT_EQ(audio.musicPlaying, 0);
}

TEST(SilentAudio, NoDeviceLeavesTheEngineEmpty) {
  // The setting belongs to the process and outlasts this test; Voices sets its own driver before
  // it creates an engine.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioEngine audio;
  createAudioEngine(audio, 21.9f, 6.4f);
  EXPECT_EQ(audio.xaudio, nullptr);
  EXPECT_EQ(audio.musicVoice, nullptr);
  EXPECT_TRUE(audio.introTheme.empty());
  // Destroying must also work on an engine that never got a device.
  destroyAudioEngine(audio);
}

}  // namespace
