// Fullscreen on request: the toggle keys, the switch between window and
// screen, and where the picture goes on the screen.
#include "kit/sdl/fullscreen.h"

#include <algorithm>

#include "kit/kit_internal.h"
#include "kit/sdl/scancode_map.h"
#include "kit/sdl/sdl_backend.h"

namespace kit {
namespace {

struct FullscreenState {
  bool fullscreen = false;
  bool toggleAsked = false;
  // Where the window was, to put it back there.
  int windowX = 0;
  int windowY = 0;
  // Toggle keys from their press to their release, by set-1 code.
  bool heldToggleKey[256] = {};
};
FullscreenState state;

// Alt+Enter (either Enter) or F11; a key held down since before Alt was
// pressed repeats with Alt but asks for nothing.
bool IsTogglePress(const SDL_KeyboardEvent& key) {
  if (key.repeat != 0) return false;
  const SDL_Scancode scancode = key.keysym.scancode;
  if (scancode == SDL_SCANCODE_F11) return true;
  const bool enter = scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
  return enter && (key.keysym.mod & KMOD_ALT) != 0;
}

}  // namespace

SDL_Rect FullscreenPictureRect(int pictureWidth, int pictureHeight, int screenWidth,
                               int screenHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) {
    return SDL_Rect{0, 0, 0, 0};
  }
  const int scale = std::min(screenWidth / pictureWidth, screenHeight / pictureHeight);
  const int64_t shown = int64_t{pictureWidth} * pictureHeight * scale * scale;
  if (scale < 1 || 2 * shown < int64_t{screenWidth} * screenHeight) {
    return FitCentred(pictureWidth, pictureHeight, screenWidth, screenHeight);
  }
  const int width = pictureWidth * scale;
  const int height = pictureHeight * scale;
  return SDL_Rect{(screenWidth - width) / 2, (screenHeight - height) / 2, width, height};
}

void ResetFullscreen() { state = FullscreenState{}; }

bool TakeFullscreenEvent(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
  const int code = CodeOfScanCode(event.key.keysym.scancode);
  if (code < 0) return false;
  bool& held = state.heldToggleKey[code];
  if (event.type == SDL_KEYUP) {
    const bool wasHeld = held;
    held = false;
    return wasHeld;
  }
  if (held) return true;  // the held key's repeats
  if (!IsTogglePress(event.key)) return false;
  held = true;
  state.toggleAsked = !state.toggleAsked;
  return true;
}

bool IsToggleKeyHeld(int code) { return code >= 0 && code < 256 && state.heldToggleKey[code]; }

void HideHeldToggleKeys(unsigned char keys[256]) {
  for (int code = 0; code < 256; ++code) {
    if (state.heldToggleKey[code]) keys[code] = 0;
  }
}

bool ApplyFullscreenRequest(SDL_Window* window) {
  if (!state.toggleAsked) return false;
  state.toggleAsked = false;
  if (!state.fullscreen) {
    SDL_GetWindowPosition(window, &state.windowX, &state.windowY);
    // The desktop's own mode: no mode switch, so no flicker and no lost
    // window arrangement on the way in or out.
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
    state.fullscreen = true;
  } else {
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, config().width, config().height);
    SDL_SetWindowPosition(window, state.windowX, state.windowY);
    state.fullscreen = false;
  }
  return true;
}

bool IsFullscreen() { return state.fullscreen; }

}  // namespace kit
