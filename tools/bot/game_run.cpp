// The whole game run with input chosen frame by frame, and its checkpoints.
#include "tools/bot/game_run.h"

#include <algorithm>
#include <ctime>

#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/session_state.h"
#include "kit/fnv_hash.h"
#include "kit/kit_headless.h"
#include "playfield/records.h"
#include "program/game_main.h"
#include "program/records_hash.h"
#include "tools/game_dir/game_dir.h"

namespace {

// Every key is released first, so each frame's input replaces the last one wholly; the wheel is
// added only when turned this frame.
void ApplyInput(const DemoInput& input) {
  HeadlessReleaseAllKeys();
  for (int key : input.keys) HeadlessSetKey(key, true);
  HeadlessSetPad(1, input.pad1);
  HeadlessSetPad(2, input.pad2);
  HeadlessSetMouseButtons(input.mouseButtons);
  if (input.wheel != 0) HeadlessAddWheel(input.wheel);
}

// Turns the game's flags, seen once per flip, into checkpoint events.
class CheckpointWatcher {
 public:
  // Events are edges between the flags seen on the previous flip and now: stage-start when
  // stageStartPending falls to 0, stage-clear when it rises without a game over pending, game-over
  // on its rise, title when the session ends.
  void Observe(int frame, std::vector<Checkpoint>* out) {
    const bool inSession = SessionRunning();
    if (inSession && wasInSession_) {
      if (wasStartPending_ && session.stageStartPending == 0) Add("stage-start", frame, out);
      if (!wasStartPending_ && session.stageStartPending == 1 && session.gameOverPending == 0)
        Add("stage-clear", frame, out);
      if (!wasGameOver_ && session.gameOverPending == 1) Add("game-over", frame, out);
    }
    if (!inSession && wasInSession_) Add("title", frame, out);
    wasInSession_ = inSession;
    wasStartPending_ = inSession ? session.stageStartPending == 1 : true;
    wasGameOver_ = inSession && session.gameOverPending == 1;
  }

 private:
  static void Add(const char* event, int frame, std::vector<Checkpoint>* out) {
    out->push_back(
        {event, session.stageIndex, session.side, frame, BackBufferHash(), GameRecordsHash()});
  }
  bool wasInSession_ = false;
  bool wasStartPending_ = true;
  bool wasGameOver_ = false;
};

}  // namespace

// A session counts as running while sideImages.block[1] holds anything but -1.
bool SessionRunning() { return sideImages.block[1] != -1; }

bool StagePlaying() {
  return SessionRunning() && session.stageStartPending == 0 && session.gameOverPending == 0;
}

// Width and height are hashed first, so back buffers of different sizes differ; the pixels are
// hashed only when a buffer exists.
uint64_t BackBufferHash() {
  int width = 0;
  int height = 0;
  const uint32_t* pixels = HeadlessBackBuffer(&width, &height);
  uint64_t hash = Fnv(kFnvBasis, &width, sizeof width);
  hash = Fnv(hash, &height, sizeof height);
  if (pixels != nullptr) hash = Fnv(hash, pixels, sizeof(uint32_t) * width * height);
  return hash;
}

// Each flip, the hook records the frame and its checkpoints before the limit check, so events on
// the last frame still count; it then closes the window at the limit or when decide declines, else
// applies and records the input.
GameRun RunGame(uint32_t seed, int width, int height, int maxFrames,
                const std::function<bool(int frame, DemoInput* next)>& decide,
                const std::function<void(int frame)>& observe) {
  GameRun run;
  CheckpointWatcher watcher;
  ScopedGameDir dir;
  HeadlessReset();
  HeadlessSetSeed(seed);
  HeadlessSetFrameHook([&](int frame) {
    run.frameCount = frame;
    watcher.Observe(frame, &run.checkpoints);
    if (observe) observe(frame);
    if (frame >= maxFrames) {
      run.stoppedByLimit = true;
      HeadlessCloseWindow();
      return;
    }
    DemoInput next;
    if (!decide(frame, &next)) {
      HeadlessCloseWindow();
      return;
    }
    ApplyInput(next);
    run.frames.Append(next);
  });
  GameMain(width, height);
  // GameMain returns once the window closes; clearing the hook and keys leaves the next run
  // starting clean.
  HeadlessSetFrameHook(nullptr);
  HeadlessReleaseAllKeys();
  return run;
}

GameRun ReplayDemo(const Demo& demo, int width, int height,
                   const std::function<void(int frame)>& observe) {
  // Hook frames count from 1 and frame f plays demo.frames[f - 1]; with 100 stored frames, frame
  // 101 closes the window before the limit of 102 is reached.
  const int maxFrames = demo.frames.size() + 2;
  return RunGame(
      demo.seed, width > 0 ? width : demo.width, height > 0 ? height : demo.height, maxFrames,
      [&demo](int frame, DemoInput* next) {
        if (frame > demo.frames.size()) return false;
        *next = demo.frames[frame - 1];
        return true;
      },
      observe);
}

double ThreadCpuMillis() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  // Thread CPU time in milliseconds: seconds × 1000 plus nanoseconds / 1e6.
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Nearest rank at floor(p × n), capped at the last value: p = 0.95 with 10 values picks index 9.
  return values[std::min(values.size() - 1, static_cast<size_t>(p * values.size()))];
}

// Index of the first mismatch, where a shorter list mismatches at its end, or -1; frame numbers
// are never compared, and pictures only when asked.
int FirstDifferentCheckpoint(const std::vector<Checkpoint>& expected,
                             const std::vector<Checkpoint>& actual, bool picture) {
  const size_t count = std::max(expected.size(), actual.size());
  for (size_t i = 0; i < count; ++i) {
    if (i >= expected.size() || i >= actual.size()) return static_cast<int>(i);
    const Checkpoint& a = expected[i];
    const Checkpoint& b = actual[i];
    if (a.event != b.event || a.stage != b.stage || a.side != b.side ||
        a.recordsHash != b.recordsHash || (picture && a.pictureHash != b.pictureHash))
      return static_cast<int>(i);
  }
  return -1;
}
