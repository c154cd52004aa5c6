// The enemy roster: the per-stage reset, contact, the armoured kind's window,
// the death picture and the update order.
#include "base/asset_slots.h"
#include "tests/stage_fixture.h"

namespace {

using RosterTest = StageTest;

TEST_F(RosterTest, ResetGivesEveryKindItsStartValues) {
  struct Expected {
    int kind, speed, hp;
  };
  const Expected expected[] = {{kWanderer, 4, 0},    {kArmouredWanderer, 2, 1}, {kCharger, 4, 0},
                               {kLaserGunner, 2, 0}, {kChaser, 1, 0},           {kBoss, 4, 250}};
  for (int kind = 1; kind <= kEnemyKinds; ++kind) {
    for (EnemyEntry& entry : enemies[kind]) {
      // The 0x5a fill puts a non-zero value in every field, while x and y are set so the
      // comparison shows that reset keeps the position.
      std::memset(&entry, 0x5a, sizeof entry);  // leftovers of a previous stage
      entry.x = 123;
      entry.y = 45;
    }
  }
  for (MeatDrop& meat : meatDrops) std::memset(&meat, 0x5a, sizeof meat);
  ResetEnemyTables();
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.kind);
    for (const EnemyEntry& entry : enemies[e.kind]) {
      EnemyEntry want{};
      want.x = 123;
      want.y = 45;
      want.speed = e.speed;
      want.facing = 1;
      want.hp = e.hp;
      // Each entry must equal a zeroed record except for the kept position, the kind's speed and
      // hp, and facing 1, so the reset clears every other field.
      ASSERT_EQ(std::memcmp(&entry, &want, sizeof want), 0);
    }
  }
  // Every meat record returns to idle, parked at y −200 with no landing spot.
  for (const MeatDrop& meat : meatDrops) {
    EXPECT_EQ(meat.x, 0);
    EXPECT_EQ(meat.y, -200);
    EXPECT_EQ(meat.landX, 0);
    EXPECT_EQ(meat.landY, 0);
    EXPECT_EQ(meat.landedFrames, 0);
    EXPECT_EQ(meat.idle, 1);
  }
}

TEST_F(RosterTest, ContactNeedsTheCentreStrictlyInsideAndAnUnprotectedPlayer) {
  struct Case {
    const char* what;
    int px, py;
    int presence, invincible, invincibleTimed, enemyState;
    bool killed;
  };
  // Enemy at (200, 200); the player's centre is (px + 16, py + 16).
  const Case cases[] = {
      {"centre on the left edge", 184, 200, 0, 0, 0, 0, false},
      {"one pixel inside the left edge", 185, 200, 0, 0, 0, 0, true},
      {"one pixel inside the right edge", 215, 200, 0, 0, 0, 0, true},
      {"centre on the right edge", 216, 200, 0, 0, 0, 0, false},
      {"centre on the top edge", 200, 184, 0, 0, 0, 0, false},
      {"one pixel inside the bottom edge", 200, 215, 0, 0, 0, 0, true},
      {"centre on the bottom edge", 200, 216, 0, 0, 0, 0, false},
      {"invincible", 200, 200, 0, 1, 0, 0, false},
      {"timed invincibility", 200, 200, 0, 0, 1, 0, false},
      {"already dying", 200, 200, 1, 0, 0, 0, false},
      {"dying enemy", 200, 200, 0, 0, 0, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int kind = 1; kind <= kEnemyKinds; ++kind) {
      std::memset(enemies, 0, sizeof enemies);
      // Slot 99 is used for every kind, so contact is checked across the whole table.
      Spawn(kind, 99, 200, 200).state = c.enemyState;
      PutPlayer(2, c.px, c.py);
      Player(2).presence = c.presence;
      Player(2).invincible = c.invincible;
      Player(2).invincibleTimed = c.invincibleTimed;
      CheckEnemyContact();
      EXPECT_EQ(Killed(2), c.killed) << "kind " << kind;
      // Player 1 was put out of play by the fixture and must stay so whatever happens to player 2.
      EXPECT_EQ(Player(1).presence, 2);
    }
  }
}

TEST_F(RosterTest, ArmourWindowLastsTwoSecondsFromTheFirstCheck) {
  EnemyEntry& armoured = Spawn(kArmouredWanderer, 0, 64, 64);
  armoured.hp = 0;
  armoured.hurt = 1;
  EnemyEntry& killedOne = Spawn(kArmouredWanderer, 1, 64, 64);
  killedOne.hurt = 1;
  killedOne.killed = 1;
  // The first check starts the window; the later calls measure from it.
  UpdateArmourWindows();
  HeadlessAdvanceClock(1999);
  UpdateArmourWindows();
  EXPECT_EQ(armoured.hurt, 1);
  HeadlessAdvanceClock(1);
  UpdateArmourWindows();
  // At exactly 2000 ms the window closes and the timer is cleared with it.
  EXPECT_EQ(armoured.hurt, 0);
  EXPECT_EQ(armoured.timer, 0);
  // An already killed entry is left untouched by the window check.
  EXPECT_EQ(killedOne.hurt, 1);
  EXPECT_EQ(killedOne.timer, 0);
}

TEST_F(RosterTest, DeathPictureStartsItsSoundWhenFirstDrawnAndFreesTheSlotAfterOneSecond) {
  sessionSounds.t1_1_ded = LoadSound("sound/kirane/t1-1_ded.wav");
  sessionSounds.b1_ded = LoadSound("sound/kirane/b1_ded.wav");
  ASSERT_NE(sessionSounds.t1_1_ded, -1);
  ASSERT_NE(sessionSounds.b1_ded, -1);
  const struct {
    int kind;
    int sound;
  } cases[] = {{kCharger, sessionSounds.t1_1_ded}, {kBoss, sessionSounds.b1_ded}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EnemyEntry& entry = Spawn(c.kind, 3, 64, 64);
    entry.state = kEnemyDying;
    entry.killed = 1;
    // Counting starts relative to the sounds already started, so earlier cases do not affect this
    // one.
    const int startsBefore = HeadlessSoundStartCount(c.sound);
    HeadlessAdvanceClock(500);  // the hit itself starts nothing
    EXPECT_EQ(HeadlessSoundStartCount(c.sound), startsBefore);
    DrawEnemyDeath(c.kind, 3);
    EXPECT_EQ(HeadlessSoundStartCount(c.sound), startsBefore + 1);
    HeadlessAdvanceClock(999);
    // 999 ms after the first drawing the entry still counts as alive.
    DrawEnemyDeath(c.kind, 3);
    EXPECT_EQ(AnyEnemyAlive(), 1);
    HeadlessAdvanceClock(1);
    DrawEnemyDeath(c.kind, 3);
    EXPECT_EQ(AnyEnemyAlive(), 0);
    EXPECT_EQ(entry.timer, 0);
    // Freeing the slot at 1000 ms starts no second sound.
    EXPECT_EQ(HeadlessSoundStartCount(c.sound), startsBefore + 1);
  }
  ReleaseHandle(sessionSounds.t1_1_ded);
  ReleaseHandle(sessionSounds.b1_ded);
  sessionSounds.t1_1_ded = sessionSounds.b1_ded = -1;
}

TEST_F(RosterTest, OnlyAliveEnemiesThatAreNotDyingAreUpdated) {
  // Chasers move one pixel toward player 1 whenever they are updated.
  PutPlayer(1, 320, 64);
  Spawn(kChaser, 0, 64, 64);
  Spawn(kChaser, 1, 64, 96).state = kEnemyDying;
  // Slot 2 copies slot 0 but is marked not alive, so it differs from slot 0 only in that flag.
  enemies[kChaser][2] = enemies[kChaser][0];
  enemies[kChaser][2].alive = 0;
  UpdateEnemies();
  EXPECT_EQ(enemies[kChaser][0].x, 65);
  EXPECT_EQ(enemies[kChaser][1].x, 64);
  EXPECT_EQ(enemies[kChaser][2].x, 64);
}

TEST_F(RosterTest, BadKindsAndSlotsAreIgnored) {
  // Kinds 0, 7 and −3 and slots −1 and 100 fall outside the tables; every call must leave the
  // tables without a live enemy.
  for (const auto& [kind, slot] : {std::pair{0, 0}, {7, 0}, {1, -1}, {1, 100}, {-3, 5}}) {
    DrawEnemy(kind, slot);
    DrawEnemyDeath(kind, slot);
    UpdateWanderer(kind, slot);
  }
  for (int slot : {-1, 100}) {
    UpdateChaser(slot);
    UpdateCharger(slot);
    UpdateLaserGunner(slot);
    UpdateBoss(slot);
    DrawChargerAction(slot);
    DrawGunnerAction(slot);
    DrawBoss(slot);
  }
  EXPECT_EQ(AnyEnemyAlive(), 0);
}

}  // namespace
