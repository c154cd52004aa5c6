// SAVE.DAT: its exact bytes, the round trip, bad files and safe replacement.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "base/services.h"
#include "kit/kit.h"
#include "kit/os/file.h"
#include "tests/support/held_file.h"
#include "tools/game_dir/game_dir.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A path that cannot be opened yields no bytes, because the
// stream iterator starts at its end.
std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates or truncates the file at path and writes exactly these bytes. The tests use it to plant
// prepared contents at SAVE.DAT before a read.
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Assembles a little-endian 32-bit value from four bytes. The top byte is widened to uint32_t
// before the shift by 24, so a high byte of 0x80 or more does not shift into an int's sign bit;
// bytes 80 00 00 00 give 128.
int32_t IntAt(const std::vector<unsigned char>& bytes, size_t offset) {
  return static_cast<int32_t>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                              static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

// Byte i gets value shifted right by 8 * i, keeping its low eight bits; 200 becomes C8 00 00 00.
void PutInt(std::vector<unsigned char>& bytes, size_t offset, int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

// Every file the directory holds besides the linked asset folders.
std::vector<std::string> GameFiles(const ScopedGameDir& dir) {
  // Names come in directory_iterator order, which is unspecified, so callers comparing more than
  // one name sort them first.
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
  // Waits until the write has finished, so the bytes read next are the complete file.
  KitFinishFileWrites();
  const auto bytes = ReadBytes(kSaveFileName);
  // 412 bytes is the whole record; asserting it keeps the offset checks below from reading past
  // the end.
  ASSERT_EQ(bytes.size(), 412u);

  struct IntField {
    size_t offset;
    int32_t value;
  };
  // As the other tests read them back, offset 0 holds bgmVolume, 4 seVolume, 16 the first record
  // score and 364 the first live counter; the remaining offsets are checked by value only.
  const IntField ints[] = {{0, 128},       {4, 128},    {8, 0},         {12, 0},
                           {16, 1000},     {20, 900},   {24, 800},      {28, 700},
                           {32, 600},      {364, 1000}, {368, 1000000}, {372, 1000},
                           {376, 1000000}, {380, 1000}, {384, 1000000}, {388, 1000},
                           {392, 1000000}, {396, 0},    {408, 0}};
  // The offset goes into the failure message, so a mismatch names its field.
  for (const IntField& field : ints)
    EXPECT_EQ(IntAt(bytes, field.offset), field.value) << field.offset;

  struct TextField {
    size_t offset;
    size_t width;
    const char* text;
  };
  // Five 64-byte names sit at 36 to 292, 64 apart, and two 4-byte ones at 356 and 360, ending
  // where the int at 364 begins.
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
  // A negative value checks that the sign survives the little-endian round trip.
  saveImage.reserved1 = -7;
  std::strcpy(saveImage.recordName[2], "ZZZ");
  liveCounter[11] = 123456;
  WriteSaveFile();
  KitFinishFileWrites();
  const auto written = ReadBytes(kSaveFileName);

  // Defaults are restored before the read, so any field the read fails to fill shows its default
  // and spoils the final byte comparison.
  SetSaveDefaults();
  ReadSaveFile();
  EXPECT_EQ(saveImage.bgmVolume, 175);
  EXPECT_EQ(saveImage.seVolume, 35);
  EXPECT_EQ(liveCounter[11], 123456);
  WriteSaveFile();
  KitFinishFileWrites();
  // Comparing the bytes of a second write covers every field, such as recordName[2] and reserved1,
  // which are not asserted one by one.
  EXPECT_EQ(ReadBytes(kSaveFileName), written);
}

// What ReadSaveFile makes of whatever lies at SAVE.DAT.
TEST(SaveFile, BadFilesFallBackToDefaultsOrAPartialRead) {
  // Zeroes everywhere except volume 200 at offset 0 and counter 42 at 364, so the "long" case
  // expects 0 for seVolume and the first score.
  std::vector<unsigned char> full(412, 0);
  PutInt(full, 0, 200);
  PutInt(full, 364, 42);
  std::vector<unsigned char> longer = full;
  // The tail is padded with 0xee; the expected values show that only the first 412 bytes are
  // taken.
  longer.resize(600, 0xee);
  // Eight bytes hold only the two volumes (153 and 77); every other field is expected at its
  // default, apart from the counter.
  std::vector<unsigned char> shortFile(8, 0);
  PutInt(shortFile, 0, 153);
  PutInt(shortFile, 4, 77);
  std::vector<unsigned char> garbage(412);
  // The expected values for this case are computed with IntAt from these same bytes, so whatever
  // the file holds is what the read must give.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<unsigned char>(i * 37 + 11);

  struct Case {
    const char* name;
    std::function<void()> prepare;
    int32_t bgm, se, firstScore, firstCounter;
  };
  // Each prepare step captures its own copy of the bytes and writes them inside the fresh
  // directory of its own case.
  const auto file = [](std::vector<unsigned char> bytes) {
    return [bytes] { WriteBytes(kSaveFileName, bytes); };
  };
  // A missing file, a directory or a FIFO all leave every default: volumes 128, first score 1000,
  // first counter 1000.
  const Case cases[] = {
    {"missing", [] {}, 128, 128, 1000, 1000},
    {"directory", [] { fs::create_directory(kSaveFileName); }, 128, 128, 1000, 1000},
  // Opening a FIFO for reading would wait for a writer forever. (Node's
  // file calls, under the web build's tests, make no FIFO.)
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
    {"FIFO", [] { mkfifo(kSaveFileName, 0644); }, 128, 128, 1000, 1000},
#endif
    // An opened file copies the block's counters, which are still 0.
    {"empty", file({}), 128, 128, 1000, 0},
    {"short: only the volumes", file(shortFile), 153, 77, 1000, 0},
    {"long: the first 412 bytes", file(longer), 200, 0, 0, 42},
    {"garbage: taken as it stands", file(garbage), IntAt(garbage, 0), IntAt(garbage, 4),
     IntAt(garbage, 16), IntAt(garbage, 364)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory per case keeps the previous case's SAVE.DAT, folder or FIFO from carrying
    // over.
    ScopedGameDir dir;
    c.prepare();
    // Defaults are set after prepare and before the read, so any value not taken from the file is
    // a default.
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
  // Besides the asset folders GameFiles skips, the directory must still be empty after a read of a
  // missing save.
  EXPECT_TRUE(GameFiles(dir).empty());
}

TEST(SaveFile, ReplacementLeavesOnlyTheCompleteFile) {
  ScopedGameDir dir;
  SetSaveDefaults();
  // This first write is not waited for before the second; afterwards only SAVE.DAT may remain,
  // holding the later volume 250.
  WriteSaveFile();
  saveImage.bgmVolume = 250;
  WriteSaveFile();
  KitFinishFileWrites();
  EXPECT_EQ(GameFiles(dir), std::vector<std::string>{kSaveFileName});
  EXPECT_EQ(IntAt(ReadBytes(kSaveFileName), 0), 250);
}

#ifdef _WIN32
// A temporary file a killed write left is removed by the next write; one that
// a write in progress holds open stays, and so does a folder of that name.
TEST(SaveFile, LeftoversOfKilledWritesAreRemovedByTheNextWrite) {
  ScopedGameDir dir;
  WriteBytes(".SAVE.DAT.0123456789abcdef", {'o', 'l', 'd'});
  WriteBytes(".SAVE.DAT.1111111111111111", {});
  {
    // The file stays held for the whole inner block, so it is still open when the write and
    // KitFinishFileWrites run.
    const HeldFile held(".SAVE.DAT.1111111111111111");
    ASSERT_TRUE(held.Held());
    fs::create_directory(".SAVE.DAT.2222222222222222");
    SetSaveDefaults();
    WriteSaveFile();
    KitFinishFileWrites();
  }
  // Sorted because directory order is unspecified; the expected list is written in sorted order.
  std::vector<std::string> files = GameFiles(dir);
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{".SAVE.DAT.1111111111111111",
                                             ".SAVE.DAT.2222222222222222", "SAVE.DAT"}));
}

// What Windows code cannot make under Wine, scripts/windows/test makes on the
// Linux side and names in FUZEPOP_SAVE_OBSTACLES: a SAVE.DAT that is a link
// (the script checks afterwards that it still is one) and a folder that takes
// no new file but holds a SAVE.DAT that may be written.
TEST(SaveFile, ALinkedSaveUpdatesItsTargetAndAClosedFolderIsWrittenInPlace) {
  // Names the folder the script prepared; without it the test is skipped.
  const char* prepared = std::getenv("FUZEPOP_SAVE_OBSTACLES");
  if (prepared == nullptr) GTEST_SKIP() << "needs the folders scripts/windows/test prepares";
  // Each case changes the working directory, so the starting one is kept and restored after the
  // loop.
  const fs::path previous = fs::current_path();
  const struct {
    const char* folder;
    const char* written;  // the file that holds the content afterwards
  } cases[] = {{"linked", "saves/mine.dat"}, {"closed", "SAVE.DAT"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    fs::current_path(os::PathFromUtf8(prepared) / c.folder);
    SetSaveDefaults();
    saveImage.bgmVolume = 25;
    WriteSaveFile();
    KitFinishFileWrites();
    const auto written = ReadBytes(c.written);
    ASSERT_EQ(written.size(), 412u);
    EXPECT_EQ(IntAt(written, 0), 25);
  }
  fs::current_path(previous);
}
#elif !defined(__EMSCRIPTEN__)
// Links, FIFOs, modes, other users and mounts are POSIX matters, which the web
// build's file calls under node (the running user's, through node) leave out.
// What lies at SAVE.DAT (or its target) after a write meets an obstacle: the
// bytes, the kind of file and its permission bits. When the test runs as root
// the cases run as "nobody", since root may write where a player may not;
// what another user's files need is made as root, so those cases need it.
TEST(SaveFile, WritesMeetingObstaclesKeepEveryFileWholeAndInItsKind) {
  constexpr uid_t kNobody = 65534;
  // As root, the loop drops to kNobody for each case; asRoot switches back to 0 only around the
  // steps that must make another user's files.
  const bool root = geteuid() == 0;
  const auto asRoot = [](const std::function<void()>& make) {
    ASSERT_EQ(seteuid(0), 0);
    make();
    ASSERT_EQ(seteuid(kNobody), 0);
  };
  int heldTemporary = -1;  // a temporary file a write in progress holds
  SetSaveDefaults();
  // Copies the counters as a write stores them, so oldBytes matches a file a real write would
  // leave.
  std::memcpy(saveImage.savedCounter, liveCounter, sizeof liveCounter);  // as a write stores them
  // The raw image of the default save. It is planted as the "old" file, and the "new" content
  // differs from it only in the volume at offset 0.
  const std::vector<unsigned char> oldBytes(reinterpret_cast<const unsigned char*>(&saveImage),
                                            reinterpret_cast<const unsigned char*>(&saveImage + 1));
  // The mode is set explicitly after writing, since a newly created file gets the umask applied.
  const auto writeOld = [&](const char* path, fs::perms mode) {
    WriteBytes(path, oldBytes);
    fs::permissions(path, mode);
  };
  // Content of the file that planted links point to; after any case it must still hold these four
  // bytes.
  const std::vector<unsigned char> victimBytes = {'k', 'e', 'e', 'p'};

  enum class Kind { kNone, kFile, kLink, kFifo, kFolder };
  enum class Content { kNone, kOld, kNew };
  struct Case {
    const char* name;
    std::function<void()> prepare;  // run as root, in the game folder
    const char* inspected;          // its kind; the bytes and mode of what it names
    Kind kind;
    Content content;
    fs::perms mode;
    std::vector<std::string> files;  // everything the folder holds afterwards
    // Cases setting this are skipped with a message when the test does not run as root.
    bool needsRoot = false;
  };
  const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write;
  const fs::perms rwr = rw | fs::perms::group_read | fs::perms::others_read;
  // The owner cannot write this file; the case expects the old content to stay.
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read;
  const fs::perms everyoneWrites = rwr | fs::perms::group_write | fs::perms::others_write;
  const Case cases[] = {
      {"a writable file keeps its mode",
       [&] { writeOld("SAVE.DAT", rw); },
       "SAVE.DAT",
       Kind::kFile,
       Content::kNew,
       rw,
       {"SAVE.DAT"}},
      {"read-only folder, writable file: written in place",
       [&] {
         writeOld("SAVE.DAT", rwr);
         // The folder is made read-and-search-only after SAVE.DAT exists, so no new file can be
         // created beside it while the file itself stays writable.
         fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
       },
       "SAVE.DAT",
       Kind::kFile,
       Content::kNew,
       rwr,
       {"SAVE.DAT"}},
      {"read-only folder, no file: nothing written",
       [] { fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec); },
       "SAVE.DAT",
       Kind::kNone,
       Content::kNone,
       fs::perms::none,
       {}},
      {"read-only file keeps its content",
       [&] { writeOld("SAVE.DAT", readOnly); },
       "SAVE.DAT",
       Kind::kFile,
       Content::kOld,
       readOnly,
       {"SAVE.DAT"}},
      {"a link updates its target and stays a link",
       [&] {
         fs::create_directory("saves");
         writeOld("saves/mine.dat", rw);
         // The link is relative and resolves from the game folder to saves/mine.dat.
         fs::create_symlink("saves/mine.dat", "SAVE.DAT");
       },
       "SAVE.DAT",
       Kind::kLink,
       Content::kNew,
       rw,
       {"SAVE.DAT", "saves"}},
      {"a link planted at a temporary name is not followed",
       [&] {
         WriteBytes("victim", victimBytes);
         // Links to victim under names a writer might pick for a temporary file; the expected list
         // keeps all of them, and victim's bytes are checked afterwards.
         for (const char* name : {"SAVE.DAT.tmp", ".SAVE.DAT.tmp", "SAVE.DAT~"})
           fs::create_symlink("victim", name);
       },
       "SAVE.DAT",
       Kind::kFile,
       Content::kNew,
       rwr,
       {".SAVE.DAT.tmp", "SAVE.DAT", "SAVE.DAT.tmp", "SAVE.DAT~", "victim"}},
      {"leftovers of killed writes are removed; nothing else is",
       [&] {
         writeOld("SAVE.DAT", rwr);
         WriteBytes(".SAVE.DAT.0123456789abcdef", {'o', 'l', 'd'});
         WriteBytes(".SAVE.DAT.00112233445566778", {});  // one digit too many
         WriteBytes(".SAVE.DAT.1111111111111111", {});
         // Held open with an exclusive flock so this leftover counts as in use; the loop closes it
         // after the case.
         heldTemporary = open(".SAVE.DAT.1111111111111111", O_RDONLY | O_CLOEXEC);
         ASSERT_EQ(flock(heldTemporary, LOCK_EX), 0);
         // A folder, a link and another base name in the leftover pattern all stay, as the
         // expected list shows; only the unlocked 16-digit regular files go.
         fs::create_directory(".SAVE.DAT.2222222222222222");
         WriteBytes("victim", victimBytes);
         fs::create_symlink("victim", ".SAVE.DAT.3333333333333333");
         WriteBytes(".OTHER.DAT.4444444444444444", {});
       },
       "SAVE.DAT",
       Kind::kFile,
       Content::kNew,
       rwr,
       {".OTHER.DAT.4444444444444444", ".SAVE.DAT.00112233445566778", ".SAVE.DAT.1111111111111111",
        ".SAVE.DAT.2222222222222222", ".SAVE.DAT.3333333333333333", "SAVE.DAT", "victim"}},
      {"another user's leftover stays",
       [&] {
         writeOld("SAVE.DAT", rwr);
         asRoot([&] {
           WriteBytes(".SAVE.DAT.0123456789abcdef", {});
           // Made by root with every permission bit set, yet the case expects it to stay after
           // nobody's write.
           fs::permissions(".SAVE.DAT.0123456789abcdef", fs::perms::all);
         });
       },
       "SAVE.DAT",
       Kind::kFile,
       Content::kNew,
       rwr,
       {".SAVE.DAT.0123456789abcdef", "SAVE.DAT"},
       true},
      {"sticky shared folder, another user's writable file: written in place",
       [&] {
         asRoot([&] {
           ASSERT_EQ(chown(".", 0, 0), 0);
           // A root-owned folder that everyone may write, with the sticky bit set. Under it,
           // nobody cannot remove or rename root's files, so SAVE.DAT must be updated in place.
           fs::permissions(".", fs::perms::all | fs::perms::sticky_bit);
           writeOld("SAVE.DAT", everyoneWrites);
         });
       },
       "SAVE.DAT",
       Kind::kFile,
       Content::kNew,
       everyoneWrites,
       {"SAVE.DAT"},
       true},
      {"a FIFO is left alone",
       [] { ASSERT_EQ(mkfifo("SAVE.DAT", 0644), 0); },
       "SAVE.DAT",
       Kind::kFifo,
       Content::kNone,
       rwr,
       {"SAVE.DAT"}},
      {"a folder is left alone",
       [] { fs::create_directory("SAVE.DAT"); },
       "SAVE.DAT",
       Kind::kFolder,
       Content::kNone,
       fs::perms::none,
       {"SAVE.DAT"}},
      {"full disk keeps the old file",
       [&] {
         writeOld("SAVE.DAT", rwr);
         // Fill the rest of the disk.
         std::ofstream filler("filler", std::ios::binary);
         // Blocks are written until a write fails, which fills the 16k tmpfs mounted for this case
         // and leaves no room for a second copy.
         const std::string block(4096, 'x');
         while (filler.write(block.data(), block.size())) filler.flush();
       },
       "SAVE.DAT",
       Kind::kFile,
       Content::kOld,
       rwr,
       {"SAVE.DAT", "filler"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsRoot && !root) {
      std::cerr << "skipped '" << c.name << "': another user's files can be made by root only\n";
      continue;
    }
    // Only this case is recognized by its name prefix, and only it mounts a small tmpfs over the
    // case folder.
    const bool fullDisk = std::string(c.name).starts_with("full disk");
    ScopedGameDir dir;
    // Each case works in a subfolder, so that folder alone can be mounted, given away or made
    // read-only.
    const std::string folder = dir.File("disk");
    fs::create_directory(folder);
    // Mounting succeeds only for root; otherwise the case is skipped.
    if (fullDisk && mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16k") != 0) {
      std::cerr << "skipped: a small disk can be mounted by root only\n";
      continue;
    }
    fs::current_path(folder);
    if (root) {
      // Adds search permission to the outer folder so nobody can reach the subfolder inside it.
      fs::permissions(dir.path(), fs::perms::group_exec | fs::perms::others_exec,
                      fs::perm_options::add);
      ASSERT_EQ(chown(".", kNobody, kNobody), 0);
      // From here, prepare and the write run as nobody, except for the steps wrapped in asRoot.
      ASSERT_EQ(seteuid(kNobody), 0);
    }
    c.prepare();
    // 25 differs from the default 128, which is how the checks below tell new content from old.
    saveImage.bgmVolume = 25;
    WriteSaveFile();
    KitFinishFileWrites();
    SetSaveDefaults();
    ReadSaveFile();  // returns at once whatever lies there
    if (root) {
      // Root again for inspection and cleanup, which must work even in folders nobody cannot
      // change.
      ASSERT_EQ(seteuid(0), 0);
    }

    // symlink_status reports a link as a link rather than as its target.
    const fs::file_status status = fs::symlink_status(c.inspected);
    const Kind kind = status.type() == fs::file_type::regular     ? Kind::kFile
                      : status.type() == fs::file_type::symlink   ? Kind::kLink
                      : status.type() == fs::file_type::fifo      ? Kind::kFifo
                      : status.type() == fs::file_type::directory ? Kind::kFolder
                                                                  : Kind::kNone;
    EXPECT_EQ(kind, c.kind);
    if (c.kind == Kind::kFile || c.kind == Kind::kFifo || c.kind == Kind::kLink) {
      // fs::status follows a link, so the mode checked is its target's; masking with perms::all
      // drops any other bits.
      EXPECT_EQ(fs::status(c.inspected).permissions() & fs::perms::all, c.mode);
    }
    if (c.content != Content::kNone) {
      std::vector<unsigned char> expected = oldBytes;
      if (c.content == Content::kNew) PutInt(expected, 0, 25);
      EXPECT_EQ(ReadBytes(c.inspected), expected);
      // The read-back volume is 25 only if the new content landed; the old content holds the
      // default 128.
      EXPECT_EQ(saveImage.bgmVolume, c.content == Content::kNew ? 25 : 128);
    }
    // victim exists only in the cases that create it.
    if (fs::exists("victim")) {
      EXPECT_EQ(ReadBytes("victim"), victimBytes);
    }
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(".")) files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, c.files);

    // Closing releases the lock; resetting to -1 keeps later cases from closing it again.
    if (heldTemporary >= 0) close(std::exchange(heldTemporary, -1));
    fs::current_path(dir.path());
    // Gives the owner full access to the case folder again, since some cases left it read-only.
    fs::permissions(folder, fs::perms::owner_all);
    // A lazy detach removes the tmpfs even if something still refers to it.
    if (fullDisk) umount2(folder.c_str(), MNT_DETACH);
  }
}

// A working folder deeper than the system's path limit: its files open by
// their relative names, so the save is written and read there as anywhere.
TEST(SaveFile, AFolderDeeperThanThePathLimitIsWrittenAndRead) {
  ScopedGameDir dir;
  const std::string level(200, 'd');
  int depth = 0;
  // Each level adds 200 characters plus a slash. With a PATH_MAX of 4096 the loop stops at depth
  // 21 (21 * 201 = 4221), so the full path is longer than the limit.
  for (; depth * (level.size() + 1) <= PATH_MAX; ++depth) {
    // Only relative names are used, so no call ever needs the over-long absolute path.
    ASSERT_EQ(mkdir(level.c_str(), 0700), 0);
    ASSERT_EQ(chdir(level.c_str()), 0);
  }
  SetSaveDefaults();
  saveImage.bgmVolume = 25;
  WriteSaveFile();
  KitFinishFileWrites();
  const auto written = ReadBytes(kSaveFileName);
  ASSERT_EQ(written.size(), 412u);
  EXPECT_EQ(IntAt(written, 0), 25);
  SetSaveDefaults();
  ReadSaveFile();
  EXPECT_EQ(saveImage.bgmVolume, 25);

  // The file is removed first, because rmdir fails on a folder that is not empty.
  unlink(kSaveFileName);
  // Climbs one level at a time, removing each folder by its relative name, back to the test
  // directory.
  for (; depth > 0; --depth) {
    ASSERT_EQ(chdir(".."), 0);
    ASSERT_EQ(rmdir(level.c_str()), 0);
  }
}
#endif

}  // namespace
