// Fresh temporary folders.
#include "tools/game_dir/temp_dir.h"

#include <filesystem>
#include <random>

#include "kit/os/file.h"

std::string MakeTempDir(const std::string& prefix) {
  // A new folder name is drawn each time until create_directory reports it made a new folder; it
  // answers false when the name already exists, and throws on other failures.
  std::random_device seed;
  std::mt19937 random(seed());
  for (;;) {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 os::PathFromUtf8(prefix + "-" + std::to_string(random()));
    if (std::filesystem::create_directory(path)) return os::Utf8FromPath(path);
  }
}
