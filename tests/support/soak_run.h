// The soak: the whole program run again and again on the headless kit under
// random input (tests/support/soak_driver.h) until a number of frames has been
// played, with a check at every return to the title that the game has let go
// of every picture and sound it loaded since the first title. Crashes and
// memory faults are the sanitizers' to catch; a process that dies under them
// prints the seed and frame of its run, so a failure can be replayed.
//
//   SoakReport report = RunSoak({.seed = 7, .frames = 20000});
//   EXPECT_TRUE(report.faults.empty());
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

enum class SoakAssets {
  kIntact,   // the generated assets
  kMissing,  // no cg/, sound/ or music/ folder at all
  kDamaged,  // a copy with some pictures, sounds and tunes cut short or garbage
};

struct SoakOptions {
  uint32_t seed = 1;  // run k of the soak plays from seed + k
  int64_t frames = 10000;
  SoakAssets assets = SoakAssets::kIntact;
  int maxRunFrames = 20000;          // a run still going then has its window closed
  std::ostream* progress = nullptr;  // if given, one line per run
};

constexpr int kSoakStages = 6;

struct SoakSideFigures {
  int sessions = 0;
  int64_t frames = 0;  // frames from the side's confirm to the next title
  int stagesCleared = 0;
  int gameOvers = 0;
  int demoEnds = 0;  // sessions that cleared the last stage and saw the notice
  int sessionsReaching[kSoakStages] = {};  // by stage index
};

struct SoakReport {
  int runs = 0;
  int64_t frames = 0;
  int titles = 0;  // title screens opened, the first of every run included
  SoakSideFigures sides[2];
  std::vector<std::string> damagedFiles;  // relative paths, for kDamaged
  std::vector<std::string> faults;        // each names the seed and the frame
  double seconds = 0;
};

SoakReport RunSoak(const SoakOptions& options);

void PrintSoakReport(const char* title, const SoakReport& report, std::ostream& out);
