// A file held open with no sharing, through the system's own call.
#include <windows.h>

#include "kit/os/file.h"
#include "tests/support/held_file.h"

HeldFile::HeldFile(const char* path)
    : handle_(CreateFileW(os::PathFromUtf8(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr)) {}

HeldFile::~HeldFile() {
  if (Held()) CloseHandle(handle_);
}

bool HeldFile::Held() const { return handle_ != INVALID_HANDLE_VALUE; }
