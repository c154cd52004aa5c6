#include "app/app.h"
#include "app/app_state.h"
#include "kit/kit.h"

int lastFrameEnd = 0;
int windowWidth = 1280;
int windowHeight = 960;

void PresentFrame() {
  const int frameImage = MakeImage(kLogicalWidth, kLogicalHeight, 0);
  CaptureScreen(0, 0, kLogicalWidth, kLogicalHeight, frameImage, 1);
  DrawImageStretched(0, 0, windowWidth, windowHeight, frameImage, 0);
  Flip();
  // A slow frame gives nothing back: the wait only ever shortens to zero.
  const int wait = kFramePeriodMillis - (Millis() - lastFrameEnd);
  if (wait > 0) Sleep(wait);
  lastFrameEnd = Millis();
  ReleaseHandle(frameImage);
}
