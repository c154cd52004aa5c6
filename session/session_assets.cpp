// The session's asset set: loaded when a game starts, the stage's music and
// wall swapped in at each stage start, released when the game ends.
#include "base/asset_slots.h"
#include "base/services.h"
#include "base/session_state.h"
#include "kit/kit.h"
#include "session/session.h"
#include "session/session_internal.h"

void LoadSessionAssets(int side) {
  ResetSession();
  SetFontFace(kFontFace, -1);
  SetFontSize(22);
  ReleaseSlot(wallImage);
  LoadImageSlots(SessionStartImageSlots(side));
  for (const AssetSlot& entry : SessionSoundSlots(side)) {
    *entry.slot = LoadSound(entry.path.c_str(), 3, -1);
  }
  // Loaded only; the stage start sets it playing. Whatever the slots still
  // hold is let go first, so a second session leaks nothing.
  ReleaseSlot(musicHandle);
  musicHandle = LoadSound(SideMusicPath(side, 1), 3, -1);
  ApplySoundEffectVolume();
  SetSoundVolume(saveImage.bgmVolume, musicHandle);
  MakeTerrainPicture();
}

void ApplyStageAssets(int side, int stageIndex) {
  if (stageIndex == kLastStageIndex) {
    StartMusic(SideMusicPath(side, 2));
  } else if (IsSoundPlaying(musicHandle) != 1) {
    StartMusic(SideMusicPath(side, 1));
  }
  ReleaseSlot(wallImage);
  wallImage = LoadImage(SideWallPath(side), 0);
}

void ReleaseSessionAssets() {
  ReleaseSlots(SessionImageSlots(0));
  ReleaseSlots(SessionSoundSlots(0));
  ReleaseSlot(startSound);
  ReleaseSlot(endSound);
  ReleaseTerrainPicture();
}
