// The real clock: Millis and MicrosNow from a fixed base at KitInit, and
// sleeps that wake on time rather than late.
#include <algorithm>
#include <random>

#include "kit/backend/chance.h"
#include "kit/backend/clock.h"
#include "kit/kit.h"
#include "kit/sdl/precise_timer.h"
#include "kit/sdl/sdl_backend.h"

namespace kit {
namespace {

int64_t clockStart = SystemMicros();

// The system sleep may wake a little late, so it aims this far before a
// deadline and a spin covers the rest.
constexpr int64_t kSpinMicros = 150;

}  // namespace

void StartClock() {
  OpenPreciseTimer();
  clockStart = SystemMicros();
  SeedRandom(std::random_device{}());
}

void EndClock() { ClosePreciseTimer(); }

}  // namespace kit

// The clock of the backend seam (kit/backend_seam.h).
int64_t MicrosNow() {
  return int64_t{kit::kMillisBase} * 1000 + (kit::SystemMicros() - kit::clockStart);
}

int Millis() { return int(MicrosNow() / 1000); }

void Sleep(int milliseconds) {
  SleepUntilMicros(MicrosNow() + int64_t{std::max(milliseconds, 0)} * 1000);
}

void SleepUntilMicros(int64_t deadline) {
  // Whatever the wait, input read after it must be read anew.
  kit::InputGoesStale();
  const int64_t systemDeadline = deadline - int64_t{kit::kMillisBase} * 1000 + kit::clockStart;
  // Called even for a deadline already passed: the browser's sleep always
  // yields to the page.
  kit::SystemSleepUntil(systemDeadline - kit::kSpinMicros);
  while (kit::SystemMicros() < systemDeadline) {
  }
}
