// File names between the system and the game's UTF-8 strings: every name a
// Windows folder can list converts both ways without throwing, an unpaired
// surrogate included, and still names the same file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/os/file.h"

namespace {

TEST(FileNames, UnpairedSurrogatesSurviveTheRoundTripAndMalformedBytesAreRefused) {
  const struct {
    const char* what;
    std::u16string utf16;
    std::string wtf8;
  } names[] = {
      {"ASCII", u"SAVE.DAT", "SAVE.DAT"},
      {"Japanese", u"たろう", "\xE3\x81\x9F\xE3\x82\x8D\xE3\x81\x86"},
      {"a pair: one four-byte character", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
      {"a lone high surrogate", u"x\xD800y", "x\xED\xA0\x80y"},
      {"a lone low surrogate at the end", u"c\xDC00", "c\xED\xB0\x80"},
      {"a low before a high: two lone ones", u"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80"},
  };
  for (const auto& name : names) {
    SCOPED_TRACE(name.what);
    EXPECT_EQ(os::Wtf8FromUtf16(name.utf16), name.wtf8);
    std::u16string back;
    EXPECT_TRUE(os::Utf16FromWtf8(name.wtf8, back));
    EXPECT_EQ(back, name.utf16);
  }

  const struct {
    const char* what;
    std::string bytes;
  } malformed[] = {
      {"Shift-JIS", "\x82\xA0"},
      {"cut short", "\xE3\x81"},
      {"overlong", "\xC0\xAF"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80"},
      {"a pair spelt as two surrogates", "\xED\xA0\xBD\xED\xB8\x80"},
  };
  for (const auto& bytes : malformed) {
    std::u16string out;
    EXPECT_FALSE(os::Utf16FromWtf8(bytes.bytes, out)) << bytes.what;
  }
}

#ifdef _WIN32
// The name is made through the wide-character side, as a folder listing
// hands it over (Wine itself refuses to create such a file): the path
// conversions the archive lookup, the asset reads and the save writer use
// must neither throw nor lose it.
TEST(FileNames, AWindowsPathWithAnUnpairedSurrogateConvertsBothWays) {
  std::wstring wide = L"C:\\Users\\x";
  wide += wchar_t(0xD800);
  wide += L"y\\cg\\";
  wide += wchar_t(0xDC00);
  const std::filesystem::path path(wide);
  std::string utf8;
  ASSERT_NO_THROW(utf8 = os::Utf8FromPath(path));
  EXPECT_EQ(utf8, "C:/Users/x\xED\xA0\x80y/cg/\xED\xB0\x80");
  EXPECT_EQ(os::PathFromUtf8(utf8).wstring(), path.generic_wstring());
  ASSERT_NO_THROW(utf8 = os::Utf8FromPath(path.filename()));
  EXPECT_EQ(utf8, "\xED\xB0\x80");
  EXPECT_TRUE(os::PathFromUtf8("\x82\xA0").empty()) << "Shift-JIS bytes name no file";
}
#endif

}  // namespace
