// The match's notice on the SDL window, and its pauses while it waits: a band written over the
// picture the window shows, and the notice in the window's title too. It is drawn on the spare back
// buffer and copied onto the window's pixels, so the game's picture never holds it; the next frame
// is shown whole, without the band.
#include <SDL2/SDL.h>

#include <string>

#include "kit/kit_internal.h"
#include "kit/match/match.h"
#include "kit/notice_band.h"
#include "kit/sdl/precise_timer.h"
#include "kit/sdl/sdl_backend.h"
#include "kit/sdl/window_present.h"

namespace kit {
namespace {

void ShowTitle(SDL_Window* window, const std::string& notice) {
  const std::string first = notice.substr(0, notice.find('\n'));
  const std::string title = first.empty() ? config().title : config().title + " — " + first;
  if (title != SDL_GetWindowTitle(window)) SDL_SetWindowTitle(window, title.c_str());
}

}  // namespace

void BackendShowNotice() {
  SDL_Window* window = GameWindow();
  if (window == nullptr) return;
  const std::string& notice = MatchNotice();
  ShowTitle(window, notice);
  WindowPictureLost();  // the next frame covers the band
  if (notice.empty()) return;
  SDL_Surface* screen = SDL_GetWindowSurface(window);
  if (screen == nullptr) return;
  SwapBackBuffers();
  const PixelRect band = DrawNoticeBand(notice);
  const BackBuffer& spare = backBuffer();
  SDL_Surface* drawn =
      SDL_CreateRGBSurfaceWithFormatFrom(spare.pixels.data(), spare.width, spare.height, 32,
                                         spare.width * 4, SDL_PIXELFORMAT_XRGB8888);
  if (drawn != nullptr) {
    const SDL_Rect fit = FitCentred(spare.width, spare.height, screen->w, screen->h);
    SDL_Rect from{band.x, band.y, band.width, band.height};
    SDL_Rect to{fit.x + int(int64_t{band.x} * fit.w / spare.width),
                fit.y + int(int64_t{band.y} * fit.h / spare.height),
                int(int64_t{band.width} * fit.w / spare.width),
                int(int64_t{band.height} * fit.h / spare.height)};
    SDL_BlitScaled(drawn, &from, screen, &to);
    SDL_FreeSurface(drawn);
    SDL_UpdateWindowSurface(window);
  }
  SwapBackBuffers();
}

void BackendPause(int64_t micros) { SystemSleepUntil(SystemMicros() + micros); }

}  // namespace kit
