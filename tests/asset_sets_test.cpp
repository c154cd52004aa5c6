// The session asset sets: which file each slot takes per side, loading,
// releasing, and the per-stage music and wall swaps.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/services.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "session/session.h"
#include "session/session_internal.h"
#include "tests/support/kit_session.h"

namespace {

// A slot is found by address, not by value. An unknown slot returns a marker that matches no
// expected path, so the failure message stays readable.
std::string PathOf(const std::vector<AssetSlot>& slots, const int* slot) {
  for (const AssetSlot& entry : slots) {
    if (entry.slot == slot) return entry.path;
  }
  return "(no such slot)";
}

TEST(AssetSets, Side1SwapsPlayersBombsBurstsAndDeathSounds) {
  struct Case {
    const int* slot;
    bool sound;
    const char* side0;
    const char* side1;
  };
  // Player, bomb, burst, status and death-sound slots take the other numbered file on side 1, for
  // example bom1 loads bom2.png. Enemy, boss, talk and game-over slots keep their file name but
  // move to the side's own folder, and walk1b loads walk1.wav on both sides.
  const Case cases[] = {
      {&sideImages.player[0][kPoseWalkUp], false, "cg/kirane/pl1/pl1_w_u.png",
       "cg/sova/pl2/pl2_w_u.png"},
      {&sideImages.player[1][kPoseInvKickRight], false, "cg/kirane/pl2/pl2_uk_r.png",
       "cg/sova/pl1/pl1_uk_r.png"},
      {&sysImages.bom1, false, "cg/sys/bom1.png", "cg/sys/bom2.png"},
      {&sysImages.bom2, false, "cg/sys/bom2.png", "cg/sys/bom1.png"},
      {&sysImages.burst1, false, "cg/sys/burst1.png", "cg/sys/burst2.png"},
      {&sysImages.burst2, false, "cg/sys/burst2.png", "cg/sys/burst1.png"},
      {&sysImages.pl1_st, false, "cg/sys/pl1_st.png", "cg/sys/pl1_st2.png"},
      {&sessionSounds.pl1_ded, true, "sound/sys/pl1_ded.wav", "sound/sys/pl2_ded.wav"},
      {&sessionSounds.pl2_ded, true, "sound/sys/pl2_ded.wav", "sound/sys/pl1_ded.wav"},
      {&sessionSounds.walk1b, true, "sound/sys/walk1.wav", "sound/sys/walk1.wav"},
      {&sessionSounds.t1_1_ded, true, "sound/kirane/t1-1_ded.wav", "sound/sova/t1-1_ded.wav"},
      {&sideImages.enemy[1][1][kT1WalkUp], false, "cg/kirane/teki1/t1_1_w_u.png",
       "cg/sova/teki1/t1_1_w_u.png"},
      {&sideImages.enemy[5][2][kT5WalkDownRight], false, "cg/kirane/teki5/t5_2_w_dr.png",
       "cg/sova/teki5/t5_2_w_dr.png"},
      {&sideImages.boss[kB1MeatShadow], false, "cg/kirane/boss1/niku_sha.png",
       "cg/sova/boss1/niku_sha.png"},
      {&sideImages.prologue, false, "cg/kirane/talk/pr_kirane.png", "cg/sova/talk/pr_sova.png"},
      {&sideImages.gameOver[0], false, "cg/kirane/gameover/gameov_t.png",
       "cg/sova/gameover/gameov_t.png"},
  };
  for (const Case& c : cases) {
    // Chooses the sound or image table for this case, per side.
    const auto slots = [&](int side) {
      return c.sound ? SessionSoundSlots(side) : SessionImageSlots(side);
    };
    EXPECT_EQ(PathOf(slots(0), c.slot), c.side0);
    EXPECT_EQ(PathOf(slots(1), c.slot), c.side1);
  }
}

// A slot listed twice would be loaded twice and leak its first handle.
TEST(AssetSets, EverySlotIsLoadedOnce) {
  // Image and sound slots share one set per side, so an address that appears in both tables is
  // caught too.
  for (int side : {0, 1}) {
    std::set<const int*> seen;
    for (const auto& slots : {SessionImageSlots(side), SessionSoundSlots(side)}) {
      for (const AssetSlot& entry : slots)
        EXPECT_TRUE(seen.insert(entry.slot).second) << entry.path;
    }
  }
}

// Loads both sides' sets twice over: every slot gets a live handle, and the
// release leaves only the music and the wall alive, which the next session
// takes over.
TEST(AssetSets, SessionsLoadEverythingAndReleaseItAgain) {
  ScopedHeadlessKit kit;
  SetSaveDefaults();
  EmptyAssetSlots();
  // The baseline is taken after emptying the slots, so the counts below only measure what a
  // session load adds.
  const int imagesBefore = KitLiveImageCount();
  const int soundsBefore = KitLiveSoundCount();
  // Side 0 is loaded again after side 1 to show a repeat load gives the same counts.
  for (int side : {0, 1, 0}) {
    SCOPED_TRACE(side);
    LoadSessionAssets(side);
    const auto images = SessionImageSlots(side);
    const auto sounds = SessionSoundSlots(side);
    std::string failed;
    for (const AssetSlot& entry : images) {
      int width = 0, height = 0;
      // A nonzero result means the slot holds no live image.
      if (GetImageSize(*entry.slot, &width, &height) != 0) failed += entry.path + "\n";
    }
    EXPECT_EQ(failed, "") << "failed to load";
    // + the wall and the kept terrain picture
    EXPECT_EQ(KitLiveImageCount() - imagesBefore, static_cast<int>(images.size()) + 2);
    EXPECT_EQ(KitLiveSoundCount() - soundsBefore, static_cast<int>(sounds.size()) + 1);  // + music
    for (const AssetSlot& entry : sounds) {
      // Every session sound is loaded at volume 128.
      EXPECT_EQ(HeadlessSoundVolume(*entry.slot), 128) << entry.path;
    }

    ReleaseSessionAssets();
    for (const auto& slots : {images, sounds}) {
      // Release resets every slot to -1, not only the live handle counts.
      for (const AssetSlot& entry : slots) EXPECT_EQ(*entry.slot, -1) << entry.path;
    }
    // Later passes start with one extra image but still expect images.size() + 2 after loading. So
    // the kept wall is replaced by the new session's wall rather than added to it.
    EXPECT_EQ(KitLiveImageCount(), imagesBefore + 1);
    EXPECT_EQ(KitLiveSoundCount(), soundsBefore + 1);
  }
}

// Draws both images opaque at the origin and compares what lands.
bool SamePicture(int a, int b) {
  // Both pictures are read over a's width and height.
  int width = 0, height = 0;
  if (GetImageSize(a, &width, &height) != 0) return false;
  const auto pixels = [&](int image) {
    // The screen is cleared before each draw so the first picture's pixels cannot remain under the
    // second.
    ClearScreen();
    DrawImage(0, 0, image, 0);
    std::vector<uint32_t> out;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) out.push_back(HeadlessPixel(x, y));
    }
    return out;
  };
  return pixels(a) == pixels(b);
}

TEST(AssetSets, StagesKeepTheFirstTrackPlayingAndTheLastSwitchesTrack) {
  ScopedHeadlessKit kit;
  SetSaveDefaults();
  EmptyAssetSlots();
  LoadSessionAssets(1);
  const int images = KitLiveImageCount();
  const int sounds = KitLiveSoundCount();

  ApplyStageAssets(1, 0);
  const int firstTrack = musicHandle;
  // Stage 0 starts the side's first track at full volume.
  EXPECT_EQ(IsSoundPlaying(firstTrack), 1);
  EXPECT_EQ(HeadlessSoundVolume(firstTrack), 128);
  // The session start put side 0's wall in; the stage brings the side's own.
  const int sovaWall = LoadImage(SideWallPath(1));
  const int kiraneWall = LoadImage(SideWallPath(0));
  EXPECT_TRUE(SamePicture(wallImage, sovaWall));
  EXPECT_FALSE(SamePicture(wallImage, kiraneWall));
  ReleaseHandle(sovaWall);
  ReleaseHandle(kiraneWall);

  // A later stage keeps the same handle and does not restart it: its start count is still 1.
  ApplyStageAssets(1, 4);
  EXPECT_EQ(musicHandle, firstTrack);
  EXPECT_EQ(HeadlessSoundStartCount(firstTrack), 1);

  // Stage 5 loads a different track and starts it.
  ApplyStageAssets(1, 5);
  const int lastTrack = musicHandle;
  EXPECT_NE(lastTrack, firstTrack);
  EXPECT_EQ(IsSoundPlaying(lastTrack), 1);
  ApplyStageAssets(1, 5);  // from its beginning, whether or not it plays
  EXPECT_NE(musicHandle, lastTrack);
  EXPECT_EQ(IsSoundPlaying(musicHandle), 1);

  // The live counts are unchanged after all the swaps, so each new track or wall takes the place
  // of the one before rather than adding a handle.
  EXPECT_EQ(KitLiveImageCount(), images);
  EXPECT_EQ(KitLiveSoundCount(), sounds);
  ReleaseSessionAssets();
}

}  // namespace
