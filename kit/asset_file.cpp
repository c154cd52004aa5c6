// Reading an asset file whole: from a keyed archive when one holds the path,
// else the loose file.
#include <cstdio>

#include "kit/archive/archive.h"
#include "kit/kit_internal.h"
#include "kit/os/file.h"

namespace kit {

bool ReadAssetFile(const char* path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (path != nullptr && archive::ReadFromArchive(path, bytes)) return true;
  if (path == nullptr || !os::IsRegularFile(path)) return false;
  std::FILE* file = os::OpenFile(path, "rb");
  if (file == nullptr) return false;
  uint8_t chunk[65536];
  size_t count;
  while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + count);
  }
  bool ok = std::ferror(file) == 0;
  std::fclose(file);
  if (!ok) bytes.clear();
  return ok;
}

}  // namespace kit
