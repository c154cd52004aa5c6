// Shared set-up of the session tests: the headless kit at the logical size in
// a game directory, the frame tail stretching one to one (so the back buffer
// shows the logical picture), program state as at start, empty asset slots,
// and helpers that make flat-coloured pictures whose pixels tell what was
// drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/services.h"
#include "base/session_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "playfield/records.h"
#include "tests/support/kit_session.h"

class SessionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    lastFrameEnd = Millis();  // every frame then lasts exactly 32 ms
    quitRequested = 0;
    std::memset(keyWasDown, 0, sizeof keyWasDown);
    EmptyAssetSlots();
    session = SessionState{0, 0, 0, 0, {0, 0}, -1};
    std::memset(players, 0, sizeof players);
    std::memset(bombs, 0, sizeof bombs);
    std::memset(playerLasers, 0, sizeof playerLasers);
    std::memset(enemyLasers, 0, sizeof enemyLasers);
    std::memset(enemies, 0, sizeof enemies);
  }

  void TearDown() override { HeadlessSetFrameHook(nullptr); }

  // A picture of side-by-side frameWidth x height frames, one colour each.
  static int SheetImage(int frameWidth, int height, std::initializer_list<uint32_t> colours) {
    ClearScreen();
    int x = 0;
    for (uint32_t colour : colours) {
      DrawBox(x, 0, x + frameWidth, height, Colour(colour), 1);
      x += frameWidth;
    }
    const int image = MakeImage(x, height);
    CaptureScreen(0, 0, x, height, image);
    ClearScreen();
    return image;
  }
  // 0xRRGGBB, as HeadlessPixel reports it, to a kit colour.
  static uint32_t Colour(uint32_t rgb) {
    return MakeColor((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
  }
  static int SolidImage(int width, int height, uint32_t colour) {
    return SheetImage(width, height, {colour});
  }

  ScopedHeadlessKit kit;

  static constexpr uint32_t kRed = 0xFF0000;
  static constexpr uint32_t kGreen = 0x00FF00;
  static constexpr uint32_t kBlue = 0x0000FF;
  static constexpr uint32_t kWhite = 0xFFFFFF;
  static constexpr uint32_t kYellow = 0xFFFF00;
  static constexpr uint32_t kCyan = 0x00FFFF;
  static constexpr uint32_t kMagenta = 0xFF00FF;
  static constexpr uint32_t kGrey = 0x808080;
};
