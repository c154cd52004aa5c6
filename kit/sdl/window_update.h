// What a system needs after the window's pixels were handed to it, before
// they are drawn into again (window_update_posix.cpp, window_update_windows.cpp).
#pragma once

namespace kit {

// Returns once the system has taken the last window update's pixels.
void FinishWindowUpdate();

}  // namespace kit
