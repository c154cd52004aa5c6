// The game data's hash, read from the working folder.
#include "kit/match/asset_hash.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/fnv_hash.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

// A working folder that is not a game's (a home folder, say) must not make
// the start read for minutes: past this many files only names and sizes count.
constexpr size_t kMaxFilesRead = 4096;

// Upper-cases the extension before comparing, so "data.dxa" and "Data.Dxa" both count as archives;
// a name with no dot has an empty extension and does not.
bool IsArchive(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::toupper(c); });
  return ext == ".DXA";
}

// Follows linked folders and skips unreadable ones. The loop stops at the first error, keeping the
// files gathered so far.
void ListFiles(const fs::path& folder, std::vector<fs::path>& files) {
  std::error_code error;
  auto options = fs::directory_options::follow_directory_symlink |
                 fs::directory_options::skip_permission_denied;
  for (fs::recursive_directory_iterator it(folder, options, error), end; !error && it != end;
       it.increment(error)) {
    // Below depth 8 the walk lists files but descends no further.
    if (it.depth() > 8) it.disable_recursion_pending();
    // This shares error with the loop condition, so a failed check also ends the walk.
    if (it->is_regular_file(error)) files.push_back(it->path());
    // Past 4 × 4096 = 16384 files the listing stops. Those beyond the first 4096 are only named
    // and sized anyway.
    if (files.size() > 4 * kMaxFilesRead) return;
  }
}

}  // namespace

uint64_t HashGameData() {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // Skips hidden entries, and also a name that reads as empty.
    if (name.empty() || name[0] == '.') continue;
    if (it->is_directory(error)) {
      ListFiles(it->path(), files);
    } else if (IsArchive(it->path()) && it->is_regular_file(error)) {
      files.push_back(it->path());
    }
  }
  // Sorting makes the order independent of how each system lists folders, so both machines feed
  // the hash the same sequence.
  std::sort(files.begin(), files.end());
  uint64_t hash = kFnvBasis;
  std::vector<char> buffer(1 << 16);
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string name = files[i].generic_string();
    // The terminating NUL is hashed as a separator, so files "ab" then "c" differ from "a" then
    // "bc". generic_string uses '/' on every system.
    hash = Fnv(hash, name.data(), name.size() + 1);
    // Files past the first 4096 count by name and size only. An unreadable size hashes as the
    // error value file_size returns.
    if (i >= kMaxFilesRead) {
      const uintmax_t size = fs::file_size(files[i], error);
      hash = Fnv(hash, &size, sizeof size);
      continue;
    }
    std::ifstream in(files[i], std::ios::binary);
    // gcount keeps the last partial block. A file that cannot be opened adds nothing beyond its
    // name.
    while (in.read(buffer.data(), std::streamsize(buffer.size())) || in.gcount() > 0) {
      hash = Fnv(hash, buffer.data(), size_t(in.gcount()));
    }
  }
  return hash;
}

}  // namespace kit
