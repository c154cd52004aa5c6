// Input shared by the front-end screens.
#pragma once

// Both joypads' bits, read once per frame; also counts the frames each bomb
// button has been held (players[p].bombButtonHeld).
struct MenuPads {
  int bits[2];
};
MenuPads ReadMenuPads();

// A new press of Z or, failing that, Enter.
bool ConfirmKeyPressed();

bool EitherPad(const MenuPads& pads, int bit);

// A hold counter: one more while down, back to 0 when released.
int HeldFrames(int held, bool down);
