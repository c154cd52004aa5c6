// Keyboard, mouse and the input side of the event queue. A read pumps SDL's
// events first, so state is current even in loops that pump no window
// messages, unless KitPumpMessages pumped them and neither a Flip nor a Sleep
// came since: a game frame reads its input straight after its message pump,
// so it makes one round trip to the window system per frame rather than one
// per read. Window events stay queued for KitPumpMessages.
#include <SDL2/SDL.h>

#include "kit/backend/input_latch.h"
#include "kit/kit.h"
#include "kit/match/match.h"
#include "kit/sdl/fullscreen.h"
#include "kit/sdl/scancode_map.h"
#include "kit/sdl/sdl_backend.h"

namespace kit {
namespace {

int wheelNotches = 0;
bool freshFromMessagePump = false;

// Sees every event as SDL queues it, whoever takes it from the queue later, so
// a press released before the next read is still counted. The fullscreen
// toggle's keys are not the game's.
int LatchPresses(void*, SDL_Event* event) {
  if (TakeFullscreenEvent(*event)) return 1;
  if (event->type == SDL_KEYDOWN && event->key.repeat == 0) {
    LatchKeyPress(CodeOfScanCode(event->key.keysym.scancode));
  } else if (event->type == SDL_CONTROLLERBUTTONDOWN) {
    LatchPadPress(PadOfController(event->cbutton.which), PadButtonBit(event->cbutton.button));
  }
  return 1;
}

void TakeWheelEvents() {
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_MOUSEWHEEL, SDL_MOUSEWHEEL) > 0) {
    int notches = event.wheel.y;
    if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    wheelNotches += notches;
  }
}

// Brings key, pad and mouse state up to date and takes in wheel events and
// pads plugged in or out; window events stay queued for KitPumpMessages.
void PumpInput() {
  SDL_PumpEvents();
  TakeWheelEvents();
  // Device events carry indices that go stale once another device leaves,
  // so they only say that the pad list must be checked against SDL's.
  bool devicesChanged = SDL_HasEvents(SDL_JOYDEVICEADDED, SDL_JOYDEVICEREMOVED) ||
                        SDL_HasEvents(SDL_CONTROLLERDEVICEADDED, SDL_CONTROLLERDEVICEREMAPPED);
  // Key, mouse and joystick events say nothing the state arrays do not:
  // dropping them keeps the queue short however long no messages are pumped.
  SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEBUTTONUP);
  SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE);
  if (devicesChanged) SyncPads();
}

}  // namespace

void StartInput() {
  wheelNotches = 0;
  freshFromMessagePump = false;
  ForgetLatches();
  ResetFullscreen();
  SDL_AddEventWatch(LatchPresses, nullptr);
  SyncPads();
}

void EndInput() {
  SDL_DelEventWatch(LatchPresses, nullptr);
  ClosePads();
}

void PumpMessagesInput() {
  PumpInput();
  freshFromMessagePump = true;
}

void PumpInputForRead() {
  if (!freshFromMessagePump) PumpInput();
}

void InputGoesStale() { freshFromMessagePump = false; }

}  // namespace kit

// The input calls of the backend seam (kit/backend_seam.h); PadState is in sdl_pads.cpp.
int KeyDown(int scanCode) {
  if (kit::MatchInputShared()) return kit::MatchKeyDown(scanCode);
  kit::PumpInputForRead();
  const bool latched = kit::LatchedKey(scanCode);
  const bool down =
      kit::ScanCodeDown(SDL_GetKeyboardState(nullptr), scanCode) && !kit::IsToggleKeyHeld(scanCode);
  return down || latched ? 1 : 0;
}

int ReadAllKeys(unsigned char keys[256]) {
  if (keys == nullptr) return -1;
  if (kit::MatchInputShared()) {
    kit::MatchReadAllKeys(keys);
    return 0;
  }
  kit::PumpInputForRead();
  kit::FillScanCodes(SDL_GetKeyboardState(nullptr), keys);
  kit::HideHeldToggleKeys(keys);
  kit::AddLatchedKeys(keys);
  return 0;
}

int MouseButtons() {
  kit::PumpInputForRead();
  Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
  return ((buttons & SDL_BUTTON_LMASK) ? 1 : 0) | ((buttons & SDL_BUTTON_RMASK) ? 2 : 0);
}

int WheelDelta(int clear) {
  kit::PumpInputForRead();
  int notches = kit::wheelNotches;
  if (clear) kit::wheelNotches = 0;
  return notches;
}
