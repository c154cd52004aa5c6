// The game's platform kit: window, software drawing, images, text, sound,
// input, clock and chance. Two backends implement it (SDL2 and headless);
// the game links one of them. The game includes two kit headers: this one,
// and kit/scancodes.h for the names of the keys and pad bits it reads.
//
// Each call keeps the shape the game's rules give it: a parameter whose name
// begins with "ignored" has no effect here (its comment says why), and a
// setting the kit only keeps says who reads it.
#pragma once

#include <cstdint>

// ---- configuration before KitInit -------------------------------------------
void KitSetWindowTitle(const char* utf8Title);
// Read by the SDL window at KitInit: the game keeps its window and its pads
// while another window has the focus. (The headless backend has no focus to lose.)
void KitSetRunInBackground(int enabled);
// The kit writes no log either way; the setting is kept (kit::config()) only
// for the tests, which check that the game asks for none.
void KitSetLogEnabled(int enabled);
int KitSetArchiveKey(const char* key);  // first 12 characters kept; -1 for an empty key, else 0
// The back buffer is always 32-bit and the frame tail paces the frames itself,
// so the colour depth and refresh rate have no effect.
void KitSetScreenMode(int width, int height, int ignoredColourBits, int ignoredRefreshHz);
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
// The back buffer is the only target, so the call changes nothing.
void SetDrawTarget(int ignoredTarget);
void ClearScreen();  // whole back buffer to black
void Flip();         // show the back buffer
// Shows image stretched over the whole window, as Flip shows the back buffer
// (a frame hook reads it from the back buffer), and leaves the back buffer as
// it was. An invalid image shows the back buffer as Flip does.
void FlipStretched(int image);

// ---- images (handles: positive ints carrying a generation; -1 = none) -----------
// Every file loads the same way, whatever the flag.
int LoadImage(const char* path, int ignoredFlag = 0);
// Loads count files as count LoadImage calls in that order would (the same
// handles, -1 for each missing or unreadable file), decoding on two threads.
void LoadImages(const char* const* paths, int count, int* handles);
// Reads the files now and starts decoding them on another thread, so that a
// LoadImages of them later finds them ready; it gives the same results as
// without. The LoadImages that takes any of them lets go of the others, and
// a new request drops what an older one left undecoded. (A build without
// threads leaves it all to LoadImages.)
void PrefetchImages(const char* const* paths, int count);
// A new image is black and fully transparent, whatever the flag.
int MakeImage(int width, int height, int ignoredFlag = 0);
// Copies the back-buffer rectangle [x1,x2) x [y1,y2) into image, made opaque,
// whatever the flag.
void CaptureScreen(int x1, int y1, int x2, int y2, int image, int ignoredFlag = 1);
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
// The face is drawn as its font file has it, whatever the weight.
void SetFontFace(const char* face, int ignoredWeight = -1);
void SetFontSize(int pixels);
void DrawText(int x, int y, const char* utf8, uint32_t colour, uint32_t edgeColour = 0);
void DrawTextF(int x, int y, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// ---- sound ------------------------------------------------------------------------
constexpr int kPlayBackground = 1;
constexpr int kPlayLoop = 3;
// voices: how many plays of the sound may sound at once (1..3; a new play
// takes over the oldest). Every sound holds its own data, so the handle the
// callers pass (-1) has no effect.
int LoadSound(const char* path, int voices = 3, int ignoredHandle = -1);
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
