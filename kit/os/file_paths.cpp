// The path conversions and checks every platform shares; std::filesystem makes
// the wide-character calls on Windows once the name is decoded as UTF-8.
#include "kit/os/file.h"

namespace os {

// Windows cannot spell a name that is not UTF-8 (raw Shift-JIS bytes, say);
// it becomes the empty path, which names no file, rather than an exception.
std::filesystem::path PathFromUtf8(const std::string& utf8) {
  try {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
  } catch (const std::system_error&) {
    return {};
  }
}

std::string Utf8FromPath(const std::filesystem::path& path) {
  std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace os
