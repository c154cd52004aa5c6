// Side sova: a bouncy, swung stage tune and a dark minor boss tune, both voiced
// with round, hollow pulses.
#include "tools/assetgen/music.h"

namespace {

// Sixty-four tokens at 2 rows span the 128 rows of patterns A and a, which both read it.
constexpr const char* kStageMelody =  // F Dm Gm C F Dm Bb C
    "C5 . F5 A5 . F5 C6 . | A5 . F5 D5 . F5 A5 . | Bb5 . G5 D5 . G5 Bb5 . | C6 . . . E5 . G5 . | "
    "A5 . C6 F6 . C6 A5 . | F5 . A5 D6 . C6 A5 . | Bb5 . D6 . F6 . D6 . | C6 . Bb5 . G5 . E5 .";
// One chord per melody bar: 8 × 16 = 128 rows.
constexpr const char* kStageChords = "F Dm Gm C F Dm Bb C";
// Root then fifth on alternate steps with dots between (F2 . C3 . under F, D2 . A2 . under Dm): 64
// tokens at 2 rows.
constexpr const char* kStageBass =
    "F2 . C3 . F2 . C3 . | D2 . A2 . D2 . A2 . | G2 . D3 . G2 . D3 . | C2 . G2 . C3 . G2 . | "
    "F2 . C3 . F2 . C3 . | D2 . A2 . D2 . A2 . | Bb1 . F2 . Bb1 . F2 . | C2 . G2 . C3 . E2 .";
// DrumPart turns the first token, K, into KC to add the crash and keeps the rest of the bar.
constexpr const char* kStageDrums = "K . H . S . H . K . H K S . H .";
// Ends every stage drum line, the varied B and C grooves included. Eight bars make a crash bar,
// six groove bars and this bar, 128 rows.
constexpr const char* kStageFill = "K . H . S . H . K . T . L . S S";

// Sixty-four tokens at 2 rows fill 128 rows. The chords and bass below cover only 64 rows, so they
// span half of patterns A and a.
constexpr const char* kBossMelody =  // Gm F Eb D, twice
    "D6 . . Bb5 . . G5 . | A5 . . F5 . . C6 . | Bb5 . . G5 . . Eb5 . | F#5 . A5 . D6 . C6 . | "
    "Bb5 . D6 . G6 . F6 . | F6 . C6 . A5 . F5 . | G5 . Bb5 . Eb6 . D6 C6 | D6 . . . - . D5 .";
// Four chords × 16 rows = 64 rows.
constexpr const char* kBossChords = "Gm F Eb D";
// Thirty-two notes at 2 rows make 64 rows. The last bar's F#2 and A2 are notes of the D chord it
// sits under.
constexpr const char* kBossBass =
    "G2 G3 G2 G3 G2 G3 G2 G3 | F2 F3 F2 F3 F2 F3 F2 F3 | "
    "Eb2 Eb3 Eb2 Eb3 Eb2 Eb3 Eb2 Eb3 | D2 D3 D2 D3 D2 D3 F#2 A2";
// Groove of A and a. The intro, B and C pass their own grooves with the same fill.
constexpr const char* kBossDrums = "K . H K S . H . K . H K S . H H";
// In the four-bar intro line, DrumPart gives a crash bar, two groove bars and this fill, 64 rows.
constexpr const char* kBossFill = "K . S . K . S S T . T T L . L L";

}  // namespace

// The only one of the five songs with a swing value set. Order ABaC gives 512 rows; 'a' is a
// separate pattern from A that adds a harmony of 16 chord tones at 8 rows each. B's harmony has
// one note per chord, each a tone of it (F4 on Bb, G4 on C, E4 on Am). In C, the lead's even bars
// and the harmony's odd bars are a '-' followed by seven dots, so the two parts take turns bar by
// bar.
Song SovaStageSong() {
  return {
      .bpm = 132,
      .swing = 0.5f,
      .lead = PulseLead(0.5f, 0.28f, 0.35f),
      .harmony = PulseHarmony(0.5f, 0.17f),
      .chords = ChordArpeggio(0.5f, 0.13f, 36.0f),
      .bass = TriangleBass(0.5f, 0.5f),
      .patterns =
          {
              {.name = 'A',
               .rows = 128,
               .lead = {2, kStageMelody},
               .chords = {16, kStageChords},
               .bass = {2, kStageBass},
               .drums = {1, DrumPart(kStageDrums, kStageFill, 8)}},
              {.name = 'B',
               .rows = 128,  // Bb C Am Dm Gm C F C
               .lead = {2,
                        "D6 . . Bb5 . . F5 . | E5 . G5 . C6 . E6 . | C6 . . A5 . . E5 . | "
                        "F5 . A5 . D6 . . . | D6 . Bb5 . G5 . Bb5 . | C6 . E6 . G6 . E6 . | "
                        "F6 . C6 . A5 . F5 . | G5 . . . - . C5 ."},
               .harmony = {16, "F4 G4 E4 F4 D4 E4 F4 E4"},
               .chords = {16, "Bb C Am Dm Gm C F C"},
               .bass = {2,
                        "Bb1 . F2 . Bb1 . F2 . | C2 . G2 . C2 . G2 . | "
                        "A1 . E2 . A1 . E2 . | D2 . A2 . D2 . A2 . | "
                        "G1 . D2 . G1 . D2 . | C2 . G2 . C2 . G2 . | "
                        "F2 . C3 . F2 . C3 . | C2 . G2 . C2 D2 E2 ."},
               .drums = {1, DrumPart("K . H . S . H H K . H K S . S .", kStageFill, 8)}},
              {.name = 'a',  // the main tune again, with a second voice
               .rows = 128,
               .lead = {2, kStageMelody},
               .harmony = {8, "A4 C5 F4 A4 G4 Bb4 G4 E4 C5 A4 A4 F4 D5 Bb4 E4 G4"},
               .chords = {16, kStageChords},
               .bass = {2, kStageBass},
               .drums = {1, DrumPart(kStageDrums, kStageFill, 8)}},
              {.name = 'C',
               .rows = 128,  // call and answer between the two voices
               .lead = {2,
                        "F5 G5 A5 . C6 . A5 . | - . . . . . . . | "
                        "F5 G5 A5 . D6 . C6 . | - . . . . . . . | "
                        "D6 C6 A5 . F5 . A5 . | - . . . . . . . | "
                        "G5 A5 Bb5 . C6 . E6 . | - . . . . . . ."},
               .harmony = {2,
                           "- . . . . . . . | D5 . F5 . Bb5 . . . | "
                           "- . . . . . . . | E5 . G5 . C6 . . . | "
                           "- . . . . . . . | F5 . D5 . Bb4 . . . | "
                           "- . . . . . . . | G5 . E5 . C5 . . ."},
               .chords = {16, "F Bb F C Dm Bb C C"},
               .bass = {2,
                        "F2 . C3 . F2 . C3 . | Bb1 . F2 . Bb1 . F2 . | "
                        "F2 . C3 . F2 . C3 . | C2 . G2 . C2 . G2 . | "
                        "D2 . A2 . D2 . A2 . | Bb1 . F2 . Bb1 . F2 . | "
                        "C2 . G2 . C2 . G2 . | C2 . G2 . C3 . Bb2 ."},
               .drums = {1, DrumPart("K . H H S . H . K . H H S . H O", kStageFill, 8)}},
          },
      .order = "ABaC",
  };
}

// Order IABCa gives 64 + 4 × 128 = 576 rows. The intro's lead is 16 tokens at 4 rows, and every
// intro part spans 64 rows. B runs all parts over 128 rows with its own eight-chord progression;
// in C, the lead, chords and bass span 64 of the 128 rows. The three pulse voices use duty 0.5 as
// in the stage song, and drumGain is raised to 1.1 as in the other boss song.
Song SovaBossSong() {
  return {
      .bpm = 156,
      .lead = PulseLead(0.5f, 0.3f, 0.3f),
      .harmony = PulseHarmony(0.5f, 0.15f),
      .chords = ChordArpeggio(0.5f, 0.13f, 40.0f),
      .bass = TriangleBass(0.5f, 0.7f),
      .drumGain = 1.1f,
      .patterns =
          {
              {.name = 'I',
               .rows = 64,
               .lead = {4, "G5 . . D5 | Eb5 . . D5 | G5 . . Bb5 | A5 . F#5 ."},
               .chords = {16, "Gm Eb Gm D"},
               .bass = {2,
                        "G2 G2 G3 G2 G2 G3 G2 G3 | Eb2 Eb2 Eb3 Eb2 Eb2 Eb3 Eb2 Eb3 | "
                        "G2 G2 G3 G2 G2 G3 G2 G3 | D2 D2 D3 D2 D2 D3 F#2 A2"},
               .drums = {1, DrumPart("K . H . S . H . K . H . S . H H", kBossFill, 4)}},
              {.name = 'A',
               .rows = 128,
               .lead = {2, kBossMelody},
               .chords = {16, kBossChords},
               .bass = {2, kBossBass},
               .drums = {1, DrumPart(kBossDrums, kBossFill, 8)}},
              {.name = 'B',
               .rows = 128,  // Cm Gm Bb F Cm Gm Eb D
               .lead = {4,
                        "C6 . Eb6 . | D6 . Bb5 . | F6 . . D6 | C6 . . . | "
                        "Eb6 . C6 . | D6 . G6 . | G6 . Eb6 Bb5 | D6 . F#5 ."},
               .harmony = {4,
                           "G5 . C6 . | Bb5 . G5 . | D6 . . Bb5 | A5 . . . | "
                           "C6 . G5 . | Bb5 . D6 . | Eb6 . Bb5 G5 | A5 . D5 ."},
               .chords = {16, "Cm Gm Bb F Cm Gm Eb D"},
               .bass = {2,
                        "C2 C3 C2 C3 C2 C3 C2 C3 | G1 G2 G1 G2 G1 G2 G1 G2 | "
                        "Bb1 Bb2 Bb1 Bb2 Bb1 Bb2 Bb1 Bb2 | F2 F3 F2 F3 F2 F3 F2 F3 | "
                        "C2 C3 C2 C3 C2 C3 C2 C3 | G1 G2 G1 G2 G1 G2 G1 G2 | "
                        "Eb2 Eb3 Eb2 Eb3 Eb2 Eb3 Eb2 Eb3 | D2 D3 D2 D3 D2 D3 F#2 A2"},
               .drums = {1, DrumPart("K . H . S . H K K . H . S . H O", kBossFill, 8)}},
              {.name = 'C',
               .rows = 128,  // a sixteenth-note riff, twice
               .lead = {1,
                        "G5 D6 Bb5 D6 G5 D6 Bb5 D6 G5 D6 Bb5 D6 A5 . Bb5 . | "
                        "G5 Eb6 Bb5 Eb6 G5 Eb6 Bb5 Eb6 G5 Eb6 Bb5 Eb6 F5 . G5 . | "
                        "A5 F6 C6 F6 A5 F6 C6 F6 A5 F6 C6 F6 Bb5 . C6 . | "
                        "D6 . A5 . F#5 . A5 . D6 . F#6 . A6 . . ."},
               .chords = {16, "Gm Eb F D"},
               .bass = {2,
                        "G2 . G2 G3 . G2 G3 G2 | Eb2 . Eb2 Eb3 . Eb2 Eb3 Eb2 | "
                        "F2 . F2 F3 . F2 F3 F2 | D2 . D2 D3 . D2 F#2 A2"},
               .drums = {1, DrumPart("K . H H S . H H K . H H S . S S", kBossFill, 8)}},
              {.name = 'a',  // the main tune again, with a second voice
               .rows = 128,
               .lead = {2, kBossMelody},
               .harmony = {8, "Bb4 D5 A4 C5 G4 Bb4 A4 F#4 D5 Bb4 C5 A4 Bb4 G4 F#4 A4"},
               .chords = {16, kBossChords},
               .bass = {2, kBossBass},
               .drums = {1, DrumPart(kBossDrums, kBossFill, 8)}},
          },
      .order = "IABCa",
  };
}
