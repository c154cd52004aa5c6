// Shared pieces of the sprite pictures.
#include "tools/assetgen/sprite_common.h"

#include "tools/assetgen/draw_shapes.h"

// The letters are in the same order as the Facing values, so kFacingLetters[facing] is the file
// suffix for that facing.
const char* const kFacingLetters[4] = {"u", "d", "l", "r"};

namespace {

// Shared with every generator through SaveSprite; BeginSprites sets it, and each save writes under
// whatever was set last.
std::string outDirectory;
// Grows by one entry for every SaveSprite call, repeats included, and is emptied only by
// BeginSprites.
std::vector<std::string> savedPaths;

// Winter festival: icy mint, steel blue, woolly tan, teal tin, indigo night;
// each variant 2 is a clear recolour.
const SideTheme kKirane = {
    "kirane",
    {{},
     {{}, RgbFrom255(96, 214, 168), RgbFrom255(170, 110, 226)},
     {{}, RgbFrom255(92, 140, 214), RgbFrom255(236, 146, 62)},
     {{}, RgbFrom255(214, 160, 104), RgbFrom255(126, 150, 186)},
     {{}, RgbFrom255(64, 178, 188), RgbFrom255(214, 84, 96)},
     {{}, RgbFrom255(98, 88, 176), RgbFrom255(196, 64, 100)}},
    {{},
     {{}, RgbFrom255(230, 255, 244), RgbFrom255(240, 220, 255)},
     {{}, RgbFrom255(255, 214, 90), RgbFrom255(90, 70, 120)},
     {{}, RgbFrom255(250, 236, 200), RgbFrom255(240, 240, 250)},
     {{}, RgbFrom255(255, 200, 60), RgbFrom255(255, 230, 120)},
     {{}, RgbFrom255(150, 210, 255), RgbFrom255(255, 180, 90)}},
};

// Spring night: peach, lavender, butter yellow, lilac steel, violet; variants
// swap to sky blue, mint, rose, gold and teal.
const SideTheme kSova = {
    "sova",
    {{},
     {{}, RgbFrom255(255, 150, 176), RgbFrom255(110, 176, 246)},
     {{}, RgbFrom255(176, 144, 232), RgbFrom255(96, 204, 150)},
     {{}, RgbFrom255(244, 212, 110), RgbFrom255(230, 100, 170)},
     {{}, RgbFrom255(150, 156, 214), RgbFrom255(226, 182, 56)},
     {{}, RgbFrom255(128, 72, 180), RgbFrom255(52, 164, 166)}},
    {{},
     {{}, RgbFrom255(255, 236, 244), RgbFrom255(230, 246, 255)},
     {{}, RgbFrom255(255, 236, 120), RgbFrom255(255, 250, 200)},
     {{}, RgbFrom255(255, 250, 230), RgbFrom255(255, 230, 245)},
     {{}, RgbFrom255(255, 120, 200), RgbFrom255(120, 240, 255)},
     {{}, RgbFrom255(255, 170, 230), RgbFrom255(200, 255, 240)}},
};

// A strip of frames kCell apart, each clipped to its cell.
void DrawStrip(cairo_t* cr, int frames, const std::function<void(cairo_t*, int)>& draw) {
  for (int frame = 0; frame < frames; ++frame) {
    cairo_save(cr);
    // Frame 2, for example, is shifted 64 px right; the clip keeps a drawing that spills past 32
    // px out of the neighbouring frame.
    cairo_translate(cr, frame * kCell, 0);
    cairo_rectangle(cr, 0, 0, kCell, kCell);
    cairo_clip(cr);
    draw(cr, frame);
    // Undoes this frame's shift and clip before the next frame is drawn.
    cairo_restore(cr);
  }
}

}  // namespace

const SideTheme& ThemeOf(int side) { return side == 0 ? kKirane : kSova; }

void BeginSprites(const std::string& outDir) {
  outDirectory = outDir;
  savedPaths.clear();
}

const std::string& SpriteOutDir() { return outDirectory; }

const std::vector<std::string>& SavedSpritePaths() { return savedPaths; }

void SaveSprite(Canvas& canvas, const std::string& relPath) {
  SaveCanvas(canvas, outDirectory, relPath);
  savedPaths.push_back(relPath);
}

void SaveCellPicture(const std::string& relPath, const std::function<void(cairo_t*)>& draw) {
  Canvas canvas = NewCanvas(kCell, kCell);
  draw(canvas.cr);
  SaveSprite(canvas, relPath);
}

void SaveStripPicture(const std::string& relPath, const std::function<void(cairo_t*, int)>& draw) {
  // 32 x 4 = 128 px wide, one row of cells.
  Canvas canvas = NewCanvas(kCell * kStripFrames, kCell);
  DrawStrip(canvas.cr, kStripFrames, draw);
  SaveSprite(canvas, relPath);
}

// After this, x maps to 32 - x, so x = 0 lands on the right edge; it changes the transform for
// everything drawn later, so callers wrap it in save and restore.
void MirrorCell(cairo_t* cr) {
  cairo_translate(cr, kCell, 0);
  cairo_scale(cr, -1, 1);
}

void SaveBrightStrip(const std::string& relPath, int frames,
                     const std::function<void(cairo_t*, int)>& draw, Rgb rim, double wash) {
  // The frame count is given by the caller rather than fixed at kStripFrames.
  Canvas canvas = NewCanvas(kCell * frames, kCell);
  DrawStrip(canvas.cr, frames, [&](cairo_t* cr, int frame) {
    // Each frame is first drawn alone into its own cell-sized surface, so the halo and the wash
    // can be built from that frame's shape.
    cairo_surface_t* plain =
        RenderSurface(kCell, kCell, [&](cairo_t* inner) { draw(inner, frame); });
    // The halo goes down before the wash so the washed picture sits on top of its glowing rim.
    PaintHalo(cr, plain, rim, 1.3);
    PaintWashed(cr, plain, {1, 1, 1}, wash);
    cairo_surface_destroy(plain);
  });
  SaveSprite(canvas, relPath);
}
