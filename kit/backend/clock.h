// What the two backends' clocks share.
#pragma once

namespace kit {

// Millis counts from here at start: the game keeps 0 for "not started", and
// a small base stays far from the 32-bit limit for weeks of running.
constexpr int kMillisBase = 1000;

}  // namespace kit
