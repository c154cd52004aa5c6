// The software renderer and the game are deterministic, so a scripted run
// draws the same frames on every build of the game: title, side select and
// the first stage's opening, on both sides. With FUZEPOP_FRAME_DIGESTS naming
// a file, the run's checksums go there, one frame a line, for another build
// (another system's, say) to be compared against.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <vector>

#include "base/session_state.h"
#include "kit/kit_headless.h"
#include "kit/scancodes.h"
#include "tests/support/headless_game.h"
#include "tools/bot/game_run.h"

namespace {

constexpr int kFramesPerSide = 400;

std::vector<uint64_t> PlayOpening(int side) {
  std::vector<uint64_t> frames;
  RunHeadlessGame([&](int frame) {
    if (frame <= kFramesPerSide) frames.push_back(BackBufferHash());
    // Z opens the side select, Right flips it to side 1, Z confirms and
    // pages through the opening scene into the stage.
    if (frame == 60 && side == 1) TapKey(kKeyArrowRight);
    if (frame == 40 || frame == 80 || frame == 160 || frame == 240) TapKey(kKeyZ);
    if (frame == kFramesPerSide) HeadlessCloseWindow();
  });
  return frames;
}

TEST(FrameDigest, ScriptedOpeningsOfBothSidesAreWrittenWhenAsked) {
  std::vector<uint64_t> all;
  for (int side : {0, 1}) {
    SCOPED_TRACE(side);
    std::vector<uint64_t> frames = PlayOpening(side);
    EXPECT_EQ(session.side, side);
    ASSERT_EQ(frames.size(), size_t(kFramesPerSide));
    // A picture that moves from screen to screen, not one frozen frame.
    EXPECT_GT(std::set<uint64_t>(frames.begin(), frames.end()).size(), 100u);
    all.insert(all.end(), frames.begin(), frames.end());
  }
  if (const char* path = std::getenv("FUZEPOP_FRAME_DIGESTS")) {
    // Binary, so that Windows writes the same '\n' line ends as Linux.
    std::ofstream out(path, std::ios::binary);
    for (uint64_t checksum : all) out << std::hex << checksum << '\n';
    EXPECT_TRUE(out.good()) << path;
  }
}

}  // namespace
