// The side select: two sides to choose from, with drifting sprites.
#include <array>

#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/services.h"
#include "base/session_state.h"
#include "frontend/frontend.h"
#include "frontend/menu_input.h"
#include "kit/kit.h"
#include "kit/scancodes.h"
#include "playfield/playfield.h"

const SideSelectPictures kSideSelectPictures[2] = {
    {"cg/sys/c_s_kab1.png", "cg/sys/c_s_sno1.png", "cg/sys/c_s_sno2.png", "cg/sys/c_s_wak1.png"},
    {"cg/sys/c_s_kab2.png", "cg/sys/c_s_win1.png", "cg/sys/c_s_win2.png", "cg/sys/c_s_wak2.png"},
};

SideSelectState sideSelect;

namespace {

constexpr int kSwayHalfWidth = 50;
constexpr int kStraightFall = 20;

struct LoadedPictures {
  int back;
  int spriteA;
  int spriteB;
  int frame;
};
LoadedPictures loaded[2];

void ResetDriftSprites() {
  for (DriftSprite& sprite : sideSelect.driftSprites) {
    sprite = DriftSprite{};
    sprite.respawn = 1;
  }
}

// Each side's sprites fall in their own half: side 0 sways around 10..270,
// side 1 around 380..640. The first placement after a reset drops a sprite
// anywhere on the screen, later ones start above the top edge.
void PlaceSprite(DriftSprite& sprite, int side) {
  sprite.baseX = Random(260) + (side == 0 ? 10 : 380);
  const int height = Random(480);
  if (sprite.placed == 0) {
    sprite.turnY = height;
    sprite.placed = 1;
  } else {
    sprite.turnY = -120 - height;
  }
  sprite.x = sprite.baseX;
  sprite.y = sprite.turnY;
  sprite.dy = Random(4) + 1;
  sprite.phase = Random(4);
  sprite.variant = Random(2);
  sprite.respawn = 0;
}

// Sways one pixel per frame between baseX - 50 and baseX + 50 and falls
// straight for 20 pixels at each end of the sway.
void MoveSprite(DriftSprite& sprite) {
  sprite.y += sprite.dy;
  if (sprite.y >= 481) sprite.respawn = 1;
  switch (sprite.phase) {
    case 0:
      if (++sprite.x >= sprite.baseX + kSwayHalfWidth) {
        sprite.phase = 1;
        sprite.turnY = sprite.y;
      }
      break;
    case 2:
      if (--sprite.x <= sprite.baseX - kSwayHalfWidth) {
        sprite.phase = 3;
        sprite.turnY = sprite.y;
      }
      break;
    default:
      if (sprite.y >= sprite.turnY + kStraightFall) sprite.phase = sprite.phase == 1 ? 2 : 0;
      break;
  }
}

void DrawSide(int side) {
  const LoadedPictures& pictures = loaded[side];
  DrawImage(0, 0, pictures.back, 0);
  for (DriftSprite& sprite : sideSelect.driftSprites) {
    if (sprite.respawn == 1) PlaceSprite(sprite, side);
  }
  for (DriftSprite& sprite : sideSelect.driftSprites) MoveSprite(sprite);
  for (const DriftSprite& sprite : sideSelect.driftSprites) {
    DrawImage(sprite.x, sprite.y, sprite.variant == 0 ? pictures.spriteA : pictures.spriteB, 1);
  }
  DrawImage(0, 0, pictures.frame, 1);
}

// Right on side 0 or left on side 1 flips the side shown. Directions are
// levels: holding both flips every frame.
void FlipShownSideOnDirection(const MenuPads& pads) {
  const bool toSide1 = sideSelect.selectedSide == 0 &&
                       (KeyDown(kKeyH) || KeyDown(kKeyArrowRight) || EitherPad(pads, kPadRight));
  const bool toSide0 = sideSelect.selectedSide == 1 &&
                       (KeyDown(kKeyF) || KeyDown(kKeyArrowLeft) || EitherPad(pads, kPadLeft));
  if (!toSide1 && !toSide0) return;
  sideSelect.selectedSide = toSide1 ? 1 : 0;
  PlaySound(hitSound, kPlayBackground, 1);
  ResetDriftSprites();
  PrefetchSessionStartImages(sideSelect.selectedSide);
}

// Both sides' pictures, in the order of LoadedPictures.
constexpr int kPicturesPerSide = 4;
std::array<const char*, 2 * kPicturesPerSide> PicturePaths() {
  std::array<const char*, 2 * kPicturesPerSide> paths{};
  for (int side = 0; side < 2; ++side) {
    const SideSelectPictures& files = kSideSelectPictures[side];
    for (int k = 0; const char* path : {files.back, files.spriteA, files.spriteB, files.frame}) {
      paths[side * kPicturesPerSide + k++] = path;
    }
  }
  return paths;
}

// In one call, so that every picture prefetched at the title is taken (a
// load that takes any lets go of the rest).
void LoadPictures() {
  const auto paths = PicturePaths();
  std::array<int, paths.size()> handles{};
  LoadImages(paths.data(), static_cast<int>(paths.size()), handles.data());
  for (int side = 0; side < 2; ++side) {
    const int* h = &handles[side * kPicturesPerSide];
    loaded[side] = {h[0], h[1], h[2], h[3]};
  }
}

int LeaveSideSelect() {
  PlaySound(hitSound, kPlayBackground, 1);
  for (LoadedPictures& pictures : loaded) {
    for (int* slot : {&pictures.back, &pictures.spriteA, &pictures.spriteB, &pictures.frame}) {
      ReleaseSlot(*slot);
    }
  }
  // The title music ends with this screen.
  ReleaseSlot(musicHandle);
  session.side = sideSelect.selectedSide;
  return session.side;
}

}  // namespace

void PrefetchSideSelectPictures() {
  const auto paths = PicturePaths();
  PrefetchImages(paths.data(), static_cast<int>(paths.size()));
}

int RunSideSelect() {
  ResetDriftSprites();
  LoadPictures();
  sideSelect.selectedSide = 0;
  // The session's pictures are decoded while the player chooses.
  PrefetchSessionStartImages(sideSelect.selectedSide);
  sideSelect.selectStartTime = Millis();
  if (KitPumpMessages() != 0) return LeaveSideSelect();

  for (;;) {
    const MenuPads pads = ReadMenuPads();
    if (KeyDown(kKeyEscape)) {
      quitRequested = 1;
      return LeaveSideSelect();
    }
    ClearScreen();
    if (ConfirmedAfterGrace(ConfirmRule::kMenu, sideSelect.selectStartTime)) {
      return LeaveSideSelect();
    }

    DrawSide(sideSelect.selectedSide);
    FlipShownSideOnDirection(pads);
    UpdateSettingsOverlay();
    PresentFrame();
    if (KitPumpMessages() != 0) return LeaveSideSelect();
  }
}
