// The join-in countdown of a player out of play.
#include <gtest/gtest.h>

#include <vector>

#include "base/program_state.h"
#include "base/services.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/scancodes.h"
#include "playfield/records.h"
#include "playfield/stage_map.h"
#include "session/session_internal.h"
#include "tests/session_fixture.h"

namespace {

// Stage 2's map holds only the two start cells. Player 1 is in play and player 2 is out of play,
// so DrawJoinCountdown(2) shows a countdown unless a test changes that.
class JoinCountdownTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // Clearing every map leaves the two start cells below as the only codes, so a join can be
    // checked against x = column * 32 and y = row * 32.
    std::memset(stageMaps, 0, sizeof stageMaps);
    session.stageIndex = 2;
    stageMaps[2][13][1] = 20;   // player 1's start cell
    stageMaps[2][12][18] = 21;  // player 2's
    players[0] = StartPlayerRecord();
    players[1] = StartPlayerRecord();
    PutOutOfPlay(players[1]);
  }
  static void PutOutOfPlay(PlayerRecord& player) {
    player.presence = kOutOfPlay;
    player.state = kPlayerOut;
  }
  // The top 30 logical rows, read row by row, take in the countdown line drawn at y = 5.
  static std::vector<uint32_t> TopLines() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < kLogicalWidth; ++x) pixels.push_back(HeadlessPixel(x, y));
    }
    return pixels;
  }
  // Draws the line on a cleared screen in the countdown's font, size and colour, so comparing the
  // pixel vectors checks both the text and its x position.
  static std::vector<uint32_t> Reference(int x, const char* line) {
    ClearScreen();
    SetFontFace(kFontFace, -1);
    SetFontSize(18);
    DrawText(x, 5, line, MakeColor(255, 255, 255), 0);
    return TopLines();
  }
};

// The line changes only on whole seconds: 999 ms still shows the first line and 1000 ms the
// second. At 5000 ms the last line appears and countdownExpired becomes 1, and 60000 ms still
// shows that line.
TEST_F(JoinCountdownTest, LinesChangeEverySecondAndTheLastOneStays) {
  struct Step {
    int atMillis;
    const char* player1Line;
    const char* player2Line;
    int expired;
  };
  const Step steps[] = {
      {0, "５秒前だよ", "５秒前、はい！", 0},
      {999, "５秒前だよ", "５秒前、はい！", 0},
      {1000, "４秒前、見てください", "４秒前、笑顔は自信があります", 0},
      {2000, "３秒前、プロデューサーさん！", "３秒前、あの・・・", 0},
      {3000, "２秒前、コンティニューですよ", "２秒前、私、頑張りますから！", 0},
      {4999, "１秒前、コンテニュー！", "１秒前、元気出してください！", 0},
      {5000, "爆弾ボタンを押して乱入してね", "爆弾ボタンを押して乱入してぇ", 1},
      {60000, "爆弾ボタンを押して乱入してね", "爆弾ボタンを押して乱入してぇ", 1},
  };
  // Player 1 is also put out of play for its run. A zeroed countdownStart lets each run start from
  // the 0 ms step.
  for (int n = 1; n <= 2; ++n) {
    PutOutOfPlay(players[n - 1]);
    players[n - 1].countdownStart = 0;
    const int start = Millis();
    for (const Step& step : steps) {
      SCOPED_TRACE(testing::Message() << "player " << n << " at " << step.atMillis << " ms");
      // Moves the clock by the gap to the target, so each step's time is an offset from start and
      // the steps must rise.
      HeadlessAdvanceClock(start + step.atMillis - Millis());
      ClearScreen();
      DrawJoinCountdown(n);
      const std::vector<uint32_t> drawn = TopLines();
      EXPECT_EQ(drawn, Reference(n == 1 ? 15 : 370, n == 1 ? step.player1Line : step.player2Line));
      EXPECT_EQ(players[n - 1].countdownExpired, step.expired);
    }
  }
}

// Player 2 has already run out, so only player 1's join at 4900 ms, before the 5000 ms expiry,
// keeps the game going.
TEST_F(JoinCountdownTest, JoiningAtFourPointNineSecondsAvoidsGameOver) {
  players[1].countdownExpired = 1;  // player 2 never joined
  PutOutOfPlay(players[0]);
  players[0].score = 700;
  players[0].hitCount = 3;
  players[0].lives = 0;
  // The first draw starts player 1's countdown, and the second, with Z down at 4900 ms, joins.
  DrawJoinCountdown(1);
  HeadlessAdvanceClock(4900);
  HeadlessSetKey(kKeyZ, true);
  DrawJoinCountdown(1);

  const PlayerRecord& joined = players[0];
  EXPECT_EQ(joined.presence, 0);
  EXPECT_EQ(joined.state, 0);
  EXPECT_EQ(joined.lives, 3);
  EXPECT_EQ(joined.score, 700);
  EXPECT_EQ(joined.hitCount, 3);
  EXPECT_EQ(joined.x, 1 * 32);
  EXPECT_EQ(joined.y, 13 * 32);
  EXPECT_EQ(joined.invincible, 1);
  EXPECT_EQ(joined.invincibleTimed, 1);
  EXPECT_EQ(joined.countdownStart, 0);
  EXPECT_EQ(joined.countdownExpired, 0);
  EXPECT_EQ(session.gameOverPending, 0);
}

// Expiry is noted only when that player's line is drawn. Game over waits until both have expired,
// so at 5000 ms player 1's draw alone does not set it.
TEST_F(JoinCountdownTest, BothCountdownsRunOutMeansGameOver) {
  PutOutOfPlay(players[0]);
  DrawJoinCountdown(1);
  DrawJoinCountdown(2);
  HeadlessAdvanceClock(4999);
  DrawJoinCountdown(1);
  DrawJoinCountdown(2);
  EXPECT_EQ(session.gameOverPending, 0);
  HeadlessAdvanceClock(1);
  DrawJoinCountdown(1);
  EXPECT_EQ(session.gameOverPending, 0) << "player 2's line has not been drawn since";
  DrawJoinCountdown(2);
  EXPECT_EQ(session.gameOverPending, 1);
}

// A join needs a press made while out of play: a key held since before (seen
// by the player's control) or a pad button held on does not count.
TEST_F(JoinCountdownTest, OnlyAFreshPressJoins) {
  // Enter is down but already used up by KeyPressedOnce. The bomb button is held with
  // bombButtonHeld nonzero. Neither counts as a press through the five frames.
  HeadlessSetKey(kKeyEnter, true);
  KeyPressedOnce(kKeyEnter);  // player 2's control saw Enter down
  HeadlessSetPad(2, kPadBomb);
  players[1].bombButtonHeld = 12;
  for (int frame = 0; frame < 5; ++frame) {
    DrawJoinCountdown(2);
    Flip();  // each frame ends with its flip
  }
  EXPECT_EQ(players[1].presence, 2);

  // One frame with both released clears the hold. The pad press that follows joins player 2 at row
  // 12, column 18 and zeroes bombButtonHeld.
  HeadlessSetKey(kKeyEnter, false);
  HeadlessSetPad(2, 0);
  DrawJoinCountdown(2);
  Flip();
  EXPECT_EQ(players[1].presence, 2);
  HeadlessSetPad(2, kPadBomb);
  DrawJoinCountdown(2);
  EXPECT_EQ(players[1].presence, 0);
  EXPECT_EQ(players[1].x, 18 * 32);
  EXPECT_EQ(players[1].y, 12 * 32);
  EXPECT_EQ(players[1].bombButtonHeld, 0);

  // Player 1's key is Z, not Enter.
  PutOutOfPlay(players[0]);
  HeadlessSetKey(kKeyEnter, true);
  DrawJoinCountdown(1);
  EXPECT_EQ(players[0].presence, 2);
}

// The first draw has no countdown to show, so Esc is ignored. The second, for out-of-play player
// 2, sets quitRequested.
TEST_F(JoinCountdownTest, EscRequestsQuitOnlyWhileACountdownShows) {
  HeadlessSetKey(kKeyEscape, true);
  DrawJoinCountdown(1);  // player 1 is in play: nothing to do
  EXPECT_EQ(quitRequested, 0);
  DrawJoinCountdown(2);
  EXPECT_EQ(quitRequested, 1);
}

}  // namespace
