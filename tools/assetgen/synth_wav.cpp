// 16-bit PCM WAV output of a mix.
#include "tools/assetgen/synth_wav.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

// Appends the low 16 bits of value little-endian, low byte first, as WAV stores its numbers; any
// higher bits are dropped.
void PutU16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// Low half first, then high half, so a size of 1036 (0x040C) becomes the bytes 0C 04 00 00.
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

// Copies only the four characters of the literal, leaving out its terminating null.
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<int16_t> ToPcm16(const Mix& mix) {
  std::vector<int16_t> pcm;
  pcm.reserve(mix.samples.size());
  for (float s : mix.samples) {
    // Clamping before scaling makes louder samples saturate rather than wrap, and -1 maps to
    // -32767, so -32768 never appears; 0.5 gives 16383.5, which lround rounds away from zero to
    // 16384.
    pcm.push_back(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
  }
  return pcm;
}

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int channels, int rate) {
  // Bytes per frame: stereo gives 2 × 2 = 4.
  const uint32_t blockAlign = static_cast<uint32_t>(channels) * 2;
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size counts everything after this field: "WAVE" (4), the fmt chunk header and body (8
  // + 16) and the data header (8) make 36, plus the samples.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // integer PCM
  PutU16(out, static_cast<uint32_t>(channels));
  PutU32(out, static_cast<uint32_t>(rate));
  // Byte rate: 44100 × 4 = 176400 for stereo.
  PutU32(out, static_cast<uint32_t>(rate) * blockAlign);
  PutU16(out, blockAlign);
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  // The cast keeps the two's-complement bits, so -1 is written as FF FF.
  for (int16_t s : samples) PutU16(out, static_cast<uint16_t>(s));
  return out;
}

bool WriteBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::error_code ignored;
  // A failure here is ignored because it surfaces as the open below failing.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // The stream state covers both a failed open and a short write.
  return static_cast<bool>(file);
}
