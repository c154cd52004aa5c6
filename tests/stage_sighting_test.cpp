// The charger and the laser gunner: sighting, alert, rush and the beam.
#include <cstdlib>

#include "tests/stage_fixture.h"

namespace {

class SightingTest : public StageTest {
 protected:
  // One session frame for one entry: its update, then its drawing.
  static void Frame(int kind, int slot) {
    kind == kCharger ? UpdateCharger(slot) : UpdateLaserGunner(slot);
    DrawEnemy(kind, slot);
  }
  static int EnemyLasersInUse() {
    int count = 0;
    for (const LaserSlot& laser : enemyLasers) count += laser.owner != 0;
    return count;
  }
};

TEST_F(SightingTest, SightingByColumnOrRowThroughBlocks) {
  struct Case {
    const char* what;
    int px, py;
    bool sighted;
    int facing;
  };
  // Enemy at (200, 200), a wall of blocks all around it.
  const Case cases[] = {
      {"far above", 200, 40, true, 0},
      {"below, centre one pixel inside the column", 185, 400, true, 1},
      {"centre on the column edge", 184, 400, false, 1},
      {"left", 40, 210, true, 2},
      {"right", 500, 185, true, 3},
      {"centre on the row edge", 500, 216, false, 1},
      {"same position", 200, 200, false, 1},
      {"same row, overlapping from the right", 210, 200, true, 3},
      {"off both lines", 300, 300, false, 1},
  };
  for (int row = 5; row <= 7; ++row) {
    for (int col = 5; col <= 7; ++col) SetBlock(row, col);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnemyEntry& entry = Spawn(kCharger, 0, 200, 200);
    entry.state = kEnemyNormal;
    entry.mode = 1;
    entry.facing = 1;
    entry.animCounter = 30;
    PutPlayer(1, c.px, c.py);
    SightPlayer(entry);
    EXPECT_EQ(entry.state == kEnemyInAction && entry.mode == 2 && entry.animCounter == 0,
              c.sighted);
    EXPECT_EQ(entry.facing, c.facing);
  }
}

TEST_F(SightingTest, WithBothPlayersInLinePlayerTwoDecides) {
  EnemyEntry& entry = Spawn(kLaserGunner, 0, 200, 200);
  PutPlayer(1, 200, 40);
  PutPlayer(2, 400, 200);
  SightPlayer(entry);
  EXPECT_EQ(entry.facing, 3);
  Player(2).presence = kLeavingPlay;  // a dying player is not looked at
  entry.state = kEnemyNormal;
  entry.mode = 0;
  SightPlayer(entry);
  EXPECT_EQ(entry.facing, 0);
  entry.state = kEnemyNormal;
  entry.mode = 0;
  entry.killed = 1;
  entry.facing = 2;
  SightPlayer(entry);
  EXPECT_EQ(entry.state, 0);
  EXPECT_EQ(entry.facing, 2);
}

TEST_F(SightingTest, ChargerAlertsSixteenFramesThenRushesToTheLastFreePosition) {
  struct Case {
    const char* what;
    int blockCol;
    int stopX;
  };
  // Charger at (64, 320), player 1 at (320, 320) in row 10.
  const Case cases[] = {
      {"block behind the player", 12, 352},
      {"wall between them", 5, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(stageMaps, 0, sizeof stageMaps);
    SetBlock(10, c.blockCol);
    PutPlayer(1, 320, 320);
    Player(1).invincible = 1;
    EnemyEntry& charger = Spawn(kCharger, 0, 64, 320);
    charger.state = kEnemyNormal;
    charger.mode = 0;
    for (int frame = 1; frame <= 16; ++frame) {
      Frame(kCharger, 0);
      EXPECT_EQ(charger.x, 64) << frame;
      EXPECT_EQ(charger.mode, frame < 16 ? 2 : 3) << frame;
    }
    EXPECT_EQ(charger.facing, 3);
    Player(1).x = 0;  // out of line: no new sighting decides anything
    Player(1).y = 0;
    int x = 64;
    while (charger.mode == 3) {
      Frame(kCharger, 0);
      if (charger.mode == 3) {
        x += 16;
        ASSERT_EQ(charger.x, x);
      }
    }
    EXPECT_EQ(charger.state, 0);
    // The rush ends at the last free position; the random walk may take its
    // first step at once, never into the block.
    EXPECT_EQ(x, c.stopX);
    EXPECT_LE(std::abs(charger.x - x) + std::abs(charger.y - 320), 4);
  }
}

TEST_F(SightingTest, RushKillsAPlayerItsBoxCovers) {
  PutPlayer(1, 200, 320);
  EnemyEntry& charger = Spawn(kCharger, 0, 64, 320);
  for (int frame = 0; frame < 40 && !Killed(1); ++frame) {
    Frame(kCharger, 0);
    CheckEnemyContact();
  }
  EXPECT_TRUE(Killed(1));
  EXPECT_EQ(charger.x, 192);  // the first rush position whose box holds the centre (216, 336)
}

TEST_F(SightingTest, GunnerFiresOnceAfterFortyEightFramesAndPosesForForty) {
  PutPlayer(1, 200, 40);
  EnemyEntry& gunner = Spawn(kLaserGunner, 0, 200, 200);
  gunner.mode = 1;
  gunner.stepsPlanned = 40;
  gunner.stepsTaken = 3;
  int fireFrame = 0;
  int endFrame = 0;
  for (int frame = 1; frame <= 200 && endFrame == 0; ++frame) {
    Frame(kLaserGunner, 0);
    if (fireFrame == 0 && EnemyLasersInUse() == 1) fireFrame = frame;
    if (gunner.state == kEnemyNormal) endFrame = frame;
    ASSERT_EQ(gunner.x, 200);
    ASSERT_EQ(gunner.y, 200);
    PutPlayer(2, 200, 400);  // in line from frame 2 on: ignored until the attack ends
  }
  EXPECT_EQ(fireFrame, 49);
  EXPECT_EQ(endFrame, 87);
  EXPECT_EQ(EnemyLasersInUse(), 1);
  const LaserSlot& beam = enemyLasers[0];
  EXPECT_EQ(beam.x, 200);
  EXPECT_EQ(beam.y, 200);
  EXPECT_EQ(beam.dir, 1);
  EXPECT_EQ(beam.owner, 1);
  EXPECT_EQ(beam.startTime, 0);
  EXPECT_EQ(beam.frame, 0);
  // Back to the old leg: mode 1 with its counters, facing the way it fired.
  EXPECT_EQ(gunner.mode, 1);
  EXPECT_EQ(gunner.stepsPlanned, 40);
  EXPECT_EQ(gunner.stepsTaken, 3);
  EXPECT_EQ(gunner.facing, 0);
  // The next update sights player 2 below and turns.
  Frame(kLaserGunner, 0);
  EXPECT_EQ(gunner.facing, 1);
  EXPECT_EQ(gunner.mode, 2);
}

TEST_F(SightingTest, GunnerBeamStartsAtTheEdgeItFaces) {
  const struct {
    int px, py, x, y, dir;
  } cases[] = {{200, 40, 200, 200, 1},
               {200, 400, 200, 232, 2},
               {40, 200, 200, 200, 3},
               {400, 200, 232, 200, 4}};
  for (const auto& c : cases) {
    std::memset(enemyLasers, 0, sizeof enemyLasers);
    PutPlayer(1, c.px, c.py);
    EnemyEntry& gunner = Spawn(kLaserGunner, 0, 200, 200);
    gunner.state = kEnemyNormal;
    gunner.mode = 0;
    for (int frame = 0; frame < 49; ++frame) Frame(kLaserGunner, 0);
    EXPECT_EQ(enemyLasers[0].x, c.x);
    EXPECT_EQ(enemyLasers[0].y, c.y);
    EXPECT_EQ(enemyLasers[0].dir, c.dir);
  }
}

TEST_F(SightingTest, GunnerWithAFullLaserTableStillGoesThroughItsPoses) {
  for (LaserSlot& laser : enemyLasers) laser.owner = 1;
  PutPlayer(1, 40, 200);
  EnemyEntry& gunner = Spawn(kLaserGunner, 0, 200, 200);
  int frames = 0;
  do {
    Frame(kLaserGunner, 0);
    ++frames;
  } while (gunner.state == kEnemyInAction && frames < 200);
  EXPECT_EQ(frames, 87);
  EXPECT_EQ(gunner.mode, 1);
  for (const LaserSlot& laser : enemyLasers) EXPECT_EQ(laser.dir, 0);
}

}  // namespace
