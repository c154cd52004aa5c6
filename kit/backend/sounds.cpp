// Sound handles and play state, shared by both backends; the output calls
// make the SDL backend audible and leave the headless one silent.
#include "kit/backend/sounds.h"

#include <algorithm>

#include "kit/backend/sound_length.h"
#include "kit/backend_seam.h"
#include "kit/handle_table.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"

namespace kit {
namespace {

HandleTable<Sound> sounds{HandleKind::kSound};

bool VoicePlaying(const Sound& sound, const SoundVoice& voice, int now) {
  return voice.started && (voice.looped || now - voice.startMillis < sound.lengthMillis);
}

bool AnyVoicePlaying(const Sound& sound, int now) {
  for (int v = 0; v < sound.voiceCount; ++v) {
    if (VoicePlaying(sound, sound.voices[v], now)) return true;
  }
  return false;
}

// A silent voice if there is one, else the one that started first.
int VoiceToStart(const Sound& sound, int now) {
  int oldest = 0;
  for (int v = 0; v < sound.voiceCount; ++v) {
    if (!VoicePlaying(sound, sound.voices[v], now)) return v;
    if (sound.voices[v].startMillis < sound.voices[oldest].startMillis) oldest = v;
  }
  return oldest;
}

void StopVoices(int handle, Sound& sound) {
  for (int v = 0; v < sound.voiceCount; ++v) {
    if (!sound.voices[v].started) continue;
    sound.voices[v].started = false;
    OutputStopVoice(handle, v);
  }
}

}  // namespace

const Sound* FindSound(int handle) { return sounds.Get(handle); }

int SoundSlotOf(int handle) { return handle & (kHandleMaxSlots - 1); }

void ReleaseAllSounds() { sounds.Clear(); }

double VolumeGain(int volume) {
  // Loudness follows roughly the square of the amplitude, so squaring makes
  // equal steps of the volume sound like equal steps.
  double level = std::clamp(volume, 0, 255) / 255.0;
  return level * level;
}

void BackendReleaseSound(int handle) {
  if (sounds.Get(handle) == nullptr) return;
  OutputFreeSound(handle);
  sounds.Remove(handle);
}

int BackendLiveSoundCount() { return sounds.LiveCount(); }

}  // namespace kit

int LoadSound(const char* path, int voices, int ignoredHandle) {
  std::vector<uint8_t> bytes;
  if (path == nullptr || !kit::ReadAssetFile(path, bytes)) return -1;
  kit::Sound sound;
  sound.lengthMillis = kit::SoundLengthMillis(bytes.data(), bytes.size());
  if (sound.lengthMillis < 0) return -1;
  sound.voiceCount = std::clamp(voices, 1, kit::kMaxVoicesPerSound);
  int handle = kit::sounds.Add(sound);
  if (handle >= 0) kit::OutputLoadSound(handle, bytes);
  return handle;
}

void PlaySound(int handle, int type, int fromTop) {
  kit::Sound* sound = kit::sounds.Get(handle);
  if (sound == nullptr) return;
  int now = Millis();
  // Without from-top a sound already playing just goes on.
  if (!fromTop && kit::AnyVoicePlaying(*sound, now)) return;
  int v = kit::VoiceToStart(*sound, now);
  bool looped = type == kPlayLoop;
  sound->voices[v] = {true, looped, now};
  ++sound->startCount;
  kit::OutputPlayVoice(handle, v, looped, sound->volume);
}

void StopSound(int handle) {
  kit::Sound* sound = kit::sounds.Get(handle);
  if (sound != nullptr) kit::StopVoices(handle, *sound);
}

int IsSoundPlaying(int handle) {
  const kit::Sound* sound = kit::sounds.Get(handle);
  return sound != nullptr && kit::AnyVoicePlaying(*sound, Millis()) ? 1 : 0;
}

void SetSoundVolume(int volume, int handle) {
  kit::Sound* sound = kit::sounds.Get(handle);
  if (sound == nullptr) return;
  sound->volume = std::clamp(volume, 0, 255);
  kit::OutputSetVolume(handle, sound->volume);
}
