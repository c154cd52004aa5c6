// The volume overlay: mouse wheel and buttons change the music and sound volumes.
#include <algorithm>
#include <cstdint>

#include "base/asset_slots.h"
#include "base/services.h"
#include "kit/kit.h"

int bgmShowFrames = 0;
int seShowFrames = 0;

namespace {

constexpr int kWheelStep = 25;
constexpr int kButtonStep = 5;
constexpr int kMouseLeft = 1;
constexpr int kMouseRight = 2;

// The television-style readout: the big label in the top-right corner, the
// percentage and a bar growing up from y 430.
void DrawReadout(int textX, int barX, uint32_t colour, const char* format, int volume) {
  SetFontSize(40);
  DrawText(490, 10, "ビデオ", MakeColor(0, 255, 0), 0);
  SetFontSize(20);
  DrawTextF(textX, 430, colour, format, volume * 100 / kVolumeMax);
  const int top = static_cast<int>(430 - volume * 1.5);
  DrawBox(barX, top, barX + 50, 430, colour, 1);
}

// A stored volume may be anything a file held; the sum is taken wide so that
// even a garbage value lands in range instead of overflowing.
int32_t ChangedVolume(int32_t volume, int64_t step) {
  return static_cast<int32_t>(std::clamp<int64_t>(volume + step, 0, kVolumeMax));
}

}  // namespace

void UpdateSettingsOverlay() {
  const int notches = WheelDelta(1);
  if (notches != 0) {
    saveImage.bgmVolume = ChangedVolume(saveImage.bgmVolume, int64_t{kWheelStep} * notches);
    WriteSaveFile();
    bgmShowFrames = kReadoutFrames;
    SetSoundVolume(saveImage.bgmVolume, musicHandle);
  }
  if (bgmShowFrames > 0) {
    --bgmShowFrames;
    DrawReadout(510, 570, MakeColor(0, 255, 0), "BGM音量%3d％", saveImage.bgmVolume);
  }

  const int buttons = MouseButtons();
  if (buttons & (kMouseLeft | kMouseRight)) {
    // Both buttons together count as the left one.
    const int step = (buttons & kMouseLeft) ? kButtonStep : -kButtonStep;
    saveImage.seVolume = ChangedVolume(saveImage.seVolume, step);
    WriteSaveFile();
    seShowFrames = kReadoutFrames;
    ApplySoundEffectVolume();
  }
  if (seShowFrames > 0) {
    --seShowFrames;
    DrawReadout(0, 20, MakeColor(255, 0, 0), "SE音量%3d％", saveImage.seVolume);
  }
}
