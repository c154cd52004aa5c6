// The band a kit notice is written on (the match's "Waiting for your
// partner…", a room code), drawn over the window by the backend and never
// into the game's picture.
#pragma once

#include "kit/kit_internal.h"

namespace kit {

// Draws the lines of text (split at '\n') on a dark band across the lower part
// of the back buffer, at full brightness whatever SetBright says; the rows it
// covers. The game's font choice and brightness stay as they were.
PixelRect DrawNoticeBand(const std::string& text);

}  // namespace kit
