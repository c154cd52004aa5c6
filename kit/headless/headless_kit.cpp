// The headless backend's life cycle, virtual clock and frames: time moves
// only by Sleep, the work time added at each Flip, and HeadlessAdvanceClock.
#include <chrono>
#include <thread>

#include "kit/backend/chance.h"
#include "kit/backend/clock.h"
#include "kit/backend/input_latch.h"
#include "kit/backend/sounds.h"
#include "kit/backend/virtual_clock.h"
#include "kit/backend_seam.h"
#include "kit/headless/headless_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/kit_internal.h"
#include "kit/match/match.h"

namespace kit {

HeadlessState headless;

namespace {

constexpr uint32_t kDefaultSeed = 1;

}  // namespace
}  // namespace kit

void HeadlessReset() {
  for (int handle : kit::headlessSounds) StopSound(handle);
  kit::headless = kit::HeadlessState{};
  kit::ResetVirtualClock();
  kit::ForgetLatches();
  kit::fileWriteDelayMillis = 0;
  kit::SeedRandom(kit::kDefaultSeed);
}

void HeadlessSetWorkMillisPerFrame(int ms) { kit::headless.workMillisPerFrame = ms > 0 ? ms : 0; }

void HeadlessAdvanceClock(int ms) {
  if (ms > 0) kit::AdvanceVirtualClock(ms);
}

void HeadlessSetSeed(uint32_t seed) { kit::SeedRandom(seed); }

void HeadlessSetFileWriteDelay(int ms) { kit::fileWriteDelayMillis = ms > 0 ? ms : 0; }

void HeadlessSetInitFails(bool fails) { kit::headless.initFails = fails; }

void HeadlessCloseWindow() { kit::headless.windowClosed = true; }

void HeadlessSetFrameHook(std::function<void(int frame)> hook) {
  kit::headless.frameHook = std::move(hook);
}

int HeadlessFrameCount() { return kit::headless.frameCount; }

int64_t HeadlessSleptMillis() { return kit::headless.sleptMillis; }

const uint32_t* HeadlessBackBuffer(int* width, int* height) {
  const kit::BackBuffer& back = kit::backBuffer();
  if (width != nullptr) *width = back.width;
  if (height != nullptr) *height = back.height;
  return back.pixels.data();
}

uint32_t HeadlessPixel(int x, int y) {
  const kit::BackBuffer& back = kit::backBuffer();
  if (x < 0 || y < 0 || x >= back.width || y >= back.height) return 0;
  return back.pixels[size_t(y) * back.width + x];
}

// The life cycle, frames and clock of the backend seam (kit/backend_seam.h).
int KitInit() {
  if (kit::headless.initFails) return -1;
  kit::CoreInit();
  if (!kit::StartMatchIfAsked()) {
    KitEnd();
    return -1;
  }
  return 0;
}

int KitEnd() {
  kit::EndMatch();
  kit::CoreEnd();
  kit::ReleaseAllSounds();
  kit::headlessSounds.clear();
  return 0;
}

bool kit::BackendPumpWindow() { return kit::headless.windowClosed; }

// No window: a test reads the notice through MatchNotice.
void kit::BackendShowNotice() {}

// The partner's machine runs in real time, however virtual this clock is.
void kit::BackendPause(int64_t micros) {
  std::this_thread::sleep_for(std::chrono::microseconds(micros));
}

int KitPumpMessages() { return kit::MatchPump(kit::BackendPumpWindow()) ? 1 : 0; }

// No window: every frame is stretched over the back buffer, where tests read it.
bool kit::BackendShowsStretched(int image) { return false; }

void Flip() {
  kit::EndInputFrame();
  kit::AdvanceVirtualClock(kit::headless.workMillisPerFrame);
  int frame = ++kit::headless.frameCount;
  // A copy, so a hook may replace itself while it runs.
  std::function<void(int)> hook = kit::headless.frameHook;
  if (hook) hook(frame);
}

int Millis() { return kit::VirtualMillis(); }

void Sleep(int milliseconds) { kit::headless.sleptMillis += kit::VirtualSleep(milliseconds); }

int64_t MicrosNow() { return kit::VirtualMicrosNow(); }

void SleepUntilMicros(int64_t deadline) {
  kit::headless.sleptMillis += kit::VirtualSleepUntil(deadline);
}
