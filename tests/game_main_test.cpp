// The program entry: how it configures and starts the kit, reads SAVE.DAT,
// and ends.
#include "program/game_main.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/services.h"
#include "kit/kit_headless.h"
#include "kit/kit_internal.h"
#include "tests/support/headless_game.h"

namespace {

// Reads the file as raw bytes; a file that cannot be opened yields an empty string, because the
// stream iterators then start at their end.
std::string FileBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GameMain, ConfiguresAWindowOfTheGivenSizeAndEndsWithZeroWhenClosed) {
  for (const auto& [width, height] : {std::pair{1280, 960}, std::pair{800, 600}}) {
    int frames = 0;
    const int code = RunHeadlessGame(
        [&](int frame) {
          frames = frame;
          // Closing at frame 3 ends the game loop, so `frames` ends at 3 and the program returns
          // 0; the config checked below is the one the run just set up.
          if (frame == 3) HeadlessCloseWindow();
        },
        width, height);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(frames, 3);
    const kit::Config& config = kit::config();
    EXPECT_EQ(config.title, "ルミナスタ ボンバリオ　～体験版～");
    EXPECT_EQ(config.width, width);
    EXPECT_EQ(config.height, height);
    EXPECT_TRUE(config.windowed);
    EXPECT_TRUE(config.runInBackground);
    EXPECT_FALSE(config.logEnabled);
  }
}

TEST(GameMain, AKitThatCannotStartEndsTheProgramWithMinusOne) {
  int frames = 0;
  // The last argument runs before the game starts and makes the kit's start fail, so no frame
  // callback ever runs and `frames` stays 0.
  const int code = RunHeadlessGame([&](int frame) { frames = frame; }, 1280, 960,
                                   [] { HeadlessSetInitFails(true); });
  EXPECT_EQ(code, -1);
  EXPECT_EQ(frames, 0);
}

// The saved volumes replace the defaults before the first screen, and
// starting writes nothing.
TEST(GameMain, StartsWithTheSavedVolumes) {
  // The expected SAVE.DAT bytes are the defaults with both volumes changed; the setup lambda
  // writes these same bytes before the game starts.
  SetSaveDefaults();
  saveImage.bgmVolume = 75;
  saveImage.seVolume = 30;
  const std::string saved(reinterpret_cast<const char*>(&saveImage), sizeof saveImage);
  RunHeadlessGame(
      [&](int frame) {
        if (frame != 2) return;
        EXPECT_EQ(saveImage.bgmVolume, 75);
        EXPECT_EQ(HeadlessSoundVolume(musicHandle), 75);
        EXPECT_EQ(HeadlessSoundVolume(hitSound), 30);
        // Matching bytes at frame 2 show that starting did not rewrite the save file.
        EXPECT_EQ(FileBytes(kSaveFileName), saved);
        HeadlessCloseWindow();
      },
      1280, 960, [&] { std::ofstream(kSaveFileName, std::ios::binary) << saved; });
}

}  // namespace
