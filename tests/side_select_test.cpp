// The side select through the running game: flipping sides, the drifting
// sprites' bands, confirming and Esc.
#include <gtest/gtest.h>

#include <functional>

#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/session_state.h"
#include "frontend/frontend.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/scancodes.h"
#include "tests/support/headless_game.h"

namespace {

// Z on the title at frame 40 opens the side select; its first flip is frame 41.
constexpr int kFirstFrame = 41;

// Runs the game into the side select; drive gets the side select's own
// frame numbers (1 for its first frame).
int RunSideSelectFrames(std::function<void(int frame)> drive) {
  return RunHeadlessGame([&](int frame) {
    if (frame == kFirstFrame - 1) TapKey(kKeyZ);
    if (frame >= kFirstFrame) drive(frame - kFirstFrame + 1);
  });
}

TEST(SideSelect, DirectionsFlipTheSideOncePerChangeWithAClick) {
  struct Step {
    int frame;
    std::function<void()> act;
    int side;    // side shown in the next frame
    int clicks;  // clicks started since the side select opened, by then
  };
  const Step steps[] = {
      {2, [] { HeadlessSetKey(kKeyArrowRight, true); }, 1, 1},
      {6, [] {}, 1, 1},  // still held on side 1: nothing more
      {8,
       [] {
         HeadlessSetKey(kKeyArrowRight, false);
         HeadlessSetPad(1, kPadLeft);
       },
       0, 2},
      {10,
       [] {
         HeadlessSetPad(1, 0);
         HeadlessSetKey(kKeyH, true);
         HeadlessSetKey(kKeyF, true);
       },
       1, 3},
      {11, [] {}, 0, 4},  // both held: a flip and a click in every frame
      {12, [] { HeadlessCloseWindow(); }, 0, 4},
  };
  int clicksAtStart = 0;
  size_t next = 0;
  RunSideSelectFrames([&](int frame) {
    if (frame == 1) clicksAtStart = HeadlessSoundStartCount(hitSound);
    if (next > 0 && frame == steps[next - 1].frame + 1) {
      EXPECT_EQ(sideSelect.selectedSide, steps[next - 1].side)
          << "after frame " << steps[next - 1].frame;
      EXPECT_EQ(HeadlessSoundStartCount(hitSound) - clicksAtStart, steps[next - 1].clicks);
    }
    if (next < std::size(steps) && frame == steps[next].frame) steps[next++].act();
  });
  EXPECT_EQ(next, std::size(steps));
}

TEST(SideSelect, SpritesKeepToTheirSidesBandAndReturnFromAboveTheTop) {
  struct Band {
    int left, right;
  };
  const Band bands[2] = {{-40, 320}, {330, 690}};
  DriftSprite previous[kDriftSpriteCount] = {};
  int respawns = 0;
  RunSideSelectFrames([&](int frame) {
    if (frame == 600) HeadlessSetKey(kKeyArrowRight, true);
    if (frame == 1200) HeadlessCloseWindow();
    const Band band = bands[sideSelect.selectedSide];
    for (int i = 0; i < kDriftSpriteCount; ++i) {
      const DriftSprite& sprite = sideSelect.driftSprites[i];
      // A sprite just reset by a flip has not been placed yet.
      if (sprite.placed == 1) {
        EXPECT_GE(sprite.x, band.left);
        EXPECT_LE(sprite.x, band.right);
      }
      if (sprite.placed == 1 && previous[i].respawn == 1 && previous[i].placed == 1) {
        // Placed anew above the top edge, then moved once.
        EXPECT_GE(sprite.y - sprite.dy, -600);
        EXPECT_LE(sprite.y - sprite.dy, -120);
        ++respawns;
      }
      previous[i] = sprite;
    }
  });
  EXPECT_GT(respawns, 0);
}

TEST(SideSelect, AFlipStartsTheSpritesAnewAnywhereOnTheScreen) {
  RunSideSelectFrames([&](int frame) {
    if (frame == 100) HeadlessSetKey(kKeyArrowRight, true);
    if (frame != 102) return;
    for (const DriftSprite& sprite : sideSelect.driftSprites) {
      EXPECT_EQ(sprite.placed, 1);
      EXPECT_GE(sprite.y - sprite.dy, 0);
      EXPECT_LE(sprite.y - sprite.dy, 480);
    }
    HeadlessCloseWindow();
  });
}

TEST(SideSelect, ConfirmStoresTheSideAndEndsTheTitleMusic) {
  int titleMusic = -1;
  bool left = false;
  RunSideSelectFrames([&](int frame) {
    if (frame == 1) titleMusic = musicHandle;
    if (frame == 5) {
      EXPECT_EQ(IsSoundPlaying(titleMusic), 1);  // plays on into the side select
      HeadlessSetKey(kKeyArrowRight, true);
    }
    if (frame == 40) TapKey(kKeyEnter);  // more than a second after it opened
    if (frame == 41) {
      // The game that follows draws this frame.
      left = true;
      EXPECT_EQ(session.side, 1);
      EXPECT_EQ(IsSoundPlaying(titleMusic), 0);
      HeadlessCloseWindow();
    }
  });
  EXPECT_TRUE(left);
}

TEST(SideSelect, AZTapShorterThanAFrameConfirms) {
  int titleMusic = -1;
  bool left = false;
  RunSideSelectFrames([&](int frame) {
    if (frame == 1) titleMusic = musicHandle;
    if (frame == 40) {
      HeadlessSetKey(kKeyZ, true);
      HeadlessSetKey(kKeyZ, false);
    }
    if (frame == 41) {
      left = IsSoundPlaying(titleMusic) == 0;  // the side select has ended
      HeadlessCloseWindow();
    }
  });
  EXPECT_TRUE(left);
}

TEST(SideSelect, EscEndsTheProgramKeepingTheSideShown) {
  int frames = 0;
  const int code = RunSideSelectFrames([&](int frame) {
    frames = frame;
    if (frame == 2) HeadlessSetPad(2, kPadRight);
    if (frame == 4) HeadlessSetKey(kKeyEscape, true);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(quitRequested, 1);
  EXPECT_EQ(session.side, 1);
  EXPECT_EQ(frames, 4);
}

}  // namespace
