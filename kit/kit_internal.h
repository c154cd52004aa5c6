// What the kit's shared core (drawing, images, text, file reading) and its two
// backends (SDL2, headless) share. Not for game code.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// Configuration recorded before KitInit.
struct Config {
  std::string title;
  int width = 640;
  int height = 480;
  int colourBits = 32;
  int refreshHz = 60;
  bool windowed = true;
  bool runInBackground = false;
  bool logEnabled = false;
  std::string archiveKey;  // kept for the archive reader
};
Config& config();

// The back buffer: width x height pixels, 0x00RRGGBB, row-major.
struct Surface {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};
Surface& backBuffer();
void ResetBackBuffer(int width, int height);

// The core's start and end, called by each backend's KitInit/KitEnd: the back
// buffer, the draw state (brightness, font) and the image table.
void CoreInit();
void CoreEnd();

// Reads a whole asset file: from a keyed archive when one holds the path,
// else from the loose file. False when neither can be read.
bool ReadAssetFile(const char* path, std::vector<uint8_t>& bytes);

// The operating system's file operations behind KitReadFile and KitWriteFile
// (kit/files_posix.cpp and kit/files_windows.cpp). ReadRegularFile reads up
// to size bytes of a regular file, -1 for anything else, and never blocks on a
// FIFO or a device. ReplaceFileContents leaves either the old or the complete
// new content even after a crash, creates its temporary file new and
// unpredictably named, keeps a link and the file's permission bits, writes in
// place when the folder allows no temporary file, and leaves anything that is
// not a regular file alone; false when the content was not written.
int ReadRegularFile(const char* path, void* buffer, int size);
bool ReplaceFileContents(const std::string& path, const std::vector<uint8_t>& bytes);
// How long each background write waits first, standing in for a slow disk in
// benchmarks (set through the headless backend); 0 in the game.
extern std::atomic<int> fileWriteDelayMillis;

// Handles: image and sound handles are positive ints that carry a kind, a
// generation and a slot index, so a released or stale handle never reaches
// a newer object. Implemented in the core; sound handles are handed out by the
// backends through the same scheme.
enum class HandleKind { kImage = 1, kSound = 2 };
HandleKind KindOf(int handle);  // by the handle's bits, whether or not it is alive

// Each backend implements these for its sounds; ReleaseHandle and
// KitLiveSoundCount go through them.
void BackendReleaseSound(int handle);
int BackendLiveSoundCount();

}  // namespace kit
