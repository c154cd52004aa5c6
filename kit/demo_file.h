// Recorded demos: a whole run given by its seed, its window size and the input
// held in every frame, plus the checkpoints (hashes of the picture and of the
// game's records at stage starts, clears and the end) it produced when it was
// recorded, and for a recorded match the state hashes both machines agreed
// on. Stored as small text files; runs of identical frames share a line. The
// kit writes a match's demo; the tools read and write the bot's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The key table the game reads (kit.h's ReadAllKeys): scan codes 0 to 255.
constexpr int kDemoKeyCount = 256;

// What is held during one frame: keys (scan codes, ascending, each once), both
// pads' bits, the mouse buttons and the wheel notches turned in that frame.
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

// The hash of the game's state the program handed the kit (its records hash)
// at the pump after the frame-th flip, before that frame's input is read.
struct StateHash {
  int frame = 0;
  uint64_t hash = 0;
  bool operator==(const StateHash&) const = default;
};

// The input of every frame, kept as runs of identical frames: memory follows
// the number of changes of input, as the file's lines do, not the number of
// frames.
class FrameInputs {
 public:
  struct Run {
    int length = 0;
    DemoInput input;
    bool operator==(const Run&) const = default;
  };

  // Adds `count` (at least 1) frames holding `input` after the last one.
  void Append(const DemoInput& input, int count = 1);
  int size() const { return ends_.empty() ? 0 : ends_.back(); }
  const DemoInput& operator[](int frame) const;  // 0 <= frame < size()
  const std::vector<Run>& runs() const { return runs_; }
  bool operator==(const FrameInputs& other) const { return runs_ == other.runs_; }

 private:
  std::vector<Run> runs_;
  std::vector<int> ends_;  // the frames up to the end of each run
};

struct Demo {
  uint32_t seed = 1;
  int width = 1280;
  int height = 960;
  std::vector<Checkpoint> checkpoints;
  std::vector<StateHash> stateHashes;  // in frame order
  FrameInputs frames;                  // frames[i] is held after the i-th flip
};

std::string FormatDemo(const Demo& demo);
// False (with a reason) on any malformed line; the demo is then unusable.
bool ParseDemo(const std::string& text, Demo* demo, std::string* error);
bool ReadDemoFile(const std::string& path, Demo* demo, std::string* error);
bool WriteDemoFile(const std::string& path, const Demo& demo);
