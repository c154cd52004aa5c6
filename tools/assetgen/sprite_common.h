// Shared pieces of the sprite pictures: where they are written, the palette of
// each side, and the strip layout of animated sprites.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/draw_canvas.h"

constexpr int kCell = 32;        // every playfield sprite is one 32 x 32 cell
constexpr int kStripFrames = 4;  // walking and rushing strips: four cells side by side

// Facing codes as the game uses them.
enum Facing { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };
extern const char* const kFacingLetters[4];  // "u", "d", "l", "r"

struct SideTheme {
  const char* dir;        // "kirane" or "sova"
  Rgb enemy[6][3];        // body colour by [kind 1..5][variant 1..2]
  Rgb enemyAccent[6][3];  // second colour (horns, shell trim, wings)
};
const SideTheme& ThemeOf(int side);

// Writes the canvas to the asset folder and remembers the path for the
// contact sheets.
void SaveSprite(Canvas& canvas, const std::string& relPath);
void BeginSprites(const std::string& outDir);
const std::string& SpriteOutDir();
const std::vector<std::string>& SavedSpritePaths();

// Saves a single 32 x 32 picture, or a strip of four frames side by side
// where draw(cr, frame) paints one frame in cell coordinates.
void SaveCellPicture(const std::string& relPath, const std::function<void(cairo_t*)>& draw);
void SaveStripPicture(const std::string& relPath, const std::function<void(cairo_t*, int)>& draw);
// Mirrors the following drawing across the cell's vertical middle line, so a
// right-facing drawing serves for left.
void MirrorCell(cairo_t* cr);

// The invincible / hurt look of a sprite: the same picture washed bright with
// a glowing rim.
void SaveBrightStrip(const std::string& relPath, int frames,
                     const std::function<void(cairo_t*, int)>& draw, Rgb rim, double wash);

// The generators of each group.
void GenerateEffectPictures();  // bombs, bursts, player beams
void GenerateHudPictures();     // status panels, gauges, boss bar
void GeneratePlayerPictures(int side);
void GenerateEnemyPictures(int side);
void GenerateBossPictures(int side);
void GenerateTerrainPictures(int side);  // blocks and the arena floor

// The four glowing beam textures pathPrefix + "u.png", "d.png", "l.png" and
// "r.png", warped onto the beam's band by the game: the core runs along the
// picture's long side, the glow fades across it and towards the far end.
void SaveBeamSet(const std::string& pathPrefix, Rgb core, Rgb glow);
