#include "tools/assetgen/generators.h"

void GeneratePictures(const std::string& outDir) {
  GenerateSpritePictures(outDir);
  GenerateScreenPictures(outDir);
}
