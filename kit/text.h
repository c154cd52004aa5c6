// Text drawing's life cycle and the kit's own notice text, for the core.
#pragma once

#include <cstdint>
#include <string>

namespace kit {

// Back to the game's default face and a 16-pixel size; fonts load on first use.
void ResetText();
// Frees every loaded font and its glyph cache.
void ReleaseText();

// Draws the kit's own line of text (a notice over the window) in the default
// face at the given size; the face and size the game chose stay in force.
void DrawKitText(int x, int y, const std::string& utf8, int size, uint32_t colour);

}  // namespace kit
