// Demo files: reading and writing a recorded run.
#include "kit/demo_file.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// The first line must equal this text exactly, or ParseDemo rejects the whole file.
constexpr char kMagic[] = "fuzepop-demo 1";
// Caps both the announced frame count and each run length, so a run fits the int that Append
// takes.
constexpr int kMaxFrames = 10'000'000;  // far beyond a whole game; frame numbers stay ints

// Keys as two-digit hex joined by commas, "-" when there are none, then pad1, pad2, mouse buttons
// and wheel: keys {0x1c, 0x39}, pads 0 0, mouse 1, wheel -1 give "1c,39 0 0 1 -1".
std::string FormatInput(const DemoInput& input) {
  std::string keys;
  for (int key : input.keys) {
    char code[8];
    std::snprintf(code, sizeof code, "%s%02x", keys.empty() ? "" : ",", key);
    keys += code;
  }
  if (keys.empty()) keys = "-";
  char rest[64];
  std::snprintf(rest, sizeof rest, " %d %d %d %d", input.pad1, input.pad2, input.mouseButtons,
                input.wheel);
  return keys + rest;
}

// Keys strictly ascending, so a frame holds each key of the table at most once.
bool ParseKeys(const std::string& field, std::vector<int>* keys) {
  keys->clear();
  if (field == "-") return true;
  std::stringstream list(field);
  std::string code;
  while (std::getline(list, code, ',')) {
    char* end = nullptr;
    const long value = std::strtol(code.c_str(), &end, 16);
    if (code.empty() || *end != '\0' || value < 0 || value >= kDemoKeyCount) return false;
    // A repeated or falling code fails, so "39,1c" and "1c,1c" are both rejected.
    if (!keys->empty() && value <= keys->back()) return false;
    keys->push_back(static_cast<int>(value));
  }
  return true;
}

}  // namespace

// An input equal to the last run's only lengthens that run, so ends_ holds each run's end frame,
// counted from 0: Append(A,3), Append(A,2), Append(B,1) give runs {5 A, 1 B} and ends {5, 6}.
void FrameInputs::Append(const DemoInput& input, int count) {
  if (!runs_.empty() && runs_.back().input == input) {
    runs_.back().length += count;
    ends_.back() += count;
    return;
  }
  runs_.push_back({count, input});
  ends_.push_back(size() + count);
}

// upper_bound picks the first run ending after frame; with ends {5, 6}, frame 4 maps to run 0 and
// frame 5 to run 1. frame must be at least 0 and below the total.
const DemoInput& FrameInputs::operator[](int frame) const {
  const auto end = std::upper_bound(ends_.begin(), ends_.end(), frame);
  return runs_[static_cast<size_t>(end - ends_.begin())].input;
}

// Header lines come before the "frames" line because ParseDemo reads every later line as a run.
std::string FormatDemo(const Demo& demo) {
  std::ostringstream out;
  out << kMagic << "\n";
  out << "seed " << demo.seed << "\n";
  out << "window " << demo.width << " " << demo.height << "\n";
  for (const Checkpoint& check : demo.checkpoints) {
    char line[160];
    std::snprintf(line, sizeof line, "check %s %d %d %d %016" PRIx64 " %016" PRIx64 "\n",
                  check.event.c_str(), check.side, check.stage, check.frame, check.pictureHash,
                  check.recordsHash);
    out << line;
  }
  for (const StateHash& state : demo.stateHashes) {
    char line[64];
    std::snprintf(line, sizeof line, "hash %d %016" PRIx64 "\n", state.frame, state.hash);
    out << line;
  }
  out << "frames " << demo.frames.size() << "\n";
  // One line per run of identical frames: the run length, then the input.
  for (const FrameInputs::Run& run : demo.frames.runs())
    out << run.length << " " << FormatInput(run.input) << "\n";
  return out.str();
}

// The demo is reset first; on failure it keeps what was read before the bad line, and error reads
// "line N: why".
bool ParseDemo(const std::string& text, Demo* demo, std::string* error) {
  *demo = Demo{};
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  auto fail = [&](const std::string& why) {
    *error = "line " + std::to_string(lineNumber) + ": " + why;
    return false;
  };
  ++lineNumber;
  if (!std::getline(in, line) || line != kMagic) return fail("not a demo file");
  long long frameCount = -1;
  while (std::getline(in, line)) {
    ++lineNumber;
    std::istringstream fields(line);
    std::string word;
    fields >> word;
    // Blank lines and lines starting with '#' are skipped anywhere, run lines included.
    if (word.empty() || word[0] == '#') continue;
    // Before the frames line only keyword lines are allowed; a repeated seed or window line
    // overwrites the earlier value.
    if (frameCount < 0) {
      if (word == "seed") {
        if (!(fields >> demo->seed)) return fail("bad seed");
      } else if (word == "window") {
        if (!(fields >> demo->width >> demo->height) || demo->width <= 0 || demo->height <= 0)
          return fail("bad window size");
      } else if (word == "check") {
        Checkpoint check;
        std::string picture, records;
        if (!(fields >> check.event >> check.side >> check.stage >> check.frame >> picture >>
              records))
          return fail("bad checkpoint");
        check.pictureHash = std::strtoull(picture.c_str(), nullptr, 16);
        check.recordsHash = std::strtoull(records.c_str(), nullptr, 16);
        demo->checkpoints.push_back(check);
      } else if (word == "hash") {
        StateHash state;
        std::string hash;
        char* end = nullptr;
        // State hash frames must be non-negative and strictly ascending.
        if (!(fields >> state.frame >> hash) || state.frame < 0 ||
            (!demo->stateHashes.empty() && state.frame <= demo->stateHashes.back().frame))
          return fail("bad state hash");
        state.hash = std::strtoull(hash.c_str(), &end, 16);
        if (hash.empty() || *end != '\0') return fail("bad state hash");
        demo->stateHashes.push_back(state);
      } else if (word == "frames") {
        if (!(fields >> frameCount) || frameCount < 0 || frameCount > kMaxFrames)
          return fail("bad frame count");
      } else {
        return fail("unknown line '" + word + "'");
      }
      continue;
    }
    char* end = nullptr;
    // The run length is decimal and must use the whole word, so "3x" fails.
    const long run = std::strtol(word.c_str(), &end, 10);
    DemoInput input;
    std::string keys;
    if (*end != '\0' || run <= 0 || run > kMaxFrames ||
        !(fields >> keys >> input.pad1 >> input.pad2 >> input.mouseButtons >> input.wheel))
      return fail("bad frame line");
    if (!ParseKeys(keys, &input.keys)) return fail("bad keys (ascending scan codes, each once)");
    // Checked before appending: with 10 announced and 7 already read, a run of 4 fails.
    if (static_cast<long long>(demo->frames.size()) + run > frameCount)
      return fail("more frames than announced");
    demo->frames.Append(input, static_cast<int>(run));
  }
  // A file without a frames line fails even with no runs; "frames 0" and no runs passes.
  if (frameCount < 0) return fail("no frames line");
  if (static_cast<long long>(demo->frames.size()) != frameCount)
    return fail("fewer frames than announced");
  return true;
}

bool ReadDemoFile(const std::string& path, Demo* demo, std::string* error) {
  std::ifstream file(path);
  if (!file) {
    *error = "cannot read " + path;
    return false;
  }
  std::stringstream text;
  text << file.rdbuf();
  return ParseDemo(text.str(), demo, error);
}

bool WriteDemoFile(const std::string& path, const Demo& demo) {
  std::ofstream file(path);
  file << FormatDemo(demo);
  // False when the file could not be opened or the write failed.
  return static_cast<bool>(file);
}
