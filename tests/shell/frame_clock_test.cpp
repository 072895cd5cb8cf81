/*
 * Feeds the frame clock and the freed-memory upkeep with hand-made nanosecond times, so the
 * results do not depend on how fast the test runs. tickFrameClock writes the simulation step to dt
 * and keeps the frame-rate average in the shell, while upkeepFreedMemory starts background work
 * and moves its next due time. Calls within a test build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <future>

#include "shell/shell.h"

namespace {

constexpr std::uint64_t second = 1000000000ull;

TEST(FrameClock, LongFrameIsSimulatedAsTheCapButCountedInFullForTheAverage) {
  ShellWindow shell;
  FrameClock clock{0};
  float dt = 0;
  // A frame of 0.3 s gives the simulation only 0.05 s, while the averaging window still takes in
  // the full 0.3 s.
  ASSERT_TRUE(tickFrameClock(shell, clock, 3 * second / 10, false, dt));
  EXPECT_FLOAT_EQ(dt, 0.05f);
  EXPECT_NEAR(shell.fpsWindowSeconds, 0.3f, 1e-6f);
  ASSERT_TRUE(tickFrameClock(shell, clock, 6 * second / 10, false, dt));
  ASSERT_TRUE(tickFrameClock(shell, clock, 9 * second / 10, false, dt));
  // 0.9 s over three frames passed the 0.75 s window: the average uses the unclamped time.
  EXPECT_NEAR(shell.fps, 3.0f / 0.9f, 1e-3f);
  EXPECT_EQ(shell.fpsFrameCount, 0);
  EXPECT_FLOAT_EQ(shell.fpsWindowSeconds, 0.0f);
}

TEST(FrameClock, AverageWaitsUntilTheWindowIsExceeded) {
  ShellWindow shell;
  FrameClock clock{0};
  float dt = 0;
  // Each time is computed from the frame number, so rounding does not add up and frame 45 falls on
  // exactly 0.75 s. Frame 46 exceeds the window and yields 46 / (46 / 60) = 60.
  for (int frame = 1; frame <= 45; ++frame) tickFrameClock(shell, clock, frame * second / 60, false, dt);
  EXPECT_FLOAT_EQ(shell.fps, 0.0f);  // exactly 0.75 s is not yet above the window
  tickFrameClock(shell, clock, 46 * second / 60, false, dt);
  EXPECT_NEAR(shell.fps, 60.0f, 0.01f);
  EXPECT_NEAR(dt, 1.0f / 60, 1e-5f);
}

TEST(FrameClock, MinimisedTimeNeverReachesTheUpdate) {
  ShellWindow shell;
  FrameClock clock{0};
  float dt = 0;
  ASSERT_TRUE(tickFrameClock(shell, clock, second / 60, false, dt));
  // A minimised tick returns false but still moves the clock on. Without that the next visible
  // frame would measure a minute and get the capped step instead of 1/60 s. These ticks are not
  // counted as frames either.
  for (std::uint64_t t = 1; t <= 60; ++t) EXPECT_FALSE(tickFrameClock(shell, clock, t * second, true, dt));
  ASSERT_TRUE(tickFrameClock(shell, clock, 60 * second + second / 60, false, dt));
  EXPECT_NEAR(dt, 1.0f / 60, 1e-5f);
  EXPECT_EQ(shell.fpsFrameCount, 2);
}

// Freed memory goes back when due, then not for five seconds, and never while the last hand-back
// is still under way.
TEST(FreedMemoryUpkeep, StartsWhenDueAndNotWhileTheLastRuns) {
  FreedMemoryUpkeep upkeep{2 * second, {}};
  upkeepFreedMemory(upkeep, second);
  EXPECT_FALSE(upkeep.running.valid());
  upkeepFreedMemory(upkeep, 2 * second);
  ASSERT_TRUE(upkeep.running.valid());
  EXPECT_EQ(upkeep.nextNanoseconds, 7 * second);
  // Waiting first makes sure the call at 6 s is turned down because of the due time of 7 s, not
  // because work is still running.
  upkeep.running.wait();
  upkeepFreedMemory(upkeep, 6 * second);
  EXPECT_EQ(upkeep.nextNanoseconds, 7 * second);

  // An unfulfilled promise plays a hand-back that is still running, so even at 20 s, long past the
  // due time, nothing starts. Once it is fulfilled, the next due time counts from the current
  // call: 20 + 5 = 25, not 7 + 5.
  std::promise<void> underWay;
  upkeep.running = underWay.get_future();
  upkeepFreedMemory(upkeep, 20 * second);
  EXPECT_EQ(upkeep.nextNanoseconds, 7 * second);
  underWay.set_value();
  upkeepFreedMemory(upkeep, 20 * second);
  EXPECT_EQ(upkeep.nextNanoseconds, 25 * second);
  upkeep.running.wait();
}

}  // namespace
