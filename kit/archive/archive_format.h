// The keyed asset archive format: constants, the working key, scrambling and
// the little-endian field access shared by the reader and the writer.
// docs/archive-format.md describes the format for people.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace archive {

constexpr int kKeyBytes = 12;
constexpr int kMaxKeyLength = 12;
constexpr int kMinVersion = 1;
constexpr int kMaxVersion = 6;
constexpr uint16_t kMagic = 0x5844;  // "DX"
constexpr uint32_t kDirectoryAttribute = 0x10;
constexpr uint16_t kCodePageShiftJis = 932;
constexpr uint16_t kCodePageUtf8 = 65001;
constexpr size_t kBlockHeaderSize = 9;

// The working key every byte is scrambled with.
struct WorkingKey {
  uint8_t bytes[kKeyBytes];
};

// From a key string of 1..12 characters (longer strings use their first 12;
// an empty or missing key gives the filler key).
WorkingKey MakeWorkingKey(const char* key);
// The key tried when an archive's magic does not match under the given key.
WorkingKey FallbackWorkingKey();

// XORs bytes[i] with key byte (position + i) mod 12: scrambling and
// unscrambling are the same operation.
void Scramble(uint8_t* bytes, size_t count, const WorkingKey& key, uint64_t position);

// Layout sizes per version.
size_t HeaderSize(int version);
size_t FileEntrySize(int version);
size_t DirectoryRecordSize(int version);
inline bool WideLayout(int version) { return version >= 6; }

// Where every field of the header, a file entry and a directory record sits,
// in bytes from the start of its structure; the reader and the writer both
// go by this table. Offsets and sizes are `width` bytes wide; -1 marks a
// field the version does not store.
struct Layout {
  int width;  // 4, or 8 in the wide layout
  // Header: magic (2 bytes) at 0, version (2) at 2, table size (4) at 4.
  int headerDataStart;
  int headerTableStart;
  int headerFileTableStart;
  int headerDirTableStart;
  int headerCodePage;          // 4 bytes
  int headerCodePageOverride;  // 4 bytes
  // File entry: three file times fill the gap after the attributes.
  int entryName;
  int entryAttributes;
  int entryDataOffset;
  int entryDataSize;
  int entryPackedSize;
  // Directory record.
  int dirEntry;
  int dirParent;
  int dirChildCount;
  int dirFirstChild;
};
constexpr int kHeaderMagicAt = 0;
constexpr int kHeaderVersionAt = 2;
constexpr int kHeaderTableSizeAt = 4;
Layout LayoutOf(int version);
// Whether table and entry scrambling restart at 0 (versions 5 and 6).
inline bool RelativeScramble(int version) { return version >= 5; }

uint64_t ReadLittle(const uint8_t* p, int width);
void WriteLittle(uint8_t* p, uint64_t value, int width);

// Name keys: a path component upper-cased for a-z (double-byte characters
// of the code page are copied whole), zero-padded to `units` * 4 bytes.
struct NameKey {
  std::string upper;  // padded to units * 4 bytes
  uint16_t units = 0;
  uint16_t parity = 0;
};
NameKey MakeNameKey(const char* name, size_t length, uint32_t codePage);
// Length in bytes of the character starting at p (1 or 2) in the code page.
size_t CharacterLength(const uint8_t* p, size_t remaining, uint32_t codePage);
// Code pages we decode; anything else reads as Shift-JIS.
uint32_t EffectiveCodePage(uint64_t codePage, uint64_t codePageOverride);

}  // namespace archive
