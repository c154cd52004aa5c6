// Runs a test in a fresh temporary working directory that sees the generated
// assets (cg/, sound/, music/ linked in), so the game's relative paths and its
// SAVE.DAT behave as in a real install. The directory is removed afterwards.
#pragma once

#include <filesystem>
#include <string>

// The asset folders a game directory links in, relative to the assets' root.
constexpr const char* kAssetFolders[] = {"cg", "sound", "music"};

class ScopedGameDir {
 public:
  ScopedGameDir();
  ~ScopedGameDir();
  ScopedGameDir(const ScopedGameDir&) = delete;
  ScopedGameDir& operator=(const ScopedGameDir&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  std::filesystem::path previous_;
};
