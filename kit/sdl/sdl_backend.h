// What the SDL backend's files share among themselves.
#pragma once

#include <SDL2/SDL.h>

namespace kit {

// The game's window; nullptr while the kit is not started.
SDL_Window* GameWindow();

// The largest rectangle of the picture's proportions inside the area, centred.
SDL_Rect FitCentred(int width, int height, int areaWidth, int areaHeight);

// Input: started after the window opens, ended before SDL shuts down.
void StartInput();
void EndInput();
// Bring key, pad and mouse state up to date and take in wheel events and pads
// plugged in or out; window events stay queued for KitPumpMessages.
// PumpMessagesInput is KitPumpMessages' pump, which input reads then trust
// until Flip or Sleep (time passes) calls InputGoesStale; PumpInputForRead is
// what reads call.
void PumpMessagesInput();
void PumpInputForRead();
void InputGoesStale();

// Pads in connection order: brought in line with the connected devices
// whenever a pump sees a device come or go.
void SyncPads();
void ClosePads();
// The pad (1 or 2) and PadState bit of a controller button; 0 when the
// controller is not pad 1 or 2 or the button is not one of the game's.
int PadOfController(int instanceId);
int PadButtonBit(int sdlButton);

// Audio: a machine without an audio device stays silent, never fails.
void OpenAudio();
void CloseAudio();

// Clock and chance restart at every KitInit; the clock's system timer is
// let go at KitEnd.
void StartClock();
void EndClock();
// In a match, after the virtual clock moved: sleeps until the real moment it stands for.
void SleepUntilPaced();

}  // namespace kit
