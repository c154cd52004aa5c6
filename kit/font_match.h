// Finding the font file that draws a face, one way per system
// (font_match_posix.cpp, font_match_windows.cpp, font_match_web.cpp).
#pragma once

#include <string>

namespace kit {

// The font file (and face index in it) that draws the named face; an empty
// file when the system knows no font at all.
struct FontFile {
  std::string path;
  int index = 0;
  std::string family;  // the family the lookup matched
};
FontFile FindFontFile(const std::string& face);
void EndFontLookup();

}  // namespace kit
