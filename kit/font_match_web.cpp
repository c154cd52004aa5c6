// Finding the font file in the browser: the page puts the IPAGothic file it
// ships where Debian installs it, so the same path also serves the test suite
// under node, which reads the machine's own files.
#include <sys/stat.h>

#include "kit/text.h"

namespace kit {

FontFile FindFontFile(const std::string& face) {
  constexpr const char* kPath = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
  struct stat info;
  if (stat(kPath, &info) != 0 || !S_ISREG(info.st_mode)) return {};
  return {kPath, 0, "IPAGothic"};
}

void EndFontLookup() {}

}  // namespace kit
