/*
 * ScopedGameDir makes a fresh directory under /tmp, links each asset folder into it, and works
 * there until its destructor returns to the previous directory and deletes the tree.
 */
#include "tests/support/game_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

ScopedGameDir::ScopedGameDir() {
  previous_ = std::filesystem::current_path().string();
  char pattern[] = "/tmp/fuzepop-test-XXXXXX";
  path_ = mkdtemp(pattern);
  for (const char* dir : kAssetFolders) {
    std::filesystem::create_directory_symlink(std::string(FUZEPOP_ASSET_DIR) + "/" + dir,
                                              path_ + "/" + dir);
  }
  std::filesystem::current_path(path_);
}

ScopedGameDir::~ScopedGameDir() {
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}
