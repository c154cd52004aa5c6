// fuzepop-match-peer: one machine of a match on the headless kit, the bot at
// its keyboard, for the multi-process match tests (tests/match/). It plays in
// the working folder it is started in (the game's assets and SAVE.DAT there).
//
//   fuzepop-match-peer [--frames N] [--until-stage-end] [--report FILE] MATCH OPTIONS...
//       plays until N frames were shown, or with --until-stage-end until the
//       first stage is cleared or lost; the report gets a line per frame: the
//       frame, its state hash, 1 while a stage is played and the real
//       milliseconds since the start, and how the run ended
//   fuzepop-match-peer --replay FILE
//       replays a recorded match (or a game recorded alone) offline, checks
//       its state hashes and prints the first frame of a stage's play and
//       the digest of the last frame shown
//
// Both machines' bots see the same game and decide alike; each hands the kit
// only its own player's keys (the host player 1's, the guest player 2's) and
// the keys both share, as two people at two keyboards would.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/session_state.h"
#include "kit/demo_file.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/scancodes.h"
#include "program/game_main.h"
#include "program/records_hash.h"
#include "tools/bot/bot.h"
#include "tools/bot/game_run.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

int Replay(const std::string& path) {
  Demo demo;
  std::string error;
  if (!ReadDemoFile(path, &demo, &error)) {
    std::fprintf(stderr, "replay: %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  size_t next = 0;
  int differences = 0;
  uint64_t lastFrameHash = 0;
  int firstPlayFrame = 0;
  const GameRun run = ReplayDemo(demo, 0, 0, [&](int frame) {
    lastFrameHash = BackBufferHash();
    if (firstPlayFrame == 0 && StagePlaying()) firstPlayFrame = frame;
    while (next < demo.stateHashes.size() && demo.stateHashes[next].frame <= frame) {
      const StateHash& state = demo.stateHashes[next++];
      if (state.frame == frame && state.hash == GameRecordsHash()) continue;
      if (differences++ == 0)
        std::fprintf(stderr, "replay: state hash of frame %d differs\n", state.frame);
    }
  });
  const bool whole = next == demo.stateHashes.size() && differences == 0;
  std::printf(
      "replay: %zu frames, %zu state hashes, %s; stage played from frame %d; frame %d shown "
      "last: %llx\n",
      size_t(demo.frames.size()), demo.stateHashes.size(), whole ? "all equal" : "DIFFERENT",
      firstPlayFrame, run.frameCount, (unsigned long long)lastFrameHash);
  return whole && !demo.stateHashes.empty() ? 0 : 1;
}

bool IsPlayer1Key(int code) {
  for (int key : {kKeyT, kKeyF, kKeyG, kKeyH, kKeyZ})
    if (code == key) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  int maxFrames = 20000;
  std::string reportPath;
  std::vector<const char*> kitArgs{argv[0]};
  bool guest = false;
  bool untilStageEnd = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--replay" && i + 1 < argc) return Replay(argv[i + 1]);
    if (arg == "--frames" && i + 1 < argc) {
      maxFrames = std::atoi(argv[++i]);
    } else if (arg == "--until-stage-end") {
      untilStageEnd = true;
    } else if (arg == "--report" && i + 1 < argc) {
      reportPath = argv[++i];
    } else {
      if (arg == "--join") guest = true;
      kitArgs.push_back(argv[i]);
    }
  }
  if (KitSetMatchOptions(int(kitArgs.size()), kitArgs.data()) != 0) return 2;
  std::FILE* report = reportPath.empty() ? nullptr : std::fopen(reportPath.c_str(), "w");
  if (report != nullptr) std::setvbuf(report, nullptr, _IOLBF, 0);

  BotPlan plan;
  plan.joinStage = 0;  // the guest joins as player 2 with Enter during stage 0
  Bot bot(plan);
  bool stagePlayed = false;
  const char* ending = "frame limit";
  const auto start = std::chrono::steady_clock::now();
  HeadlessReset();
  HeadlessSetFrameHook([&](int frame) {
    if (report != nullptr) {
      const long long millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - start)
                                   .count();
      std::fprintf(report, "%d %016llx %d %lld\n", frame, (unsigned long long)GameRecordsHash(),
                   StagePlaying() ? 1 : 0, millis);
    }
    stagePlayed = stagePlayed || StagePlaying();
    if (untilStageEnd && stagePlayed && SessionRunning() &&
        (session.stageStartPending == 1 || session.gameOverPending == 1)) {
      ending = session.gameOverPending == 1 ? "game-over" : "stage-clear";
      HeadlessCloseWindow();
      return;
    }
    DemoInput next;
    if (frame >= maxFrames || !bot.Decide(frame, &next)) {
      HeadlessCloseWindow();
      return;
    }
    HeadlessReleaseAllKeys();
    for (int key : next.keys) {
      if (!(guest && IsPlayer1Key(key))) HeadlessSetKey(key, true);
    }
    HeadlessSetPad(1, next.pad1);
  });
  const int result = GameMain(kWidth, kHeight);
  HeadlessSetFrameHook(nullptr);
  if (report != nullptr) {
    std::fprintf(report, "end %s\n", ending);
    std::fclose(report);
  }
  return result == 0 ? 0 : 1;
}
