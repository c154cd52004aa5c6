// Writes seed inputs for the fuzzers: archives of every version from our
// writer, and packed blocks, into the two corpus folders given.
#include <fstream>
#include <string>

#include "kit/archive/archive_block.h"
#include "kit/archive/archive_format.h"
#include "kit/archive/archive_writer.h"

namespace {

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  archive::ArchiveNode root;
  root.directory = true;
  archive::ArchiveNode sys;
  sys.name = "sys";
  sys.directory = true;
  std::vector<uint8_t> text;
  for (int i = 0; i < 600; ++i) text.push_back(static_cast<uint8_t>("bom1 burst "[i % 11]));
  sys.children.push_back({"bom1.png", false, text, {}});
  sys.children.push_back({"text.txt", false, std::vector<uint8_t>(300, 'z'), {}});
  root.children.push_back(sys);
  root.children.push_back({"a", false, {'x'}, {}});
  for (int version = 1; version <= 6; ++version) {
    for (bool compress : {false, true}) {
      Write(std::string(argv[1]) + "/v" + std::to_string(version) + (compress ? "p" : "s"),
            archive::BuildArchive(root, {version, "kzyv@r", compress}));
    }
  }
  std::vector<uint8_t> block = archive::PackBlock(text.data(), text.size());
  std::vector<uint8_t> seed(4);
  archive::WriteLittle(seed.data(), text.size(), 4);
  seed.insert(seed.end(), block.begin(), block.end());
  Write(std::string(argv[2]) + "/text", seed);
  return 0;
}
