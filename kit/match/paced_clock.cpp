// The anchor between the shared virtual clock and this machine's real one.
#include "kit/match/paced_clock.h"

namespace kit {
namespace {

// A deadline missed by more than a frame is not caught up.
constexpr int64_t kLateMicros = 32000;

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
