// The long soak, one command:
//
//   fuzepop_soak [frames] [seed]
//
// plays the whole program under random input for `frames` frames (100000
// unless given) with the assets intact, then a tenth as many with the asset
// folders missing and as many again with damaged asset files; prints the
// figures of each and ends with 1 if any fault was found. A run that dies under
// the sanitizers prints its seed and frame; `fuzepop_soak <frames> <seed>`
// replays from that run.
#include <cstdint>
#include <cstdlib>
#include <iostream>

#include "tests/support/soak_run.h"

namespace {

bool ParseCount(const char* text, int64_t* value) {
  char* end = nullptr;
  const long long parsed = std::strtoll(text, &end, 10);
  if (*text == '\0' || *end != '\0' || parsed <= 0) return false;
  *value = parsed;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int64_t frames = 100000;
  int64_t seed = 1;
  if (argc > 3 || (argc > 1 && !ParseCount(argv[1], &frames)) ||
      (argc > 2 && !ParseCount(argv[2], &seed))) {
    std::cerr << "usage: fuzepop_soak [frames] [seed]\n";
    return 2;
  }
  const struct {
    const char* title;
    SoakAssets assets;
    int64_t frames;
  } soaks[] = {{"soak", SoakAssets::kIntact, frames},
               {"soak, assets missing", SoakAssets::kMissing, frames / 10},
               {"soak, assets damaged", SoakAssets::kDamaged, frames / 10}};
  bool clean = true;
  for (const auto& soak : soaks) {
    const SoakReport report = RunSoak({.seed = static_cast<uint32_t>(seed),
                                       .frames = soak.frames,
                                       .assets = soak.assets,
                                       .progress = &std::cout});
    PrintSoakReport(soak.title, report, std::cout);
    clean = clean && report.faults.empty();
  }
  return clean ? 0 : 1;
}
