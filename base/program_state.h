// Program-wide state shared by every screen.
#pragma once

extern int quitRequested;
extern int hitSound;  // the menus' click, loaded once at start
extern unsigned char keyStates[256];
extern int keyWasDown[256];

// True only in the first frame in which the key is seen down.
bool KeyPressedOnce(int scanCode);

// Logical screen every frame is drawn at.
constexpr int kLogicalWidth = 640;
constexpr int kLogicalHeight = 480;
