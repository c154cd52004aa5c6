// SAVE.DAT: its exact bytes, the round trip, bad files and safe replacement.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app.h"
#include "tests/support/game_dir.h"

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

int32_t IntAt(const std::vector<unsigned char>& bytes, size_t offset) {
  return static_cast<int32_t>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                              static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

void PutInt(std::vector<unsigned char>& bytes, size_t offset, int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

// Every file the directory holds besides the linked asset folders.
std::vector<std::string> GameFiles(const ScopedGameDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name != "cg" && name != "sound" && name != "music") names.push_back(name);
  }
  return names;
}

TEST(SaveFile, DefaultsAreWrittenLittleEndianAtTheirOffsets) {
  ScopedGameDir dir;
  SetSaveDefaults();
  WriteSaveFile();
  const auto bytes = ReadBytes(kSaveFileName);
  ASSERT_EQ(bytes.size(), 412u);

  struct IntField {
    size_t offset;
    int32_t value;
  };
  const IntField ints[] = {{0, 128},       {4, 128},    {8, 0},         {12, 0},
                           {16, 1000},     {20, 900},   {24, 800},      {28, 700},
                           {32, 600},      {364, 1000}, {368, 1000000}, {372, 1000},
                           {376, 1000000}, {380, 1000}, {384, 1000000}, {388, 1000},
                           {392, 1000000}, {396, 0},    {408, 0}};
  for (const IntField& field : ints)
    EXPECT_EQ(IntAt(bytes, field.offset), field.value) << field.offset;

  struct TextField {
    size_t offset;
    size_t width;
    const char* text;
  };
  const TextField texts[] = {{36, 64, "AAA"},  {100, 64, "BBB"}, {164, 64, "CCC"}, {228, 64, "DDD"},
                             {292, 64, "EEE"}, {356, 4, "PL1"},  {360, 4, "PL2"}};
  for (const TextField& field : texts) {
    std::string expected(field.text);
    expected.resize(field.width, '\0');  // 0-terminated and 0-padded
    EXPECT_EQ(std::string(bytes.begin() + field.offset, bytes.begin() + field.offset + field.width),
              expected)
        << field.offset;
  }
}

TEST(SaveFile, WhatWasWrittenReadsBackToTheSameBytes) {
  ScopedGameDir dir;
  SetSaveDefaults();
  saveImage.bgmVolume = 175;
  saveImage.seVolume = 35;
  saveImage.reserved1 = -7;
  std::strcpy(saveImage.recordName[2], "ZZZ");
  liveCounter[11] = 123456;
  WriteSaveFile();
  const auto written = ReadBytes(kSaveFileName);

  SetSaveDefaults();
  ReadSaveFile();
  EXPECT_EQ(saveImage.bgmVolume, 175);
  EXPECT_EQ(saveImage.seVolume, 35);
  EXPECT_EQ(liveCounter[11], 123456);
  WriteSaveFile();
  EXPECT_EQ(ReadBytes(kSaveFileName), written);
}

// What ReadSaveFile makes of whatever lies at SAVE.DAT.
TEST(SaveFile, BadFilesFallBackToDefaultsOrAPartialRead) {
  std::vector<unsigned char> full(412, 0);
  PutInt(full, 0, 200);
  PutInt(full, 364, 42);
  std::vector<unsigned char> longer = full;
  longer.resize(600, 0xee);
  std::vector<unsigned char> shortFile(8, 0);
  PutInt(shortFile, 0, 153);
  PutInt(shortFile, 4, 77);
  std::vector<unsigned char> garbage(412);
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<unsigned char>(i * 37 + 11);

  struct Case {
    const char* name;
    std::function<void()> prepare;
    int32_t bgm, se, firstScore, firstCounter;
  };
  const auto file = [](std::vector<unsigned char> bytes) {
    return [bytes] { WriteBytes(kSaveFileName, bytes); };
  };
  const Case cases[] = {
      {"missing", [] {}, 128, 128, 1000, 1000},
      {"directory", [] { fs::create_directory(kSaveFileName); }, 128, 128, 1000, 1000},
      // An opened file copies the block's counters, which are still 0.
      {"empty", file({}), 128, 128, 1000, 0},
      {"short: only the volumes", file(shortFile), 153, 77, 1000, 0},
      {"long: the first 412 bytes", file(longer), 200, 0, 0, 42},
      {"garbage: taken as it stands", file(garbage), IntAt(garbage, 0), IntAt(garbage, 4),
       IntAt(garbage, 16), IntAt(garbage, 364)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedGameDir dir;
    c.prepare();
    SetSaveDefaults();
    ReadSaveFile();
    EXPECT_EQ(saveImage.bgmVolume, c.bgm);
    EXPECT_EQ(saveImage.seVolume, c.se);
    EXPECT_EQ(saveImage.recordScore[0], c.firstScore);
    EXPECT_EQ(liveCounter[0], c.firstCounter);
  }
}

TEST(SaveFile, ReadingNeverCreatesTheFile) {
  ScopedGameDir dir;
  SetSaveDefaults();
  ReadSaveFile();
  EXPECT_TRUE(GameFiles(dir).empty());
}

TEST(SaveFile, ReplacementLeavesOnlyTheCompleteFile) {
  ScopedGameDir dir;
  SetSaveDefaults();
  WriteSaveFile();
  saveImage.bgmVolume = 250;
  WriteSaveFile();
  EXPECT_EQ(GameFiles(dir), std::vector<std::string>{kSaveFileName});
  EXPECT_EQ(IntAt(ReadBytes(kSaveFileName), 0), 250);
}

// A write that cannot finish keeps the old file whole, leaves no temporary
// file behind and keeps the new value in memory.
TEST(SaveFile, FailedWritesKeepTheOldFileAndTheValueInMemory) {
  struct Case {
    const char* name;
    std::function<void()> obstruct;
  };
  const Case cases[] = {
#ifndef _WIN32
      // The disk fills up in the middle of the write.
      {"full disk", [] { fs::create_symlink("/dev/full", "SAVE.DAT.tmp"); }},
#endif
      // The temporary file cannot be created.
      {"no room for the temporary file", [] { fs::create_directory("SAVE.DAT.tmp"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedGameDir dir;
    SetSaveDefaults();
    WriteSaveFile();
    const auto before = ReadBytes(kSaveFileName);
    c.obstruct();
    saveImage.bgmVolume = 25;
    WriteSaveFile();
    EXPECT_EQ(ReadBytes(kSaveFileName), before);
    EXPECT_EQ(saveImage.bgmVolume, 25);
    EXPECT_FALSE(fs::is_regular_file("SAVE.DAT.tmp"));
  }
}

TEST(SaveFile, ADirectoryInTheWayIsLeftAloneAndNoTemporaryFileStays) {
  ScopedGameDir dir;
  fs::create_directory(kSaveFileName);
  SetSaveDefaults();
  WriteSaveFile();
  EXPECT_TRUE(fs::is_directory(kSaveFileName));
  EXPECT_EQ(GameFiles(dir), std::vector<std::string>{kSaveFileName});
}

TEST(SaveFile, AnUnwritableDirectoryWritesNothing) {
#ifdef _WIN32
  GTEST_SKIP() << "a Windows folder's read-only mark does not stop new files";
#else
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
#endif
  ScopedGameDir dir;
  fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
  SetSaveDefaults();
  WriteSaveFile();
  fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(GameFiles(dir).empty());
}

}  // namespace
