// Sound output through SDL_mixer: each sound decoded into memory, with three
// mixer channels of its own. Compressed sounds (the music) are decoded on the
// decoding thread, so that loading one never holds up a frame; plays asked
// for meanwhile start, from the top, once the sound is ready, and stops and
// volume changes apply to them as to playing ones. WAV sounds are ready at
// once. Without an audio device everything here stays silent and the shared
// sound table still tracks what is playing.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include "kit/backend/sounds.h"
#include "kit/sdl/sdl_backend.h"
#include "kit/sdl/sound_decoder.h"

namespace kit {
namespace {

// A sound slot's output: its chunk once decoded, and while it is being
// decoded, the plays and volume asked for.
struct SlotOutput {
  Mix_Chunk* chunk = nullptr;
  uint64_t awaitedDecode = 0;  // the ticket of the decode awaited; 0 when none
  int volume = MIX_MAX_VOLUME;
  unsigned waitingVoices = 0;  // a bit for each voice asked to play
  unsigned loopedVoices = 0;   // a bit for each of those that loops
};

bool audioOpen = false;
bool decoderRunning = false;
// Taken by every output call, as the decoding thread fills in slots.
std::mutex outputLock;
std::vector<SlotOutput> outputs;  // by sound slot

int ChannelOf(size_t slot, int voice) { return int(slot) * kMaxVoicesPerSound + voice; }

SlotOutput* OutputOf(int handle) {
  size_t slot = SoundSlotOf(handle);
  return audioOpen && slot < outputs.size() ? &outputs[slot] : nullptr;
}

int MixerVolume(int volume) { return int(std::lround(VolumeGain(volume) * MIX_MAX_VOLUME)); }

void Play(size_t slot, int voice, bool looped, int mixerVolume) {
  int channel = ChannelOf(slot, voice);
  Mix_Volume(channel, mixerVolume);
  Mix_PlayChannel(channel, outputs[slot].chunk, looped ? -1 : 0);
}

// The decoding thread's receiver: the chunk goes to the slot still waiting
// for it, which starts the plays asked for; a sound freed meanwhile drops it.
void TakeDecodedSound(uint64_t ticket, Mix_Chunk* chunk) {
  std::lock_guard<std::mutex> lock(outputLock);
  for (size_t slot = 0; slot < outputs.size(); ++slot) {
    SlotOutput& output = outputs[slot];
    if (output.awaitedDecode != ticket) continue;
    output.awaitedDecode = 0;
    output.chunk = chunk;
    for (int voice = 0; chunk != nullptr && voice < kMaxVoicesPerSound; ++voice) {
      if ((output.waitingVoices >> voice & 1) != 0) {
        Play(slot, voice, (output.loopedVoices >> voice & 1) != 0, output.volume);
      }
    }
    output.waitingVoices = output.loopedVoices = 0;
    return;
  }
  Mix_FreeChunk(chunk);  // null is ignored
}

// WAV data is samples already, quick to take in whole; anything else is
// compressed.
bool IsWav(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
         std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

}  // namespace

void OpenAudio() {
  audioOpen = false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(0);  // channels are added as sounds take slots
  decoderRunning = StartSoundDecoder(TakeDecodedSound);
  audioOpen = true;
}

void CloseAudio() {
  if (!audioOpen) return;
  if (decoderRunning) StopSoundDecoder();  // before the mixer it decodes for closes
  decoderRunning = false;
  Mix_HaltChannel(-1);
  for (SlotOutput& output : outputs) Mix_FreeChunk(output.chunk);  // null is ignored
  outputs.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioOpen = false;
}

void OutputLoadSound(int handle, const std::vector<uint8_t>& bytes) {
  if (!audioOpen) return;
  const size_t slot = SoundSlotOf(handle);
  const bool later = decoderRunning && !IsWav(bytes);
  Mix_Chunk* chunk = later ? nullptr : DecodeSound(bytes);
  if (!later && chunk == nullptr) return;
  std::lock_guard<std::mutex> lock(outputLock);
  if (outputs.size() <= slot) outputs.resize(slot + 1);
  // The decode may end before the slot says it waits: the lock holds it off.
  outputs[slot] = {chunk, later ? DecodeSoundLater(bytes) : 0};
  int channelsNeeded = ChannelOf(slot, kMaxVoicesPerSound);
  if (Mix_AllocateChannels(-1) < channelsNeeded) Mix_AllocateChannels(channelsNeeded);
}

void OutputPlayVoice(int handle, int voice, bool looped, int volume) {
  std::lock_guard<std::mutex> lock(outputLock);
  SlotOutput* output = OutputOf(handle);
  if (output == nullptr) return;
  if (output->chunk != nullptr) {
    Play(SoundSlotOf(handle), voice, looped, MixerVolume(volume));
  } else if (output->awaitedDecode != 0) {
    output->volume = MixerVolume(volume);
    output->waitingVoices |= 1u << voice;
    output->loopedVoices = (output->loopedVoices & ~(1u << voice)) | unsigned(looped) << voice;
  }
}

void OutputStopVoice(int handle, int voice) {
  std::lock_guard<std::mutex> lock(outputLock);
  SlotOutput* output = OutputOf(handle);
  if (output == nullptr) return;
  if (output->chunk != nullptr) Mix_HaltChannel(ChannelOf(SoundSlotOf(handle), voice));
  output->waitingVoices &= ~(1u << voice);
}

void OutputSetVolume(int handle, int volume) {
  std::lock_guard<std::mutex> lock(outputLock);
  SlotOutput* output = OutputOf(handle);
  if (output == nullptr) return;
  output->volume = MixerVolume(volume);
  if (output->chunk == nullptr) return;
  for (int voice = 0; voice < kMaxVoicesPerSound; ++voice) {
    Mix_Volume(ChannelOf(SoundSlotOf(handle), voice), output->volume);
  }
}

void OutputFreeSound(int handle) {
  std::lock_guard<std::mutex> lock(outputLock);
  SlotOutput* output = OutputOf(handle);
  if (output == nullptr) return;
  if (output->chunk != nullptr) {
    for (int voice = 0; voice < kMaxVoicesPerSound; ++voice) {
      Mix_HaltChannel(ChannelOf(SoundSlotOf(handle), voice));
    }
    Mix_FreeChunk(output->chunk);
  }
  *output = SlotOutput{};  // a decode still under way is dropped when it ends
}

}  // namespace kit
