// The playfield sprites of both sides, the shared effects and HUD pieces, and
// one contact sheet per side in the build folder for review.
#include <filesystem>

#include "tools/assetgen/draw_contact_sheet.h"
#include "tools/assetgen/generators.h"
#include "tools/assetgen/sprite_common.h"

namespace {

void WriteSideSheet(int side) {
  const std::string sideDir = std::string("cg/") + ThemeOf(side).dir + "/";
  std::vector<std::string> paths;
  for (const std::string& path : SavedSpritePaths()) {
    if (path.rfind("cg/sys/", 0) == 0 || path.rfind(sideDir, 0) == 0) paths.push_back(path);
  }
  std::filesystem::path assetDir = std::filesystem::absolute(SpriteOutDir());
  if (!assetDir.has_filename()) assetDir = assetDir.parent_path();  // a trailing slash
  std::filesystem::path buildDir = assetDir.parent_path();
  std::string name = std::string("contact-sprites-") + ThemeOf(side).dir + ".png";
  WriteContactSheet(SpriteOutDir(), paths, (buildDir / name).string(),
                    std::string("fuzepop sprites: ") + ThemeOf(side).dir);
}

}  // namespace

void GenerateSpritePictures(const std::string& outDir) {
  BeginSprites(outDir);
  GenerateEffectPictures();
  GenerateHudPictures();
  for (int side = 0; side < 2; ++side) {
    GenerateTerrainPictures(side);
    GeneratePlayerPictures(side);
    GenerateEnemyPictures(side);
    GenerateBossPictures(side);
  }
  for (int side = 0; side < 2; ++side) WriteSideSheet(side);
}
