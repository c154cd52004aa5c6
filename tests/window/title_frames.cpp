// Writes the title screen's looks as the headless kit draws them, for the
// window tests to hold real windows against: each different frame of a
// settled title (the lit menu item blinks, so there are two) goes to
// PREFIX-1.png, PREFIX-2.png, ... Usage: fuzepop_title_frames WIDTH HEIGHT PREFIX
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/kit_headless.h"
#include "tools/bot/game_run.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT PREFIX\n", argv[0]);
    return 2;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  const std::string prefix = argv[3];
  // The title has faded in and taken its music by then; a few frames later
  // every look has come round.
  constexpr int kSettledFrame = 60;
  constexpr int kLastFrame = 70;
  std::vector<uint64_t> looks;
  bool written = true;
  RunGame(
      1, width, height, kLastFrame, [](int, DemoInput*) { return true; },
      [&](int frame) {
        if (frame < kSettledFrame) return;
        const uint64_t look = BackBufferHash();
        for (uint64_t seen : looks) {
          if (seen == look) return;
        }
        looks.push_back(look);
        const std::string path = prefix + "-" + std::to_string(looks.size()) + ".png";
        written = HeadlessSavePng(path.c_str()) && written;
      });
  std::printf("%zu looks\n", looks.size());
  return written && !looks.empty() ? 0 : 1;
}
