// The frame tail through the running game: pacing, the stretch to the window,
// no image left behind by any frame, and no frame showing a picture enlarged
// twice.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/session_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/scancodes.h"
#include "playfield/records.h"
#include "session/talk_engine.h"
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

// Watches the shown frames: each must be a plain stretch of one logical
// picture, and that picture must never be the top-left corner of the frame
// shown before it (an enlarged part of a picture already enlarged), unless
// it is also the same picture as before.
class ShownFrames {
 public:
  void Check(int frame) {
    int width = 0, height = 0;
    const uint32_t* shown = HeadlessBackBuffer(&width, &height);
    if (width != width_) MapSources(width, height);
    // The first shown pixel of each logical one; every other must match it.
    uint64_t logical = kHashStart;
    for (int y = 0; y < kLogicalHeight; ++y) {
      for (int x = 0; x < kLogicalWidth; ++x) {
        logical = Hash(logical, shown[size_t(firstRow_[y]) * width + firstColumn_[x]]);
      }
    }
    for (int j = 0; j < height; ++j) {
      const uint32_t* row = shown + size_t(j) * width;
      const uint32_t* source = shown + size_t(firstRow_[sourceRow_[j]]) * width;
      for (int i = 0; i < width; ++i) {
        if (row[i] != source[firstColumn_[sourceColumn_[i]]]) {
          ADD_FAILURE() << "frame " << frame << " is no plain stretch at " << i << "," << j;
          return;
        }
      }
    }
    uint64_t topLeft = kHashStart;
    for (int y = 0; y < kLogicalHeight; ++y) {
      for (int x = 0; x < kLogicalWidth; ++x) topLeft = Hash(topLeft, shown[size_t(y) * width + x]);
    }
    if (frame > 1 && logical == previousTopLeft_ && logical != previousLogical_) {
      enlargedAgain_.push_back(frame);
    }
    previousLogical_ = logical;
    previousTopLeft_ = topLeft;
  }

  const std::vector<int>& enlargedAgain() const { return enlargedAgain_; }

 private:
  static constexpr uint64_t kHashStart = 14695981039346656037ull;
  static uint64_t Hash(uint64_t hash, uint32_t pixel) { return (hash ^ pixel) * 1099511628211ull; }

  // The kit's stretch rule: shown column i is logical ((2i + 1) * 640) / (2 * width).
  void MapSources(int width, int height) {
    width_ = width;
    sourceColumn_.assign(width, 0);
    sourceRow_.assign(height, 0);
    firstColumn_.assign(kLogicalWidth, -1);
    firstRow_.assign(kLogicalHeight, -1);
    for (int i = width - 1; i >= 0; --i) {
      sourceColumn_[i] = (2 * i + 1) * kLogicalWidth / (2 * width);
      firstColumn_[sourceColumn_[i]] = i;
    }
    for (int j = height - 1; j >= 0; --j) {
      sourceRow_[j] = (2 * j + 1) * kLogicalHeight / (2 * height);
      firstRow_[sourceRow_[j]] = j;
    }
  }

  int width_ = 0;
  std::vector<int> sourceColumn_, sourceRow_, firstColumn_, firstRow_;
  uint64_t previousLogical_ = 0;
  uint64_t previousTopLeft_ = 0;
  std::vector<int> enlargedAgain_;
};

// A whole game at both window sizes through the blocking screens that run
// inside a session frame: the prologue and the opening talk scene, the clear
// screen of stage 0, stage 1's talk scene and a game over. Z or, to cut a
// story short, Q is tapped every 16 frames to move the screens on.
TEST(FrameTail, NoFrameShowsAnEnlargedPartOfAPreviousOne) {
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{1280, 960}, Case{800, 600}}) {
    SCOPED_TRACE(c.width);
    ShownFrames shown;
    int talkFrames = 0, clearFrames = 0, gameOverFrame = 0;
    bool stageZeroPlayed = false;
    RunHeadlessGame(
        [&](int frame) {
          shown.Check(frame);
          const bool inSession = sessionSounds.burst1 != -1;
          if (gameOverFrame != 0 && !inSession) HeadlessCloseWindow();  // back at the title
          const bool play = inSession && session.frozenPlayfield == -1 &&
                            session.stageStartPending == 0 && session.gameOverPending == 0;
          if (talkSlots[0].text[0] != '\0') ++talkFrames;
          if (play && session.stageIndex == 0) {
            session.invincibleLatch[0] = 1;
            for (auto& table : enemies) {
              for (EnemyEntry& entry : table) entry.alive = 0;
            }
            stageZeroPlayed = true;
          }
          if (!play && inSession && session.stageIndex == 0 && stageZeroPlayed) ++clearFrames;
          if (play && session.stageIndex == 1) {
            session.gameOverPending = 1;
            gameOverFrame = frame;
          }
          // The stage intros run their story while stageStartPending is 1 (the
          // clear screen does too, after play).
          const bool story = inSession && session.stageStartPending == 1 &&
                             (session.stageIndex == 1 || (!stageZeroPlayed && talkFrames > 60));
          if (frame % 16 == 0) TapKey(story ? kKeyQ : kKeyZ);
        },
        c.width, c.height);
    EXPECT_GT(talkFrames, 0);
    EXPECT_GT(clearFrames, 0);
    EXPECT_NE(gameOverFrame, 0);
    EXPECT_EQ(shown.enlargedAgain(), std::vector<int>{});
  }
}

}  // namespace
