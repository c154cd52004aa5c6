// Writes the game's whole asset tree (cg/, sound/, music/) into the folder
// given as the only argument. Deterministic: the same bytes on every run.
#include <cstdio>
#include <filesystem>

#include "tools/assetgen/generators.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzepop-assetgen OUTPUT_DIR\n");
    return 2;
  }
  std::filesystem::create_directories(argv[1]);
  GeneratePictures(argv[1]);
  GenerateAudio(argv[1]);
  return 0;
}
