// Small sound files made in memory for the kit's sound tests: PCM WAV files
// of a chosen length, and MP3 streams of silent frames (frame headers and
// empty bodies are enough to know a stream's length).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace sound_files {

inline void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

inline void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

struct WavShape {
  int sampleRate = 8000;
  int channels = 1;
  int bitsPerSample = 8;
  int frames = 4000;
  bool extraChunkFirst = false;    // an odd-sized chunk before "fmt " (needs padding)
  uint32_t declaredDataBytes = 0;  // 0: the real size
};

inline std::vector<uint8_t> Wav(const WavShape& shape) {
  int blockAlign = shape.channels * shape.bitsPerSample / 8;
  uint32_t dataBytes = uint32_t(shape.frames) * blockAlign;
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  PutLe(out, 0, 4);  // patched below
  PutTag(out, "WAVE");
  if (shape.extraChunkFirst) {
    PutTag(out, "LIST");
    PutLe(out, 3, 4);
    out.insert(out.end(), {'a', 'b', 'c', 0});  // three bytes and the pad byte
  }
  PutTag(out, "fmt ");
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);
  PutLe(out, shape.channels, 2);
  PutLe(out, shape.sampleRate, 4);
  PutLe(out, shape.sampleRate * blockAlign, 4);
  PutLe(out, blockAlign, 2);
  PutLe(out, shape.bitsPerSample, 2);
  PutTag(out, "data");
  PutLe(out, shape.declaredDataBytes ? shape.declaredDataBytes : dataBytes, 4);
  out.insert(out.end(), dataBytes, shape.bitsPerSample == 8 ? 0x80 : 0);
  uint32_t riffSize = uint32_t(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + i] = uint8_t(riffSize >> (8 * i));
  return out;
}

struct Mp3Shape {
  // Frame header bytes 1 and 2: the default is MPEG-1 layer III, 128 kbit/s,
  // 44100 Hz (417-byte frames of 1152 samples).
  uint8_t header1 = 0xFB;
  uint8_t header2 = 0x90;
  int frameBytes = 417;
  int frames = 100;
  bool id3Tag = false;     // a tag before the first frame
  bool infoFrame = false;  // the first frame is an encoder's info frame
  int delay = 0;           // with padding: samples the info frame says to trim
  int padding = 0;
};

inline std::vector<uint8_t> Mp3(const Mp3Shape& shape) {
  std::vector<uint8_t> out;
  if (shape.id3Tag) {
    out.insert(out.end(), {'I', 'D', '3', 4, 0, 0, 0, 0, 1, 0});  // 128 bytes of tag body
    out.insert(out.end(), 128, 0);
  }
  auto frame = [&](bool info) {
    size_t start = out.size();
    out.insert(out.end(), {0xFF, shape.header1, shape.header2, 0x00});
    out.insert(out.end(), shape.frameBytes - 4, 0);
    if (!info) return;
    auto tag = out.begin() + start + 4 + 32;  // after the stereo side info
    std::copy_n("Info", 4, tag);              // no optional fields: the encoder's part follows at 8
    std::copy_n("LAME3.100", 9, tag + 8);
    tag[8 + 21] = uint8_t(shape.delay >> 4);
    tag[8 + 22] = uint8_t((shape.delay & 0x0F) << 4 | shape.padding >> 8);
    tag[8 + 23] = uint8_t(shape.padding);
  };
  if (shape.infoFrame) frame(true);
  for (int i = 0; i < shape.frames; ++i) frame(false);
  return out;
}

inline bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

}  // namespace sound_files
