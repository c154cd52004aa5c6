// The operating system's side of the game's data files (Windows), by the
// POSIX writer's rules. What differs: a link is followed by asking the system
// for the final name of the file it opens; the temporary file is held open
// without sharing until it has taken the file's place (renamed through its
// own handle), which is what keeps another instance from taking it for a
// leftover, as a lock does on POSIX; a leftover's owner is not looked at, as
// the folder's access list already decides who may remove it; and the
// file's attributes are kept where POSIX keeps the permission bits. Names
// stay UTF-16 throughout, never passing through UTF-8.
#include <windows.h>

#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "kit/kit_internal.h"
#include "kit/os/file.h"

namespace kit {

WriteTarget::WriteTarget(const char* path) {
  const std::filesystem::path given = os::PathFromUtf8(path);
  std::error_code error;
  if (!given.empty()) name_ = std::filesystem::absolute(given, error);
  if (error) name_.clear();
}

WriteTarget::~WriteTarget() = default;

namespace {

constexpr int kNoiseDigits = 16;
// The attributes a replacement keeps (read-only files are not replaced).
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_SYSTEM;

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(Handle&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool Close() {
    const bool closed = !valid() || CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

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

// The name of the file a handle has open, after every link on the way.
std::wstring FinalName(HANDLE file) {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(
        file, name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return {};
    const bool fits = length < name.size();
    name.resize(length);
    if (fits) return name;
  }
}

// Temporary files are named ".<name>.<16 hex digits>" beside the file.
std::wstring TemporaryPrefix(const std::wstring& name) { return L"." + name + L"."; }

bool IsTemporaryName(const std::wstring& entry, const std::wstring& prefix) {
  return entry.size() == prefix.size() + kNoiseDigits &&
         entry.compare(0, prefix.size(), prefix) == 0 &&
         entry.find_first_not_of(L"0123456789abcdef", prefix.size()) == std::wstring::npos;
}

// A name that no other process can predict.
std::wstring TemporaryName(const std::wstring& name) {
  std::random_device noise;
  wchar_t digits[kNoiseDigits + 1];
  swprintf(digits, kNoiseDigits + 1, L"%08x%08x", noise(), noise());
  return TemporaryPrefix(name) + digits;
}

// Removes the temporary files a killed write left beside `name`: plain files
// by our naming, not links; one a write still holds cannot be removed.
void RemoveLeftovers(const std::filesystem::path& folder, const std::wstring& name) {
  const std::wstring prefix = TemporaryPrefix(name);
  WIN32_FIND_DATAW entry;
  const HANDLE listing = FindFirstFileW((folder / (prefix + L"*")).c_str(), &entry);
  if (listing == INVALID_HANDLE_VALUE) return;
  do {
    const bool plain =
        (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
    if (plain && IsTemporaryName(entry.cFileName, prefix)) {
      DeleteFileW((folder / entry.cFileName).c_str());
    }
  } while (FindNextFileW(listing, &entry));
  FindClose(listing);
}

// Overwrites a file from its start and cuts it to the new length: for when
// no temporary file can take its place.
bool WriteInPlace(const std::wstring& path, const std::vector<uint8_t>& bytes, DWORD disposition) {
  Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid() || GetFileType(file.get()) != FILE_TYPE_DISK) return false;
  const bool ok = WriteAll(file.get(), bytes.data(), bytes.size()) && SetEndOfFile(file.get()) &&
                  FlushFileBuffers(file.get());
  return file.Close() && ok;
}

// Renames an open file over `target` through its own handle.
bool RenameOver(HANDLE file, const std::wstring& target) {
  std::vector<uint8_t> buffer(sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t));
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->ReplaceIfExists = TRUE;
  rename->RootDirectory = nullptr;
  rename->FileNameLength = static_cast<DWORD>(target.size() * sizeof(wchar_t));
  target.copy(rename->FileName, target.size());
  return SetFileInformationByHandle(file, FileRenameInfo, rename,
                                    static_cast<DWORD>(buffer.size()));
}

}  // namespace

bool ReplaceFileContents(const WriteTarget& target, const std::vector<uint8_t>& bytes) {
  std::wstring path = target.name().wstring();
  // A link is followed to the file it names, which is replaced; the link stays.
  Handle existing(CreateFileW(path.c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (existing.valid()) {
    path = FinalName(existing.get());
    if (path.empty()) return false;
  } else {
    const DWORD own = GetFileAttributesW(path.c_str());
    // A link to nothing yet: create its target through it.
    if (own != INVALID_FILE_ATTRIBUTES && (own & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
      return WriteInPlace(path, bytes, OPEN_ALWAYS);
  }
  existing.Close();
  const DWORD attributes = GetFileAttributesW(path.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  // A folder is not ours to replace; a read-only file keeps its content.
  if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0)
    return false;

  const std::filesystem::path place(path);
  const std::filesystem::path folder = place.parent_path();
  const std::wstring name = place.filename().wstring();
  RemoveLeftovers(folder, name);
  std::wstring temporary;
  // Not shared: no one else opens, and so no one removes, the file until it is renamed.
  Handle file(INVALID_HANDLE_VALUE);
  for (int attempt = 0; attempt < 8 && !file.valid(); ++attempt) {
    temporary = (folder / TemporaryName(name)).wstring();
    file =
        Handle(CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                           exists ? attributes & kKeptAttributes : FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid() && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (!file.valid()) {
    // A folder we may not write into still lets us update a file we may write.
    return exists && GetLastError() == ERROR_ACCESS_DENIED &&
           WriteInPlace(path, bytes, OPEN_EXISTING);
  }
  const bool complete =
      WriteAll(file.get(), bytes.data(), bytes.size()) && FlushFileBuffers(file.get());
  const bool replaced = complete && RenameOver(file.get(), path);
  if (replaced) FlushFileBuffers(file.get());  // the new name too is on the disk
  const bool closed = file.Close();
  if (!replaced) DeleteFileW(temporary.c_str());
  if (!complete) return false;
  // A replace refused (the file is open elsewhere, say) still lets us update a
  // file we may write.
  if (!replaced) return exists && WriteInPlace(path, bytes, OPEN_EXISTING);
  return closed;
}

}  // namespace kit
