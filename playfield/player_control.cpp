// One control step of a player: walking with the corner assist, laying,
// and the charge that kicks a bomb or turns it into a laser.
#include "base/asset_slots.h"
#include "base/program_state.h"
#include "kit/kit.h"
#include "kit/scancodes.h"
#include "playfield/playfield.h"

namespace {

struct PlayerKeys {
  int up, down, left, right, bomb;
};
constexpr PlayerKeys kKeys[kPlayerCount] = {
    {kKeyT, kKeyG, kKeyF, kKeyH, kKeyZ},
    {kKeyArrowUp, kKeyArrowDown, kKeyArrowLeft, kKeyArrowRight, kKeyEnter},
};

constexpr int kChargeStepsPerFrame = 4;
constexpr int kChargeIdle = 0;
constexpr int kChargeCharging = 1;
constexpr int kChargeReleased = 2;
// Offsets strictly inside (-8, 8), exact alignment and "nothing hit" leave no
// corner to slide around.
constexpr int kNearLimit = 8;
constexpr int kSlideLimit = 40;

// The direction pressed, up before down before left before right; -1 for none.
int PressedDirection(const PlayerKeys& keys, int pad) {
  const int keyOf[4] = {keys.up, keys.down, keys.left, keys.right};
  const int padBit[4] = {kPadUp, kPadDown, kPadLeft, kPadRight};
  for (int direction = 0; direction < 4; ++direction) {
    if (KeyDown(keyOf[direction]) || (pad & padBit[direction])) return direction;
  }
  return -1;
}

void Step(PlayerRecord& player, int direction) {
  player.x += kDirDx[direction] * player.speed;
  player.y += kDirDy[direction] * player.speed;
  player.moved = 1;
  player.state = kPlayerWalking;
}

bool WayFree(const PlayerRecord& player, int direction) {
  return ProbeWalls(player.x, player.y, player.speed, direction) == 0 &&
         ProbeBombs(player.x, player.y, player.speed, direction) == 0;
}

bool Near(int offset) {
  return (offset > -kNearLimit && offset < kNearLimit) || offset == kExactAlignment;
}

// Across direction: right for up and down, down for left and right.
int PositiveSide(int direction) { return direction <= 1 ? 3 : 1; }
int NegativeSide(int direction) { return direction <= 1 ? 2 : 0; }

void Walk(PlayerRecord& player, int direction) {
  player.facing = direction;
  const int a = ProbeWalls(player.x, player.y, player.speed, direction);
  const int b = ProbeBombs(player.x, player.y, player.speed, direction);
  if (a == 0 && b == 0) {
    Step(player, direction);
    return;
  }
  if (Near(a) && Near(b)) return;
  // Corner assist: slide along the obstacle's edge towards its nearer corner.
  int slide;
  if (a >= -kNearLimit && b >= -kNearLimit) {
    slide = PositiveSide(direction);
  } else if (a <= kSlideLimit && b <= kSlideLimit) {
    slide = NegativeSide(direction);
  } else {
    return;
  }
  player.facing = slide;
  if (WayFree(player, slide)) Step(player, slide);
}

void LayBomb(PlayerRecord& player, int n) {
  if (ProbeBombs(player.x, player.y, player.speed, player.facing) != 0) return;
  if (StandingOnBomb(n) != 0) return;
  const int slot = FirstFreeBombSlot();
  if (slot < 0) return;
  player.state = kPlayerLaying;
  ClearBombSlot(slot);  // a new bomb starts from a clean slot
  BombSlot& bomb = bombs[slot];
  bomb.x = player.x;
  bomb.y = player.y;
  bomb.owner = n;
  bomb.phase = 1;
  bomb.skin = n - 1;
  PlaySound(sessionSounds.out1, kPlayBackground, 1);
}

// The bomb the player faces, searched like the probe but over every slot in
// use (exploding ones included); -1 when none.
int BombAhead(const PlayerRecord& player) {
  for (int slot = 0; slot < kBombSlots; ++slot) {
    const BombSlot& bomb = bombs[slot];
    if (bomb.owner == 0) continue;
    if (BoxAhead(player.x, player.y, player.speed, player.facing, bomb.x, bomb.y, nullptr,
                 nullptr)) {
      return slot;
    }
  }
  return -1;
}

void KickBomb(PlayerRecord& player, int n, int slot) {
  BombSlot& bomb = bombs[slot];
  bomb.kickDir = player.facing + 1;
  if (player.facing == 0) bomb.owner = n;
  bomb.phase = 2;
  player.state = kPlayerKicking;
  PlaySound(sessionSounds.kick1, kPlayBackground, 1);
}

// The laser starts at the bomb's edge nearest the player, so the beam
// covers the bomb's own box and everything beyond it.
void TurnBombIntoLaser(const PlayerRecord& player, int n, int slot) {
  const BombSlot& bomb = bombs[slot];
  const int originX[4] = {bomb.x, bomb.x, bomb.x + 32, bomb.x};
  const int originY[4] = {bomb.y + 32, bomb.y, bomb.y, bomb.y};
  if (FireLaser(playerLasers, originX[player.facing], originY[player.facing], player.facing + 1,
                n) < 0) {
    return;
  }
  PlaySound(sessionSounds.laser1, kPlayBackground, 1);
  ClearBombSlot(slot);
}

void ChargeStep(PlayerRecord& player, int n, bool buttonDown) {
  const bool bombAhead = ProbeBombs(player.x, player.y, player.speed, player.facing) != 0;
  if (bombAhead && buttonDown) {
    if (player.laserGauge == kLaserGaugeFull - 1)
      PlaySound(sessionSounds.m_max1, kPlayBackground, 1);
    player.chargeState = kChargeCharging;
    player.laserGauge =
        player.laserGauge + 1 < kLaserGaugeFull ? player.laserGauge + 1 : kLaserGaugeFull;
  } else if (!bombAhead) {
    player.laserGauge = 0;
    player.chargeState = kChargeIdle;
  }
  if (!buttonDown && player.chargeState == kChargeCharging) player.chargeState = kChargeReleased;
  if (player.chargeState != kChargeReleased) return;
  // Released: a short charge kicks the bomb ahead, a full one fires it.
  const int slot = bombAhead ? BombAhead(player) : -1;
  if (slot >= 0) {
    if (player.laserGauge < kLaserGaugeFull) {
      KickBomb(player, n, slot);
    } else {
      TurnBombIntoLaser(player, n, slot);
    }
  }
  player.laserGauge = 0;
  player.chargeState = kChargeIdle;
}

}  // namespace

void ControlPlayer(int n) {
  if (n < 1 || n > kPlayerCount) return;
  PlayerRecord& player = players[n - 1];
  const PlayerKeys& keys = kKeys[n - 1];
  const int pad = PadState(n);
  if (KeyDown(kKeyEscape)) quitRequested = 1;

  // A charging player neither walks nor turns.
  const int direction = PressedDirection(keys, pad);
  if (direction >= 0 && player.laserGauge == 0) Walk(player, direction);

  UpdateBombButtonHeld(player, pad);
  const bool freshPress = KeyPressedOnce(keys.bomb) || player.bombButtonHeld == 1;
  if (freshPress) LayBomb(player, n);

  const bool buttonDown = KeyDown(keys.bomb) || (pad & kPadBomb);
  for (int i = 0; i < kChargeStepsPerFrame; ++i) ChargeStep(player, n, buttonDown);
}
