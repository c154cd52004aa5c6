// What a hit on an enemy is worth: the combo doubles the points of every hit
// that follows the previous one within two seconds.
#include <algorithm>
#include <cstdint>

#include "kit/kit.h"
#include "playfield/playfield.h"
#include "playfield/records.h"

namespace {

// Points of kinds 1..6; the boss is worth 1 on every hit, lethal or not.
constexpr int kBasePoints[kEnemyKinds + 1] = {0, 100, 200, 300, 400, 500, 1};
// The multiplier doubles on the 2nd to the 11th hit of a combo (up to 1024).
constexpr int kLastDoublingHitCount = 10;
constexpr int kMaxHitCount = 99;

void AdvanceCombo(PlayerRecord& player, int now) {
  if (now - player.lastHitTime < kComboWindowMillis) {
    if (player.hitCount <= kLastDoublingHitCount) player.hitMultiplier *= 2;
    player.hitCount = std::min(player.hitCount + 1, kMaxHitCount);
  } else {
    player.hitMultiplier = 1;
    player.hitCount = 1;
  }
  player.lastHitTime = now;
}

}  // namespace

void AwardEnemyHit(int player, int kind, int slot) {
  if (player < 1 || player > kPlayerCount) return;
  if (kind < 1 || kind > kEnemyKinds || slot < 0 || slot >= kEnemySlots) return;
  PlayerRecord& scorer = players[player - 1];
  EnemyEntry& enemy = enemies[kind][slot];

  AdvanceCombo(scorer, Millis());
  const int64_t points = int64_t{kBasePoints[kind]} * scorer.hitMultiplier;
  // Summed wide so that no run of hits can wrap the 32-bit field past the cap.
  scorer.score = static_cast<int32_t>(std::clamp<int64_t>(scorer.score + points, 0, kScoreCap));

  enemy.popupPoints = static_cast<int32_t>(points);
  enemy.popupX = enemy.x;
  enemy.popupY = enemy.y;
  // The blast has already applied the hit: a boss shows its pop-up only for
  // the hit that killed it.
  if (kind != kBoss || enemy.killed == 1) enemy.popupOwner = player;
}

void ExpireCombos() {
  const int now = Millis();
  for (PlayerRecord& player : players) {
    if (now - player.lastHitTime >= kComboWindowMillis) {
      player.hitMultiplier = 1;
      player.hitCount = 1;
    }
  }
}
