// The title menu through the running game: moving the highlight, the
// one-second guard on confirming, Esc and the quit item's pause, and the
// side select's pictures asked for ahead.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/services.h"
#include "frontend/frontend.h"
#include "kit/image_prefetch.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/scancodes.h"
#include "tests/support/headless_game.h"

namespace {

// Runs the game until the side select opens (or the hook gives up by
// closing the window); returns the frame of the side select's first flip,
// 0 if it never opened.
int FrameSideSelectOpens(std::function<void(int frame)> drive) {
  sideSelect.selectStartTime = 0;
  int opened = 0;
  RunHeadlessGame([&](int frame) {
    if (sideSelect.selectStartTime != 0) {
      opened = frame;
      HeadlessCloseWindow();
      return;
    }
    drive(frame);
  });
  return opened;
}

TEST(TitleMenu, UpAndDownMoveOneItemPerPressWithinTheMenu) {
  struct Step {
    int frame;
    std::function<void()> act;
    int item;    // highlighted item in the next frame
    int clicks;  // click sounds started so far, by then
  };
  const Step steps[] = {
      {3, [] { TapKey(kKeyArrowUp); }, 1, 0},  // already at the top: no click
      {5, [] { TapKey(kKeyArrowDown); }, 2, 1},
      {7, [] { TapKey(kKeyG); }, 2, 1},  // already at the bottom
      {9, [] { TapKey(kKeyT); }, 1, 2},
      {11, [] { HeadlessSetPad(1, kPadDown); }, 2, 3},  // held for ten frames: one move
      {21, [] { HeadlessSetPad(1, 0); }, 2, 3},
      {23, [] { HeadlessSetPad(2, kPadUp); }, 1, 4},
      {25, [] { HeadlessCloseWindow(); }, 1, 4},
  };
  size_t next = 0;
  RunHeadlessGame([&](int frame) {
    if (next > 0 && frame == steps[next - 1].frame + 1) {
      EXPECT_EQ(titleMenu.menuItem, steps[next - 1].item)
          << "after frame " << steps[next - 1].frame;
      EXPECT_EQ(HeadlessSoundStartCount(hitSound), steps[next - 1].clicks);
    }
    if (next < std::size(steps) && frame == steps[next].frame) steps[next++].act();
  });
  EXPECT_EQ(next, std::size(steps));
}

TEST(TitleMenu, ConfirmsOnlyAfterTheFirstSecond) {
  // Frames run 32 ms apart from the title's start, so frame 34 is the first
  // one that may confirm.
  struct Case {
    const char* name;
    std::function<void(int frame)> drive;
    bool opens;
  };
  const Case cases[] = {
      {"Z tapped early is ignored",
       [](int frame) {
         if (frame == 5) TapKey(kKeyZ);
         if (frame == 60) HeadlessCloseWindow();
       },
       false},
      {"Z held from early on is used up",
       [](int frame) {
         if (frame == 5) HeadlessSetKey(kKeyZ, true);
         if (frame == 60) HeadlessCloseWindow();
       },
       false},
      {"Enter after the first second confirms",
       [](int frame) {
         if (frame == 40) TapKey(kKeyEnter);
         if (frame == 60) HeadlessCloseWindow();
       },
       true},
      {"a pad button held from the start confirms once the second is over",
       [](int frame) {
         if (frame == 1) HeadlessSetPad(2, kPadBomb);
         if (frame == 60) HeadlessCloseWindow();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int startedAt = 0;
    const int opened = FrameSideSelectOpens([&](int frame) {
      if (frame == 1) startedAt = titleMenu.menuStartTime;
      c.drive(frame);
    });
    EXPECT_EQ(opened != 0, c.opens);
    if (opened != 0) {
      EXPECT_GT(sideSelect.selectStartTime - startedAt, 1000);
    }
  }
}

TEST(TitleMenu, EscEndsTheProgramAtOnce) {
  int frames = 0;
  const int code = RunHeadlessGame([&](int frame) {
    frames = frame;
    if (frame == 3) HeadlessSetKey(kKeyEscape, true);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(quitRequested, 1);
  EXPECT_EQ(frames, 3);
}

// Down and up again between two frames' reads: the next frame still sees it.
TEST(TitleMenu, AnEscTapShorterThanAFrameEndsTheProgram) {
  int frames = 0;
  const int code = RunHeadlessGame([&](int frame) {
    frames = frame;
    if (frame == 3) {
      HeadlessSetKey(kKeyEscape, true);
      HeadlessSetKey(kKeyEscape, false);
    }
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(quitRequested, 1);
  EXPECT_EQ(frames, 3);
}

TEST(TitleMenu, QuitItemPlaysOutItsSoundForThreeSecondsThenEnds) {
  int64_t sleptAtConfirm = 0;
  int frames = 0;
  const int code = RunHeadlessGame([&](int frame) {
    frames = frame;
    if (frame == 3) TapKey(kKeyArrowDown);
    if (frame == 40) {
      TapKey(kKeyZ);
      sleptAtConfirm = HeadlessSleptMillis();
    }
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(quitRequested, 1);
  EXPECT_EQ(frames, 40);
  // Frame 40's own pacing, then the pause.
  const int64_t slept = HeadlessSleptMillis() - sleptAtConfirm;
  EXPECT_GE(slept, 3000);
  EXPECT_LE(slept, 3000 + 32 + 10);
}

// The title's frames decode the side select's pictures (the browser in their
// idle time, natively a second thread), so that the side select does not
// decode all eight in the frame that opens it.
TEST(TitleMenu, TheSideSelectsPicturesAreAskedForWhileTheTitleIsShown) {
  size_t taken = 0;
  RunHeadlessGame([&](int frame) {
    if (frame < 10) return;
    for (const SideSelectPictures& side : kSideSelectPictures) {
      for (const char* path : {side.back, side.spriteA, side.spriteB, side.frame}) {
        kit::Surface image;
        bool ok = false;
        taken += kit::TakePrefetchedImage(path, image, ok) && ok;
      }
    }
    HeadlessCloseWindow();
  });
  EXPECT_EQ(taken, 2u * 4u);
}

}  // namespace
