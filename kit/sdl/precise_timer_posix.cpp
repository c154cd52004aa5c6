// Linux: CLOCK_MONOTONIC and clock_nanosleep to an absolute deadline, so a
// sleep cut short by a signal resumes to the same moment.
#include <errno.h>
#include <sys/prctl.h>
#include <time.h>

#include "kit/sdl/precise_timer.h"

namespace kit {

void OpenPreciseTimer() {
  // The default 50 us of timer slack would make every frame that late.
  prctl(PR_SET_TIMERSLACK, 1UL);
}

void ClosePreciseTimer() { prctl(PR_SET_TIMERSLACK, 0UL); }  // 0 restores the default

int64_t SystemMicros() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000000 + now.tv_nsec / 1000;
}

void SystemSleepUntil(int64_t deadline) {
  const timespec at{time_t(deadline / 1000000), long(deadline % 1000000) * 1000};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}

}  // namespace kit
