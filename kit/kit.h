// The game's platform kit: window, software drawing, images, text, sound,
// input, clock and chance. Two backends implement it (SDL2 and headless);
// the game links one of them and includes only this header.
#pragma once

#include <cstdint>

// ---- configuration before KitInit -------------------------------------------
void KitSetWindowTitle(const char* utf8Title);
void KitSetRunInBackground(int enabled);
void KitSetLogEnabled(int enabled);
int KitSetArchiveKey(const char* key);  // first 12 characters kept; -1 for an empty key, else 0
void KitSetScreenMode(int width, int height, int colourBits, int refreshHz);
void ChangeWindowMode(int windowed);
// Online play: --host, --join CODE|LINK, --relay URL and --record FILE on the
// program's command line make KitInit start a match (kit/match/match.h).
// Non-zero, after a usage message on stderr, for anything else.
int KitSetMatchOptions(int argc, const char* const* argv);
// The game's state as one number, which the two machines of a match compare
// every few frames.
void KitSetStateHash(uint64_t (*hash)());

// ---- life cycle ---------------------------------------------------------------
int KitInit();  // negative on failure
int KitEnd();
int KitPumpMessages();  // non-zero once the window was closed

// ---- back buffer ----------------------------------------------------------------
constexpr int kDrawTargetBack = -2;
void SetDrawTarget(int target);
void ClearScreen();  // whole back buffer to black
void Flip();         // show the back buffer
// Shows image stretched over the whole window, as Flip shows the back buffer
// (a frame hook reads it from the back buffer), and leaves the back buffer as
// it was. An invalid image shows the back buffer as Flip does.
void FlipStretched(int image);

// ---- images (handles: positive ints carrying a generation; -1 = none) -----------
int LoadImage(const char* path, int flag = 0);
// Loads count files as count LoadImage calls in that order would (the same
// handles, -1 for each missing or unreadable file), decoding on two threads.
void LoadImages(const char* const* paths, int count, int* handles);
// Reads the files now and starts decoding them on another thread, so that a
// LoadImages of them later finds them ready; it gives the same results as
// without. The LoadImages that takes any of them lets go of the others, and
// a new request drops what an older one left undecoded. (A build without
// threads leaves it all to LoadImages.)
void PrefetchImages(const char* const* paths, int count);
int MakeImage(int width, int height, int flag = 0);
// Copies the back-buffer rectangle [x1,x2) x [y1,y2) into image.
void CaptureScreen(int x1, int y1, int x2, int y2, int image, int flag = 1);
void ReleaseHandle(int handle);  // image or sound; invalid or stale handles are ignored
int GetImageSize(int image, int* width, int* height);  // 0 on success, -1 for a bad handle

void DrawImage(int x, int y, int image, int trans);
void DrawImageRegion(int x, int y, int srcX, int srcY, int w, int h, int image, int trans,
                     int flip);
// Scales the whole image into [x1,x2) x [y1,y2).
void DrawImageStretched(int x1, int y1, int x2, int y2, int image, int trans);
// Corners: top-left, top-right, bottom-right, bottom-left of the picture.
void DrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int image,
                   int trans);
// Image point (cx, cy) lands on (x, y), scaled, turned by angle radians.
void DrawImageRotated(int x, int y, int cx, int cy, double scaleX, double scaleY, double angle,
                      int image, int trans, int flip);
void SetBright(int r, int g, int b);  // multiplies following draws; 255,255,255 restores
// Rectangle [x1,x2) x [y1,y2); outline only when fill is 0.
void DrawBox(int x1, int y1, int x2, int y2, uint32_t colour, int fill);
uint32_t MakeColor(int r, int g, int b);

// ---- text (UTF-8) ---------------------------------------------------------------
void SetFontFace(const char* face, int weight = -1);
void SetFontSize(int pixels);
void DrawText(int x, int y, const char* utf8, uint32_t colour, uint32_t edgeColour = 0);
void DrawTextF(int x, int y, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// ---- sound ------------------------------------------------------------------------
constexpr int kPlayBackground = 1;
constexpr int kPlayLoop = 3;
int LoadSound(const char* path, int buffers = 3, int unused = -1);
void PlaySound(int sound, int type, int fromTop = 1);
void StopSound(int sound);
int IsSoundPlaying(int sound);               // 1 while playing
void SetSoundVolume(int volume, int sound);  // 0..255, clamped

// ---- input --------------------------------------------------------------------------
int KeyDown(int scanCode);                 // 1 while down
int ReadAllKeys(unsigned char keys[256]);  // non-zero on failure
int PadState(int pad);          // pad 1 or 2: bit 0 down, 1 left, 2 right, 3 up, 4 + k button k
int MouseButtons();             // bit 0 left, bit 1 right
int WheelDelta(int clear = 1);  // notches since last call, positive away from the user

// ---- the game's own data files ----------------------------------------------------
// Reads up to size bytes from the start of a regular file; the count read, or
// -1 when no regular file is there (a FIFO or a device never blocks the call).
int KitReadFile(const char* path, void* buffer, int size);
// Replaces the file's content in the background and returns at once; a crash
// at any moment leaves the old or the new content. Of several writes waiting
// for one file only the newest is made. KitEnd waits for them.
void KitWriteFile(const char* path, const void* bytes, int size);
void KitFinishFileWrites();  // waits until every queued write is done (or failed)

// ---- clock and chance ---------------------------------------------------------------
int Millis();       // milliseconds, never 0
int Random(int n);  // uniform 0..n inclusive
void Sleep(int milliseconds);
// The same clock in microseconds, for pacing finer than Millis can tell.
int64_t MicrosNow();
// Returns at the deadline (a MicrosNow value) or just after it; at once if it
// has passed.
void SleepUntilMicros(int64_t deadline);

// ---- introspection (tests and benchmarks) --------------------------------------------
int KitLiveImageCount();
int KitLiveSoundCount();
