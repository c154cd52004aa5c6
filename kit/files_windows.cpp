// The operating system's side of the game's data files (Windows): reading only
// regular files, and replacing a file so that a crash at any moment leaves
// either the old or the new content. A plain rename refuses to overwrite an
// existing file here, so the replace is one MoveFileExW that may.
#include <windows.h>

#include <cstdio>
#include <random>
#include <string>

#include "kit/kit_internal.h"
#include "kit/os/file.h"

namespace kit {
namespace {

std::wstring Wide(const std::string& utf8) { return os::PathFromUtf8(utf8).wstring(); }

bool WriteAll(HANDLE file, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(file, bytes, chunk, &written, nullptr) || written == 0) return false;
    bytes += written;
    size -= written;
  }
  return true;
}

// A name beside the target that no other process can predict.
std::string TemporaryName(const std::string& path) {
  std::random_device noise;
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%08x%08x.tmp", noise(), noise());
  return path + suffix;
}

}  // namespace

bool ReplaceFileContents(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::wstring target = Wide(path);
  const DWORD attributes = GetFileAttributesW(target.c_str());
  // A folder is not ours to replace; a read-only file keeps its content.
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
    return false;
  }
  const std::wstring temporary = Wide(TemporaryName(path));
  const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool complete = WriteAll(file, bytes.data(), bytes.size()) && FlushFileBuffers(file);
  const bool closed = CloseHandle(file) != 0;
  if (complete && closed &&
      MoveFileExW(temporary.c_str(), target.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  DeleteFileW(temporary.c_str());
  return false;
}

}  // namespace kit
