// Files by UTF-8 path, always in binary mode. Everything that differs between
// POSIX and Windows (wide-character names, positioned reads) lives behind
// these calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace os {

// On Windows the UTF-8 is WTF-8: a UTF-16 name may hold an unpaired surrogate
// (NTFS allows it), which is spelt as its own three-byte sequence, so every
// name the system lists converts both ways and still names the same file.
// Bytes that spell no name (raw Shift-JIS, say) make the empty path, which
// names no file. On POSIX names are bytes and pass unchanged.
std::filesystem::path PathFromUtf8(const std::string& utf8);
std::string Utf8FromPath(const std::filesystem::path& path);  // with '/' separators

// The two halves of that on every system, for the Windows calls and tests.
std::string Wtf8FromUtf16(std::u16string_view text);
bool Utf16FromWtf8(std::string_view text, std::u16string& out);  // false for malformed bytes

std::FILE* OpenFile(const std::string& path, const char* mode);  // add "b" yourself

// A read-only descriptor of a regular file and its size; -1 for anything else.
int OpenForReading(const std::string& path, uint64_t& size);
bool ReadAt(int fd, uint8_t* into, uint64_t count, uint64_t offset);
void CloseFile(int fd);

}  // namespace os
