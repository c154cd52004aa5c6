// One number for the whole back buffer, to compare frames across runs and builds.
#pragma once

#include <cstdint>

#include "kit/kit_headless.h"

inline uint64_t FrameChecksum() {
  int width = 0;
  int height = 0;
  const uint32_t* pixels = HeadlessBackBuffer(&width, &height);
  uint64_t hash = 1469598103934665603ull;
  for (int i = 0; i < width * height; ++i) hash = (hash ^ pixels[i]) * 1099511628211ull;
  return hash;
}
