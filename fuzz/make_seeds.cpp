// Writes seed inputs for the fuzzers: archives of every version from our
// writer, packed blocks, and one match message of each kind, into the three
// corpus folders given.
#include <fstream>
#include <string>

#include "kit/archive/archive_block.h"
#include "kit/archive/archive_format.h"
#include "kit/archive/archive_writer.h"
#include "kit/match/match_protocol.h"

namespace {

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  // Expects three folders in this order: the archive corpus, the block corpus and the message
  // corpus. Any other argument count exits with 2.
  if (argc != 4) return 2;
  archive::ArchiveNode root;
  root.directory = true;
  archive::ArchiveNode sys;
  sys.name = "sys";
  sys.directory = true;
  std::vector<uint8_t> text;
  // 600 bytes made by repeating the 11-byte phrase, so the packer finds back-references to emit.
  for (int i = 0; i < 600; ++i) text.push_back(static_cast<uint8_t>("bom1 burst "[i % 11]));
  sys.children.push_back({"bom1.png", false, text, {}});
  sys.children.push_back({"text.txt", false, std::vector<uint8_t>(300, 'z'), {}});
  root.children.push_back(sys);
  root.children.push_back({"a", false, {'x'}, {}});
  // Writes 12 archives named v1s to v6p, one stored and one packed per version. They use the same
  // key string as the open fuzzer, so that fuzzer can open these seeds.
  for (int version = 1; version <= 6; ++version) {
    for (bool compress : {false, true}) {
      Write(std::string(argv[1]) + "/v" + std::to_string(version) + (compress ? "p" : "s"),
            archive::BuildArchive(root, {version, "kzyv@r", compress}));
    }
  }
  std::vector<uint8_t> block = archive::PackBlock(text.data(), text.size());
  std::vector<uint8_t> seed(4);
  // Same layout the unpack fuzzer reads: a 4-byte little-endian unpacked size (600), then the
  // packed block.
  archive::WriteLittle(seed.data(), text.size(), 4);
  seed.insert(seed.end(), block.begin(), block.end());
  Write(std::string(argv[2]) + "/text", seed);

  kit::InputMessage input{7, {}, true};
  input.input.keys.set(0x2C).set(0xC8);
  input.input.pad2 = 0x21;
  const kit::MatchMessage messages[] = {
      kit::HelloMessage{kit::kMatchProtocolVersion, "0.1.0", 99, kit::MatchRole::kGuest},
      kit::StartMessage{12345, 2},
      input,
      kit::HashMessage{30, 0x0123456789ABCDEFull},
      kit::ByeMessage{kit::ByeReason::kLeft},
      kit::VisibilityMessage{true},
      kit::PingMessage{1},
      kit::PongMessage{1},
  };
  for (const kit::MatchMessage& message : messages) {
    // Files are named by each message's alternative index in the variant, not by its position in
    // the array.
    Write(std::string(argv[3]) + "/message" + std::to_string(message.index()),
          kit::EncodeMatchMessage(message));
  }
  // These two are written as raw bytes rather than through EncodeMatchMessage.
  Write(std::string(argv[3]) + "/room", {0xF1, 'A', 'C', 'D', 'E', 'F'});
  Write(std::string(argv[3]) + "/refused", {0xF4, 'f', 'u', 'l', 'l'});
  return 0;
}
