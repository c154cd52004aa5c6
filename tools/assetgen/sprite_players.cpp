// The two leads' sprites for one side: walking strips, kick poses, their
// invincible looks and the death picture (cg/<side>/pl1, cg/<side>/pl2).
#include "tools/assetgen/draw_shapes.h"
#include "tools/assetgen/sprite_cast.h"
#include "tools/assetgen/sprite_common.h"

namespace {

// The invincible look: the same pose washed bright with a golden rim.
const Rgb kInvincibleRim = {1.0, 0.93, 0.45};
constexpr double kInvincibleWash = 0.45;

void SavePlayerSet(const std::string& dir, const std::string& prefix, const FigureLook& look) {
  const std::string base = dir + "/" + prefix + "_";
  for (int facing = 0; facing < 4; ++facing) {
    const std::string f = kFacingLetters[facing];
    auto walk = [&](cairo_t* cr, int frame) {
      DrawFigure(cr, look, facing, FigurePose::kWalk, frame);
    };
    auto kick = [&](cairo_t* cr, int) { DrawFigure(cr, look, facing, FigurePose::kKick, 0); };
    SaveStripPicture(base + "w_" + f + ".png", walk);
    SaveCellPicture(base + "k_" + f + ".png", [&](cairo_t* cr) { kick(cr, 0); });
    SaveBrightStrip(base + "uw_" + f + ".png", kStripFrames, walk, kInvincibleRim, kInvincibleWash);
    SaveBrightStrip(base + "uk_" + f + ".png", 1, kick, kInvincibleRim, kInvincibleWash);
  }
  SaveCellPicture(base + "ded.png", [&](cairo_t* cr) { DrawFigureKnockedOut(cr, look); });
}

}  // namespace

void GeneratePlayerPictures(int side) {
  const std::string dir = std::string("cg/") + ThemeOf(side).dir;
  SavePlayerSet(dir + "/pl1", "pl1", TomeriLook());
  SavePlayerSet(dir + "/pl2", "pl2", KisoraLook());
}
