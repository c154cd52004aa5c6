// Quick taps: a key or pad button that goes down and up again between two
// frames' reads would never be seen at its level. Each backend reports every
// press here; reads then see the key as down for one frame, then at its level.
#pragma once

namespace kit {

// PadState bits 4 and up are buttons; the four below are directions, which
// are held rather than tapped.
constexpr int kPadButtonBits = ~0xF;

void LatchKeyPress(int scanCode);             // 0..255
void LatchPadPress(int pad, int buttonBits);  // pad 1 or 2, PadState bits
// What a read reports on top of the real level; every press made so far
// counts as taken by this frame.
bool LatchedKey(int scanCode);
void AddLatchedKeys(unsigned char keys[256]);
int LatchedPadBits(int pad);
// At each Flip: presses seen by the frame just shown are forgotten; presses
// made after its last read stay for the next frame.
void EndInputFrame();
void ForgetLatches();
// How many frames EndInputFrame ended since the program started: a match steps
// with them.
int InputFramesEnded();

}  // namespace kit
