// Asset paths served from keyed archives: for "cg/sys/bom1.png" an archive
// CG.DXA beside the cg folder (or any archive named after a leading part of
// the path) holds the entry SYS/BOM1.PNG. The kit's file reading asks here
// first and falls back to the loose file.
#pragma once

#include <cstdint>
#include <vector>

namespace archive {

// The key string archives opened from now on are read with: its first 12
// characters count; false and no change for an empty or missing key.
bool SetArchiveKey(const char* key);

// True when an archive holds the path: out then has the entry's bytes. False
// when no archive holds it, or the archive or entry is broken.
bool ReadFromArchive(const char* path, std::vector<uint8_t>& out);

// Closes every archive and forgets the remembered prefix and what the folders
// looked at held (archives added since are found from then on).
void CloseAllArchives();

}  // namespace archive
