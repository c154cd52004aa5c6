// The settings overlay through the running game: wheel and buttons change
// the volumes within 0..250, apply them, save them and show the readouts.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/services.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "tests/support/headless_game.h"

namespace {

// The first int (music) or the second (effects) of SAVE.DAT once the writes
// asked for so far are done; -1 if no file.
int SavedVolume(int index) {
  KitFinishFileWrites();
  std::ifstream in(kSaveFileName, std::ios::binary);
  char bytes[412];
  if (!in.read(bytes, sizeof bytes)) return -1;
  int32_t value;
  std::memcpy(&value, bytes + 4 * index, 4);
  return value;
}

// The bottom row of a readout's bar (logical y 429), in window pixels.
uint32_t BarBottomPixel(int logicalX) { return HeadlessPixel(2 * logicalX, 2 * 429); }

TEST(SettingsOverlay, WheelSetsTheMusicVolumeInStepsOf25WithinRange) {
  struct Case {
    int start, notches, expected;
  };
  for (const Case c : {Case{10, -1, 0}, Case{240, 2, 250}, Case{128, 1, 153}, Case{300, 1, 250}}) {
    SCOPED_TRACE(c.start);
    RunHeadlessGame([&](int frame) {
      if (frame == 2) {
        EXPECT_FALSE(std::filesystem::exists(kSaveFileName));  // nothing written until a change
        saveImage.bgmVolume = c.start;
        HeadlessAddWheel(c.notches);
      }
      if (frame == 3) {
        EXPECT_EQ(saveImage.bgmVolume, c.expected);
        EXPECT_EQ(SavedVolume(0), c.expected);
        EXPECT_EQ(SavedVolume(1), 128);
        EXPECT_EQ(HeadlessSoundVolume(musicHandle), c.expected);
        EXPECT_EQ(bgmShowFrames, kReadoutFrames - 1);
        EXPECT_EQ(BarBottomPixel(595) == 0x00ff00u, c.expected > 0);
        HeadlessCloseWindow();
      }
    });
  }
}

// Holding a button changes the effects volume by 5 in every frame and saves
// it every frame, even when the value is already at its limit.
TEST(SettingsOverlay, ButtonsSetTheEffectsVolumeEveryFrameTheyAreHeld) {
  struct Case {
    const char* name;
    int start, buttons, expected;
  };
  const Case cases[] = {
      {"left raises", 100, 1, 115},
      {"both buttons raise", 128, 3, 143},
      {"right lowers and stops at 0", 8, 2, 0},
      {"left at the top stays 250", 250, 1, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunHeadlessGame([&](int frame) {
      if (frame == 2) {
        saveImage.seVolume = c.start;
        HeadlessSetMouseButtons(c.buttons);
      }
      if (frame >= 3 && frame <= 5) {
        KitFinishFileWrites();
        EXPECT_TRUE(std::filesystem::remove(kSaveFileName)) << "frame " << frame;
        EXPECT_EQ(seShowFrames, kReadoutFrames - 1);
      }
      if (frame == 5) {
        EXPECT_EQ(saveImage.seVolume, c.expected);
        EXPECT_EQ(HeadlessSoundVolume(hitSound), c.expected);
        EXPECT_EQ(HeadlessSoundVolume(startSound), c.expected);
        EXPECT_EQ(BarBottomPixel(45) == 0xff0000u, c.expected > 0);
        HeadlessCloseWindow();
      }
    });
  }
}

TEST(SettingsOverlay, ReadoutsDisappearAfter45Frames) {
  RunHeadlessGame([](int frame) {
    if (frame == 2) {
      saveImage.bgmVolume = 250;
      HeadlessAddWheel(1);
      HeadlessSetMouseButtons(1);
    }
    if (frame == 3) HeadlessSetMouseButtons(0);
    if (frame == 3 + kReadoutFrames - 1) {
      EXPECT_EQ(BarBottomPixel(595), 0x00ff00u);
      EXPECT_EQ(BarBottomPixel(45), 0xff0000u);
    }
    if (frame == 3 + kReadoutFrames) {
      EXPECT_NE(BarBottomPixel(595), 0x00ff00u);
      EXPECT_NE(BarBottomPixel(45), 0xff0000u);
      HeadlessCloseWindow();
    }
  });
}

}  // namespace
