// The operating system's side of the game's data files (POSIX): replacing a
// file so that a crash at any moment leaves either the old or the new content.
// Every name is taken relative to a folder held open, never made absolute, so
// a folder deeper than the system's path limit is written like any other.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <string>

#include "kit/kit_internal.h"

namespace kit {

WriteTarget::WriteTarget(const char* path) : name_(path) {
  if (name_.empty() || name_.is_absolute()) return;
  // A handle on the folder itself (no read permission needed), not its name.
  folder_ = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  struct stat info;
  if (folder_ < 0 || fstat(folder_, &info) != 0) {
    name_.clear();
    return;
  }
  folderId_ = {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

WriteTarget::~WriteTarget() {
  if (folder_ >= 0) close(folder_);
}

namespace {

constexpr int kMaxLinks = 40;  // links followed in a row, as the system itself allows
constexpr size_t kNoiseBytes = 8;

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// The folder that holds a file, held open, and the file's name in it.
struct Place {
  Descriptor folder;
  std::string name;
};

// Where `path` (relative to `from`) leads: a link at the last part is followed
// to the file it names, which is where the content goes, so the link stays.
// The folders on the way are opened as the system resolves them.
bool Locate(int from, std::string path, Place& place) {
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    place.name = slash == std::string::npos ? path : path.substr(slash + 1);
    Descriptor opened(openat(from, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (opened.get() < 0 || place.name.empty()) return false;
    place.folder = std::move(opened);
    struct stat info;
    if (fstatat(place.folder.get(), place.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISLNK(info.st_mode)) {
      return true;
    }
    char target[PATH_MAX];
    const ssize_t length =
        readlinkat(place.folder.get(), place.name.c_str(), target, sizeof target);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof target)) return false;
    path.assign(target, static_cast<size_t>(length));  // relative to the link's own folder
    from = place.folder.get();
  }
  return false;
}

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

void SyncFolder(int folder) {
  const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Temporary files are named ".<name>.<16 hex digits>" beside the file.
std::string TemporaryPrefix(const std::string& name) { return "." + name + "."; }

bool IsTemporaryName(const std::string& entry, const std::string& prefix) {
  if (entry.size() != prefix.size() + 2 * kNoiseBytes ||
      entry.compare(0, prefix.size(), prefix) != 0)
    return false;
  return entry.find_first_not_of("0123456789abcdef", prefix.size()) == std::string::npos;
}

// A name that no other process can predict.
std::string TemporaryName(const std::string& name) {
  unsigned char noise[kNoiseBytes] = {};
  if (getentropy(noise, sizeof noise) != 0) {
    // Without the entropy pool, the clock and the address space still differ per run.
    const uint64_t mixed = static_cast<uint64_t>(clock()) * 0x9E3779B97F4A7C15ull ^
                           reinterpret_cast<uintptr_t>(&noise) ^ static_cast<uint64_t>(getpid());
    for (size_t i = 0; i < sizeof noise; ++i)
      noise[i] = static_cast<unsigned char>(mixed >> (8 * i));
  }
  std::string temporary = TemporaryPrefix(name);
  char hex[3];
  for (unsigned char byte : noise) {
    std::snprintf(hex, sizeof hex, "%02x", byte);
    temporary += hex;
  }
  return temporary;
}

// Removes the temporary files a killed write left beside `name`: regular
// files of this user by our naming, never through a link, and never one that
// a write in progress holds (each write keeps its own locked until renamed).
void RemoveLeftovers(int folder, const std::string& name) {
  const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* entries = fdopendir(listing);
  if (entries == nullptr) {
    close(listing);
    return;
  }
  const std::string prefix = TemporaryPrefix(name);
  while (const dirent* entry = readdir(entries)) {
    if (!IsTemporaryName(entry->d_name, prefix)) continue;
    const Descriptor file(
        openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened, named;
    if (file.get() >= 0 && fstat(file.get(), &opened) == 0 && S_ISREG(opened.st_mode) &&
        opened.st_uid == geteuid() && flock(file.get(), LOCK_EX | LOCK_NB) == 0 &&
        fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
      unlinkat(folder, entry->d_name, 0);
    }
  }
  closedir(entries);
}

// A new temporary file beside `name`, locked so that no other instance takes
// it for a leftover; -1 (with errno) when none can be made.
int CreateTemporary(int folder, const std::string& name, std::string& temporary) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    temporary = TemporaryName(name);
    // Created new, never through a link planted at the name.
    const int fd = openat(folder, temporary.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return -1;
    if (fd < 0) continue;
    // Another instance clearing leftovers may have taken it before the lock.
    struct stat info;
    const bool held = (flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) &&
                      fstat(fd, &info) == 0 && info.st_nlink > 0;
    if (held) return fd;
    close(fd);
  }
  errno = EEXIST;
  return -1;
}

// Overwrites a regular file from its start and cuts it to the new length:
// for when no temporary file can take its place.
bool WriteInPlace(int folder, const std::string& name, const std::vector<uint8_t>& bytes) {
  const int fd = openat(folder, name.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            WriteAllAt(fd, bytes.data(), bytes.size()) &&
            ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && fsync(fd) == 0;
  if (close(fd) != 0) ok = false;
  return ok;
}

}  // namespace

bool ReplaceFileContents(const WriteTarget& target, const std::vector<uint8_t>& bytes) {
  Place place;
  const int from = target.folder() >= 0 ? target.folder() : AT_FDCWD;
  if (!Locate(from, target.name().native(), place)) return false;
  const int folder = place.folder.get();
  const char* name = place.name.c_str();
  struct stat info;
  const bool exists = fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0;
  // Something that is not a regular file (a folder, a FIFO, a device) is not ours
  // to replace; a file we may not write keeps its content.
  if (exists && (!S_ISREG(info.st_mode) || faccessat(folder, name, W_OK, AT_EACCESS) != 0))
    return false;
  RemoveLeftovers(folder, place.name);

  std::string temporary;
  const int fd = CreateTemporary(folder, place.name, temporary);
  if (fd < 0) {
    // A folder we may not write into still lets us update a file we may write.
    const bool folderClosed = errno == EACCES || errno == EPERM;
    return exists && folderClosed && WriteInPlace(folder, place.name, bytes);
  }
  bool complete = (!exists || fchmod(fd, info.st_mode & 07777) == 0) &&
                  WriteAllAt(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
  const bool replaced = complete && renameat(folder, temporary.c_str(), folder, name) == 0;
  if (!replaced) unlinkat(folder, temporary.c_str(), 0);
  close(fd);  // the lock ends only once the name is gone
  if (!complete) return false;
  // A replace refused (a sticky shared folder keeps another user's file from
  // being replaced, say) still lets us update a file we may write.
  if (!replaced) return exists && WriteInPlace(folder, place.name, bytes);
  SyncFolder(folder);
  return true;
}

}  // namespace kit
