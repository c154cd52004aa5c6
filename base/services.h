// The services every screen shares: frame tail, save file, settings overlay
// and the asset sets. Program-wide input state lives in base/program_state.h,
// the asset slots themselves in base/asset_slots.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ---- program entry ------------------------------------------------------------------
constexpr char kWindowTitle[] = "ルミナスタ ボンバリオ　～体験版～";
constexpr char kFontFace[] = "ＭＳ ゴシック";
constexpr char kHitSoundPath[] = "sound/sys/hit.wav";

// ---- frame tail -----------------------------------------------------------------------
constexpr int kFramePeriodMillis = 32;
// When the previous frame tail finished pacing; shared by every screen.
extern int lastFrameEnd;

// Ends every frame of every screen: stretch the logical picture over the
// window, show it, and hold the frame to at least 32 ms.
void PresentFrame();

// ---- save file ------------------------------------------------------------------------
constexpr char kSaveFileName[] = "SAVE.DAT";
constexpr int kRecordCount = 5;
constexpr int kCounterCount = 12;

// The whole of SAVE.DAT: the file is a byte-for-byte image of this block.
struct SaveImage {
  int32_t bgmVolume;  // 0..250
  int32_t seVolume;   // 0..250
  int32_t reserved0;
  int32_t reserved1;
  int32_t recordScore[kRecordCount];
  char recordName[kRecordCount][64];
  char playerTag[2][4];
  int32_t savedCounter[kCounterCount];
};
static_assert(sizeof(SaveImage) == 412);

extern SaveImage saveImage;
// The counters the game keeps; savedCounter is their copy inside the block.
extern int liveCounter[kCounterCount];

void SetSaveDefaults();
// Reads SAVE.DAT over the block; a missing file leaves everything as it is.
void ReadSaveFile();
// Replaces SAVE.DAT as a whole; when it cannot be written the block stays in
// memory only.
void WriteSaveFile();

// ---- settings overlay -----------------------------------------------------------------
constexpr int kVolumeMax = 250;
constexpr int kReadoutFrames = 45;
extern int bgmShowFrames;
extern int seShowFrames;

// Mouse wheel -> music volume, buttons -> sound-effect volume; saves each
// change and draws the readouts over the frame.
void UpdateSettingsOverlay();

// ---- asset sets -----------------------------------------------------------------------
// One slot of a session asset set and the file it takes on a given side.
struct AssetSlot {
  int* slot;
  std::string path;
};

// The session's pictures and sounds (music excluded), in load order.
std::vector<AssetSlot> SessionImageSlots(int side);
// The pictures a session starts with: its own, and the side-0 wall, so that
// the wall slot holds a picture before the first stage start swaps in the
// side's own.
std::vector<AssetSlot> SessionStartImageSlots(int side);
// Loads every slot's picture in one go (see LoadImages), -1 where one fails.
void LoadImageSlots(const std::vector<AssetSlot>& slots);
// Has the pictures of a session on that side decoded ahead (see
// PrefetchImages), so that the session's start finds them ready.
void PrefetchSessionStartImages(int side);
std::vector<AssetSlot> SessionSoundSlots(int side);
// track 1 plays on stages 0..4, track 2 on the last stage.
const char* SideMusicPath(int side, int track);
// The arena wall of every stage of a side.
const char* SideWallPath(int side);

// Sets the sound-effect volume on every loaded effect: the click, the title's
// two sounds and the session's sounds.
void ApplySoundEffectVolume();

// Stops and drops the current music track, then plays the given one looped
// from its start at the music volume.
void StartMusic(const char* path);

// Every slot empty, as at process start.
void EmptyAssetSlots();
// Releases what a slot holds and leaves it empty (-1).
void ReleaseSlot(int& slot);
void ReleaseSlots(const std::vector<AssetSlot>& slots);
