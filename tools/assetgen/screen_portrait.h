// Waist-up talk portraits (320 x 480, transparent round the figure) and the
// same figures placed in the larger scenes (title, endings, game over).
#pragma once

#include <cairo.h>

#include "tools/assetgen/sprite_figure.h"

constexpr int kPortraitWidth = 320;
constexpr int kPortraitHeight = 480;

// The expressions the talk scenes name by the digit in the file name.
enum class Expression { kNormal = 1, kHappy = 2, kSurprised = 3, kAngry = 4 };

struct PortraitLook {
  FigureLook figure;  // colours, hair style and accessory, shared with the sprites
  bool suit;          // a business suit with shirt and tie, cropped hair and glasses
  bool sly;           // a lopsided smile with a little fang
};

const PortraitLook& TomeriPortrait();
const PortraitLook& KisoraPortrait();
const PortraitLook& WasunePortrait();
const PortraitLook& NyoruPortrait();
const PortraitLook& ProducerPortrait();

// Draws the figure into the 320 x 480 portrait box at the current origin,
// turned towards the right when facesRight, otherwise towards the left.
void DrawPortrait(cairo_t* cr, const PortraitLook& look, Expression expression, bool facesRight);
