// The stage clear screen: the last frame of the stage spins and pulses under
// a flashing banner until a player confirms.
#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/session_state.h"
#include "kit/kit.h"
#include "playfield/playfield.h"
#include "session/session_internal.h"

namespace {

constexpr int kCentreX = 320;
constexpr int kCentreY = 240;
constexpr const int* kBanners[] = {&sysImages.clear_r, &sysImages.clear_b, &sysImages.clear_w};

// The picture's size swings between 1x and 5x: s runs 100 down to 0, up to
// 200, and back, 2 a frame; the angle only ever decreases.
struct Spin {
  int scale = 100;
  bool shrinking = true;
  double angle = 0;

  void Step() {
    angle -= 6;
    scale += shrinking ? -2 : 2;
    if (shrinking && scale <= 0) shrinking = false;
    if (!shrinking && scale >= 200) shrinking = true;
  }
};

}  // namespace

void RunStageClear() {
  CaptureFrozenPlayfield();
  StopSound(sessionSounds.walk1);
  StopSound(sessionSounds.walk1b);

  const int start = Millis();
  Spin spin;
  int banner = 0;
  while (KitPumpMessages() == 0) {
    if (!BeginBlockingFrame()) break;
    const double factor = spin.scale / 50 + 1;
    DrawImageRotated(kCentreX, kCentreY, kCentreX, kCentreY, factor, factor, spin.angle,
                     session.frozenPlayfield, 1, 0);
    spin.Step();
    DrawImage(120, 175, *kBanners[banner], 1);
    banner = (banner + 1) % 3;
    EndScreenFrame();
    if (ConfirmedAfterGrace(ConfirmRule::kSessionScreen, start)) break;
  }
  ReleaseFrozenPlayfieldBeforeNextStage();
}
