// Program-wide state, and key presses told apart from keys held down.
#include "base/program_state.h"

#include "kit/kit.h"

int quitRequested = 0;
int hitSound = -1;
unsigned char keyStates[256];
int keyWasDown[256];

bool KeyPressedOnce(int scanCode) {
  ReadAllKeys(keyStates);
  if (!KeyDown(scanCode)) {
    keyWasDown[scanCode] = 0;
    return false;
  }
  if (keyWasDown[scanCode] == 1) return false;
  keyWasDown[scanCode] = 1;
  return true;
}
