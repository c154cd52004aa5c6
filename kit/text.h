// Text drawing's life cycle, for the core.
#pragma once

namespace kit {

// Back to the game's default face and a 16-pixel size; fonts load on first use.
void ResetText();
// Frees every loaded font and its glyph cache.
void ReleaseText();

}  // namespace kit
