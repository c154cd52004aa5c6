// Builds keyed archives: the packer tool's core, and test fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace archive {

// A folder tree to pack. Children are stored in the order given.
struct ArchiveNode {
  std::string name;  // bytes in the archive's code page; empty for the root
  bool directory = false;
  std::vector<uint8_t> data;          // files
  std::vector<ArchiveNode> children;  // folders
};

struct ArchiveOptions {
  int version = 6;          // 1..6
  std::string key = "";     // empty: the filler key
  bool compress = true;     // versions 2 and later; stored when packing does not pay
  uint32_t codePage = 932;  // versions 4 and later record it
};

// Fills node's children from a folder on disk, sorted by name so the same
// folder always gives the same archive. False when something cannot be read.
bool ReadFolderTree(const std::string& folder, ArchiveNode& node);

// The archive's bytes, or an empty vector for an invalid version.
std::vector<uint8_t> BuildArchive(const ArchiveNode& root, const ArchiveOptions& options);

}  // namespace archive
