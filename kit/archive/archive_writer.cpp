// Builds keyed archives: lays a folder tree out breadth first, stores each
// file (packed where that pays) and writes the table block and the header.
#include "kit/archive/archive_writer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "kit/archive/archive_block.h"
#include "kit/archive/archive_format.h"

namespace archive {
namespace {

// There is one Entry per node, in breadth-first order. An entry's index times the entry size is
// its offset in the file table.
struct Entry {
  const ArchiveNode* node;
  bool directory;  // the root counts as one
  uint64_t nameOffset = 0;
  uint64_t dataOffset = 0;  // files: from dataStart; folders: their directory record
  uint64_t dataSize = 0;
  uint64_t packedSize = 0;
  bool packed = false;
};

// Fields are indices into the entry list; a folder's children sit at firstChild through firstChild
// + childCount - 1.
struct Directory {
  size_t entryIndex;
  size_t parentIndex;  // SIZE_MAX for the root
  size_t firstChild = 0;
  size_t childCount = 0;
};

// A record holds the unit count, the parity, units * 4 key bytes, then the name as given in
// another units * 4 zero-padded bytes: 4 + 8 * units bytes in all, so 20 for two units. The reader
// compares only the first three parts.
void AppendNameRecord(std::vector<uint8_t>& names, const std::string& name, uint32_t codePage) {
  NameKey key = MakeNameKey(name.data(), name.size(), codePage);
  size_t at = names.size();
  names.resize(at + 4 + 8u * key.units, 0);
  WriteLittle(&names[at], key.units, 2);
  WriteLittle(&names[at + 2], key.parity, 2);
  std::copy(key.upper.begin(), key.upper.end(), names.begin() + at + 4);
  std::copy(name.begin(), name.end(), names.begin() + at + 4 + 4 * key.units);
}

// What one archive build needs to know about its version and key.
struct Format {
  int version;
  Layout layout;
  uint32_t codePage;  // as recorded in the header
  uint32_t keyPage;   // the one name keys are made in
  WorkingKey key;
  uint64_t allOnes;  // "none" in an offset field
  uint64_t headerSize;
  uint64_t entrySize;
  uint64_t recordSize;
};

Format FormatOf(const ArchiveOptions& options) {
  Format f;
  f.version = options.version;
  f.layout = LayoutOf(f.version);
  // Versions below 4 record no code page, so Shift-JIS is used, as in the reader. Name keys use
  // override 0 because no override is written and the header starts zeroed, so the reader arrives
  // at the same page.
  f.codePage = f.version >= 4 ? options.codePage : kCodePageShiftJis;
  f.keyPage = EffectiveCodePage(f.codePage, 0);
  f.key = MakeWorkingKey(options.key.c_str());
  f.allOnes = f.layout.width == 8 ? UINT64_MAX : UINT32_MAX;
  f.headerSize = HeaderSize(f.version);
  f.entrySize = FileEntrySize(f.version);
  f.recordSize = DirectoryRecordSize(f.version);
  return f;
}

// Breadth first: the root's entry, then each folder's children together.
void ListEntries(const ArchiveNode& root, std::vector<Entry>& entries,
                 std::vector<Directory>& directories) {
  // Example: a root holding folder a (with y.png) and x.png gives entries root, a, x.png, y.png.
  // It gives directories root (children 1 and 2) and a (child 3, parent 0). Folders are handled as
  // they are appended, which keeps each folder's children contiguous, as the first-child and count
  // fields require.
  entries = {{&root, true}};
  directories = {{0, SIZE_MAX}};
  for (size_t d = 0; d < directories.size(); ++d) {
    const ArchiveNode& folder = *entries[directories[d].entryIndex].node;
    directories[d].firstChild = entries.size();
    directories[d].childCount = folder.children.size();
    for (const ArchiveNode& child : folder.children) {
      if (child.directory) directories.push_back({entries.size(), d});
      entries.push_back({&child, child.directory});
    }
  }
}

// Every entry's name record, in entry order; fills in each nameOffset and
// each folder's dataOffset (its directory record).
std::vector<uint8_t> NameTable(const Format& f, std::vector<Entry>& entries,
                               const std::vector<Directory>& directories) {
  std::vector<uint8_t> names;
  for (Entry& entry : entries) {
    entry.nameOffset = names.size();
    AppendNameRecord(names, entry.node->name, f.keyPage);
  }
  for (size_t d = 0; d < directories.size(); ++d) {
    // A folder's dataOffset is its record's offset in the directory table, which the reader
    // follows when it descends.
    entries[directories[d].entryIndex].dataOffset = d * f.recordSize;
  }
  return names;
}

// Appends every file's bytes, packed where that pays, each scrambled where it
// lands; fills in the files' offsets and sizes.
void AppendEntryData(const Format& f, bool compress, std::vector<Entry>& entries,
                     std::vector<uint8_t>& out) {
  for (Entry& entry : entries) {
    if (entry.directory) continue;
    const std::vector<uint8_t>& data = entry.node->data;
    std::vector<uint8_t> stored = data;
    // Versions below 2 store everything plain. A packed block is kept only when it is strictly
    // smaller, so a stored entry never grows.
    if (compress && f.version >= 2 && !data.empty()) {
      std::vector<uint8_t> block = PackBlock(data.data(), data.size());
      if (block.size() < data.size()) {
        stored = std::move(block);
        entry.packed = true;
      }
    }
    // Offsets count from the end of the header, which the header records as dataStart.
    entry.dataOffset = out.size() - f.headerSize;
    entry.dataSize = data.size();
    entry.packedSize = entry.packed ? stored.size() : f.allOnes;
    // The scramble position is the unpacked size in versions 5 and 6. Otherwise it is the absolute
    // file position, which equals dataStart + dataOffset as the reader computes it.
    Scramble(stored.data(), stored.size(), f.key,
             RelativeScramble(f.version) ? entry.dataSize : out.size());
    out.insert(out.end(), stored.begin(), stored.end());
  }
}

void WriteFileEntry(const Format& f, const Entry& entry, uint8_t* p) {
  const Layout& l = f.layout;
  WriteLittle(p + l.entryName, entry.nameOffset, l.width);
  // Only the directory bit is set. The file times stay zero from the table's zero fill.
  WriteLittle(p + l.entryAttributes, entry.directory ? kDirectoryAttribute : 0, l.width);
  WriteLittle(p + l.entryDataOffset, entry.dataOffset, l.width);
  WriteLittle(p + l.entryDataSize, entry.dataSize, l.width);
  if (l.entryPackedSize >= 0) {
    WriteLittle(p + l.entryPackedSize, entry.directory ? f.allOnes : entry.packedSize, l.width);
  }
}

void WriteDirectoryRecord(const Format& f, const Directory& dir, uint8_t* p) {
  const Layout& l = f.layout;
  // Offsets are stored in bytes: the parent's record index times the record size, and the entry
  // and first-child indices times the entry size. The root's all-ones parent is what stops ".." in
  // the reader.
  const uint64_t parent = dir.parentIndex == SIZE_MAX ? f.allOnes : dir.parentIndex * f.recordSize;
  WriteLittle(p + l.dirEntry, dir.entryIndex * f.entrySize, l.width);
  WriteLittle(p + l.dirParent, parent, l.width);
  WriteLittle(p + l.dirChildCount, dir.childCount, l.width);
  WriteLittle(p + l.dirFirstChild, dir.firstChild * f.entrySize, l.width);
}

// Where the table block's parts start, from the block's first byte.
struct TableStarts {
  uint64_t fileTable;
  uint64_t dirTable;
};

// The table block: names, then file entries, then directory records.
std::vector<uint8_t> TableBlock(const Format& f, const std::vector<uint8_t>& names,
                                const std::vector<Entry>& entries,
                                const std::vector<Directory>& directories, TableStarts* starts) {
  // These offsets count from the block's first byte, which is where the name table begins.
  starts->fileTable = names.size();
  starts->dirTable = starts->fileTable + entries.size() * f.entrySize;
  std::vector<uint8_t> table = names;
  table.resize(starts->dirTable + directories.size() * f.recordSize, 0);
  for (size_t i = 0; i < entries.size(); ++i) {
    WriteFileEntry(f, entries[i], &table[starts->fileTable + i * f.entrySize]);
  }
  for (size_t d = 0; d < directories.size(); ++d) {
    WriteDirectoryRecord(f, directories[d], &table[starts->dirTable + d * f.recordSize]);
  }
  return table;
}

// Runs last, because the table size and start are known only after the data is appended. It fills
// the zeroed space reserved at the front, then scrambles the whole header from position 0, which
// matches the reader's unscrambling at 0 and then at 4.
void WriteHeader(const Format& f, uint64_t tableSize, uint64_t tableStart,
                 const TableStarts& starts, uint8_t* h) {
  const Layout& l = f.layout;
  WriteLittle(h + kHeaderMagicAt, kMagic, 2);
  WriteLittle(h + kHeaderVersionAt, f.version, 2);
  WriteLittle(h + kHeaderTableSizeAt, tableSize, 4);
  WriteLittle(h + l.headerDataStart, f.headerSize, l.width);
  WriteLittle(h + l.headerTableStart, tableStart, l.width);
  WriteLittle(h + l.headerFileTableStart, starts.fileTable, l.width);
  WriteLittle(h + l.headerDirTableStart, starts.dirTable, l.width);
  if (l.headerCodePage >= 0) WriteLittle(h + l.headerCodePage, f.codePage, 4);
  Scramble(h, f.headerSize, f.key, 0);
}

}  // namespace

// Children are sorted by path, so the same folder contents always list in the same order. Items
// that are neither folders nor regular files are skipped. A listing error, or a read that leaves
// the stream bad, returns false.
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

// The steps follow their dependencies: entries, then names (giving the name offsets), then data
// after a zeroed header (giving the file offsets and sizes), then the table that records them,
// then the header that records the table. An unsupported version returns an empty vector.
std::vector<uint8_t> BuildArchive(const ArchiveNode& root, const ArchiveOptions& options) {
  if (options.version < kMinVersion || options.version > kMaxVersion) return {};
  const Format f = FormatOf(options);
  std::vector<Entry> entries;
  std::vector<Directory> directories;
  ListEntries(root, entries, directories);
  const std::vector<uint8_t> names = NameTable(f, entries, directories);

  std::vector<uint8_t> out(f.headerSize);
  AppendEntryData(f, options.compress, entries, out);

  const uint64_t tableStart = out.size();
  TableStarts starts;
  std::vector<uint8_t> table = TableBlock(f, names, entries, directories, &starts);
  // The table is scrambled from position 0 in versions 5 and 6, and from tableStart otherwise;
  // ParseHeader reads it back from that same position.
  Scramble(table.data(), table.size(), f.key, RelativeScramble(f.version) ? 0 : tableStart);
  out.insert(out.end(), table.begin(), table.end());

  WriteHeader(f, table.size(), tableStart, starts, out.data());
  return out;
}

}  // namespace archive
