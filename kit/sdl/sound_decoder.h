// Decoding of compressed sounds on a thread of their own: a music track takes
// a few hundred milliseconds to decode, which would otherwise freeze a frame.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <vector>

namespace kit {

// Called on the decoding thread with each finished decode's ticket and its
// chunk (nullptr when the bytes did not decode); the receiver owns the chunk.
using DecodedSoundReceiver = void (*)(uint64_t ticket, Mix_Chunk* chunk);

// Starts the thread (after the mixer is open); false when it cannot run.
bool StartSoundDecoder(DecodedSoundReceiver receiver);
// Queues the bytes and returns their ticket (never 0). Decodes run one at a
// time in the order queued; the receiver may be called before this returns.
uint64_t DecodeSoundLater(std::vector<uint8_t> bytes);
// Waits for the decode under way, drops those still queued and ends the
// thread (before the mixer closes).
void StopSoundDecoder();

// A chunk of the mixer's format from a sound file's bytes, or nullptr.
Mix_Chunk* DecodeSound(const std::vector<uint8_t>& bytes);

}  // namespace kit
