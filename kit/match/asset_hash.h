// A hash of the game data in the working folder, so that two machines of a
// match know they play with the same pictures, sounds and stage data.
#pragma once

#include <cstdint>

namespace kit {

// Every archive (*.DXA) and every folder at the top of the working folder,
// each file by its path and content, in name order. Hidden entries and the
// save file are left out; a folder that cannot be read counts as empty.
uint64_t HashGameData();

}  // namespace kit
