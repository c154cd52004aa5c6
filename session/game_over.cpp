// The game over screen: an eight-picture animation, then the title falls in
// and bounces to rest.
#include "base/asset_slots.h"
#include "base/program_state.h"
#include "kit/kit.h"
#include "playfield/playfield.h"
#include "session/session_internal.h"

namespace {

constexpr int kFrameMillis = 300;
constexpr int kAnimationMillis = 8 * kFrameMillis;
constexpr int kBurstFrame = 2;  // the burst sound stutters through this picture
constexpr int kTitleX = 20;
constexpr int kFloorY = 240;

// The title drops from above, lands with a thud, and rises back to a top line
// that comes down with every landing: bounce heights 120, 100 ... 20, 15, 10,
// 8 ... 2, 0, twelve thuds, then rest.
struct TitleBounce {
  enum class Phase { kFalling, kRising, kRest };
  int y = -240;
  int velocity = 0;
  Phase phase = Phase::kFalling;
  int height = 120;
  int topLine = 120;

  void Land() {
    PlaySound(sessionSounds.gameov_t, kPlayBackground, 1);
    velocity = 0;
    y = kFloorY;
    const int drop = height > 20 ? 20 : height > 10 ? 5 : 2;
    height -= drop;
    topLine += drop;
    phase = Phase::kRising;
  }

  void Step() {
    if (phase == Phase::kFalling) {
      velocity += 4;
      y += velocity;
      if (y >= kFloorY) Land();
    } else if (phase == Phase::kRising) {
      velocity -= 4;
      y += velocity;
      if (y <= topLine) {
        y = topLine;
        phase = Phase::kFalling;  // the velocity is kept: it coasts up a little first
      }
    }
    if (height <= 0) {
      phase = Phase::kRest;
      y = kFloorY;
    }
  }
};

}  // namespace

void DrawGameOverFrame(int n) {
  if (n < 0 || n > 7) return;
  DrawImageStretched(0, 0, 640, 480, sideImages.gameOver[n + 1], 0);
}

void RunGameOver() {
  const int start = Millis();
  int animationStart = 0;
  int frame = 0;
  TitleBounce title;
  while (KitPumpMessages() == 0) {
    if (!BeginBlockingFrame()) break;
    if (animationStart == 0) animationStart = Millis();
    const int elapsed = Millis() - animationStart;
    if (elapsed < kAnimationMillis) {
      frame = elapsed / kFrameMillis;
      if (frame == kBurstFrame) PlaySound(sessionSounds.burst1, kPlayBackground, 1);
      DrawGameOverFrame(frame);
    } else {
      DrawGameOverFrame(frame);
      title.Step();
      DrawImage(kTitleX, title.y, sideImages.gameOver[0], 1);
    }
    EndScreenFrame();
    if (ConfirmedAfterGrace(ConfirmRule::kSessionScreen, start)) break;
  }
}
