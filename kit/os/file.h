// Files by UTF-8 path, always in binary mode. Everything that differs between
// POSIX and Windows (wide-character names, positioned reads, replacing a file
// in one step) lives behind these calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace os {

std::filesystem::path PathFromUtf8(const std::string& utf8);
std::string Utf8FromPath(const std::filesystem::path& path);  // with '/' separators

bool IsRegularFile(const std::string& path);
std::FILE* OpenFile(const std::string& path, const char* mode);  // add "b" yourself

// A read-only descriptor of a regular file and its size; -1 for anything else.
int OpenForReading(const std::string& path, uint64_t& size);
bool ReadAt(int fd, uint8_t* into, uint64_t count, uint64_t offset);
void CloseFile(int fd);

// Writes the bytes to `temp`, flushes them to the disk and then puts that file
// in place of `target` in one step, so a crash leaves the old or the new file,
// never a cut one. On failure the temporary file is removed and `target` is
// left as it was.
bool ReplaceFileWith(const std::string& target, const std::string& temp, const void* bytes,
                     size_t size);

}  // namespace os
