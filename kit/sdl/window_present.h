// The frame's picture shown in the window straight from its pixels
// (BackendShowsStretched, window_present.cpp).
#pragma once

namespace kit {

// The window's pixels no longer hold the last picture shown (the window was
// exposed, resized or toggled, or Flip drew the back buffer there): the next
// frame draws all of them again, the black around the picture too.
void WindowPictureLost();

}  // namespace kit
