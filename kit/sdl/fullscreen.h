// Fullscreen on request: Alt+Enter or F11 toggles borderless fullscreen on the
// window's monitor, and back to the window exactly as it opened.
#pragma once

#include <SDL2/SDL.h>

namespace kit {

// Where a picture goes on a screen: scaled by the largest whole number that
// fits, centred; or, when no whole scale fits or it would leave more than half
// the screen black, as large as fits with the picture's proportions.
SDL_Rect FullscreenPictureRect(int pictureWidth, int pictureHeight, int screenWidth,
                               int screenHeight);

// Back to the window, no toggle asked and no key held (at every KitInit).
void ResetFullscreen();

// Sees every event as SDL queues it. A press of a toggle key asks for a
// toggle, and the key then belongs to the kit until it is released: true for
// every event of such a key, which the game must not see.
bool TakeFullscreenEvent(const SDL_Event& event);

// The toggle keys still held since they toggled read as up (set-1 codes).
bool IsToggleKeyHeld(int code);
void HideHeldToggleKeys(unsigned char keys[256]);

// Carries out the toggle asked for since the last call, if any; true when the
// window changed, which has then lost its picture (WindowPictureLost).
bool ApplyFullscreenRequest(SDL_Window* window);
bool IsFullscreen();

}  // namespace kit
