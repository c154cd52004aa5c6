// The talk engine on the virtual clock (every frame lasts 32 ms, so frame
// numbers stand for times): typing pace, fast-forward and dismissal, hiding,
// skipping and quitting a scene, the picture-only page, and picture
// lifetimes; the opening scene's pictures asked for ahead, while the prologue
// runs. Also saves one page of every scene for review.
#include "session/talk_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/program_state.h"
#include "kit/image_prefetch.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/scancodes.h"
#include "session/talk_scenes.h"
#include "session/talk_script.h"
#include "tests/session_fixture.h"
#include "tests/support/headless_game.h"

namespace {

constexpr TalkColour kRedText{255, 0, 0};
constexpr int kFrameLimit = 2000;

int Characters(const char* text) {
  int count = 0;
  for (const char* p = text; *p != '\0'; ++p) count += (*p & 0xC0) != 0x80;
  return count;
}

// The first n characters of a run of distinct kana.
std::string Kana(int n) {
  const std::string all = "あいうえおかきくけこさしすせそたちつてとなにぬねの";
  return all.substr(0, 3 * n);
}

class TalkEngineTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    session.frozenPlayfield = SolidImage(kLogicalWidth, kLogicalHeight, kBlue);
    std::memset(talkSlots, 0, sizeof talkSlots);
    talkSkipRequested = 0;
  }
  void TearDown() override {
    SessionFixture::TearDown();
    HeadlessReleaseAllKeys();
    ReleaseHandle(session.frozenPlayfield);
  }

  // Runs body with onFrame called at every presented frame (1 for the
  // first); returns the number of frames presented. A run past the limit
  // fails and is ended by closing the window.
  int Frames(const std::function<void()>& body, const std::function<void(int)>& onFrame) {
    int frames = 0;
    HeadlessSetFrameHook([&](int) {
      ++frames;
      onFrame(frames);
      if (frames == kFrameLimit) {
        ADD_FAILURE() << "still running after " << kFrameLimit << " frames";
        HeadlessCloseWindow();
      }
    });
    body();
    HeadlessSetFrameHook(nullptr);
    return frames;
  }

  static void Play(const TalkLine& line) { PlayTalkScript(std::span(&line, 1)); }

  // Red text in slot 1's band.
  static bool SlotOneTextShown() {
    for (int y = 312; y < 340; ++y) {
      for (int x = 10; x < 400; ++x) {
        if (HeadlessPixel(x, y) == kRed) return true;
      }
    }
    return false;
  }
};

// With interval i, character n shows in frame n * i + 1 and the line is done
// i frames after its last character.
TEST_F(TalkEngineTest, TypingShowsOneCharacterPerIntervalAndEndsOneIntervalAfterTheLast) {
  struct Case {
    int interval;
    int characters;
    int frames;
  };
  for (const Case& c : {Case{10, 10, 111}, Case{2, 5, 13}, Case{1, 3, 5}}) {
    SCOPED_TRACE(c.interval);
    std::memset(talkSlots, 0, sizeof talkSlots);
    const std::string text = Kana(c.characters);
    std::vector<int> shown;
    const int frames =
        Frames([&] { Play(Styled(Line(1, kRedText, kNoPictures, text.c_str()), 24, c.interval)); },
               [&](int) { shown.push_back(Characters(talkSlots[0].text)); });
    EXPECT_EQ(frames, c.frames);
    for (int n = 1; n <= c.characters; ++n) {
      EXPECT_EQ(shown[n * c.interval], n)
          << "character " << n << " in frame " << n * c.interval + 1;
      EXPECT_EQ(shown[n * c.interval - 1], n - 1);
    }
    EXPECT_EQ(shown.back(), c.characters) << "the line stays whole to its last frame";
  }
}

// A press in the first 300 ms (frame 6, 160 ms) does nothing; the next
// (frame 15, 448 ms) shows the whole line; only a further press (frame 19)
// dismisses it. The input goes down in one frame's hook and is seen by the
// next frame.
TEST_F(TalkEngineTest, ConfirmAfter300MsRevealsTheLineAndOnlyAFurtherPressDismissesIt) {
  struct Input {
    const char* what;
    std::function<void(bool)> set;
  };
  const Input inputs[] = {
      {"Z", [](bool down) { HeadlessSetKey(kKeyZ, down); }},
      {"Enter", [](bool down) { HeadlessSetKey(kKeyEnter, down); }},
      {"pad 2", [](bool down) { HeadlessSetPad(2, down ? kPadBomb : 0); }},
  };
  const std::string text = Kana(20);
  for (const Input& input : inputs) {
    SCOPED_TRACE(input.what);
    std::vector<int> shown;
    const int frames = Frames([&] { Play(PageEnd(1, kRedText, kNoPictures, text.c_str())); },
                              [&](int frame) {
                                shown.push_back(Characters(talkSlots[0].text));
                                input.set(frame == 5 || frame == 14 || frame == 18);
                              });
    ASSERT_GE(shown.size(), 15u);
    EXPECT_EQ(shown[13], 6) << "frame 14: still typing at its pace";
    EXPECT_EQ(shown[14], 20) << "frame 15: the whole line";
    EXPECT_EQ(frames, 19) << "dismissed by the press after the revealing one";
    EXPECT_STREQ(talkSlots[0].text, "") << "the end of the page clears the slots";
    input.set(false);
  }
}

// W at frame 7 hides the window and text until W again at frame 27; the
// pictures stay over the still playfield and the typing picks up where it
// stopped: without the hidden frames the run is the same as an unhidden one.
TEST_F(TalkEngineTest, HidingStopsTheTypingAndShowsOnlyThePictures) {
  const std::string text = Kana(10);
  const TalkLine line = Line(1, kRedText, LeftOnly(kDemoNoticePath), text.c_str());
  struct Frame {
    int characters;
    bool textShown;
  };
  auto run = [&](int hideAt, int showAt) {
    std::memset(talkSlots, 0, sizeof talkSlots);
    std::vector<Frame> frames;
    Frames([&] { Play(line); },
           [&](int frame) {
             frames.push_back({Characters(talkSlots[0].text), SlotOneTextShown()});
             HeadlessSetKey(kKeyW, frame == hideAt || frame == showAt);
           });
    return frames;
  };
  const std::vector<Frame> plain = run(0, 0);
  const std::vector<Frame> hidden = run(6, 26);

  ASSERT_EQ(hidden.size(), plain.size() + 20);
  std::vector<int> visibleCounts;
  for (size_t i = 0; i < hidden.size(); ++i) {
    const int frame = static_cast<int>(i) + 1;
    if (frame >= 7 && frame <= 26) {
      EXPECT_FALSE(hidden[i].textShown) << "frame " << frame;
      EXPECT_EQ(hidden[i].characters, hidden[5].characters) << "frame " << frame;
      EXPECT_NE(HeadlessPixel(5, 5), kBlue) << "the picture is still drawn";
    } else {
      visibleCounts.push_back(hidden[i].characters);
    }
  }
  std::vector<int> plainCounts;
  for (const Frame& f : plain) plainCounts.push_back(f.characters);
  EXPECT_EQ(visibleCounts, plainCounts);
  EXPECT_TRUE(hidden.back().textShown);
}

// Q ends the whole scene and the next one plays to its end; Esc ends the
// scene and asks to quit; with the window closed every line returns at once.
// No picture outlives its line, and no text its scene: the next scene shows
// only its own lines from its first frame.
TEST_F(TalkEngineTest, SkipQuitAndClosedWindowEndTheSceneAndReleaseItsPictures) {
  struct Case {
    const char* what;
    std::function<void(int frame)> act;
    int quit;
  };
  const Case cases[] = {
      {"Q", [](int frame) { HeadlessSetKey(kKeyQ, frame == 3); }, 0},
      {"Esc", [](int frame) { HeadlessSetKey(kKeyEscape, frame == 3); }, 1},
      {"closed window",
       [](int frame) {
         if (frame == 3) HeadlessCloseWindow();
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    quitRequested = 0;
    const int live = KitLiveImageCount();
    EXPECT_EQ(Frames([] { RunStageTalkScene(0, 0); }, c.act), 3);
    for (const TalkSlot& slot : talkSlots) EXPECT_STREQ(slot.text, "");
    EXPECT_EQ(talkSkipRequested, 0);
    EXPECT_EQ(quitRequested, c.quit);
    EXPECT_EQ(KitLiveImageCount(), live);
    HeadlessReleaseAllKeys();
  }
  HeadlessReset();  // the window open again
  quitRequested = 0;

  // The next scene, Z tapped every 12th frame: every line is seen whole.
  const std::span<const TalkLine> next = sovaScenes.laserTutorial;
  std::set<std::string> seen;
  const int live = KitLiveImageCount();
  Frames([] { RunStageTalkScene(1, 1); },
         [&](int frame) {
           for (const TalkSlot& slot : talkSlots) seen.insert(slot.text);
           HeadlessSetKey(kKeyZ, frame % 12 == 0);
         });
  for (const TalkLine& line : next) EXPECT_TRUE(seen.count(line.text)) << line.text;
  const auto ownLine = [&](const std::string& text) {
    return std::any_of(next.begin(), next.end(), [&](const TalkLine& line) {
      return std::string(line.text).starts_with(text);
    });
  };
  for (const std::string& text : seen) EXPECT_TRUE(ownLine(text)) << "shown: " << text;
  EXPECT_EQ(quitRequested, 0);
  EXPECT_EQ(KitLiveImageCount(), live);
}

// A page of a picture alone still waits for the confirm, with the next
// marker blinking every 500 ms.
TEST_F(TalkEngineTest, PictureOnlyPageWaitsWithTheBlinkingMarker) {
  const int live = KitLiveImageCount();
  std::vector<uint32_t> marker;  // a fingerprint of the marker's corner per frame
  const int frames = Frames([] { Play(PicturePage(kDemoNoticePath, 1)); },
                            [&](int frame) {
                              uint32_t sum = 0;
                              for (int y = 420; y < 480; ++y) {
                                for (int x = 590; x < 640; ++x)
                                  sum = sum * 31 + HeadlessPixel(x, y);
                              }
                              marker.push_back(sum);
                              HeadlessSetKey(kKeyZ, frame == 80);
                            });
  EXPECT_EQ(frames, 81) << "returns only on the confirm";
  std::vector<int> flips;
  for (size_t i = 3; i < marker.size(); ++i) {
    if (marker[i] != marker[i - 1]) flips.push_back(static_cast<int>(i));
  }
  ASSERT_GE(flips.size(), 4u) << "the marker blinks";
  for (size_t i = 1; i < flips.size(); ++i) {
    EXPECT_NEAR(flips[i] - flips[i - 1], 16, 1) << "about 500 ms apart";
  }
  EXPECT_EQ(KitLiveImageCount(), live);
}

// A line longer than its slot shows whole characters up to the slot's end
// and never writes past it; a line number out of 1..3 goes to the nearest
// slot; a missing text is an empty line.
TEST_F(TalkEngineTest, OverlongLinesAndBadArgumentsFallBackCleanly) {
  std::string overlong;
  for (int i = 0; i < 3; ++i) overlong += Kana(25);
  struct Case {
    const char* what;
    int lineNumber;
    const char* text;
    int slot;
    std::string shown;
  };
  const int fitting = (kTalkSlotBytes - 1) / 3;
  const Case cases[] = {
      {"overlong", 1, overlong.c_str(), 0, overlong.substr(0, 3 * fitting)},
      {"line number 0", 0, "あ", 0, "あ"},
      {"line number 9", 9, "あ", 2, "あ"},
      {"no text", 2, nullptr, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(talkSlots, 0, sizeof talkSlots);
    Frames(
        [&] {
          ShowTalkLine(c.lineNumber, c.text, 0, 1, 0, 0, nullptr, 0, nullptr, 24, 255, 0, 0, 0);
        },
        [](int) {});
    EXPECT_EQ(talkSlots[c.slot].text, c.shown);
  }
}

// One page of every scene, saved when its last line is whole, for review.
TEST_F(TalkEngineTest, SavesOnePageOfEveryScene) {
  const std::filesystem::path dir =
      std::filesystem::path(FUZEPOP_ASSET_DIR).parent_path() / "artefacts" / "talk";
  std::filesystem::create_directories(dir);
  struct Shot {
    const char* name;
    int side;
    std::span<const TalkLine> script;
    std::function<void()> play;
    int page;  // 1-based
  };
  const Shot shots[] = {
      {"kirane_opening", 0, kiraneScenes.opening, [] { RunStageTalkScene(0, 0); }, 3},
      {"kirane_laser", 0, kiraneScenes.laserTutorial, [] { RunStageTalkScene(0, 1); }, 1},
      {"kirane_boss", 0, kiraneScenes.boss, [] { RunStageTalkScene(0, 5); }, 6},
      {"kirane_final", 0, kiraneScenes.finale, [] { RunFinalTalkScene(0); }, 10},
      {"sova_opening", 1, sovaScenes.opening, [] { RunStageTalkScene(1, 0); }, 1},
      {"sova_laser", 1, sovaScenes.laserTutorial, [] { RunStageTalkScene(1, 1); }, 2},
      {"sova_boss", 1, sovaScenes.boss, [] { RunStageTalkScene(1, 5); }, 5},
      {"sova_final", 1, sovaScenes.finale, [] { RunFinalTalkScene(1); }, 9},
  };
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.name);
    // The last line of the page.
    int page = 1;
    const TalkLine* last = nullptr;
    for (const TalkLine& line : shot.script) {
      if (page == shot.page && line.endOfPage == 1) last = &line;
      page += line.endOfPage;
    }
    ASSERT_NE(last, nullptr);
    bool saved = false;
    Frames(shot.play, [&](int frame) {
      if (!saved && std::strcmp(talkSlots[last->lineNumber - 1].text, last->text) == 0) {
        const std::string path = (dir / (std::string(shot.name) + ".png")).string();
        EXPECT_TRUE(HeadlessSavePng(path.c_str()));
        saved = true;
      }
      HeadlessSetKey(kKeyQ, saved);
      HeadlessSetKey(kKeyZ, !saved && frame % 12 == 0);
    });
    EXPECT_TRUE(saved);
    HeadlessReleaseAllKeys();
  }
}

// The prologue's frames decode the opening scene's pictures (the browser in
// their idle time, natively a second thread), so that its first lines find
// them ready rather than decoding them in the frame that shows them.
TEST(TalkPrefetchTest, TheOpeningScenesPicturesAreAskedForWhileThePrologueRuns) {
  std::set<std::string> pictures;
  for (const TalkLine& line : kiraneScenes.opening) {
    for (const char* path : {line.leftPicture, line.rightPicture}) {
      if (path != nullptr) pictures.insert(path);
    }
  }
  ASSERT_FALSE(pictures.empty());
  size_t taken = 0;
  RunHeadlessGame([&](int frame) {
    if (frame == 40 || frame == 80) TapKey(kKeyZ);  // the title, then side 0
    if (frame < 150) return;                        // the prologue scrolls from about 90 to 330
    for (const std::string& path : pictures) {
      kit::Surface image;
      bool ok = false;
      if (kit::TakePrefetchedImage(path.c_str(), image, ok) && ok) ++taken;
    }
    HeadlessCloseWindow();
  });
  EXPECT_EQ(taken, pictures.size());
}

}  // namespace
