// Files by UTF-8 path, always in binary mode. Everything that differs between
// POSIX and Windows (wide-character names, positioned reads) lives behind
// these calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace os {

std::filesystem::path PathFromUtf8(const std::string& utf8);
std::string Utf8FromPath(const std::filesystem::path& path);  // with '/' separators

std::FILE* OpenFile(const std::string& path, const char* mode);  // add "b" yourself

// A read-only descriptor of a regular file and its size; -1 for anything else.
int OpenForReading(const std::string& path, uint64_t& size);
bool ReadAt(int fd, uint8_t* into, uint64_t count, uint64_t offset);
void CloseFile(int fd);


}  // namespace os
