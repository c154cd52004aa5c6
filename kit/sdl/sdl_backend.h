// What the SDL backend's files share among themselves.
#pragma once

#include <SDL2/SDL_events.h>

namespace kit {

// Input: started after the window opens, ended before SDL shuts down.
void StartInput();
void EndInput();
// Brings key, pad and mouse state up to date and takes in wheel and pad
// hot-plug events; window events stay queued for KitPumpMessages.
void PumpInput();

// Pads in connection order: PumpInput passes the hot-plug events on.
void TakePadEvent(const SDL_Event& event);
void ClosePads();

// Audio: a machine without an audio device stays silent, never fails.
void OpenAudio();
void CloseAudio();

// Clock and chance restart at every KitInit.
void StartClock();

}  // namespace kit
