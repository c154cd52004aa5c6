#include "tests/support/soak_driver.h"

#include <cstdlib>

#include "kit/kit_headless.h"
#include "kit/scancodes.h"
#include "playfield/records.h"
#include "session/session_state.h"

namespace {

// Directions as the player's facing codes: 0 up, 1 down, 2 left, 3 right.
constexpr int kPlayerOneKeys[4] = {kKeyT, kKeyG, kKeyF, kKeyH};
constexpr int kPlayerTwoKeys[4] = {kKeyArrowUp, kKeyArrowDown, kKeyArrowLeft, kKeyArrowRight};
constexpr int kPadBits[4] = {kPadUp, kPadDown, kPadLeft, kPadRight};

// The title and the side select ignore confirms for their first second.
constexpr int kTitleConfirmFrame = 40;
constexpr int kSideHoldFrame = 75;
constexpr int kSideConfirmFrame = 90;
constexpr int kGameStartFrame = 92;

// Per mille of episodes, for a session that plays as it comes and for one that
// has switched player 1's invincibility on to get deep.
struct EpisodeWeights {
  int walk, hunt, charge, playerTwo, talk, idle, mouse, invincibility, escape, closeWindow;
};
constexpr EpisodeWeights kPlainSession = {300, 250, 80, 80, 120, 80, 50, 34, 3, 3};
constexpr EpisodeWeights kInvincibleSession = {150, 560, 60, 40, 120, 20, 44, 0, 3, 3};

}  // namespace

SoakDriver::SoakDriver(uint32_t seed) : rng_(seed) {}

void SoakDriver::EnterTitle() {
  HeadlessReleaseAllKeys();
  HeadlessSetMouseButtons(0);
  tapped_.clear();
  heldKey_ = -1;
  phase_ = Phase::kFrontEnd;
  phaseFrame_ = 0;
  titleEscapeFrame_ = Chance(3) ? 1 + Below(kSideConfirmFrame) : -1;
  quitFromTitle_ = Chance(3);
  wantedSide_ = Below(2);
}

void SoakDriver::Tap(int scanCode) {
  HeadlessSetKey(scanCode, true);
  tapped_.push_back(scanCode);
}

void SoakDriver::HoldOnly(int scanCode) {
  if (heldKey_ == scanCode) return;
  if (heldKey_ >= 0) HeadlessSetKey(heldKey_, false);
  heldKey_ = scanCode;
  if (scanCode >= 0) HeadlessSetKey(scanCode, true);
}

void SoakDriver::Step() {
  // Taps last one frame.
  for (int code : tapped_) HeadlessSetKey(code, false);
  tapped_.clear();
  HeadlessSetPad(1, 0);
  HeadlessSetPad(2, 0);
  HeadlessSetMouseButtons(0);
  ++phaseFrame_;
  if (phase_ == Phase::kFrontEnd) {
    StepFrontEnd();
  } else {
    StepGame();
  }
}

void SoakDriver::StepFrontEnd() {
  const int f = phaseFrame_;
  if (f == titleEscapeFrame_) Tap(kKeyEscape);
  // Wander over the menu items and touch the volumes before settling.
  if (f <= 28 && f % 4 == 0 && Chance(40)) {
    const int keys[] = {kKeyT, kKeyG, kKeyArrowUp, kKeyArrowDown};
    Tap(keys[Below(4)]);
  }
  if (f <= 28 && Chance(3)) HeadlessAddWheel(Below(5) - 2);
  if (f <= 28 && Chance(2)) HeadlessSetMouseButtons(1 + Below(3));
  if (f == 34) Tap(quitFromTitle_ ? kKeyG : kKeyT);
  // Confirm with Z, Enter or either pad's button.
  auto confirm = [this] {
    switch (Below(4)) {
      case 0: Tap(kKeyZ); break;
      case 1: Tap(kKeyEnter); break;
      default: HeadlessSetPad(1 + Below(2), kPadBomb); break;
    }
  };
  if (f == kTitleConfirmFrame) confirm();
  // Side select: flip about, then hold towards the wanted side.
  if (f > kTitleConfirmFrame + 5 && f < kSideHoldFrame && f % 5 == 0 && Chance(30)) {
    HoldOnly(Below(2) ? kKeyH : kKeyArrowLeft);
  }
  if (f >= kSideHoldFrame && f < kSideHoldFrame + 3) {
    if (Chance(30)) {
      HoldOnly(-1);
      HeadlessSetPad(1 + Below(2), wantedSide_ ? kPadRight : kPadLeft);
    } else {
      HoldOnly(wantedSide_ ? kKeyArrowRight : kKeyF);
    }
  }
  if (f == kSideHoldFrame + 3) HoldOnly(-1);
  if (f == kSideConfirmFrame) confirm();
  if (f == kGameStartFrame) {
    phase_ = Phase::kGame;
    phaseFrame_ = 0;
    invincibleSession_ = Chance(50);
    episodeLeft_ = 0;
  }
}

void SoakDriver::StartEpisode() {
  const EpisodeWeights& w = invincibleSession_ ? kInvincibleSession : kPlainSession;
  const std::pair<int, Episode> table[] = {
      {w.walk, Episode::kWalk},           {w.hunt, Episode::kHunt},
      {w.charge, Episode::kCharge},       {w.playerTwo, Episode::kPlayerTwo},
      {w.talk, Episode::kTalk},           {w.idle, Episode::kIdle},
      {w.mouse, Episode::kMouse},         {w.invincibility, Episode::kInvincibility},
      {w.escape, Episode::kEscape},       {w.closeWindow, Episode::kCloseWindow}};
  int total = 0;
  for (const auto& [weight, episode] : table) total += weight;
  int pick = Below(total);
  for (const auto& [weight, episode] : table) {
    if (pick < weight) {
      episode_ = episode;
      break;
    }
    pick -= weight;
  }
  // Idling long enough lets a countdown run out into the game over screen.
  episodeLeft_ = episode_ == Episode::kIdle ? 80 + Below(200) : 10 + Below(90);
  walkDir_ = Below(4);
  usePad_ = Chance(25);
  HoldOnly(-1);
  if (episode_ == Episode::kInvincibility) Tap(Chance(70) ? kKeyPageUp : kKeyPageDown);
  if (episode_ == Episode::kEscape) Tap(kKeyEscape);
  if (episode_ == Episode::kCloseWindow) HeadlessCloseWindow();
}

void SoakDriver::HoldWalk(int dir, bool pad) {
  if (pad) {
    HoldOnly(-1);
    HeadlessSetPad(1, kPadBits[dir]);
  } else {
    HoldOnly(kPlayerOneKeys[dir]);
  }
}

void SoakDriver::WalkTowardsNearestEnemy() {
  const PlayerRecord& me = players[0];
  if (me.presence != 0) {
    HoldOnly(-1);
    return;
  }
  const EnemyEntry* nearest = nullptr;
  int best = 0;
  for (int kind = 1; kind <= kEnemyKinds; ++kind) {
    for (const EnemyEntry& e : enemies[kind]) {
      if (e.alive != 1 || e.state == 3) continue;
      const int distance = std::abs(e.x - me.x) + std::abs(e.y - me.y);
      if (!nearest || distance < best) {
        nearest = &e;
        best = distance;
      }
    }
  }
  if (!nearest || Chance(15)) {
    // Walls are in the way as often as not: a random step gets round them.
    if (Below(6) == 0) walkDir_ = Below(4);
    HoldWalk(walkDir_, false);
    return;
  }
  const int dx = nearest->x - me.x;
  const int dy = nearest->y - me.y;
  if (std::abs(dx) < 40 && std::abs(dy) < 40) {
    HoldOnly(-1);
    if (Chance(25)) Tap(kKeyZ);
    return;
  }
  const bool alongX = (std::abs(dx) > std::abs(dy)) != Chance(25);
  walkDir_ = alongX ? (dx < 0 ? 2 : 3) : (dy < 0 ? 0 : 1);
  HoldWalk(walkDir_, false);
  if (Chance(3)) Tap(kKeyZ);
}

void SoakDriver::StepGame() {
  // A session that has chosen invincibility keeps it on (the latch is cleared
  // at every session start, and Page Up only counts in play frames).
  if (invincibleSession_ && session.invincibleLatch[0] == 0 && phaseFrame_ % 3 == 0) {
    Tap(kKeyPageUp);
  }
  if (--episodeLeft_ <= 0) StartEpisode();
  switch (episode_) {
    case Episode::kWalk:
      if (Below(10) == 0) walkDir_ = Below(4);
      HoldWalk(walkDir_, usePad_);
      if (Chance(4)) {
        if (usePad_) {
          HeadlessSetPad(1, kPadBomb);
        } else {
          Tap(kKeyZ);
        }
      }
      break;
    case Episode::kHunt:
      WalkTowardsNearestEnemy();
      break;
    case Episode::kCharge:
      // Held bomb button: lays a bomb, then charges it into a laser on release.
      if (usePad_) {
        HeadlessSetPad(1, kPadBomb);
      } else {
        HoldOnly(kKeyZ);
      }
      break;
    case Episode::kPlayerTwo:
      if (Below(10) == 0) walkDir_ = Below(4);
      if (usePad_) {
        HeadlessSetPad(2, kPadBits[walkDir_] | (Chance(5) ? kPadBomb : 0));
      } else {
        HoldOnly(kPlayerTwoKeys[walkDir_]);
        if (Chance(5)) Tap(kKeyEnter);
      }
      break;
    case Episode::kTalk:
      if (phaseFrame_ % 4 == 0) Tap(Chance(50) ? kKeyZ : kKeyEnter);
      if (Chance(3)) Tap(kKeyW);
      if (Chance(1)) Tap(kKeyQ);
      break;
    case Episode::kMouse:
      if (Chance(20)) HeadlessAddWheel(Below(7) - 3);
      if (Chance(30)) HeadlessSetMouseButtons(1 + Below(3));
      break;
    case Episode::kIdle:
    case Episode::kInvincibility:
    case Episode::kEscape:
    case Episode::kCloseWindow:
      break;
  }
}
