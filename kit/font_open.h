// Opening a font face by its UTF-8 path.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include "kit/font_match.h"

namespace kit {

// FreeType's own file opening takes the system's narrow names, which on
// Windows cannot spell every folder; this reads through our own file calls.
// False when the file is missing or holds no such face.
bool OpenFontFace(FT_Library library, const FontFile& file, FT_Face* face);

}  // namespace kit
