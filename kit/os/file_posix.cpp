// Files by UTF-8 path on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kit/os/file.h"

namespace os {

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

int OpenForReading(const std::string& path, uint64_t& size) {
  // Look before opening, so a FIFO or a device is never opened at all; the
  // non-blocking open and the second look cover a swap in between.
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return -1;
  }
  size = static_cast<uint64_t>(info.st_size);
  return fd;
}

bool ReadAt(int fd, uint8_t* into, uint64_t count, uint64_t offset) {
  while (count > 0) {
    const ssize_t got = pread(fd, into, count, static_cast<off_t>(offset));
    if (got <= 0) return false;
    into += got;
    count -= static_cast<uint64_t>(got);
    offset += static_cast<uint64_t>(got);
  }
  return true;
}

void CloseFile(int fd) {
  if (fd >= 0) close(fd);
}


}  // namespace os
