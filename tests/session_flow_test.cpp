// Whole sessions, headless, on the generated assets. They start on stage 2 or
// later where no story scene runs, so the intro takes a fixed 174 frames; the
// hooks act on play frames, told apart from the blocking screens by the still
// picture, which only those screens hold (before the last stage).
#include <gtest/gtest.h>

#include <functional>

#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/services.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/scancodes.h"
#include "playfield/playfield.h"
#include "playfield/records.h"
#include "session/session.h"
#include "tests/session_fixture.h"

namespace {

constexpr int kFrameLimit = 3000;

class SessionFlowTest : public SessionFixture {
 protected:
  static bool PlayFrame() {
    return session.frozenPlayfield == -1 && session.stageStartPending == 0;
  }

  // Runs a session of side from stageIndex; onFrame sees every presented
  // frame with the count of play frames so far (0 on other screens). A
  // session that outlives kFrameLimit frames is ended with Esc.
  void Play(int side, int stageIndex, std::function<void(int playFrame)> onFrame) {
    session.side = side;
    session.stageIndex = stageIndex;
    int frames = 0;
    int playFrames = 0;
    HeadlessSetFrameHook([&](int) {
      ++frames;
      const bool play = PlayFrame();
      if (play) ++playFrames;
      onFrame(play ? playFrames : 0);
      if (frames >= kFrameLimit) HeadlessSetKey(kKeyEscape, true);
    });
    RunSession();
    HeadlessSetFrameHook(nullptr);
    framesRun = frames;
    ReleaseSessionAssets();
    HeadlessReleaseAllKeys();
  }

  static void ClearEnemies() {
    for (auto& table : enemies) {
      for (EnemyEntry& entry : table) entry.alive = 0;
    }
  }

  int framesRun = 0;
};

TEST_F(SessionFlowTest, StartsOnTheChosenSideWithPlayerTwoOutOfPlay) {
  int firstPlayFrameChecked = 0;
  Play(1, 2, [&](int play) {
    if (play != 1) return;
    firstPlayFrameChecked = 1;
    EXPECT_EQ(session.side, 1);
    EXPECT_EQ(session.stageIndex, 2);
    EXPECT_EQ(players[0].presence, 0);
    EXPECT_EQ(players[0].lives, 3);
    EXPECT_EQ(players[1].presence, 2);
    EXPECT_EQ(players[1].state, 4);
    EXPECT_EQ(IsSoundPlaying(musicHandle), 1);
    HeadlessSetKey(kKeyEscape, true);
  });
  EXPECT_EQ(firstPlayFrameChecked, 1);
  // 174 intro frames, the play frame in which Esc goes down, and the one in
  // which player 1's control sees it.
  EXPECT_EQ(framesRun, 176);
  EXPECT_EQ(quitRequested, 1);
}

TEST_F(SessionFlowTest, PageUpLatchesInvincibilityAndItsReleaseLeavesFiveSeconds) {
  int releasedAt = 0;
  Play(0, 2, [&](int play) {
    if (play == 0) return;
    // Hold Page Up for frames 2..11 (one toggle), press again on frame 20,
    // Page Down once on frame 3.
    HeadlessSetKey(kKeyPageUp, (play >= 2 && play < 12) || play == 20);
    HeadlessSetKey(kKeyPageDown, play == 3);
    if (play >= 4 && play < 20) {
      EXPECT_EQ(session.invincibleLatch[0], 1);
      EXPECT_EQ(players[0].invincible, 1);
      EXPECT_EQ(session.invincibleLatch[1], 1) << "player 2's latch works while out of play";
    }
    if (play == 22) {
      EXPECT_EQ(session.invincibleLatch[0], 0);
      EXPECT_EQ(players[0].invincibleTimed, 1);
      releasedAt = Millis();
    }
    if (releasedAt != 0 && players[0].invincible == 0) {
      EXPECT_GE(Millis() - releasedAt, 4900);
      EXPECT_LE(Millis() - releasedAt, 5100);
      HeadlessSetKey(kKeyEscape, true);
    }
  });
  EXPECT_NE(releasedAt, 0);
}

// Both players out of play: no clear until one joins; then only he gains a
// life, and the next stage's intro follows.
TEST_F(SessionFlowTest, StageClearNeedsAPlayerInPlayAndRewardsOnlyThoseInPlay) {
  int joinedFrame = 0;
  int clearFrames = 0;
  int livesAfterClear = -1;
  Play(0, 2, [&](int play) {
    if (play == 1) {
      session.invincibleLatch[0] = 1;
      ClearEnemies();
      players[0].presence = kOutOfPlay;
      players[0].state = kPlayerOut;
    }
    if (play >= 1 && play < 40) EXPECT_EQ(session.stageIndex, 2);
    HeadlessSetKey(kKeyZ, play == 40);  // player 1 joins
    if (play == 40) joinedFrame = 40;
    if (joinedFrame != 0 && play == 0 && session.stageIndex == 2) {
      // The clear screen: leave it with Z after its first second.
      HeadlessSetKey(kKeyZ, ++clearFrames == 40);
    }
    if (session.stageIndex == 3 && livesAfterClear < 0) {
      livesAfterClear = players[0].lives;
      EXPECT_EQ(players[1].lives, 3);
      EXPECT_EQ(session.stageStartPending, 1);
      HeadlessSetKey(kKeyEscape, true);
    }
  });
  EXPECT_EQ(joinedFrame, 40);
  EXPECT_EQ(clearFrames, 40);
  EXPECT_EQ(livesAfterClear, 4);
}

TEST_F(SessionFlowTest, TheLastDeathPictureShowsInFullBeforeTheClear) {
  int killedAt = 0;
  int clearAt = 0;
  Play(0, 3, [&](int play) {
    if (play == 1) {
      session.invincibleLatch[0] = 1;
      ClearEnemies();
      enemies[1][0] = EnemyEntry{.alive = 1,
                                 .x = 320,
                                 .y = 224,
                                 .state = kEnemyDying,
                                 .killed = 1,
                                 .popupOwner = 1,
                                 .variant = 1};
      killedAt = Millis();
    }
    if (killedAt != 0 && play == 0 && session.stageIndex == 3 && clearAt == 0) {
      clearAt = Millis();
      HeadlessSetKey(kKeyEscape, true);
    }
  });
  ASSERT_NE(clearAt, 0);
  EXPECT_GE(clearAt - killedAt, 1000);
  EXPECT_LE(clearAt - killedAt, 1150);
}

// Clearing the last stage ends the session without another intro. Its
// enemies are removed as soon as the intro has spawned them; Q is tapped all
// along so that story scenes are skipped.
TEST_F(SessionFlowTest, ClearingTheLastStageEndsTheSession) {
  int frames = 0;
  bool cleared = false;
  int clearFrames = 0;
  Play(0, 5, [&](int) {
    HeadlessSetKey(kKeyQ, ++frames % 2 == 0);
    if (!cleared && session.stageStartPending == 0) {
      session.invincibleLatch[0] = 1;
      ClearEnemies();
      cleared = true;
    }
    if (cleared && session.stageStartPending == 1) HeadlessSetKey(kKeyZ, ++clearFrames == 40);
  });
  EXPECT_TRUE(cleared);
  EXPECT_GE(clearFrames, 40);
  EXPECT_EQ(quitRequested, 0) << "the session returned by itself";
  EXPECT_LT(framesRun, kFrameLimit);
  EXPECT_EQ(session.stageIndex, 5);
  EXPECT_EQ(session.frozenPlayfield, -1);
  EXPECT_EQ(IsSoundPlaying(musicHandle), 0);
}

// A bomb bursts next to an enemy that touches player 1: within one frame the
// blast kills the enemy before contact is tested, the burst sounds, and it is
// scored.
TEST_F(SessionFlowTest, OneFrameBlastsBeforeContactAndSoundsTheNewBurst) {
  int burstsBefore = 0;
  bool checked = false;
  Play(0, 2, [&](int play) {
    if (play == 1) {
      ClearEnemies();
      bombs[0] = BombSlot{.x = 160, .y = 224, .fuseStart = Millis() - 4990, .owner = 1, .phase = 1};
      // The enemy's box reaches into the blast even after a 4 px step; the
      // player's centre is inside the enemy but outside the blast.
      enemies[1][0] =
          EnemyEntry{.alive = 1, .x = 220, .y = 224, .speed = 4, .facing = 1, .variant = 1};
      players[0].x = 228;
      players[0].y = 224;
      players[0].invincible = players[0].invincibleTimed = 0;
      burstsBefore = HeadlessSoundStartCount(sessionSounds.burst1);
    }
    if (play == 2) {
      checked = true;
      EXPECT_EQ(bombs[0].phase, 6);
      EXPECT_EQ(HeadlessSoundStartCount(sessionSounds.burst1), burstsBefore + 1);
      EXPECT_EQ(enemies[1][0].state, 3);
      EXPECT_EQ(players[0].presence, 0);
      EXPECT_EQ(players[0].score, 100);
      HeadlessSetKey(kKeyEscape, true);
    }
  });
  EXPECT_TRUE(checked);
}

TEST_F(SessionFlowTest, FramesAndWholeSessionsLeakNoImage) {
  const int before = KitLiveImageCount();
  int atFrame5 = 0;
  Play(0, 2, [&](int play) {
    if (play == 5) atFrame5 = KitLiveImageCount();
    if (play == 100) {
      EXPECT_EQ(KitLiveImageCount(), atFrame5);
      HeadlessSetKey(kKeyEscape, true);
    }
  });
  EXPECT_EQ(KitLiveImageCount(), before + 1) << "only the stage's wall stays loaded";
}

}  // namespace
