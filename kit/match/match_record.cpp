// The match's demo, kept in memory as runs of frames and written at the end.
#include "kit/match/match_record.h"

#include "kit/demo_file.h"
#include "kit/kit.h"

namespace kit {
namespace {

// One demo per process; StartRecord clears it for the next match.
Demo record;

DemoInput AsDemoInput(const PlayerInput& input) {
  DemoInput demo;
  // Only codes below kDemoKeyCount are kept.
  for (int code = 0; code < kDemoKeyCount; ++code) {
    if (input.keys.test(code)) demo.keys.push_back(code);
  }
  demo.pad1 = input.pad1;
  demo.pad2 = input.pad2;
  return demo;
}

}  // namespace

void StartRecord(uint32_t seed, int width, int height) {
  record = Demo{};
  record.seed = seed;
  record.width = width;
  record.height = height;
}

void RecordFrame(uint32_t frame, const PlayerInput& input) {
  // Frame 0 and frames already recorded are ignored. With 3 frames recorded, frame 5 appends this
  // input twice, so frames 4 and 5 both hold it.
  if (frame == 0 || int64_t(frame) <= record.frames.size()) return;
  record.frames.Append(AsDemoInput(input), int(frame) - record.frames.size());
}

void RecordStateHash(uint32_t frame, uint64_t hash) {
  record.stateHashes.push_back({int(frame), hash});
}

void WriteRecord(const std::string& path) {
  // An empty path writes nothing.
  if (path.empty()) return;
  const std::string text = FormatDemo(record);
  KitWriteFile(path.c_str(), text.data(), int(text.size()));
}

}  // namespace kit
