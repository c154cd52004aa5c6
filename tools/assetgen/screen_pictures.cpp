#include "tools/assetgen/generators.h"

void GenerateScreenPictures(const std::string& outDir) {}
