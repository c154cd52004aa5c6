// The walking sound, restarted every 3500 ms while a player keeps walking.
#include "base/asset_slots.h"
#include "kit/kit.h"
#include "playfield/playfield.h"

namespace {

constexpr int kStepSoundMs = 3500;

}  // namespace

void UpdateFootsteps() {
  const int now = Millis();
  // Each player has his own handle so the two sounds start and stop apart.
  const int sounds[kPlayerCount] = {sessionSounds.walk1, sessionSounds.walk1b};
  for (int i = 0; i < kPlayerCount; ++i) {
    PlayerRecord& player = players[i];
    if (player.moved == 1 && player.presence == kInPlay && player.state == kPlayerWalking) {
      if (player.stepSoundStart == 0) player.stepSoundStart = now;
      if (player.stepSoundOn == 0 || now - player.stepSoundStart >= kStepSoundMs) {
        PlaySound(sounds[i], kPlayBackground, 1);
        player.stepSoundOn = 1;
        player.stepSoundStart = 0;
      }
    } else {
      StopSound(sounds[i]);
      player.stepSoundOn = 0;
      player.stepSoundStart = 0;
    }
  }
}
