// A minute of play on every stage with moving enemies: stages 1 to 5 of both
// sides run through the real session on a fixed seed while player 1 stands
// invincible on his start cell. Every kind of the stage must move, no walker
// may end up inside a block, meat falls on the boss stage only, and a few
// frames are kept as PNG files for review.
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
#include "playfield/records.h"
#include "playfield/stage_map.h"
#include "session/session.h"
#include "stage/stage.h"
#include "tests/support/session_run.h"

namespace {

// A minute of play after the intro, whose still picture and countdown take
// under 200 frames.
constexpr int kIntroFrames = 200;
constexpr int kRunFrames = kIntroFrames + 60000 / 32;
constexpr int kFrameLimit = kRunFrames + 2000;
constexpr int kSavedFrames[] = {kIntroFrames, kIntroFrames + 600, kIntroFrames + 1200, kRunFrames};

// Overlaps a block cell by more than the one pixel the probes allow.
bool InsideBlock(const EnemyEntry& entry) {
  for (int row = 0; row < kMapRows; ++row) {
    for (int col = 0; col < kMapCols; ++col) {
      const int code = stageMaps[session.stageIndex][row][col];
      if (code < 1 || code > 19) continue;
      const int overlapX = std::min(entry.x, 32 * col) + 32 - std::max(entry.x, 32 * col);
      const int overlapY = std::min(entry.y, 32 * row) + 32 - std::max(entry.y, 32 * row);
      if (overlapX > 1 && overlapY > 1) return true;
    }
  }
  return false;
}

struct RunCase {
  int side;
  int stage;
};

class StageRunTest : public SessionRunFixture<RunCase> {
 protected:
  StageRunTest() : SessionRunFixture(7) {}
};

TEST_P(StageRunTest, EveryKindMovesAndNoWalkerEntersABlock) {
  const RunCase run = GetParam();
  const std::string name = "side" + std::to_string(run.side) + "_stage" + std::to_string(run.stage);
  const std::filesystem::path pictures =
      std::filesystem::path(FUZEPOP_ASSET_DIR).parent_path() / "artefacts" / "stage_runs";
  std::filesystem::create_directories(pictures);
  session = SessionState{run.side, run.stage, 0, 0, {0, 0}, -1};

  EnemyEntry start[kEnemyKinds + 1][kEnemySlots];
  bool kindPresent[kEnemyKinds + 1] = {};
  bool kindMoved[kEnemyKinds + 1] = {};
  int playFrames = 0;
  int frames = 0;
  bool meatFell = false;
  HeadlessSetFrameHook([&](int) {
    ++frames;
    if (frames >= kFrameLimit) HeadlessCloseWindow();
    // Q skips talk scenes; it is pressed every other frame until play starts
    // (it does nothing in play).
    const bool started = session.stageStartPending == 0 && session.stageIndex == run.stage;
    HeadlessSetKey(kKeyQ, playFrames < kIntroFrames && frames % 2 == 0);
    session.invincibleLatch[0] = 1;
    if (!started) return;
    ++playFrames;
    if (playFrames == 1) {
      std::memcpy(start, enemies, sizeof start);
      for (int kind = 1; kind <= kEnemyKinds; ++kind) {
        for (const EnemyEntry& entry : enemies[kind]) kindPresent[kind] |= entry.alive != 0;
      }
    }
    for (int kind = 1; kind <= kEnemyKinds; ++kind) {
      for (int slot = 0; slot < kEnemySlots; ++slot) {
        const EnemyEntry& entry = enemies[kind][slot];
        if (entry.alive == 0) continue;
        kindMoved[kind] |= entry.x != start[kind][slot].x || entry.y != start[kind][slot].y;
        // The chaser flies over blocks; everything else walks between them.
        if (kind != kChaser) {
          EXPECT_FALSE(InsideBlock(entry))
              << "kind " << kind << " slot " << slot << " at " << entry.x << "," << entry.y;
        }
      }
    }
    EXPECT_EQ(players[0].presence, 0) << "frame " << playFrames;
    for (const MeatDrop& meat : meatDrops) meatFell |= meat.idle == 0;
    for (int saved : kSavedFrames) {
      if (playFrames == saved) {
        const std::string file = name + "_" + std::to_string(saved) + ".png";
        EXPECT_TRUE(HeadlessSavePng(os::Utf8FromPath(pictures / file).c_str()));
      }
    }
    if (playFrames == kRunFrames) HeadlessCloseWindow();
  });
  RunSession();

  EXPECT_EQ(playFrames, kRunFrames);
  for (int kind = 1; kind <= kEnemyKinds; ++kind) {
    if (kindPresent[kind]) EXPECT_TRUE(kindMoved[kind]) << "kind " << kind;
  }
  // Meat rains only while a boss lives.
  EXPECT_EQ(meatFell, kindPresent[kBoss]);
}

INSTANTIATE_TEST_SUITE_P(
    BothSides, StageRunTest,
    ::testing::Values(RunCase{0, 1}, RunCase{0, 2}, RunCase{0, 3}, RunCase{0, 4}, RunCase{0, 5},
                      RunCase{1, 1}, RunCase{1, 2}, RunCase{1, 3}, RunCase{1, 4}, RunCase{1, 5}),
    [](const auto& info) {
      return "Side" + std::to_string(info.param.side) + "Stage" + std::to_string(info.param.stage);
    });

}  // namespace
