// Physical keys: SDL scancodes to the classic PC set-1 scan codes that the
// game's KeyDown and ReadAllKeys speak (extended keys at 0x80 + code).
#pragma once

#include <SDL2/SDL_stdinc.h>

namespace kit {

// Whether the key with set-1 code is down in SDL's keyboard state array.
bool ScanCodeDown(const Uint8* sdlState, int code);

// The set-1 code of one SDL key; -1 for a key the kit does not know.
int CodeOfScanCode(int sdlScanCode);

// All 256 set-1 codes at once: 1 for keys down, 0 for the rest.
void FillScanCodes(const Uint8* sdlState, unsigned char keys[256]);

}  // namespace kit
