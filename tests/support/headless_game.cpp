// The whole game run on the headless kit under a test.
#include "tests/support/headless_game.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/program_state.h"
#include "kit/kit_headless.h"
#include "program/game_main.h"
#include "tools/game_dir/game_dir.h"

namespace {

std::vector<int> tappedKeys;

}  // namespace

void TapKey(int scanCode) {
  HeadlessSetKey(scanCode, true);
  tappedKeys.push_back(scanCode);
}

int RunHeadlessGame(std::function<void(int frame)> hook, int width, int height,
                    std::function<void()> beforeStart) {
  ScopedGameDir dir;
  HeadlessReset();
  tappedKeys.clear();
  if (beforeStart) beforeStart();
  HeadlessSetFrameHook([&hook](int frame) {
    // Keys tapped at the previous flip have now been seen for one frame.
    for (int code : tappedKeys) HeadlessSetKey(code, false);
    tappedKeys.clear();
    if (hook) hook(frame);
    if (frame == kMaxHeadlessFrames) {
      ADD_FAILURE() << "the game was still running after " << frame << " frames";
      HeadlessCloseWindow();
    }
  });
  const int exitCode = GameMain(width, height);
  HeadlessSetFrameHook(nullptr);
  return exitCode;
}
