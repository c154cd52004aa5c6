// Every generated picture: the sprites, then the screens.
#include "tools/assetgen/generators.h"

void GeneratePictures(const std::string& outDir) {
  GenerateSpritePictures(outDir);
  GenerateScreenPictures(outDir);
}
