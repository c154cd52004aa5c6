// Input and frame ending shared by the session's blocking screens, and the
// still picture of the playfield they draw over.
#include "base/services.h"
#include "base/program_state.h"
#include "kit/kit.h"
#include "kit/scancodes.h"
#include "playfield/records.h"
#include "session/session_internal.h"
#include "base/session_state.h"

void UpdateBombButtonHeld(PlayerRecord& player, int padBits) {
  player.bombButtonHeld = (padBits & kPadBomb) != 0 ? player.bombButtonHeld + 1 : 0;
}

void UpdateBothBombButtons() {
  UpdateBombButtonHeld(players[0], PadState(1));
  UpdateBombButtonHeld(players[1], PadState(2));
}

bool BeginBlockingFrame() {
  if (KeyDown(kKeyEscape)) {
    quitRequested = 1;
    return false;
  }
  UpdateBothBombButtons();
  ClearScreen();
  return true;
}

bool ConfirmPressed() {
  // Both keys are asked every time so that each keeps its own press memory.
  const bool zPressed = KeyPressedOnce(kKeyZ);
  const bool enterPressed = KeyPressedOnce(kKeyEnter);
  return zPressed || enterPressed || players[0].bombButtonHeld == 1 ||
         players[1].bombButtonHeld == 1;
}

bool ConfirmedAfterGrace(int screenStart) {
  constexpr int kConfirmGraceMillis = 1000;
  return ConfirmPressed() && Millis() - screenStart > kConfirmGraceMillis;
}

void EndScreenFrame() {
  UpdateSettingsOverlay();
  PresentFrame();
}

void ReleaseFrozenPlayfield() {
  ReleaseHandle(session.frozenPlayfield);
  session.frozenPlayfield = -1;
}

void CaptureFrozenPlayfield() {
  ReleaseFrozenPlayfield();
  session.frozenPlayfield = MakeImage(kLogicalWidth, kLogicalHeight);
  CaptureScreen(0, 0, kLogicalWidth, kLogicalHeight, session.frozenPlayfield);
}

void ReleaseFrozenPlayfieldBeforeNextStage() {
  if (session.stageIndex < kLastStageIndex) ReleaseFrozenPlayfield();
}
