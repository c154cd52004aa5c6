// Control of the headless kit backend, for tests and benchmarks: no window and
// no audio device; a virtual clock that Sleep advances; scripted input; a hook
// called at every Flip. Drawing goes through the same software renderer as the
// window, so a headless frame is exactly what the window would show.
#pragma once

#include <cstdint>
#include <functional>

// Puts the backend back to its start state: clock at its base, no sleep or
// frames counted, no work time, input released, no hook, window open, the
// default seed, no failures planned, no file write delay, every sound stopped. Handles still alive
// stay alive; call before configuring a new run.
void HeadlessReset();

// ---- clock and chance ------------------------------------------------------------------
// Virtual milliseconds that each frame's work takes (added at every Flip).
void HeadlessSetWorkMillisPerFrame(int ms);
void HeadlessAdvanceClock(int ms);
void HeadlessSetSeed(uint32_t seed);
// Total Sleep milliseconds requested since the last reset.
int64_t HeadlessSleptMillis();

// ---- files ------------------------------------------------------------------------------
// Each background file write first waits this long, as on a slow disk.
void HeadlessSetFileWriteDelay(int ms);

// ---- input seen by KeyDown/ReadAllKeys/PadState/MouseButtons/WheelDelta from now on ------
// A key (or pad button) set down and up again before the next read, as a tap
// shorter than a frame, reads as down for that frame.
void HeadlessSetKey(int scanCode, bool down);
void HeadlessReleaseAllKeys();           // also forgets presses no frame has seen yet
void HeadlessSetPad(int pad, int bits);  // pad 1 or 2, PadState bits
void HeadlessSetMouseButtons(int bits);
void HeadlessAddWheel(int notches);  // positive away from the user

// ---- the window and failures -------------------------------------------------------------
// KitPumpMessages reports a closed window from now on.
void HeadlessCloseWindow();
// KitInit fails (returns -1), as on a machine where no window can be opened.
void HeadlessSetInitFails(bool fails);
// ReadAllKeys fails (returns non-zero), as when the keyboard cannot be read.
void HeadlessSetKeyReadFails(bool fails);

// ---- frames ---------------------------------------------------------------------------------
// Called at every Flip with the number of frames flipped so far (1 for the first).
// The hook may read the back buffer (in a FlipStretched, the stretched frame it
// shows), inspect game state, change input or close the window; it may also
// replace or clear itself.
void HeadlessSetFrameHook(std::function<void(int frame)> hook);
int HeadlessFrameCount();

// The back buffer as 0x00RRGGBB pixels, row-major.
const uint32_t* HeadlessBackBuffer(int* width, int* height);
uint32_t HeadlessPixel(int x, int y);    // 0 outside the buffer
bool HeadlessSavePng(const char* path);  // writes the back buffer; false on failure

// ---- sounds (IsSoundPlaying tells the play state on the virtual clock) ----------------------
int HeadlessSoundVolume(int sound);      // the volume last set, -1 for a bad handle
int HeadlessSoundStartCount(int sound);  // how many times PlaySound started it
