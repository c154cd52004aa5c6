// Sound output through SDL_mixer. WAV sounds are taken into memory whole,
// with three mixer channels each. Compressed sounds (the music) are streamed
// from their file bytes as they play: decoding a whole track at load took a
// few hundred milliseconds, and SDL_mixer holds the audio device while it
// decodes, so neither a frame nor other sounds could go on meanwhile. The
// mixer plays one stream at a time; it follows the voice started last, and
// starting another stream ends the one playing. Without an audio device
// everything here stays silent and the shared sound table still tracks what
// is playing.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "kit/backend/sounds.h"
#include "kit/backend_seam.h"
#include "kit/sdl/sdl_backend.h"

namespace kit {
namespace {

struct SlotOutput {
  Mix_Chunk* chunk = nullptr;
  Mix_Music* stream = nullptr;
  std::vector<uint8_t> streamBytes;  // the stream reads them as it plays
  int streamVoice = -1;              // the voice the stream plays for; -1 when stopped
  int volume = MIX_MAX_VOLUME;
};

bool audioOpen = false;
std::vector<SlotOutput> outputs;  // by sound slot
int streamingSlot = -1;           // whose stream the mixer plays

int ChannelOf(int handle, int voice) { return SoundSlotOf(handle) * kMaxVoicesPerSound + voice; }

SlotOutput* OutputOf(int handle) {
  size_t slot = SoundSlotOf(handle);
  return audioOpen && slot < outputs.size() ? &outputs[slot] : nullptr;
}

int MixerVolume(int volume) { return int(std::lround(VolumeGain(volume) * MIX_MAX_VOLUME)); }

// WAV data is samples already, quick to take in whole; anything else is
// compressed.
bool IsWav(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
         std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

void EndStream(size_t slot) {
  if (streamingSlot == int(slot)) {
    Mix_HaltMusic();
    streamingSlot = -1;
  }
  outputs[slot].streamVoice = -1;
}

void FreeOutput(size_t slot) {
  EndStream(slot);
  Mix_FreeMusic(outputs[slot].stream);  // null is ignored
  Mix_FreeChunk(outputs[slot].chunk);   // null is ignored
  outputs[slot] = SlotOutput{};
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
  audioOpen = true;
}

void CloseAudio() {
  if (!audioOpen) return;
  Mix_HaltChannel(-1);
  for (size_t slot = 0; slot < outputs.size(); ++slot) FreeOutput(slot);
  outputs.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioOpen = false;
}

// The sound output of the backend seam (kit/backend_seam.h).
void OutputLoadSound(int handle, const std::vector<uint8_t>& bytes) {
  if (!audioOpen) return;
  SlotOutput loaded;
  if (IsWav(bytes)) {
    loaded.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
  } else {
    loaded.streamBytes = bytes;
    loaded.stream = Mix_LoadMUS_RW(
        SDL_RWFromConstMem(loaded.streamBytes.data(), int(loaded.streamBytes.size())), 1);
  }
  if (loaded.chunk == nullptr && loaded.stream == nullptr) return;
  size_t slot = SoundSlotOf(handle);
  if (outputs.size() <= slot) outputs.resize(slot + 1);
  outputs[slot] = std::move(loaded);  // the stream's bytes stay where they are
  if (outputs[slot].chunk == nullptr) return;
  int channelsNeeded = ChannelOf(handle, kMaxVoicesPerSound);
  if (Mix_AllocateChannels(-1) < channelsNeeded) Mix_AllocateChannels(channelsNeeded);
}

void OutputPlayVoice(int handle, int voice, bool looped, int volume) {
  SlotOutput* output = OutputOf(handle);
  if (output == nullptr) return;
  output->volume = MixerVolume(volume);
  if (output->chunk != nullptr) {
    int channel = ChannelOf(handle, voice);
    Mix_Volume(channel, output->volume);
    Mix_PlayChannel(channel, output->chunk, looped ? -1 : 0);
  } else if (output->stream != nullptr) {
    if (streamingSlot >= 0) outputs[streamingSlot].streamVoice = -1;
    streamingSlot = SoundSlotOf(handle);
    output->streamVoice = voice;
    Mix_PlayMusic(output->stream, looped ? -1 : 0);
    Mix_VolumeMusic(output->volume);
  }
}

void OutputStopVoice(int handle, int voice) {
  SlotOutput* output = OutputOf(handle);
  if (output == nullptr) return;
  if (output->chunk != nullptr) Mix_HaltChannel(ChannelOf(handle, voice));
  // A stream restarted for a later voice plays on when an earlier one stops.
  if (output->stream != nullptr && output->streamVoice == voice) EndStream(SoundSlotOf(handle));
}

void OutputSetVolume(int handle, int volume) {
  SlotOutput* output = OutputOf(handle);
  if (output == nullptr) return;
  output->volume = MixerVolume(volume);
  if (output->chunk != nullptr) {
    for (int voice = 0; voice < kMaxVoicesPerSound; ++voice) {
      Mix_Volume(ChannelOf(handle, voice), output->volume);
    }
  }
  if (streamingSlot == SoundSlotOf(handle)) Mix_VolumeMusic(output->volume);
}

void OutputFreeSound(int handle) {
  SlotOutput* output = OutputOf(handle);
  if (output == nullptr) return;
  if (output->chunk != nullptr) {
    for (int voice = 0; voice < kMaxVoicesPerSound; ++voice) {
      Mix_HaltChannel(ChannelOf(handle, voice));
    }
  }
  FreeOutput(SoundSlotOf(handle));
}

}  // namespace kit
