// A short soak: the whole program under random input for a few thousand
// frames of both sides, with the assets intact, missing and damaged. The
// sanitizer build catches memory faults; the soak itself checks that every
// return to the title finds the same pictures and sounds alive as the first
// title, and that games do start and end. The long soak is fuzepop_soak.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "tests/support/soak_run.h"

namespace {

int Sessions(const SoakReport& report) {
  return report.sides[0].sessions + report.sides[1].sessions;
}

TEST(Soak, RandomPlayOfBothSidesReturnsToTheTitleWithNothingLeftAlive) {
  const SoakReport report = RunSoak({.seed = 4, .frames = 6000});
  PrintSoakReport("soak", report, std::cout);
  EXPECT_EQ(report.faults, std::vector<std::string>{});
  // The random input must get into games of both sides and back to the title.
  for (const SoakSideFigures& side : report.sides) EXPECT_GT(side.sessions, 0);
  EXPECT_GT(report.titles, report.runs) << "no game came back to the title";
}

TEST(Soak, PlaysOnWithoutAssetsAndWithDamagedOnes) {
  for (const SoakAssets assets : {SoakAssets::kMissing, SoakAssets::kDamaged}) {
    const bool missing = assets == SoakAssets::kMissing;
    const SoakReport report = RunSoak({.seed = 2, .frames = 1500, .assets = assets});
    PrintSoakReport(missing ? "soak, assets missing" : "soak, assets damaged", report, std::cout);
    EXPECT_EQ(report.faults, std::vector<std::string>{});
    EXPECT_GT(Sessions(report), 0) << "no game started";
  }
}

}  // namespace
