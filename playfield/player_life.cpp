// A player's death, respawn and the invincibility that follows it.
#include "playfield/player_life.h"

#include "base/asset_slots.h"
#include "kit/kit.h"
#include "playfield/playfield.h"

namespace {

constexpr int kDeathDisplayMs = 1000;
constexpr int kInvincibilityMs = 5000;

bool ValidPlayer(int n) { return n >= 1 && n <= kPlayerCount; }

}  // namespace

void KillPlayer(int n) {
  if (!ValidPlayer(n)) return;
  PlayerRecord& player = players[n - 1];
  player.state = kPlayerDying;
  player.presence = kLeavingPlay;
  player.invincibleTimed = 1;
}

void UpdateInvincibility() {
  const int now = Millis();
  for (PlayerRecord& player : players) {
    if (player.invincibleTimed != 1 || player.presence != kInPlay || player.invincible != 1)
      continue;
    if (player.timer == 0) player.timer = now;
    if (now - player.timer >= kInvincibilityMs) {
      player.timer = 0;
      player.invincible = 0;
      player.invincibleTimed = 0;
    }
  }
}

// The death picture shows for 1000 ms; then the player comes back where he
// died, blinking, or leaves play when no life is left.
void DrawDeathAndRespawn(int n) {
  PlayerRecord& player = players[n - 1];
  const int now = Millis();
  if (player.timer == 0) {
    PlaySound(n == 1 ? sessionSounds.pl1_ded : sessionSounds.pl2_ded, kPlayBackground, 1);
    player.timer = now;
  }
  if (now - player.timer < kDeathDisplayMs) {
    DrawImage(player.x, player.y, sideImages.player[n - 1][kPoseDead], 1);
    return;
  }
  player.timer = 0;
  if (player.lives > 0) {
    player.lives -= 1;
    player.invincible = 1;
    player.presence = kInPlay;
    player.state = kPlayerKicking;  // shows the kick pose until his first step
  } else {
    player.presence = kOutOfPlay;
    player.state = kPlayerOut;
  }
}
