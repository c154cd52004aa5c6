// What the kit's shared core (drawing, images, text, file reading) and its two
// backends (SDL2, headless) share; what a backend must provide is listed in
// kit/backend_seam.h. Not for game code.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kit {

// Configuration recorded before KitInit.
struct Config {
  std::string title;
  int width = 640;
  int height = 480;
  bool windowed = true;
  bool runInBackground = false;  // the SDL window's KitInit
  bool logEnabled = false;       // read by tests only: the kit writes no log
  // Read by tests only: the archive reader keeps its own copy (archive::SetArchiveKey).
  std::string archiveKey;
};
Config& config();

// An image: width x height pixels, 0xAARRGGBB, row-major.
struct Surface {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// The back buffer: width x height pixels, 0x00RRGGBB, row-major.
struct BackBuffer {
  int width = 0;
  int height = 0;
  std::span<uint32_t> pixels;
};
// ClearScreen only notes each row as black; the noted columns are filled when
// something reads or blends over them, or forgotten when an opaque draw
// covers them. A frame whose last draw covers the window (the stretch of every
// frame tail) then costs no clear at all.
//
// The back buffer with every pixel as drawn: for reading it whole.
BackBuffer& backBuffer();
// The back buffer for a draw into [x1,x2) x [y1,y2) (clipped here): pixels
// inside are as drawn, or, when the draw overwrites every one of them without
// reading it, may be left as they are. Pixels outside may be stale.
BackBuffer& backBufferFor(int64_t x1, int64_t y1, int64_t x2, int64_t y2, bool overwrites);
int backBufferWidth();
int backBufferHeight();
void ResetBackBuffer(int width, int height);
// Swaps the back buffer for a second one of the same size, pixels, pending
// black and all. FlipStretched draws its frame on the second, so that the
// picture drawn on the first stays as it was.
void SwapBackBuffers();

// A rectangle of pixels: [x, x + width) x [y, y + height).
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Draws the parts of image (rectangles of image pixels) opaque onto target (a
// window's own pixels, say) exactly as a stretch of the whole image over place
// draws them, by the kit's sampling rule, as DrawImageStretched does on the
// back buffer. Appends the rectangle of target pixels that each part covered.
void StretchPartsOnto(const BackBuffer& target, const PixelRect& place, const Surface& image,
                      std::span<const PixelRect> parts, std::vector<PixelRect>& drawn);

// The core's start and end, called by each backend's KitInit/KitEnd: the back
// buffer, the draw state (brightness, font) and the image table.
void CoreInit();
void CoreEnd();

// Reads a whole asset file: from a keyed archive when one holds the path,
// else from the loose file. False when neither can be read.
bool ReadAssetFile(const char* path, std::vector<uint8_t>& bytes);

// The file a KitWriteFile call names, pinned at the call: the write runs
// later, after the working folder may have changed. On POSIX the working
// folder is held open and the name stays relative to it, which also reaches a
// folder deeper than the system's path limit; on Windows the name is made
// absolute (kit/files_posix.cpp, kit/files_windows.cpp).
class WriteTarget {
 public:
  explicit WriteTarget(const char* path);
  ~WriteTarget();
  WriteTarget(WriteTarget&& other) noexcept { *this = std::move(other); }
  WriteTarget& operator=(WriteTarget&& other) noexcept {
    std::swap(name_, other.name_);
    std::swap(folder_, other.folder_);
    std::swap(folderId_, other.folderId_);
    return *this;
  }
  bool Named() const { return !name_.empty(); }  // false when it could not be pinned
  bool operator==(const WriteTarget& other) const {
    return name_ == other.name_ && folderId_ == other.folderId_;
  }
  const std::filesystem::path& name() const { return name_; }
  int folder() const { return folder_; }  // POSIX, for a relative name; else -1

 private:
  std::filesystem::path name_;
  int folder_ = -1;
  std::pair<uint64_t, uint64_t> folderId_{0, 0};  // which folder folder_ is (device, inode)
};

// The operating system's side of KitWriteFile: leaves either the old or the
// complete new content even after a crash, creates its temporary file new and
// unpredictably named and removes those a killed write left behind, keeps a
// link (updating what it names) and the file's permission bits, writes in
// place when the folder allows no temporary file or refuses the replace, and
// leaves anything that is not a regular file alone; false when the content
// was not written.
bool ReplaceFileContents(const WriteTarget& target, const std::vector<uint8_t>& bytes);
// How long each background write waits first, standing in for a slow disk in
// benchmarks (set through the headless backend); 0 in the game.
extern std::atomic<int> fileWriteDelayMillis;

// Handles: image and sound handles are positive ints that carry a kind, a
// generation and a slot index, so a released or stale handle never reaches
// a newer object. Implemented in the core; sound handles are handed out by the
// backends through the same scheme.
enum class HandleKind { kImage = 1, kSound = 2 };
HandleKind KindOf(int handle);  // by the handle's bits, whether or not it is alive

}  // namespace kit
