// The whole game played from archives alone renders exactly the frames it
// renders from the loose asset folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kit/archive/archive.h"
#include "kit/archive/archive_writer.h"
#include "kit/kit_headless.h"
#include "kit/scancodes.h"
#include "tests/support/headless_game.h"
#include "tools/bot/game_run.h"

namespace {

namespace fs = std::filesystem;

// Title, side select, then the first stage's opening, one checksum a frame.
std::vector<uint64_t> PlayOpening(std::function<void()> beforeStart) {
  std::vector<uint64_t> frames;
  RunHeadlessGame(
      [&frames](int frame) {
        // The game may flip a frame or two more before it sees the close.
        if (frame <= 400) frames.push_back(BackBufferHash());
        if (frame == 40 || frame == 80 || frame == 160 || frame == 240) TapKey(kKeyZ);
        if (frame == 400) HeadlessCloseWindow();
      },
      1280, 960, beforeStart);
  return frames;
}

TEST(ArchiveGame, PlaysFromArchivesAloneFrameForFrame) {
  std::vector<uint64_t> loose = PlayOpening(nullptr);
  std::vector<uint64_t> packed = PlayOpening([] {
    for (const char* folder : {"cg", "sound", "music"}) {
      archive::ArchiveNode root;
      root.directory = true;
      ASSERT_TRUE(archive::ReadFolderTree(std::string(FUZEPOP_ASSET_DIR) + "/" + folder, root));
      std::vector<uint8_t> bytes = archive::BuildArchive(root, {6, FUZEPOP_ARCHIVE_KEY});
      std::string name = folder;
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      std::ofstream(name + ".DXA", std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
      fs::remove_all(folder);  // the loose folder (a link or a copy): archives alone from here
    }
  });
  archive::CloseAllArchives();
  ASSERT_EQ(loose.size(), 400u);
  EXPECT_EQ(packed, loose);
}

}  // namespace
