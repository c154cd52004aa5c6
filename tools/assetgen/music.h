// The game's five music tracks, composed as note data, and the instrument
// voices they share.
#pragma once

#include <string>

#include "tools/assetgen/synth_score.h"

Song TitleSong();        // cheerful, C major, 120 bpm
Song KiraneStageSong();  // bright D major, 140 bpm
Song KiraneBossSong();   // driving E minor, 160 bpm
Song SovaStageSong();    // bouncy swung F major, 132 bpm
Song SovaBossSong();     // dark G minor, 156 bpm

// Where each track goes in the asset folder.
struct MusicTrack {
  const char* path;
  Song (*compose)();
};
inline constexpr MusicTrack kMusicTracks[] = {
    {"music/title.mp3", TitleSong},    {"music/1_1.mp3", KiraneStageSong},
    {"music/1_2.mp3", KiraneBossSong}, {"music/2_1.mp3", SovaStageSong},
    {"music/2_2.mp3", SovaBossSong},
};

// Square-wave melody with a delayed vibrato and an echo three rows later.
Instrument PulseLead(float duty, float gain, float echoGain);
// Softer, steady square for sustained harmony and answers to the lead.
Instrument PulseHarmony(float duty, float gain);
// Chords as a fast arpeggio, the classic chip way to sound three notes on one voice.
Instrument ChordArpeggio(float duty, float gain, float stepsPerSecond);
// Triangle bass; a short articulation makes it bounce.
Instrument TriangleBass(float gain, float articulation);

// A drum line of `bars` bars (two or more): a crash on the first beat, the
// one-bar groove, and the one-bar fill that leads into what comes next.
std::string DrumPart(const std::string& groove, const std::string& fill, int bars);
