// Types out one talk line over the frozen playfield, with fast-forward (Z or
// Enter), hiding (W), skipping (Q) and the blinking next marker.
#include "session/talk_engine.h"

#include <algorithm>

#include "base/program_state.h"
#include "base/services.h"
#include "base/session_state.h"
#include "kit/kit.h"
#include "kit/scancodes.h"
#include "playfield/playfield.h"
#include "session/session_internal.h"

TalkSlot talkSlots[kTalkSlotCount];
int talkSkipRequested = 0;

namespace {

constexpr int kRevealAfterMillis = 300;
constexpr int kMarkerBlinkMillis = 500;
constexpr int kRightPictureX = 320;
constexpr int kWindowY = 300;
constexpr int kMarkerX = 590;
constexpr int kMarkerY = 420;
constexpr int kSlotX = 10;
constexpr int kSlotY[kTalkSlotCount] = {312, 364, 412};

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int CharacterCount(const char* text) {
  int count = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (!IsContinuationByte(*p)) ++count;
  }
  return count;
}

// Copies the first `characters` characters of text into the slot, whole
// characters only and never past the slot's end.
void ShowPrefix(TalkSlot& slot, const char* text, int characters) {
  int length = 0;
  int seen = 0;
  while (text[length] != '\0') {
    int next = length + 1;
    while (IsContinuationByte(text[next])) ++next;
    if (seen == characters || next >= kTalkSlotBytes) break;
    length = next;
    ++seen;
  }
  std::copy(text, text + length, slot.text);
  slot.text[length] = '\0';
}

int LoadIf(bool needed, const char* path) {
  return needed && path != nullptr ? LoadImage(path) : -1;
}

void DrawPicture(int x, int mode, int image) {
  if (mode == kPictureNone) return;
  if (mode == kPictureDimmed) SetBright(128, 128, 128);
  DrawImage(x, 0, image, 1);
  if (mode == kPictureDimmed) SetBright(255, 255, 255);
}

struct LinePictures {
  int leftMode, left, rightMode, right;
};

void DrawStillAndPictures(const LinePictures& pictures) {
  DrawImage(0, 0, session.frozenPlayfield, 1);
  DrawPicture(0, pictures.leftMode, pictures.left);
  DrawPicture(kRightPictureX, pictures.rightMode, pictures.right);
}

void DrawSlots(int lineNumber) {
  SetFontFace(kFontFace);
  for (int i = 0; i < lineNumber; ++i) {
    const TalkSlot& slot = talkSlots[i];
    SetFontSize(slot.fontSize);
    DrawText(kSlotX, kSlotY[i], slot.text, MakeColor(slot.r, slot.g, slot.b), 0);
  }
}

// The line typed out, one more character every `interval` frames.
struct Typing {
  const char* text;
  int characters;
  int interval;
  int revealed = 1;
  int framesSinceStep = 0;
  bool done = false;
};

void TypeOn(Typing& typing, TalkSlot& slot) {
  if (typing.framesSinceStep >= typing.interval) {
    if (typing.revealed <= typing.characters && !typing.done) {
      ShowPrefix(slot, typing.text, typing.revealed);
      ++typing.revealed;
    } else {
      typing.done = true;
    }
    typing.framesSinceStep = 0;
  }
  ++typing.framesSinceStep;
}

// The end-of-page marker, blinking every kMarkerBlinkMillis.
struct Marker {
  int image;
  int toggledAt;
  bool off = false;
};

void DrawBlinkingMarker(Marker& marker) {
  if (Millis() - marker.toggledAt > kMarkerBlinkMillis) {
    marker.off = !marker.off;
    marker.toggledAt = Millis();
  }
  if (!marker.off) DrawImage(kMarkerX, kMarkerY, marker.image, 1);
}

// Esc (quit) or Q (skip the rest of the scene) ends the line at once.
bool StopRequested() {
  if (KeyDown(kKeyEscape)) {
    quitRequested = 1;
    return true;
  }
  if (KeyPressedOnce(kKeyQ)) {
    talkSkipRequested = 1;
    return true;
  }
  return false;
}

}  // namespace

void ShowTalkLine(int lineNumber, const char* text, int waitForInput, int interval, int showWindow,
                  int leftMode, const char* leftPicture, int rightMode, const char* rightPicture,
                  int fontSize, int r, int g, int b, int endOfPage) {
  // The game's rules read both pads here and drop the answers; the reads only
  // mark the frame's quick taps as seen (kit/backend/input_latch.cpp), as any read does.
  PadState(1);
  PadState(2);
  lineNumber = std::clamp(lineNumber, 1, kTalkSlotCount);
  if (text == nullptr) text = "";
  TalkSlot& slot = talkSlots[lineNumber - 1];
  slot.fontSize = fontSize;
  slot.r = r;
  slot.g = g;
  slot.b = b;

  const int window = LoadIf(showWindow != 0, kTalkWindowPath);
  const LinePictures pictures{leftMode, LoadIf(leftMode != kPictureNone, leftPicture), rightMode,
                              LoadIf(rightMode != kPictureNone, rightPicture)};
  const int markerImage = LoadIf(endOfPage != 0, kTalkMarkerPath);

  Typing typing{text, CharacterCount(text), interval};
  const int start = Millis();
  Marker marker{markerImage, Millis()};
  bool hidden = false;
  while (KitPumpMessages() == 0) {
    // Read and dropped again at the top of each frame, as the rules have it.
    PadState(1);
    PadState(2);
    ClearScreen();
    if (StopRequested()) break;
    if (KeyPressedOnce(kKeyW)) hidden = !hidden;
    if (hidden) {
      // The typing waits while the player looks at the pictures, and so does
      // the settings overlay: no readout over them and no volume change.
      DrawStillAndPictures(pictures);
      PresentFrame();
      continue;
    }

    UpdateBothBombButtons();
    // One confirm per frame: it either reveals the line or, once the line is
    // done, dismisses it; a press that reveals is used up.
    bool confirm = ConfirmPressed(ConfirmRule::kSessionScreen);
    if (confirm && !typing.done && Millis() - start > kRevealAfterMillis) {
      ShowPrefix(slot, text, typing.characters);
      typing.done = true;
      confirm = false;
    }

    DrawStillAndPictures(pictures);
    if (window != -1) DrawImage(0, kWindowY, window, 1);
    TypeOn(typing, slot);
    DrawSlots(lineNumber);
    if (endOfPage != 0 && waitForInput != 0 && typing.done) DrawBlinkingMarker(marker);
    EndScreenFrame();

    if (typing.done && (waitForInput == 0 || confirm)) break;
  }

  ReleaseHandle(window);
  ReleaseHandle(pictures.left);
  ReleaseHandle(pictures.right);
  ReleaseHandle(markerImage);
  if (endOfPage != 0) ClearTalkSlots();
}

void ClearTalkSlots() {
  for (TalkSlot& slot : talkSlots) slot.text[0] = '\0';
}
