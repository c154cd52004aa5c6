// The players' bomb-button counters and the confirm every screen reads from
// them and from Z and Enter.
#include "base/program_state.h"
#include "kit/kit.h"
#include "kit/scancodes.h"
#include "playfield/playfield.h"

void UpdateBombButtonHeld(PlayerRecord& player, int padBits) {
  player.bombButtonHeld = (padBits & kPadBomb) != 0 ? player.bombButtonHeld + 1 : 0;
}

bool ConfirmPressed(ConfirmRule rule) {
  if (rule == ConfirmRule::kMenu) {
    return KeyPressedOnce(kKeyZ) || KeyPressedOnce(kKeyEnter) || players[0].bombButtonHeld > 0 ||
           players[1].bombButtonHeld > 0;
  }
  const bool zPressed = KeyPressedOnce(kKeyZ);
  const bool enterPressed = KeyPressedOnce(kKeyEnter);
  return zPressed || enterPressed || players[0].bombButtonHeld == 1 ||
         players[1].bombButtonHeld == 1;
}

bool ConfirmedAfterGrace(ConfirmRule rule, int screenStart) {
  return ConfirmPressed(rule) && Millis() - screenStart > kConfirmGraceMillis;
}
