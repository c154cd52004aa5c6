// A fixture for whole sessions driven through RunSession on the headless kit:
// the logical window size (so the back buffer shows the logical picture),
// program state as at start, a fixed seed, and the session's assets released
// afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/services.h"
#include "kit/kit_headless.h"
#include "session/session.h"
#include "tests/support/kit_session.h"

template <typename Param>
class SessionRunFixture : public ::testing::TestWithParam<Param> {
 protected:
  explicit SessionRunFixture(uint32_t seed) : seed_(seed) {}

  void SetUp() override {
    lastFrameEnd = 0;
    quitRequested = 0;
    std::memset(keyWasDown, 0, sizeof keyWasDown);
    HeadlessSetSeed(seed_);
  }
  void TearDown() override {
    HeadlessSetFrameHook(nullptr);
    HeadlessReleaseAllKeys();
    ReleaseSessionAssets();
  }

  ScopedHeadlessKit kit;

 private:
  uint32_t seed_;
};
