// Fuzzes the block unpacker alone: the first 4 bytes give the size the entry
// claims, the rest is the packed block.
#include <vector>

#include "kit/archive/archive_block.h"
#include "kit/archive/archive_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  size_t expected = archive::ReadLittle(data, 4) & 0xFFFFF;  // keep allocations small
  std::vector<uint8_t> out;
  archive::UnpackBlock(data + 4, size - 4, expected, out);
  return 0;
}
