// The browser: SDL's window update has copied the pixels into the canvas
// (putImageData) by the time it returns; the page shows them when the frame
// tail's sleep yields.
#include "kit/sdl/window_update.h"

namespace kit {

void FinishWindowUpdate() {}

}  // namespace kit
