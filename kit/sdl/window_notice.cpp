// The match's notice on the SDL window: shown in the window's title, which
// every window manager draws and the game's picture never covers.
#include <SDL2/SDL.h>

#include <string>

#include "kit/kit_internal.h"
#include "kit/match/match.h"
#include "kit/sdl/sdl_backend.h"

void kit::BackendShowNotice() {
  SDL_Window* window = GameWindow();
  if (window == nullptr) return;
  std::string notice = MatchNotice();
  notice.resize(std::min(notice.size(), notice.find('\n')));
  const std::string title = notice.empty() ? config().title : config().title + " — " + notice;
  if (title != SDL_GetWindowTitle(window)) SDL_SetWindowTitle(window, title.c_str());
}
