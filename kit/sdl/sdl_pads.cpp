// Game pads: SDL game controllers, joined and left while the game runs. Pad 1
// and pad 2 are the two connected longest. The layout is in docs/gamepad.md.
#include <SDL2/SDL.h>

#include <iterator>
#include <vector>

#include "kit/backend/input_latch.h"
#include "kit/kit.h"
#include "kit/match/match.h"
#include "kit/scancodes.h"
#include "kit/sdl/sdl_backend.h"

namespace kit {
namespace {

struct ConnectedPad {
  SDL_GameController* controller;
  SDL_JoystickID id;
};
std::vector<ConnectedPad> pads;  // in connection order

// Button k of the game sets bit 4 + k. Button 1 (bit 5, the bomb) is the
// primary face button: A on an Xbox-style pad, cross on a PlayStation one.
const SDL_GameControllerButton kButtons[] = {
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};

// The stick must lean 40% of its travel to count as a direction, so a
// worn stick resting off-centre does not walk the player.
constexpr int kStickDeadZone = 32767 * 4 / 10;

int FindPad(SDL_JoystickID id) {
  for (int i = 0; i < int(pads.size()); ++i) {
    if (pads[i].id == id) return i;
  }
  return -1;
}

int DirectionBits(SDL_GameController* controller) {
  auto held = [controller](SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(controller, button) != 0;
  };
  int x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
  int y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
  int bits = 0;
  if (held(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > kStickDeadZone) bits |= kPadDown;
  if (held(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < -kStickDeadZone) bits |= kPadLeft;
  if (held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > kStickDeadZone) bits |= kPadRight;
  if (held(SDL_CONTROLLER_BUTTON_DPAD_UP) || y < -kStickDeadZone) bits |= kPadUp;
  return bits;
}

}  // namespace

void SyncPads() {
  std::erase_if(pads, [](const ConnectedPad& pad) {
    if (SDL_GameControllerGetAttached(pad.controller)) return false;
    SDL_GameControllerClose(pad.controller);
    return true;
  });
  // New devices come last in SDL's device order, so appending them in that
  // order keeps the list in connection order.
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (!SDL_IsGameController(index) || FindPad(SDL_JoystickGetDeviceInstanceID(index)) >= 0) {
      continue;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(index);
    if (controller != nullptr) pads.push_back({controller, SDL_JoystickGetDeviceInstanceID(index)});
  }
}

int PadOfController(int instanceId) {
  const int index = FindPad(instanceId);
  return index >= 0 && index < 2 ? index + 1 : 0;
}

int PadButtonBit(int sdlButton) {
  for (int k = 0; k < int(std::size(kButtons)); ++k) {
    if (kButtons[k] == sdlButton) return 1 << (4 + k);
  }
  return 0;
}

void ClosePads() {
  for (const ConnectedPad& pad : pads) SDL_GameControllerClose(pad.controller);
  pads.clear();
}

}  // namespace kit

// The backend seam's pad read (kit/backend_seam.h).
int PadState(int pad) {
  if (kit::MatchInputShared()) return kit::MatchPadState(pad);
  kit::PumpInputForRead();
  const int latched = kit::LatchedPadBits(pad);
  if (pad < 1 || pad > int(kit::pads.size()) || pad > 2) return 0;
  SDL_GameController* controller = kit::pads[pad - 1].controller;
  int bits = kit::DirectionBits(controller);
  for (int k = 0; k < int(std::size(kit::kButtons)); ++k) {
    if (SDL_GameControllerGetButton(controller, kit::kButtons[k])) bits |= 1 << (4 + k);
  }
  return bits | latched;
}
