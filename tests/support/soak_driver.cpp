// The soak's random input.
#include "tests/support/soak_driver.h"

#include <cstdlib>

#include "base/session_state.h"
#include "kit/kit_headless.h"
#include "kit/scancodes.h"
#include "playfield/records.h"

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
// Longer than the join-in countdown's five seconds.
constexpr int kGiveUpFrames = 220;

// Per mille of episodes, for a session that plays as it comes and for one that
// has switched player 1's invincibility on to get deep.
struct EpisodeWeights {
  int walk, hunt, charge, standOnBomb, playerTwo, talk, idle, mouse, invincibility, escape,
      closeWindow;
};
constexpr EpisodeWeights kPlainSession = {250, 200, 80, 140, 60, 100, 80, 50, 10, 3, 3};
constexpr EpisodeWeights kInvincibleSession = {100, 660, 40, 0, 40, 100, 20, 36, 0, 1, 1};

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
      case 0:
        Tap(kKeyZ);
        break;
      case 1:
        Tap(kKeyEnter);
        break;
      default:
        HeadlessSetPad(1 + Below(2), kPadBomb);
        break;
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
    invincibleSession_ = Chance(30);
    invincibleFramesLeft_ = 6000 + Below(8000);
    twoPlayers_ = Chance(30);
    givingUpFramesLeft_ = 0;
    episodeLeft_ = 0;
  }
}

void SoakDriver::StartEpisode() {
  const EpisodeWeights& w = invincibleSession_ ? kInvincibleSession : kPlainSession;
  const std::pair<int, Episode> table[] = {{w.walk, Episode::kWalk},
                                           {w.hunt, Episode::kHunt},
                                           {w.charge, Episode::kCharge},
                                           {w.standOnBomb, Episode::kStandOnBomb},
                                           {w.playerTwo, Episode::kPlayerTwo},
                                           {w.talk, Episode::kTalk},
                                           {w.idle, Episode::kIdle},
                                           {w.mouse, Episode::kMouse},
                                           {w.invincibility, Episode::kInvincibility},
                                           {w.escape, Episode::kEscape},
                                           {w.closeWindow, Episode::kCloseWindow}};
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
  // Idling long enough lets a countdown run out into the game over screen;
  // standing on one's own bomb until it bursts uses up lives.
  episodeLeft_ = episode_ == Episode::kIdle          ? 80 + Below(200)
                 : episode_ == Episode::kStandOnBomb ? 180
                                                     : 10 + Below(90);
  walkDir_ = Below(4);
  usePad_ = Chance(25);
  HoldOnly(-1);
  if (episode_ == Episode::kStandOnBomb) Tap(kKeyZ);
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

void SoakDriver::PressBomb(bool hold) {
  if (usePad_) {
    HeadlessSetPad(1, kPadBomb);
  } else if (hold) {
    HoldOnly(kKeyZ);
  } else {
    Tap(kKeyZ);
  }
}

void SoakDriver::WalkTowardsNearestEnemy() {
  const PlayerRecord& me = players[0];
  if (me.presence != kInPlay) {
    HoldOnly(-1);
    return;
  }
  const EnemyEntry* nearest = nullptr;
  int best = 0;
  for (int kind = 1; kind <= kEnemyKinds; ++kind) {
    for (const EnemyEntry& e : enemies[kind]) {
      if (e.alive != 1 || e.state == kEnemyDying) continue;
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
  const bool stuck = me.x == lastX_ && me.y == lastY_;
  lastX_ = me.x;
  lastY_ = me.y;
  if (stuck && detourLeft_ == 0 && heldKey_ >= 0) {
    detourLeft_ = 8 + Below(24);
    walkDir_ = walkDir_ < 2 ? 2 + Below(2) : Below(2);
  }
  if (detourLeft_ > 0) {
    --detourLeft_;
    HoldWalk(walkDir_, false);
    if (Chance(4)) Tap(kKeyZ);
    return;
  }
  // Enemies walk out of one bomb's reach within its fuse, so near one the
  // hunter strews bombs, and the blasts chain.
  const bool near = std::abs(dx) < 96 && std::abs(dy) < 96;
  if (near && Chance(12)) Tap(kKeyZ);
  if (std::abs(dx) < 24 && std::abs(dy) < 24) {
    HoldOnly(-1);
    return;
  }
  const bool alongX = (std::abs(dx) > std::abs(dy)) != Chance(25);
  walkDir_ = alongX ? (dx < 0 ? 2 : 3) : (dy < 0 ? 0 : 1);
  HoldWalk(walkDir_, false);
}

void SoakDriver::StepGame() {
  // A session that has chosen invincibility keeps it on, and switches it off
  // when its time is up (the latch is cleared at every session start, and
  // Page Up only counts in play frames).
  if (invincibleSession_ && --invincibleFramesLeft_ <= 0) invincibleSession_ = false;
  const bool latched = session.invincibleLatch[0] != 0;
  if (invincibleSession_ != latched && phaseFrame_ % 3 == 0) Tap(kKeyPageUp);
  const bool bothOut = players[0].presence == kOutOfPlay && players[1].presence == kOutOfPlay;
  if (bothOut && !bothWereOut_ && Chance(70)) givingUpFramesLeft_ = kGiveUpFrames;
  bothWereOut_ = bothOut;
  if (givingUpFramesLeft_ > 0) {
    --givingUpFramesLeft_;
    HoldOnly(-1);
    return;
  }
  if (--episodeLeft_ <= 0) StartEpisode();
  switch (episode_) {
    case Episode::kWalk:
      if (Below(10) == 0) walkDir_ = Below(4);
      HoldWalk(walkDir_, usePad_);
      // On the pad the thumb leaves the direction for the button a moment.
      if (Chance(4)) PressBomb(false);
      break;
    case Episode::kHunt:
      WalkTowardsNearestEnemy();
      break;
    case Episode::kCharge:
      // Held bomb button: lays a bomb, then charges it into a laser on release.
      PressBomb(true);
      break;
    case Episode::kPlayerTwo:
      if (Below(10) == 0) walkDir_ = Below(4);
      if (usePad_) {
        HeadlessSetPad(2, kPadBits[walkDir_] | (twoPlayers_ && Chance(5) ? kPadBomb : 0));
      } else {
        HoldOnly(kPlayerTwoKeys[walkDir_]);
        if (twoPlayers_ && Chance(5)) Tap(kKeyEnter);
      }
      break;
    case Episode::kTalk:
      // Enter also brings player 2 in, which holds off the game over.
      if (phaseFrame_ % 4 == 0) Tap(twoPlayers_ && Chance(15) ? kKeyEnter : kKeyZ);
      if (Chance(3)) Tap(kKeyW);
      if (Chance(1)) Tap(kKeyQ);
      break;
    case Episode::kMouse:
      if (Chance(20)) HeadlessAddWheel(Below(7) - 3);
      if (Chance(30)) HeadlessSetMouseButtons(1 + Below(3));
      break;
    case Episode::kStandOnBomb:
    case Episode::kIdle:
    case Episode::kInvincibility:
    case Episode::kEscape:
    case Episode::kCloseWindow:
      break;
  }
}
