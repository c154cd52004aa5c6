// The looks of the four sprite characters.
#include "tools/assetgen/sprite_cast.h"

namespace {

// One skin tone shared by all four looks.
const Rgb kSkin = {1.0, 0.87, 0.76};

// Positional initialisers, so each value's meaning follows FigureLook's member order; the player
// looks end with false and an empty colour, the boss looks with true and a colour.
const FigureLook kTomeri = {RgbFrom255(226, 48, 56),
                            RgbFrom255(250, 246, 236),
                            RgbFrom255(64, 40, 52),
                            kSkin,
                            RgbFrom255(70, 30, 40),
                            HairStyle::kShortBob,
                            Accessory::kScarf,
                            false,
                            {}};

const FigureLook kKisora = {RgbFrom255(255, 130, 186),
                            RgbFrom255(255, 244, 250),
                            RgbFrom255(255, 226, 150),
                            kSkin,
                            RgbFrom255(60, 90, 170),
                            HairStyle::kLongStraight,
                            Accessory::kStarClip,
                            false,
                            {}};

const FigureLook kWasune = {
    RgbFrom255(244, 246, 252), RgbFrom255(150, 170, 200), RgbFrom255(196, 204, 222), kSkin,
    RgbFrom255(70, 110, 170),  HairStyle::kLongStraight,  Accessory::kSnowCrown,     true,
    RgbFrom255(120, 150, 210)};

const FigureLook kNyoru = {
    RgbFrom255(255, 0, 128), RgbFrom255(60, 30, 80), RgbFrom255(110, 50, 150), kSkin,
    RgbFrom255(140, 0, 80),  HairStyle::kTwinTails,  Accessory::kHornClip,     true,
    RgbFrom255(176, 0, 96)};

}  // namespace

const FigureLook& TomeriLook() { return kTomeri; }
const FigureLook& KisoraLook() { return kKisora; }
// Side 0 gives Wasune and any other value gives Nyoru, the same split as ThemeOf.
const FigureLook& BossLook(int side) { return side == 0 ? kWasune : kNyoru; }
