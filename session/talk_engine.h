// The talk engine: one line of a talk scene at a time over the frozen
// playfield.
#pragma once

// A line holds at most 31 full-width characters (62 bytes in the two-byte
// code page the lines are written for). We keep the text as UTF-8, where such
// a character takes up to 4 bytes, so the slot is sized for that.
constexpr int kTalkLineMaxChars = 31;
constexpr int kTalkSlotBytes = kTalkLineMaxChars * 4 + 1;
constexpr int kTalkSlotCount = 3;

// Picture modes.
constexpr int kPictureNone = 0;
constexpr int kPictureLit = 1;
constexpr int kPictureDimmed = 2;

constexpr char kTalkWindowPath[] = "cg/kirane/talk/mes_win.png";
constexpr char kTalkMarkerPath[] = "cg/kirane/talk/next_m.png";
constexpr char kDemoNoticePath[] = "cg/sys/taiken.png";

struct TalkSlot {
  char text[kTalkSlotBytes];
  int fontSize;
  int r, g, b;
};

extern TalkSlot talkSlots[kTalkSlotCount];
extern int talkSkipRequested;  // set by Q; the script stops after the current line

// Shows one line in slot lineNumber (1..3) and returns when it is done; see
// TalkLine (session/talk_script.h) for the arguments.
void ShowTalkLine(int lineNumber, const char* text, int waitForInput, int interval, int showWindow,
                  int leftMode, const char* leftPicture, int rightMode, const char* rightPicture,
                  int fontSize, int r, int g, int b, int endOfPage);
// Empties every slot, as the end of a page does.
void ClearTalkSlots();
