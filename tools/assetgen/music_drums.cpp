// Drum parts built from a groove and a fill.
#include "tools/assetgen/music.h"

std::string DrumPart(const std::string& groove, const std::string& fill, int bars) {
  size_t firstEnd = groove.find(' ');
  std::string first = groove.substr(0, firstEnd);
  std::string part = first == "." ? "C" : first + "C";
  if (firstEnd != std::string::npos) part += groove.substr(firstEnd);
  for (int bar = 1; bar < bars - 1; ++bar) part += " | " + groove;
  return part + " | " + fill;
}
