#include "kit/archive/archive_writer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "kit/archive/archive_block.h"
#include "kit/archive/archive_format.h"

namespace archive {
namespace {

struct Entry {
  const ArchiveNode* node;
  bool directory;  // the root counts as one
  uint64_t nameOffset = 0;
  uint64_t dataOffset = 0;  // files: from dataStart; folders: their directory record
  uint64_t dataSize = 0;
  uint64_t packedSize = 0;
  bool packed = false;
};

struct Directory {
  size_t entryIndex;
  size_t parentIndex;  // SIZE_MAX for the root
  size_t firstChild = 0;
  size_t childCount = 0;
};

void AppendNameRecord(std::vector<uint8_t>& names, const std::string& name, uint32_t codePage) {
  NameKey key = MakeNameKey(name.data(), name.size(), codePage);
  size_t at = names.size();
  names.resize(at + 4 + 8u * key.units, 0);
  WriteLittle(&names[at], key.units, 2);
  WriteLittle(&names[at + 2], key.parity, 2);
  std::copy(key.upper.begin(), key.upper.end(), names.begin() + at + 4);
  std::copy(name.begin(), name.end(), names.begin() + at + 4 + 4 * key.units);
}

}  // namespace

bool ReadFolderTree(const std::string& folder, ArchiveNode& node) {
  namespace fs = std::filesystem;
  std::vector<fs::path> items;
  std::error_code error;
  for (const fs::directory_entry& item : fs::directory_iterator(folder, error)) {
    items.push_back(item.path());
  }
  if (error) return false;
  std::sort(items.begin(), items.end());
  for (const fs::path& item : items) {
    ArchiveNode child;
    child.name = item.filename().string();
    if (fs::is_directory(item)) {
      child.directory = true;
      if (!ReadFolderTree(item.string(), child)) return false;
    } else if (fs::is_regular_file(item)) {
      std::ifstream in(item, std::ios::binary);
      child.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      if (in.bad()) return false;
    } else {
      continue;
    }
    node.children.push_back(std::move(child));
  }
  return true;
}

std::vector<uint8_t> BuildArchive(const ArchiveNode& root, const ArchiveOptions& options) {
  int version = options.version;
  if (version < kMinVersion || version > kMaxVersion) return {};
  uint32_t codePage = version >= 4 ? options.codePage : kCodePageShiftJis;
  uint32_t keyPage = EffectiveCodePage(codePage, 0);
  WorkingKey key = MakeWorkingKey(options.key.c_str());
  int w = WideLayout(version) ? 8 : 4;
  uint64_t allOnes = w == 8 ? UINT64_MAX : UINT32_MAX;

  // Breadth first: the root's entry, then each folder's children together.
  std::vector<Entry> entries{{&root, true}};
  std::vector<Directory> directories{{0, SIZE_MAX}};
  for (size_t d = 0; d < directories.size(); ++d) {
    const ArchiveNode& folder = *entries[directories[d].entryIndex].node;
    directories[d].firstChild = entries.size();
    directories[d].childCount = folder.children.size();
    for (const ArchiveNode& child : folder.children) {
      if (child.directory) directories.push_back({entries.size(), d});
      entries.push_back({&child, child.directory});
    }
  }

  uint64_t headerSize = HeaderSize(version);
  uint64_t entrySize = FileEntrySize(version);
  uint64_t recordSize = DirectoryRecordSize(version);
  std::vector<uint8_t> out(headerSize);
  std::vector<uint8_t> names;
  for (Entry& entry : entries) {
    entry.nameOffset = names.size();
    AppendNameRecord(names, entry.node->name, keyPage);
  }
  for (size_t d = 0; d < directories.size(); ++d) {
    entries[directories[d].entryIndex].dataOffset = d * recordSize;
  }

  // Entry data, each scrambled where it lands.
  for (Entry& entry : entries) {
    if (entry.directory) continue;
    const std::vector<uint8_t>& data = entry.node->data;
    std::vector<uint8_t> stored = data;
    if (options.compress && version >= 2 && !data.empty()) {
      std::vector<uint8_t> block = PackBlock(data.data(), data.size());
      if (block.size() < data.size()) {
        stored = std::move(block);
        entry.packed = true;
      }
    }
    entry.dataOffset = out.size() - headerSize;
    entry.dataSize = data.size();
    entry.packedSize = entry.packed ? stored.size() : allOnes;
    Scramble(stored.data(), stored.size(), key,
             RelativeScramble(version) ? entry.dataSize : out.size());
    out.insert(out.end(), stored.begin(), stored.end());
  }

  // The table block: names, then files, then directories.
  uint64_t tableStart = out.size();
  uint64_t fileTableStart = names.size();
  uint64_t dirTableStart = fileTableStart + entries.size() * entrySize;
  std::vector<uint8_t> table = names;
  table.resize(dirTableStart + directories.size() * recordSize, 0);
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    uint8_t* p = &table[fileTableStart + i * entrySize];
    int timesEnd = w == 8 ? 5 * 8 : 32;
    WriteLittle(p, entry.nameOffset, w);
    WriteLittle(p + w, entry.directory ? kDirectoryAttribute : 0, w);
    WriteLittle(p + timesEnd, entry.dataOffset, w);
    WriteLittle(p + timesEnd + w, entry.dataSize, w);
    if (version >= 2) {
      WriteLittle(p + timesEnd + 2 * w, entry.directory ? allOnes : entry.packedSize, w);
    }
  }
  for (size_t d = 0; d < directories.size(); ++d) {
    const Directory& dir = directories[d];
    uint8_t* p = &table[dirTableStart + d * recordSize];
    WriteLittle(p, dir.entryIndex * entrySize, w);
    WriteLittle(p + w, dir.parentIndex == SIZE_MAX ? allOnes : dir.parentIndex * recordSize, w);
    WriteLittle(p + 2 * w, dir.childCount, w);
    WriteLittle(p + 3 * w, dir.firstChild * entrySize, w);
  }
  Scramble(table.data(), table.size(), key, RelativeScramble(version) ? 0 : tableStart);
  out.insert(out.end(), table.begin(), table.end());

  uint8_t* h = out.data();
  WriteLittle(h, kMagic, 2);
  WriteLittle(h + 2, version, 2);
  WriteLittle(h + 4, table.size(), 4);
  if (w == 8) {
    WriteLittle(h + 8, headerSize, 8);
    WriteLittle(h + 16, tableStart, 8);
    WriteLittle(h + 24, fileTableStart, 8);
    WriteLittle(h + 32, dirTableStart, 8);
    WriteLittle(h + 40, codePage, 4);
  } else {
    WriteLittle(h + 8, headerSize, 4);
    WriteLittle(h + 12, tableStart, 4);
    WriteLittle(h + 16, fileTableStart, 4);
    WriteLittle(h + 20, dirTableStart, 4);
    if (version >= 4) WriteLittle(h + 24, codePage, 4);
  }
  Scramble(h, headerSize, key, 0);
  return out;
}

}  // namespace archive
