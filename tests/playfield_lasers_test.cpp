// Laser timer, beam tests against bombs and players, and the beam's quad.
#include <gtest/gtest.h>

#include "tests/support/playfield_scene.h"

namespace {

class LaserTest : public ::testing::Test, protected PlayfieldScene {
 protected:
  // A laser that has seen its first timer step (frame 1).
  static LaserSlot& Fire(LaserSlot table[], int x, int y, int dir, int owner = 1) {
    const int slot = FireLaser(table, x, y, dir, owner);
    UpdateLasers(table);
    return table[slot];
  }
};

// The frame is 1 + age / 100: age 250 gives frame 3 and 499 gives 5. One millisecond later, at
// 500, the slot is cleared.
TEST_F(LaserTest, ALaserLivesFiveHundredMsInFiveFrames) {
  const int slot = FireLaser(playerLasers, 160, 288, 1, 2);
  EXPECT_EQ(playerLasers[slot].frame, 0);
  EXPECT_EQ(playerLasers[slot].startTime, 0);
  UpdateLasers(playerLasers);
  const int start = playerLasers[slot].startTime;
  EXPECT_NE(start, 0);
  for (int age : {0, 99, 100, 199, 200, 300, 400, 499}) {
    // The clock is moved to exactly startTime + age, counted from where it stands now.
    HeadlessAdvanceClock(start + age - Millis());
    UpdateLasers(playerLasers);
    EXPECT_EQ(playerLasers[slot].frame, 1 + age / 100) << age;
  }
  HeadlessAdvanceClock(1);
  UpdateLasers(playerLasers);
  EXPECT_EQ(playerLasers[slot].owner, 0);
  EXPECT_EQ(playerLasers[slot].x, 0);
  UpdateLasers(enemyLasers);  // the other table is timed on its own
}

// A slot counts as free when its owner is 0; a full table yields -1.
TEST_F(LaserTest, FiringTakesTheFirstFreeSlotOrNone) {
  EXPECT_EQ(FireLaser(enemyLasers, 1, 2, 3, 1), 0);
  EXPECT_EQ(FireLaser(enemyLasers, 1, 2, 3, 1), 1);
  enemyLasers[0].owner = 0;
  EXPECT_EQ(FireLaser(enemyLasers, 1, 2, 3, 1), 0);
  for (LaserSlot& laser : enemyLasers) laser.owner = 1;
  EXPECT_EQ(FireLaser(enemyLasers, 1, 2, 3, 1), -1);
}

TEST_F(LaserTest, AnUpwardBeamSetsOffEveryBombInItsColumnThroughBlocks) {
  // Fired up from a bomb in row 8 at x 160: the beam covers x 161..191.
  PutBlock(5, 5);
  struct Case {
    int x, y;
    bool setOff;
  };
  const Case cases[] = {
      {160, 64, true},   // row 2, behind a block
      {191, 64, true},   // 31 px to the side: one pixel column in the beam
      {192, 64, false},  // 32 px: touches the side only
      {130, 64, true},   // the open rectangle: 30 px to the left is the last one in
      {129, 64, false}, {160, 288, false},  // below the origin
  };
  int slots[6];
  for (int i = 0; i < 6; ++i) slots[i] = PutBomb(cases[i].x, cases[i].y, 2);
  Fire(playerLasers, 160, 288, 1, 1);
  LasersIgniteBombs();
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(::testing::Message() << cases[i].x << "," << cases[i].y);
    const BombSlot& bomb = bombs[slots[i]];
    EXPECT_EQ(bomb.exploding, cases[i].setOff ? 1 : 0);
    EXPECT_EQ(bomb.ignite, cases[i].setOff ? 1 : 0);
    // A bomb set off by the beam becomes the laser owner's, player 1's.
    EXPECT_EQ(bomb.owner, cases[i].setOff ? 1 : 2);
  }
}

// Beams reach 480 px vertically and 640 px horizontally. The down case from y 32 still reaches a
// bomb at y 480, and the left case from x 608 reaches one at x -31. The out bombs lie behind the
// origin.
TEST_F(LaserTest, BeamsOfEveryDirectionReachTheirFullLength) {
  struct Case {
    int dir, originX, originY;
    int inX, inY;
    int outX, outY;
  };
  const Case cases[] = {
      {2, 320, 32, 320, 480 + 32 - 32, 320, 32 - 32},
      {3, 608, 224, 608 - 640 + 1, 224, 608, 224},
      {4, 32, 224, 32 + 640 - 32, 224, 0, 224},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    PlayfieldScene scene;
    const int in = PutBomb(c.inX, c.inY);
    const int out = PutBomb(c.outX == 0 ? 1 : c.outX, c.outY);
    Fire(playerLasers, c.originX, c.originY, c.dir, 2);
    LasersIgniteBombs();
    EXPECT_EQ(bombs[in].exploding, 1);
    EXPECT_EQ(bombs[out].exploding, 0);
  }
}

TEST_F(LaserTest, AnExplodingBombInTheBeamKeepsItsOwnBlast) {
  const int slot = PutBlast(160, 64, 2);
  const int started = bombs[slot].blastStart;
  HeadlessAdvanceClock(50);
  Fire(playerLasers, 160, 288, 1, 1);
  LasersIgniteBombs();
  EXPECT_EQ(bombs[slot].owner, 2);
  // The running blast keeps both its owner and its start time.
  EXPECT_EQ(bombs[slot].blastStart, started);
}

TEST_F(LaserTest, EnemyBeamsKillPlayersUnlessInvincible) {
  Fire(enemyLasers, 320, 64, 2);
  PlacePlayer(1, 320, 320);
  // At (330, 200) this player overlaps the beam down from x 320, so only the invincibility saves
  // him.
  PlacePlayer(2, 330, 200).invincible = 1;
  EnemyLasersHitPlayers();
  EXPECT_EQ(players[0].state, 3);
  EXPECT_EQ(players[1].state, 0);
}

TEST_F(LaserTest, PlayerBeamsNeverHurtPlayersAndEnemyBeamsSetOffNothing) {
  Fire(playerLasers, 320, 64, 2);
  PlacePlayer(1, 320, 320);
  EnemyLasersHitPlayers();
  LasersIgniteBombs();
  // Player 1's own beam leaves him alive.
  EXPECT_EQ(players[0].state, 0);

  ClearBombAndLaserTables();
  Fire(enemyLasers, 320, 64, 2);
  const int slot = PutBomb(320, 200);
  LasersIgniteBombs();
  EXPECT_EQ(bombs[slot].exploding, 0);
}

TEST_F(LaserTest, QuadCornersNarrowEachFrameAndCrossInTheFifth) {
  // Band edges across the beam for frames 1..5: w = 60 * frame.
  struct Case {
    int frame, nearEdge, farEdge;
  };
  const Case frames[] = {
      {1, -192, 223}, {2, -132, 163}, {3, -72, 103}, {4, -12, 43}, {5, 48, -17},
  };
  for (const Case& f : frames) {
    SCOPED_TRACE(f.frame);
    LaserSlot laser = {};
    laser.x = 100;
    laser.y = 200;
    laser.owner = 1;
    laser.frame = f.frame;
    LaserQuad quad;

    laser.dir = 1;  // up
    // Corners 0 and 3 take the near edge and 1 and 2 the far one. Up spans y - 480 to y - 1, down
    // y to y + 479, left x - 640 to x - 1, and right x to x + 639.
    ASSERT_TRUE(LaserQuadCorners(laser, &quad));
    EXPECT_EQ(quad.x[0], 100 + f.nearEdge);
    EXPECT_EQ(quad.x[1], 100 + f.farEdge);
    EXPECT_EQ(quad.x[2], 100 + f.farEdge);
    EXPECT_EQ(quad.x[3], 100 + f.nearEdge);
    EXPECT_EQ(quad.y[0], 200 - 480);
    EXPECT_EQ(quad.y[2], 199);

    laser.dir = 2;  // down
    ASSERT_TRUE(LaserQuadCorners(laser, &quad));
    EXPECT_EQ(quad.x[0], 100 + f.nearEdge);
    EXPECT_EQ(quad.y[0], 200);
    EXPECT_EQ(quad.y[2], 679);

    laser.dir = 3;  // left
    ASSERT_TRUE(LaserQuadCorners(laser, &quad));
    EXPECT_EQ(quad.x[0], 100 - 640);
    EXPECT_EQ(quad.x[1], 99);
    EXPECT_EQ(quad.y[0], 200 + f.nearEdge);
    EXPECT_EQ(quad.y[1], 200 + f.nearEdge);
    EXPECT_EQ(quad.y[2], 200 + f.farEdge);
    EXPECT_EQ(quad.y[3], 200 + f.farEdge);

    laser.dir = 4;  // right
    ASSERT_TRUE(LaserQuadCorners(laser, &quad));
    EXPECT_EQ(quad.x[0], 100);
    EXPECT_EQ(quad.x[2], 739);
    EXPECT_EQ(quad.y[3], 200 + f.farEdge);
  }
  LaserSlot broken = {};
  broken.dir = 9;
  LaserQuad quad;
  // A direction outside 1..4 yields false.
  EXPECT_FALSE(LaserQuadCorners(broken, &quad));
}

class LaserDrawTest : public LaserTest {
 protected:
  static void SetUpTestSuite() { SessionAssetsForSuite::Load(); }
  static void TearDownTestSuite() { SessionAssetsForSuite::Release(); }
  static int Brightness(int x, int y) {
    const uint32_t pixel = HeadlessPixel(x, y);
    // This sums the red, green and blue bytes of a 0xRRGGBB pixel, from 0 to 765.
    return int(pixel >> 16 & 0xFF) + int(pixel >> 8 & 0xFF) + int(pixel & 0xFF);
  }
};

// A beam is strongest where it leaves its origin and fades towards its far
// end; a picture drawn the wrong way round would show the opposite.
TEST_F(LaserDrawTest, BeamsAreDrawnFullStrengthAtTheirOrigin) {
  struct Case {
    const char* what;
    int originX, originY, dir;
    int nearX, nearY, farX, farY;
  };
  const Case cases[] = {
      {"up", 304, 470, 1, 320, 460, 320, 2},
      {"down", 304, 10, 2, 320, 20, 320, 478},
      {"left", 630, 224, 3, 620, 240, 2, 240},
      {"right", 10, 224, 4, 20, 240, 637, 240},
  };
  for (bool enemy : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << (enemy ? "enemy " : "player ") << c.what);
      ClearBombAndLaserTables();
      LaserSlot* table = enemy ? enemyLasers : playerLasers;
      Fire(table, c.originX, c.originY, c.dir);
      // 300 ms puts the beam at frame 4, whose band is x - 12 to x + 43. From origin 304 that is
      // 292..347: 320 is inside and 380 is outside.
      HeadlessAdvanceClock(300);  // frame 4: a band 55 px wide around the beam's middle
      UpdateLasers(table);
      ClearScreen();
      enemy ? DrawEnemyLasers() : DrawPlayerLasers();
      const int nearOrigin = Brightness(c.nearX, c.nearY);
      const int farEnd = Brightness(c.farX, c.farY);
      EXPECT_GT(nearOrigin, 300);
      EXPECT_LT(farEnd, nearOrigin / 3);
      const bool vertical = c.dir <= 2;
      EXPECT_EQ(Brightness(c.nearX + (vertical ? 60 : 0), c.nearY + (vertical ? 0 : 60)), 0)
          << "nothing outside the band";
    }
  }
}

}  // namespace
