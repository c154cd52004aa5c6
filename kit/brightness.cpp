// SetBright: the colour multiplier of every following draw.
#include <algorithm>

#include "kit/kit.h"
#include "kit/pixels.h"

namespace kit {

Brightness brightness;

namespace {

void FillLevel(uint8_t table[256], int level) {
  for (int value = 0; value < 256; ++value) {
    table[value] = static_cast<uint8_t>(DivideBy255(static_cast<uint32_t>(value * level)));
  }
}

}  // namespace

void ResetBrightness() { SetBright(255, 255, 255); }

}  // namespace kit

// Each channel is clamped to 0..255 first, so SetBright(300, -5, 128) fills the tables as for
// (255, 0, 128).
void SetBright(int r, int g, int b) {
  r = std::clamp(r, 0, 255);
  g = std::clamp(g, 0, 255);
  b = std::clamp(b, 0, 255);
  kit::FillLevel(kit::brightness.red, r);
  kit::FillLevel(kit::brightness.green, g);
  kit::FillLevel(kit::brightness.blue, b);
  // active is false only when all three channels are exactly 255.
  kit::brightness.active = r != 255 || g != 255 || b != 255;
}
