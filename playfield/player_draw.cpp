// The player sprite in each state.
#include "base/asset_slots.h"
#include "kit/kit.h"
#include "playfield/player_life.h"
#include "playfield/playfield.h"

namespace {

// The walk cycle is four 32-pixel-wide frames side by side in one image, each held for nine drawn
// frames, so walkCounter runs 0..35 and then wraps to 0.
constexpr int kWalkFrames = 4;
constexpr int kDrawnFramesPerWalkFrame = 9;

// While invincible the pose alternates every drawn frame with its
// invincible look.
int BlinkingPose(PlayerRecord& player, int pose, int invinciblePose) {
  if (player.invincible != 1) return pose;
  const int chosen = player.blink == 0 ? pose : invinciblePose;
  player.blink = player.blink == 0 ? 1 : 0;
  return chosen;
}

}  // namespace

void DrawPlayer(int n) {
  if (n < 1 || n > kPlayerCount) return;
  PlayerRecord& player = players[n - 1];
  if (player.state == kPlayerDying) {
    DrawDeathAndRespawn(n);
    return;
  }
  // Dying is handled above. Any other state outside walking..laying, or a facing outside 0..3
  // (which would index past the four poses per state), draws nothing.
  if (player.state < kPlayerWalking || player.state > kPlayerLaying || player.facing < 0 ||
      player.facing > 3)
    return;
  const int* poses = sideImages.player[n - 1];
  if (player.state == kPlayerKicking) {
    const int pose =
        BlinkingPose(player, kPoseKickUp + player.facing, kPoseInvKickUp + player.facing);
    DrawImageRegion(player.x, player.y, 0, 0, 32, 32, poses[pose], 1, 0);
    return;
  }
  // The frame is read before the counter advances, and the counter moves only after a control step
  // has set moved. For example, walkCounter 20 gives frame 2, drawn from source x 64.
  const int frame = player.walkCounter / kDrawnFramesPerWalkFrame;
  if (player.moved == 1) {
    player.walkCounter = (player.walkCounter + 1) % (kWalkFrames * kDrawnFramesPerWalkFrame);
    player.moved = 0;
  }
  const int pose =
      BlinkingPose(player, kPoseWalkUp + player.facing, kPoseInvWalkUp + player.facing);
  DrawImageRegion(player.x, player.y, 32 * frame, 0, 32, 32, poses[pose], 1, 0);
}
