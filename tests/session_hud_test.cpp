// The HUD: status lines, laser gauges, the boss bar, the hit counter and popups.
#include <gtest/gtest.h>

#include <vector>

#include "base/services.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "playfield/records.h"
#include "session/session_internal.h"
#include "tests/session_fixture.h"

namespace {

// Tests compare whole pixel regions of the back buffer; ReferenceText draws the expected line with
// the kit itself, so no glyph shapes are hard-coded here.
class HudTest : public SessionFixture {
 protected:
  // The back buffer's pixels inside [x1,x2) x [y1,y2).
  static std::vector<uint32_t> Region(int x1, int y1, int x2, int y2) {
    // Pixels are collected row by row, so two regions compare equal only when they have the same
    // size and the same pixels in the same order.
    std::vector<uint32_t> pixels;
    for (int y = y1; y < y2; ++y) {
      for (int x = x1; x < x2; ++x) pixels.push_back(HeadlessPixel(x, y));
    }
    return pixels;
  }
  static bool RegionHas(int x1, int y1, int x2, int y2, uint32_t rgb) {
    // rgb is in the 0xRRGGBB form HeadlessPixel reports, so pass the k colour constants here, not
    // a kit colour from Colour.
    for (uint32_t pixel : Region(x1, y1, x2, y2)) {
      if (pixel == rgb) return true;
    }
    return false;
  }
  // An empty rectangle counts as black, because the loop never runs.
  static bool RegionBlack(int x1, int y1, int x2, int y2) {
    for (uint32_t pixel : Region(x1, y1, x2, y2)) {
      if (pixel != 0) return false;
    }
    return true;
  }
  // What the text line looks like when the kit draws it directly.
  static std::vector<uint32_t> ReferenceText(int x, int y, int size, const char* text) {
    // This clears and redraws the back buffer, so a test must take its own Region of the drawn
    // line before calling it; the 40-row band it returns is the same band the status tests read.
    ClearScreen();
    SetFontFace(kFontFace, -1);
    SetFontSize(size);
    DrawText(x, y, text, MakeColor(255, 255, 255), 0);
    return Region(0, 0, kLogicalWidth, 40);
  }
};

TEST_F(HudTest, StatusLineShowsLivesAndNineScoreDigits) {
  struct Case {
    int player;
    int lives;
    int score;
    const char* expected;
    int x;
    int storedScore;
  };
  // A score of 1000000000 is both shown and stored back as 999999999. Player 2's line starts at x
  // = 342 and puts the lives after the score.
  const Case cases[] = {
      {1, 3, 1234, "3 人   得点：000001234 てん", 50, 1234},
      {1, 12, 0, "12 人   得点：000000000 てん", 50, 0},
      {1, 3, 1000000000, "3 人   得点：999999999 てん", 50, 999999999},
      {2, 4, 1234, "得点：000001234 てん    4 人  ", 342, 1234},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Both players are reset each round so that only the case's player has a line drawn.
    players[0].presence = players[1].presence = kOutOfPlay;
    PlayerRecord& player = players[c.player - 1];
    player.presence = kInPlay;
    player.lives = c.lives;
    player.score = c.score;
    ClearScreen();
    DrawStatusLine();
    const std::vector<uint32_t> drawn = Region(0, 0, kLogicalWidth, 40);
    // "%2d" pads a one-digit count with a space.
    const std::string padded =
        c.player == 1 && c.lives < 10 ? std::string(" ") + c.expected : std::string(c.expected);
    EXPECT_EQ(drawn, ReferenceText(c.x, 7, 16, padded.c_str()));
    EXPECT_EQ(player.score, c.storedScore);
  }
}

TEST_F(HudTest, StatusLineIsHiddenForPlayersOutOfPlay) {
  players[0].presence = kOutOfPlay;
  players[1].presence = kOutOfPlay;
  // The solid red 32x32 picture marks where player 1's status frame lands; a red pixel at (10,0)
  // shows it was drawn.
  sysImages.pl1_st = SolidImage(32, 32, kRed);
  DrawStatusLine();
  EXPECT_TRUE(RegionBlack(0, 0, kLogicalWidth, 40));
  players[0].presence = kLeavingPlay;  // a dying player still has his line
  DrawStatusLine();
  EXPECT_EQ(HeadlessPixel(10, 0), kRed);
}

TEST_F(HudTest, LaserGaugesGrowAwayFromTheirFramesAndFlashWhenFull) {
  sysImages.m_red = SolidImage(100, 10, kRed);
  sysImages.m_white = SolidImage(100, 10, kWhite);
  // Player 1's bar starts at x = 94, player 2's ends at x = 545.
  players[0].laserGauge = 0;
  players[1].laserGauge = 0;
  DrawGaugesAndBossHealth();
  EXPECT_TRUE(RegionBlack(0, 467, kLogicalWidth, 477));

  ClearScreen();
  players[0].laserGauge = 99;
  players[1].laserGauge = 99;
  DrawGaugesAndBossHealth();
  EXPECT_EQ(HeadlessPixel(94, 467), kRed);
  EXPECT_EQ(HeadlessPixel(192, 476), kRed);
  EXPECT_EQ(HeadlessPixel(193, 470), 0u);
  EXPECT_EQ(HeadlessPixel(446, 470), 0u);
  EXPECT_EQ(HeadlessPixel(447, 467), kRed);
  EXPECT_EQ(HeadlessPixel(545, 476), kRed);
  EXPECT_EQ(HeadlessPixel(546, 470), 0u);

  players[0].laserGauge = 100;
  players[1].laserGauge = 100;
  // A full gauge fills all 100 pixels and switches between red and white on each successive draw,
  // so the order of these calls matters.
  for (uint32_t expected : {kRed, kWhite, kRed}) {
    ClearScreen();
    DrawGaugesAndBossHealth();
    EXPECT_EQ(HeadlessPixel(94, 470), expected);
    EXPECT_EQ(HeadlessPixel(193, 470), expected);
    EXPECT_EQ(HeadlessPixel(446, 470), expected);
    EXPECT_EQ(HeadlessPixel(545, 470), expected);
  }
}

TEST_F(HudTest, BossBarIsTwoPixelsPerHealthPoint) {
  sysImages.boss_m = SolidImage(500, 22, kGreen);
  // With hp 50 the last green pixel is x = 69 + 99 = 168 and x = 169 is not green; with hp 0 even
  // x = 69 stays uncoloured.
  for (int hp : {50, 250, 0}) {
    SCOPED_TRACE(hp);
    enemies[kBoss][0] = EnemyEntry{.alive = 1, .hp = hp};
    ClearScreen();
    DrawGaugesAndBossHealth();
    if (hp > 0) EXPECT_EQ(HeadlessPixel(69 + 2 * hp - 1, 40), kGreen);
    EXPECT_NE(HeadlessPixel(69 + 2 * hp, 40), kGreen);
  }
  enemies[kBoss][0].alive = 0;
  ClearScreen();
  DrawGaugesAndBossHealth();
  EXPECT_TRUE(RegionBlack(60, 30, 400, 60)) << "no boss, no bar";
}

TEST_F(HudTest, HitCounterShowsFromTheSecondHitAlternatingRedAndWhite) {
  // A single hit draws no counter.
  players[0].hitCount = 1;
  DrawComboCounters();
  EXPECT_TRUE(RegionBlack(0, 30, kLogicalWidth, 60));

  players[0].hitCount = 2;
  players[1].hitCount = 7;
  players[1].presence = kOutOfPlay;  // the counters do not depend on presence
  // Each draw switches both counters between red and white, and player 2's counter shows even
  // while he is out of play.
  for (uint32_t colour : {kRed, kWhite, kRed}) {
    ClearScreen();
    DrawComboCounters();
    EXPECT_TRUE(RegionHas(10, 34, 200, 60, colour));
    EXPECT_TRUE(RegionHas(400, 34, 600, 60, colour));
  }
}

TEST_F(HudTest, ScorePopupRisesInItsScorersColour) {
  struct Case {
    int owner;
    uint32_t firstColour;
  };
  // Owner 0 draws nothing. Owners 1 and 2 start in red and blue, and every draw after that
  // switches between that colour and white.
  for (const Case& c : {Case{1, kRed}, Case{2, kBlue}, Case{0, 0}}) {
    SCOPED_TRACE(c.owner);
    enemies[1][5] = EnemyEntry{.alive = 1,
                               .state = kEnemyDying,
                               .popupPoints = 100,
                               .popupX = 200,
                               .popupY = 200,
                               .popupOwner = c.owner};
    for (int frame = 0; frame < 3; ++frame) {
      ClearScreen();
      DrawScorePopup(1, 5);
      const uint32_t expected = c.owner == 0 ? 0 : frame % 2 == 0 ? c.firstColour : kWhite;
      if (expected == 0) {
        EXPECT_TRUE(RegionBlack(0, 0, kLogicalWidth, kLogicalHeight));
      } else {
        // Each draw lifts the popup by one pixel, so the search box moves up with the frame and
        // popupY ends at 200 - 3 = 197.
        EXPECT_TRUE(RegionHas(200, 199 - frame, 300, 225 - frame, expected));
      }
    }
    EXPECT_EQ(enemies[1][5].popupY, 197);
  }
}

TEST_F(HudTest, ScorePopupRefusesKindsAndSlotsOutsideTheTable) {
  // Kinds 0, 7 and -1 and slots -1 and 100 each draw nothing, while kind 1 with slot 5 draws in
  // the test above.
  for (const auto& [kind, slot] : {std::pair{0, 0}, {7, 0}, {-1, 0}, {1, -1}, {1, 100}}) {
    ClearScreen();
    DrawScorePopup(kind, slot);
    EXPECT_TRUE(RegionBlack(0, 0, kLogicalWidth, kLogicalHeight)) << kind << "," << slot;
  }
}

}  // namespace
