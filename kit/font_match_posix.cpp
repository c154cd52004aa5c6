// Finding a font file for a face name through fontconfig.
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include "kit/font_match.h"

namespace kit {

namespace {

// Faces the game names that fontconfig does not know; it would quietly hand
// back a Latin-only font for them.
struct FaceAlias {
  const char* face;
  const char* family;
};
constexpr FaceAlias kAliases[] = {
    {"ＭＳ ゴシック", "IPAGothic"},
    {"MS Gothic", "IPAGothic"},
};

bool fontconfigStarted = false;

std::string LocalFamily(const std::string& face) {
  for (const FaceAlias& alias : kAliases) {
    if (face == alias.face) return alias.family;
  }
  return face;
}

bool HasFamily(FcPattern* match, const std::string& family) {
  FcChar8* name = nullptr;
  for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
    if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
  }
  return false;
}

// The best match for a pattern that names a family or, without one, a language.
FcPattern* Match(const char* property, const char* value) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, property, reinterpret_cast<const FcChar8*>(value));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  return match;
}

}  // namespace

// When the family itself is not installed, a font that covers Japanese is the
// next best choice: the game's texts are Japanese.
FontFile FindFontFile(const std::string& face) {
  FontFile found;
  if (!FcInit()) return found;
  fontconfigStarted = true;
  std::string family = LocalFamily(face);
  FcPattern* match = Match(FC_FAMILY, family.c_str());
  if (match != nullptr && !HasFamily(match, family)) {
    FcPatternDestroy(match);
    match = Match(FC_LANG, "ja");
  }
  if (match == nullptr) return found;
  FcChar8* path = nullptr;
  FcChar8* matchedFamily = nullptr;
  int index = 0;
  if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    found.path = reinterpret_cast<const char*>(path);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found.index = index;
    if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch) {
      found.family = reinterpret_cast<const char*>(matchedFamily);
    }
  }
  FcPatternDestroy(match);
  return found;
}

// Lets fontconfig free its caches too, so the kit's end leaves nothing behind.
void EndFontLookup() {
  if (fontconfigStarted) FcFini();
  fontconfigStarted = false;
}

}  // namespace kit
