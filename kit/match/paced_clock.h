// Real pacing of the shared virtual clock: a window in a match sleeps until
// the real moment that matches a virtual deadline, anchored where the match
// began and anchored anew after a long wait, so that a wait for the partner
// is followed by no burst of frames catching up.
#pragma once

#include <cstdint>

namespace kit {

void ResetPacing();
// The real moment (in the units of realNow) at which the virtual clock may
// show virtualMicros.
int64_t PacedRealDeadline(int64_t virtualMicros, int64_t realNow);

}  // namespace kit
