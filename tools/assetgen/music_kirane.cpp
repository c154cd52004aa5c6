// Side kirane: a bright major stage tune and a driving minor boss tune, both
// voiced with thin, sparkling pulses.
#include "tools/assetgen/music.h"

namespace {

// Sixty-four tokens, eight bars of eight. At the 2 rows per token used in patterns A and a, it
// spans their 128 rows. Both patterns read it, so an edit here changes both.
constexpr const char* kStageMelody =  // D A Bm G D A G A
    "D5 F#5 A5 . F#5 . D6 . | C#6 . A5 . E5 . A5 . | B5 . D6 . F#6 . E6 D6 | B5 . . . G5 A5 B5 . | "
    "A5 . F#5 . D5 . F#5 A5 | E6 . C#6 . A5 . E5 . | G5 . B5 . D6 . B5 . | C#6 . . . E6 . . .";
// One chord per melody bar: 8 chords × 16 rows = 128 rows, and each melody bar is 8 tokens × 2 =
// 16 rows.
constexpr const char* kStageChords = "D A Bm G D A G A";
// Sixty-four notes, like the melody. Each bar starts on the matching chord's root (D3, A2, B2, G2,
// ...) and mostly alternates it with its octave before a two-note turn.
constexpr const char* kStageBass =
    "D3 D4 D3 D4 D3 D4 A2 C#3 | A2 A3 A2 A3 A2 A3 E3 C#3 | B2 B3 B2 B3 B2 B3 F#3 D3 | "
    "G2 G3 G2 G3 G2 G3 A2 B2 | D3 D4 D3 D4 D3 D4 A2 C#3 | A2 A3 A2 A3 A2 A3 E3 C#3 | "
    "G2 G3 G2 G3 G2 G3 B2 D3 | A2 A3 A2 A3 E3 A3 G3 E3";
// One 16-step bar. DrumPart adds the crash to its first token, so "K . H H ..." opens the line as
// "KC . H H ...". The string must therefore start with a token, not a space.
constexpr const char* kStageDrums = "K . H H S . H . K K H . S . H H";
// Closes every stage drum line, including the varied grooves of B and C. DrumPart(groove, fill, 8)
// gives a crash bar, six plain groove bars, then this bar: 8 × 16 = 128 rows.
constexpr const char* kStageFill = "K . H H S . H K S . S S T T L L";

// Same shape as the stage melody: 64 tokens at 2 rows fill 128 rows. Patterns A and a both read
// it.
constexpr const char* kBossMelody =  // Em C D Em Em C D B7
    "E5 . G5 . B5 . A5 G5 | G5 . E5 . C5 . E5 . | F#5 . A5 . D6 . C6 B5 | B5 . . . - . B4 . | "
    "E5 . G5 . B5 . E6 . | E6 . C6 . G5 . C6 . | A5 . B5 . C6 . D6 . | D#6 . . . F#6 . . .";
// Eight chords × 16 rows = 128 rows, one chord per melody bar.
constexpr const char* kBossChords = "Em C D Em Em C D B7";
// Octave-alternating roots, eight per bar. The last bar turns to D#2 and F#2, notes of the B7
// chord that closes the progression.
constexpr const char* kBossBass =
    "E2 E3 E2 E3 E2 E3 E2 E3 | C2 C3 C2 C3 C2 C3 C2 C3 | D2 D3 D2 D3 D2 D3 D2 D3 | "
    "E2 E3 E2 E3 E2 E3 E2 E3 | E2 E3 E2 E3 E2 E3 E2 E3 | C2 C3 C2 C3 C2 C3 C2 C3 | "
    "D2 D3 D2 D3 D2 D3 D2 D3 | B1 B2 B1 B2 B1 B2 D#2 F#2";
// Groove of patterns A and a. The intro, B and C pass their own grooves with the same fill.
constexpr const char* kBossDrums = "K . H K S . H . K . H K S . H S";
// In the intro, bars = 4, so DrumPart gives a crash bar, two groove bars and this fill: 4 × 16 =
// 64 rows, the intro's length.
constexpr const char* kBossFill = "K . S S K . S S T T T T L L L L";

}  // namespace

// Order ABaC plays four 128-row patterns, 512 rows in all. 'a' names its own pattern, not A: it
// reuses A's lead, chords, bass and drums and adds a harmony of two chord tones per chord (16
// notes × 8 rows). B's harmony puts one tone of each chord under it (D5 on G, E5 on A, C#5 on
// F#m). In C, the lead (64 sixteenths × 1), chords (4 × 16) and bass (32 × 2) each span 64 rows,
// while the drums span 128.
Song KiraneStageSong() {
  return {
      .bpm = 140,
      .lead = PulseLead(0.25f, 0.3f, 0.3f),
      .harmony = PulseHarmony(0.125f, 0.14f),
      .chords = ChordArpeggio(0.25f, 0.14f, 50.0f),
      .bass = TriangleBass(0.48f, 0.8f),
      .patterns =
          {
              {.name = 'A',
               .rows = 128,
               .lead = {2, kStageMelody},
               .chords = {16, kStageChords},
               .bass = {2, kStageBass},
               .drums = {1, DrumPart(kStageDrums, kStageFill, 8)}},
              {.name = 'B',
               .rows = 128,  // G A F#m Bm Em F#m G A
               .lead = {2,
                        "B5 . . . D6 . B5 . | C#6 . . . E6 . C#6 . | A5 . C#6 . F#6 . E6 . | "
                        "D6 . . . B5 . . . | G5 . B5 . E6 . D6 . | C#6 . A5 . F#5 . A5 . | "
                        "B5 . D6 . G6 . F#6 . | E6 . . . C#6 . A5 ."},
               .harmony = {16, "D5 E5 C#5 D5 B4 C#5 D5 E5"},
               .chords = {16, "G A F#m Bm Em F#m G A"},
               .bass = {2,
                        "G2 . G3 . G2 . D3 . | A2 . A3 . A2 . E3 . | "
                        "F#2 . F#3 . F#2 . C#3 . | B2 . B3 . B2 . F#3 . | "
                        "E2 . E3 . E2 . B2 . | F#2 . F#3 . F#2 . C#3 . | "
                        "G2 . G3 . G2 . D3 . | A2 . A3 . A2 C#3 E3 G3"},
               .drums = {1, DrumPart("K . H . S . H K . K H . S . H O", kStageFill, 8)}},
              {.name = 'a',  // the main tune again, with a second voice
               .rows = 128,
               .lead = {2, kStageMelody},
               .harmony = {8, "F#5 A5 E5 C#5 F#5 D5 G5 D5 F#5 A5 E5 C#5 D5 B4 E5 C#5"},
               .chords = {16, kStageChords},
               .bass = {2, kStageBass},
               .drums = {1, DrumPart(kStageDrums, kStageFill, 8)}},
              {.name = 'C',
               .rows = 128,  // a run of sixteenths, twice
               .lead = {1,
                        "A5 B5 A5 F#5 D5 . F#5 . A5 . D6 . . . A5 . | "
                        "B5 C#6 B5 F#5 D5 . F#5 . B5 . D6 . . . B5 . | "
                        "D6 E6 D6 B5 G5 . B5 . D6 . G6 . . . F#6 . | "
                        "E6 . . . C#6 . . . A5 . B5 . C#6 . E6 ."},
               .chords = {16, "D Bm G A"},
               .bass = {2,
                        "D3 . D3 D4 . D3 D4 D3 | B2 . B2 B3 . B2 B3 B2 | "
                        "G2 . G2 G3 . G2 G3 G2 | A2 . A2 A3 . A2 A3 C#3"},
               .drums = {1, DrumPart("K . H H S . H K K . H H S . H H", kStageFill, 8)}},
          },
      .order = "ABaC",
  };
}

// Order IABCa is a 64-row intro then four 128-row patterns, 576 rows in all. In B, the lead and
// harmony run 32 tokens at 4 rows (128), but the chords and bass span only 64. In C, the lead,
// chords and bass all span 64 against 128 rows of drums. Compared with the stage song, the lead's
// duty is narrower (0.125 against 0.25) and drumGain is raised to 1.1.
Song KiraneBossSong() {
  return {
      .bpm = 160,
      .lead = PulseLead(0.125f, 0.3f, 0.25f),
      .harmony = PulseHarmony(0.25f, 0.15f),
      .chords = ChordArpeggio(0.25f, 0.14f, 55.0f),
      .bass = TriangleBass(0.5f, 0.75f),
      .drumGain = 1.1f,
      .patterns =
          {
              {.name = 'I',
               .rows = 64,
               .lead = {2,
                        "E5 . - E5 . - G5 . | F#5 . - F#5 . - D5 . | "
                        "E5 . - E5 . - G5 . | B5 . A5 . G5 . F#5 ."},
               .chords = {16, "Em D Em B7"},
               .bass = {2,
                        "E2 E2 E3 E2 E2 E3 E2 D3 | D2 D2 D3 D2 D2 D3 D2 F#2 | "
                        "E2 E2 E3 E2 E2 E3 E2 G2 | B1 B1 B2 B1 A2 A2 F#2 D#2"},
               .drums = {1, DrumPart("K . H . S . H . K K H . S . H H", kBossFill, 4)}},
              {.name = 'A',
               .rows = 128,
               .lead = {2, kBossMelody},
               .chords = {16, kBossChords},
               .bass = {2, kBossBass},
               .drums = {1, DrumPart(kBossDrums, kBossFill, 8)}},
              {.name = 'B',
               .rows = 128,  // Am Em C B7, twice, under a broad line
               .lead = {4,
                        "A5 . C6 . | B5 . G5 . | E6 . . D6 | D#6 . . . | "
                        "A5 . C6 . | B5 . E6 . | G6 . E6 C6 | D#6 . B5 ."},
               .harmony = {4,
                           "C5 . E5 . | G4 . E4 . | G5 . . F#5 | F#5 . . . | "
                           "C5 . E5 . | G4 . G5 . | E5 . C5 G4 | B4 . F#4 ."},
               .chords = {16, "Am Em C B7"},
               .bass = {2,
                        "A2 A2 A3 A2 A2 A3 A2 A3 | E2 E2 E3 E2 E2 E3 E2 E3 | "
                        "C2 C2 C3 C2 C2 C3 C2 C3 | B1 B1 B2 B1 B1 B2 D#2 F#2"},
               .drums = {1, DrumPart("K . H . S . H K K . H . S . H O", kBossFill, 8)}},
              {.name = 'C',
               .rows = 128,  // a sixteenth-note riff, twice
               .lead = {1,
                        "E6 B5 G5 B5 E6 B5 G5 B5 E6 B5 G5 B5 F#6 . G6 . | "
                        "F#6 D6 A5 D6 F#6 D6 A5 D6 F#6 D6 A5 D6 E6 . F#6 . | "
                        "E6 C6 G5 C6 E6 C6 G5 C6 E6 C6 G5 C6 D6 . E6 . | "
                        "D#6 . B5 . F#5 . B5 . D#6 . F#6 . A6 . . ."},
               .chords = {16, "Em D C B7"},
               .bass = {2,
                        "E2 . E2 E3 . E2 E3 E2 | D2 . D2 D3 . D2 D3 D2 | "
                        "C2 . C2 C3 . C2 C3 C2 | B1 . B1 B2 . B1 D#2 F#2"},
               .drums = {1, DrumPart("K . H H S . H H K . H H S . S S", kBossFill, 8)}},
              {.name = 'a',  // the main tune again, with a second voice
               .rows = 128,
               .lead = {2, kBossMelody},
               .harmony = {8, "B4 G4 G4 E4 A4 F#4 G4 B4 B4 G4 E5 C5 F#5 D5 D#5 F#5"},
               .chords = {16, kBossChords},
               .bass = {2, kBossBass},
               .drums = {1, DrumPart(kBossDrums, kBossFill, 8)}},
          },
      .order = "IABCa",
  };
}
