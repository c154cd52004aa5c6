// The little people of the playfield: the two leads and the two rivals share
// one chibi body (big head, small body, stubby feet) drawn in a 32 x 32 cell,
// told apart by outfit, hair and accessories.
#pragma once

#include <cairo.h>

#include "tools/assetgen/draw_canvas.h"

enum class HairStyle { kShortBob, kLongStraight, kTwinTails };
enum class Accessory { kNone, kScarf, kStarClip, kSnowCrown, kHornClip };
enum class FigurePose { kWalk, kKick, kWindUp };

struct FigureLook {
  Rgb outfit;
  Rgb trim;  // collar, belt and boots
  Rgb hair;
  Rgb skin;
  Rgb eyes;
  HairStyle hairStyle;
  Accessory accessory;
  bool cape;
  Rgb capeColour;
};

// One figure in facing (kUp .. kRight) and walk frame 0..3 (the kick and
// wind-up poses use frame 0); includes the ground shadow.
void DrawFigure(cairo_t* cr, const FigureLook& look, int facing, FigurePose pose, int frame);
// Knocked out: lying on the ground with dizzy stars, for the death pictures.
void DrawFigureKnockedOut(cairo_t* cr, const FigureLook& look);
// Only the head, facing the viewer and smiling, centred at (16, 16) of a cell;
// used by the HUD portraits.
void DrawFigureHead(cairo_t* cr, const FigureLook& look);
