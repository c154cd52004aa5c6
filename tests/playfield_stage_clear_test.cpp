// Stage 0 of each side cleared through the real session: player 1, with his
// invincibility latched, is put beside the enemies one after another and
// lays a bomb there. The blasts reach them through their walls, the hits
// build a combo, the clear screen follows and stage 1's intro begins. A
// strip of frames is kept as PNG files for review.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/services.h"
#include "base/session_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/os/file.h"
#include "kit/scancodes.h"
#include "playfield/playfield.h"
#include "session/session.h"
#include "stage/stage.h"
#include "tests/support/session_run.h"

namespace {

constexpr int kFrameLimit = 4000;
// The intro's still picture and countdown take under 200 frames.
constexpr int kIntroFrames = 200;
constexpr int kFramesBetweenBombs = 8;
constexpr int kSavedEvery = 60;

// The first enemy that is alive, not yet hit, and outside the blast square
// of every bomb already laid; null when there is none.
const EnemyEntry* NextTarget() {
  for (int kind = 1; kind <= kEnemyKinds; ++kind) {
    for (const EnemyEntry& enemy : enemies[kind]) {
      if (enemy.alive == 0 || enemy.killed != 0) continue;
      bool covered = false;
      for (const BombSlot& bomb : bombs) {
        covered |= bomb.owner != 0 && BoxInBlast(bomb.x, bomb.y, enemy.x, enemy.y);
      }
      if (!covered) return &enemy;
    }
  }
  return nullptr;
}

class StageClearRun : public SessionRunFixture<int> {
 protected:
  StageClearRun() : SessionRunFixture(11) {}
};

TEST_P(StageClearRun, BombsLaidBesideTheEnemiesClearStageZero) {
  const int side = GetParam();
  const std::filesystem::path strip =
      std::filesystem::path(FUZEPOP_ASSET_DIR).parent_path() / "artefacts" / "stage_clear";
  std::filesystem::create_directories(strip);
  session = SessionState{side, 0, 0, 0, {0, 0}, -1};

  int frames = 0;
  int playFrames = 0;
  int bestCombo = 1;
  bool reachedStageOne = false;
  HeadlessSetFrameHook([&](int) {
    ++frames;
    if (frames >= kFrameLimit) HeadlessCloseWindow();
    session.invincibleLatch[0] = 1;
    if (session.stageIndex == 1) {
      // The clear screen has been confirmed: stage 1's intro is next.
      reachedStageOne = true;
      HeadlessCloseWindow();
      return;
    }
    if (session.stageStartPending == 0) ++playFrames;
    // The prologue and the clear screen take Z, the talk scenes Q; each is
    // pressed every other frame so that every press is a new one.
    if (playFrames <= kIntroFrames || AnyEnemyAlive() == 0) {
      HeadlessSetKey(kKeyQ, frames % 2 == 0);
      HeadlessSetKey(kKeyZ, frames % 2 == 0);
      return;
    }
    HeadlessSetKey(kKeyQ, false);
    EXPECT_EQ(players[0].presence, 0) << "the latched player survives every blast";
    bestCombo = std::max(bestCombo, players[0].hitCount);
    if (playFrames % kSavedEvery == 0) {
      const std::string file =
          "side" + std::to_string(side) + "_" + std::to_string(playFrames) + ".png";
      HeadlessSavePng(os::Utf8FromPath(strip / file).c_str());
    }
    const bool pressNow = playFrames % kFramesBetweenBombs == 0;
    HeadlessSetKey(kKeyZ, pressNow);
    if (pressNow) {
      if (const EnemyEntry* target = NextTarget()) {
        players[0].x = target->x;
        players[0].y = target->y;
      }
    }
  });
  RunSession();

  EXPECT_TRUE(reachedStageOne);
  EXPECT_GT(players[0].score, 0);
  EXPECT_GT(bestCombo, 1) << "hits within two seconds of each other form a combo";
}

INSTANTIATE_TEST_SUITE_P(BothSides, StageClearRun, ::testing::Values(0, 1));

}  // namespace
