// The frame tail through the running game: pacing, the stretch to the window,
// and no image left behind by any frame.
#include <gtest/gtest.h>

#include <map>

#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/scancodes.h"
#include "tests/support/headless_game.h"

namespace {

// Frames 1..40 are the title; Z at frame 40 opens the side select from frame 41.
constexpr int kSwitchFrame = 40;
constexpr int kLastFrame = 80;

TEST(FrameTail, PacesEveryFrameToThirtyTwoMillisecondsAcrossScreens) {
  struct Case {
    int workMillis;
    int sleepMillis;
  };
  for (const Case c : {Case{10, 22}, Case{40, 0}}) {
    SCOPED_TRACE(c.workMillis);
    std::map<int, int64_t> slept;
    RunHeadlessGame([&](int frame) {
      if (frame == 1) HeadlessSetWorkMillisPerFrame(c.workMillis);
      slept[frame] = HeadlessSleptMillis();
      if (frame == kSwitchFrame) TapKey(kKeyZ);
      if (frame == kLastFrame) HeadlessCloseWindow();
    });
    // The sleep of frame n lies between the flips of n and n + 1; frame 41,
    // the side select's first, is paced against the title's last.
    for (int frame = 2; frame < kLastFrame; ++frame) {
      EXPECT_EQ(slept[frame + 1] - slept[frame], c.sleepMillis) << "frame " << frame;
    }
  }
}

TEST(FrameTail, FramesLeaveNoImageAlive) {
  std::map<int, int> live;
  RunHeadlessGame([&](int frame) {
    live[frame] = KitLiveImageCount();
    if (frame == kSwitchFrame) TapKey(kKeyZ);
    if (frame == kLastFrame) HeadlessCloseWindow();
  });
  EXPECT_EQ(live[3], live[kSwitchFrame]);               // title
  EXPECT_EQ(live[kSwitchFrame + 2], live[kLastFrame]);  // side select
}

// The logical picture fills the whole window at either size: the music
// readout's bar (logical x 570..619, y 55..429 at full volume) lands scaled.
TEST(FrameTail, StretchesTheLogicalPictureOverTheWindow) {
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{1280, 960}, Case{800, 600}}) {
    SCOPED_TRACE(c.width);
    const double scale = c.width / 640.0;
    RunHeadlessGame(
        [&](int frame) {
          if (frame == 1) HeadlessAddWheel(10);
          if (frame != 2) return;
          int width = 0, height = 0;
          HeadlessBackBuffer(&width, &height);
          EXPECT_EQ(width, c.width);
          EXPECT_EQ(height, c.height);
          const auto at = [&](int x, int y) {
            return HeadlessPixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
          };
          EXPECT_EQ(at(595, 300), 0x00ff00u);
          EXPECT_EQ(at(595, 60), 0x00ff00u);
          EXPECT_NE(at(560, 300), 0x00ff00u);
          EXPECT_NE(at(630, 300), 0x00ff00u);
          HeadlessCloseWindow();
        },
        c.width, c.height);
  }
}

}  // namespace
