// The boss: attack zones, wind-up and shot, and the falling meat.
#include "tests/stage_fixture.h"

namespace {

constexpr int kBossX = 288;
constexpr int kBossY = 256;

class BossTest : public StageTest {
 protected:
  EnemyEntry& SpawnBoss() { return Spawn(kBoss, 0, kBossX, kBossY); }
  // One frame of the boss on a 32 ms clock.
  static void Frame() {
    UpdateBoss(0);
    HeadlessAdvanceClock(32);
  }
  static void Revive(int n) {
    Player(n).presence = kInPlay;
    Player(n).state = kPlayerWalking;
    Player(n).invincibleTimed = 0;
  }
};

TEST_F(BossTest, AttackZoneIsTheFirstOfEightHoldingTheCentre) {
  const struct {
    const char* what;
    int dx, dy;  // player centre relative to the boss's corner
    int zone;
  } cases[] = {
      {"100 px straight above", 16, -84, 1},
      {"200 px straight above", 16, -184, 0},
      {"top edge + 16, left", -20, 16, 3},
      {"top edge + 16, right", 40, 16, 4},
      {"on the boss's centre", 16, 16, 0},
      {"zones 1 and 5 overlap: 1 first", 0, 0, 1},
      {"above left", -20, -20, 5},
      {"below, inside zone 2", 20, 20, 2},
      {"far corner above left", -143, -103, 5},
      {"on the left bound", -144, -50, 0},
      {"far corner below right", 175, 135, 8},
      {"on the bottom bound", 175, 136, 0},
      {"above right", 100, -50, 6},
      {"below left", -100, 100, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BossAttackZone(kBossX, kBossY, kBossX + c.dx, kBossY + c.dy), c.zone) << c.what;
  }
}

TEST_F(BossTest, WindUpOneSecondThenTheShotFliesAndKillsOnlyInFlight) {
  EnemyEntry& boss = SpawnBoss();
  PutPlayer(1, kBossX, kBossY - 100);  // zone 1, in the shot's path
  PutPlayer(2, kBossX, kBossY);        // under the shot from the start, in no zone
  Frame();
  EXPECT_EQ(boss.attackDir, 1);
  EXPECT_EQ(boss.state, 1);
  EXPECT_EQ(boss.shotActive, 1);
  EXPECT_EQ(boss.shotX, kBossX - 32);
  EXPECT_EQ(boss.shotY, kBossY - 32);
  for (int frame = 1; frame < 31; ++frame) Frame();  // 992 ms after the trigger
  Frame();
  EXPECT_EQ(boss.x, kBossX);
  EXPECT_EQ(boss.y, kBossY);
  EXPECT_EQ(boss.shotY, kBossY - 32);
  EXPECT_EQ(boss.shotLaunched, 0);
  EXPECT_FALSE(Killed(1));
  EXPECT_FALSE(Killed(2));
  Frame();  // 1024 ms: the wind-up ends and the boss walks in this frame
  EXPECT_EQ(boss.state, 0);
  EXPECT_EQ(boss.shotLaunched, 1);
  EXPECT_EQ(std::abs(boss.x - kBossX) + std::abs(boss.y - kBossY), 4);
  EXPECT_EQ(boss.shotY, kBossY - 32);
  Frame();
  EXPECT_EQ(boss.shotY, kBossY - 42);
  EXPECT_EQ(boss.shotX, kBossX - 32);
  EXPECT_TRUE(Killed(2));
  EXPECT_FALSE(Killed(1));
  int frames = 0;
  while (!Killed(1) && frames < 20) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(boss.shotY, kBossY - 92);  // box 164..259 holds player 1's centre y 172
  // The attack ends 4000 ms after the trigger; nobody is left to retrigger it.
  while (boss.attackStart != 0 && frames < 200) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(boss.attackDir, 0);
  EXPECT_EQ(boss.shotActive, 0);
  EXPECT_EQ(boss.shotLaunched, 0);
}

TEST_F(BossTest, InvinciblePlayersPassThroughTheShot) {
  EnemyEntry& boss = SpawnBoss();
  PutPlayer(1, kBossX, kBossY - 100);
  Player(1).invincible = 1;
  PutPlayer(2, kBossX, kBossY);
  Player(2).invincibleTimed = 1;
  for (int frame = 0; frame < 60; ++frame) Frame();
  EXPECT_EQ(boss.attackDir, 1);
  EXPECT_FALSE(Killed(1));
  EXPECT_FALSE(Killed(2));
}

TEST_F(BossTest, BothPlayersInZonesPlayerTwoDecidesAndDyingPlayersTriggerNothing) {
  EnemyEntry& boss = SpawnBoss();
  PutPlayer(1, kBossX, kBossY - 100);
  PutPlayer(2, kBossX + 100, kBossY);
  Frame();
  EXPECT_EQ(boss.attackDir, 4);
  EXPECT_EQ(boss.shotX, kBossX - 32);

  EnemyEntry& second = Spawn(kBoss, 1, kBossX, kBossY);
  Player(2).presence = kLeavingPlay;
  Player(1).state = kPlayerDying;
  UpdateBoss(1);
  EXPECT_EQ(second.attackStart, 0);
  EXPECT_EQ(second.state, 0);
}

TEST_F(BossTest, MeatFallsFortyFramesAndCrushesForFiftyNine) {
  // Keep the other records busy falling far away, so only record 0 is armed.
  for (int i = 1; i < kMeatDrops; ++i) meatDrops[i] = MeatDrop{0, -100000, 0, 100000, 0, 0};
  int frames = 0;
  while (meatDrops[0].idle != 0 && frames < 1000) {
    UpdateFallingMeat();
    ++frames;
  }
  const MeatDrop& meat = meatDrops[0];
  ASSERT_EQ(meat.idle, 0);
  EXPECT_GE(meat.landX, 32);
  EXPECT_LE(meat.landX, 544);
  EXPECT_GE(meat.landY, 64);
  EXPECT_LE(meat.landY, 448);
  EXPECT_EQ(meat.x, meat.landX);
  EXPECT_EQ(meat.y, meat.landY - 640 + 16);   // the arming frame already falls
  PutPlayer(1, meat.landX + 16, meat.landY);  // centre in the middle of the crush box
  PutPlayer(2, meat.landX + 16, meat.landY);
  Player(2).invincible = 1;
  int firstCrush = 0;
  int crushes = 0;
  for (int call = 2; call <= 120; ++call) {
    UpdateFallingMeat();
    if (Killed(1)) {
      if (firstCrush == 0) firstCrush = call;
      ++crushes;
      Revive(1);
    }
    if (call == 40) {
      EXPECT_EQ(meat.y, meat.landY);
    }
    if (call == 100) {
      EXPECT_EQ(meat.idle, 1);
    }
  }
  EXPECT_EQ(firstCrush, 41);
  EXPECT_EQ(crushes, 59);
  EXPECT_FALSE(Killed(2));
}

TEST_F(BossTest, IdleMeatIsArmedAboutOnceInFiftyOneFrames) {
  int armed = 0;
  for (int frame = 0; frame < 2000; ++frame) {
    int idleBefore[kMeatDrops];
    for (int i = 0; i < kMeatDrops; ++i) idleBefore[i] = meatDrops[i].idle;
    UpdateFallingMeat();
    for (int i = 0; i < kMeatDrops; ++i) armed += idleBefore[i] != 0 && meatDrops[i].idle == 0;
  }
  // A record spends about 51 frames idle and 99 in use: 2000 / 150 arms each.
  EXPECT_GT(armed, 20 * 8);
  EXPECT_LT(armed, 20 * 19);
}

TEST_F(BossTest, HurtBossFlickersAndTheDrawingClearsHurt) {
  EnemyEntry& boss = SpawnBoss();
  int shown[4];
  for (int& flag : shown) {
    boss.hurt = 1;
    DrawBoss(0);
    flag = boss.flashBlink;
    EXPECT_EQ(boss.hurt, 0);
  }
  EXPECT_EQ(shown[0], 1);
  EXPECT_EQ(shown[1], 0);
  EXPECT_EQ(shown[2], 1);
  DrawBoss(0);  // not hurt: always drawn, the toggle rests
  EXPECT_EQ(boss.flashBlink, 0);
}

}  // namespace
