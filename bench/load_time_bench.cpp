// Load time over the generated assets, loose (arg 0) and packed (arg 1), on
// the headless kit: the session's asset load in a freshly started kit, and
// the program's start to its first title frame. Goal: each under 150 ms.
#include <benchmark/benchmark.h>

#include <chrono>

#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/services.h"
#include "bench/game_folder.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "program/game_main.h"
#include "session/session.h"
#include "session/session_internal.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_LoadSessionAssets(benchmark::State& state) {
  const BenchGameFolder folder(state.range(0) == 1);
  HeadlessReset();
  KitSetArchiveKey(FUZEPOP_ARCHIVE_KEY);
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    KitInit();
    LoadSessionAssets(0);
    state.SetIterationTime(SecondsSince(start));
    ReleaseSessionAssets();
    KitEnd();
  }
}
BENCHMARK(BM_LoadSessionAssets)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartToFirstTitleFrame(benchmark::State& state) {
  const BenchGameFolder folder(state.range(0) == 1);
  for (auto _ : state) {
    HeadlessReset();
    const Clock::time_point start = Clock::now();
    HeadlessSetFrameHook([&](int frame) {
      state.SetIterationTime(SecondsSince(start));
      HeadlessCloseWindow();
    });
    GameMain(1280, 960);
  }
  HeadlessSetFrameHook(nullptr);
}
BENCHMARK(BM_StartToFirstTitleFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
