// Damaged and missing asset folders for the soak's bad-input runs.
#include "tests/support/soak_assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "tools/game_dir/game_dir.h"
#include "tools/game_dir/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Files every run loads before its first frame, so their damage is met at once.
constexpr const char* kAlwaysDamaged[] = {"cg/sys/mainmenu.png", "sound/sys/hit.wav",
                                          "music/title.mp3"};
// Per kind, so the few sounds and tunes are not drowned by the many pictures.
constexpr const char* kDecodedKinds[] = {".png", ".wav", ".mp3"};
constexpr int kRandomlyDamagedPerKind = 8;
constexpr size_t kKeptHeaderBytes = 64;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Damages the file one of four ways and says which.
std::string Damage(const fs::path& path, std::mt19937& rng) {
  std::string bytes = ReadBytes(path);
  auto garble = [&rng](std::string& s, size_t from) {
    for (size_t i = from; i < s.size(); ++i) s[i] = static_cast<char>(rng());
  };
  std::string how;
  switch (rng() % 4) {
    case 0:
      bytes.resize(bytes.empty() ? 0 : rng() % bytes.size());
      how = "cut short";
      break;
    case 1:
      bytes.clear();
      how = "empty";
      break;
    case 2:
      garble(bytes, 0);
      how = "garbage";
      break;
    default:
      garble(bytes, std::min(kKeptHeaderBytes, bytes.size()));
      how = "garbage after the header";
      break;
  }
  WriteBytes(path, bytes);
  return how;
}

}  // namespace

void RemoveAssetFolders(const std::string& gameDir) {
  // Links here, but copied folders where a game folder cannot hold links.
  std::error_code ignored;
  for (const char* folder : kAssetFolders) fs::remove_all(fs::path(gameDir) / folder, ignored);
}

DamagedAssetCopy::DamagedAssetCopy(uint32_t seed) {
  root_ = MakeTempDir("fuzepop-soak-assets");
  std::vector<std::string> candidates[std::size(kDecodedKinds)];
  for (const char* folder : kAssetFolders) {
    const fs::path source = fs::path(FUZEPOP_ASSET_DIR) / folder;
    fs::copy(source, fs::path(root_) / folder, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
      for (size_t kind = 0; kind < std::size(kDecodedKinds); ++kind) {
        if (entry.is_regular_file() && entry.path().extension() == kDecodedKinds[kind]) {
          candidates[kind].push_back(fs::relative(entry.path(), FUZEPOP_ASSET_DIR).string());
        }
      }
    }
  }
  std::mt19937 rng(seed);
  std::vector<std::string> chosen(std::begin(kAlwaysDamaged), std::end(kAlwaysDamaged));
  for (std::vector<std::string>& files : candidates) {
    // Directory order is not fixed; the seed must pick the same files everywhere.
    std::sort(files.begin(), files.end());
    for (int i = 0; i < kRandomlyDamagedPerKind && !files.empty(); ++i) {
      chosen.push_back(files[rng() % files.size()]);
    }
  }
  std::sort(chosen.begin(), chosen.end());
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  for (const std::string& file : chosen) {
    damaged_.push_back(file + " (" + Damage(fs::path(root_) / file, rng) + ")");
  }
}

DamagedAssetCopy::~DamagedAssetCopy() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void DamagedAssetCopy::LinkInto(const std::string& gameDir) const {
  RemoveAssetFolders(gameDir);
  for (const char* folder : kAssetFolders) {
    fs::create_directory_symlink(fs::path(root_) / folder, fs::path(gameDir) / folder);
  }
}
