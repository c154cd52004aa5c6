// The blocking screens of a session on the virtual clock: every frame takes
// exactly 32 ms, so frame numbers stand for times.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/asset_slots.h"
#include "base/program_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/scancodes.h"
#include "session/session_internal.h"
#include "tests/session_fixture.h"

namespace {

class ScreensTest : public SessionFixture {};

// Which countdown picture each intro frame shows, by the colour at its place.
TEST_F(ScreensTest, IntroShowsTheStillPictureAloneThenCountsDownFourSeconds) {
  sysImages.cnt3 = SolidImage(8, 8, kRed);
  sysImages.cnt2 = SolidImage(8, 8, kGreen);
  sysImages.cnt1 = SolidImage(8, 8, kBlue);
  sysImages.cnt0 = SolidImage(8, 8, kYellow);
  std::vector<uint32_t> shown;  // per presented frame
  HeadlessSetFrameHook([&](int) {
    const uint32_t number = HeadlessPixel(220, 140);
    shown.push_back(number != 0 ? number : HeadlessPixel(120, 106));
  });
  RunStageIntro();

  auto firstFrameShowing = [&](uint32_t colour) {
    for (size_t i = 0; i < shown.size(); ++i) {
      if (shown[i] == colour) return static_cast<int>(i) + 1;
    }
    return -1;
  };
  EXPECT_EQ(firstFrameShowing(kRed), 50) << "49 frames of the still picture alone";
  EXPECT_EQ(firstFrameShowing(kGreen), 82);    // 1024 ms after the "3"
  EXPECT_EQ(firstFrameShowing(kBlue), 113);    // 2016 ms
  EXPECT_EQ(firstFrameShowing(kYellow), 144);  // 3008 ms
  // The frame at 4000 ms is not presented: play starts in it.
  EXPECT_EQ(shown.size(), 174u);
  EXPECT_EQ(shown.back(), kYellow);
  EXPECT_EQ(session.stageStartPending, 0);
}

TEST_F(ScreensTest, IntroAndClearKeepTheStillPictureOnlyOnTheLastStage) {
  const int live = KitLiveImageCount();
  struct Case {
    int stageIndex;
    bool kept;
  };
  for (const Case& c : {Case{0, false}, Case{4, false}, Case{5, true}}) {
    SCOPED_TRACE(c.stageIndex);
    session.stageIndex = c.stageIndex;
    session.frozenPlayfield = SolidImage(8, 8, kRed);
    RunStageIntro();
    EXPECT_EQ(session.frozenPlayfield != -1, c.kept);

    int frames = 0;
    HeadlessSetFrameHook([&](int) { HeadlessSetKey(kKeyZ, ++frames == 40); });
    RunStageClear();
    HeadlessSetFrameHook(nullptr);  // it counts into this iteration's frames
    KeyPressedOnce(kKeyZ);
    EXPECT_EQ(session.frozenPlayfield != -1, c.kept);
    EXPECT_EQ(KitLiveImageCount(), live + (c.kept ? 1 : 0)) << "no picture leaks";
    ReleaseHandle(session.frozenPlayfield);
    session.frozenPlayfield = -1;
  }
}

// Confirm on the clear and game over screens: only a new press, and only
// after the first 1000 ms (31 frames). A key put down while frame k is shown
// is seen by that frame's confirm test; the pad is counted at the top of the
// next frame.
TEST_F(ScreensTest, ClearAndGameOverWaitForAFreshPressAfterOneSecond) {
  struct Input {
    const char* what;
    int key;          // 0 = pad 1's bomb button
    int from, to;     // down while from <= frame < to; from 0 = already held at the start
    int framesShown;  // 0 = the screen stays until Esc at frame 120
  };
  const Input inputs[] = {
      {"Z inside the first second is used up", kKeyZ, 5, 200, 0},
      {"Z held from before the screen", kKeyZ, 0, 200, 0},
      {"Z after the first second", kKeyZ, 33, 34, 33},
      {"Enter after the first second", kKeyEnter, 40, 41, 40},
      {"a pad press after the first second", 0, 35, 36, 36},
      {"a pad held across the start", 0, 0, 200, 0},
  };
  for (void (*screen)() : {&RunStageClear, &RunGameOver}) {
    for (const Input& input : inputs) {
      SCOPED_TRACE(input.what);
      auto setInput = [&](bool down) {
        if (input.key != 0) HeadlessSetKey(input.key, down);
        HeadlessSetPad(1, input.key == 0 && down ? kPadBomb : 0);
      };
      setInput(input.from == 0);
      if (input.from == 0) {
        KeyPressedOnce(kKeyZ);  // the key was seen down before the screen
        players[0].bombButtonHeld = 30;
      }
      int frames = 0;
      HeadlessSetFrameHook([&](int) {
        ++frames;
        setInput(frames >= input.from && frames < input.to);
        HeadlessSetKey(kKeyEscape, frames == 120);
      });
      screen();
      EXPECT_EQ(frames, input.framesShown == 0 ? 120 : input.framesShown);
      EXPECT_EQ(quitRequested, input.framesShown == 0 ? 1 : 0);
      quitRequested = 0;
      HeadlessReleaseAllKeys();
      HeadlessSetPad(1, 0);
      players[0].bombButtonHeld = 0;
      KeyPressedOnce(kKeyZ);
      KeyPressedOnce(kKeyEnter);
    }
  }
}

TEST_F(ScreensTest, EscOnAnyScreenRequestsQuitAndReturns) {
  for (void (*screen)() : {&RunStageIntro, &RunStageClear, &RunGameOver, &RunPrologue}) {
    quitRequested = 0;
    int frames = 0;
    HeadlessSetFrameHook([&](int) { HeadlessSetKey(kKeyEscape, ++frames == 3); });
    screen();
    EXPECT_EQ(quitRequested, 1);
    EXPECT_EQ(frames, 3);
    HeadlessReleaseAllKeys();
  }
}

TEST_F(ScreensTest, GameOverAnimatesThenBouncesTheTitleToRestWithTwelveThuds) {
  sessionSounds.gameov_t = LoadSound("sound/sys/gameov_t.wav");
  sessionSounds.burst1 = LoadSound("sound/sys/burst1.wav");
  const uint32_t frameColours[8] = {kRed, kGreen, kBlue, kYellow, kCyan, kMagenta, kGrey, kWhite};
  for (int i = 0; i < 8; ++i) sideImages.gameOver[i + 1] = SolidImage(4, 4, frameColours[i]);
  sideImages.gameOver[0] = SolidImage(600, 1, 0x123456);  // the title: a thin line

  std::vector<uint32_t> background;
  std::vector<int> titleY;  // -1 while not on screen
  HeadlessSetFrameHook([&](int frame) {
    background.push_back(HeadlessPixel(600, 470));
    int y = -1;
    for (int row = 0; row < kLogicalHeight && y < 0; ++row) {
      if (HeadlessPixel(300, row) == 0x123456) y = row;
    }
    titleY.push_back(y);
    HeadlessSetKey(kKeyEscape, titleY.size() == 400);
  });
  RunGameOver();

  // Pictures 1..8 stretched over the screen, 300 ms each, the last one stays.
  EXPECT_EQ(background[0], kRed);
  EXPECT_EQ(background[10], kGreen);  // 320 ms
  EXPECT_EQ(background[20], kBlue);   // 640 ms
  EXPECT_EQ(background[74], kWhite);
  EXPECT_EQ(background.back(), kWhite);
  EXPECT_EQ(titleY[74], -1);
  // The burst sound restarts in every frame of the third picture.
  EXPECT_GE(HeadlessSoundStartCount(sessionSounds.burst1), 9);
  EXPECT_LE(HeadlessSoundStartCount(sessionSounds.burst1), 10);
  EXPECT_EQ(HeadlessSoundStartCount(sessionSounds.gameov_t), 12);
  EXPECT_EQ(titleY.back(), 240);
  int highestAfterFirstThud = kLogicalHeight;
  bool landed = false;
  for (int y : titleY) {
    if (y == 240) landed = true;
    if (landed && y >= 0) highestAfterFirstThud = std::min(highestAfterFirstThud, y);
  }
  EXPECT_LT(highestAfterFirstThud, 140) << "the first bounce rises above its top line";
}

TEST_F(ScreensTest, PrologueScrollsFor240FramesAndIsShownOnce) {
  sideImages.prologue = SolidImage(kLogicalWidth, kLogicalHeight, kCyan);
  const int live = KitLiveImageCount();
  std::vector<uint32_t> top;
  HeadlessSetFrameHook([&](int) { top.push_back(HeadlessPixel(0, 0)); });
  RunPrologue();
  EXPECT_EQ(top.size(), 240u);
  EXPECT_EQ(top[0], 0u);       // starts below the screen
  EXPECT_EQ(top[120], kCyan);  // y = 0
  EXPECT_EQ(top[239], kCyan);  // y = -476
  EXPECT_EQ(KitLiveImageCount(), live - 1);
  EXPECT_EQ(sideImages.prologue, -1);
}

}  // namespace
