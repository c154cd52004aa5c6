// X11 and Wayland: SDL's window update has taken the pixels (an X11 update
// ends with a round trip to the server) by the time it returns.
#include "kit/sdl/window_update.h"

namespace kit {

void FinishWindowUpdate() {}

}  // namespace kit
