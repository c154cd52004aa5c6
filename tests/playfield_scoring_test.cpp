// Scoring: combos, hit counts, the score cap and score popups.
#include <gtest/gtest.h>

#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "playfield/playfield.h"
#include "playfield/records.h"
#include "session/session_internal.h"
#include "tests/session_fixture.h"

namespace {

// Each test starts with two fresh player records and one live enemy, kind 1 in slot 3 at x 64, y
// 96. Most of the hits below land on that enemy, and the popup test expects its popup to start at
// that position.
class ScoringTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    players[0] = StartPlayerRecord();
    players[1] = StartPlayerRecord();
    enemies[1][3] = EnemyEntry{.alive = 1, .x = 64, .y = 96};
  }
};

// Each row gives the wait before a hit and the enemy kind hit. It then gives what is expected
// afterwards: the popup's points, the player's multiplier and his hit count.
struct Hit {
  int millisBefore;
  int kind;
  int points;
  int multiplier;
  int count;
};

TEST_F(ScoringTest, ComboDoublesWithinTwoSecondsAndStopsAt1024) {
  // The points in this table follow 100 × kind × multiplier. For example, kind 3 at multiplier 4
  // gives 1200, and kind 5 at the capped 1024 gives 512000.
  const Hit hits[] = {
      {1, 1, 100, 1, 1},     // the start window closed a millisecond ago
      {1999, 1, 200, 2, 2},  // just inside the window
      {2000, 1, 100, 1, 1},  // just outside: a new combo
      {10, 2, 400, 2, 2},        {10, 3, 1200, 4, 3},       {10, 1, 800, 8, 4},
      {10, 1, 1600, 16, 5},      {10, 1, 3200, 32, 6},      {10, 1, 6400, 64, 7},
      {10, 1, 12800, 128, 8},    {10, 1, 25600, 256, 9},    {10, 1, 51200, 512, 10},
      {10, 1, 102400, 1024, 11}, {10, 5, 512000, 1024, 12},  // the multiplier stays at 1024
  };
  int expectedScore = 0;
  for (const Hit& hit : hits) {
    // The clock moves before each hit, so millisBefore is the gap since the previous hit. For the
    // first row it is the time since the fixture started.
    HeadlessAdvanceClock(hit.millisBefore);
    AwardEnemyHit(1, hit.kind, 3);
    expectedScore += hit.points;
    SCOPED_TRACE(testing::Message() << "hit worth " << hit.points);
    EXPECT_EQ(enemies[hit.kind][3].popupPoints, hit.points);
    EXPECT_EQ(players[0].hitMultiplier, hit.multiplier);
    EXPECT_EQ(players[0].hitCount, hit.count);
    EXPECT_EQ(players[0].score, expectedScore);
  }
  EXPECT_EQ(players[1].score, 0) << "each player has his own combo and score";
}

TEST_F(ScoringTest, HitCountStopsAt99AndExpiresTwoSecondsAfterTheLastHit) {
  // All 120 hits come 5 ms apart, well inside the window. Without the caps the count would reach
  // 120 and the multiplier would keep doubling past 1024.
  for (int i = 0; i < 120; ++i) {
    HeadlessAdvanceClock(5);
    AwardEnemyHit(2, 1, 3);
  }
  EXPECT_EQ(players[1].hitCount, 99);
  EXPECT_EQ(players[1].hitMultiplier, 1024);

  // The window is measured from the last hit. At 1999 ms the combo still stands; at 2000 ms it
  // falls back to count 1 and multiplier 1, not 0.
  HeadlessAdvanceClock(1999);
  ExpireCombos();
  EXPECT_EQ(players[1].hitCount, 99);
  HeadlessAdvanceClock(1);
  ExpireCombos();
  EXPECT_EQ(players[1].hitCount, 1);
  EXPECT_EQ(players[1].hitMultiplier, 1);
}

TEST_F(ScoringTest, ScoreNeverPassesTheCap) {
  // A kind 5 hit at multiplier 1 is worth 500, ten times what is left below the cap, so the score
  // stops at the cap.
  players[0].score = kScoreCap - 50;
  AwardEnemyHit(1, 5, 3);
  EXPECT_EQ(players[0].score, kScoreCap);
  // A long combo at the cap cannot wrap the 32-bit field.
  for (int i = 0; i < 5000; ++i) AwardEnemyHit(1, 5, 3);
  EXPECT_EQ(players[0].score, kScoreCap);
}

TEST_F(ScoringTest, PopupStartsAtTheEnemyForItsScorer) {
  AwardEnemyHit(2, 1, 3);
  const EnemyEntry& enemy = enemies[1][3];
  EXPECT_EQ(enemy.popupOwner, 2);
  EXPECT_EQ(enemy.popupX, 64);
  EXPECT_EQ(enemy.popupY, 96);
}

TEST_F(ScoringTest, BossScoresEveryHitButShowsOnlyTheKillingOne) {
  EnemyEntry& boss = enemies[kBoss][0];
  boss = EnemyEntry{.alive = 1, .x = 288, .y = 256, .hp = 10};
  // The first boss hit scores 1 but sets no popup. The second hit comes 10 ms later, so the
  // multiplier has doubled and it scores 2, which makes 3. Because the boss is marked killed, that
  // hit also shows its popup.
  HeadlessAdvanceClock(1);
  AwardEnemyHit(1, kBoss, 0);
  EXPECT_EQ(players[0].score, 1);
  EXPECT_EQ(boss.popupOwner, 0);
  boss.killed = 1;
  HeadlessAdvanceClock(10);
  AwardEnemyHit(1, kBoss, 0);
  EXPECT_EQ(players[0].score, 3);
  EXPECT_EQ(boss.popupOwner, 1);
}

TEST_F(ScoringTest, HitsOfNoKnownPlayerOrEnemyScoreNothing) {
  const PlayerRecord before[2] = {players[0], players[1]};
  // Player numbers outside 1..2, kinds 0 and 7, and slots -1 and kEnemySlots must all be ignored.
  // They must leave both players' scores, their counts and the enemy's popup untouched.
  for (int player : {0, 3, -1}) AwardEnemyHit(player, 1, 3);
  AwardEnemyHit(1, 0, 3);
  AwardEnemyHit(1, 7, 3);
  AwardEnemyHit(1, 1, kEnemySlots);
  AwardEnemyHit(1, 1, -1);
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(players[p].score, before[p].score);
    EXPECT_EQ(players[p].hitCount, before[p].hitCount);
  }
  EXPECT_EQ(enemies[1][3].popupOwner, 0);
}

}  // namespace
