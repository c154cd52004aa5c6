#include "bench/game_folder.h"

#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "kit/archive/archive_writer.h"

namespace fs = std::filesystem;

BenchGameFolder::BenchGameFolder(bool packed) {
  char pattern[] = "/tmp/fuzepop-bench-XXXXXX";
  path_ = mkdtemp(pattern);
  for (const char* folder : {"cg", "sound", "music"}) {
    const std::string source = std::string(FUZEPOP_ASSET_DIR) + "/" + folder;
    if (!packed) {
      fs::create_directory_symlink(source, path_ + "/" + folder);
      continue;
    }
    archive::ArchiveNode root;
    root.directory = true;
    archive::ReadFolderTree(source, root);
    const std::vector<uint8_t> bytes = archive::BuildArchive(root, {6, FUZEPOP_ARCHIVE_KEY});
    std::string name = folder;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::ofstream(path_ + "/" + name + ".DXA", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}

BenchGameFolder::~BenchGameFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}
