// The recorded demos kept in tests/demos/: each one a bot plan, a seed and a
// window size. Re-recording replays the stored input and refreshes the
// hashes; the bot plays the run afresh only when the stored input no longer
// reaches the same events (or when asked to).
#pragma once

#include <string>
#include <vector>

#include "tools/bot/bot.h"

struct DemoEntry {
  std::string name;  // file stem under tests/demos/
  BotPlan plan;
  uint32_t seed;
};

const std::vector<DemoEntry>& DemoCatalogue();

// Frames a whole-game run may take before it is given up as stuck.
constexpr int kMaxGameFrames = 200000;
