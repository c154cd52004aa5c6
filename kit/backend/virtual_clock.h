// A clock that moves only when told: by Sleep, by a sleep to a deadline, and
// by a loop that reads it over and over. The headless backend runs on it, and
// so does every machine of a match, which is how both compute the same Millis.
#pragma once

#include <cstdint>

namespace kit {

void ResetVirtualClock();
void AdvanceVirtualClock(int64_t millis);
// Millis and MicrosNow of the virtual clock. Both count as reads: a loop that
// polls the clock without sleeping sees it tick (see virtual_clock.cpp).
int VirtualMillis();
int64_t VirtualMicrosNow();
// The virtual clock in microseconds without counting as a read.
int64_t VirtualMicrosPeek();
// Sleep: moves the clock on; the milliseconds moved (0 for none).
int VirtualSleep(int milliseconds);
// SleepUntilMicros: the clock moves in whole milliseconds, to the first one at
// or after the deadline; the milliseconds moved.
int VirtualSleepUntil(int64_t deadlineMicros);

}  // namespace kit
