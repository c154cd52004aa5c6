// Input shared by the front-end screens.
#pragma once

// Both joypads' bits, read once per frame; also updates both players'
// bomb-button counters, which the menus' confirm reads.
struct MenuPads {
  int bits[2];
};
MenuPads ReadMenuPads();

bool EitherPad(const MenuPads& pads, int bit);

// A hold counter: one more while down, back to 0 when released.
int HeldFrames(int held, bool down);
