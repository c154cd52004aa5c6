// The demos under tests/demos/ replayed through the whole game: at every stage
// start and clear, at a game over and at the return to the title, the picture
// and the game's records must match what was recorded, so any change of
// behaviour fails here and names the first stage that differs. After a
// deliberate change, `build/fuzepop-demos record` refreshes them (README).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "base/session_state.h"
#include "kit/demo_file.h"
#include "kit/kit_headless.h"
#include "kit/os/file.h"
#include "kit/scancodes.h"
#include "tools/bot/game_run.h"

namespace {

std::string DemoPath(const std::string& name) {
  return std::string(FUZEPOP_SOURCE_DIR) + "/tests/demos/" + name + ".demo";
}

Demo LoadDemo(const std::string& name) {
  Demo demo;
  std::string error;
  EXPECT_TRUE(ReadDemoFile(DemoPath(name), &demo, &error)) << error;
  return demo;
}

// Every 300th play frame of a replay, kept for review under
// build/artefacts/demos/<demo>/ (side, stage and frame in the name).
std::function<void(int)> KeepStrip(const std::string& name) {
  const std::filesystem::path dir =
      std::filesystem::path(FUZEPOP_ASSET_DIR).parent_path() / "artefacts" / "demos" / name;
  std::filesystem::create_directories(dir);
  return [dir, playFrames = 0](int frame) mutable {
    if (!StagePlaying() || ++playFrames % 300 != 0) return;
    char file[64];
    std::snprintf(file, sizeof file, "side%d_stage%d_%06d.png", session.side, session.stageIndex,
                  frame);
    HeadlessSavePng(os::Utf8FromPath(dir / file).c_str());
  };
}

std::string Describe(const std::vector<Checkpoint>& checks, int index) {
  if (index < 0 || index >= static_cast<int>(checks.size())) return "(none)";
  const Checkpoint& check = checks[index];
  return check.event + " of side " + std::to_string(check.side) + " stage " +
         std::to_string(check.stage) + " at frame " + std::to_string(check.frame);
}

int Count(const std::vector<Checkpoint>& checks, const std::string& event) {
  return static_cast<int>(std::count_if(checks.begin(), checks.end(),
                                        [&](const Checkpoint& c) { return c.event == event; }));
}

TEST(DemoFileTest, FormatsRunsOfFramesAndReadsThemBack) {
  Demo demo;
  demo.seed = 42;
  demo.width = 800;
  demo.height = 600;
  demo.checkpoints.push_back(
      {"stage-clear", 3, 1, 1234, 0x0123456789abcdefull, 0xfedcba9876543210ull});
  DemoInput walk;
  walk.keys = {0x14, 0x2c};
  DemoInput pad;
  pad.pad1 = 0x21;
  pad.pad2 = 0x04;
  pad.mouseButtons = 3;
  pad.wheel = -2;
  for (const DemoInput& input : {DemoInput{}, walk, walk, walk, pad, DemoInput{}})
    demo.frames.Append(input);
  const std::string text = FormatDemo(demo);
  EXPECT_NE(text.find("\n3 14,2c 0 0 0 0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n1 - 33 4 3 -2\n"), std::string::npos) << text;

  Demo back;
  std::string error;
  ASSERT_TRUE(ParseDemo(text, &back, &error)) << error;
  EXPECT_EQ(back.seed, 42u);
  EXPECT_EQ(back.width, 800);
  EXPECT_EQ(back.height, 600);
  ASSERT_EQ(back.checkpoints.size(), 1u);
  EXPECT_EQ(back.checkpoints[0].event, "stage-clear");
  EXPECT_EQ(back.checkpoints[0].pictureHash, 0x0123456789abcdefull);
  EXPECT_EQ(back.checkpoints[0].recordsHash, 0xfedcba9876543210ull);
  EXPECT_EQ(back.frames, demo.frames);
  ASSERT_EQ(back.frames.size(), 6);
  EXPECT_EQ(back.frames[0], DemoInput{});
  EXPECT_EQ(back.frames[1], walk);
  EXPECT_EQ(back.frames[3], walk);
  EXPECT_EQ(back.frames[4], pad);
  EXPECT_EQ(back.frames[5], DemoInput{});
}

// A small file may announce a long run holding every key: it costs what its
// lines hold, not what its frames would.
TEST(DemoFileTest, MemoryFollowsTheLinesNotTheFrames) {
  std::string everyKey;
  for (int key = 0; key < kDemoKeyCount; ++key) {
    char code[4];
    std::snprintf(code, sizeof code, "%s%02x", key == 0 ? "" : ",", key);
    everyKey += code;
  }
  const std::string text = "fuzepop-demo 1\nframes 10000000\n9999998 " + everyKey + " 0 0 0 0\n1 " +
                           everyKey + " 0 0 0 0\n1 - 0 0 0 0\n";
  Demo demo;
  std::string error;
  ASSERT_TRUE(ParseDemo(text, &demo, &error)) << error;
  EXPECT_EQ(demo.frames.size(), 10'000'000);
  EXPECT_EQ(demo.frames.runs().size(), 2u) << "equal lines in a row make one run";
  EXPECT_EQ(demo.frames[9'999'998].keys.size(), static_cast<size_t>(kDemoKeyCount));
  EXPECT_TRUE(demo.frames[9'999'999].keys.empty());
}

TEST(DemoFileTest, RejectsDamagedFiles) {
  const std::string head = "fuzepop-demo 1\nseed 1\nwindow 1280 960\n";
  std::string oneKeyOften = "2c";
  for (int i = 0; i < 100000; ++i) oneKeyOften += ",2c";
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"other file", "hello\n"},
      {"no frames line", head},
      {"bad window", "fuzepop-demo 1\nwindow 0 960\nframes 0\n"},
      {"unknown line", head + "speed 3\nframes 0\n"},
      {"fewer frames", head + "frames 3\n2 - 0 0 0 0\n"},
      {"more frames", head + "frames 1\n2 - 0 0 0 0\n"},
      {"bad key", head + "frames 1\n1 zz 0 0 0 0\n"},
      {"key out of range", head + "frames 1\n1 1ff 0 0 0 0\n"},
      {"repeated key", head + "frames 1\n1 2c,2c 0 0 0 0\n"},
      {"keys out of order", head + "frames 1\n1 2c,14 0 0 0 0\n"},
      {"a long list of one key", head + "frames 1\n1 " + oneKeyOften + " 0 0 0 0\n"},
      {"short line", head + "frames 1\n1 - 0 0\n"},
      {"zero run", head + "frames 1\n0 - 0 0 0 0\n"},
      {"huge run", head + "frames 5\n99999999999 - 0 0 0 0\n"},
      {"bad checkpoint", head + "check stage-start 0\nframes 0\n"},
  };
  for (const auto& c : cases) {
    Demo demo;
    std::string error;
    EXPECT_FALSE(ParseDemo(c.text, &demo, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

class DemoReplayTest : public ::testing::TestWithParam<std::string> {};

// Each whole-game replay takes a while; the sanitizer build replays only the
// short game-over run and the sova side.
TEST_P(DemoReplayTest, ReplayMatchesEveryCheckpoint) {
#ifdef FUZEPOP_SANITIZED
  if (GetParam() == "kirane") GTEST_SKIP() << "replayed in the normal build";
#endif
  const Demo demo = LoadDemo(GetParam());
  ASSERT_FALSE(demo.checkpoints.empty());
  const GameRun run = ReplayDemo(demo, 0, 0, KeepStrip(GetParam()));
  const int first = FirstDifferentCheckpoint(demo.checkpoints, run.checkpoints);
  EXPECT_EQ(first, -1) << "first difference at checkpoint " << first << ": recorded "
                       << Describe(demo.checkpoints, first) << ", replayed "
                       << Describe(run.checkpoints, first)
                       << "; after a deliberate change run build/fuzepop-demos record";
  EXPECT_FALSE(run.stoppedByLimit);
}

// What each demo is for: whole games end with six clears and the final scene,
// the game-over run with the game over; all are back at the title, and no
// stage was won with the invincibility keys.
TEST_P(DemoReplayTest, DemoPlaysItsWholeRunWithoutInvincibility) {
  const Demo demo = LoadDemo(GetParam());
  ASSERT_FALSE(demo.checkpoints.empty());
  EXPECT_EQ(demo.checkpoints.back().event, "title");
  if (GetParam() == "game-over") {
    EXPECT_EQ(Count(demo.checkpoints, "game-over"), 1);
  } else {
    EXPECT_EQ(Count(demo.checkpoints, "stage-clear"), 6);
    EXPECT_EQ(Count(demo.checkpoints, "game-over"), 0);
  }
  for (const FrameInputs::Run& run : demo.frames.runs()) {
    for (int key : {kKeyPageUp, kKeyPageDown}) {
      ASSERT_EQ(std::count(run.input.keys.begin(), run.input.keys.end(), key), 0)
          << "an invincibility key in " << GetParam();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Demos, DemoReplayTest, ::testing::Values("kirane", "sova", "game-over"),
                         [](const auto& info) {
                           std::string name = info.param;
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

// The window size changes only the stretched picture: the records agree at
// every checkpoint.
TEST(DemoReplaySizeTest, SmallWindowGivesTheSameRecords) {
#ifdef FUZEPOP_SANITIZED
  GTEST_SKIP() << "replayed in the normal build";
#endif
  const Demo demo = LoadDemo("sova");
  const GameRun run = ReplayDemo(demo, 800, 600);
  const int first = FirstDifferentCheckpoint(demo.checkpoints, run.checkpoints, false);
  EXPECT_EQ(first, -1) << "records differ from " << Describe(run.checkpoints, first);
  ASSERT_FALSE(run.checkpoints.empty());
  EXPECT_NE(run.checkpoints[0].pictureHash, demo.checkpoints[0].pictureHash)
      << "the picture is stretched to the smaller window";
}

}  // namespace
