// The prologue: a tall picture scrolled up once before the first talk scene
// of a game.
#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/services.h"
#include "kit/kit.h"
#include "kit/scancodes.h"
#include "playfield/playfield.h"
#include "session/session_internal.h"

namespace {
constexpr int kScrollStep = 4;
}  // namespace

void RunPrologue() {
  const int start = Millis();
  // From below the screen until its top is 480 px above it: 240 frames.
  for (int y = kLogicalHeight; y > -kLogicalHeight && KitPumpMessages() == 0; y -= kScrollStep) {
    if (KeyDown(kKeyEscape)) quitRequested = 1;
    if (quitRequested == 1) break;
    UpdateBothBombButtons();
    if (ConfirmedAfterGrace(ConfirmRule::kSessionScreen, start)) break;
    ClearScreen();
    DrawImage(0, y, sideImages.prologue, 1);
    PresentFrame();  // no settings overlay on this screen
  }
  // Shown once per session.
  ReleaseSlot(sideImages.prologue);
}
