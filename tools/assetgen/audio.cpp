// The audio half of the generator: every sound effect as WAV and every music
// track as MP3.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tools/assetgen/generators.h"
#include "tools/assetgen/mp3_encoder.h"
#include "tools/assetgen/music.h"
#include "tools/assetgen/sfx.h"
#include "tools/assetgen/synth_wav.h"

namespace {

// Music sits a little lower than the effects so they stay clear on top of it.
constexpr float kMusicPeakDb = -3.0f;
constexpr int kMusicKbps = 128;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzepop-assetgen: %s\n", what.c_str());
  std::exit(1);
}

void WriteEffects(const std::string& outDir) {
  std::vector<NamedSound> sounds = SystemSounds();
  for (NamedSound& sound : SideSounds()) sounds.push_back(std::move(sound));
  for (NamedSound& sound : sounds) {
    Normalise(sound.mix, sound.peakDb);
    std::string path = outDir + "/" + sound.path;
    if (!WriteBinaryFile(path, EncodeWav(ToPcm16(sound.mix), sound.mix.channels, kSynthRate))) {
      Fail(path + ": cannot write the file");
    }
  }
}

// Renders, encodes and writes one track; gives what went wrong, or nothing.
std::string WriteTrack(const std::string& outDir, const MusicTrack& track) {
  std::string path = outDir + "/" + track.path;
  Mix mix;
  std::string error;
  if (!RenderSong(track.compose(), mix, error)) return path + ": " + error;
  Normalise(mix, kMusicPeakDb);
  std::vector<uint8_t> mp3 = EncodeMp3(mix, kMusicKbps);
  if (mp3.empty()) return path + ": the MP3 encoder failed";
  if (!WriteBinaryFile(path, mp3)) return path + ": cannot write the file";
  return "";
}

}  // namespace

// Encoding dominates the time, so the tracks are shared between two threads;
// failures are reported once both are done.
void GenerateAudio(const std::string& outDir) {
  constexpr size_t kTrackCount = std::size(kMusicTracks);
  std::string errors[kTrackCount];
  std::thread helper([&outDir, &errors] {
    for (size_t i = 1; i < kTrackCount; i += 2) errors[i] = WriteTrack(outDir, kMusicTracks[i]);
  });
  for (size_t i = 0; i < kTrackCount; i += 2) errors[i] = WriteTrack(outDir, kMusicTracks[i]);
  helper.join();
  for (const std::string& error : errors) {
    if (!error.empty()) Fail(error);
  }
  WriteEffects(outDir);
}
