// Every file the game can open, taken from the game's own slot tables, screens
// and talk scripts, is in the generated tree, decodes, and has the size its drawing
// code expects.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "base/services.h"
#include "frontend/frontend.h"
#include "kit/kit.h"
#include "session/talk_script.h"
#include "tests/support/kit_session.h"

namespace {

struct GameFiles {
  std::set<std::string> images;
  std::set<std::string> sounds;
};

GameFiles CollectGameFiles() {
  GameFiles files;
  files.sounds = {kHitSoundPath, kStartSoundPath, kEndSoundPath, kTitleMusicPath};
  files.images = {kMenuImagePath};
  for (const SideSelectPictures& side : kSideSelectPictures) {
    files.images.insert({side.back, side.spriteA, side.spriteB, side.frame});
  }
  for (int side : {0, 1}) {
    for (const AssetSlot& entry : SessionImageSlots(side)) files.images.insert(entry.path);
    for (const AssetSlot& entry : SessionSoundSlots(side)) files.sounds.insert(entry.path);
    files.sounds.insert({SideMusicPath(side, 1), SideMusicPath(side, 2)});
    files.images.insert(SideWallPath(side));
  }
  // The talk engine's own pictures and every picture a talk line shows.
  files.images.insert({kTalkWindowPath, kTalkMarkerPath, kDemoNoticePath});
  for (const TalkScenes* scenes : {&kiraneScenes, &sovaScenes}) {
    for (std::span<const TalkLine> scene :
         {scenes->opening, scenes->laserTutorial, scenes->boss, scenes->finale}) {
      for (const TalkLine& line : scene) {
        for (const char* picture : {line.leftPicture, line.rightPicture}) {
          if (picture != nullptr) files.images.insert(picture);
        }
      }
    }
  }
  return files;
}

// Sizes by how the pictures are drawn; the first matching rule wins. A size
// of 0 x 0 means the drawing takes whatever the picture is.
struct SizeRule {
  const char* pattern;
  int width, height;
};
const SizeRule kSizeRules[] = {
    // Four 32 x 32 frames side by side: walking, invincible walking, damaged
    // walking, rushing, and the ticking bomb.
    {R"(/pl[12]_(w|uw)_[udlr]\.png$)", 128, 32},
    {R"(/t[1-5]_[12]_(w|w2|uw)_(u|d|l|r|ul|ur|dl|dr)\.png$)", 128, 32},
    {R"(/t3_[12]_t_[udlr]\.png$)", 128, 32},
    {R"(/b1_w_[udlr]\.png$)", 128, 32},
    {R"(^cg/sys/bom[12]\.png$)", 128, 32},
    {R"(^cg/sys/burst[12]\.png$)", 600, 120},
    // Whole screens.
    {R"(/kabe1\.png$|/gameov[1-8]\.png$|^cg/sys/mainmenu\.png$|^cg/sys/c_s_(kab|wak)[12]\.png$)",
     640, 480},
    {R"(/talk/pr_\w+\.png$)", 0, 0},
    // Single 32 x 32 cells.
    {R"(/block\d+\.png$|_(k|uk)_[udlr]\.png$|_ded\.png$|/t3_[12]_(r_[udlr]|roc)\.png$)", 32, 32},
    {R"(/t4_[12]_r_[udlr]\.png$|/b1_tp_[udlr]\.png$)", 32, 32},
    // The meat is drawn 96 px above its landing spot, so its picture reaches
    // down onto the 64 x 32 shadow there.
    {R"(/niku\.png$)", 64, 128},
    {R"(/niku_sha\.png$)", 64, 32},
    {R"(/tama_b1[udlr]\.png$)", 96, 96},
    {R"(^cg/sys/m_(red|white)\.png$)", 100, 10},
    {R"(^cg/sys/boss_m\.png$)", 500, 22},
};

// Lists every problem at once, one path a line.
std::string Report(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& problem : problems) text += problem + "\n";
  return text;
}

TEST(AssetFiles, EveryFileTheGameOpensIsThereAndDecodes) {
  const GameFiles files = CollectGameFiles();
  std::vector<std::string> missing;
  for (const auto& group : {files.images, files.sounds}) {
    for (const std::string& path : group) {
      if (!std::filesystem::is_regular_file(std::string(FUZEPOP_ASSET_DIR) + "/" + path)) {
        missing.push_back(path);
      }
    }
  }
  EXPECT_TRUE(missing.empty()) << "missing:\n" << Report(missing);

  ScopedHeadlessKit kit;
  std::vector<std::string> wrong;
  for (const std::string& path : files.images) {
    const int image = LoadImage(path.c_str());
    int width = 0, height = 0;
    if (GetImageSize(image, &width, &height) != 0) {
      wrong.push_back(path + ": does not decode");
      continue;
    }
    ReleaseHandle(image);
    for (const SizeRule& rule : kSizeRules) {
      if (!std::regex_search(path, std::regex(rule.pattern))) continue;
      if (rule.width != 0 && (width != rule.width || height != rule.height)) {
        wrong.push_back(path + ": " + std::to_string(width) + " x " + std::to_string(height) +
                        ", drawn as " + std::to_string(rule.width) + " x " +
                        std::to_string(rule.height));
      }
      break;
    }
  }
  for (const std::string& path : files.sounds) {
    const int before = KitLiveSoundCount();
    const int sound = LoadSound(path.c_str());
    if (KitLiveSoundCount() != before + 1) wrong.push_back(path + ": does not decode");
    ReleaseHandle(sound);
  }
  EXPECT_TRUE(wrong.empty()) << Report(wrong);
}

}  // namespace
