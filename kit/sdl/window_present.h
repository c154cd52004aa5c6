// The frame's picture shown in the window straight from its pixels
// (BackendShowsStretched, window_present.cpp).
#pragma once

#include <SDL2/SDL.h>

namespace kit {

// The window's pixels no longer hold the last picture shown (the window was
// exposed, resized or toggled, or Flip drew the back buffer there): the next
// frame draws all of them again, the black around the picture too.
void WindowPictureLost();
// An SDL event watch, from KitInit to KitEnd: a window shown anew or resized
// has lost its picture.
int NoteWindowPictureLost(void*, SDL_Event* event);

}  // namespace kit
