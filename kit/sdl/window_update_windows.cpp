// Windows: SDL updates the window with a blit from its bitmap, and the system
// may batch that blit, so it is flushed before the bitmap is drawn into again.
#include <windows.h>

#include "kit/sdl/window_update.h"

namespace kit {

void FinishWindowUpdate() { GdiFlush(); }

}  // namespace kit
