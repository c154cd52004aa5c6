// The full-screen pictures (title, side select, banners, talk, prologue,
// game over, endings) and their contact sheet in the build folder.
#include <filesystem>

#include "tools/assetgen/draw_contact_sheet.h"
#include "tools/assetgen/generators.h"
#include "tools/assetgen/screen_common.h"

void GenerateScreenPictures(const std::string& outDir) {
  BeginScreens(outDir);
  GenerateTitlePicture();
  GenerateSideSelectPictures();
  GenerateBannerPictures();
  GenerateTalkPictures();
  GenerateEndingPictures();
  for (int side = 0; side < 2; ++side) {
    GenerateProloguePicture(side);
    GenerateGameOverPictures(side);
  }
  std::filesystem::path assetDir = std::filesystem::absolute(outDir);
  if (!assetDir.has_filename()) assetDir = assetDir.parent_path();  // a trailing slash
  WriteContactSheet(outDir, SavedScreenPaths(),
                    (assetDir.parent_path() / "contact-screens.png").string(), "fuzepop screens");
}
