// The real pacing of a match's shared clock: frames keep the virtual clock's
// rhythm in real time, and after a late frame (a wait for the partner) the
// rhythm starts anew from then, with no burst of frames catching up.
#include "kit/match/paced_clock.h"

#include <gtest/gtest.h>

namespace {

TEST(PacedClockTest, FramesFollowTheVirtualClockAndALateOneIsNotCaughtUp) {
  kit::ResetPacing();
  // The first deadline anchors: now.
  EXPECT_EQ(kit::PacedRealDeadline(1'000'000, 50'000'000), 50'000'000);
  // Each 32 ms of virtual time is 32 ms of real time, however early we ask.
  EXPECT_EQ(kit::PacedRealDeadline(1'032'000, 50'010'000), 50'032'000);
  EXPECT_EQ(kit::PacedRealDeadline(1'064'000, 50'040'000), 50'064'000);
  // A little late (within a frame): still the old rhythm, at once.
  EXPECT_EQ(kit::PacedRealDeadline(1'096'000, 50'110'000), 50'096'000);
  // Two seconds late: the rhythm starts again from now.
  EXPECT_EQ(kit::PacedRealDeadline(1'128'000, 52'200'000), 52'200'000);
  EXPECT_EQ(kit::PacedRealDeadline(1'160'000, 52'201'000), 52'232'000);
}

}  // namespace
