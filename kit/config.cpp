// The kit's settings, recorded before KitInit and read by the core and backends.

#include <cstring>
#include <string>

#include "kit/archive/archive.h"
#include "kit/archive/archive_format.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"

namespace kit {

Config& config() {
  static Config settings;
  return settings;
}

}  // namespace kit

void KitSetWindowTitle(const char* utf8Title) { kit::config().title = utf8Title ? utf8Title : ""; }

void KitSetRunInBackground(int enabled) { kit::config().runInBackground = enabled != 0; }

void KitSetLogEnabled(int enabled) { kit::config().logEnabled = enabled != 0; }

int KitSetArchiveKey(const char* key) {
  if (!archive::SetArchiveKey(key)) return -1;
  kit::config().archiveKey = std::string(key, strnlen(key, archive::kMaxKeyLength));
  return 0;
}

// A size out of reason keeps the previous one.
void KitSetScreenMode(int width, int height, int ignoredColourBits, int ignoredRefreshHz) {
  constexpr int kMaxScreenSide = 8192;
  kit::Config& settings = kit::config();
  if (width > 0 && height > 0 && width <= kMaxScreenSide && height <= kMaxScreenSide) {
    settings.width = width;
    settings.height = height;
  }
}

void ChangeWindowMode(int windowed) { kit::config().windowed = windowed != 0; }
