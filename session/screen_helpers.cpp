// Input and frame ending shared by the session's blocking screens, and the
// still picture of the playfield they draw over.
#include "base/program_state.h"
#include "base/services.h"
#include "base/session_state.h"
#include "kit/kit.h"
#include "kit/scancodes.h"
#include "playfield/playfield.h"
#include "session/session_internal.h"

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

void EndScreenFrame() {
  UpdateSettingsOverlay();
  PresentFrame();
}

void ReleaseFrozenPlayfield() { ReleaseSlot(session.frozenPlayfield); }

void CaptureFrozenPlayfield() {
  ReleaseFrozenPlayfield();
  session.frozenPlayfield = MakeImage(kLogicalWidth, kLogicalHeight);
  CaptureScreen(0, 0, kLogicalWidth, kLogicalHeight, session.frozenPlayfield);
}

void ReleaseFrozenPlayfieldBeforeNextStage() {
  if (session.stageIndex < kLastStageIndex) ReleaseFrozenPlayfield();
}
