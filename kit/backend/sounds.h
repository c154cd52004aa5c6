// The sound table both backends share: handles, the three voices of each
// sound and their playing state on the backend's clock. A backend only turns
// the table's decisions into sound through its output functions
// (kit/backend_seam.h).
#pragma once

namespace kit {

constexpr int kMaxVoicesPerSound = 3;

struct SoundVoice {
  bool started = false;
  bool looped = false;
  int startMillis = 0;
};

struct Sound {
  int lengthMillis = 0;
  int voiceCount = kMaxVoicesPerSound;
  int volume = 255;
  int startCount = 0;  // plays started since loading
  SoundVoice voices[kMaxVoicesPerSound];
};

// The live sound behind a handle, or nullptr.
const Sound* FindSound(int handle);

// Forgets every sound (at KitEnd; the backend drops its own output state).
void ReleaseAllSounds();

// Loudness curve: volume 0..255 to an amplitude factor 0..1.
double VolumeGain(int volume);

// The mixer slot of a handle: sounds take distinct slots while alive, so a
// backend can give each its own voices (slot * kMaxVoicesPerSound + voice).
int SoundSlotOf(int handle);

}  // namespace kit
