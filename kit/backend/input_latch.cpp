// Quick taps held over until the next frame reads the input.
#include "kit/backend/input_latch.h"

#include <bitset>

namespace kit {
namespace {

constexpr int kPads = 2;

struct Latches {
  std::bitset<256> keysPressed;  // went down since the frame that took them
  std::bitset<256> keysSeen;     // of those, pressed before a read of this frame
  int padsPressed[kPads] = {};
  int padsSeen[kPads] = {};
};
Latches latches;
int inputFramesEnded = 0;

bool ValidPad(int pad) { return pad >= 1 && pad <= kPads; }

// Any read takes the frame's input as a whole, so a press that no read asked
// about is not carried on to a later screen.
void TakeInput() {
  latches.keysSeen |= latches.keysPressed;
  for (int i = 0; i < kPads; ++i) latches.padsSeen[i] |= latches.padsPressed[i];
}

}  // namespace

void LatchKeyPress(int scanCode) {
  if (scanCode < 0 || scanCode >= 256) return;
  latches.keysPressed.set(scanCode);
  latches.keysSeen.reset(scanCode);
}

void LatchPadPress(int pad, int buttonBits) {
  if (!ValidPad(pad)) return;
  latches.padsPressed[pad - 1] |= buttonBits;
  latches.padsSeen[pad - 1] &= ~buttonBits;
}

bool LatchedKey(int scanCode) {
  TakeInput();
  return scanCode >= 0 && scanCode < 256 && latches.keysPressed.test(scanCode);
}

void AddLatchedKeys(unsigned char keys[256]) {
  TakeInput();
  for (int code = 0; code < 256; ++code) {
    if (latches.keysPressed.test(code)) keys[code] = 1;
  }
}

int LatchedPadBits(int pad) {
  TakeInput();
  return ValidPad(pad) ? latches.padsPressed[pad - 1] : 0;
}

void EndInputFrame() {
  ++inputFramesEnded;
  latches.keysPressed &= ~latches.keysSeen;
  latches.keysSeen.reset();
  for (int i = 0; i < kPads; ++i) {
    latches.padsPressed[i] &= ~latches.padsSeen[i];
    latches.padsSeen[i] = 0;
  }
}

void ForgetLatches() { latches = Latches{}; }

int InputFramesEnded() { return inputFramesEnded; }

}  // namespace kit
