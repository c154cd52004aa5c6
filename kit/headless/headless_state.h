// The headless backend's state, shared by its files.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace kit {

struct HeadlessState {
  int workMillisPerFrame = 0;
  int64_t sleptMillis = 0;
  int frameCount = 0;
  bool windowClosed = false;
  bool initFails = false;
  bool keyReadFails = false;
  unsigned char keys[256] = {};
  int pads[2] = {};
  int mouseButtons = 0;
  int wheelNotches = 0;
  std::function<void(int frame)> frameHook;
};
extern HeadlessState headless;

// Handles of the sounds loaded and not yet released.
extern std::vector<int> headlessSounds;

}  // namespace kit
