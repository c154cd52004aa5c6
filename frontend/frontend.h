// The screens before a game: the title menu and the side select.
#pragma once

// ---- title menu ---------------------------------------------------------------------
constexpr char kMenuImagePath[] = "cg/sys/mainmenu.png";
constexpr char kStartSoundPath[] = "sound/sys/start.wav";
constexpr char kEndSoundPath[] = "sound/sys/end.wav";
constexpr char kTitleMusicPath[] = "music/title.mp3";

// State of one run of the title (reset on every entry).
struct TitleMenuState {
  int menuItem;       // 1 start, 2 quit
  int menuItemCount;  // 2
  int menuBlink;      // the highlight flashes white every second frame
  int menuStartTime;  // Millis at entry
  int padUpHeld[2];   // frames up has been held on pad 1 and pad 2
  int padDownHeld[2];
};
extern TitleMenuState titleMenu;

// 1 start a game, 2 quit, 0 the window was closed or Esc pressed.
int RunTitleMenu();

// ---- side select --------------------------------------------------------------------
constexpr int kDriftSpriteCount = 25;

// The pictures of one side of the side select.
struct SideSelectPictures {
  const char* back;     // drawn first, opaque
  const char* spriteA;  // sprites of variant 0
  const char* spriteB;  // sprites of variant 1 or 2
  const char* frame;    // over the sprites, with transparency
};
extern const SideSelectPictures kSideSelectPictures[2];

// Has the side select's pictures decoded ahead, while the title is shown.
void PrefetchSideSelectPictures();

// A small picture falling in a zig-zag over the side's half of the screen.
struct DriftSprite {
  int x;
  int y;
  int baseX;    // centre of the sway
  int turnY;    // height where it started falling or last turned
  int respawn;  // 1: place anew at the start of the next frame
  int dy;       // 1..5 pixels per frame
  int phase;    // 0 right, 1 falling, 2 left, 3 or 4 falling
  int variant;  // 0 first picture, otherwise the second
  int placed;   // 0 until placed once since the last reset
};

struct SideSelectState {
  int selectedSide;
  int selectStartTime;
  DriftSprite driftSprites[kDriftSpriteCount];
};
extern SideSelectState sideSelect;

// Stores the chosen side in session.side and returns it.
int RunSideSelect();
