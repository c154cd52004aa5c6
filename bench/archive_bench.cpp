// Archive reading speed on the generated assets: our block unpacker against
// LZ4's decompression of the same data and against reading the loose files,
// in one run. Goal: at least 600 MB/s and a quarter of LZ4's speed; loading
// every asset from archives no slower than from the loose files.
#include <benchmark/benchmark.h>
#include <lz4.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "bench/game_folder.h"
#include "kit/archive/archive.h"
#include "kit/archive/archive_block.h"
#include "kit/kit_internal.h"

namespace {

namespace fs = std::filesystem;

// Every generated asset file, concatenated (pictures and sounds; the music is
// left out because its encoded frames do not pack at all).
const std::vector<uint8_t>& AssetBytes() {
  static const std::vector<uint8_t> bytes = [] {
    std::vector<uint8_t> all;
    for (const char* folder : {"cg", "sound"}) {
      for (const auto& item :
           fs::recursive_directory_iterator(std::string(FUZEPOP_ASSET_DIR) + "/" + folder)) {
        if (!item.is_regular_file()) continue;
        std::ifstream in(item.path(), std::ios::binary);
        all.insert(all.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
    }
    return all;
  }();
  return bytes;
}

void BM_UnpackBlock(benchmark::State& state) {
  const std::vector<uint8_t>& data = AssetBytes();
  std::vector<uint8_t> block = archive::PackBlock(data.data(), data.size());
  std::vector<uint8_t> out;
  for (auto _ : state) {
    archive::UnpackBlock(block.data(), block.size(), data.size(), out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
  state.counters["ratio"] = static_cast<double>(block.size()) / static_cast<double>(data.size());
}
BENCHMARK(BM_UnpackBlock)->Unit(benchmark::kMillisecond);

void BM_Lz4Decompress(benchmark::State& state) {
  const std::vector<uint8_t>& data = AssetBytes();
  std::vector<char> packed(LZ4_compressBound(static_cast<int>(data.size())));
  int packedSize =
      LZ4_compress_default(reinterpret_cast<const char*>(data.data()), packed.data(),
                           static_cast<int>(data.size()), static_cast<int>(packed.size()));
  std::vector<char> out(data.size());
  for (auto _ : state) {
    LZ4_decompress_safe(packed.data(), out.data(), packedSize, static_cast<int>(out.size()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
  state.counters["ratio"] = static_cast<double>(packedSize) / static_cast<double>(data.size());
}
BENCHMARK(BM_Lz4Decompress)->Unit(benchmark::kMillisecond);

// Reading every asset through the kit's file layer, from the loose folders
// (arg 0) or from archives of them (arg 1).
void BM_ReadEveryAsset(benchmark::State& state) {
  const BenchGameFolder folder(state.range(0) == 1);
  std::vector<std::string> paths;
  for (const char* part : {"cg", "sound", "music"}) {
    std::string source = std::string(FUZEPOP_ASSET_DIR) + "/" + part;
    for (const auto& item : fs::recursive_directory_iterator(source)) {
      if (item.is_regular_file()) {
        paths.push_back(folder.path() + "/" + part + "/" +
                        fs::relative(item.path(), source).string());
      }
    }
  }
  archive::SetArchiveKey(FUZEPOP_ARCHIVE_KEY);
  std::vector<uint8_t> bytes;
  int64_t total = 0;
  for (auto _ : state) {
    for (const std::string& path : paths) {
      kit::ReadAssetFile(path.c_str(), bytes);
      total += static_cast<int64_t>(bytes.size());
    }
  }
  state.SetBytesProcessed(total);
  archive::CloseAllArchives();
}
BENCHMARK(BM_ReadEveryAsset)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
