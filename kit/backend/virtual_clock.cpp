// The virtual clock shared by the headless backend and a match.
#include "kit/backend/virtual_clock.h"

#include "kit/backend/clock.h"

namespace kit {
namespace {

// A loop that polls the clock without sleeping or flipping would wait forever
// on a clock that only those move; after this many reads in a row the clock
// starts to tick by 1 ms per read, as a busy wait on a real clock would see.
constexpr int kIdleReadsBeforeTicking = 100000;

int64_t clockMillis = 0;  // since the reset
int idleClockReads = 0;   // reads since the clock last moved

}  // namespace

void ResetVirtualClock() {
  clockMillis = 0;
  idleClockReads = 0;
}

void AdvanceVirtualClock(int64_t millis) {
  clockMillis += millis;
  idleClockReads = 0;
}

int VirtualMillis() {
  if (++idleClockReads > kIdleReadsBeforeTicking) ++clockMillis;
  return kMillisBase + int(clockMillis);
}

int64_t VirtualMicrosNow() { return int64_t{VirtualMillis()} * 1000; }

int64_t VirtualMicrosPeek() { return (kMillisBase + clockMillis) * 1000; }

int VirtualSleep(int milliseconds) {
  if (milliseconds <= 0) return 0;
  AdvanceVirtualClock(milliseconds);
  return milliseconds;
}

int VirtualSleepUntil(int64_t deadlineMicros) {
  const int64_t now = VirtualMicrosPeek();
  return deadlineMicros > now ? VirtualSleep(int((deadlineMicros - now + 999) / 1000)) : 0;
}

}  // namespace kit
