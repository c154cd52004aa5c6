// The backend seam: everything a kit backend (kit/sdl/, kit/headless/) must
// provide, in one list. A backend is a library that defines all of it, builds
// in kit/backend/*.cpp and links with kit_core; the game then runs on it
// unchanged. Not for game code.
#pragma once

#include <cstdint>
#include <vector>

// ---- calls of kit/kit.h that each backend defines itself -----------------------------
// Life cycle:
//   KitInit          opens what the backend needs, then calls CoreInit
//                    (kit/kit_internal.h); negative on failure
//   KitEnd           CoreEnd, then ReleaseAllSounds (kit/backend/sounds.h), then its own end
//   KitPumpMessages  non-zero once the window was closed
// Frames:
//   Flip             shows the back buffer; calls EndInputFrame (kit/backend/input_latch.h)
// Input (every press reported to LatchKeyPress / LatchPadPress, so quick taps count):
//   KeyDown, ReadAllKeys, PadState, MouseButtons, WheelDelta
// Clock (counting from kMillisBase, kit/backend/clock.h; the backend seeds
// chance through SeedRandom, kit/backend/chance.h):
//   Millis, Sleep, MicrosNow, SleepUntilMicros
//
// The rest of kit/kit.h is the core's (kit/*.cpp) or comes with kit/backend/
// (sounds, Random), which each backend builds in.

namespace kit {

// ---- asked by the core ----------------------------------------------------------------
// FlipStretched asks the backend first: true when it showed the image itself,
// straight onto the window's pixels (the SDL window); false to have it
// stretched over the other back buffer and flipped.
bool BackendShowsStretched(int image);

// ---- sound output, driven by the shared sound table (kit/backend/sounds.cpp) ------------
// Prepares the sound's output from its file bytes. A sound that cannot be
// decoded for output stays silent but keeps its play state, as without a device.
void OutputLoadSound(int handle, const std::vector<uint8_t>& bytes);
void OutputPlayVoice(int handle, int voice, bool looped, int volume);
void OutputStopVoice(int handle, int voice);
void OutputSetVolume(int handle, int volume);
void OutputFreeSound(int handle);

// ---- given to every backend by kit/backend/sounds.cpp; the core calls them ---------------
// ReleaseHandle and KitLiveSoundCount go through these for sound handles.
void BackendReleaseSound(int handle);
int BackendLiveSoundCount();

}  // namespace kit
