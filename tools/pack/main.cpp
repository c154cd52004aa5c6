// fuzepop-pack: packs a folder into a keyed archive.
//
//   fuzepop-pack [--version N] [--key KEY] [--store] FOLDER ARCHIVE
//
// The folder's contents become the archive's root: packing build/assets/cg
// into CG.DXA serves "cg/sys/bom1.png" from the entry SYS/BOM1.PNG.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "kit/archive/archive_writer.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: fuzepop-pack [--version 1-6] [--key KEY] [--store] FOLDER ARCHIVE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  archive::ArchiveOptions options;
  options.key = FUZEPOP_ARCHIVE_KEY;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--version" && i + 1 < argc) {
      options.version = std::atoi(argv[++i]);
    } else if (arg == "--key" && i + 1 < argc) {
      options.key = argv[++i];
    } else if (arg == "--store") {
      options.compress = false;
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2 || options.version < 1 || options.version > 6 || options.key.empty() ||
      options.key.size() > 12) {
    return Usage();
  }
  archive::ArchiveNode root;
  root.directory = true;
  if (!archive::ReadFolderTree(positional[0], root)) {
    std::fprintf(stderr, "fuzepop-pack: cannot read folder %s\n", positional[0].c_str());
    return 1;
  }
  std::vector<uint8_t> bytes = archive::BuildArchive(root, options);
  // Write beside the target, then rename, so a failed run leaves no cut archive.
  std::string temporary = positional[1] + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "fuzepop-pack: cannot write %s\n", temporary.c_str());
      return 1;
    }
  }
  std::error_code error;
  fs::rename(temporary, positional[1], error);
  if (error) {
    std::fprintf(stderr, "fuzepop-pack: cannot write %s\n", positional[1].c_str());
    return 1;
  }
  return 0;
}
