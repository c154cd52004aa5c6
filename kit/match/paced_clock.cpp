// The anchor between the shared virtual clock and this machine's real one.
#include "kit/match/paced_clock.h"

namespace kit {
namespace {

// A frame held up by the machine (a busy X server, another program) is caught
// up, as a game at one machine catches up; a longer wait, for the partner, is
// not, so that no burst of frames follows it.
constexpr int64_t kLateMicros = 250'000;

bool anchored = false;
int64_t anchorVirtual = 0;
int64_t anchorReal = 0;

}  // namespace

void ResetPacing() { anchored = false; }

int64_t PacedRealDeadline(int64_t virtualMicros, int64_t realNow) {
  const int64_t real = anchorReal + (virtualMicros - anchorVirtual);
  if (!anchored || real < realNow - kLateMicros) {
    anchored = true;
    anchorVirtual = virtualMicros;
    anchorReal = realNow;
    return realNow;
  }
  return real;
}

}  // namespace kit
