// Session frames of the busiest real play: the boss stage of the sova demo,
// replayed at 1280 x 960 on the headless kit (the earlier stages are replayed
// untimed to get there). Each iteration is one play frame; its time is the
// game's work between two flips (the virtual clock sleeps for nothing), in
// processor time of the game's thread, so a busy machine does not swell it. The
// median and p99 are printed as counters. Goal: median <= 1.5 ms, p99 <= 3 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/session_state.h"
#include "kit/demo_file.h"
#include "kit/kit_headless.h"
#include "tools/bot/game_run.h"

namespace {

constexpr int kBusiestStage = 5;

void BM_BusiestStageFrame(benchmark::State& state) {
  Demo demo;
  std::string error;
  if (!ReadDemoFile(std::string(FUZEPOP_SOURCE_DIR) + "/tests/demos/sova.demo", &demo, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  double hookEnd = ThreadCpuMillis();
  std::vector<double> millis;
  bool done = false;
  RunGame(
      demo.seed, 1280, 960, static_cast<int>(demo.frames.size()) + 2,
      [&](int frame, DemoInput* next) {
        if (done || frame > static_cast<int>(demo.frames.size())) return false;
        *next = demo.frames[frame - 1];
        hookEnd = ThreadCpuMillis();
        return true;
      },
      [&](int) {
        const double work = ThreadCpuMillis() - hookEnd;
        const bool play = StagePlaying() && session.stageIndex == kBusiestStage;
        if (!play || done) return;
        if (!state.KeepRunning()) {
          done = true;
          return;
        }
        state.SetIterationTime(work / 1000);
        millis.push_back(work);
      });
  while (!done && state.KeepRunning()) state.SetIterationTime(0);  // the demo ended early
  state.counters["median_ms"] = Percentile(millis, 0.5);
  state.counters["p99_ms"] = Percentile(millis, 0.99);
}
BENCHMARK(BM_BusiestStageFrame)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
