// The random walk, the two wanderers and the chaser.
#include <set>

#include "tests/stage_fixture.h"

namespace {

using WandererTest = StageTest;

// An empty arena lets each planned leg run, so every call with mode 0 plans a fresh one:
// stepsPlanned is checked to be a whole number of cells (8 steps per cell for the wanderer, 16 for
// the armoured one), and 2000 draws are expected to hit every length from 1 to 11 cells and all
// four facings.
TEST_F(WandererTest, LegsCoverOneToElevenCellsAtEitherSpeed) {
  // An empty arena: nothing stops a leg, so each call with no leg plans one.
  for (const auto& [kind, stepsPerCell] : {std::pair{kWanderer, 8}, {kArmouredWanderer, 16}}) {
    SCOPED_TRACE(kind);
    EnemyEntry& entry = Spawn(kind, 0, 320, 224);
    std::set<int> lengths;
    std::set<int> facings;
    for (int leg = 0; leg < 2000; ++leg) {
      // Mode 0 and the same start cell before each call make every draw a new plan from one place;
      // the planning call also takes the first step, hence stepsTaken 1.
      entry.mode = 0;
      entry.x = 320;
      entry.y = 224;
      RandomWalkStep(entry);
      ASSERT_EQ(entry.stepsPlanned % stepsPerCell, 0);
      lengths.insert(entry.stepsPlanned / stepsPerCell);
      facings.insert(entry.facing);
      EXPECT_EQ(entry.stepsTaken, 1);
      EXPECT_EQ(entry.mode, 1);
    }
    EXPECT_EQ(lengths, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(facings, (std::set<int>{0, 1, 2, 3}));
  }
}

TEST_F(WandererTest, LegEndsAfterItsPlannedStepsOnTheGrid) {
  EnemyEntry& entry = Spawn(kWanderer, 0, 320, 224);
  RandomWalkStep(entry);
  const int planned = entry.stepsPlanned;
  // The planning call took step 1, so planned - 1 more calls finish the leg.
  for (int step = 1; step < planned; ++step) RandomWalkStep(entry);
  EXPECT_EQ(entry.stepsTaken, planned);
  // A leg runs along one axis, so one remainder is always 0 and a zero sum means the walker moved
  // a whole number of 32-pixel cells.
  EXPECT_EQ((entry.x - 320) % 32 + (entry.y - 224) % 32, 0);
  const int x = entry.x, y = entry.y;
  RandomWalkStep(entry);  // the leg is done: stand for a frame
  EXPECT_EQ(entry.mode, 0);
  EXPECT_EQ(entry.x, x);
  EXPECT_EQ(entry.y, y);
}

// Stage layout (0, 0) is taken to wall its wanderers in; animCounter starts at 13 so that 300
// frames of update and drawing would show any advance of the counter.
TEST_F(WandererTest, WalledInWanderersNeverMoveAndTheirAnimationFreezes) {
  BuildStageLayout(0, 0);
  SpawnStageEnemies();
  for (EnemyEntry& entry : enemies[kWanderer]) entry.animCounter = 13;
  EnemyEntry before[kEnemySlots];
  std::memcpy(before, enemies[kWanderer], sizeof before);
  for (int frame = 0; frame < 300; ++frame) {
    UpdateEnemies();
    for (int slot = 0; slot < kEnemySlots; ++slot) {
      if (enemies[kWanderer][slot].alive != 0) DrawEnemy(kWanderer, slot);
    }
  }
  for (int slot = 0; slot < kEnemySlots; ++slot) {
    const EnemyEntry& entry = enemies[kWanderer][slot];
    EXPECT_EQ(entry.x, before[slot].x);
    EXPECT_EQ(entry.y, before[slot].y);
    EXPECT_EQ(entry.animCounter, before[slot].animCounter);
    EXPECT_EQ(entry.mode, 0);
  }
}

// The wanderer walks right from x 64 on a long leg (88 steps); its box at x 80 spans 80..111 and
// the next step would touch the bomb at 112, so it stops there, half a cell off the grid.
TEST_F(WandererTest, BombHalfACellAheadStopsAWandererOffTheGrid) {
  bombs[0].x = 112;  // half a cell beyond the next cell
  bombs[0].y = 64;
  bombs[0].owner = 1;
  bombs[0].phase = 1;
  EnemyEntry& entry = Spawn(kWanderer, 0, 64, 64);
  entry.mode = 1;
  entry.facing = 3;
  entry.stepsPlanned = 88;
  for (int frame = 0; frame < 30 && entry.mode == 1; ++frame) RandomWalkStep(entry);
  EXPECT_EQ(entry.mode, 0);
  EXPECT_EQ(entry.x, 80);
  EXPECT_EQ(entry.y, 64);
  // A block stops it on the cell boundary instead.
  bombs[0].owner = 0;
  SetBlock(2, 7);  // x 224..255
  entry.mode = 1;
  // stepsTaken back to 0 so the same long leg can run on toward the block.
  entry.stepsTaken = 0;
  for (int frame = 0; frame < 60 && entry.mode == 1; ++frame) RandomWalkStep(entry);
  // The box at 192 spans 192..223, the last position before the block's 224.
  EXPECT_EQ(entry.x, 192);
}

struct ChaserCase {
  const char* what;
  int p1x, p1y, p1presence;
  int p2x, p2y, p2presence;
  int chaserX, chaserY;
  int wantX, wantY, wantFacing, wantMode;
};

// The what strings treat presence 1 as dying and 2 as out of play; facings used are 0 up, 1 down,
// 2 left, 3 right, 4 up-left, 5 up-right, 6 down-left, 7 down-right. First case: player 1's
// smaller axis gap is 0 against player 2's 100, so the chaser steps up from y 300 to 299.
const ChaserCase kChaserCases[] = {
    {"nearer by the smaller axis", 64, 64, 0, 320, 400, 0, 64, 300, 64, 299, 0, 1},
    {"a tie goes to player 1", 100, 100, 0, 300, 300, 0, 200, 200, 199, 199, 4, 1},
    {"player 1 dying: player 2", 64, 300, 1, 320, 400, 0, 64, 300, 65, 301, 7, 1},
    {"only player 1", 64, 64, 0, 0, 0, 2, 96, 32, 95, 33, 6, 1},
    {"up-right", 300, 64, 2, 320, 60, 0, 300, 64, 301, 63, 5, 1},
    {"left", 10, 64, 0, 0, 0, 2, 64, 64, 63, 64, 2, 1},
    {"right", 99, 64, 0, 0, 0, 2, 64, 64, 65, 64, 3, 1},
    {"down", 64, 99, 0, 0, 0, 2, 64, 64, 64, 65, 1, 1},
    {"on the target: stays, facing kept", 64, 64, 0, 0, 0, 2, 64, 64, 64, 64, 1, 1},
    {"nobody in play: stands", 64, 64, 2, 64, 64, 1, 100, 100, 100, 100, 1, 0},
};

TEST_F(WandererTest, ChaserStepsTowardTheNearerPlayerOverBlocks) {
  for (auto& row : stageMaps[0]) {
    for (auto& code : row) code = 1;  // blocks everywhere: the chaser ignores them
  }
  for (const ChaserCase& c : kChaserCases) {
    SCOPED_TRACE(c.what);
    PutPlayer(1, c.p1x, c.p1y);
    Player(1).presence = c.p1presence;
    PutPlayer(2, c.p2x, c.p2y);
    Player(2).presence = c.p2presence;
    EnemyEntry& chaser = Spawn(kChaser, 0, c.chaserX, c.chaserY);
    // Speed 1 moves one pixel per axis, which the expected positions assume.
    chaser.speed = 1;
    chaser.facing = 1;
    UpdateChaser(0);
    EXPECT_EQ(chaser.x, c.wantX);
    EXPECT_EQ(chaser.y, c.wantY);
    EXPECT_EQ(chaser.facing, c.wantFacing);
    EXPECT_EQ(chaser.mode, c.wantMode);
  }
}

TEST_F(WandererTest, ChaserRetargetsWhenItsTargetDies) {
  PutPlayer(1, 64, 64);
  PutPlayer(2, 320, 400);
  EnemyEntry& chaser = Spawn(kChaser, 0, 64, 300);
  chaser.speed = 1;
  UpdateChaser(0);
  EXPECT_EQ(chaser.facing, 0);
  Player(1).presence = kLeavingPlay;
  // Player 1 leaving: the chaser, now at (64, 299), turns to player 2 and steps down-right to (65,
  // 300).
  UpdateChaser(0);
  EXPECT_EQ(chaser.facing, 7);
  EXPECT_EQ(chaser.x, 65);
  Player(2).presence = kOutOfPlay;
  UpdateChaser(0);
  EXPECT_EQ(chaser.mode, 0);
  EXPECT_EQ(chaser.x, 65);
  EXPECT_EQ(chaser.y, 300);
}

}  // namespace
