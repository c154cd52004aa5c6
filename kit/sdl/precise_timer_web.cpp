// The browser: performance.now() as the clock, and a sleep that hands the
// page back to the browser (through ASYNCIFY), which shows the frame drawn
// and takes input meanwhile, after decoding prefetched pictures in the time
// to spare. A hidden tab gets no timers, so the game waits.
#include <emscripten.h>

#include "kit/image_prefetch.h"
#include "kit/sdl/precise_timer.h"

namespace kit {
namespace {

// The browser's timers fire a millisecond or so late: the sleep aims this
// much early and a spin covers the rest.
constexpr int64_t kTimerLatenessMicros = 2000;

}  // namespace

void OpenPreciseTimer() {}
void ClosePreciseTimer() {}

int64_t SystemMicros() { return int64_t(emscripten_get_now() * 1000.0); }

void SystemSleepUntil(int64_t deadline) {
  // The frame's spare time decodes pictures the next screen will want.
  DecodePrefetchedImagesUntil(deadline - kTimerLatenessMicros, SystemMicros);
  const int64_t millis = (deadline - SystemMicros() - kTimerLatenessMicros) / 1000;
  // Yields even when the deadline has passed: a run of slow frames still
  // shows each one and reads its input.
  emscripten_sleep(millis > 0 ? static_cast<unsigned>(millis) : 0);
  while (SystemMicros() < deadline) {
  }
}

}  // namespace kit
