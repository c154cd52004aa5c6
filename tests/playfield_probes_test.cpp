// Collision probes: band edges, offsets, gaps and scan order.
#include <gtest/gtest.h>

#include "tests/support/playfield_scene.h"

namespace {

class ProbeTest : public ::testing::Test, protected PlayfieldScene {
 protected:
  // Any block code 1..19 blocks.
  static void PutBlock(int row, int col) { stageMaps[0][row][col] = 7; }
};

struct WallCase {
  const char* what;
  int x, y, step, direction;
  int offset, gap;
};

TEST_F(ProbeTest, WallBandEdgesOffsetsAndGaps) {
  // One block in row 1, column 1 (pixels 32..63 both ways) for the up cases,
  // and one in row 5, column 5 (160..191) for the other directions.
  PutBlock(1, 1);
  PutBlock(5, 5);
  const WallCase cases[] = {
      {"step 4 from y 64 lands at 60, inside the band", 32, 64, 4, 0, 1000, 1},
      {"step 1 from y 64 lands on the nearest row: free", 32, 64, 1, 0, 0, 0},
      {"step 1 from y 63, one pixel inside", 32, 63, 1, 0, 1000, 0},
      {"mover 31 px right of the block still shares a column", 63, 64, 4, 0, 31, 1},
      {"mover 32 px right of the block shares nothing", 64, 64, 4, 0, 0, 0},
      {"mover 31 px left of the block", 1, 64, 4, 0, -31, 1},
      {"mover 32 px left of the block", 0, 64, 4, 0, 0, 0},
      {"down, touching after the step", 160, 128, 4, 1, 1000, 1},
      {"down, one step short", 160, 124, 4, 1, 0, 0},
      {"left, touching after the step", 192, 170, 4, 2, 10, 1},
      {"right, touching after the step", 128, 150, 4, 3, -10, 1},
      {"right, already overlapping by 2 px", 130, 160, 4, 3, 1000, -1},
      {"unknown direction never hits", 160, 128, 4, 9, 0, 0},
  };
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ProbeWalls(c.x, c.y, c.step, c.direction), c.offset);
    EXPECT_EQ(wallGap, c.gap);
  }
}

TEST_F(ProbeTest, WallsReportTheFirstBlockInRowMajorOrder) {
  PutBlock(1, 2);                           // x 64..95
  PutBlock(1, 1);                           // x 32..63, left of it
  EXPECT_EQ(ProbeWalls(48, 64, 4, 0), 16);  // against column 1, not column 2 (-16)
  // Only codes 1..19 block; start cells and spawn markers are floor.
  stageMaps[0][1][1] = 20;
  stageMaps[0][1][2] = 100;
  EXPECT_EQ(ProbeWalls(48, 64, 4, 0), 0);
}

TEST_F(ProbeTest, AnEmptyMapNeverBlocksAndClearsTheGap) {
  PutBlock(1, 1);
  ASSERT_NE(ProbeWalls(32, 64, 4, 0), 0);
  stageMaps[0][1][1] = 0;
  EXPECT_EQ(ProbeWalls(32, 64, 4, 0), 0);
  EXPECT_EQ(wallGap, 0);
  session.stageIndex = 77;  // no such map: nothing to hit
  EXPECT_EQ(ProbeWalls(32, 64, 4, 0), 0);
}

TEST_F(ProbeTest, ABombUnderTheMoverNeverBlocksButBlocksTheWayBack) {
  PutBomb(96, 96);
  for (int direction = 0; direction < 4; ++direction) {
    EXPECT_EQ(ProbeBombs(96, 96, 4, direction), 0) << direction;
  }
  // One step off to the right, the way back left is blocked.
  EXPECT_EQ(ProbeBombs(100, 96, 4, 2), 1000);
  EXPECT_EQ(bombGap, -27);
}

TEST_F(ProbeTest, BombProbeSkipsExplodingBombsAndIgnitesWhatAKickHits) {
  const int exploding = PutBomb(96, 64);
  bombs[exploding].exploding = 1;
  const int target = PutBomb(96, 64);
  const int kicked = PutBomb(96, 96);
  bombs[kicked].owner = 2;
  HeadlessAdvanceClock(1234);

  EXPECT_EQ(ProbeBombs(96, 96, 16, 0, 0, kicked), 1000);
  EXPECT_EQ(bombs[target].ignite, 0) << "ignite 0 only looks";

  EXPECT_EQ(ProbeBombs(96, 96, 16, 0, 1, kicked), 1000);
  EXPECT_EQ(bombs[target].ignite, 1);
  EXPECT_EQ(bombs[target].owner, 2);
  EXPECT_EQ(bombs[target].blastStart, Millis());
  EXPECT_EQ(bombs[target].exploding, 0);
  EXPECT_EQ(ProbeBombs(96, 96, 16, 0, 0, kicked), 1000) << "hit again in the same frame";
  EXPECT_EQ(bombGap, 1);
}

TEST_F(ProbeTest, PlayerAndEnemyProbesLookSixteenAheadAndSkipTheGone) {
  PlacePlayer(1, 200, 100);
  PlacePlayer(2, 200, 140).presence = kOutOfPlay;
  // Looking 16 px up from y 146 lands on player 1's far row (130): a hit.
  EXPECT_EQ(ProbePlayers(200, 146, 0), 1000);
  EXPECT_EQ(playerGap, 15);
  EXPECT_EQ(ProbePlayers(200, 148, 0), 0);
  EXPECT_EQ(ProbePlayers(200, 108, 1), 0) << "player 2 is out of play";

  PlaceEnemy(3, 0, 300, 300);
  PlaceEnemy(3, 1, 300, 300).killed = 1;
  EXPECT_EQ(ProbeEnemyKind(3, 280, 300, 3), 1000);
  EXPECT_EQ(enemyKindGap[3], -11);
  enemies[3][0].alive = 0;
  EXPECT_EQ(ProbeEnemyKind(3, 280, 300, 3), 0) << "the killed one no longer stops anything";
  EXPECT_EQ(ProbeEnemyKind(9, 280, 300, 3), 0);
}

TEST_F(ProbeTest, StandingOnBombNeedsAnOverlapWithALiveBomb) {
  PlacePlayer(1, 128, 128);
  EXPECT_EQ(StandingOnBomb(1), 0);
  const int slot = PutBomb(128 + 31, 128 - 31);
  EXPECT_EQ(StandingOnBomb(1), 1);
  bombs[slot].x = 128 + 32;
  EXPECT_EQ(StandingOnBomb(1), 0);
  bombs[slot].x = 128;
  bombs[slot].exploding = 1;
  EXPECT_EQ(StandingOnBomb(1), 0);
  EXPECT_EQ(StandingOnBomb(3), 0);
}

}  // namespace
