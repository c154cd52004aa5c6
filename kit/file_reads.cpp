// Reading the game's data files: only regular files, and only after every
// write queued before the read is done.
#include "kit/kit.h"
#include "kit/os/file.h"

int KitReadFile(const char* path, void* buffer, int size) {
  if (path == nullptr || size < 0) return -1;
  KitFinishFileWrites();  // a read sees what was written before it
  uint64_t fileSize = 0;
  const int fd = os::OpenForReading(path, fileSize);  // never blocks on a FIFO or a device
  if (fd < 0) return -1;
  const int count = fileSize < static_cast<uint64_t>(size) ? static_cast<int>(fileSize) : size;
  const bool read = os::ReadAt(fd, static_cast<uint8_t*>(buffer), static_cast<uint64_t>(count), 0);
  os::CloseFile(fd);
  return read ? count : -1;
}
