// Reading archives: the header, the table block and one entry by its path.
#include "kit/archive/archive_reader.h"

#include "kit/archive/archive_block.h"
#include "kit/os/file.h"

namespace archive {
namespace {

// Entries beyond this size are refused rather than allocated.
constexpr uint64_t kMaxEntrySize = uint64_t{1} << 30;

// start + length lies inside [0, limit], without overflow.
bool Inside(uint64_t start, uint64_t length, uint64_t limit) {
  // Testing start first keeps limit - start from wrapping. Example: start 10, length 5, limit 12
  // fails because 5 > 2.
  return start <= limit && length <= limit - start;
}

// One file table entry, with every field widened to 64 bits whatever the layout width.
struct FileEntry {
  uint64_t nameOffset;
  uint64_t attributes;
  uint64_t dataOffset;
  uint64_t dataSize;
  uint64_t packedSize;
  bool packed;
  bool IsDirectory() const { return (attributes & kDirectoryAttribute) != 0; }
};

struct DirectoryRecord {
  uint64_t parentDirOffset;
  uint64_t entryCount;
  uint64_t firstEntryOffset;
};

// offset counts from the file table inside the table block, and the sum is checked for overflow.
// When the version has no packed-size field, the all-ones value is used, which marks the entry as
// unpacked.
bool ReadFileEntry(const OpenArchive& a, uint64_t offset, FileEntry& entry) {
  uint64_t size = FileEntrySize(a.version);
  if (offset > UINT64_MAX - a.fileTableStart) return false;
  uint64_t at = a.fileTableStart + offset;
  if (!Inside(at, size, a.table.size())) return false;
  const uint8_t* p = a.table.data() + at;
  const Layout layout = LayoutOf(a.version);
  const int w = layout.width;
  entry.nameOffset = ReadLittle(p + layout.entryName, w);
  entry.attributes = ReadLittle(p + layout.entryAttributes, w);
  entry.dataOffset = ReadLittle(p + layout.entryDataOffset, w);
  entry.dataSize = ReadLittle(p + layout.entryDataSize, w);
  uint64_t allOnes = w == 8 ? UINT64_MAX : UINT32_MAX;
  entry.packedSize =
      layout.entryPackedSize >= 0 ? ReadLittle(p + layout.entryPackedSize, w) : allOnes;
  entry.packed = entry.packedSize != allOnes;
  return true;
}

// offset counts from the directory table. Only the parent, child count and first child are read,
// not the record's own entry field.
bool ReadDirectoryRecord(const OpenArchive& a, uint64_t offset, DirectoryRecord& record) {
  uint64_t size = DirectoryRecordSize(a.version);
  if (offset > UINT64_MAX - a.dirTableStart) return false;
  uint64_t at = a.dirTableStart + offset;
  if (!Inside(at, size, a.table.size())) return false;
  const uint8_t* p = a.table.data() + at;
  const Layout layout = LayoutOf(a.version);
  record.parentDirOffset = ReadLittle(p + layout.dirParent, layout.width);
  record.entryCount = ReadLittle(p + layout.dirChildCount, layout.width);
  record.firstEntryOffset = ReadLittle(p + layout.dirFirstChild, layout.width);
  return true;
}

// A name record is a 2-byte unit count, a 2-byte parity, then units * 4 key bytes. Both counts
// must equal the key's before any bytes are compared. A key with no units never matches.
bool NameMatches(const OpenArchive& a, uint64_t nameOffset, const NameKey& key) {
  if (key.units == 0 || !Inside(nameOffset, 4, a.table.size())) return false;
  const uint8_t* p = a.table.data() + nameOffset;
  uint64_t units = ReadLittle(p, 2);
  uint64_t parity = ReadLittle(p + 2, 2);
  if (units != key.units || parity != key.parity) return false;
  if (!Inside(nameOffset + 4, units * 4, a.table.size())) return false;
  return key.upper.compare(0, key.upper.size(), reinterpret_cast<const char*>(p + 4), units * 4) ==
         0;
}

// The first entry of the directory whose kind and name key match; false when
// none does or the table is broken.
bool FindInDirectory(const OpenArchive& a, uint64_t dirOffset, const NameKey& key,
                     bool wantDirectory, FileEntry& found) {
  DirectoryRecord dir;
  if (!ReadDirectoryRecord(a, dirOffset, dir)) return false;
  uint64_t entrySize = FileEntrySize(a.version);
  // A count larger than the table can hold ends at the first entry outside it.
  for (uint64_t k = 0; k < dir.entryCount; ++k) {
    if (k > (UINT64_MAX - dir.firstEntryOffset) / entrySize) return false;
    FileEntry entry;
    if (!ReadFileEntry(a, dir.firstEntryOffset + k * entrySize, entry)) return false;
    // wantDirectory tells a folder from a file of the same name. The scan is linear and stops at
    // the first match.
    if (entry.IsDirectory() == wantDirectory && NameMatches(a, entry.nameOffset, key)) {
      found = entry;
      return true;
    }
  }
  return false;
}

// Splits by whole characters of the code page, so a second byte equal to '\\' stays inside its
// character. "/a" gives {"", "a"}, "a/" gives {"a", ""} and an empty path gives one empty part.
std::vector<std::string> SplitInnerPath(const std::string& path, uint32_t codePage) {
  std::vector<std::string> parts(1);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(path.data());
  for (size_t i = 0; i < path.size();) {
    size_t step = CharacterLength(bytes + i, path.size() - i, codePage);
    if (step == 1 && (path[i] == '/' || path[i] == '\\')) {
      parts.emplace_back();
    } else {
      parts.back().append(path, i, step);
    }
    i += step;
  }
  return parts;
}

// Expects a header that is already unscrambled. The table block is read from nameTableStart and
// unscrambled from key position 0 in versions 5 and 6, and from its file position otherwise. The
// file and directory table starts are only checked against the table size here; each entry and
// record is bounds-checked when it is read.
bool ParseHeader(OpenArchive& a, const uint8_t* h) {
  a.version = static_cast<int>(ReadLittle(h + kHeaderVersionAt, 2));
  if (a.version < kMinVersion || a.version > kMaxVersion) return false;
  const Layout layout = LayoutOf(a.version);
  const int w = layout.width;
  uint64_t tableSize = ReadLittle(h + kHeaderTableSizeAt, 4);
  a.dataStart = ReadLittle(h + layout.headerDataStart, w);
  uint64_t nameTableStart = ReadLittle(h + layout.headerTableStart, w);
  a.fileTableStart = ReadLittle(h + layout.headerFileTableStart, w);
  a.dirTableStart = ReadLittle(h + layout.headerDirTableStart, w);
  // When the layout has no code page field, the names are Shift-JIS.
  if (layout.headerCodePage < 0) {
    a.codePage = kCodePageShiftJis;
  } else {
    uint64_t codePageOverride =
        layout.headerCodePageOverride < 0 ? 0 : ReadLittle(h + layout.headerCodePageOverride, 4);
    a.codePage = EffectiveCodePage(ReadLittle(h + layout.headerCodePage, 4), codePageOverride);
  }
  if (!Inside(nameTableStart, tableSize, a.fileSize) || a.fileTableStart > tableSize ||
      a.dirTableStart > tableSize || a.dataStart > a.fileSize) {
    return false;
  }
  a.table.resize(tableSize);
  if (!os::ReadAt(a.fd, a.table.data(), tableSize, nameTableStart)) return false;
  Scramble(a.table.data(), tableSize, a.key, RelativeScramble(a.version) ? 0 : nameTableStart);
  return true;
}

// Works on a copy so the header stays scrambled for the next key to try.
bool MagicMatches(const uint8_t* first4, const WorkingKey& key) {
  uint8_t probe[4] = {first4[0], first4[1], first4[2], first4[3]};
  Scramble(probe, 4, key, 0);
  return ReadLittle(probe + kHeaderMagicAt, 2) == kMagic;
}

}  // namespace

OpenArchive::~OpenArchive() { os::CloseFile(fd); }

// The first four bytes are tested under the given key, then under the fallback; the key that
// matches serves the whole archive. The rest of the header is read only after the version gives
// its size. It is unscrambled from position 4, so each byte meets the same key byte as in one pass
// over the whole header.
std::unique_ptr<OpenArchive> OpenArchiveFile(const std::string& path, const WorkingKey& key) {
  auto a = std::make_unique<OpenArchive>();
  a->path = path;
  a->fd = os::OpenForReading(path, a->fileSize);
  if (a->fd < 0) return nullptr;
  uint8_t header[48];
  if (!Inside(0, 4, a->fileSize) || !os::ReadAt(a->fd, header, 4, 0)) return nullptr;
  if (MagicMatches(header, key)) {
    a->key = key;
  } else if (MagicMatches(header, FallbackWorkingKey())) {
    a->key = FallbackWorkingKey();
  } else {
    return nullptr;
  }
  Scramble(header, 4, a->key, 0);
  // The version decides how long the header is.
  int version = static_cast<int>(ReadLittle(header + kHeaderVersionAt, 2));
  if (version < kMinVersion || version > kMaxVersion) return nullptr;
  uint64_t headerSize = HeaderSize(version);
  if (!Inside(0, headerSize, a->fileSize) || !os::ReadAt(a->fd, header + 4, headerSize - 4, 4)) {
    return nullptr;
  }
  Scramble(header + 4, headerSize - 4, a->key, 4);
  if (!ParseHeader(*a, header)) return nullptr;
  return a;
}

bool ReadArchiveEntry(const OpenArchive& a, const std::string& innerPath,
                      std::vector<uint8_t>& out) {
  out.clear();
  std::vector<std::string> parts = SplitInnerPath(innerPath, a.codePage);
  uint64_t dir = 0;  // the root's record; lookups always start and end there
  // Every part but the last names a folder. "." is skipped, and an empty part (from a leading or
  // doubled separator) returns to the root. ".." moves to the parent record and fails at the root,
  // whose parent is all ones. Any other name moves to the child folder's record, whose offset that
  // folder's entry keeps in dataOffset.
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part == ".") continue;
    if (part.empty()) {
      dir = 0;
    } else if (part == "..") {
      DirectoryRecord record;
      if (!ReadDirectoryRecord(a, dir, record)) return false;
      uint64_t root = WideLayout(a.version) ? UINT64_MAX : UINT32_MAX;
      if (record.parentDirOffset == root) return false;
      dir = record.parentDirOffset;
    } else {
      FileEntry entry;
      NameKey key = MakeNameKey(part.data(), part.size(), a.codePage);
      if (!FindInDirectory(a, dir, key, true, entry)) return false;
      dir = entry.dataOffset;
    }
  }
  const std::string& name = parts.back();
  FileEntry entry;
  // An empty last part, as after a trailing separator, names no file.
  if (name.empty() ||
      !FindInDirectory(a, dir, MakeNameKey(name.data(), name.size(), a.codePage), false, entry)) {
    return false;
  }
  uint64_t stored = entry.packed ? entry.packedSize : entry.dataSize;
  // dataSize is capped even for unpacked entries, and the stored bytes must lie inside the file.
  if (entry.dataSize > kMaxEntrySize || entry.dataOffset > UINT64_MAX - a.dataStart ||
      !Inside(a.dataStart + entry.dataOffset, stored, a.fileSize)) {
    return false;
  }
  uint64_t at = a.dataStart + entry.dataOffset;
  std::vector<uint8_t> bytes(stored);
  if (!os::ReadAt(a.fd, bytes.data(), stored, at)) return false;
  // This key position matches the writer's: the unpacked size in versions 5 and 6, the absolute
  // file position otherwise.
  Scramble(bytes.data(), stored, a.key, RelativeScramble(a.version) ? entry.dataSize : at);
  if (!entry.packed) {
    out = std::move(bytes);
    return true;
  }
  // UnpackBlock also checks the block's own unpacked size against dataSize.
  return UnpackBlock(bytes.data(), bytes.size(), entry.dataSize, out);
}

}  // namespace archive
