// Sound output through SDL_mixer: each sound decoded into memory, with three
// mixer channels of its own. Without an audio device everything here stays
// silent and the shared sound table still tracks what is playing.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <vector>

#include "kit/backend/sounds.h"
#include "kit/sdl/sdl_backend.h"

namespace kit {
namespace {

bool audioOpen = false;
std::vector<Mix_Chunk*> chunks;  // by sound slot

int ChannelOf(int handle, int voice) { return SoundSlotOf(handle) * kMaxVoicesPerSound + voice; }

Mix_Chunk* ChunkOf(int handle) {
  size_t slot = SoundSlotOf(handle);
  return audioOpen && slot < chunks.size() ? chunks[slot] : nullptr;
}

int MixerVolume(int volume) { return int(std::lround(VolumeGain(volume) * MIX_MAX_VOLUME)); }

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
  audioOpen = true;
}

void CloseAudio() {
  if (!audioOpen) return;
  Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : chunks) Mix_FreeChunk(chunk);  // null is ignored
  chunks.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioOpen = false;
}

void OutputLoadSound(int handle, const std::vector<uint8_t>& bytes) {
  if (!audioOpen) return;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
  if (chunk == nullptr) return;
  size_t slot = SoundSlotOf(handle);
  if (chunks.size() <= slot) chunks.resize(slot + 1, nullptr);
  chunks[slot] = chunk;
  int channelsNeeded = ChannelOf(handle, kMaxVoicesPerSound);
  if (Mix_AllocateChannels(-1) < channelsNeeded) Mix_AllocateChannels(channelsNeeded);
}

void OutputPlayVoice(int handle, int voice, bool looped, int volume) {
  Mix_Chunk* chunk = ChunkOf(handle);
  if (chunk == nullptr) return;
  int channel = ChannelOf(handle, voice);
  Mix_Volume(channel, MixerVolume(volume));
  Mix_PlayChannel(channel, chunk, looped ? -1 : 0);
}

void OutputStopVoice(int handle, int voice) {
  if (ChunkOf(handle) != nullptr) Mix_HaltChannel(ChannelOf(handle, voice));
}

void OutputSetVolume(int handle, int volume) {
  if (ChunkOf(handle) == nullptr) return;
  for (int voice = 0; voice < kMaxVoicesPerSound; ++voice) {
    Mix_Volume(ChannelOf(handle, voice), MixerVolume(volume));
  }
}

void OutputFreeSound(int handle) {
  Mix_Chunk* chunk = ChunkOf(handle);
  if (chunk == nullptr) return;
  for (int voice = 0; voice < kMaxVoicesPerSound; ++voice) {
    Mix_HaltChannel(ChannelOf(handle, voice));
  }
  Mix_FreeChunk(chunk);
  chunks[SoundSlotOf(handle)] = nullptr;
}

}  // namespace kit
