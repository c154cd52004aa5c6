// The title menu: start a game or quit.
#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/services.h"
#include "base/session_state.h"
#include "frontend/frontend.h"
#include "frontend/menu_input.h"
#include "kit/kit.h"
#include "kit/scancodes.h"
#include "playfield/playfield.h"

TitleMenuState titleMenu;

namespace {

constexpr int kQuitPauseMillis = 3000;  // the quit sound plays out before the program ends
constexpr int kQuitPausePollMillis = 10;

struct MenuItem {
  const char* text;
  int x;
  int y;
};
// The array order is the item numbering: menuItem 1 is kItems[0], which DrawMenu relies on when it
// indexes kItems[menuItem - 1].
const MenuItem kItems[] = {{"ゲームスタート", 240, 160}, {"　　 終了", 240, 190}};

int menuImage = -1;

// Window closed or Esc.
int LeaveTitle() {
  // Returning 0 tells the caller the window was closed or Esc was held, not that an item was
  // chosen.
  ReleaseSlot(menuImage);
  for (int* sound : {&startSound, &endSound}) ReleaseSlot(*sound);
  return 0;
}

// Waits for the quit sound without drawing; a new press of Esc cuts it short.
void QuitPause(int confirmTime) {
  // The 3000 ms count from confirmTime, taken before the sounds were started, and are checked
  // every 10 ms. An Esc press here sets quitRequested, yet ActOnItem still returns 2.
  while (Millis() - confirmTime < kQuitPauseMillis) {
    if (KeyPressedOnce(kKeyEscape)) {
      quitRequested = 1;
      return;
    }
    Sleep(kQuitPausePollMillis);
  }
}

int ActOnItem() {
  const int confirmTime = Millis();
  // The start sound plays on into the side select; the session release frees it.
  PlaySound(titleMenu.menuItem == 1 ? startSound : endSound, kPlayBackground, 1);
  PlaySound(hitSound, kPlayBackground, 1);
  ReleaseSlot(menuImage);
  // Start returns at once; only quit blocks, for at most three seconds.
  if (titleMenu.menuItem == 2) QuitPause(confirmTime);
  return titleMenu.menuItem;
}

void MoveHighlight(bool pressed, int step) {
  const int target = titleMenu.menuItem + step;
  // No wrap-around: up on item 1 gives target 0 and down on item 2 gives 3, both rejected with no
  // sound.
  if (!pressed || target < 1 || target > titleMenu.menuItemCount) return;
  PlaySound(hitSound, kPlayBackground, 1);
  titleMenu.menuItem = target;
}

void DrawMenu() {
  DrawImage(0, 0, menuImage, 0);
  SetFontSize(24);
  const uint32_t red = MakeColor(255, 0, 0);
  for (const MenuItem& item : kItems) DrawText(item.x, item.y, item.text, red);
  const MenuItem& lit = kItems[titleMenu.menuItem - 1];
  // The lit item is drawn again over its red copy. The blink flips on each drawn frame, so it
  // shows white every second frame.
  DrawText(lit.x, lit.y, lit.text, titleMenu.menuBlink ? MakeColor(255, 255, 255) : red);
  titleMenu.menuBlink ^= 1;
}

}  // namespace

int RunTitleMenu() {
  session.stageIndex = 0;
  SetFontFace(kFontFace, -1);
  SetFontSize(48);
  // The values follow the field order of TitleMenuState: item 1, item count 2 taken from kItems,
  // blink off, start time now, and both hold counters zero.
  titleMenu = {1, static_cast<int>(std::size(kItems)), 0, Millis(), {0, 0}, {0, 0}};
  menuImage = LoadImage(kMenuImagePath, 0);
  // Started right after the menu image is loaded, so the side select's pictures decode while the
  // title runs.
  PrefetchSideSelectPictures();
  startSound = LoadSound(kStartSoundPath, 3, -1);
  endSound = LoadSound(kEndSoundPath, 3, -1);
  ApplySoundEffectVolume();
  StartMusic(kTitleMusicPath);
  // The still playfield a finished session may have left behind.
  ReleaseSlot(session.frozenPlayfield);
  if (KitPumpMessages() != 0) return LeaveTitle();

  for (;;) {
    ClearScreen();
    const MenuPads pads = ReadMenuPads();
    for (int p = 0; p < 2; ++p) {
      titleMenu.padUpHeld[p] = HeldFrames(titleMenu.padUpHeld[p], pads.bits[p] & kPadUp);
      titleMenu.padDownHeld[p] = HeldFrames(titleMenu.padDownHeld[p], pads.bits[p] & kPadDown);
    }
    if (KeyDown(kKeyEscape)) {
      quitRequested = 1;
      return LeaveTitle();
    }
    // A pad counts only on the frame its counter reaches 1, so holding a direction moves one step,
    // as a single keyboard press does.
    MoveHighlight(KeyPressedOnce(kKeyArrowUp) || KeyPressedOnce(kKeyT) ||
                      titleMenu.padUpHeld[0] == 1 || titleMenu.padUpHeld[1] == 1,
                  -1);
    MoveHighlight(KeyPressedOnce(kKeyArrowDown) || KeyPressedOnce(kKeyG) ||
                      titleMenu.padDownHeld[0] == 1 || titleMenu.padDownHeld[1] == 1,
                  +1);
    // The check comes after the moves, so a move and a confirm in the same frame act on the new
    // item.
    if (ConfirmedAfterGrace(ConfirmRule::kMenu, titleMenu.menuStartTime)) return ActOnItem();

    DrawMenu();
    UpdateSettingsOverlay();
    PresentFrame();
    // A nonzero result from the message pump is handled like a closed window.
    if (KitPumpMessages() != 0) return LeaveTitle();
  }
}
