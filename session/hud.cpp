// The heads-up display: status lines, laser gauges, the boss's health, the
// HIT counters and the score pop-ups over dying enemies.
#include <algorithm>
#include <cstdint>

#include "base/asset_slots.h"
#include "base/services.h"
#include "kit/kit.h"
#include "playfield/playfield.h"
#include "playfield/records.h"
#include "session/session_internal.h"

namespace {

constexpr int kScoreDigits = 9;
constexpr int kGaugeY = 467;
constexpr int kGaugeHeight = 10;
constexpr int kBossBarHeight = 22;

uint32_t White() { return MakeColor(255, 255, 255); }
uint32_t Red() { return MakeColor(255, 0, 0); }

void UseHudFont(int size) {
  SetFontFace(kFontFace, -1);
  SetFontSize(size);
}

// The score is kept at the cap (the capped value is stored back) and shown as
// nine digits, zeros included.
void CapScoreDigits(PlayerRecord& player, int digits[kScoreDigits]) {
  player.score = std::clamp(player.score, 0, kScoreCap);
  int rest = player.score;
  for (int i = kScoreDigits - 1; i >= 0; --i) {
    digits[i] = rest % 10;
    rest /= 10;
  }
}

// Flips a per-frame toggle and answers its value before the flip.
int TakeBlink(int32_t& blink) {
  const int before = blink;
  blink = before == 0 ? 1 : 0;
  return before;
}

// A gauge below full is the left laserGauge pixels of the red bar, drawn at
// partialX; a full one flashes red and white at fullX.
void DrawLaserGauge(PlayerRecord& player, int partialX, int fullX) {
  if (player.laserGauge < kLaserGaugeFull) {
    DrawImageRegion(partialX, kGaugeY, 0, 0, player.laserGauge, kGaugeHeight, sysImages.m_red, 1,
                    0);
    return;
  }
  const int bar = TakeBlink(player.laserGaugeBlink) == 0 ? sysImages.m_red : sysImages.m_white;
  DrawImage(fullX, kGaugeY, bar, 1);
}

void DrawBossHealth(EnemyEntry& boss) {
  DrawImage(67, 34, sysImages.boss_m_w, 1);
  DrawImageRegion(69, 36, 0, 0, std::max(0, 2 * boss.hp), kBossBarHeight, sysImages.boss_m, 1, 0);
  const uint32_t colour = TakeBlink(boss.hpBlink) == 0 ? White() : MakeColor(0, 255, 0);
  DrawTextF(310, 35, colour, "%d", boss.hp);
}

void DrawComboCounter(PlayerRecord& player, int x) {
  if (player.hitCount <= 1) return;
  const uint32_t colour = TakeBlink(player.hitBlink) == 0 ? Red() : White();
  DrawTextF(x, 34, colour, "%2d ＨＩＴ", player.hitCount);
}

}  // namespace

void DrawStatusLine() {
  UseHudFont(16);
  int digits[kScoreDigits];
  PlayerRecord& first = players[0];
  if (first.presence != kOutOfPlay) {
    DrawImage(10, 0, sysImages.pl1_st, 1);
    CapScoreDigits(first, digits);
    DrawTextF(50, 7, White(), "%2d 人   得点：%d%d%d%d%d%d%d%d%d てん", first.lives, digits[0],
              digits[1], digits[2], digits[3], digits[4], digits[5], digits[6], digits[7],
              digits[8]);
  }
  PlayerRecord& second = players[1];
  if (second.presence != kOutOfPlay) {
    DrawImage(330, 0, sysImages.pl2_st, 1);
    CapScoreDigits(second, digits);
    DrawTextF(342, 7, White(), "得点：%d%d%d%d%d%d%d%d%d てん   %2d 人  ", digits[0], digits[1],
              digits[2], digits[3], digits[4], digits[5], digits[6], digits[7], digits[8],
              second.lives);
  }
}

void DrawGaugesAndBossHealth() {
  UseHudFont(22);
  DrawImage(60, 450, sysImages.pl1_m_b, 1);
  DrawImage(444, 450, sysImages.pl2_m_b, 1);
  DrawLaserGauge(players[0], 94, 94);
  // Player 2's bar grows to the left from x = 546.
  DrawLaserGauge(players[1], 546 - players[1].laserGauge, 446);
  // Several bosses share the place; the later is drawn over the earlier.
  for (EnemyEntry& boss : enemies[kBoss]) {
    if (boss.alive != 0) DrawBossHealth(boss);
  }
}

void DrawComboCounters() {
  UseHudFont(22);
  DrawComboCounter(players[0], 10);
  DrawComboCounter(players[1], 400);
}

void DrawScorePopup(int kind, int slot) {
  if (!IsEnemySlot(kind, slot)) return;
  UseHudFont(22);
  EnemyEntry& enemy = enemies[kind][slot];
  enemy.popupY -= 1;  // rises a pixel a frame from where the enemy was hit
  if (enemy.popupOwner != 1 && enemy.popupOwner != 2) return;
  const uint32_t ownerColour = enemy.popupOwner == 1 ? Red() : MakeColor(0, 0, 255);
  const uint32_t colour = TakeBlink(enemy.popupBlink) == 0 ? ownerColour : White();
  DrawTextF(enemy.popupX, enemy.popupY, colour, "%dてん", enemy.popupPoints);
}
