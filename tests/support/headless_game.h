// Runs the whole game on the headless kit, frame by frame under a test's eye.
//
//   int code = RunHeadlessGame([](int frame) {
//     if (frame == 40) TapKey(kKeyZ);       // confirm on the title
//     if (frame == 80) HeadlessCloseWindow();
//   });
//
// The hook is called at every Flip (frame 1 is the first) and may read the
// back buffer and the game's globals, change the input through
// kit/kit_headless.h or the helpers below, or close the window.
#pragma once

#include <functional>

// Resets the headless kit, then runs GameMain(width, height) in a fresh
// ScopedGameDir (the working directory during the run, so SAVE.DAT lands
// there; it is removed afterwards). beforeStart, if given, runs in that
// directory after the kit's reset, just before the game starts (to lay a
// SAVE.DAT or make the kit fail, say). Returns
// GameMain's exit code. A run still going after kMaxHeadlessFrames frames
// fails the test and is closed.
constexpr int kMaxHeadlessFrames = 5000;
int RunHeadlessGame(std::function<void(int frame)> hook, int width = 1280, int height = 960,
                    std::function<void()> beforeStart = nullptr);

// Holds the key down during the next frame only.
void TapKey(int scanCode);
