// Asset folders for the soak's bad-input runs, laid into a game's working
// directory (see game_dir.h, which links the generated assets in).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Removes the cg/, sound/ and music/ links from the game directory.
void RemoveAssetFolders(const std::string& gameDir);

// A temporary copy of the generated assets in which some PNG, WAV and MP3
// files, chosen by the seed, are cut short, emptied, or turned to garbage
// (whole, or after an intact header). Always among them: the title picture,
// the menu click and the title music, which every run loads. Removed when
// destroyed.
class DamagedAssetCopy {
 public:
  explicit DamagedAssetCopy(uint32_t seed);
  ~DamagedAssetCopy();
  DamagedAssetCopy(const DamagedAssetCopy&) = delete;
  DamagedAssetCopy& operator=(const DamagedAssetCopy&) = delete;

  // Points the game directory's asset folders at this copy.
  void LinkInto(const std::string& gameDir) const;
  // Relative paths of the damaged files, with how each was damaged.
  const std::vector<std::string>& damaged() const { return damaged_; }

 private:
  std::string root_;
  std::vector<std::string> damaged_;
};
