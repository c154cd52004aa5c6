// Bomb fuses and blast timers.
#include "kit/kit.h"
#include "playfield/playfield.h"

namespace {

constexpr int kWarningMs = 3000;
constexpr int kFastTickFrames = 8;  // the ticking animation's cycle once the warning is on

void AdvanceBlast(int slot, int now) {
  BombSlot& bomb = bombs[slot];
  const int age = now - bomb.blastStart;
  if (age >= kBlastMillis) {
    ClearBombSlot(slot);
    return;
  }
  bomb.phase = kBurstPhase + age / kBlastFrameMillis;
}

}  // namespace

int FirstFreeBombSlot() {
  for (int slot = 0; slot < kBombSlots; ++slot) {
    if (bombs[slot].owner == 0) return slot;
  }
  return -1;
}

bool CanBeSetOff(const BombSlot& bomb) {
  return bomb.exploding == 0 && bomb.ignite == 0 && bomb.x != 0 && bomb.y != 0;
}

void SetOffBomb(BombSlot& bomb, int owner, int now) {
  bomb.owner = owner;
  bomb.blastStart = now;
  bomb.ignite = 1;
  bomb.exploding = 1;
}

void UpdateBombTimers() {
  const int now = Millis();
  for (BombSlot& bomb : bombs) {
    if (bomb.owner == 0 || bomb.exploding != 0 || bomb.ignite != 0) continue;
    // The fuse starts in the frame the bomb is laid and keeps running while
    // the bomb slides.
    if (bomb.fuseStart == 0) {
      bomb.fuseStart = now;
      bomb.phase = 1;
    }
    const int age = now - bomb.fuseStart;
    if (age >= kWarningMs && bomb.warning == 0) {
      bomb.warning = 1;
      if (bomb.animCounter >= kFastTickFrames) bomb.animCounter = 0;
    }
    if (age >= kFuseMillis) {
      bomb.exploding = 1;
      bomb.blastStart = now;
      bomb.phase = kBurstPhase;
    }
  }
  for (int slot = 0; slot < kBombSlots; ++slot) {
    BombSlot& bomb = bombs[slot];
    // A bomb set off by a blast, a kick stop or a laser explodes at once.
    const bool setOff = bomb.ignite == 1;
    const bool burning = bomb.owner != 0 && bomb.exploding == 1 && bomb.blastStart != 0;
    if (setOff) bomb.exploding = 1;
    if (setOff || burning) AdvanceBlast(slot, now);
  }
}
