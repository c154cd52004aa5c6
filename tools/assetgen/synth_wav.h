// 16-bit PCM WAV output of a Mix.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/synth_tone.h"

// Rounds to 16-bit samples; anything beyond full scale is clamped, never wrapped.
std::vector<int16_t> ToPcm16(const Mix& mix);

// A complete WAV file: RIFF header, "fmt " chunk (PCM, 16 bits) and "data" chunk.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int channels, int rate);

// Writes the bytes, creating the parent folders. False when the file cannot be written.
bool WriteBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes);
