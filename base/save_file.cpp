// SAVE.DAT: defaults, reading it over the save image and replacing it whole.
#include <bit>
#include <cstring>

#include "base/services.h"
#include "kit/kit.h"

static_assert(std::endian::native == std::endian::little,
              "SAVE.DAT is little-endian and written as a memory image");

SaveImage saveImage;
int liveCounter[kCounterCount];

namespace {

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
  // A short file fills only the leading bytes it has; the rest of the block
  // keeps what it held. Anything but a regular file counts as missing.
  if (KitReadFile(kSaveFileName, &saveImage, sizeof saveImage) < 0) return;
  std::memcpy(liveCounter, saveImage.savedCounter, sizeof liveCounter);
}

void WriteSaveFile() {
  std::memcpy(saveImage.savedCounter, liveCounter, sizeof liveCounter);
  // The kit replaces the file whole in the background, so a held mouse button
  // costs no frame time however slow the disk, and a crash or a full disk never
  // leaves a cut file.
  KitWriteFile(kSaveFileName, &saveImage, sizeof saveImage);
}
