// MP3 output of a mix.
#include "tools/assetgen/mp3_encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstring>

std::vector<uint8_t> EncodeMp3(const Mix& mix, int kbps) {
  // A failed init or rejected parameters give an empty vector. Every later exit closes the encoder
  // first.
  lame_global_flags* lame = lame_init();
  if (lame == nullptr) return {};
  lame_set_in_samplerate(lame, kSynthRate);
  lame_set_out_samplerate(lame, kSynthRate);
  lame_set_num_channels(lame, mix.channels);
  lame_set_mode(lame, mix.channels == 2 ? JOINT_STEREO : MONO);
  lame_set_brate(lame, kbps);
  lame_set_quality(lame, 5);
  lame_set_bWriteVbrTag(lame, 1);
  std::vector<uint8_t> out;
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    return out;
  }

  // Interleaved float input is read a block of frames at a time.
  constexpr int kBlockFrames = 8192;
  // LAME's stated worst case for one call is 1.25 bytes per frame plus 7200: 8192 × 5 / 4 + 7200 =
  // 17440 bytes.
  std::vector<unsigned char> buffer(kBlockFrames * 5 / 4 + 7200);
  bool ok = true;
  const size_t frames = mix.Frames();
  for (size_t at = 0; at < frames && ok; at += kBlockFrames) {
    // The last block is short. For example, 20000 frames encode as 8192, 8192 and 3616.
    int count = static_cast<int>(std::min<size_t>(kBlockFrames, frames - at));
    // samples are interleaved, so frame at starts at index at × channels.
    const float* block = mix.samples.data() + at * mix.channels;
    // A mono mix passes the same block as both left and right to the planar call.
    int written = mix.channels == 2
                      ? lame_encode_buffer_interleaved_ieee_float(lame, block, count, buffer.data(),
                                                                  static_cast<int>(buffer.size()))
                      : lame_encode_buffer_ieee_float(lame, block, block, count, buffer.data(),
                                                      static_cast<int>(buffer.size()));
    ok = written >= 0;
    if (ok) out.insert(out.end(), buffer.begin(), buffer.begin() + written);
  }
  // Flush emits the frames still held inside the encoder. It is skipped after any encode error,
  // which leaves the output empty.
  int flushed = ok ? lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size())) : -1;
  if (flushed >= 0) {
    out.insert(out.end(), buffer.begin(), buffer.begin() + flushed);
    // The tag frame was written as a placeholder at the start; fill it in now.
    size_t tagSize = lame_get_lametag_frame(lame, buffer.data(), buffer.size());
    // The tag frame was reserved by bWriteVbrTag. It replaces the first tagSize bytes, but only
    // when out holds at least that many.
    if (tagSize > 0 && tagSize <= out.size()) std::memcpy(out.data(), buffer.data(), tagSize);
  } else {
    out.clear();
  }
  lame_close(lame);
  return out;
}
