// The program's top level: start-up, the title-menu loop and shut-down.
#include "program/game_main.h"

#include <cstring>

#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/services.h"
#include "base/session_state.h"
#include "frontend/frontend.h"
#include "kit/kit.h"
#include "kit/scancodes.h"
#include "program/records_hash.h"
#include "session/session.h"

namespace {

constexpr int kChoiceStart = 1;
constexpr int kChoiceQuit = 2;

// Program-wide state as at process start, so that the game can also be run
// more than once in one process (the tests do).
void ResetProgramState() {
  quitRequested = 0;
  std::memset(keyStates, 0, sizeof keyStates);
  std::memset(keyWasDown, 0, sizeof keyWasDown);
  lastFrameEnd = 0;
  bgmShowFrames = 0;
  seShowFrames = 0;
  hitSound = -1;
  EmptyAssetSlots();
  session.frozenPlayfield = -1;
}

void StartUp() {
  ClearScreen();
  SetDrawTarget(kDrawTargetBack);
  SetSaveDefaults();
  hitSound = LoadSound(kHitSoundPath, 3, -1);
  ReadSaveFile();
}

void RunTopLevelLoop() {
  for (;;) {
    if (KitPumpMessages() != 0) return;
    if (ReadAllKeys(keyStates) != 0 || keyStates[kKeyEscape] != 0) return;
    const int choice = RunTitleMenu();
    if (quitRequested) return;
    if (choice == kChoiceStart) {
      RunSideSelect();
      if (quitRequested) return;
      RunSession();
      ReleaseSessionAssets();
      if (quitRequested) return;
    }
    if (choice == kChoiceQuit) {
      quitRequested = 1;
      return;
    }
  }
}

}  // namespace

int GameMain(int width, int height) {
  ResetProgramState();
  KitSetWindowTitle(kWindowTitle);
  KitSetRunInBackground(1);
  KitSetLogEnabled(0);
  KitSetArchiveKey(FUZEPOP_ARCHIVE_KEY);
  KitSetScreenMode(width, height, 32, 60);
  ChangeWindowMode(1);
  KitSetStateHash(GameRecordsHash);
  if (KitInit() < 0) return -1;

  StartUp();
  RunTopLevelLoop();

  // Slots already released after the last session are skipped.
  ReleaseSessionAssets();
  KitEnd();
  return 0;
}
