#include <algorithm>
#include <bit>
#include <cstring>

#include "app/app.h"
#include "kit/os/file.h"

static_assert(std::endian::native == std::endian::little,
              "SAVE.DAT is little-endian and written as a memory image");

SaveImage saveImage;
int liveCounter[kCounterCount];

namespace {

constexpr char kSaveTempName[] = "SAVE.DAT.tmp";

constexpr int32_t kDefaultScores[kRecordCount] = {1000, 900, 800, 700, 600};
constexpr const char* kDefaultNames[kRecordCount] = {"AAA", "BBB", "CCC", "DDD", "EEE"};
constexpr int kDefaultCounters[kCounterCount] = {1000, 1000000, 1000, 1000000, 1000, 1000000,
                                                 1000, 1000000, 0,    0,       0,    0};

}  // namespace

void SetSaveDefaults() {
  std::memset(&saveImage, 0, sizeof saveImage);
  saveImage.bgmVolume = 128;
  saveImage.seVolume = 128;
  for (int i = 0; i < kRecordCount; ++i) {
    saveImage.recordScore[i] = kDefaultScores[i];
    std::strcpy(saveImage.recordName[i], kDefaultNames[i]);
  }
  std::strcpy(saveImage.playerTag[0], "PL1");
  std::strcpy(saveImage.playerTag[1], "PL2");
  std::memcpy(liveCounter, kDefaultCounters, sizeof liveCounter);
}

void ReadSaveFile() {
  // Only a regular file counts as a save file; anything else (a directory of
  // that name, say) is as good as a missing one.
  uint64_t size = 0;
  const int fd = os::OpenForReading(kSaveFileName, size);
  if (fd < 0) return;
  // A short file fills only the leading bytes it has; the rest of the block
  // keeps what it held.
  const uint64_t filled = std::min<uint64_t>(size, sizeof saveImage);
  os::ReadAt(fd, reinterpret_cast<uint8_t*>(&saveImage), filled, 0);
  os::CloseFile(fd);
  std::memcpy(liveCounter, saveImage.savedCounter, sizeof liveCounter);
}

void WriteSaveFile() {
  std::memcpy(saveImage.savedCounter, liveCounter, sizeof liveCounter);
  // The new block goes to a temporary file first and replaces SAVE.DAT only
  // once it is complete, so a crash or a full disk never leaves a cut file.
  os::ReplaceFileWith(kSaveFileName, kSaveTempName, &saveImage, sizeof saveImage);
}
