// The end of every frame: the picture stretched over the window and shown, and the frame paced.
#include "base/program_state.h"
#include "base/services.h"
#include "kit/kit.h"

int lastFrameEnd = 0;

namespace {

// The end of the previous frame tail to the microsecond, trusted while
// lastFrameEnd still holds the value written with it: the wait is then free
// of the millisecond clock's rounding, which would make frames jitter by 1 ms.
int64_t lastFrameEndMicros = 0;
int lastFrameEndWritten = 0;

int64_t FrameDeadline() {
  constexpr int64_t kPeriodMicros = int64_t{kFramePeriodMillis} * 1000;
  if (lastFrameEnd != 0 && lastFrameEnd == lastFrameEndWritten) {
    return lastFrameEndMicros + kPeriodMicros;
  }
  // lastFrameEnd was set elsewhere (0 at start): its millisecond value rules.
  return MicrosNow() + kPeriodMicros - int64_t{Millis() - lastFrameEnd} * 1000;
}

// A slow frame gives nothing back: a deadline already passed does not wait.
void PaceFrame() {
  SleepUntilMicros(FrameDeadline());
  lastFrameEndMicros = MicrosNow();
  lastFrameEnd = Millis();
  lastFrameEndWritten = lastFrameEnd;
}

}  // namespace

void PresentFrame() {
  const int frameImage = MakeImage(kLogicalWidth, kLogicalHeight, 0);
  CaptureScreen(0, 0, kLogicalWidth, kLogicalHeight, frameImage, 1);
  // The back buffer keeps the logical picture, so that a frame tail with
  // nothing drawn before it (a session frame ending after a blocking screen)
  // shows this picture again, not an enlarged corner of it.
  FlipStretched(frameImage);
  PaceFrame();
  ReleaseHandle(frameImage);
}
