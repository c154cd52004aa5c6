// Writes the game's whole asset tree (cg/, sound/, music/) into the first
// folder and the application icon's sizes into the second. Deterministic: the
// same bytes on every run.
#include <cstdio>
#include <filesystem>

#include "tools/assetgen/generators.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzepop-assetgen ASSET_DIR ICON_DIR\n");
    return 2;
  }
  std::filesystem::create_directories(argv[1]);
  GeneratePictures(argv[1]);
  GenerateAudio(argv[1]);
  GenerateAppIcons(argv[2]);
  return 0;
}
