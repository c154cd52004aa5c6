#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstring>

#include "app/app.h"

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

// Writes the whole buffer, going on after short writes; false on any error.
bool WriteAll(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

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
  const int fd = open(kSaveFileName, O_RDONLY);
  if (fd < 0) return;
  // Only a regular file counts as a save file; anything else (a directory of
  // that name, say) is as good as a missing one.
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return;
  }
  // A short file fills only the leading bytes it has; the rest of the block
  // keeps what it held.
  auto* bytes = reinterpret_cast<char*>(&saveImage);
  size_t filled = 0;
  while (filled < sizeof saveImage) {
    const ssize_t got = read(fd, bytes + filled, sizeof saveImage - filled);
    if (got <= 0) break;
    filled += static_cast<size_t>(got);
  }
  close(fd);
  std::memcpy(liveCounter, saveImage.savedCounter, sizeof liveCounter);
}

void WriteSaveFile() {
  std::memcpy(saveImage.savedCounter, liveCounter, sizeof liveCounter);
  // The new block goes to a temporary file first and replaces SAVE.DAT only
  // once it is complete, so a crash or a full disk never leaves a cut file.
  const int fd = open(kSaveTempName, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return;
  const bool complete =
      WriteAll(fd, reinterpret_cast<const char*>(&saveImage), sizeof saveImage) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!complete || !closed || std::rename(kSaveTempName, kSaveFileName) != 0) {
    unlink(kSaveTempName);
  }
}
