// Player control, laying, charging, kicking, the laser release, death,
// respawn, invincibility and footsteps.
#include <gtest/gtest.h>

#include <map>

#include "kit/scancodes.h"
#include "tests/support/playfield_scene.h"

namespace {

class PlayerTest : public ::testing::Test, protected PlayfieldScene {
 protected:
  // The sounds are real handles (side 0's set), so that their starts can be
  // counted; they are loaded once for the suite.
  static void SetUpTestSuite() { SessionAssetsForSuite::Load(); }
  static void TearDownTestSuite() { SessionAssetsForSuite::Release(); }
  // The sounds live for the whole suite, so their start counts carry over between tests; each test
  // keeps its own baseline.
  void SetUp() override {
    for (int sound :
         {sessionSounds.out1, sessionSounds.kick1, sessionSounds.m_max1, sessionSounds.laser1,
          sessionSounds.pl1_ded, sessionSounds.walk1, sessionSounds.walk1b}) {
      startsBefore[sound] = HeadlessSoundStartCount(sound);
    }
  }
  // Times the sound was started since the test began.
  int Starts(int sound) { return HeadlessSoundStartCount(sound) - startsBefore[sound]; }

  // Each frame runs player 1's control and then advances the clock.
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      ControlPlayer(1);
      NextFrame();
    }
  }
  static void Hold(int scanCode) { HeadlessSetKey(scanCode, true); }
  static void Release(int scanCode) { HeadlessSetKey(scanCode, false); }
  // A slot is in use while its owner is non-zero.
  static int BombsInUse() {
    int count = 0;
    for (const BombSlot& bomb : bombs) count += bomb.owner != 0;
    return count;
  }

  std::map<int, int> startsBefore;
};

TEST_F(PlayerTest, TheFirstPressedDirectionWins) {
  PlayerRecord& player = PlacePlayer(1, 320, 320);
  Hold(kKeyT);
  Hold(kKeyH);
  Frames(1);
  EXPECT_EQ(player.x, 320);
  // T is up at 4 px a frame and was pressed before H, so H is ignored; facing 0 is up.
  EXPECT_EQ(player.y, 316);
  EXPECT_EQ(player.facing, 0);
  EXPECT_EQ(player.moved, 1);
  HeadlessReleaseAllKeys();
  HeadlessSetPad(1, kPadLeft | kPadRight);
  Frames(1);
  EXPECT_EQ(player.x, 316) << "the pad's left beats its right";
}

struct CornerCase {
  // Facing 2 moves left and 3 right; a positive offset means the player stands right of the
  // block's x.
  int offset;           // player x minus the block's x
  int firstFacing;      // facing after the first frame
  int framesBeforeUp;   // frames spent sliding before the player walks up; -1 = never
  int xAfterTenFrames;  // relative to the block
};

// At 4 px a frame, offset 10 slides right for 6 frames to 34 and walks up from frame 7. Offset 7
// is never freed, and -8 is nudged once to -4 and held there.
TEST_F(PlayerTest, CornerAssistSlidesAroundABlockEdge) {
  // Block at (160, 160); the player stands just below it and holds up.
  const CornerCase cases[] = {
      {10, 3, 6, 34}, {-10, 2, 6, -34}, {7, 0, -1, 7}, {-8, 3, -1, -4}, {-9, 2, 6, -33},
  };
  for (const CornerCase& c : cases) {
    SCOPED_TRACE(c.offset);
    PlayfieldScene scene;
    PutBlock(5, 5);
    PlayerRecord& player = PlacePlayer(1, 160 + c.offset, 192);
    Hold(kKeyT);
    int walkedUpAt = -1;
    for (int frame = 1; frame <= 10; ++frame) {
      Frames(1);
      if (frame == 1) {
        EXPECT_EQ(player.facing, c.firstFacing);
      }
      if (player.y < 192 && walkedUpAt < 0) walkedUpAt = frame;
    }
    // Walking up after n sliding frames happens in frame n + 1.
    EXPECT_EQ(walkedUpAt, c.framesBeforeUp < 0 ? -1 : c.framesBeforeUp + 1);
    EXPECT_EQ(player.x, 160 + c.xAfterTenFrames);
  }
}

TEST_F(PlayerTest, ABombExactlyAheadStopsThePlayer) {
  PutBomb(160, 160);
  PlayerRecord& player = PlacePlayer(1, 160, 192);
  Hold(kKeyT);
  Frames(3);
  EXPECT_EQ(player.x, 160);
  EXPECT_EQ(player.y, 192);
  EXPECT_EQ(player.facing, 0);
}

TEST_F(PlayerTest, HoldingTheBombKeyOrButtonLaysOneBomb) {
  PlayerRecord& player = PlacePlayer(1, 320, 320);
  Hold(kKeyZ);
  Frames(5);
  EXPECT_EQ(BombsInUse(), 1);
  EXPECT_EQ(player.state, 2);
  EXPECT_EQ(Starts(sessionSounds.out1), 1);
  const BombSlot& bomb = bombs[0];
  EXPECT_EQ(bomb.x, 320);
  EXPECT_EQ(bomb.y, 320);
  EXPECT_EQ(bomb.owner, 1);
  EXPECT_EQ(bomb.phase, 1);
  // The new bomb lies at the player's own position, with phase 1 and skin 0.
  EXPECT_EQ(bomb.skin, 0);

  Release(kKeyZ);
  player.x = 400;  // well away from the first bomb
  HeadlessSetPad(1, kPadBomb);
  Frames(5);
  EXPECT_EQ(BombsInUse(), 2);
}

TEST_F(PlayerTest, NoSecondBombWhileStandingOnOneButWalkingOffIsFree) {
  PlayerRecord& player = PlacePlayer(1, 320, 320);
  Hold(kKeyZ);
  Frames(1);
  Release(kKeyZ);
  ASSERT_EQ(BombsInUse(), 1);
  Hold(kKeyH);
  // Seven steps of 4 px reach 348, and the 32 px bomb at 320 still spans it.
  Frames(7);  // 28 px: still overlapping
  Release(kKeyH);
  Hold(kKeyZ);
  Frames(1);
  Release(kKeyZ);
  EXPECT_EQ(BombsInUse(), 1);
  EXPECT_EQ(player.x, 348);

  Hold(kKeyH);
  Frames(1);  // 32 px: clear of it
  Release(kKeyH);
  Hold(kKeyZ);
  Frames(1);
  EXPECT_EQ(BombsInUse(), 2);

  // And back over it from the other side is blocked.
  Release(kKeyZ);
  player.x = 388;  // the second bomb lies at 352
  Hold(kKeyF);
  Frames(1);
  // One step from 388 to 384 is allowed; 380 would overlap the bomb at 352..383.
  EXPECT_EQ(player.x, 384);
  Frames(1);
  EXPECT_EQ(player.x, 384) << "the bomb now lies ahead";
}

TEST_F(PlayerTest, WithEverySlotInUseLayingDoesNothing) {
  // The bombs fill every slot at differing heights, so the laying has nowhere to go.
  for (int slot = 0; slot < kBombSlots; ++slot) PutBomb(600, 32 + slot);
  PlacePlayer(1, 320, 320);
  Hold(kKeyZ);
  Frames(1);
  EXPECT_EQ(Starts(sessionSounds.out1), 0);
  ClearBombSlot(0);
  // The key must be released and pressed again; a key that stays down does not lay again.
  Release(kKeyZ);
  Frames(1);
  Hold(kKeyZ);
  Frames(1);
  EXPECT_EQ(bombs[0].x, 320) << "the freed slot 0 is taken again";
}

class ChargeTest : public PlayerTest {
 protected:
  // The player stands below a bomb of player 2 and faces it.
  void SetUp() override {
    PlayerTest::SetUp();
    bombSlot = PutBomb(160, 160, 2);
    // This player stands directly below player 2's bomb and faces it.
    PlacePlayer(1, 160, 192).facing = 0;
  }
  int bombSlot = -1;
};

TEST_F(ChargeTest, TwentyFiveFramesFillTheGaugeAndTheReleaseFiresALaser) {
  Hold(kKeyZ);
  Frames(24);
  // The gauge gains 4 a frame, so 24 frames give 96 and the 25th reaches 100, where it stays.
  EXPECT_EQ(players[0].laserGauge, 96);
  EXPECT_EQ(Starts(sessionSounds.m_max1), 0);
  Frames(3);
  EXPECT_EQ(players[0].laserGauge, 100);
  EXPECT_EQ(players[0].chargeState, 1);
  EXPECT_EQ(Starts(sessionSounds.m_max1), 1);
  EXPECT_EQ(BombsInUse(), 1) << "facing a bomb, the press charges instead of laying";

  Release(kKeyZ);
  Frames(1);
  EXPECT_EQ(players[0].laserGauge, 0);
  EXPECT_EQ(players[0].chargeState, 0);
  EXPECT_EQ(bombs[bombSlot].owner, 0) << "the bomb became the laser";
  const LaserSlot& laser = playerLasers[0];
  EXPECT_EQ(laser.owner, 1);
  EXPECT_EQ(laser.dir, 1);
  EXPECT_EQ(laser.x, 160);
  // The bomb at y 160 is 32 px tall, so its edge nearest the player is y 192.
  EXPECT_EQ(laser.y, 192) << "from the bomb's edge nearest the player";
  EXPECT_EQ(Starts(sessionSounds.laser1), 1);
}

TEST_F(ChargeTest, WithNoFreeLaserSlotTheReleaseOnlySpendsTheCharge) {
  for (LaserSlot& laser : playerLasers) laser.owner = 2;
  Hold(kKeyZ);
  Frames(25);
  Release(kKeyZ);
  Frames(1);
  EXPECT_EQ(players[0].laserGauge, 0);
  EXPECT_EQ(players[0].chargeState, 0);
  // The bomb keeps its owner and is neither kicked nor turned into a laser.
  EXPECT_EQ(bombs[bombSlot].owner, 2);
  EXPECT_EQ(bombs[bombSlot].kickDir, 0);
  EXPECT_EQ(Starts(sessionSounds.laser1), 0);
}

// A press of one frame is a tap. Facing 0 kicks with dir 1 (up) and facing 3 with dir 4 (right).
TEST_F(ChargeTest, ATapKicksOnReleaseAndAnUpwardKickTakesTheBomb) {
  struct KickCase {
    int facing;
    int playerX, playerY;
    int kickDir;
    int owner;
  };
  const KickCase cases[] = {
      {0, 160, 192, 1, 1},  // kicked up: the kicker becomes the owner
      {3, 128, 160, 4, 2},  // kicked right: the owner stays
  };
  for (const KickCase& c : cases) {
    SCOPED_TRACE(c.facing);
    PlayfieldScene scene;
    const int slot = PutBomb(160, 160, 2);
    PlayerRecord& player = PlacePlayer(1, c.playerX, c.playerY);
    player.facing = c.facing;
    const int kicksBefore = Starts(sessionSounds.kick1);
    Hold(kKeyZ);
    Frames(1);
    EXPECT_EQ(bombs[slot].kickDir, 0) << "nothing happens while the key is down";
    Release(kKeyZ);
    Frames(1);
    EXPECT_EQ(bombs[slot].kickDir, c.kickDir);
    EXPECT_EQ(bombs[slot].owner, c.owner);
    EXPECT_EQ(bombs[slot].phase, 2);
    EXPECT_EQ(player.state, 1);
    EXPECT_EQ(player.laserGauge, 0);
    EXPECT_EQ(Starts(sessionSounds.kick1), kicksBefore + 1);
  }
}

TEST_F(ChargeTest, AChargingPlayerNeitherWalksNorTurns) {
  Hold(kKeyZ);
  Frames(2);
  Hold(kKeyH);
  Frames(2);
  EXPECT_EQ(players[0].x, 160);
  EXPECT_EQ(players[0].facing, 0);
  // Four held frames at 4 per frame give 16, and the held H moved nothing.
  EXPECT_EQ(players[0].laserGauge, 16);
}

TEST_F(PlayerTest, DeathRespawnAndFiveSecondsOfInvincibility) {
  PlayerRecord& player = PlacePlayer(1, 320, 320);
  KillPlayer(1);
  EXPECT_EQ(player.state, 3);
  EXPECT_EQ(player.presence, 1);
  EXPECT_EQ(player.invincibleTimed, 1);

  // DrawPlayer runs the death picture. It starts the death sound and, 1000 ms later, respawns the
  // player.
  DrawPlayer(1);
  EXPECT_EQ(Starts(sessionSounds.pl1_ded), 1);
  HeadlessAdvanceClock(999);
  DrawPlayer(1);
  EXPECT_EQ(player.state, 3);
  HeadlessAdvanceClock(1);
  DrawPlayer(1);
  EXPECT_EQ(player.state, 1);
  EXPECT_EQ(player.presence, 0);
  EXPECT_EQ(player.lives, 2);
  EXPECT_EQ(player.invincible, 1);
  // The respawn is in place, at 320.
  EXPECT_EQ(player.x, 320) << "back where he died";

  // The 5000 ms are counted from the first UpdateInvincibility after the respawn, so 4999 ms later
  // the player is still protected.
  UpdateInvincibility();  // the 5000 ms start here
  HeadlessAdvanceClock(4999);
  UpdateInvincibility();
  EXPECT_EQ(player.invincible, 1);
  HeadlessAdvanceClock(1);
  UpdateInvincibility();
  EXPECT_EQ(player.invincible, 0);
  EXPECT_EQ(player.invincibleTimed, 0);
  EXPECT_EQ(player.timer, 0);
}

TEST_F(PlayerTest, TheLastLifeLostLeavesPlayAfterTheDeathPicture) {
  PlayerRecord& player = PlacePlayer(1, 320, 320);
  player.lives = 0;
  KillPlayer(1);
  DrawPlayer(1);
  HeadlessAdvanceClock(1000);
  DrawPlayer(1);
  // With no lives left, the player ends in presence 2 and state 4 instead of respawning.
  EXPECT_EQ(player.presence, 2);
  EXPECT_EQ(player.state, 4);
}

TEST_F(PlayerTest, FootstepsRestartEvery3500MsWhileWalking) {
  PlacePlayer(1, 320, 320);
  Hold(kKeyG);
  auto walkFrame = [] {
    ControlPlayer(1);
    UpdateFootsteps();
    DrawPlayer(1);  // clears moved
  };
  walkFrame();
  EXPECT_EQ(Starts(sessionSounds.walk1), 1);
  NextFrame();
  // The first start happened one frame earlier; the 3500 ms are counted from this second frame.
  walkFrame();  // the restart clock starts here
  HeadlessAdvanceClock(3499);
  walkFrame();
  EXPECT_EQ(Starts(sessionSounds.walk1), 1);
  HeadlessAdvanceClock(1);
  walkFrame();
  EXPECT_EQ(Starts(sessionSounds.walk1), 2);
  // Only walk1 is started for player 1.
  EXPECT_EQ(Starts(sessionSounds.walk1b), 0);

  Release(kKeyG);
  walkFrame();
  // A frame without walking turns the step sound off, so the next walk starts it again at once.
  EXPECT_EQ(players[0].stepSoundOn, 0);
  Hold(kKeyG);
  walkFrame();
  EXPECT_EQ(Starts(sessionSounds.walk1), 3) << "a new walk starts it at once";
}

}  // namespace
