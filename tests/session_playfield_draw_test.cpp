// The playfield's drawing: layer order, terrain, bombs and bursts.
#include <gtest/gtest.h>

#include <functional>

#include "base/asset_slots.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "playfield/records.h"
#include "playfield/stage_map.h"
#include "session/session_internal.h"
#include "tests/session_fixture.h"

namespace {

class PlayfieldDrawTest : public SessionFixture {
 protected:
  // A full-screen grey wall means any playfield pixel left uncovered reads kGrey.
  void SetUp() override {
    SessionFixture::SetUp();
    std::memset(stageMaps, 0, sizeof stageMaps);
    wallImage = SolidImage(kLogicalWidth, kLogicalHeight, kGrey);
  }
};

// Everything stacked on one spot: each layer shows once the ones drawn after
// it are gone.
TEST_F(PlayfieldDrawTest, LaterLayersCoverEarlierOnes) {
  // Each picture covers the probe pixel (100, 470) from the place its layer draws it.
  sysImages.bom1 = SolidImage(128, 32, kBlue);
  sysImages.burst1 = SolidImage(600, 120, kYellow);
  sysImages.m_red = SolidImage(100, 10, kMagenta);
  sideImages.player[0][kPoseWalkDown] = SolidImage(128, 32, kGreen);
  // Every picture of sideImages.enemy[1][1] is red, so the enemy reads kRed whichever of them it
  // shows.
  for (int& picture : sideImages.enemy[1][1]) picture = SolidImage(128, 32, kRed);

  // Both bombs share one spot: bombs[0] is a plain bomb at phase 1, and bombs[1] a burst at phase
  // 6.
  bombs[0] = BombSlot{.x = 96, .y = 448, .owner = 1, .phase = 1};
  bombs[1] = BombSlot{.x = 96, .y = 448, .exploding = 1, .owner = 1, .phase = 6};
  players[0] = PlayerRecord{.x = 96, .y = 448, .facing = 1, .state = 0};
  players[0].laserGauge = 99;  // the gauge bar under them all, at (94, 467)
  players[1] = PlayerRecord{.state = 4, .presence = 0};  // in the middle of joining: nothing
  enemies[1][0] = EnemyEntry{.alive = 1, .x = 96, .y = 448, .facing = 1, .variant = 1};

  struct Layer {
    const char* what;
    void (*remove)();
    uint32_t shows;
  };
  // The layers are listed top first, and each removal exposes the next colour. State 5 stops the
  // player being drawn.
  const Layer layers[] = {
      {"enemy over player", [] { enemies[1][0].alive = 0; }, kRed},
      {"player over burst", [] { players[0].state = 5; }, kGreen},
      {"burst over bomb", [] { bombs[1] = BombSlot{}; }, kYellow},
      {"bomb over gauge", [] { bombs[0] = BombSlot{}; }, kBlue},
      {"gauge over terrain", [] { players[0].laserGauge = 0; }, kMagenta},
      {"terrain", nullptr, kGrey},
  };
  // Each pass draws the whole frame afresh, then strips the top layer for the next pass.
  for (const Layer& layer : layers) {
    SCOPED_TRACE(layer.what);
    ClearScreen();
    DrawPlayfieldFrame();
    EXPECT_EQ(HeadlessPixel(100, 470), layer.shows);
    if (layer.remove != nullptr) layer.remove();
  }
}

// Codes 1 to 19 draw a block picture, while 20 and 100 leave the wall showing. The two corner
// cells show that the map spans 20 columns by 15 rows of 32 pixels.
TEST_F(PlayfieldDrawTest, TerrainDrawsBlockCodesOnly) {
  for (int code = 1; code <= 19; ++code) sideImages.block[code] = SolidImage(32, 32, kBlue);
  session.stageIndex = 3;
  stageMaps[3][0][0] = 1;
  stageMaps[3][14][19] = 19;
  stageMaps[3][5][5] = 20;   // a start cell: floor
  stageMaps[3][6][6] = 100;  // a spawn code: floor
  DrawTerrain();
  EXPECT_EQ(HeadlessPixel(0, 0), kBlue);
  EXPECT_EQ(HeadlessPixel(639, 479), kBlue);
  EXPECT_EQ(HeadlessPixel(5 * 32, 5 * 32), kGrey);
  EXPECT_EQ(HeadlessPixel(6 * 32, 6 * 32), kGrey);
  EXPECT_EQ(HeadlessPixel(32, 0), kGrey);
}

// The terrain kept from an earlier frame is drawn again only while its map,
// block pictures and wall are the same; a wall smaller than the picture
// keeps nothing, as what lies under the terrain then shows through.
TEST_F(PlayfieldDrawTest, KeptTerrainFollowsTheMapTheBlocksAndTheWall) {
  MakeTerrainPicture();
  sideImages.block[1] = SolidImage(32, 32, kBlue);
  stageMaps[0][2][3] = 1;
  // The screen is filled with under before the terrain is drawn. A full-screen wall covers it, so
  // yellow and magenta give the same result whether the terrain is drawn afresh or from the kept
  // picture.
  const auto shownAt = [](int x, int y, uint32_t under) {
    ClearScreen();
    DrawBox(0, 0, kLogicalWidth, kLogicalHeight, under, 1);
    DrawTerrain();
    return HeadlessPixel(x, y);
  };
  struct Change {
    const char* what;
    std::function<void()> make;
    uint32_t shows;
  };
  // The changes build on each other, and each must drop the kept picture. The last switches to
  // stage 1, whose map has block 1 in the same cell, so it shows red again.
  const Change changes[] = {
      {"first frame", [] {}, kBlue},
      {"block picture", [&] { sideImages.block[1] = SolidImage(32, 32, kRed); }, kRed},
      {"block gone", [] { stageMaps[0][2][3] = 0; }, kGrey},
      {"wall", [&] { wallImage = SolidImage(kLogicalWidth, kLogicalHeight, kGreen); }, kGreen},
      {"stage", [] { stageMaps[1][2][3] = 1, session.stageIndex = 1; }, kRed},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.make();
    EXPECT_EQ(shownAt(3 * 32, 2 * 32, kYellow), change.shows);
    EXPECT_EQ(shownAt(3 * 32, 2 * 32, kMagenta), change.shows);  // now from the kept picture
  }
  // A 32 by 32 wall leaves most of the screen bare, so nothing is kept and the under colour shows
  // at (100, 100) on both calls.
  wallImage = SolidImage(32, 32, kGreen);
  EXPECT_EQ(shownAt(100, 100, kYellow), kYellow);
  EXPECT_EQ(shownAt(100, 100, kMagenta), kMagenta);
  ReleaseTerrainPicture();
}

// The skin 1 bomb of owner 2 uses the bom2 sheet of four frames, which advances every 10 draws.
// For example, draw 25 gives frame 2, blue.
TEST_F(PlayfieldDrawTest, BombsTickFasterOnceTheyWarn) {
  sysImages.bom2 = SheetImage(32, 32, {kRed, kGreen, kBlue, kYellow});
  bombs[7] = BombSlot{.x = 200, .y = 200, .owner = 2, .phase = 1, .skin = 1};
  const uint32_t frames[] = {kRed, kGreen, kBlue, kYellow};
  for (int drawn = 0; drawn < 80; ++drawn) {
    DrawBombs();
    ASSERT_EQ(HeadlessPixel(210, 210), frames[(drawn / 10) % 4]) << "drawn frame " << drawn;
  }
  // Warning with animCounter reset advances the frame every 2 draws, so draw 5 gives frame 2.
  bombs[7].warning = 1;
  bombs[7].animCounter = 0;
  for (int drawn = 0; drawn < 16; ++drawn) {
    DrawBombs();
    ASSERT_EQ(HeadlessPixel(210, 210), frames[(drawn / 2) % 4]) << "warning frame " << drawn;
  }
  // DrawBombs skips an exploding bomb, so the cleared pixel stays 0.
  bombs[7].exploding = 1;
  ClearScreen();
  DrawBombs();
  EXPECT_EQ(HeadlessPixel(210, 210), 0u) << "a burst is no longer a bomb";
}

// Phases 6 to 10 pick frames 0 to 4 of the burst sheet. The 120-pixel frame is drawn from (-44,
// -44), so it covers up to 75 and (76, 76) stays clear.
TEST_F(PlayfieldDrawTest, BurstShowsTheFrameOfItsPhaseCentredOnTheBomb) {
  sysImages.burst1 = SheetImage(120, 120, {kRed, kGreen, kBlue, kYellow, kCyan});
  const uint32_t frames[] = {kRed, kGreen, kBlue, kYellow, kCyan};
  for (int phase = 6; phase <= 10; ++phase) {
    bombs[0] = BombSlot{.exploding = 1, .owner = 1, .phase = phase};  // at (0, 0)
    ClearScreen();
    DrawBursts();
    EXPECT_EQ(HeadlessPixel(0, 0), frames[phase - 6]);
    EXPECT_EQ(HeadlessPixel(75, 75), frames[phase - 6]);
    EXPECT_EQ(HeadlessPixel(76, 76), 0u);  // drawn from (-44, -44)
  }
}

}  // namespace
