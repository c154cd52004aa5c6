// A sound file's playing length from its WAV headers or MP3 frames.
#include "kit/backend/sound_length.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace kit {
namespace {

uint32_t Le16(const uint8_t* p) { return p[0] | p[1] << 8; }
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

int ClampMillis(double millis) {
  if (!(millis < INT_MAX)) return INT_MAX;
  return int(std::lround(millis));
}

// ---- WAV --------------------------------------------------------------------

int WavLengthMillis(const uint8_t* data, size_t size) {
  if (size < 12 || memcmp(data, "RIFF", 4) != 0 || memcmp(data + 8, "WAVE", 4) != 0) return -1;
  uint32_t format = 0, sampleRate = 0, byteRate = 0, blockAlign = 0;
  bool haveFormat = false;
  size_t pos = 12;
  while (pos + 8 <= size) {
    const uint8_t* chunk = data + pos;
    uint64_t chunkSize = Le32(chunk + 4);
    size_t bodyStart = pos + 8;
    size_t available = size - bodyStart;
    if (memcmp(chunk, "fmt ", 4) == 0 && chunkSize >= 16 && available >= 16) {
      format = Le16(chunk + 8);
      sampleRate = Le32(chunk + 12);
      byteRate = Le32(chunk + 16);
      blockAlign = Le16(chunk + 20);
      haveFormat = true;
    } else if (memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return -1;
      // A cut file or a streaming header (size 0xFFFFFFFF) plays what is there.
      uint64_t dataBytes = chunkSize < available ? chunkSize : available;
      bool pcmLike = format == 1 || format == 3 || format == 0xFFFE;
      if (pcmLike && sampleRate > 0 && blockAlign > 0) {
        return ClampMillis(double(dataBytes / blockAlign) * 1000.0 / sampleRate);
      }
      if (byteRate > 0) return ClampMillis(double(dataBytes) * 1000.0 / byteRate);
      return -1;
    }
    pos = bodyStart + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
  }
  return -1;
}

// ---- MP3 --------------------------------------------------------------------

struct Mp3Frame {
  int bytes = 0;
  int samples = 0;
  int sampleRate = 0;
  int sideInfoBytes = 0;  // where a leading info frame keeps its tag
};

// Decodes the four-byte frame header at p; false when it is not one.
bool ReadMp3Header(const uint8_t* p, Mp3Frame& frame) {
  static const int kBitrates[5][15] = {
      {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // v1 layer I
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // v1 layer II
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // v1 layer III
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // v2 layer I
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // v2 layers II, III
  };
  static const int kRates[3] = {44100, 48000, 32000};
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
  int version = (p[1] >> 3) & 3;      // 0: 2.5, 2: 2, 3: 1
  int layer = 4 - ((p[1] >> 1) & 3);  // 1..3; 4 is reserved
  int bitrateIndex = p[2] >> 4;
  int rateIndex = (p[2] >> 2) & 3;
  if (version == 1 || layer == 4 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
    return false;
  }
  bool v1 = version == 3;
  int table = v1 ? layer - 1 : (layer == 1 ? 3 : 4);
  int bitrate = kBitrates[table][bitrateIndex] * 1000;
  int rate = kRates[rateIndex] >> (v1 ? 0 : version == 2 ? 1 : 2);
  int padding = (p[2] >> 1) & 1;
  bool mono = (p[3] >> 6) == 3;
  frame.sampleRate = rate;
  if (layer == 1) {
    frame.samples = 384;
    frame.bytes = (12 * bitrate / rate + padding) * 4;
  } else {
    frame.samples = (layer == 3 && !v1) ? 576 : 1152;
    frame.bytes = frame.samples / 8 * bitrate / rate + padding;
  }
  frame.sideInfoBytes = layer != 3 ? 0 : v1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  return true;
}

bool FrameAt(const uint8_t* data, size_t size, size_t pos, Mp3Frame& frame) {
  return pos + 4 <= size && ReadMp3Header(data + pos, frame) && pos + frame.bytes <= size;
}

// Where an encoder's info frame keeps its tag ("Xing" or "Info"); such a
// frame carries no sound and decoders skip it. 0 when the frame is sound.
size_t InfoTagOffset(const uint8_t* frameStart, const Mp3Frame& frame) {
  size_t tag = 4 + frame.sideInfoBytes;
  if (frame.sideInfoBytes == 0 || size_t(frame.bytes) < tag + 8) return 0;
  bool info = memcmp(frameStart + tag, "Xing", 4) == 0 || memcmp(frameStart + tag, "Info", 4) == 0;
  return info ? tag : 0;
}

// Samples the encoder added before and after the sound (its delay and
// padding), which decoders trim; 0 when the info frame does not say.
int EncoderPaddingSamples(const uint8_t* frameStart, const Mp3Frame& frame, size_t tag) {
  const uint8_t* flags = frameStart + tag + 4;
  size_t encoder = tag + 8 + ((flags[3] & 1) ? 4 : 0) + ((flags[3] & 2) ? 4 : 0) +
                   ((flags[3] & 4) ? 100 : 0) + ((flags[3] & 8) ? 4 : 0);
  if (size_t(frame.bytes) < encoder + 24) return 0;
  const uint8_t* e = frameStart + encoder;
  if (memcmp(e, "LAME", 4) != 0 && memcmp(e, "Lav", 3) != 0) return 0;
  int delay = e[21] << 4 | e[22] >> 4;
  int padding = (e[22] & 0x0F) << 8 | e[23];
  return delay + padding;
}

size_t SkipId3Tag(const uint8_t* data, size_t size) {
  if (size < 10 || memcmp(data, "ID3", 3) != 0) return 0;
  size_t tagSize =
      (data[6] & 0x7F) << 21 | (data[7] & 0x7F) << 14 | (data[8] & 0x7F) << 7 | (data[9] & 0x7F);
  size_t footer = (data[5] & 0x10) ? 10 : 0;
  return 10 + tagSize + footer;
}

int Mp3LengthMillis(const uint8_t* data, size_t size) {
  size_t pos = SkipId3Tag(data, size);
  // The first frame must be confirmed by a second one right after it (or end
  // the file), so stray sync bits in other data are not taken for a stream.
  Mp3Frame frame, next;
  while (pos < size) {
    if (FrameAt(data, size, pos, frame) &&
        (pos + frame.bytes == size || FrameAt(data, size, pos + frame.bytes, next))) {
      break;
    }
    ++pos;
  }
  if (pos >= size) return -1;
  double seconds = 0;
  if (size_t tag = InfoTagOffset(data + pos, frame)) {
    seconds -= double(EncoderPaddingSamples(data + pos, frame, tag)) / frame.sampleRate;
    pos += frame.bytes;
  }
  while (pos < size) {
    if (FrameAt(data, size, pos, frame)) {
      seconds += double(frame.samples) / frame.sampleRate;
      pos += frame.bytes;
    } else {
      ++pos;  // damaged bytes or a trailing tag: look for the next frame
    }
  }
  return ClampMillis(std::max(seconds, 0.0) * 1000.0);
}

}  // namespace

int SoundLengthMillis(const uint8_t* data, size_t size) {
  if (data == nullptr) return -1;
  int wav = WavLengthMillis(data, size);
  return wav >= 0 ? wav : Mp3LengthMillis(data, size);
}

}  // namespace kit
