// The whole game as the host of a match, its guest scripted inside the test
// (tests/support/scripted_partner.h): the match is played through the kit's
// message pump, kept with --record, and the record replays offline on the
// headless kit to the very hashes the two machines compared. A spoilt hash
// ends the match as out of step, and the game plays on alone. A game alone
// kept with --record replays the same way, to its last picture, and one
// played from a demo with --replay meets the demo's checkpoints.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "kit/demo_file.h"
#include "kit/kit.h"
#include "kit/match/match.h"
#include "kit/scancodes.h"
#include "tests/support/scripted_partner.h"
#include "tools/bot/bot.h"
#include "tools/bot/game_run.h"

namespace {

constexpr int kFrames = 1500;  // through the title, side select and talk into stage 0

class MatchGameTest : public ::testing::Test {
 protected:
  void TearDown() override {
    NoMoreMatches();
    std::filesystem::remove(record_);
  }

  static void NoMoreMatches() {
    kit::UseMatchLinkOpener(nullptr);
    const char* none[] = {"fuzepop"};
    KitSetMatchOptions(1, none);
  }

  // Plays as host with the bot at the keyboard; the guest skips talk with Q
  // and presses Enter now and then.
  GameRun Play(uint32_t spoilHashOfFrame, std::string* notices) {
    partner_.spoilHashOfFrame = spoilHashOfFrame;
    kit::UseMatchLinkOpener([&](const std::string&) { return partner_.Connect(); });
    const char* argv[] = {"fuzepop", "--host", "--record", record_.c_str()};
    EXPECT_EQ(KitSetMatchOptions(4, argv), 0);
    Bot bot(BotPlan{});
    const GameRun run = RunGame(
        1, 800, 600, kFrames, [&](int frame, DemoInput* next) { return bot.Decide(frame, next); },
        [&](int frame) {
          if (!kit::MatchNotice().empty() && notices->find(kit::MatchNotice()) == std::string::npos)
            *notices += kit::MatchNotice() + "\n";
        });
    NoMoreMatches();  // the replays play alone
    return run;
  }

  Demo ReadRecord() {
    Demo demo;
    std::string error;
    EXPECT_TRUE(ReadDemoFile(record_, &demo, &error)) << error;
    return demo;
  }

  // The record replayed offline: how many of its state hashes from the first
  // session's start on were met, and how many there are. (Before it, the
  // records still hold what earlier games in this process left; two machines
  // start from fresh ones, as a replay in a program of its own does.)
  static std::pair<size_t, size_t> HashesMetInReplay(const Demo& demo, int sessionStart) {
    size_t next = 0;
    size_t met = 0;
    size_t counted = 0;
    ReplayDemo(demo, 0, 0, [&](int frame) {
      for (; next < demo.stateHashes.size() && demo.stateHashes[next].frame <= frame; ++next) {
        if (demo.stateHashes[next].frame < sessionStart) continue;
        ++counted;
        if (demo.stateHashes[next].frame == frame &&
            demo.stateHashes[next].hash == GameRecordsHash())
          ++met;
      }
    });
    return {met, counted};
  }

  std::string record_ = (std::filesystem::temp_directory_path() /
                         ("fuzepop-match-" + std::to_string(::getpid()) + ".demo"))
                            .string();
  ScriptedPartner partner_{[](uint32_t frame) {
    kit::PlayerInput input;
    if (frame % 4 == 1) input.keys.set(kKeyQ);
    if (frame % 300 == 7) input.keys.set(kKeyEnter);
    return input;
  }};
};

TEST_F(MatchGameTest, AMatchIsPlayedAndItsRecordReplaysToTheSameHashes) {
  std::string notices;
  const GameRun run = Play(UINT32_MAX, &notices);
  EXPECT_TRUE(run.stoppedByLimit);
  ASSERT_FALSE(run.checkpoints.empty());
  EXPECT_EQ(run.checkpoints.front().event, "stage-start");
  const Demo demo = ReadRecord();
  EXPECT_EQ(demo.width, 800);
  EXPECT_GE(demo.frames.size(), kFrames - 2);
  EXPECT_GE(demo.stateHashes.size(), size_t(kFrames / 30 - 1));
  EXPECT_EQ(size_t(partner_.hashesSeen), demo.stateHashes.size());
  const auto [met, counted] = HashesMetInReplay(demo, run.checkpoints.front().frame);
  EXPECT_GE(counted, demo.stateHashes.size() / 2);
  EXPECT_EQ(met, counted);
  EXPECT_TRUE(partner_.byeSeen);  // the window closed: the host said goodbye
  EXPECT_EQ(notices, "");
}

TEST_F(MatchGameTest, ASpoiltHashEndsTheMatchAndTheGamePlaysOnAlone) {
  std::string notices;
  const GameRun run = Play(900, &notices);
  EXPECT_TRUE(run.stoppedByLimit);
  EXPECT_EQ(notices, "The games went out of step\n");
  EXPECT_TRUE(partner_.byeSeen);
  const Demo demo = ReadRecord();
  ASSERT_FALSE(demo.stateHashes.empty());
  EXPECT_EQ(demo.stateHashes.back().frame, 900);
  EXPECT_GE(demo.frames.size(), kFrames - 2);  // the record keeps what was played after
  ASSERT_FALSE(run.checkpoints.empty());
  const auto [met, counted] = HashesMetInReplay(demo, run.checkpoints.front().frame);
  EXPECT_GT(counted, 0u);
  EXPECT_EQ(met, counted);
}

// (Its state hashes are checked by a replay in a program of its own, as the
// page's touch test does: in this process, bomb slots not yet used hold what
// the first run left in them.)
TEST_F(MatchGameTest, AGameAloneIsKeptAndItsRecordReplaysToTheSameCheckpointsAndPicture) {
  constexpr int kAloneFrames = 400;  // into stage 0's play
  const char* argv[] = {"fuzepop", "--record", record_.c_str()};
  ASSERT_EQ(KitSetMatchOptions(3, argv), 0);
  Bot bot(BotPlan{});
  uint64_t lastPicture = 0;
  const GameRun run = RunGame(
      1, 800, 600, kAloneFrames,
      [&](int frame, DemoInput* next) { return bot.Decide(frame, next); },
      [&](int) { lastPicture = BackBufferHash(); });
  NoMoreMatches();
  ASSERT_FALSE(run.checkpoints.empty());
  const Demo demo = ReadRecord();
  EXPECT_EQ(demo.frames.size(), kAloneFrames - 1);  // the window closed at the last flip
  EXPECT_EQ(demo.stateHashes.size(), size_t((kAloneFrames - 1) / 30));
  uint64_t replayedPicture = 0;
  const GameRun replay = ReplayDemo(demo, 0, 0, [&](int) { replayedPicture = BackBufferHash(); });
  EXPECT_EQ(FirstDifferentCheckpoint(run.checkpoints, replay.checkpoints), -1);
  EXPECT_EQ(replay.frameCount, kAloneFrames);
  EXPECT_EQ(replayedPicture, lastPicture);
}

TEST_F(MatchGameTest, AGamePlayedFromADemoMeetsItsCheckpointsAndIsKeptAsPlayed) {
  const std::string path = std::string(FUZEPOP_SOURCE_DIR) + "/tests/demos/game-over.demo";
  Demo demo;
  std::string error;
  ASSERT_TRUE(ReadDemoFile(path, &demo, &error)) << error;
  ASSERT_GE(demo.checkpoints.size(), 2u);
  const std::vector<Checkpoint> expected(demo.checkpoints.begin(), demo.checkpoints.begin() + 2);
  const char* argv[] = {"fuzepop", "--replay", path.c_str(), "--record", record_.c_str()};
  ASSERT_EQ(KitSetMatchOptions(5, argv), 0);
  // The headless seed and keys differ from the demo's: the kit's replay rules.
  const GameRun run = RunGame(demo.seed + 1, demo.width, demo.height, expected.back().frame + 1,
                              [](int, DemoInput* next) {
                                next->keys = {kKeyEnter};
                                return true;
                              });
  NoMoreMatches();
  EXPECT_EQ(FirstDifferentCheckpoint(expected, run.checkpoints), -1);
  const Demo kept = ReadRecord();
  EXPECT_EQ(kept.seed, demo.seed);
  ASSERT_EQ(kept.frames.size(), expected.back().frame);
  for (int frame = 0; frame < kept.frames.size(); ++frame) {
    ASSERT_EQ(kept.frames[frame], demo.frames[frame]) << "frame " << frame + 1;
  }
}

}  // namespace
