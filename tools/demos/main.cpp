// fuzepop-demos: records the bot's demos and shows how it plays.
//
//   fuzepop-demos record [--fresh] [name...]   refresh tests/demos/*.demo and
//                                              say which ones changed
//   fuzepop-demos play [name|both] [--frames DIR [--every N] [--stage S]]
//                                              play a run, print the table per
//                                              stage and the frame work figures,
//                                              keep every Nth play frame (90),
//                                              of stage S only if given
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/session_state.h"
#include "kit/kit_headless.h"
#include "tools/bot/catalogue.h"
#include "tools/bot/game_run.h"

namespace {

std::string DemoPath(const std::string& name) {
  // FUZEPOP_SOURCE_DIR is fixed when the program is built.
  return std::string(FUZEPOP_SOURCE_DIR) + "/tests/demos/" + name + ".demo";
}

bool SameEvents(const std::vector<Checkpoint>& a, const std::vector<Checkpoint>& b) {
  // Only the count, the event, the stage and the side are compared; hashes and frame numbers may
  // differ.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].event != b[i].event || a[i].stage != b[i].stage || a[i].side != b[i].side)
      return false;
  return true;
}

Demo RecordWithBot(const DemoEntry& entry, std::vector<StageReport>* reports) {
  Bot bot(entry.plan);
  Demo demo;
  demo.seed = entry.seed;
  // The bot chooses each frame's input until it answers false or kMaxGameFrames flips pass.
  const GameRun run =
      RunGame(demo.seed, demo.width, demo.height, kMaxGameFrames,
              [&bot](int frame, DemoInput* next) { return bot.Decide(frame, next); });
  demo.checkpoints = run.checkpoints;
  demo.frames = run.frames;
  // Reports are optional; a null pointer skips them.
  if (reports) *reports = bot.Reports();
  return demo;
}

std::string Describe(const Checkpoint& check) {
  return check.event + " of side " + std::to_string(check.side) + " stage " +
         std::to_string(check.stage) + " (frame " + std::to_string(check.frame) + ")";
}

void PrintReports(const std::vector<StageReport>& reports) {
  std::printf("side stage  frames  lives-lost  best-combo      score  cleared  invincible\n");
  for (const StageReport& r : reports) {
    std::printf("%4d %5d %7d %11d %11d %10d  %-7s  %s\n", r.side, r.stage, r.frames, r.livesLost,
                r.bestCombo, r.score, r.cleared ? "yes" : "no", r.invincibility ? "USED" : "no");
  }
}

int Record(bool fresh, const std::vector<std::string>& names) {
  int changed = 0;
  for (const DemoEntry& entry : DemoCatalogue()) {
    // With no names every catalogue entry is handled. A name that matches no entry is ignored
    // without a word.
    if (!names.empty() && std::find(names.begin(), names.end(), entry.name) == names.end())
      continue;
    const std::string path = DemoPath(entry.name);
    Demo stored;
    std::string error;
    // A missing or unreadable file leaves have false, so that demo is played afresh.
    const bool have = ReadDemoFile(path, &stored, &error);
    Demo updated;
    std::string how;
    // The stored input is replayed first. If it reaches the same events, the input is kept and
    // only the checkpoints, with their hashes, are taken anew.
    if (have && !fresh) {
      const GameRun replay = ReplayDemo(stored);
      if (SameEvents(replay.checkpoints, stored.checkpoints)) {
        updated = stored;
        updated.checkpoints = replay.checkpoints;
        how = "hashes refreshed";
      }
    }
    // When the replay's events differ, or there was nothing to replay, the bot plays the demo
    // again.
    if (how.empty()) {
      std::vector<StageReport> reports;
      updated = RecordWithBot(entry, &reports);
      how = "played afresh by the bot";
      std::printf("%s, played by the bot:\n", entry.name.c_str());
      PrintReports(reports);
    }
    // Without a stored demo, first is 0, so the demo always counts as changed.
    const int first = have ? FirstDifferentCheckpoint(stored.checkpoints, updated.checkpoints) : 0;
    // A demo is unchanged only when every checkpoint agrees and the input is identical.
    if (first < 0 && updated.frames == stored.frames) {
      std::printf("%-10s unchanged\n", entry.name.c_str());
      continue;
    }
    ++changed;
    // The place is named only when the first difference falls inside the new checkpoints.
    const std::string where = first >= 0 && first < static_cast<int>(updated.checkpoints.size())
                                  ? " from " + Describe(updated.checkpoints[first])
                                  : "";
    std::printf("%-10s CHANGED%s: %s\n", entry.name.c_str(), where.c_str(), how.c_str());
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteDemoFile(path, updated);
  }
  std::printf("%d demo(s) changed\n", changed);
  return 0;
}

struct StageTimes {
  std::vector<double> millis;
};

int Play(const std::string& name, const std::string& framesDir, int every, int onlyStage) {
  // A name not in the catalogue, "both" among them unless the catalogue holds it, plays both sides
  // with seed 1.
  BotPlan plan;
  plan.sides = {0, 1};
  uint32_t seed = 1;
  for (const DemoEntry& entry : DemoCatalogue()) {
    if (entry.name == name) {
      plan = entry.plan;
      seed = entry.seed;
    }
  }
  Bot bot(plan);
  // hookEnd marks the end of the bot's decision, so the time measured at observe covers the game's
  // own frame work and leaves out the bot's.
  double hookEnd = ThreadCpuMillis();
  std::map<std::pair<int, int>, StageTimes> times;
  int playFrame = 0;
  const GameRun run = RunGame(
      seed, 1280, 960, kMaxGameFrames,
      [&](int frame, DemoInput* next) {
        const bool more = bot.Decide(frame, next);
        hookEnd = ThreadCpuMillis();
        return more;
      },
      [&](int frame) {
        const double work = ThreadCpuMillis() - hookEnd;
        // Only frames while the bot is playing are counted and kept.
        if (!bot.Playing()) return;
        // A last report at 1 frame means a stage has just begun.
        if (!bot.Reports().empty() && bot.Reports().back().frames == 1)
          std::fprintf(stderr, "frame %d: side %d stage %d starts\n", frame, session.side,
                       session.stageIndex);
        times[{session.side, session.stageIndex}].millis.push_back(work);
        const bool kept = onlyStage < 0 || session.stageIndex == onlyStage;
        // playFrame counts only kept frames, so --every picks every Nth of those.
        if (!framesDir.empty() && kept && ++playFrame % every == 0) {
          char file[256];
          std::snprintf(file, sizeof file, "%s/side%d_stage%d_%06d.png", framesDir.c_str(),
                        session.side, session.stageIndex, frame);
          HeadlessSavePng(file);
        }
      });
  PrintReports(bot.Reports());
  std::printf("\nframe work in play (ms): side stage  median  p99  max\n");
  for (const auto& [key, stage] : times) {
    std::printf("%4d %5d %7.3f %6.3f %6.3f\n", key.first, key.second, Percentile(stage.millis, 0.5),
                Percentile(stage.millis, 0.99), Percentile(stage.millis, 1.0));
  }
  std::printf("\n%d frames, %s\n", run.frameCount,
              run.stoppedByLimit ? "STOPPED BY THE FRAME LIMIT" : "back at the title");
  // Hitting the frame limit gives exit status 1.
  return run.stoppedByLimit ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  std::vector<std::string> names;
  bool fresh = false;
  std::string framesDir;
  int every = 90;
  int onlyStage = -1;
  // Arguments after the command are parsed; anything not a known option becomes a name.
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fresh") == 0)
      fresh = true;
    else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
      framesDir = argv[++i];
    else if (std::strcmp(argv[i], "--every") == 0 && i + 1 < argc)
      every = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--stage") == 0 && i + 1 < argc)
      onlyStage = std::atoi(argv[++i]);
    else
      names.push_back(argv[i]);
  }
  if (command == "record") return Record(fresh, names);
  if (command == "play") {
    // The game runs in a directory of its own: keep the pictures' path whole.
    if (!framesDir.empty()) {
      std::filesystem::create_directories(framesDir);
      framesDir = std::filesystem::absolute(framesDir).string();
    }
    // Only the first name is used.
    return Play(names.empty() ? "both" : names[0], framesDir, every, onlyStage);
  }
  std::fprintf(stderr,
               "usage: fuzepop-demos record [--fresh] [name...]\n"
               "       fuzepop-demos play [name|both] [--frames DIR [--every N] [--stage S]]\n");
  // An unknown or missing command gives exit status 2.
  return 2;
}
