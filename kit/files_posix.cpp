// The operating system's side of the game's data files (POSIX): reading only
// regular files, and replacing a file so that a crash at any moment leaves
// either the old or the new content.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit/kit_internal.h"

namespace kit {

namespace {

bool WriteAllAt(int fd, const uint8_t* bytes, size_t size) {
  off_t offset = 0;
  while (size > 0) {
    const ssize_t written = pwrite(fd, bytes, size, offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
    offset += written;
  }
  return true;
}

void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// A name beside the target that no other process can predict.
std::string TemporaryName(const std::string& folder, const std::string& base) {
  unsigned char noise[8] = {};
  if (getentropy(noise, sizeof noise) != 0) {
    // Without the entropy pool, the clock and the address space still differ per run.
    const uint64_t mixed = static_cast<uint64_t>(clock()) * 0x9E3779B97F4A7C15ull ^
                           reinterpret_cast<uintptr_t>(&noise) ^ static_cast<uint64_t>(getpid());
    for (size_t i = 0; i < sizeof noise; ++i) noise[i] = static_cast<unsigned char>(mixed >> (8 * i));
  }
  std::string name = folder + "/." + base + ".";
  char hex[3];
  for (unsigned char byte : noise) {
    std::snprintf(hex, sizeof hex, "%02x", byte);
    name += hex;
  }
  return name;
}

// Overwrites a regular file from its start and cuts it to the new length:
// for a folder where no temporary file can be made.
bool WriteInPlace(const std::string& path, const std::vector<uint8_t>& bytes, bool create) {
  const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
  if (fd < 0) return false;
  struct stat info;
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            WriteAllAt(fd, bytes.data(), bytes.size()) &&
            ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && fsync(fd) == 0;
  if (close(fd) != 0) ok = false;
  return ok;
}

}  // namespace

bool ReplaceFileContents(const std::string& path, const std::vector<uint8_t>& bytes) {
  // A link is followed to the file it names, which is replaced; the link stays.
  std::string target = path;
  struct stat info;
  if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    char* resolved = realpath(path.c_str(), nullptr);
    // A link to nothing yet: create its target through it.
    if (resolved == nullptr) return WriteInPlace(path, bytes, true);
    target = resolved;
    std::free(resolved);
  }
  const bool exists = stat(target.c_str(), &info) == 0;
  // Something that is not a regular file (a folder, a FIFO, a device) is not ours
  // to replace; a file we may not write keeps its content.
  if (exists && (!S_ISREG(info.st_mode) || faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)) return false;

  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temporary = TemporaryName(folder, base);
    // Created new, never through a link planted at the name.
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    // A folder we may not write into still lets us update a file we may write.
    const bool folderClosed = errno == EACCES || errno == EPERM;
    return exists && folderClosed && WriteInPlace(target, bytes, false);
  }
  bool complete = (!exists || fchmod(fd, info.st_mode & 07777) == 0) &&
                  WriteAllAt(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
  if (close(fd) != 0) complete = false;
  if (!complete || rename(temporary.c_str(), target.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace kit
