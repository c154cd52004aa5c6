// The operating system's side of the real clock: a monotonic microsecond
// count and a sleep to an absolute deadline. Each system has its own source
// file (precise_timer_posix.cpp, precise_timer_windows.cpp); the rest of the kit's timing is
// portable.
#pragma once

#include <cstdint>

namespace kit {

// Around the kit's life: a system may change its timer resolution here.
void OpenPreciseTimer();
void ClosePreciseTimer();

// Microseconds from an arbitrary origin; never goes back.
int64_t SystemMicros();
// Blocks until SystemMicros() reaches deadline; may wake a little late.
void SystemSleepUntil(int64_t deadline);

}  // namespace kit
