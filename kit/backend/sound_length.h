// Playing length of a sound file, read from its own headers (WAV) or by
// walking its frames (MP3), so that both backends know when a sound ends
// without an audio device.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kit {

// Length in milliseconds (rounded to the nearest), or -1 when the bytes are
// neither a WAV file with PCM-style data nor an MP3 stream.
int SoundLengthMillis(const uint8_t* data, size_t size);

}  // namespace kit
