// The block compression of packed archive entries: a 9-byte header (u32
// unpacked size, u32 packed size including the header, u8 marker), then
// literal bytes and marker-introduced back-references.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace archive {

// Unpacks a block of `size` bytes. Fails (false) on anything malformed: a
// header larger than the input, an unpacked size other than expectedSize, a
// back-reference before the start of the output or past its end, a code cut
// short, or output shorter than promised. Never reads or writes out of bounds.
bool UnpackBlock(const uint8_t* block, size_t size, size_t expectedSize, std::vector<uint8_t>& out);

// Packs data into a block (hash-chain search for back-references).
std::vector<uint8_t> PackBlock(const uint8_t* data, size_t size);

}  // namespace archive
