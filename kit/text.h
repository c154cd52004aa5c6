// Text drawing's life cycle and font lookup, for the core.
#pragma once

#include <cstdint>
#include <string>

namespace kit {

// Back to the game's default face and a 16-pixel size; fonts load on first use.
void ResetText();
// Frees every loaded font and its glyph cache.
void ReleaseText();

// The font file (and face index in it) that draws the named face; an empty
// file when fontconfig knows no font at all.
struct FontFile {
  std::string path;
  int index = 0;
  std::string family;  // the family fontconfig matched
};
FontFile FindFontFile(const std::string& face);

// Draws the kit's own line of text (a notice over the window) in the default
// face at the given size; the face and size the game chose stay in force.
void DrawKitText(int x, int y, const std::string& utf8, int size, uint32_t colour);
void EndFontLookup();

}  // namespace kit
