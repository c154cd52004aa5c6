// Recorded demos: a whole run given by its seed, its window size and the input
// held in every frame, plus the checkpoints (hashes of the picture and of the
// game's records at stage starts, clears and the end) it produced when it was
// recorded. Stored as small text files; runs of identical frames share a line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What is held during one frame: keys (scan codes, ascending), both pads'
// bits, the mouse buttons and the wheel notches turned in that frame.
struct DemoInput {
  std::vector<int> keys;
  int pad1 = 0;
  int pad2 = 0;
  int mouseButtons = 0;
  int wheel = 0;
  bool operator==(const DemoInput&) const = default;
};

// A game event with the hashes taken right after the frame that showed it.
struct Checkpoint {
  std::string event;  // "stage-start", "stage-clear", "game-over", "title"
  int stage = 0;
  int side = 0;
  int frame = 0;
  uint64_t pictureHash = 0;
  uint64_t recordsHash = 0;
};

struct Demo {
  uint32_t seed = 1;
  int width = 1280;
  int height = 960;
  std::vector<Checkpoint> checkpoints;
  std::vector<DemoInput> frames;  // frames[i] is held after the i-th flip
};

std::string FormatDemo(const Demo& demo);
// False (with a reason) on any malformed line; the demo is then unusable.
bool ParseDemo(const std::string& text, Demo* demo, std::string* error);
bool ReadDemoFile(const std::string& path, Demo* demo, std::string* error);
bool WriteDemoFile(const std::string& path, const Demo& demo);
