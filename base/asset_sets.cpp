// The asset slots: which files fill them for each side, their release, and the music.
#include <cstring>

#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/services.h"
#include "kit/kit.h"

namespace {

// Slots are all ints; every byte 0xff makes each of them -1, the empty slot.
template <typename Slots>
Slots Empty() {
  // Every byte of the block becomes 0xff, so each int field reads -1, the empty slot, before
  // anything is loaded.
  Slots slots;
  std::memset(&slots, 0xff, sizeof slots);
  return slots;
}

}  // namespace

// The slots start empty at static initialisation, the same state EmptyAssetSlots restores later.
SystemImages sysImages = Empty<SystemImages>();
SideImages sideImages = Empty<SideImages>();
SessionSounds sessionSounds = Empty<SessionSounds>();
int musicHandle = -1;
int wallImage = -1;
int startSound = -1;
int endSound = -1;

namespace {

// Indexed by side (0 or 1); SessionImageSlots builds "cg/<dir>/" from it.
const char* const kSideDirs[2] = {"kirane", "sova"};

// A slot whose file depends on the side: side 1 swaps some pairs.
struct SidedSlot {
  int* slot;
  const char* files[2];
};

// Each entry points straight into sysImages, and SidedSlots takes files[side]: on side 1 bom1 and
// bom2 trade files, as do burst1 and burst2, and the two start banners take their "2" versions.
// Entries with one file twice load the same picture on both sides.
const SidedSlot kSystemImages[] = {
    {&sysImages.bom1, {"cg/sys/bom1.png", "cg/sys/bom2.png"}},
    {&sysImages.bom2, {"cg/sys/bom2.png", "cg/sys/bom1.png"}},
    {&sysImages.burst1, {"cg/sys/burst1.png", "cg/sys/burst2.png"}},
    {&sysImages.burst2, {"cg/sys/burst2.png", "cg/sys/burst1.png"}},
    {&sysImages.pl1_st, {"cg/sys/pl1_st.png", "cg/sys/pl1_st2.png"}},
    {&sysImages.pl2_st, {"cg/sys/pl2_st.png", "cg/sys/pl2_st2.png"}},
    {&sysImages.pl1_m_b, {"cg/sys/pl1_m_b.png", "cg/sys/pl1_m_b2.png"}},
    {&sysImages.pl2_m_b, {"cg/sys/pl2_m_b.png", "cg/sys/pl2_m_b2.png"}},
    {&sysImages.m_red, {"cg/sys/m_red.png", "cg/sys/m_red.png"}},
    {&sysImages.m_white, {"cg/sys/m_white.png", "cg/sys/m_white.png"}},
    {&sysImages.laser_u, {"cg/sys/laser_u.png", "cg/sys/laser_u.png"}},
    {&sysImages.laser_d, {"cg/sys/laser_d.png", "cg/sys/laser_d.png"}},
    {&sysImages.laser_l, {"cg/sys/laser_l.png", "cg/sys/laser_l.png"}},
    {&sysImages.laser_r, {"cg/sys/laser_r.png", "cg/sys/laser_r.png"}},
    {&sysImages.clear_r, {"cg/sys/clear_r.png", "cg/sys/clear_r.png"}},
    {&sysImages.clear_b, {"cg/sys/clear_b.png", "cg/sys/clear_b.png"}},
    {&sysImages.clear_w, {"cg/sys/clear_w.png", "cg/sys/clear_w.png"}},
    {&sysImages.cnt3, {"cg/sys/cnt3.png", "cg/sys/cnt3.png"}},
    {&sysImages.cnt2, {"cg/sys/cnt2.png", "cg/sys/cnt2.png"}},
    {&sysImages.cnt1, {"cg/sys/cnt1.png", "cg/sys/cnt1.png"}},
    {&sysImages.cnt0, {"cg/sys/cnt0.png", "cg/sys/cnt0.png"}},
    {&sysImages.boss_m_w, {"cg/sys/boss_m_w.png", "cg/sys/boss_m_w.png"}},
    {&sysImages.boss_m, {"cg/sys/boss_m.png", "cg/sys/boss_m.png"}},
};

// ApplySoundEffectVolume walks this table directly, so a SessionSounds field with no entry here is
// neither loaded through SessionSoundSlots nor given the effect volume.
const SidedSlot kSessionSounds[] = {
    {&sessionSounds.gameov_t, {"sound/sys/gameov_t.wav", "sound/sys/gameov_t.wav"}},
    {&sessionSounds.out1, {"sound/sys/out1.wav", "sound/sys/out1.wav"}},
    {&sessionSounds.walk1, {"sound/sys/walk1.wav", "sound/sys/walk1.wav"}},
    {&sessionSounds.kick1, {"sound/sys/kick1.wav", "sound/sys/kick1.wav"}},
    {&sessionSounds.burst1, {"sound/sys/burst1.wav", "sound/sys/burst1.wav"}},
    {&sessionSounds.m_max1, {"sound/sys/m_max1.wav", "sound/sys/m_max1.wav"}},
    {&sessionSounds.laser1, {"sound/sys/laser1.wav", "sound/sys/laser1.wav"}},
    // The same footsteps again, so that the two players' steps start and stop
    // on their own.
    {&sessionSounds.walk1b, {"sound/sys/walk1.wav", "sound/sys/walk1.wav"}},
    {&sessionSounds.pl1_ded, {"sound/sys/pl1_ded.wav", "sound/sys/pl2_ded.wav"}},
    {&sessionSounds.pl2_ded, {"sound/sys/pl2_ded.wav", "sound/sys/pl1_ded.wav"}},
    {&sessionSounds.t1_1_ded, {"sound/kirane/t1-1_ded.wav", "sound/sova/t1-1_ded.wav"}},
    {&sessionSounds.b1_ded, {"sound/kirane/b1_ded.wav", "sound/sova/b1_ded.wav"}},
    {&sessionSounds.b1_a, {"sound/kirane/b1_a.wav", "sound/sova/b1_a.wav"}},
};

// Rows are sides and columns are tracks 1 and 2; SideMusicPath(1, 2) reads kMusic[1][1],
// "music/2_2.mp3".
const char* const kMusic[2][2] = {{"music/1_1.mp3", "music/1_2.mp3"},
                                  {"music/2_1.mp3", "music/2_2.mp3"}};
const char* const kWalls[2] = {"cg/kirane/kabe/kabe1.png", "cg/sova/kabe/kabe1.png"};

// Pose file suffixes, in the order of the pose enums of asset_slots.h.
const char* const kPlayerPoses[kPlayerPoseCount] = {"w_u",  "w_d",  "w_l",  "w_r",  "k_u",  "k_d",
                                                    "k_l",  "k_r",  "ded",  "uw_u", "uw_d", "uw_l",
                                                    "uw_r", "uk_u", "uk_d", "uk_l", "uk_r"};

// Only the first count names are used; the rest of the array stays null.
struct PoseList {
  int count;
  const char* names[kEnemyPoseMax];
};
// Row 0 is empty so that enemy kinds 1..5 index the table directly, and each count is the matching
// enum's Count, so a pose index equals its enum value.
const PoseList kEnemyPoses[6] = {
    {0, {}},
    {kT1Count, {"w_u", "w_d", "w_l", "w_r", "ded"}},
    {kT2Count,
     {"w_u", "w_d", "w_l", "w_r", "w2_u", "w2_d", "w2_l", "w2_r", "ded", "uw_u", "uw_d", "uw_l",
      "uw_r"}},
    {kT3Count,
     {"roc", "r_u", "r_d", "r_l", "r_r", "t_u", "t_d", "t_l", "t_r", "w_u", "w_d", "w_l", "w_r",
      "ded"}},
    {kT4Count,
     {"r_u", "r_d", "r_l", "r_r", "l_u", "l_d", "l_l", "l_r", "w_u", "w_d", "w_l", "w_r", "ded"}},
    {kT5Count, {"w_u", "w_d", "w_l", "w_r", "w_ul", "w_ur", "w_dl", "w_dr", "ded"}},
};

const char* const kBossFiles[kBossPictureCount] = {
    "b1_w_u", "b1_w_d", "b1_w_l",   "b1_w_r",   "b1_tp_u",  "b1_tp_d",  "b1_tp_l", "b1_tp_r",
    "b1_ded", "niku",   "niku_sha", "tama_b1u", "tama_b1d", "tama_b1l", "tama_b1r"};

// The side must be 0 or 1, since it indexes files[2]; each path is copied into the slot's own
// string.
std::vector<AssetSlot> SidedSlots(const SidedSlot* table, size_t count, int side) {
  std::vector<AssetSlot> slots;
  for (size_t i = 0; i < count; ++i) slots.push_back({table[i].slot, table[i].files[side]});
  return slots;
}

}  // namespace

// Releases the handle first, then marks the slot empty so it is not later taken for a live picture
// or sound.
void ReleaseSlot(int& slot) {
  ReleaseHandle(slot);
  slot = -1;
}

void ReleaseSlots(const std::vector<AssetSlot>& slots) {
  for (const AssetSlot& entry : slots) ReleaseSlot(*entry.slot);
}

namespace {

// The pointers point into the slots' strings, so they stay valid only while that vector lives
// unchanged; both callers use them before the slots go away.
std::vector<const char*> PathsOf(const std::vector<AssetSlot>& slots) {
  std::vector<const char*> paths;
  for (const AssetSlot& entry : slots) paths.push_back(entry.path.c_str());
  return paths;
}

}  // namespace

// Handles come back in the order of the paths, so handles[i] belongs to slots[i].
void LoadImageSlots(const std::vector<AssetSlot>& slots) {
  const std::vector<const char*> paths = PathsOf(slots);
  std::vector<int> handles(slots.size());
  LoadImages(paths.data(), static_cast<int>(paths.size()), handles.data());
  for (size_t i = 0; i < slots.size(); ++i) *slots[i].slot = handles[i];
}

void PrefetchSessionStartImages(int side) {
  const std::vector<AssetSlot> slots = SessionStartImageSlots(side);
  const std::vector<const char*> paths = PathsOf(slots);
  PrefetchImages(paths.data(), static_cast<int>(paths.size()));
}

// The old track is stopped and released before the new one is loaded, so at most one track is
// held; on the first call musicHandle is still -1. The volume is set after play starts, from the
// saved music volume.
void StartMusic(const char* path) {
  StopSound(musicHandle);
  ReleaseSlot(musicHandle);
  musicHandle = LoadSound(path, 3, -1);
  PlaySound(musicHandle, kPlayLoop, 1);
  SetSoundVolume(saveImage.bgmVolume, musicHandle);
}

// Load order: system pictures, prologue, game-over pictures, blocks, players, enemies, boss.
std::vector<AssetSlot> SessionImageSlots(int side) {
  std::vector<AssetSlot> slots = SidedSlots(kSystemImages, std::size(kSystemImages), side);
  const std::string dir = std::string("cg/") + kSideDirs[side] + "/";

  slots.push_back({&sideImages.prologue, dir + "talk/pr_" + kSideDirs[side] + ".png"});
  slots.push_back({&sideImages.gameOver[0], dir + "gameover/gameov_t.png"});
  // gameOver[0] is the title picture above; indices 1..8 map to gameov1..gameov8.
  for (int i = 1; i <= 8; ++i) {
    slots.push_back(
        {&sideImages.gameOver[i], dir + "gameover/gameov" + std::to_string(i) + ".png"});
  }
  // block[0] is never filled and stays -1.
  for (int i = kFirstBlockCode; i <= kLastBlockCode; ++i) {
    slots.push_back({&sideImages.block[i], dir + "block/block" + std::to_string(i) + ".png"});
  }
  // Side 1 casts the characters the other way round: player 1 wears pl2.
  for (int player = 0; player < 2; ++player) {
    // Side 1, player 0: 0 ^ 1 = 1 picks "pl2", giving "cg/sova/pl2/pl2_w_u.png" for the first
    // pose.
    const std::string prefix = (player ^ side) == 0 ? "pl1" : "pl2";
    for (int pose = 0; pose < kPlayerPoseCount; ++pose) {
      slots.push_back({&sideImages.player[player][pose],
                       dir + prefix + "/" + prefix + "_" + kPlayerPoses[pose] + ".png"});
    }
  }
  // Kind 2, variant 1, pose 4 on side 0 gives "cg/kirane/teki2/t2_1_w2_u.png"; enemy[kind][0] and
  // enemy[0] are never filled.
  for (int kind = 1; kind <= 5; ++kind) {
    for (int variant = 1; variant <= 2; ++variant) {
      const std::string stem = "t" + std::to_string(kind) + "_" + std::to_string(variant) + "_";
      for (int pose = 0; pose < kEnemyPoses[kind].count; ++pose) {
        slots.push_back({&sideImages.enemy[kind][variant][pose],
                         dir + "teki" + std::to_string(kind) + "/" + stem +
                             kEnemyPoses[kind].names[pose] + ".png"});
      }
    }
  }
  for (int i = 0; i < kBossPictureCount; ++i) {
    slots.push_back({&sideImages.boss[i], dir + "boss1/" + kBossFiles[i] + ".png"});
  }
  return slots;
}

std::vector<AssetSlot> SessionSoundSlots(int side) {
  return SidedSlots(kSessionSounds, std::size(kSessionSounds), side);
}

const char* SideMusicPath(int side, int track) { return kMusic[side][track - 1]; }

const char* SideWallPath(int side) { return kWalls[side]; }

// The wall slot always gets the side-0 wall here, whatever the side.
std::vector<AssetSlot> SessionStartImageSlots(int side) {
  std::vector<AssetSlot> slots = SessionImageSlots(side);
  slots.push_back({&wallImage, SideWallPath(0)});
  return slots;
}

void ApplySoundEffectVolume() {
  // The click and the title's two sounds are not in kSessionSounds, so they are set separately.
  for (int sound : {hitSound, startSound, endSound}) SetSoundVolume(saveImage.seVolume, sound);
  // Straight from the table, building no list: this runs in play frames, where
  // the frame tail's capture is the one allocation.
  for (const SidedSlot& entry : kSessionSounds) SetSoundVolume(saveImage.seVolume, *entry.slot);
}

// Slots are only marked empty here, not released; any handles still held should be released first
// with ReleaseSlot or ReleaseSlots.
void EmptyAssetSlots() {
  sysImages = Empty<SystemImages>();
  sideImages = Empty<SideImages>();
  sessionSounds = Empty<SessionSounds>();
  musicHandle = wallImage = startSound = endSound = -1;
}
