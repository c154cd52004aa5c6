#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kit/os/file.h"

namespace os {
namespace {

// Writes the whole buffer, going on after short writes; false on any error.
bool WriteAll(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

int OpenForReading(const std::string& path, uint64_t& size) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info;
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

bool ReplaceFileWith(const std::string& target, const std::string& temp, const void* bytes,
                     size_t size) {
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool complete = WriteAll(fd, static_cast<const char*>(bytes), size) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (complete && closed && std::rename(temp.c_str(), target.c_str()) == 0) return true;
  unlink(temp.c_str());
  return false;
}

}  // namespace os
