// The soak: the program run again and again under random input.
#include "tests/support/soak_run.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>

#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/session_state.h"
#include "frontend/frontend.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "program/game_main.h"
#include "tests/support/soak_assets.h"
#include "tests/support/soak_driver.h"
#include "tools/game_dir/game_dir.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Where a process that dies under a sanitizer was, to replay it.
uint32_t dyingSeed = 0;
int dyingFrame = 0;

[[maybe_unused]] void ReportWhereItDied() {
  std::fprintf(stderr, "soak: the run of seed %u died at frame %d\n", dyingSeed, dyingFrame);
}

struct LiveCounts {
  int images;
  int sounds;
  bool operator==(const LiveCounts&) const = default;
};

// The wall picture stays in its slot from a session's last stage until the
// next session replaces it: one picture by design, not a leak, so it is left
// out of the count.
LiveCounts CountLive() {
  int width = 0;
  int height = 0;
  const int keptWall = GetImageSize(wallImage, &width, &height) == 0 ? 1 : 0;
  return {KitLiveImageCount() - keptWall, KitLiveSoundCount()};
}

std::string Where(uint32_t seed, int frame) {
  return "seed " + std::to_string(seed) + " frame " + std::to_string(frame) + ": ";
}

// Follows one run: its titles, its sessions and what they reached.
class RunWatcher {
 public:
  RunWatcher(uint32_t seed, const SoakOptions& options, std::optional<LiveCounts>& firstTitle,
             SoakReport& report)
      : seed_(seed), options_(options), firstTitle_(firstTitle), report_(report), driver_(seed) {}

  void OnFrame(int frame) {
    dyingFrame = frame;
    // Every entry of the title stamps its start time; a new stamp is a new title.
    if (titleMenu.menuStartTime != titleStart_) {
      titleStart_ = titleMenu.menuStartTime;
      OnTitle(frame);
      driver_.EnterTitle();
    }
    driver_.Step();
    if (driver_.InGame()) {
      if (!inSession_) StartSession();
      FollowSession();
    }
    if (frame >= options_.maxRunFrames || report_.frames + frame >= options_.frames) {
      HeadlessCloseWindow();
    }
  }

 private:
  void OnTitle(int frame) {
    ++report_.titles;
    if (inSession_) EndSession(frame);
    // The first title of the first run sets what every later title must show:
    // a finished game, or a finished program, has let go of all it loaded.
    const LiveCounts now = CountLive();
    if (!firstTitle_) firstTitle_ = now;
    if (now != *firstTitle_) {
      report_.faults.push_back(Where(seed_, frame) + "live images " + std::to_string(now.images) +
                               " and sounds " + std::to_string(now.sounds) +
                               " at the title, against " + std::to_string(firstTitle_->images) +
                               " and " + std::to_string(firstTitle_->sounds) +
                               " at the first title");
    }
  }

  void StartSession() {
    inSession_ = true;
    side_ = session.side;
    stageSeen_ = -1;
    gameOverSeen_ = false;
    ++report_.sides[side_].sessions;
  }

  void FollowSession() {
    SoakSideFigures& figures = report_.sides[side_];
    ++figures.frames;
    for (int stage = stageSeen_ + 1; stage <= session.stageIndex && stage < kSoakStages; ++stage) {
      ++figures.sessionsReaching[stage];
      if (stage > 0) ++figures.stagesCleared;
      stageSeen_ = stage;
    }
    if (session.gameOverPending) gameOverSeen_ = true;
  }

  // A session comes back to the title after a game over or after the last
  // stage's final scene; nothing else returns there.
  void EndSession(int frame) {
    inSession_ = false;
    SoakSideFigures& figures = report_.sides[side_];
    if (gameOverSeen_) {
      ++figures.gameOvers;
    } else if (stageSeen_ == kSoakStages - 1) {
      ++figures.demoEnds;
      ++figures.stagesCleared;
    } else {
      report_.faults.push_back(Where(seed_, frame) + "back at the title from stage " +
                               std::to_string(stageSeen_) + " without a game over");
    }
  }

  uint32_t seed_;
  const SoakOptions& options_;
  std::optional<LiveCounts>& firstTitle_;
  SoakReport& report_;
  SoakDriver driver_;
  int titleStart_ = -1;
  bool inSession_ = false;
  int side_ = 0;
  int stageSeen_ = -1;
  bool gameOverSeen_ = false;
};

void RunOnce(uint32_t seed, const SoakOptions& options, const DamagedAssetCopy* damaged,
             std::optional<LiveCounts>& firstTitle, SoakReport& report) {
  ScopedGameDir dir;
  HeadlessReset();
  HeadlessSetSeed(seed);
  if (options.assets == SoakAssets::kMissing) RemoveAssetFolders(dir.path());
  if (damaged) damaged->LinkInto(dir.path());
  // No title has opened in this run yet (the clock starts over at every reset).
  titleMenu.menuStartTime = -1;
  dyingSeed = seed;
  RunWatcher watcher(seed, options, firstTitle, report);
  HeadlessSetFrameHook([&watcher](int frame) { watcher.OnFrame(frame); });
  // Both window sizes take turns.
  const bool small = seed % 2 == 1;
  const int titlesBefore = report.titles;
  const int code = GameMain(small ? 800 : 1280, small ? 600 : 960);
  HeadlessSetFrameHook(nullptr);
  HeadlessReleaseAllKeys();
  ++report.runs;
  report.frames += HeadlessFrameCount();
  if (options.progress) {
    *options.progress << "  run of seed " << seed << " at " << (small ? "800 x 600" : "1280 x 960")
                      << ": " << HeadlessFrameCount() << " frames, " << report.titles - titlesBefore
                      << " titles" << std::endl;
  }
  if (code != 0) {
    report.faults.push_back(Where(seed, HeadlessFrameCount()) + "the program ended with " +
                            std::to_string(code));
  }
}

}  // namespace

SoakReport RunSoak(const SoakOptions& options) {
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(ReportWhereItDied);
#endif
  SoakReport report;
  std::unique_ptr<DamagedAssetCopy> damaged;
  if (options.assets == SoakAssets::kDamaged) {
    damaged = std::make_unique<DamagedAssetCopy>(options.seed);
    report.damagedFiles = damaged->damaged();
  }
  std::optional<LiveCounts> firstTitle;
  const auto start = std::chrono::steady_clock::now();
  for (uint32_t run = 0; report.frames < options.frames; ++run) {
    RunOnce(options.seed + run, options, damaged.get(), firstTitle, report);
  }
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return report;
}

void PrintSoakReport(const char* title, const SoakReport& report, std::ostream& out) {
  out << title << ": " << report.frames << " frames in " << report.runs << " runs, "
      << report.titles << " titles, " << report.seconds << " s ("
      << (report.frames ? 1000.0 * report.seconds / report.frames : 0) << " ms per frame)\n";
  const char* sideNames[] = {"kirane", "sova"};
  for (int side = 0; side < 2; ++side) {
    const SoakSideFigures& s = report.sides[side];
    out << "  side " << sideNames[side] << ": " << s.sessions << " sessions, " << s.frames
        << " frames, " << s.stagesCleared << " stages cleared, " << s.gameOvers << " game overs, "
        << s.demoEnds << " demo ends; sessions reaching stage 0..5:";
    for (int count : s.sessionsReaching) out << ' ' << count;
    out << '\n';
  }
  for (const std::string& file : report.damagedFiles) out << "  damaged " << file << '\n';
  for (const std::string& fault : report.faults) out << "  FAULT " << fault << '\n';
  out << "  result: " << (report.faults.empty() ? "clean" : "FAULTS") << '\n';
}
