// Which archive holds a path: each leading part of the absolute path, in
// turn, names a candidate archive "<part>.DXA"; the first one that opens wins.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "kit/archive/archive.h"
#include "kit/archive/archive_reader.h"
#include "kit/os/file.h"

namespace archive {
namespace {

constexpr size_t kMaxOpenArchives = 4096;
constexpr size_t kMaxArchivePathLength = 2048;

// The archive files of one folder, by upper-cased name ("CG.DXA"), each with
// the names it has on disk in listing order.
using FolderArchives = std::map<std::string, std::vector<std::string>>;

struct LookupState {
  WorkingKey key = MakeWorkingKey(nullptr);
  std::map<std::string, std::unique_ptr<OpenArchive>> open;  // by the archive's real path
  // What each folder looked at holds, listed once: a load of a loose file
  // looks at every folder above it.
  std::map<std::string, FolderArchives> folders;
  std::set<std::string> unopenable;  // archive files that failed to open
  std::string rememberedPrefix;      // upper-cased absolute prefix of the last archive found
  OpenArchive* remembered = nullptr;
};

LookupState& state() {
  static LookupState s;
  return s;
}

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

bool HasArchiveExtension(const std::string& name) {
  return name.size() > 4 && Upper(name.substr(name.size() - 4)) == ".DXA";
}

FolderArchives ListArchives(const std::string& directory) {
  FolderArchives found;
  std::error_code error;
  for (const auto& item :
       std::filesystem::directory_iterator(os::PathFromUtf8(directory + "/"), error)) {
    const std::string name = os::Utf8FromPath(item.path().filename());
    if (HasArchiveExtension(name) && item.is_regular_file(error)) {
      found[Upper(name)].push_back(name);
    }
  }
  return found;
}

// The file in `directory` named `name` + ".DXA" in any case, or "": the
// name as written with ".DXA", then with ".dxa", then all upper case, then
// the first of any other spelling.
std::string FindArchiveFile(LookupState& s, const std::string& directory, const std::string& name) {
  auto listed = s.folders.find(directory);
  if (listed == s.folders.end())
    listed = s.folders.emplace(directory, ListArchives(directory)).first;
  const std::string wanted = name + ".DXA";
  auto spellings = listed->second.find(Upper(wanted));
  if (spellings == listed->second.end()) return "";
  const std::vector<std::string>& onDisk = spellings->second;
  for (const std::string& guess : {wanted, name + ".dxa", Upper(wanted)}) {
    if (std::find(onDisk.begin(), onDisk.end(), guess) != onDisk.end())
      return directory + "/" + guess;
  }
  return directory + "/" + onDisk.front();
}

// Keeps at most kMaxOpenArchives open by closing the unreferenced ones.
bool MakeRoom(LookupState& s) {
  if (s.open.size() < kMaxOpenArchives) return true;
  for (auto it = s.open.begin(); it != s.open.end();) {
    if (it->second->references == 0) {
      if (it->second.get() == s.remembered) {
        s.remembered = nullptr;
        s.rememberedPrefix.clear();
      }
      it = s.open.erase(it);
    } else {
      ++it;
    }
  }
  return s.open.size() < kMaxOpenArchives;
}

OpenArchive* OpenShared(LookupState& s, const std::string& path) {
  auto it = s.open.find(path);
  if (it != s.open.end()) return it->second.get();
  if (s.unopenable.count(path) != 0) return nullptr;
  if (path.size() > kMaxArchivePathLength || !MakeRoom(s)) return nullptr;
  std::unique_ptr<OpenArchive> archive = OpenArchiveFile(path, s.key);
  if (!archive) {
    s.unopenable.insert(path);
    return nullptr;
  }
  OpenArchive* raw = archive.get();
  s.open.emplace(path, std::move(archive));
  return raw;
}

bool ReadEntry(OpenArchive& archive, const std::string& inner, std::vector<uint8_t>& out) {
  ++archive.references;
  bool ok = ReadArchiveEntry(archive, inner, out);
  --archive.references;
  return ok;
}

}  // namespace

bool SetArchiveKey(const char* key) {
  // A longer key counts by its first 12 characters, as MakeWorkingKey reads it.
  if (key == nullptr || key[0] == '\0') return false;
  LookupState& s = state();
  s.key = MakeWorkingKey(key);
  s.unopenable.clear();  // they may open with the new key
  return true;
}

void CloseAllArchives() {
  LookupState& s = state();
  s.open.clear();
  s.folders.clear();
  s.unopenable.clear();
  s.remembered = nullptr;
  s.rememberedPrefix.clear();
}

bool ReadFromArchive(const char* path, std::vector<uint8_t>& out) {
  out.clear();
  if (path == nullptr || *path == '\0') return false;
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(os::PathFromUtf8(path), error);
  if (error) return false;
  absolute = absolute.lexically_normal();
  std::string full = os::Utf8FromPath(absolute);
  // The root ("/", "C:/" or "//server/share/") is never an archive's folder.
  const size_t rootLength = os::Utf8FromPath(absolute.root_path()).size();
  std::string upper = Upper(full);
  LookupState& s = state();

  if (s.remembered != nullptr && upper.size() > s.rememberedPrefix.size() + 1 &&
      upper.compare(0, s.rememberedPrefix.size(), s.rememberedPrefix) == 0 &&
      upper[s.rememberedPrefix.size()] == '/') {
    return ReadEntry(*s.remembered, full.substr(s.rememberedPrefix.size() + 1), out);
  }

  // Cut after each folder of the path in turn; the last part is the file.
  size_t end = full.find('/', std::max<size_t>(rootLength, 1));
  while (end != std::string::npos) {
    size_t nameStart = full.rfind('/', end - 1) + 1;
    std::string directory = full.substr(0, nameStart - 1);
    std::string name = full.substr(nameStart, end - nameStart);
    if (!name.empty()) {
      std::string archivePath = FindArchiveFile(s, directory, name);
      if (!archivePath.empty()) {
        if (OpenArchive* archive = OpenShared(s, archivePath)) {
          s.remembered = archive;
          s.rememberedPrefix = upper.substr(0, end);
          return ReadEntry(*archive, full.substr(end + 1), out);
        }
      }
    }
    end = full.find('/', end + 1);
  }
  return false;
}

}  // namespace archive
