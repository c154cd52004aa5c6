// The eight scene scripts against their fixed shape (pages, lines, pictures,
// fonts, pace, waits) and every line against the text rules: full-width
// characters that fit the two-byte slot and the screen, speeches opened with
// the speaker's name and 「 in the speaker's colour, closed with 」 on the
// page, continuation lines indented.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "session/talk_script.h"

namespace {

// Short aliases for the three picture modes, so the scene tables below stay within one line each.
constexpr int kLit = kPictureLit;
constexpr int kDim = kPictureDimmed;
constexpr int kNone = kPictureNone;

// Pictures a page (or, with line > 0, one line of it) must show; "" is no
// picture, "*" any picture of the scene's allowed ones for that side.
struct Pin {
  int page;  // 1-based
  // 0 makes the pin hold for every line of its page; any other value holds only for that line
  // number within the page.
  int line;  // 0 = every line of the page
  int leftMode;
  std::string left;
  int rightMode;
  std::string right;
};

// A page whose lines are not at size 24, pace 2, with the window.
struct PageStyle {
  // The 1-based page number this style replaces the default of size 24, pace 2 and window shown
  // for.
  int page;
  int fontSize;
  int interval;
  int showWindow;
};

struct SceneShape {
  const char* name;
  std::span<const TalkLine> script;
  // Expected line count of each page in order, so its size is also the expected page count.
  std::vector<int> linesPerPage;
  std::vector<Pin> pins;
  std::vector<std::string> allowedLeft = {};   // for unpinned pages ("" = none)
  std::vector<std::string> allowedRight = {};  // likewise
  std::vector<PageStyle> styles = {};
  // Page numbers start at 1, so the default 0 matches no page and no first line is expected to
  // pause.
  int pausedPage = 0;  // a page whose first line waits without the marker
};

const std::string K = "cg/kirane/talk/";
const std::string S = "cg/sova/talk/";

std::vector<SceneShape> Shapes() {
  const std::string tomeri1 = K + "tomeri1.png";
  const std::string tomeri2 = K + "tomeri2.png";
  const std::string tomeri3 = K + "tomeri3.png";
  const std::string kisora1 = S + "kisora1.png";
  const std::string kisora3 = S + "kisora3.png";
  const std::string producer = S + "p1.png";
  const std::string nyoru1 = S + "nyoru1.png";
  const std::string nyoru4 = S + "nyoru4.png";
  const std::string wasuneStill = "cg/kirane/hcg/wasune1.png";
  const std::string nyoruStill = "cg/sova/hcg/nyoru1.png";
  const std::string notice = "cg/sys/taiken.png";
  const std::vector<std::string> tomeri = {tomeri1, tomeri2, tomeri3};
  const std::vector<std::string> wasune = {K + "wasune1.png", K + "wasune2.png", K + "wasune3.png"};
  const std::vector<std::string> kisora = {kisora1, S + "kisora2.png", kisora3, S + "kisora4.png"};
  const std::vector<std::string> nyoru = {nyoru1, S + "nyoru3.png", nyoru4};
  // The finale's right side may show the producer as well as the three nyoru pictures.
  std::vector<std::string> nyoruOrProducer = nyoru;
  nyoruOrProducer.push_back(producer);

  // Pages 8 to 12 of this finale show a single lit picture on the left with nothing on the right;
  // the loop below fills in pages 9 to 11 with the same still as page 8.
  std::vector<Pin> kiraneFinalePins = {{8, 0, kLit, wasuneStill, kNone, ""},
                                       {12, 0, kLit, notice, kNone, ""}};
  // Page 1 shows no pictures at all, pages 8 to 18 the still (added by the loop) and page 19 the
  // notice.
  std::vector<Pin> sovaFinalePins = {{1, 0, kNone, "", kNone, ""},
                                     {19, 0, kLit, notice, kNone, ""}};
  for (int page = 9; page <= 11; ++page) {
    kiraneFinalePins.push_back({page, 0, kLit, wasuneStill, kNone, ""});
  }
  for (int page = 8; page <= 18; ++page) {
    sovaFinalePins.push_back({page, 0, kLit, nyoruStill, kNone, ""});
  }

  // Fields follow SceneShape's order: name, script, lines per page, pins, allowed left, allowed
  // right, styles, paused page. A scene without pins, such as the kirane boss scene, must show an
  // allowed picture on both sides of every line.
  return {
      {"kirane opening",
       kiraneScenes.opening,
       {3, 3, 3},
       {{1, 0, kLit, tomeri2, kNone, ""},
        {2, 0, kLit, tomeri1, kNone, ""},
        {3, 0, kLit, tomeri1, kNone, ""}}},
      {"kirane laser tutorial",
       kiraneScenes.laserTutorial,
       {3, 3, 3},
       {{1, 0, kLit, tomeri1, kNone, ""},
        {2, 0, kLit, tomeri3, kNone, ""},
        {3, 0, kLit, tomeri1, kNone, ""}}},
      {"kirane boss", kiraneScenes.boss, {1, 2, 1, 2, 1, 3, 2, 1, 1}, {}, tomeri, wasune},
      {"kirane finale",
       kiraneScenes.finale,
       {1, 1, 1, 2, 2, 2, 2, 1, 1, 2, 1, 1},
       kiraneFinalePins,
       tomeri,
       wasune,
       {{9, 24, 1, 0}, {12, 24, 1, 0}},
       10},
      {"sova opening",
       sovaScenes.opening,
       {2, 1, 1, 3, 1, 2},
       {{1, 0, kDim, kisora1, kLit, producer},
        {2, 0, kLit, kisora1, kDim, producer},
        {3, 0, kLit, kisora1, kNone, ""},
        {4, 0, kLit, kisora3, kNone, ""},
        {5, 0, kLit, kisora3, kNone, ""},
        {6, 0, kLit, kisora1, kNone, ""}},
       {},
       {},
       {{3, 24, 10, 1}}},
      {"sova laser tutorial",
       sovaScenes.laserTutorial,
       {2, 3, 3},
       {{1, 0, kLit, kisora1, kNone, ""},
        {2, 0, kLit, kisora3, kNone, ""},
        {3, 0, kLit, kisora1, kNone, ""}}},
      {"sova boss",
       sovaScenes.boss,
       {1, 2, 3, 3, 3, 1, 2, 2, 2, 1},
       {{1, 0, kNone, "", kLit, nyoru4},
        {5, 1, kDim, "*", kLit, nyoru4},
        {5, 2, kDim, "*", kLit, nyoru1},
        {5, 3, kDim, "*", kLit, nyoru1}},
       kisora,
       nyoru,
       {{1, 48, 1, 1}}},
      {"sova finale",
       sovaScenes.finale,
       {1, 1, 2, 2, 1, 1, 1, 1, 3, 1, 2, 2, 1, 1, 1, 2, 2, 2, 1},
       sovaFinalePins,
       kisora,
       nyoruOrProducer,
       {{1, 72, 2, 1}, {2, 48, 2, 1}, {5, 48, 2, 1}, {8, 24, 2, 0}, {19, 24, 1, 0}}},
  };
}

// A null path becomes "", which is how a Pin and the allowed lists spell "no picture".
std::string PathOr(const char* path) { return path == nullptr ? "" : path; }

bool Contains(const std::vector<std::string>& set, const std::string& item) {
  for (const std::string& s : set) {
    if (s == item) return true;
  }
  return false;
}

// "*" accepts any picture in the scene's allowed list for that side; any other pinned value, ""
// included, must match exactly.
void ExpectPicture(const std::string& shown, const std::string& pinned,
                   const std::vector<std::string>& allowed) {
  if (pinned == "*") {
    EXPECT_TRUE(Contains(allowed, shown)) << shown;
  } else {
    EXPECT_EQ(shown, pinned);
  }
}

// The line in the two-byte code page; ok is false when a character has no
// form there.
struct Converted {
  bool ok;
  std::string bytes;
};
// Converts with iconv. If the converter can't be opened, it returns not ok with no bytes. If one
// character fails, ok is false and only the bytes written so far are kept.
Converted ToTwoByteCodePage(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return {false, ""};
  // iconv takes non-const char pointers, so the input is converted from a copy.
  std::string in = utf8;
  // Each UTF-8 character is at least one byte and becomes at most two, so twice the input size
  // always leaves room.
  std::string out(utf8.size() * 2 + 4, '\0');
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1);
  iconv_close(cd);
  // Trims the buffer to the bytes iconv wrote, which is its size less what is left unused.
  out.resize(out.size() - outLeft);
  return {ok, out};
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), which gives one count per
// character: "あい" is 6 bytes and 2 characters.
int Characters(const std::string& utf8) {
  int count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool SameColour(TalkColour a, TalkColour b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// A speaker's lines must open with the name and 「, and must be in this colour.
struct Speaker {
  std::string name;
  TalkColour colour;
  // With two pictures shown, the lead's is the lit left one and the other speaker's the lit right
  // one.
  bool lead;  // shown on the left
};
const std::vector<Speaker> kSpeakers = {
    {"トメリ", {255, 0, 0}, true},        {"ワスネ", {255, 255, 255}, false},
    {"キソラ", {255, 128, 255}, true},    {"ニョル", {255, 0, 128}, false},
    {"プロデューサー", {0, 0, 0}, false},
};

// Checks each scene's page cuts, per-page style, waits and pictures against its SceneShape.
TEST(TalkScriptsTest, EveryScenePlaysItsPagesPicturesFontsPaceAndWaits) {
  for (const SceneShape& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    // Cut the script into pages at its end-of-page lines.
    std::vector<std::vector<const TalkLine*>> pages(1);
    for (const TalkLine& line : shape.script) {
      pages.back().push_back(&line);
      if (line.endOfPage == 1) pages.emplace_back();
    }
    EXPECT_TRUE(pages.back().empty()) << "the last line ends a page";
    pages.pop_back();
    std::vector<int> linesPerPage;
    for (const auto& page : pages) linesPerPage.push_back(static_cast<int>(page.size()));
    EXPECT_EQ(linesPerPage, shape.linesPerPage);

    for (size_t p = 0; p < pages.size(); ++p) {
      const int pageNumber = static_cast<int>(p) + 1;
      // A page's style is the default unless a PageStyle names its number; if two name the same
      // page, the later one wins.
      PageStyle style{pageNumber, 24, 2, 1};
      for (const PageStyle& s : shape.styles) {
        if (s.page == pageNumber) style = s;
      }
      for (size_t i = 0; i < pages[p].size(); ++i) {
        const TalkLine& line = *pages[p][i];
        const int lineInPage = static_cast<int>(i) + 1;
        SCOPED_TRACE(testing::Message() << "page " << pageNumber << " line " << lineInPage);
        EXPECT_EQ(line.lineNumber, lineInPage);
        EXPECT_EQ(line.fontSize, style.fontSize);
        EXPECT_EQ(line.interval, style.interval);
        EXPECT_EQ(line.showWindow, style.showWindow);
        const bool last = i + 1 == pages[p].size();
        EXPECT_EQ(line.endOfPage, last ? 1 : 0);
        const bool paused = pageNumber == shape.pausedPage && i == 0;
        // Only the last line of a page waits for input, plus the first line of the paused page.
        EXPECT_EQ(line.waitForInput, last || paused ? 1 : 0);

        bool pinned = false;
        // Every matching pin is checked, so a page-wide pin and a line pin can both apply to one
        // line.
        for (const Pin& pin : shape.pins) {
          if (pin.page != pageNumber || (pin.line != 0 && pin.line != lineInPage)) continue;
          pinned = true;
          EXPECT_EQ(line.leftMode, pin.leftMode);
          EXPECT_EQ(line.rightMode, pin.rightMode);
          ExpectPicture(PathOr(line.leftPicture), pin.left, shape.allowedLeft);
          ExpectPicture(PathOr(line.rightPicture), pin.right, shape.allowedRight);
        }
        // A line no pin covers must show a picture on both sides, each from that side's allowed
        // list.
        if (!pinned) {
          EXPECT_NE(line.leftMode, kNone);
          EXPECT_NE(line.rightMode, kNone);
          EXPECT_TRUE(Contains(shape.allowedLeft, PathOr(line.leftPicture)))
              << PathOr(line.leftPicture);
          EXPECT_TRUE(Contains(shape.allowedRight, PathOr(line.rightPicture)))
              << PathOr(line.rightPicture);
        }
      }
    }
  }
}

TEST(TalkScriptsTest, EveryLineIsFullWidthFitsItsSlotAndSpeaksInItsSpeakersVoice) {
  for (const SceneShape& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    // Holds the open speech's speaker across lines until a line ends with 」.
    const Speaker* speaking = nullptr;  // inside a speech
    for (const TalkLine& line : shape.script) {
      const std::string text = line.text;
      SCOPED_TRACE(text);
      const Converted converted = ToTwoByteCodePage(text);
      ASSERT_TRUE(converted.ok) << "every character has a two-byte form";
      // Two bytes per character means no one-byte (half-width) character: 10 characters must give
      // 20 bytes.
      EXPECT_EQ(converted.bytes.size(), 2u * Characters(text)) << "no one-byte characters";
      // Under 64 bytes leaves the last byte of the slot for the terminator.
      EXPECT_LT(converted.bytes.size(), 64u) << "fits the 64-byte slot with its terminator";
      EXPECT_LE(Characters(text), kTalkLineMaxChars);
      // A 10-pixel margin plus one font size per character: 26 characters at size 24 take 634
      // pixels and fit.
      EXPECT_LE(10 + Characters(text) * line.fontSize, 640) << "fits the screen";

      // An empty line may not fall inside an open speech.
      if (text.empty()) {
        EXPECT_EQ(speaking, nullptr);
        continue;
      }
      if (speaking == nullptr) {
        for (const Speaker& speaker : kSpeakers) {
          // A line that opens a speech must start with a known speaker's name followed at once by
          // 「.
          if (StartsWith(text, speaker.name + "「")) speaking = &speaker;
        }
        if (speaking == nullptr) {
          // Narration and sounds carry no brackets.
          EXPECT_EQ(text.find("「"), std::string::npos);
          EXPECT_EQ(text.find("」"), std::string::npos);
          continue;
        }
      } else {
        // A line inside an open speech starts with a full-width space and does not open a new
        // speech.
        EXPECT_TRUE(StartsWith(text, "　")) << "a continuation line is indented";
        EXPECT_EQ(text.find("「"), std::string::npos);
      }
      EXPECT_TRUE(SameColour(line.colour, speaking->colour)) << speaking->name;
      // With two pictures, the speaker's is lit and the listener's dimmed.
      if (line.leftMode != kNone && line.rightMode != kNone) {
        EXPECT_EQ(line.leftMode, speaking->lead ? kLit : kDim);
        EXPECT_EQ(line.rightMode, speaking->lead ? kDim : kLit);
      }
      // The speech closes only when 」 ends the line, so a speech must close on or before its
      // page's last line.
      if (EndsWith(text, "」")) speaking = nullptr;
      if (line.endOfPage == 1) {
        EXPECT_EQ(speaking, nullptr) << "a speech closes on its page";
      }
    }
  }
}

// The rules the scenes teach, by their key words.
TEST(TalkScriptsTest, TutorialScenesCarryTheRulesTheyTeach) {
  // Joins the lines with no separator, so a key word that runs across two lines is still found.
  auto Joined = [](std::span<const TalkLine> script) {
    std::string all;
    for (const TalkLine& line : script) all += line.text;
    return all;
  };
  struct Case {
    const char* scene;
    std::span<const TalkLine> script;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"kirane opening", kiraneScenes.opening, {"２３コンボ"}},
      {"sova opening", sovaScenes.opening, {"２３コンボ", "コンティニュー", "何回でも"}},
      {"kirane laser tutorial",
       kiraneScenes.laserTutorial,
       {"爆弾の前", "長押し", "満タンで離す", "敵を直接は倒せない", "置き間違えた", "遠くの爆弾"}},
      {"sova laser tutorial",
       sovaScenes.laserTutorial,
       {"爆弾の前", "長押し", "満タンで離す", "敵は倒せない", "置き間違えた", "遠くの爆弾"}},
  };
  for (const Case& c : cases) {
    const std::string all = Joined(c.script);
    for (const std::string& word : c.words) {
      EXPECT_NE(all.find(word), std::string::npos) << c.scene << ": " << word;
    }
  }
}

}  // namespace
