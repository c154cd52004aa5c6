// The real pacing of a match's shared clock: frames keep the virtual clock's
// rhythm in real time, a short hold-up is caught up, and after a long wait (for
// the partner) the rhythm starts anew from then, with no burst of frames.
#include "kit/match/paced_clock.h"

#include <gtest/gtest.h>

namespace {

TEST(PacedClockTest, FramesFollowTheVirtualClockAndOnlyALongWaitIsNotCaughtUp) {
  kit::ResetPacing();
  // The first deadline anchors: now.
  EXPECT_EQ(kit::PacedRealDeadline(1'000'000, 50'000'000), 50'000'000);
  // Each 32 ms of virtual time is 32 ms of real time, however early we ask.
  EXPECT_EQ(kit::PacedRealDeadline(1'032'000, 50'010'000), 50'032'000);
  EXPECT_EQ(kit::PacedRealDeadline(1'064'000, 50'040'000), 50'064'000);
  // Held up for 200 ms: still the old rhythm, so the next frames come at once.
  EXPECT_EQ(kit::PacedRealDeadline(1'096'000, 50'296'000), 50'096'000);
  EXPECT_EQ(kit::PacedRealDeadline(1'128'000, 50'297'000), 50'128'000);
  // Two seconds late (a wait for the partner): the rhythm starts again from now.
  EXPECT_EQ(kit::PacedRealDeadline(1'160'000, 52'300'000), 52'300'000);
  EXPECT_EQ(kit::PacedRealDeadline(1'192'000, 52'301'000), 52'332'000);
}

}  // namespace
