// MP3 output of a stereo Mix through libmp3lame.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/synth_tone.h"

// Encodes at a constant bitrate (kbps). The first frame carries the encoder's
// delay and padding, so players that honour it loop the track without a gap.
// Empty on an encoder failure.
std::vector<uint8_t> EncodeMp3(const Mix& mix, int kbps);
