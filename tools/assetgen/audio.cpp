#include "tools/assetgen/generators.h"
void GenerateAudio(const std::string&) {}
