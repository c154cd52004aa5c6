// A held mouse button rewrites SAVE.DAT every frame. With a disk on which
// each write takes 30 ms, frames paced to 32 ms in real time: the frame's own
// work and the frame interval, with the write left to the kit's background
// thread (arg 0) and, for comparison, waited for inside the frame (arg 1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "base/services.h"
#include "bench/game_folder.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::milliseconds(32);

void BM_HeldButtonFrameOnASlowDisk(benchmark::State& state) {
  const bool waitInFrame = state.range(0) == 1;
  const BenchGameFolder folder(false);
  HeadlessReset();
  KitSetScreenMode(1280, 960, 32, 60);
  KitInit();
  SetSaveDefaults();
  HeadlessSetFileWriteDelay(30);
  HeadlessSetMouseButtons(1);
  double longestWork = 0;
  Clock::time_point frameStart = Clock::now();
  for (auto _ : state) {
    saveImage.seVolume = 100;  // every frame changes the volume, so every frame writes
    UpdateSettingsOverlay();
    if (waitInFrame) KitFinishFileWrites();
    const Clock::time_point workEnd = Clock::now();
    longestWork =
        std::max(longestWork, std::chrono::duration<double>(workEnd - frameStart).count());
    // Pacing: a frame lasts at least 32 ms; a slow one gives nothing back.
    std::this_thread::sleep_until(std::max(workEnd, frameStart + kFrame));
    const Clock::time_point frameEnd = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(frameEnd - frameStart).count());
    frameStart = frameEnd;
  }
  KitEnd();
  state.counters["longest_work_ms"] = longestWork * 1000;
}
BENCHMARK(BM_HeldButtonFrameOnASlowDisk)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
