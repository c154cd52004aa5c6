// The real clock: Millis and MicrosNow from a fixed base at KitInit, and
// sleeps that wake on time rather than late.
#include <algorithm>
#include <random>

#include "kit/backend/chance.h"
#include "kit/backend/clock.h"
#include "kit/backend/virtual_clock.h"
#include "kit/kit.h"
#include "kit/match/match.h"
#include "kit/match/paced_clock.h"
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

// In a match: the virtual clock has moved; real time catches up with it.
void SleepUntilPaced() {
  const int64_t systemDeadline = PacedRealDeadline(VirtualMicrosPeek(), SystemMicros());
  SystemSleepUntil(systemDeadline - kSpinMicros);
  while (SystemMicros() < systemDeadline) {
  }
}

}  // namespace kit

// The clock of the backend seam (kit/backend_seam.h).
int64_t MicrosNow() {
  if (kit::MatchClockShared()) return kit::VirtualMicrosNow();
  return int64_t{kit::kMillisBase} * 1000 + (kit::SystemMicros() - kit::clockStart);
}

int Millis() { return int(MicrosNow() / 1000); }

void Sleep(int milliseconds) {
  if (kit::MatchClockShared()) {
    kit::InputGoesStale();
    kit::VirtualSleep(milliseconds);
    kit::SleepUntilPaced();
    return;
  }
  SleepUntilMicros(MicrosNow() + int64_t{std::max(milliseconds, 0)} * 1000);
}

void SleepUntilMicros(int64_t deadline) {
  // Whatever the wait, input read after it must be read anew.
  kit::InputGoesStale();
  if (kit::MatchClockShared()) {
    kit::VirtualSleepUntil(deadline);
    kit::SleepUntilPaced();
    return;
  }
  const int64_t systemDeadline = deadline - int64_t{kit::kMillisBase} * 1000 + kit::clockStart;
  // Called even for a deadline already passed: the browser's sleep always
  // yields to the page.
  kit::SystemSleepUntil(systemDeadline - kit::kSpinMicros);
  while (kit::SystemMicros() < systemDeadline) {
  }
}
