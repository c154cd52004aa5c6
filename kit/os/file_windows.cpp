// Windows: names become UTF-16 at the system boundary, and reads take their
// offset with them.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "kit/os/file.h"

namespace os {
namespace {

// Modes pass through this too, so "rb" is converted like a path.
std::wstring Wide(const std::string& utf8) { return PathFromUtf8(utf8).wstring(); }

}  // namespace

std::filesystem::path PathFromUtf8(const std::string& utf8) {
  std::u16string wide;
  // Malformed bytes give the empty path, so every open by that name fails.
  if (!Utf16FromWtf8(utf8, wide)) return {};
  // Copies unit by unit; Windows' wchar_t is 16 bits.
  return std::filesystem::path(std::wstring(wide.begin(), wide.end()));
}

// Never through the standard library's own conversion, which throws at an
// unpaired surrogate.
std::string Utf8FromPath(const std::filesystem::path& path) {
  // generic_wstring gives '/' separators before the conversion.
  const std::wstring generic = path.generic_wstring();
  return Wtf8FromUtf16(std::u16string(generic.begin(), generic.end()));
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return _wfopen(Wide(path).c_str(), Wide(mode).c_str());
}

int OpenForReading(const std::string& path, uint64_t& size) {
  const int fd = _wopen(Wide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) return -1;
  struct _stat64 info;
  // Here the file is opened before the regular-file check, and any other kind is closed again.
  if (_fstat64(fd, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
    _close(fd);
    return -1;
  }
  size = static_cast<uint64_t>(info.st_size);
  return fd;
}

bool ReadAt(int fd, uint8_t* into, uint64_t count, uint64_t offset) {
  const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (file == INVALID_HANDLE_VALUE) return false;
  while (count > 0) {
    OVERLAPPED at{};
    // The 64-bit offset is split into the two 32-bit halves OVERLAPPED takes, so each read names
    // its own position.
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    // ReadFile counts in DWORD, so each read is capped at 1 GiB. A read of zero bytes means the
    // file ended early, and the whole read fails.
    const DWORD chunk = count > (1u << 30) ? (1u << 30) : static_cast<DWORD>(count);
    DWORD got = 0;
    if (!ReadFile(file, into, chunk, &got, &at) || got == 0) return false;
    into += got;
    count -= got;
    offset += got;
  }
  return true;
}

void CloseFile(int fd) {
  // A negative descriptor, such as a failed OpenForReading, is ignored.
  if (fd >= 0) _close(fd);
}

}  // namespace os
