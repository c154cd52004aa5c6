// The continue and join-in countdown of a player out of play: five seconds of
// lines at the top of the screen, then a standing invitation. The bomb button
// brings the player in at any time; both countdowns run out means game over.
#include <algorithm>

#include "base/program_state.h"
#include "base/services.h"
#include "base/session_state.h"
#include "kit/kit.h"
#include "kit/scancodes.h"
#include "playfield/playfield.h"
#include "session/session_internal.h"
#include "stage/stage.h"

namespace {

constexpr int kCountdownMillis = 5000;
constexpr int kLineMillis = 1000;
constexpr int kLastLine = kCountdownMillis / kLineMillis;

constexpr const char* kCountdownLines[kPlayerCount][kLastLine + 1] = {
    {"５秒前だよ", "４秒前、見てください", "３秒前、プロデューサーさん！",
     "２秒前、コンティニューですよ", "１秒前、コンテニュー！", "爆弾ボタンを押して乱入してね"},
    {"５秒前、はい！", "４秒前、笑顔は自信があります", "３秒前、あの・・・",
     "２秒前、私、頑張りますから！", "１秒前、元気出してください！",
     "爆弾ボタンを押して乱入してぇ"},
};
constexpr int kLineX[kPlayerCount] = {15, 370};
constexpr int kLineY = 5;
constexpr int kJoinKey[kPlayerCount] = {kKeyZ, kKeyEnter};

// Player n enters at his start cell as a fresh player with three lives and
// five seconds of invincibility; score and combo stay his.
void JoinPlayer(int n) {
  PlacePlayers(n);
  const PlayerRecord before = players[n - 1];
  PlayerRecord joined = StartPlayerRecord();
  joined.x = before.x;
  joined.y = before.y;
  joined.score = before.score;
  joined.hitMultiplier = before.hitMultiplier;
  joined.hitCount = before.hitCount;
  joined.lastHitTime = before.lastHitTime;
  joined.invincible = 1;
  joined.invincibleTimed = 1;
  players[n - 1] = joined;
}

void RunCountdown(int n) {
  PlayerRecord& player = players[n - 1];
  if (KeyDown(kKeyEscape)) quitRequested = 1;  // the session ends at its next frame
  if (player.countdownStart == 0) player.countdownStart = Millis();
  const int line = std::clamp(Millis() - player.countdownStart, 0, kCountdownMillis) / kLineMillis;
  if (line == kLastLine) player.countdownExpired = 1;
  DrawText(kLineX[n - 1], kLineY, kCountdownLines[n - 1][line], MakeColor(255, 255, 255), 0);

  UpdateBombButtonHeld(player, PadState(n));
  if (KeyPressedOnce(kJoinKey[n - 1]) || player.bombButtonHeld == 1) JoinPlayer(n);
}

}  // namespace

void DrawJoinCountdown(int n) {
  if (n < 1 || n > kPlayerCount) return;
  SetFontFace(kFontFace, -1);
  SetFontSize(18);
  if (players[n - 1].presence == kOutOfPlay) RunCountdown(n);
  if (players[0].countdownExpired == 1 && players[1].countdownExpired == 1) {
    session.gameOverPending = 1;
  }
}
