// Fuses, blasts, chains, kicks and what blasts do to players and enemies.
#include <gtest/gtest.h>

#include "tests/support/playfield_scene.h"

namespace {

// The scene is a protected base, so its tables and steps are used unqualified in every test.
class BombTest : public ::testing::Test, protected PlayfieldScene {
 protected:
  // The bomb-related steps of a session frame, in their order.
  static void Frame() {
    // Moving comes first, so a kicked bomb that stops this frame is ignited before the timer step
    // turns it into a blast and ApplyBlasts sees it; the kick tests below expect that within one
    // frame.
    MoveKickedBombs();
    UpdateBombTimers();
    ApplyBlasts();
    NextFrame();
  }
};

// A worked timeline from the lay time: warning at 3000 ms, blast at 5000 ms, slot freed 1000 ms
// later. Each bound spans 32 ms, one frame of lateness.
TEST_F(BombTest, FuseOfFiveSecondsThenABlastOfOne) {
  const int slot = PutBomb(96, 96);
  // One timer step stamps fuseStart; before it the field is still 0.
  UpdateBombTimers();
  const int laid = bombs[slot].fuseStart;
  ASSERT_NE(laid, 0);
  int explodedAt = 0;
  int warnedAt = 0;
  // The loop ends when the owner returns to 0, that is when the slot is freed.
  while (bombs[slot].owner != 0) {
    NextFrame();
    UpdateBombTimers();
    if (!warnedAt && bombs[slot].warning) warnedAt = Millis();
    if (!explodedAt && bombs[slot].exploding) explodedAt = Millis();
    if (bombs[slot].exploding) {
      // The phase steps once per 200 ms of blast, e.g. 450 ms in gives kBurstPhase + 2.
      EXPECT_EQ(bombs[slot].phase, kBurstPhase + (Millis() - explodedAt) / 200);
    }
  }
  EXPECT_GE(warnedAt - laid, 3000);
  EXPECT_LT(warnedAt - laid, 3032);
  EXPECT_GE(explodedAt - laid, 5000);
  EXPECT_LT(explodedAt - laid, 5032);
  EXPECT_GE(Millis() - explodedAt, 1000);
  EXPECT_LT(Millis() - explodedAt, 1032);
  EXPECT_EQ(bombs[slot].x, 0) << "a freed slot is all zeros";
  EXPECT_EQ(bombs[slot].phase, 0);
}

// The reach is per axis, a square: {49, 49} lies about 69 px from the centre and still dies.
TEST_F(BombTest, ABlastKillsPlayersWhoseCentreIsWithin49Px) {
  struct Case {
    int dx, dy;
    bool killed;
  };
  const Case cases[] = {
      {49, 0, true},  {50, 0, false}, {-49, 0, true},  {-50, 0, false}, {0, 49, true},
      {0, 50, false}, {0, -49, true}, {0, -50, false}, {49, 49, true},  {0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy);
    PlayfieldScene scene;
    PutBlast(160, 160);
    const PlayerRecord& player = PlacePlayer(1, 160 + c.dx, 160 + c.dy);
    ApplyBlasts();
    EXPECT_EQ(player.state == kPlayerDying, c.killed);
  }
}

TEST_F(BombTest, InvincibleOrDyingPlayersAreNotKilledAgain) {
  PutBlast(160, 160);
  PlacePlayer(1, 160, 160).invincible = 1;
  PlacePlayer(2, 160, 160).invincibleTimed = 1;
  ApplyBlasts();
  // Player n is kept at players[n - 1], so these are players 1 and 2.
  EXPECT_EQ(players[0].state, 0);
  EXPECT_EQ(players[1].state, 0);
}

// Enemies are hit within two 32 px cells, diagonals included, unlike the 49 px player reach; 96 px
// in a straight line is already out.
TEST_F(BombTest, EnemiesTwoCellsAwayAreHitAndThreeAreNot) {
  struct Case {
    int dx, dy;
    bool hit;
  };
  const Case cases[] = {
      {64, 64, true},  {-64, -64, true}, {64, -64, true}, {96, 0, false},
      {0, -96, false}, {-96, 0, false},  {0, 96, false},  {97, 97, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy);
    PlayfieldScene scene;
    PutBlast(160, 160, 2);
    const EnemyEntry& enemy = PlaceEnemy(1, 5, 160 + c.dx, 160 + c.dy);
    ApplyBlasts();
    EXPECT_EQ(enemy.killed, c.hit ? 1 : 0);
    EXPECT_EQ(enemy.state, c.hit ? 3 : 0);
    EXPECT_EQ(enemy.popupOwner, c.hit ? 2 : 0);
    // The bomb's owner is 2, whose record is players[1].
    EXPECT_EQ(players[1].score > 0, c.hit) << "credited to the bomb's owner";
  }
}

TEST_F(BombTest, BlocksShieldNothing) {
  // Column 6 starts at x 192, between the blast at 160 and the enemy at 224.
  for (int row = 3; row <= 7; ++row) PutBlock(row, 6);
  PutBlast(160, 160);
  const EnemyEntry& enemy = PlaceEnemy(3, 0, 224, 160);
  ApplyBlasts();
  EXPECT_EQ(enemy.killed, 1);
}

// Each link follows 200 ms after the one before, within one frame; bombs of owner 2 are taken over
// by owner 1.
TEST_F(BombTest, ABlastChainsIntoABombTwoCellsAwayAfter200Ms) {
  const int first = PutBlast(160, 160, 1);
  const int second = PutBomb(224, 160, 2);
  const int third = PutBomb(288, 160, 2);
  // This stamps the fuses before the loop. The third bomb would otherwise reach its own fuse
  // without the chain, much later than the loop is meant to run.
  UpdateBombTimers();
  while (!bombs[third].exploding) Frame();
  const int link1 = bombs[second].blastStart - bombs[first].blastStart;
  const int link2 = bombs[third].blastStart - bombs[second].blastStart;
  EXPECT_GE(link1, 200);
  EXPECT_LT(link1, 232);
  EXPECT_GE(link2, 200);
  EXPECT_LT(link2, 232);
  EXPECT_EQ(bombs[third].owner, 1) << "the whole chain belongs to the first bomb's owner";
}

TEST_F(BombTest, AChainSkipsBombsAlreadySetOff) {
  PutBlast(160, 160, 1);
  // The blast is moved on a phase, one 200 ms step, which the chain test above shows is when
  // neighbours are reached.
  bombs[0].phase = kBurstPhase + 1;
  const int other = PutBomb(224, 160, 2);
  bombs[other].ignite = 1;
  bombs[other].blastStart = 5;
  ApplyBlasts();
  EXPECT_EQ(bombs[other].owner, 2);
  EXPECT_EQ(bombs[other].blastStart, 5);
}

// kickDir is 1 up, 2 down, 3 left and 4 right; block rows and columns are 32 px cells.
struct KickCase {
  const char* what;
  int kickDir;
  int bombX, bombY;
  int blockRow, blockCol;
  int stopX, stopY;
};

// Right and down end 30 px before the block's coordinate, 2 px inside it: the block in column 15
// at x 480 stops the bomb at 450. Left and up end flush: the block in column 2 ends at x 96, and
// the bomb stops there.
TEST_F(BombTest, AKickedBombStopsFlushOrTwoPixelsInsideAndExplodes) {
  const KickCase cases[] = {
      {"right: 30 px before the block", 4, 160, 160, 5, 15, 450, 160},
      {"left: flush", 3, 320, 160, 5, 2, 96, 160},
      {"down: 30 px before the block", 2, 160, 64, 13, 5, 160, 386},
      {"up: flush", 1, 160, 384, 1, 5, 160, 64},
  };
  for (const KickCase& c : cases) {
    SCOPED_TRACE(c.what);
    PlayfieldScene scene;
    PutBlock(c.blockRow, c.blockCol);
    const int slot = PutBomb(c.bombX, c.bombY);
    bombs[slot].kickDir = c.kickDir;
    int frames = 0;
    // The 40-frame cap ends a bomb that never stops; at 16 px a frame, 290 px takes about 19
    // frames.
    while (bombs[slot].kickDir != 0 && frames < 40) {
      MoveKickedBombs();
      ++frames;
    }
    EXPECT_EQ(bombs[slot].x, c.stopX);
    EXPECT_EQ(bombs[slot].y, c.stopY);
    EXPECT_EQ(bombs[slot].ignite, 1);
    EXPECT_EQ(bombs[slot].phase, kBurstPhase);
    // Stopping sets ignite and kBurstPhase, so one timer step makes the bomb explode.
    UpdateBombTimers();
    EXPECT_EQ(bombs[slot].exploding, 1) << "explodes in the frame it stops";
  }
}

TEST_F(BombTest, AKickedBombSlides16PxAFrameAndItsFuseKeepsRunning) {
  const int slot = PutBomb(160, 160);
  UpdateBombTimers();
  bombs[slot].kickDir = 4;
  MoveKickedBombs();
  EXPECT_EQ(bombs[slot].x, 176);
  // The fuse was stamped at the first timer step; 5000 ms later it runs out mid-slide.
  HeadlessAdvanceClock(5000);
  UpdateBombTimers();
  EXPECT_EQ(bombs[slot].exploding, 1);
  MoveKickedBombs();
  EXPECT_EQ(bombs[slot].x, 176) << "an exploding bomb stops where it is";
}

TEST_F(BombTest, AKickedBombIntoAnotherSetsItOffForTheKicker) {
  const int kicked = PutBomb(160, 160, 1);
  const int hit = PutBomb(320, 160, 2);
  bombs[kicked].kickDir = 4;
  // Two cells beyond the bomb that is hit, far from the kicked one.
  const EnemyEntry& enemy = PlaceEnemy(1, 0, 384, 160);
  UpdateBombTimers();
  while (bombs[kicked].kickDir != 0) Frame();
  EXPECT_EQ(bombs[kicked].exploding, 1);
  EXPECT_EQ(bombs[hit].exploding, 1);
  EXPECT_EQ(bombs[kicked].blastStart, bombs[hit].blastStart) << "both burst in the same frame";
  // 30 px short of the bomb at 320 is 2 px inside it, as with a block on the right.
  EXPECT_EQ(bombs[kicked].x, 320 - 30);
  EXPECT_EQ(enemy.killed, 1);
  // The hit bomb was owner 2's, but the kill is credited to the kicker's bomb owner.
  EXPECT_EQ(enemy.popupOwner, 1);
  EXPECT_GT(players[0].score, 0);
  EXPECT_EQ(players[1].score, 0);
}

TEST_F(BombTest, AnObstacleOnePixelIntoTheWayHoldsAKickedBomb) {
  const int slot = PutBomb(160, 160);
  bombs[slot].kickDir = 4;
  // A bomb at 160 ends at 191, so a player there leaves no gap and a 16 px step would overlap.
  PlayerRecord& player = PlacePlayer(1, 191, 160);  // gap 0
  MoveKickedBombs();
  EXPECT_EQ(bombs[slot].x, 160);
  // The bomb waits with its direction kept and unlit, instead of stopping as it does against a
  // block.
  EXPECT_EQ(bombs[slot].kickDir, 4);
  EXPECT_EQ(bombs[slot].ignite, 0);
  player.y = 400;  // walks away
  MoveKickedBombs();
  EXPECT_EQ(bombs[slot].x, 176);
}

TEST_F(BombTest, KickedBombsStopAgainstPlayersAndEnemiesBossFirst) {
  const int slot = PutBomb(160, 160);
  bombs[slot].kickDir = 4;
  PlaceEnemy(1, 0, 200, 160);
  PlaceEnemy(6, 0, 202, 160);
  MoveKickedBombs();
  // The boss is probed before kind 1: the bomb ends 2 px inside the boss.
  EXPECT_EQ(bombs[slot].x, 202 - 30);
  EXPECT_EQ(bombs[slot].ignite, 1);
}

TEST_F(BombTest, TheArmouredKindSurvivesItsFirstBlast) {
  EnemyEntry& enemy = PlaceEnemy(2, 0, 160, 160);
  // With hp 1 the first blast leaves 0 and sets hurt; hurt then blocks hits until it is cleared.
  enemy.hp = 1;
  PutBlast(160, 160);
  ApplyBlasts();
  EXPECT_EQ(enemy.hp, 0);
  EXPECT_EQ(enemy.hurt, 1);
  EXPECT_EQ(enemy.killed, 0);
  EXPECT_EQ(players[0].score, 0) << "only the killing hit scores";
  ApplyBlasts();  // still inside its protected window
  EXPECT_EQ(enemy.killed, 0);
  enemy.hurt = 0;  // the window has run out
  ApplyBlasts();
  EXPECT_EQ(enemy.killed, 1);
  EXPECT_EQ(enemy.state, 3);
  EXPECT_GT(players[0].score, 0);
}

// Two blasts overlap the boss, each taking 1 hp in the same pass: 3 goes to 1.
TEST_F(BombTest, ABossLosesOneHpPerOverlappingBlastEveryFrame) {
  EnemyEntry& boss = PlaceEnemy(6, 0, 160, 160);
  boss.hp = 3;
  PutBlast(128, 160);
  PutBlast(192, 160);
  ApplyBlasts();
  EXPECT_EQ(boss.hp, 1);
  EXPECT_EQ(boss.hurt, 1);
  EXPECT_EQ(players[0].hitCount, 2) << "every hit on the boss scores";
  ApplyBlasts();
  EXPECT_EQ(boss.hp, 0);
  // On the next pass the first blast takes the last hp and the second, finding 0, kills.
  EXPECT_EQ(boss.killed, 1) << "the second blast finds no hp left";
  EXPECT_EQ(boss.popupOwner, 1);
}

TEST_F(BombTest, AHitWithoutAnOwnerStillKillsButScoresNothing) {
  PutBlast(160, 160);
  // No placed player has the number 7, so the kill has nobody to credit.
  bombs[0].owner = 7;
  const EnemyEntry& enemy = PlaceEnemy(4, 0, 160, 160);
  ApplyBlasts();
  EXPECT_EQ(enemy.killed, 1);
  EXPECT_EQ(players[0].score, 0);
  EXPECT_EQ(players[1].score, 0);
}

}  // namespace
