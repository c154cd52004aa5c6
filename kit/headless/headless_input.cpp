// Scripted input: tests set the state that KeyDown, ReadAllKeys, PadState,
// MouseButtons and WheelDelta then report. A key pressed and released between
// two frames (in one frame hook, say) reads as down for the next frame.
#include <cstring>

#include "kit/backend/input_latch.h"
#include "kit/headless/headless_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/match/match.h"

namespace {
bool ValidScanCode(int code) { return code >= 0 && code < 256; }
bool ValidPad(int pad) { return pad == 1 || pad == 2; }
}  // namespace

void HeadlessSetKey(int scanCode, bool down) {
  if (!ValidScanCode(scanCode)) return;
  if (down && !kit::headless.keys[scanCode]) kit::LatchKeyPress(scanCode);
  kit::headless.keys[scanCode] = down ? 1 : 0;
}

void HeadlessReleaseAllKeys() {
  memset(kit::headless.keys, 0, sizeof kit::headless.keys);
  kit::ForgetLatches();
}

void HeadlessSetKeyReadFails(bool fails) { kit::headless.keyReadFails = fails; }

void HeadlessSetPad(int pad, int bits) {
  if (!ValidPad(pad)) return;
  kit::LatchPadPress(pad, bits & ~kit::headless.pads[pad - 1] & kit::kPadButtonBits);
  kit::headless.pads[pad - 1] = bits;
}

void HeadlessSetMouseButtons(int bits) { kit::headless.mouseButtons = bits; }

void HeadlessAddWheel(int notches) { kit::headless.wheelNotches += notches; }

// The input calls of the backend seam (kit/backend_seam.h).
int KeyDown(int scanCode) {
  if (kit::MatchInputShared()) return kit::MatchKeyDown(scanCode);
  const bool latched = kit::LatchedKey(scanCode);
  return ValidScanCode(scanCode) && (kit::headless.keys[scanCode] || latched) ? 1 : 0;
}

int ReadAllKeys(unsigned char keys[256]) {
  if (keys == nullptr || kit::headless.keyReadFails) return -1;
  if (kit::MatchInputShared()) {
    kit::MatchReadAllKeys(keys);
    return 0;
  }
  memcpy(keys, kit::headless.keys, 256);
  kit::AddLatchedKeys(keys);
  return 0;
}

int PadState(int pad) {
  if (kit::MatchInputShared()) return kit::MatchPadState(pad);
  const int latched = kit::LatchedPadBits(pad);
  return ValidPad(pad) ? kit::headless.pads[pad - 1] | latched : 0;
}

int MouseButtons() { return kit::headless.mouseButtons; }

int WheelDelta(int clear) {
  int notches = kit::headless.wheelNotches;
  if (clear) kit::headless.wheelNotches = 0;
  return notches;
}
