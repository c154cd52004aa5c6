// Songs written as tracker-style note data and rendered into a seamless loop.
//
// A song is a list of patterns played in a given order. Each pattern has one
// line per channel; a line is a row of space-separated cells, each cell lasting
// `step` pattern rows (a row is a sixteenth note when rowsPerBeat is 4):
//
//   note channels (lead, harmony, bass)
//     "C5" "F#4" "Bb2"   start a note (octave 4 holds middle C)
//     "."                keep holding (or keep silent)
//     "-"                stop the note
//   chord channel, played as a fast chip arpeggio
//     "C" "Am" "G7" "Fmaj7" "Dsus4" "Bdim" "Caug" "Em7"   root in octave 4
//     "." and "-"        as above
//   drum channel, one or more drums struck together in a cell
//     "K" kick  "S" snare  "H" closed hat  "O" open hat  "C" crash
//     "T" high tom  "L" low tom  (e.g. "KC" kick and crash)  "." nothing
//
// "|" may stand between cells to mark bars for the reader. A line shorter than
// its pattern repeats until the pattern is full; an empty line is silence.
// Held notes carry across patterns, and whatever rings past the end of the song
// comes back in at its start, so the loop has no seam.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/synth_tone.h"

struct Instrument {
  Tone tone;                  // sound of every note; the pitch and gate come from the score
  float articulation = 0.9f;  // part of its written length a note is held
  int echoRows = 0;           // non-zero: the channel repeats this many rows later
  float echoGain = 0.0f;      //   at this level, on the other side of the stereo field
};

struct Line {
  int step = 1;
  std::string cells;
};

struct Pattern {
  char name;
  int rows;
  Line lead = {}, harmony = {}, chords = {}, bass = {}, drums = {};
};

struct Song {
  int bpm = 120;
  int rowsPerBeat = 4;
  float swing = 0.0f;  // rows every off-beat eighth is pushed late by; 0.67 is a triplet lilt
  Instrument lead = {}, harmony = {}, chords = {}, bass = {};
  float drumGain = 1.0f;
  std::vector<Pattern> patterns;
  const char* order = "";  // pattern names in play order, e.g. "AABA"
};

// MIDI note number of a cell such as "C4" (60) or "Bb2"; nothing for anything else.
std::optional<int> ParseNote(std::string_view cell);

// A chord cell: its root as a MIDI note in octave 4 and its tones in semitones
// above the root. Nothing for anything else.
struct Chord {
  int root;
  std::vector<int> tones;
};
std::optional<Chord> ParseChord(std::string_view cell);

// Length of one pass through the song.
double SongSeconds(const Song& song);

// Renders one pass as a stereo looping mix. Malformed note data gives false and
// a message naming the pattern and channel; the mix is then left empty.
bool RenderSong(const Song& song, Mix& out, std::string& error);
