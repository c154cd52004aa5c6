// FlipStretched in the SDL window: the picture is stretched straight onto the
// window's pixels, over the whole window when it has the size asked for (else
// fitted between black bars), or scaled by a whole number when fullscreen.
// The window's pixels keep the last picture between frames, so only the tiles
// that changed since are drawn and handed to the system: a frame of play
// changes a few sprites, not the whole screen.
#include "kit/sdl/window_present.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <span>
#include <vector>

#include "kit/backend/input_latch.h"
#include "kit/backend_seam.h"
#include "kit/images.h"
#include "kit/kit_internal.h"
#include "kit/sdl/fullscreen.h"
#include "kit/sdl/sdl_backend.h"
#include "kit/sdl/window_update.h"
#include "kit/shown_picture.h"

namespace kit {
namespace {

struct WindowPicture {
  ShownPicture shown;
  bool lost = true;
  // Where the kept picture was drawn; another surface or place draws anew.
  const SDL_Surface* surface = nullptr;
  SDL_Rect place{};
  // Reused every frame, so that showing a frame allocates nothing once warm.
  std::vector<PixelRect> drawn;
  std::vector<SDL_Rect> handed;
};
WindowPicture window;

SDL_Rect PicturePlace(const Surface& picture, const SDL_Surface& screen) {
  if (IsFullscreen())
    return FullscreenPictureRect(picture.width, picture.height, screen.w, screen.h);
  return FitCentred(config().width, config().height, screen.w, screen.h);
}

}  // namespace

void WindowPictureLost() { window.lost = true; }

int NoteWindowPictureLost(void*, SDL_Event* event) {
  if (event->type == SDL_WINDOWEVENT && (event->window.event == SDL_WINDOWEVENT_EXPOSED ||
                                         event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
    WindowPictureLost();
  }
  return 1;
}

// FlipStretched's question to the backend (kit/backend_seam.h).
bool BackendShowsStretched(int image) {
  SDL_Window* gameWindow = GameWindow();
  if (gameWindow == nullptr) return false;
  if (ApplyFullscreenRequest(gameWindow)) WindowPictureLost();
  const Surface* picture = FindImage(image);
  if (picture == nullptr) return false;
  SDL_Surface* screen = SDL_GetWindowSurface(gameWindow);
  if (screen == nullptr || screen->format->format != SDL_PIXELFORMAT_XRGB8888 ||
      screen->pitch % 4 != 0 || SDL_LockSurface(screen) != 0) {
    return false;  // stretched over the back buffer and fitted by Flip instead
  }
  EndInputFrame();
  InputGoesStale();
  const int stride = screen->pitch / 4;
  const BackBuffer target{
      stride, screen->h,
      std::span(static_cast<uint32_t*>(screen->pixels), static_cast<size_t>(stride) * screen->h)};
  const SDL_Rect place = PicturePlace(*picture, *screen);
  const bool whole =
      window.lost || screen != window.surface || !SDL_RectEquals(&place, &window.place);
  if (whole) {
    std::fill(target.pixels.begin(), target.pixels.end(), 0u);
    window.shown.Forget();
  }
  window.drawn.clear();
  StretchPartsOnto(target, {place.x, place.y, place.w, place.h}, *picture,
                   window.shown.TakeChanges(*picture), window.drawn);
  SDL_UnlockSurface(screen);
  if (whole) {
    SDL_UpdateWindowSurface(gameWindow);
  } else {
    window.handed.clear();
    for (const PixelRect& part : window.drawn) {
      window.handed.push_back({part.x, part.y, part.width, part.height});
    }
    SDL_UpdateWindowSurfaceRects(gameWindow, window.handed.data(),
                                 static_cast<int>(window.handed.size()));
  }
  window.lost = false;
  window.surface = screen;
  window.place = place;
  FinishWindowUpdate();
  return true;
}

}  // namespace kit
