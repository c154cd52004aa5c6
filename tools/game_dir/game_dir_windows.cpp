// Windows builds make no symbolic links, so the game folder is one folder per
// test program holding a copy of the assets, emptied of everything else after
// each test. A test that removes an asset folder gets it back with the next.
#include <filesystem>

#include "kit/os/file.h"
#include "tools/game_dir/game_dir.h"
#include "tools/game_dir/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct SharedFolder {
  fs::path path = os::PathFromUtf8(MakeTempDir("fuzepop-test"));
  ~SharedFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

const fs::path& Shared() {
  static SharedFolder folder;
  return folder.path;
}

bool IsAssetFolder(const fs::path& name) {
  for (const char* folder : kAssetFolders) {
    if (name == folder) return true;
  }
  return false;
}

}  // namespace

ScopedGameDir::ScopedGameDir() {
  previous_ = fs::current_path();
  const fs::path& root = Shared();
  path_ = os::Utf8FromPath(root);
  for (const char* folder : kAssetFolders) {
    if (!fs::is_directory(root / folder)) {
      fs::copy(os::PathFromUtf8(FUZEPOP_ASSET_DIR) / folder, root / folder,
               fs::copy_options::recursive);
    }
  }
  fs::current_path(root);
}

ScopedGameDir::~ScopedGameDir() {
  fs::current_path(previous_);
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(Shared(), ignored)) {
    if (!IsAssetFolder(entry.path().filename())) fs::remove_all(entry.path(), ignored);
  }
}
