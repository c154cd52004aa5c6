// The cost of one session frame of stage 0 with both players in play, at
// 1280 x 960 on the headless kit: every update, the whole playfield drawing
// and the frame tail. The headless clock is virtual, so the real time between
// two flips is the frame's work alone. Goal: under 1.5 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/services.h"
#include "base/session_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/scancodes.h"
#include "session/session.h"

namespace {

constexpr int kSettleFrames = 10;  // player 2 joins, and the first bombs are laid

void BM_SessionFrame(benchmark::State& state) {
  if (chdir(FUZEPOP_ASSET_DIR) != 0) {
    state.SkipWithError("no asset folder");
    return;
  }
  HeadlessReset();
  KitSetScreenMode(1280, 960, 32, 60);
  KitInit();
  SetDrawTarget(kDrawTargetBack);
  SetSaveDefaults();
  session.side = 0;
  session.stageIndex = 0;

  int frames = 0;
  int playFrames = 0;
  bool finished = false;
  HeadlessSetFrameHook([&](int) {
    ++frames;
    // The still picture is held by the intro and the clear screen only.
    const bool play = session.frozenPlayfield == -1 && session.stageStartPending == 0;
    if (!play) {
      // Skips the prologue (after its first second) and any story scene.
      HeadlessSetKey(kKeyZ, frames % 2 == 0);
      HeadlessSetKey(kKeyQ, frames % 2 == 1);
      return;
    }
    ++playFrames;
    HeadlessSetKey(kKeyQ, false);
    // Both players stay in play: player 2 joins, both are kept invincible,
    // and each lays a bomb now and then.
    HeadlessSetKey(kKeyEnter, playFrames % 40 == 1);
    HeadlessSetKey(kKeyZ, playFrames % 40 == 21);
    session.invincibleLatch[0] = session.invincibleLatch[1] = 1;
    // Esc ends the session one frame later; the benchmark is done by then.
    if (playFrames > kSettleFrames && !finished && !state.KeepRunning()) {
      finished = true;
      HeadlessSetKey(kKeyEscape, true);
    }
  });
  RunSession();
  HeadlessSetFrameHook(nullptr);
  ReleaseSessionAssets();
  KitEnd();
}
BENCHMARK(BM_SessionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
