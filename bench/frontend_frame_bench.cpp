// The cost of one whole front-end frame at 1280 x 960 on the headless kit:
// the screen's drawing, both volume readouts, and the frame tail's capture and
// stretch. The headless clock is virtual, so the real time between two flips
// is the frame's work alone. Goal: under 1.5 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "base/program_state.h"
#include "base/services.h"
#include "kit/kit_headless.h"
#include "kit/scancodes.h"
#include "program/game_main.h"

namespace {

constexpr int kTitleFrames = 40;  // past the title's one-second guard

// range(0): 0 measures the title, 1 the side select.
void BM_FrontEndFrame(benchmark::State& state) {
  const bool sideSelect = state.range(0) == 1;
  // The game reads its files relative to the working directory; nothing is
  // written, since no volume changes.
  if (chdir(FUZEPOP_ASSET_DIR) != 0) {
    state.SkipWithError("no asset folder");
    return;
  }
  HeadlessReset();
  HeadlessSetFrameHook([&](int frame) {
    if (sideSelect && frame == kTitleFrames) HeadlessSetKey(kKeyZ, true);
    if (frame <= kTitleFrames + 1) return;
    HeadlessSetKey(kKeyZ, false);
    bgmShowFrames = seShowFrames = kReadoutFrames;
    if (!state.KeepRunning()) HeadlessCloseWindow();
  });
  GameMain(1280, 960);
  HeadlessSetFrameHook(nullptr);
}
BENCHMARK(BM_FrontEndFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
