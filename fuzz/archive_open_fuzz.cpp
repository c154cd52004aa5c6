// Fuzzes opening an archive, looking paths up in it and reading its entries.
// The input is the archive file itself, kept in memory (memfd) so the run
// spends its time in the reader rather than the file system.
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "kit/archive/archive_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int fd = memfd_create("archive", 0);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  static const archive::WorkingKey key = archive::MakeWorkingKey("kzyv@r");
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  std::unique_ptr<archive::OpenArchive> opened = archive::OpenArchiveFile(path, key);
  if (!opened) return 0;
  std::vector<uint8_t> out;
  for (const char* inner :
       {"sys/bom1.png", "SYS/../sys/./text.txt", "a", "\x95\x5C/x", "/sys/bom1.png", "..\\a"}) {
    archive::ReadArchiveEntry(*opened, inner, out);
  }
  return 0;
}
