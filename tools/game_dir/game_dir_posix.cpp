// A test's temporary game folder on POSIX systems.
#include <filesystem>

#include "kit/os/file.h"
#include "tools/game_dir/game_dir.h"
#include "tools/game_dir/temp_dir.h"

// The old working directory is kept for the destructor. Each asset folder is linked from
// FUZEPOP_ASSET_DIR into the new folder, and only then does the process move into it.
ScopedGameDir::ScopedGameDir() {
  previous_ = std::filesystem::current_path();
  path_ = MakeTempDir("fuzepop-test");
  for (const char* dir : kAssetFolders) {
    std::filesystem::create_directory_symlink(os::PathFromUtf8(FUZEPOP_ASSET_DIR) / dir,
                                              os::PathFromUtf8(path_) / dir);
  }
  std::filesystem::current_path(os::PathFromUtf8(path_));
}

ScopedGameDir::~ScopedGameDir() {
  // The old directory is restored first, and any errors from removal are ignored; remove_all
  // deletes the links themselves, not the assets they point to.
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  std::filesystem::remove_all(os::PathFromUtf8(path_), ignored);
}
