// How one pixel of a draw lands on the back buffer: the SetBright multiplier,
// then either an opaque write or a blend by the source's alpha.
//
// Image pixels are 0xAARRGGBB; back-buffer pixels are 0x00RRGGBB.
#pragma once

#include <cstdint>

namespace kit {

// The SetBright multiplier as one lookup table per channel (value * level / 255).
struct Brightness {
  bool active = false;  // false while all three levels are 255
  uint8_t red[256];
  uint8_t green[256];
  uint8_t blue[256];
};
extern Brightness brightness;

void ResetBrightness();

inline uint32_t Brighten(uint32_t rgb) {
  if (!brightness.active) return rgb & 0xFFFFFFu;
  return static_cast<uint32_t>(brightness.red[(rgb >> 16) & 0xFF]) << 16 |
         static_cast<uint32_t>(brightness.green[(rgb >> 8) & 0xFF]) << 8 |
         brightness.blue[rgb & 0xFF];
}

// (value + 127) / 255 rounded, for value up to 255 * 255, without a division.
inline uint32_t DivideBy255(uint32_t value) {
  value += 128;
  return (value + (value >> 8)) >> 8;
}

// Mixes colour over dst by alpha 0..255 (both 0x00RRGGBB).
inline uint32_t Blend(uint32_t dst, uint32_t colour, uint32_t alpha) {
  uint32_t inverse = 255 - alpha;
  uint32_t r = DivideBy255(((colour >> 16) & 0xFF) * alpha + ((dst >> 16) & 0xFF) * inverse);
  uint32_t g = DivideBy255(((colour >> 8) & 0xFF) * alpha + ((dst >> 8) & 0xFF) * inverse);
  uint32_t b = DivideBy255((colour & 0xFF) * alpha + (dst & 0xFF) * inverse);
  return r << 16 | g << 8 | b;
}

// One image pixel onto dst: opaque when useAlpha is false, else blended by its alpha.
inline void PutImagePixel(uint32_t& dst, uint32_t argb, bool useAlpha) {
  uint32_t colour = Brighten(argb);
  if (!useAlpha) {
    dst = colour;
    return;
  }
  uint32_t alpha = argb >> 24;
  if (alpha == 255) {
    dst = colour;
  } else if (alpha != 0) {
    dst = Blend(dst, colour, alpha);
  }
}

}  // namespace kit
