// The recorded demos kept in tests/demos/.
#include "tools/bot/catalogue.h"

const std::vector<DemoEntry>& DemoCatalogue() {
  // Built once, on the first call, and kept for the program's lifetime.
  static const std::vector<DemoEntry> catalogue = [] {
    std::vector<DemoEntry> entries;
    BotPlan kirane;
    kirane.sides = {0};
    kirane.readTalk = true;
    kirane.joinStage = 2;
    // The third value is the entry's seed, which fixes the run's randomness so a replay reaches
    // the same events.
    entries.push_back({"kirane", kirane, 13});
    BotPlan sova;
    sova.sides = {1};
    entries.push_back({"sova", sova, 29});
    BotPlan gameOver;
    gameOver.sides = {0};
    gameOver.throwLivesStage = 0;
    entries.push_back({"game-over", gameOver, 7});
    return entries;
  }();
  return catalogue;
}
