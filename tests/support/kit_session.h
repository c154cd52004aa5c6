// The headless kit started in a fresh ScopedGameDir, for tests that call game
// functions directly instead of running the whole game: use it as a fixture
// member or a local; the kit ends when it goes out of scope.
#pragma once

#include "tools/game_dir/game_dir.h"

class ScopedHeadlessKit {
 public:
  ScopedHeadlessKit();
  ~ScopedHeadlessKit();
  ScopedHeadlessKit(const ScopedHeadlessKit&) = delete;
  ScopedHeadlessKit& operator=(const ScopedHeadlessKit&) = delete;

 private:
  ScopedGameDir dir_;
};
