// The SDL backend's life cycle and window: KitInit, KitEnd, the message
// pump, and Flip, which copies the back buffer into the window's pixels
// (fitted between black bars when the window has another size). The frame
// tail's FlipStretched shows its picture straight from the picture's pixels
// instead (window_present.cpp).
#include <SDL2/SDL.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "kit/backend/input_latch.h"
#include "kit/backend/sounds.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/match/match.h"
#include "kit/sdl/fullscreen.h"
#include "kit/sdl/sdl_backend.h"
#include "kit/sdl/window_present.h"
#include "kit/sdl/window_update.h"

namespace kit {
namespace {

SDL_Window* window = nullptr;
bool windowClosed = false;

bool IsCloseEvent(const SDL_Event& event) {
  return event.type == SDL_QUIT ||
         (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

// With no display to reach, SDL falls back to a driver that shows nothing,
// and the game would run unseen until killed; such a driver is only taken
// when the player names it in SDL_VIDEODRIVER.
bool ShowsNothingUnasked() {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked != nullptr && *asked != '\0') return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  for (const char* windowless : {"offscreen", "dummy", "evdev"}) {
    if (driver != nullptr && SDL_strcmp(driver, windowless) == 0) return true;
  }
  return false;
}

// A start that fails says why, in one line, before KitInit returns -1.
int FailToStart(const char* why) {
  std::fprintf(stderr, "Cannot open the game's window: %s\n", why);
  return -1;
}

}  // namespace

SDL_Window* GameWindow() { return window; }

SDL_Rect FitCentred(int width, int height, int areaWidth, int areaHeight) {
  // The smaller of the two scales, compared without rounding.
  int fitWidth = areaWidth;
  int fitHeight = int(int64_t{height} * areaWidth / width);
  if (int64_t{areaHeight} * width < int64_t{areaWidth} * height) {
    fitHeight = areaHeight;
    fitWidth = int(int64_t{width} * areaHeight / height);
  }
  return SDL_Rect{(areaWidth - fitWidth) / 2, (areaHeight - fitHeight) / 2, fitWidth, fitHeight};
}

}  // namespace kit

// The life cycle and frames of the backend seam (kit/backend_seam.h).
int KitInit() {
  const kit::Config& config = kit::config();
  // Without the locale, older window managers get the UTF-8 title mangled.
  // Numbers keep the C format whatever the user's language.
  setlocale(LC_ALL, "");
  setlocale(LC_NUMERIC, "C");
  // Frames are drawn in software and copied to the window surface: no
  // dependency on a GL driver, and the copy is cheaper than an upload.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A game that keeps running behind other windows keeps its pads too.
  if (config.runInBackground) {
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    return kit::FailToStart(SDL_GetError());
  }
  if (kit::ShowsNothingUnasked()) {
    SDL_Quit();
    return kit::FailToStart("no display can be reached (DISPLAY or WAYLAND_DISPLAY)");
  }
  Uint32 flags = config.windowed ? 0 : SDL_WINDOW_FULLSCREEN;
  kit::window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
  if (kit::window == nullptr || SDL_GetWindowSurface(kit::window) == nullptr) {
    if (kit::window != nullptr) SDL_DestroyWindow(kit::window);
    kit::window = nullptr;
    const std::string why = SDL_GetError();  // SDL_Quit may overwrite it
    SDL_Quit();
    return kit::FailToStart(why.c_str());
  }
  kit::windowClosed = false;
  kit::WindowPictureLost();
  SDL_AddEventWatch(kit::NoteWindowPictureLost, nullptr);
  kit::StartClock();
  kit::StartInput();
  kit::OpenAudio();
  kit::CoreInit();
  if (!kit::StartMatchIfAsked()) {
    KitEnd();
    return -1;
  }
  return 0;
}

int KitEnd() {
  if (kit::window == nullptr) return -1;
  kit::EndMatch();
  kit::CoreEnd();
  kit::ReleaseAllSounds();
  kit::CloseAudio();
  kit::EndInput();
  kit::EndClock();
  SDL_DelEventWatch(kit::NoteWindowPictureLost, nullptr);
  SDL_DestroyWindow(kit::window);
  kit::window = nullptr;
  SDL_Quit();
  return 0;
}

bool kit::BackendPumpWindow() {
  if (kit::window == nullptr) return true;
  kit::PumpMessagesInput();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    if (kit::IsCloseEvent(event)) kit::windowClosed = true;
  }
  return kit::windowClosed;
}

int KitPumpMessages() { return kit::MatchPump(kit::BackendPumpWindow()) ? 1 : 0; }

void Flip() {
  if (kit::window == nullptr) return;
  if (kit::ApplyFullscreenRequest(kit::window)) kit::WindowPictureLost();
  kit::EndInputFrame();
  kit::InputGoesStale();
  SDL_Surface* surface = SDL_GetWindowSurface(kit::window);
  if (surface == nullptr) return;
  kit::WindowPictureLost();
  kit::BackBuffer& back = kit::backBuffer();
  if (surface->w == back.width && surface->h == back.height) {
    if (SDL_LockSurface(surface) != 0) return;
    SDL_ConvertPixels(back.width, back.height, SDL_PIXELFORMAT_XRGB8888, back.pixels.data(),
                      back.width * 4, surface->format->format, surface->pixels, surface->pitch);
    SDL_UnlockSurface(surface);
  } else {
    // A window manager gave the window another size than asked (a tiling
    // one can): the picture is scaled to fit, centred between black bars.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
        back.pixels.data(), back.width, back.height, 32, back.width * 4, SDL_PIXELFORMAT_XRGB8888);
    if (picture == nullptr) return;
    SDL_Rect fit = kit::FitCentred(back.width, back.height, surface->w, surface->h);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_BlitScaled(picture, nullptr, surface, &fit);
    SDL_FreeSurface(picture);
  }
  SDL_UpdateWindowSurface(kit::window);
  kit::FinishWindowUpdate();
}
