// The front-end menus' pad input.
#include "frontend/menu_input.h"

#include "base/program_state.h"
#include "kit/kit.h"
#include "kit/scancodes.h"
#include "playfield/playfield.h"

// Example: held 0 and down gives 1, the frame the title menu treats as a fresh press; a second
// down frame gives 2, which it ignores; release gives 0.
int HeldFrames(int held, bool down) { return down ? held + 1 : 0; }

MenuPads ReadMenuPads() {
  MenuPads pads = {{PadState(1), PadState(2)}};
  for (int p = 0; p < 2; ++p) {
    UpdateBombButtonHeld(players[p], pads.bits[p]);
  }
  return pads;
}

bool EitherPad(const MenuPads& pads, int bit) { return ((pads.bits[0] | pads.bits[1]) & bit) != 0; }
