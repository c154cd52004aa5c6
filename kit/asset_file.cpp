// Reading an asset file whole: from a keyed archive when one holds the path,
// else the loose file.
#include "kit/archive/archive.h"
#include "kit/kit_internal.h"
#include "kit/os/file.h"

namespace kit {

bool ReadAssetFile(const char* path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (path != nullptr && archive::ReadFromArchive(path, bytes)) return true;
  uint64_t size = 0;
  const int fd = path != nullptr ? os::OpenForReading(path, size) : -1;
  if (fd < 0) return false;
  bytes.resize(size);
  const bool ok = os::ReadAt(fd, bytes.data(), size, 0);
  os::CloseFile(fd);
  if (!ok) bytes.clear();
  return ok;
}

}  // namespace kit
