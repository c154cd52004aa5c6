// Scene scripts: rows of ShowTalkLine arguments, built to read as a
// screenplay, and the four scenes of each side.
#pragma once

#include <span>

#include "session/talk_engine.h"

struct TalkColour {
  int r, g, b;
};

// One row of a scene script: the arguments of one ShowTalkLine call.
struct TalkLine {
  int lineNumber;
  const char* text;
  TalkColour colour;
  int leftMode = kPictureNone;
  const char* leftPicture = nullptr;
  int rightMode = kPictureNone;
  const char* rightPicture = nullptr;
  int waitForInput = 0;
  int endOfPage = 0;
  int interval = 2;  // frames between characters: 1 fast, 2 normal, 10 slow
  int showWindow = 1;
  int fontSize = 24;
};

// Plays the rows in order; stops after the row during which the player
// quit or skipped. Either way talkSkipRequested is 0 and every slot empty
// afterwards.
void PlayTalkScript(std::span<const TalkLine> script);

// Who is shown beside a line of speech.
struct TalkPictures {
  int leftMode;
  const char* left;
  int rightMode;
  const char* right;
};

constexpr TalkPictures LeftOnly(const char* left) {
  return {kPictureLit, left, kPictureNone, nullptr};
}
// Two characters facing each other: the speaker lit, the listener dimmed.
constexpr TalkPictures LeftSpeaks(const char* left, const char* right) {
  return {kPictureLit, left, kPictureDimmed, right};
}
constexpr TalkPictures RightSpeaks(const char* left, const char* right) {
  return {kPictureDimmed, left, kPictureLit, right};
}

// A line that does not end its page.
constexpr TalkLine Line(int lineNumber, TalkColour colour, TalkPictures pictures,
                        const char* text) {
  return {lineNumber,         text,          colour, pictures.leftMode, pictures.left,
          pictures.rightMode, pictures.right};
}
// The last line of a page: it waits for the confirm with the next marker.
constexpr TalkLine PageEnd(int lineNumber, TalkColour colour, TalkPictures pictures,
                           const char* text) {
  TalkLine line = Line(lineNumber, colour, pictures, text);
  line.waitForInput = 1;
  line.endOfPage = 1;
  return line;
}
// The same line in another size and pace (a shout, a sound, a pause).
constexpr TalkLine Styled(TalkLine line, int fontSize, int interval) {
  line.fontSize = fontSize;
  line.interval = interval;
  return line;
}
// A line that waits for the confirm without ending its page (no marker).
constexpr TalkLine Paused(TalkLine line) {
  line.waitForInput = 1;
  return line;
}
constexpr TalkPictures kNoPictures{kPictureNone, nullptr, kPictureNone, nullptr};
constexpr TalkPictures RightOnly(const char* right) {
  return {kPictureNone, nullptr, kPictureLit, right};
}
// A page of one picture and nothing else (no window, no text).
constexpr TalkLine PicturePage(const char* picture, int interval) {
  TalkLine line = PageEnd(1, {0, 0, 0}, LeftOnly(picture), "");
  line.showWindow = 0;
  line.interval = interval;
  return line;
}

// The four scenes of a side, in the order they play.
struct TalkScenes {
  std::span<const TalkLine> opening;        // stage 0, after the prologue
  std::span<const TalkLine> laserTutorial;  // stage 1
  std::span<const TalkLine> boss;           // the last stage
  std::span<const TalkLine> finale;         // after the last stage is cleared
};

extern const TalkScenes kiraneScenes;
extern const TalkScenes sovaScenes;
