// Finding the font file in the browser: the page puts the font it ships at
// /fonts/gothic.ttf. The test suite under node reads the machine's own files,
// where Debian installs IPAGothic.
#include <sys/stat.h>

#include "kit/font_match.h"

namespace kit {

FontFile FindFontFile(const std::string& face) {
  struct Candidate {
    const char* path;
    const char* family;
  };
  constexpr Candidate kCandidates[] = {
      {"/fonts/gothic.ttf", "FuzepopGothic"},
      {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", "IPAGothic"},
  };
  for (const Candidate& candidate : kCandidates) {
    struct stat info;
    if (stat(candidate.path, &info) == 0 && S_ISREG(info.st_mode)) {
      return {candidate.path, 0, candidate.family};
    }
  }
  return {};
}

void EndFontLookup() {}

}  // namespace kit
