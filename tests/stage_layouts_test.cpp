// Stage layouts, start cells and the spawn pass.
#include <map>
#include <string>

#include "tests/stage_fixture.h"

namespace {

// Cell counts per non-zero code, e.g. "1:150 13:44 20:1", and a checksum that
// also catches a code in the wrong cell.
std::string CodeCounts(int stageIndex) {
  // std::map keeps the codes in ascending order, so the text is stable and can be compared as a
  // string.
  std::map<int, int> counts;
  for (const auto& row : stageMaps[stageIndex]) {
    for (int code : row) {
      if (code != 0) ++counts[code];
    }
  }
  std::string text;
  for (const auto& [code, count] : counts) {
    if (!text.empty()) text += ' ';
    text += std::to_string(code) + ':' + std::to_string(count);
  }
  return text;
}

// Each cell is weighted by its row-major position in a base-31 sum modulo 1000000007, so moving a
// code to another cell changes the result even when the counts stay equal.
long long Checksum(int stageIndex) {
  long long sum = 0;
  for (const auto& row : stageMaps[stageIndex]) {
    for (int code : row) sum = (sum * 31 + code) % 1000000007;
  }
  return sum;
}

struct LayoutCase {
  int side;
  int stage;
  const char* counts;
  long long checksum;
};

// Both sides share the same layout for stage 0 and for the boss stage, so those rows repeat.
constexpr LayoutCase kLayoutCases[] = {
    {0, 0, "1:150 13:44 20:1 21:1 30:16 31:7", 572598289},
    {1, 0, "1:150 13:44 20:1 21:1 30:16 31:7", 572598289},
    {0, 1, "1:88 2:20 3:10 4:3 5:10 6:3 7:1 20:1 21:1 30:11 31:4", 357913236},
    {0, 2, "8:50 9:5 10:2 13:64 20:1 21:1 30:11 60:2 71:2", 382044742},
    {0, 3, "1:144 20:1 21:1 51:4 60:8", 741340931},
    {0, 4, "2:10 3:4 7:16 10:30 12:64 20:1 21:1 30:18 51:8 60:2", 98620566},
    {1, 1, "1:84 13:20 20:1 21:1 30:16 60:12", 518630153},
    {1, 2, "15:96 20:1 21:1 30:6 50:8 51:9", 50940304},
    {1, 3, "1:164 20:1 21:1 30:18 40:4", 294204089},
    {1, 4, "1:20 3:8 5:64 8:5 9:9 10:8 13:10 15:11 20:1 21:1 30:10 41:2 50:1 51:2 70:2", 4176189},
    {0, 5, "1:64 20:1 21:1 100:1", 220305773},
    {1, 5, "1:64 20:1 21:1 100:1", 220305773},
};

class StageLayoutTest : public StageTest {
 protected:
  // Tables are reset before the map is built, and both players get fresh records at (0, 0) so that
  // the positions the tests read come from PlacePlayers; the spawn pass runs last because it reads
  // the map just built.
  void StartStage(int side, int stage) {
    session.side = side;
    session.stageIndex = stage;
    ResetEnemyTables();
    BuildStageLayout(side, stage);
    PutPlayer(1, 0, 0);
    PutPlayer(2, 0, 0);
    PlacePlayers(0);
    SpawnStageEnemies();
  }
};

TEST_F(StageLayoutTest, EveryLayoutMatchesItsTable) {
  for (const LayoutCase& c : kLayoutCases) {
    SCOPED_TRACE("side " + std::to_string(c.side) + " stage " + std::to_string(c.stage));
    // Clearing every map first makes the counts reflect this build alone.
    std::memset(stageMaps, 0, sizeof stageMaps);
    BuildStageLayout(c.side, c.stage);
    EXPECT_EQ(CodeCounts(c.stage), c.counts);
    EXPECT_EQ(Checksum(c.stage), c.checksum);
    // Writing the same stage again leaves the map as it was.
    BuildStageLayout(c.side, c.stage);
    EXPECT_EQ(Checksum(c.stage), c.checksum);
  }
}

TEST_F(StageLayoutTest, OnlyRealSidesAndStagesWriteAMap) {
  // Stages past the last layout, negative indices and sides other than 0 and 1 are all expected to
  // write nothing.
  const int cases[][2] = {{0, 6}, {1, 49}, {0, -1}, {2, 0}, {-1, 3}};
  for (const auto& [side, stage] : cases) {
    SCOPED_TRACE(std::to_string(side) + "/" + std::to_string(stage));
    BuildStageLayout(side, stage);
  }
  for (int stage = 0; stage < kStageMapCount; ++stage) EXPECT_EQ(CodeCounts(stage), "");
}

TEST_F(StageLayoutTest, BossStagePlacesBossAndPlayers) {
  for (int side = 0; side <= 1; ++side) {
    StartStage(side, 5);
    EXPECT_EQ(Player(1).x, 32);
    EXPECT_EQ(Player(1).y, 416);
    EXPECT_EQ(Player(2).x, 576);
    EXPECT_EQ(Player(2).y, 416);
    EXPECT_EQ(enemies[kBoss][0].alive, 1);
    EXPECT_EQ(enemies[kBoss][0].x, 288);
    EXPECT_EQ(enemies[kBoss][0].y, 256);
    EXPECT_EQ(enemies[kBoss][0].variant, 1);
    EXPECT_EQ(enemies[kBoss][0].hp, 250);
    EXPECT_EQ(enemies[kBoss][1].alive, 0);
    for (int kind = 1; kind < kBoss; ++kind) EXPECT_EQ(enemies[kind][0].alive, 0);
  }
}

TEST_F(StageLayoutTest, OpeningStageSpawnsWalledInWanderersInRowMajorOrder) {
  StartStage(0, 0);
  int variants[3] = {0, 0, 0};
  int previous = -1;
  for (const EnemyEntry& entry : enemies[kWanderer]) {
    if (entry.alive == 0) continue;
    ++variants[entry.variant];
    // Because x stays below 1000, a strictly rising y * 1000 + x shows that slots were filled row
    // by row, left to right.
    const int order = entry.y * 1000 + entry.x;
    EXPECT_GT(order, previous);
    previous = order;
    // Enclosed by blocks on all four sides.
    const int row = entry.y / 32;
    const int col = entry.x / 32;
    for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
      const int code = stageMaps[0][row + dr][col + dc];
      // Codes 1 to 19 are taken as blocks here.
      EXPECT_TRUE(code >= 1 && code <= 19) << row << "," << col;
    }
  }
  EXPECT_EQ(variants[1], 16);
  EXPECT_EQ(variants[2], 7);
  EXPECT_EQ(enemies[kWanderer][0].x, 96);
  EXPECT_EQ(enemies[kWanderer][0].y, 128);
  EXPECT_EQ(enemies[kWanderer][0].speed, 4);
}

TEST_F(StageLayoutTest, EmptyStageLeavesPlayersAndTablesAlone) {
  PutPlayer(1, 100, 200);
  // Stage index 6 has no layout, so the map stays empty and neither placement nor spawning has
  // anything to act on.
  session.stageIndex = 6;
  BuildStageLayout(0, 6);
  PlacePlayers(0);
  SpawnStageEnemies();
  EXPECT_EQ(Player(1).x, 100);
  EXPECT_EQ(Player(1).y, 200);
  EXPECT_EQ(AnyEnemyAlive(), 0);
}

TEST_F(StageLayoutTest, PlacingOnePlayerLeavesTheOther) {
  StartStage(0, 1);
  Player(1).x = 7;
  Player(2).x = 9;
  // Argument 2 places only player 2; player 1's marked x of 7 must survive.
  PlacePlayers(2);
  EXPECT_EQ(Player(1).x, 7);
  EXPECT_EQ(Player(2).x, 512);
  EXPECT_EQ(Player(2).y, 416);
}

TEST_F(StageLayoutTest, SecondSpawnPassAfterResetFillsTheSameSlots) {
  StartStage(1, 4);
  EnemyEntry first[kEnemyKinds + 1][kEnemySlots];
  // A snapshot of the whole table lets the second pass be compared field by field after a record
  // was disturbed.
  std::memcpy(first, enemies, sizeof first);
  enemies[kCharger][1].x = 0;  // moved during play
  ResetEnemyTables();
  SpawnStageEnemies();
  EXPECT_EQ(std::memcmp(first, enemies, sizeof first), 0);
  // Side sova stage 4: the chasers' spawn codes stay in the map after the pass.
  EXPECT_EQ(stageMaps[4][4][15], 70);
  EXPECT_EQ(enemies[kChaser][0].x, 480);
  EXPECT_EQ(enemies[kChaser][1].x, 384);
  EXPECT_EQ(enemies[kArmouredWanderer][0].variant, 2);
  EXPECT_EQ(enemies[kArmouredWanderer][0].hp, 1);
}

TEST_F(StageLayoutTest, CellsBeyondAFullTableCreateNothing) {
  session.stageIndex = 9;
  for (auto& row : stageMaps[9]) {
    for (auto& code : row) code = 61;
  }
  // The single charger code sits in the last cell, after every gunner cell, so it still spawns
  // once the gunner table is full.
  stageMaps[9][14][19] = 50;
  SpawnStageEnemies();
  for (const EnemyEntry& entry : enemies[kLaserGunner]) {
    EXPECT_EQ(entry.alive, 1);
    EXPECT_EQ(entry.variant, 2);
  }
  // The hundredth gunner cell is row 4, column 19.
  EXPECT_EQ(enemies[kLaserGunner][99].x, 608);
  EXPECT_EQ(enemies[kLaserGunner][99].y, 128);
  EXPECT_EQ(enemies[kCharger][0].alive, 1);
  EXPECT_EQ(enemies[kCharger][1].alive, 0);
}

}  // namespace
