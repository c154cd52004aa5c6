// Stage 0 of both sides through the real session, headless: the first
// playfield frame as a screenshot with exact pixel checks, and the stage
// cleared by a scripted player, kept as a short strip of PNG frames for
// review under build/artefacts/session.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/services.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/scancodes.h"
#include "playfield/records.h"
#include "session/session.h"
#include "tests/session_fixture.h"

namespace {

constexpr int kFrameLimit = 3000;

class StageZeroTest : public SessionFixture, public ::testing::WithParamInterface<int> {
 protected:
  static std::string Artefact(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::path(FUZEPOP_ASSET_DIR).parent_path() / "artefacts" / "session";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
  }

  // Runs the session of the test's side from stage 0. Before play the
  // prologue is left with Z after its first second and story scenes are
  // skipped with Q; onPlay sees every play frame (1 for the first) and
  // onOther every other one.
  void Play(std::function<void(int playFrame)> onPlay, std::function<void()> onOther) {
    session.side = GetParam();
    session.stageIndex = 0;
    int frames = 0;
    int playFrames = 0;
    HeadlessSetFrameHook([&](int) {
      ++frames;
      HeadlessSetKey(kKeyEscape, frames >= kFrameLimit);
      // The intro and the clear screen hold the still picture; play does not.
      if (session.frozenPlayfield == -1 && session.stageStartPending == 0) {
        HeadlessSetKey(kKeyQ, false);
        onPlay(++playFrames);
        return;
      }
      HeadlessSetKey(kKeyQ, frames % 2 == 0);
      HeadlessSetKey(kKeyZ, sideImages.prologue != -1 && frames % 2 == 1);
      onOther();
    });
    RunSession();
    HeadlessSetFrameHook(nullptr);
    ReleaseSessionAssets();
    HeadlessReleaseAllKeys();
  }

  std::string Side() const { return GetParam() == 0 ? "kirane" : "sova"; }
};

TEST_P(StageZeroTest, FirstPlayfieldFrameShowsTerrainHudAndPlayers) {
  struct Point {
    const char* what;
    int x, y;
  };
  // Player 1 starts at row 13, column 1; row 3 is a wall of block 1; row 13
  // column 10 is open floor.
  const Point points[] = {
      {"floor", 336, 432},
      {"block", 336, 112},
      {"player 1", 48, 432},
      {"status icon", 26, 14},
  };
  uint32_t shown[std::size(points)] = {};
  uint32_t expected[std::size(points)] = {};
  bool countdownShown = false;
  Play(
      [&](int play) {
        if (play != 1) return;
        EXPECT_TRUE(HeadlessSavePng(Artefact("first_frame_" + Side() + ".png").c_str()));
        for (size_t i = 0; i < std::size(points); ++i) {
          shown[i] = HeadlessPixel(points[i].x, points[i].y);
        }
        for (int y = 5; y < 25 && !countdownShown; ++y) {
          for (int x = 370; x < 630 && !countdownShown; ++x) {
            countdownShown = HeadlessPixel(x, y) == kWhite;
          }
        }
        // The same layers drawn one by one.
        ClearScreen();
        DrawImage(0, 0, wallImage, 0);
        DrawImage(320, 96, sideImages.block[1], 1);
        DrawImageRegion(32, 416, 0, 0, 32, 32, sideImages.player[0][kPoseWalkDown], 1, 0);
        DrawImage(10, 0, sysImages.pl1_st, 1);
        for (size_t i = 0; i < std::size(points); ++i) {
          expected[i] = HeadlessPixel(points[i].x, points[i].y);
        }
        HeadlessSetKey(kKeyEscape, true);
      },
      [] {});
  for (size_t i = 0; i < std::size(points); ++i) {
    EXPECT_EQ(shown[i], expected[i]) << points[i].what;
    EXPECT_NE(shown[i], 0u) << points[i].what << " is drawn";
  }
  EXPECT_NE(expected[0], expected[1]) << "the block covers the wall";
  EXPECT_NE(expected[0], expected[2]) << "the player covers the floor";
  EXPECT_TRUE(countdownShown) << "player 2's join-in line";
}

// Player 1, kept invincible, is put beside the caged enemies and lays a bomb
// at each place: every blast reaches through the cage walls, the hits add up
// in a combo, and the clear screen leads to stage 1's intro.
TEST_P(StageZeroTest, ScriptedPlayerClearsStageZero) {
  // Cells (column, row) on the open corridors: row 13 under the cages of
  // row 11, row 6 between the cages of rows 4 and 8.
  const int bombCells[][2] = {{3, 13}, {7, 13}, {11, 13}, {15, 13},
                              {4, 6},  {8, 6},  {12, 6},  {16, 6}};
  constexpr int kLaidBy = 2 * std::size(bombCells) + 2;
  int maxHitCount = 0;
  int scoreAtClear = 0;
  int clearFrames = 0;
  bool stageOneIntro = false;
  int play = 0;
  Play(
      [&](int playFrame) {
        play = playFrame;
        session.invincibleLatch[0] = 1;
        // Two frames a bomb: put the player in place with Z down, then let go.
        const int step = play - 1;
        const bool laying = step / 2 < static_cast<int>(std::size(bombCells));
        if (laying && step % 2 == 0) {
          players[0].x = 32 * bombCells[step / 2][0];
          players[0].y = 32 * bombCells[step / 2][1];
        }
        HeadlessSetKey(kKeyZ, laying && step % 2 == 0);
        if (play == kLaidBy) {
          int laid = 0;
          for (const BombSlot& bomb : bombs) laid += bomb.owner == 1;
          EXPECT_EQ(laid, static_cast<int>(std::size(bombCells)));
        }
        maxHitCount = std::max(maxHitCount, players[0].hitCount);
        // A few frames before and through the blasts.
        if (play == 20 || (play >= 160 && play <= 200 && play % 10 == 0)) {
          HeadlessSavePng(
              Artefact("clear_" + Side() + "_" + std::to_string(play) + ".png").c_str());
        }
      },
      [&] {
        if (play > 0 && session.stageIndex == 0) {
          // The clear screen: confirmed after its first second.
          if (++clearFrames == 1) scoreAtClear = players[0].score;
          if (clearFrames == 10)
            HeadlessSavePng(Artefact("clear_" + Side() + "_screen.png").c_str());
          HeadlessSetKey(kKeyZ, clearFrames == 40);
        }
        if (session.stageIndex == 1 && session.stageStartPending == 0 && !stageOneIntro) {
          stageOneIntro = true;
          HeadlessSavePng(Artefact("clear_" + Side() + "_stage1_intro.png").c_str());
          HeadlessSetKey(kKeyEscape, true);
        }
      });
  EXPECT_TRUE(stageOneIntro);
  EXPECT_GE(clearFrames, 40);
  EXPECT_GT(maxHitCount, 10) << "the hits came as one combo";
  EXPECT_GT(scoreAtClear, 23 * 100 * 10);
  EXPECT_EQ(players[0].lives, 4);
}

INSTANTIATE_TEST_SUITE_P(BothSides, StageZeroTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Kirane" : "Sova"; });

}  // namespace
