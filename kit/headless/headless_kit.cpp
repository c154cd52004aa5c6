// The headless backend's life cycle, virtual clock and frames: time moves
// only by Sleep, the work time added at each Flip, and HeadlessAdvanceClock.
#include "kit/backend/chance.h"
#include "kit/backend/clock.h"
#include "kit/backend/input_latch.h"
#include "kit/backend/sounds.h"
#include "kit/backend_seam.h"
#include "kit/headless/headless_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/kit_internal.h"

namespace kit {

HeadlessState headless;

namespace {

// A loop that polls the clock without sleeping or flipping would wait forever
// on a clock that only those move; after this many reads in a row the clock
// starts to tick by 1 ms per read, as a busy wait on a real clock would see.
constexpr int kIdleReadsBeforeTicking = 100000;

constexpr uint32_t kDefaultSeed = 1;

void AdvanceClock(int64_t millis) {
  headless.clockMillis += millis;
  headless.idleClockReads = 0;
}

}  // namespace
}  // namespace kit

void HeadlessReset() {
  for (int handle : kit::headlessSounds) StopSound(handle);
  kit::headless = kit::HeadlessState{};
  kit::ForgetLatches();
  kit::fileWriteDelayMillis = 0;
  kit::SeedRandom(kit::kDefaultSeed);
}

void HeadlessSetWorkMillisPerFrame(int ms) { kit::headless.workMillisPerFrame = ms > 0 ? ms : 0; }

void HeadlessAdvanceClock(int ms) {
  if (ms > 0) kit::AdvanceClock(ms);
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
  return 0;
}

int KitEnd() {
  kit::CoreEnd();
  kit::ReleaseAllSounds();
  kit::headlessSounds.clear();
  return 0;
}

int KitPumpMessages() { return kit::headless.windowClosed ? 1 : 0; }

// No window: every frame is stretched over the back buffer, where tests read it.
bool kit::BackendShowsStretched(int image) { return false; }

void Flip() {
  kit::EndInputFrame();
  kit::AdvanceClock(kit::headless.workMillisPerFrame);
  int frame = ++kit::headless.frameCount;
  // A copy, so a hook may replace itself while it runs.
  std::function<void(int)> hook = kit::headless.frameHook;
  if (hook) hook(frame);
}

int Millis() {
  kit::HeadlessState& h = kit::headless;
  if (++h.idleClockReads > kit::kIdleReadsBeforeTicking) ++h.clockMillis;
  return kit::kMillisBase + int(h.clockMillis);
}

void Sleep(int milliseconds) {
  if (milliseconds <= 0) return;
  kit::headless.sleptMillis += milliseconds;
  kit::AdvanceClock(milliseconds);
}

int64_t MicrosNow() { return int64_t{Millis()} * 1000; }

// The virtual clock moves in whole milliseconds: the sleep ends at the first
// one at or after the deadline.
void SleepUntilMicros(int64_t deadline) {
  const int64_t now = (kit::kMillisBase + kit::headless.clockMillis) * 1000;
  if (deadline > now) Sleep(int((deadline - now + 999) / 1000));
}
