// Cost of the generator's music: rendering each track from its note data, and
// encoding one to MP3. The generator does this for all five tracks, shared
// between two threads, so five renders and five encodes over two give its time.
#include <benchmark/benchmark.h>

#include <iterator>

#include "tools/assetgen/mp3_encoder.h"
#include "tools/assetgen/music.h"

static void BM_RenderTrack(benchmark::State& state) {
  const MusicTrack& track = kMusicTracks[state.range(0)];
  state.SetLabel(track.path);
  const Song song = track.compose();
  for (auto _ : state) {
    Mix mix;
    std::string error;
    benchmark::DoNotOptimize(RenderSong(song, mix, error));
  }
}
BENCHMARK(BM_RenderTrack)
    ->DenseRange(0, static_cast<int>(std::size(kMusicTracks)) - 1)
    ->Unit(benchmark::kMillisecond);

static void BM_EncodeTrackMp3(benchmark::State& state) {
  Mix mix;
  std::string error;
  RenderSong(TitleSong(), mix, error);
  for (auto _ : state) benchmark::DoNotOptimize(EncodeMp3(mix, 128));
}
BENCHMARK(BM_EncodeTrackMp3)->Unit(benchmark::kMillisecond);
