// One opened archive: its header, its table block in memory, and lookups and
// reads of its entries. Every offset read from the file is checked before use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/archive/archive_format.h"

namespace archive {

struct OpenArchive {
  std::string path;
  int fd = -1;
  uint64_t fileSize = 0;
  int version = 0;
  uint32_t codePage = kCodePageShiftJis;
  WorkingKey key{};
  uint64_t dataStart = 0;
  std::vector<uint8_t> table;   // the unscrambled table block
  uint64_t fileTableStart = 0;  // within the table block
  uint64_t dirTableStart = 0;   // within the table block
  int references = 0;

  ~OpenArchive();
};

// Opens the archive file under the key (or the fallback key); null when the
// file is missing, not an archive under either key, or malformed.
std::unique_ptr<OpenArchive> OpenArchiveFile(const std::string& path, const WorkingKey& key);

// Reads the entry at innerPath (components separated by '/' or '\'), unpacked.
// False when the entry is missing or broken.
bool ReadArchiveEntry(const OpenArchive& archive, const std::string& innerPath,
                      std::vector<uint8_t>& out);

}  // namespace archive
