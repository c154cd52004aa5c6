// Which picture each enemy shows: flat-coloured stand-ins in the picture slots
// make the pixel under the enemy tell which pose and strip frame was drawn.
#include <initializer_list>
#include <vector>

#include "base/asset_slots.h"
#include "tests/stage_fixture.h"

namespace {

// Flat colours packed as 0xRRGGBB, the form HeadlessPixel returns, so a pixel read compares
// directly with a constant; kBlack is what a cleared screen reads where nothing was drawn.
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kYellow = 0xFFFF00;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// Each test fills only the picture slots it means to check with sheets it makes itself, so the
// colour under an enemy tells which slot and which strip frame DrawEnemy chose.
class EnemyDrawTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    // Starting with every slot empty means a wrong pose choice draws nothing and reads black
    // instead of some other test's picture.
    std::memset(&sideImages, 0xff, sizeof sideImages);  // every slot empty (-1)
  }
  void TearDown() override {
    // Every sheet made here is released, then the slots are emptied again so no released handle is
    // left in sideImages for the next test.
    for (int image : made_) ReleaseHandle(image);
    std::memset(&sideImages, 0xff, sizeof sideImages);
  }

  // Side-by-side 32 x height frames, one flat colour each (0xRRGGBB).
  int Sheet(std::initializer_list<uint32_t> colours, int height = 32) {
    // The screen is cleared first so the capture holds only the boxes, and again after the capture
    // so the sheet itself never shows up in the test's pixel reads.
    ClearScreen();
    int x = 0;
    for (uint32_t rgb : colours) {
      // Frame i covers x from 32 i to 32 i + 32; three colours make a sheet 96 px wide.
      DrawBox(x, 0, x + 32, height, MakeColor(rgb >> 16, (rgb >> 8) & 255, rgb & 255), 1);
      x += 32;
    }
    const int image = MakeImage(x, height);
    CaptureScreen(0, 0, x, height, image);
    ClearScreen();
    made_.push_back(image);
    return image;
  }
  // Reads 16 px right of and below a corner, the middle of a 32 x 32 frame, so a picture drawn at
  // an enemy's position shows its colour here.
  static uint32_t CentreOf(int x, int y) { return HeadlessPixel(x + 16, y + 16); }

  std::vector<int> made_;
};

// The four-way kinds take facings 0 to 3; the chaser cases use facings 5 and 6 for diagonal poses.
TEST_F(EnemyDrawTest, WalkingPoseFollowsKindVariantAndFacing) {
  const struct {
    int kind, variant, facing, pose;
  } cases[] = {
      {kWanderer, 1, 0, kT1WalkUp},
      {kWanderer, 2, 3, kT1WalkRight},
      {kCharger, 1, 2, kT3WalkLeft},
      {kLaserGunner, 2, 1, kT4WalkDown},
      {kChaser, 1, 6, kT5WalkDownLeft},
      {kChaser, 2, 5, kT5WalkUpRight},
      {kArmouredWanderer, 1, 3, kT2WalkRight},
  };
  for (const auto& c : cases) {
    // Kind times 100 plus pose gives one number naming the failing case.
    SCOPED_TRACE(c.kind * 100 + c.pose);
    // A new sheet per case sits in the single slot the case expects, so any other pose choice
    // reads black.
    const int image = Sheet({kYellow});
    sideImages.enemy[c.kind][c.variant][c.pose] = image;
    EnemyEntry& entry = Spawn(c.kind, 0, 96, 160);
    entry.variant = c.variant;
    entry.facing = c.facing;
    ClearScreen();
    DrawEnemy(c.kind, 0);
    EXPECT_EQ(CentreOf(96, 160), kYellow);
    // An entry without a picture set of 1 or 2 is not drawn.
    entry.variant = 3;
    ClearScreen();
    DrawEnemy(c.kind, 0);
    EXPECT_EQ(CentreOf(96, 160), kBlack);
    // Emptying the slot again keeps the next case from finding this picture.
    sideImages.enemy[c.kind][c.variant][c.pose] = -1;
  }
}

TEST_F(EnemyDrawTest, StripAdvancesEveryNineFramesOnlyWhileWalking) {
  sideImages.enemy[kWanderer][1][kT1WalkDown] = Sheet({kRed, kGreen, kBlue, kWhite});
  EnemyEntry& entry = Spawn(kWanderer, 0, 64, 64);
  entry.mode = 1;
  const uint32_t frames[] = {kRed, kGreen, kBlue, kWhite};
  for (int drawn = 0; drawn < 40; ++drawn) {
    ClearScreen();
    DrawEnemy(kWanderer, 0);
    // Four frames of nine draws each make a 36-draw cycle: draw 9 shows green, draw 27 white and
    // draw 36 red again.
    ASSERT_EQ(CentreOf(64, 64), frames[(drawn % 36) / 9]) << drawn;
  }
  entry.mode = 0;  // standing: the frame stays
  for (int drawn = 0; drawn < 20; ++drawn) {
    ClearScreen();
    DrawEnemy(kWanderer, 0);
    // Twenty draws still on red show the counter not advancing while the mode is 0.
    ASSERT_EQ(CentreOf(64, 64), kRed);
  }
}

// A facing or a strip frame outside the kind's pictures draws nothing rather
// than a neighbouring picture.
TEST_F(EnemyDrawTest, StripRefusesFacingsAndFramesOutsideItsPictures) {
  // The fifth frame, yellow, lies beyond the four the strip uses, so reading black rather than
  // yellow at counter 36 (36 / 9 = 4) shows the frame index is refused, not just missing from the
  // sheet.
  for (int pose = kT1WalkUp; pose <= kT1WalkRight; ++pose)
    sideImages.enemy[kWanderer][1][pose] = Sheet({kRed, kGreen, kBlue, kWhite, kYellow});
  EnemyEntry& entry = Spawn(kWanderer, 0, 64, 64);
  for (const auto& [facing, counter] : {std::pair{4, 0}, {-1, 0}, {0, 36}, {0, -9}}) {
    entry.facing = facing;
    entry.animCounter = counter;
    ClearScreen();
    DrawEnemy(kWanderer, 0);
    EXPECT_EQ(CentreOf(64, 64), kBlack) << facing << "," << counter;
  }
}

TEST_F(EnemyDrawTest, ArmouredLookBlinksDuringItsWindowThenStaysDamaged) {
  sideImages.enemy[kArmouredWanderer][1][kT2WalkDown] = Sheet({kRed});
  sideImages.enemy[kArmouredWanderer][1][kT2DamagedDown] = Sheet({kGreen});
  sideImages.enemy[kArmouredWanderer][1][kT2HurtDown] = Sheet({kBlue});
  const struct {
    const char* what;
    int hp, hurt;
    std::initializer_list<uint32_t> looks;
  } cases[] = {
      {"whole", 1, 0, {kRed, kRed}},
      {"protected after the first hit", 0, 1, {kRed, kBlue, kRed, kBlue}},
      {"damaged", 0, 0, {kGreen, kGreen}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EnemyEntry& entry = Spawn(kArmouredWanderer, 0, 64, 64);
    entry.hp = c.hp;
    entry.hurt = c.hurt;
    // Each case starts from the same blink phase, so the expected sequence of looks is fixed.
    entry.armourBlink = 0;
    for (uint32_t look : c.looks) {
      ClearScreen();
      DrawEnemy(kArmouredWanderer, 0);
      EXPECT_EQ(CentreOf(64, 64), look);
    }
  }
}

TEST_F(EnemyDrawTest, ChargerShowsItsAlertMarkThenTheRushStrip) {
  sideImages.enemy[kCharger][2][kT3BraceLeft] = Sheet({kRed, kWhite});
  sideImages.enemy[kCharger][2][kT3Alert] = Sheet({kGreen});
  sideImages.enemy[kCharger][2][kT3RushLeft] = Sheet({kRed, kGreen, kBlue, kWhite});
  EnemyEntry& charger = Spawn(kCharger, 0, 160, 160);
  charger.variant = 2;
  // Facing 2 selects the left-facing poses, as in the walking-pose cases.
  charger.facing = 2;
  charger.state = kEnemyInAction;
  charger.mode = 2;
  // For the first fifteen draws the brace strip stays on its first frame, red, and the alert mark
  // is drawn a cell above the charger, at y 128.
  for (int drawn = 1; drawn < 16; ++drawn) {
    ClearScreen();
    DrawEnemy(kCharger, 0);
    ASSERT_EQ(CentreOf(160, 160), kRed);
    ASSERT_EQ(CentreOf(160, 128), kGreen);
  }
  // The sixteenth drawn frame already shows the rush; each strip frame twice.
  const uint32_t rush[] = {kRed, kRed, kGreen, kGreen, kBlue, kBlue, kWhite, kWhite, kRed};
  for (uint32_t look : rush) {
    ClearScreen();
    DrawEnemy(kCharger, 0);
    EXPECT_EQ(CentreOf(160, 160), look);
    EXPECT_EQ(CentreOf(160, 128), kBlack);
  }
}

TEST_F(EnemyDrawTest, BossShowsWindUpPoseAndShotByAttackDirection) {
  const int walk = Sheet({kWhite});
  // One white sheet in every walking pose makes any walking choice read white.
  for (int pose = kB1WalkUp; pose <= kB1WalkRight; ++pose) sideImages.boss[pose] = walk;
  const int windUp[4] = {Sheet({kRed}), Sheet({kGreen}), Sheet({kBlue}), Sheet({kYellow})};
  for (int i = 0; i < 4; ++i) sideImages.boss[kB1WindUpUp + i] = windUp[i];
  // The shot sheets are 32 wide and 96 tall, drawn at the shot's own position, not the boss's.
  const int shots[4] = {Sheet({kRed}, 96), Sheet({kGreen}, 96), Sheet({kBlue}, 96),
                        Sheet({kYellow}, 96)};
  for (int i = 0; i < 4; ++i) sideImages.boss[kB1ShotUp + i] = shots[i];
  // Attack directions 1..8 to their picture: up, down, then left or right.
  const uint32_t looks[9] = {0, kRed, kGreen, kBlue, kYellow, kBlue, kYellow, kBlue, kYellow};
  EnemyEntry& boss = Spawn(kBoss, 0, 288, 256);
  for (int dir = 1; dir <= 8; ++dir) {
    SCOPED_TRACE(dir);
    boss.attackDir = dir;
    boss.state = kEnemyInAction;
    // With the shot corner at (100, 300), the pixel (116, 316) lies inside whichever shot picture
    // is drawn.
    boss.shotX = 100;
    boss.shotY = 300;
    ClearScreen();
    DrawEnemy(kBoss, 0);
    EXPECT_EQ(CentreOf(288, 256), looks[dir]);
    EXPECT_EQ(HeadlessPixel(116, 316), looks[dir]);  // the shot, 32 px wide here
    // In flight the boss walks again while the shot goes on being drawn.
    boss.state = kEnemyNormal;
    ClearScreen();
    DrawEnemy(kBoss, 0);
    EXPECT_EQ(CentreOf(288, 256), kWhite);
    EXPECT_EQ(HeadlessPixel(116, 316), looks[dir]);
  }
}

TEST_F(EnemyDrawTest, MeatIsDrawnAboveItsLandingSpotOverItsShadow) {
  sideImages.boss[kB1Meat] = Sheet({kRed});
  sideImages.boss[kB1MeatShadow] = Sheet({kBlue});
  Spawn(kBoss, 0, 288, 256);
  // The other records are parked far from landing, so only record 0 draws near the spot.
  for (int i = 1; i < kMeatDrops; ++i) meatDrops[i] = MeatDrop{0, -100000, 0, 100000, 0, 0};
  meatDrops[0] = MeatDrop{100, 300 - 160, 100, 300, 0, 0};  // ten frames above the ground
  ClearScreen();
  UpdateFallingMeat();
  DrawEnemy(kBoss, 0);
  EXPECT_EQ(CentreOf(100, 300), kBlue);
  // After the one update call the meat is at y 300 − 160 + 16 = 156, and its picture is read 96 px
  // above that, at corner y 60.
  EXPECT_EQ(CentreOf(100, 300 - 144 - 96), kRed);
}

}  // namespace
