// Title screen: a cheerful tune in C major that greets the player.
#include "tools/assetgen/music.h"

namespace {

// Sixty-four tokens at 2 rows span the 128 rows of patterns A and a, which both read it.
constexpr const char* kMainMelody =  // C Am F G C Am Dm G
    "E5 . G5 C6 . B5 G5 . | A5 . E5 . C5 D5 E5 . | F5 . A5 . C6 . A5 G5 | G5 . D5 . B4 C5 D5 . | "
    "E5 . G5 C6 . B5 G5 . | A5 . C6 . E6 . D6 C6 | D6 . A5 . F5 . A5 . | G5 . . . - . D5 .";
// Eight chords × 16 rows = 128 rows, one chord per melody bar.
constexpr const char* kMainChords = "C Am F G C Am Dm G";
// Root, fifth and a repeated root in each bar (C3 . G3 . C3 C3 G3 .): 64 tokens at 2 rows.
constexpr const char* kMainBass =
    "C3 . G3 . C3 C3 G3 . | A2 . E3 . A2 A2 E3 . | F2 . C3 . F2 F2 C3 . | G2 . D3 . G2 G2 D3 . | "
    "C3 . G3 . C3 C3 G3 . | A2 . E3 . A2 A2 E3 . | D3 . A3 . D3 D3 A3 . | G2 . D3 . G2 . B2 .";
// Groove of A and a. DrumPart prefixes its first token with the crash, giving KC.
constexpr const char* kMainDrums = "K . H . S . H . K . H K S . H .";
// Closes the intro's four-bar line (crash bar, two groove bars, fill: 64 rows) and the eight-bar
// lines of A, B and a (128 rows).
constexpr const char* kMainFill = "K . H . S . H . K . T . T L L .";

}  // namespace

// Order IABa is a 64-row intro then three 128-row patterns, 448 rows in all. The intro's lead is
// 16 tokens at 4 rows, and its drum groove has fewer hits than kMainDrums. B's harmony places one
// tone of each chord 16 rows apart (A4 on F, B4 on G, G4 on Em). 'a' is a separate pattern from A
// that adds two chord tones per chord.
Song TitleSong() {
  return {
      .bpm = 120,
      .lead = PulseLead(0.25f, 0.3f, 0.3f),
      .harmony = PulseHarmony(0.125f, 0.15f),
      .chords = ChordArpeggio(0.5f, 0.15f, 45.0f),
      .bass = TriangleBass(0.48f, 0.85f),
      .patterns =
          {
              {.name = 'I',
               .rows = 64,
               .lead = {4, "C6 . G5 . | A5 . E5 . | F5 . C5 . | D5 E5 F5 G5"},
               .chords = {16, "C Am F G"},
               .bass = {2,
                        "C3 . G2 . C3 . G2 . | A2 . E2 . A2 . E2 . | "
                        "F2 . C3 . F2 . C3 . | G2 . D3 . G2 . B2 ."},
               .drums = {1, DrumPart("K . . . H . . . K . . . H . . .", kMainFill, 4)}},
              {.name = 'A',
               .rows = 128,
               .lead = {2, kMainMelody},
               .chords = {16, kMainChords},
               .bass = {2, kMainBass},
               .drums = {1, DrumPart(kMainDrums, kMainFill, 8)}},
              {.name = 'B',
               .rows = 128,  // F G Em Am Dm G C G7
               .lead = {2,
                        "C6 . . A5 . . F5 . | D6 . . B5 . . G5 . | E6 . D6 . B5 . G5 . | "
                        "C6 . . . A5 . . . | F5 . A5 . D6 . C6 . | B5 . G5 . D5 . G5 . | "
                        "C6 . E6 . G6 . E6 . | D6 . . . B5 . G5 ."},
               .harmony = {8, "A4 . B4 . G4 . E4 . F4 . D4 . E4 . D4 ."},
               .chords = {16, "F G Em Am Dm G C G7"},
               .bass = {2,
                        "F2 . C3 . F2 F2 C3 . | G2 . D3 . G2 G2 D3 . | "
                        "E2 . B2 . E2 E2 B2 . | A2 . E3 . A2 A2 E3 . | "
                        "D3 . A3 . D3 D3 A3 . | G2 . D3 . G2 G2 D3 . | "
                        "C3 . G3 . C3 C3 G3 . | G2 . F3 . D3 . B2 ."},
               .drums = {1, DrumPart("K . H . S . H H K . H . S . H O", kMainFill, 8)}},
              {.name = 'a',  // the main tune again, now with a second voice
               .rows = 128,
               .lead = {2, kMainMelody},
               .harmony = {8, "G4 E4 E4 C5 A4 F4 B4 D5 G4 E4 E4 A4 F4 A4 B4 D5"},
               .chords = {16, kMainChords},
               .bass = {2, kMainBass},
               .drums = {1, DrumPart(kMainDrums, kMainFill, 8)}},
          },
      .order = "IABa",
  };
}
