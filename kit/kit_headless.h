// Control of the headless kit backend, for tests and benchmarks: no window and
// no audio device; a virtual clock that Sleep advances; scripted input; a hook
// called at every Flip.
#pragma once

#include <cstdint>
#include <functional>

// Puts the backend back to its start state (clock, input, hook, seed, counters).
// Handles still alive stay alive; call before configuring a new run.
void HeadlessReset();

// Virtual milliseconds that each frame's work takes (added at every Flip).
void HeadlessSetWorkMillisPerFrame(int ms);
void HeadlessAdvanceClock(int ms);
void HeadlessSetSeed(uint32_t seed);

// Input seen by KeyDown/ReadAllKeys/PadState/MouseButtons/WheelDelta from now on.
void HeadlessSetKey(int scanCode, bool down);
void HeadlessReleaseAllKeys();
void HeadlessSetPad(int pad, int bits);
void HeadlessSetMouseButtons(int bits);
void HeadlessAddWheel(int notches);
// The next KitPumpMessages reports a closed window.
void HeadlessCloseWindow();

// Called at every Flip with the number of frames flipped so far (1 for the first).
// The hook may read the back buffer, inspect game state and change input.
void HeadlessSetFrameHook(std::function<void(int frame)> hook);
int HeadlessFrameCount();

// The back buffer as 0x00RRGGBB pixels, row-major.
const uint32_t* HeadlessBackBuffer(int* width, int* height);
uint32_t HeadlessPixel(int x, int y);
bool HeadlessSavePng(const char* path);  // writes the back buffer

// Total Sleep milliseconds requested since the last reset.
int64_t HeadlessSleptMillis();
// Playing state of sounds (from their decoded lengths on the virtual clock).
int HeadlessSoundVolume(int sound);
int HeadlessSoundStartCount(int sound);  // how many times PlaySound started it
