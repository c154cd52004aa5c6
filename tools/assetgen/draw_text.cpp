// Text in generated pictures.
#include "tools/assetgen/draw_text.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace {

// Created together on the first GothicFace call and kept for the whole run; none of the three is
// released here. freeType stays null when no font file is found, because the && chain in
// OpenGothicFace stops before FT_Init_FreeType.
cairo_font_face_t* gothicFace = nullptr;
cairo_font_options_t* textOptions = nullptr;
FT_Library freeType = nullptr;

// Where IPAGothic lives, through fontconfig. fontconfig is shut down again
// right away so it leaves nothing allocated; the face is then opened with
// FreeType directly.
bool FindGothicFile(std::string* path, int* index) {
  if (!FcInit()) return false;
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic"));
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, wanted, &result);
  FcPatternDestroy(wanted);
  FcChar8* file = nullptr;
  // file points into match's own storage, so it is copied into *path before match is destroyed
  // below.
  bool found = match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
  if (found) {
    *path = reinterpret_cast<const char*>(file);
    // A font file with no FC_INDEX entry is opened as face 0.
    if (FcPatternGetInteger(match, FC_INDEX, 0, index) != FcResultMatch) *index = 0;
  }
  if (match) FcPatternDestroy(match);
  FcFini();
  return found;
}

cairo_font_face_t* OpenGothicFace() {
  std::string path;
  int index = 0;
  FT_Face face = nullptr;
  // The three steps run in order and stop at the first failure; on success cairo wraps the
  // FT_Face, which is not released here.
  if (FindGothicFile(&path, &index) && FT_Init_FreeType(&freeType) == 0 &&
      FT_New_Face(freeType, path.c_str(), index, &face) == 0) {
    return cairo_ft_font_face_create_for_ft_face(face, 0);
  }
  // Without the font, text still draws in cairo's own sans face.
  return cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                    CAIRO_FONT_WEIGHT_NORMAL);
}

// The first call builds the face and the shared text options; later calls return the cached face.
// textOptions holds nothing until this has run once.
cairo_font_face_t* GothicFace() {
  if (gothicFace) return gothicFace;
  // The face and FreeType stay open for the whole run.
  gothicFace = OpenGothicFace();
  textOptions = cairo_font_options_create();
  cairo_font_options_set_antialias(textOptions, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(textOptions, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(textOptions, CAIRO_HINT_METRICS_OFF);
  return gothicFace;
}

}  // namespace

void UseGothicFont(cairo_t* cr, double pixelSize) {
  // GothicFace() has to run before the next line reads textOptions, which it creates on first use.
  // With the two lines swapped, the first call would pass a null options pointer.
  cairo_set_font_face(cr, GothicFace());
  cairo_set_font_options(cr, textOptions);
  cairo_set_font_size(cr, pixelSize);
}

double TextWidth(cairo_t* cr, const std::string& utf8) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, utf8.c_str(), &extents);
  // x_advance is where the next text would start, so it counts the trailing spacing and is not the
  // ink width.
  return extents.x_advance;
}

void DrawOutlinedText(cairo_t* cr, double x, double baselineY, const std::string& utf8, Rgb fill,
                      Rgb outline, double outlineWidth) {
  cairo_save(cr);
  // save/restore gives back the caller's colour, line width and join. new_path drops any path the
  // caller left, which the stroke would otherwise draw too.
  cairo_new_path(cr);
  cairo_move_to(cr, x, baselineY);
  cairo_text_path(cr, utf8.c_str());
  SetColour(cr, outline);
  cairo_set_line_width(cr, outlineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The stroke goes down first and the fill covers its inner half, so only half of outlineWidth
  // shows outside the glyphs. For example, a width of 4 leaves a 2-pixel rim.
  cairo_stroke_preserve(cr);
  SetColour(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawPlainText(cairo_t* cr, double x, double baselineY, const std::string& utf8, Rgb fill) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x, baselineY);
  SetColour(cr, fill);
  cairo_show_text(cr, utf8.c_str());
  cairo_restore(cr);
}
