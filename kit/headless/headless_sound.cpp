// Headless sound output: nothing is heard; the shared sound table keeps the
// play state on the virtual clock, and tests read it through these queries.
#include <algorithm>

#include "kit/backend/sounds.h"
#include "kit/backend_seam.h"
#include "kit/headless/headless_state.h"
#include "kit/kit_headless.h"

namespace kit {

std::vector<int> headlessSounds;

// The sound output of the backend seam (kit/backend_seam.h).
void OutputLoadSound(int handle, const std::vector<uint8_t>& bytes) {
  headlessSounds.push_back(handle);
}

void OutputPlayVoice(int handle, int voice, bool looped, int volume) {}
void OutputStopVoice(int handle, int voice) {}
void OutputSetVolume(int handle, int volume) {}

void OutputFreeSound(int handle) { std::erase(headlessSounds, handle); }

}  // namespace kit

int HeadlessSoundVolume(int sound) {
  const kit::Sound* found = kit::FindSound(sound);
  return found != nullptr ? found->volume : -1;
}

int HeadlessSoundStartCount(int sound) {
  const kit::Sound* found = kit::FindSound(sound);
  return found != nullptr ? found->startCount : 0;
}
