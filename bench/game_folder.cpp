// A benchmark's game folder, with the assets loose or packed into archives.
#include "bench/game_folder.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include "kit/archive/archive_writer.h"

BenchGameFolder::BenchGameFolder(bool packed) {
  if (!packed) return;
  for (const char* folder : kAssetFolders) {
    std::filesystem::remove(folder_.File(folder));  // the link to the loose folder
    archive::ArchiveNode root;
    root.directory = true;
    archive::ReadFolderTree(std::string(FUZEPOP_ASSET_DIR) + "/" + folder, root);
    const std::vector<uint8_t> bytes = archive::BuildArchive(root, {6, FUZEPOP_ARCHIVE_KEY});
    std::string name = folder;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::ofstream(folder_.File(name + ".DXA"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
}
