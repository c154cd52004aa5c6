// Keyed archives: round trips through our writer and reader, the lookup of
// which archive holds a path, and broken archives falling back cleanly.
#include "kit/archive/archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "kit/archive/archive_block.h"
#include "kit/archive/archive_format.h"
#include "kit/archive/archive_writer.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/os/file.h"
#include "tools/game_dir/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using archive::ArchiveNode;
using archive::ArchiveOptions;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Seeded generator, so the same size and seed always give equal bytes; the tests compare a
// read-back file against a second call rather than a stored copy. Each byte is the low byte of one
// generator output.
std::vector<uint8_t> NoiseBytes(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> data(size);
  for (uint8_t& b : data) b = static_cast<uint8_t>(random());
  return data;
}

// A leaf node: name and data only, with the directory flag left at its default.
ArchiveNode File(const std::string& name, std::vector<uint8_t> data) {
  ArchiveNode node;
  node.name = name;
  node.data = std::move(data);
  return node;
}

ArchiveNode Folder(const std::string& name, std::vector<ArchiveNode> children) {
  ArchiveNode node;
  node.name = name;
  node.directory = true;
  node.children = std::move(children);
  return node;
}

// A temporary folder; archives opened from it are closed when it goes.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "fuzepop-archive") : path_(MakeTempDir(prefix)) {}
  // Closes every open archive before deleting the folder, so nothing stays open on a file being
  // removed. The error_code overload means a failed removal does not throw from the destructor.
  ~TempFolder() {
    archive::CloseAllArchives();
    std::error_code ignored;
    fs::remove_all(os::PathFromUtf8(path_), ignored);
  }
  // Creates any missing parent folders, so nested names such as "cg/sys/bom1.png" work, and
  // returns the written file's path as UTF-8.
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    fs::path file = os::PathFromUtf8(path_ + "/" + name);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return os::Utf8FromPath(file);
  }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A failed read is recorded as a test failure naming the path, and whatever out then holds is
// returned.
std::vector<uint8_t> ReadVia(const std::string& path) {
  std::vector<uint8_t> out;
  EXPECT_TRUE(archive::ReadFromArchive(path.c_str(), out)) << path;
  return out;
}

// Every version 1..6, each packed and unpacked, is read back through paths of the form
// folder/cg/..., where "cg" selects CG.DXA beside it and the rest is looked up inside. Lookup
// ignores case ("SYS/Bom1.PNG" finds "Sys/bom1.png") and resolves "..".
TEST(Archive, EveryVersionRoundTripsNestedFoldersLongAndDoubleByteNames) {
  const std::string longName(200, 'q');
  const std::string shiftJisName = "\x95\x5C\x8E\xA6.png";  // a trail byte that looks like '\'
  std::vector<uint8_t> repetitive;
  // 5000 bytes cycling through five characters, enough repetition for the compressed case to
  // actually pack.
  for (int i = 0; i < 5000; ++i) repetitive.push_back(static_cast<uint8_t>("bomb!"[i % 5]));
  ArchiveNode root = Folder(
      "", {
              File("a", Bytes("x")),
              Folder("Sys", {File("bom1.png", repetitive), File(longName, NoiseBytes(777, 1)),
                             Folder("deep", {File(shiftJisName, Bytes("sjis"))})}),
              File("empty.bin", {}),
          });
  for (int version = 1; version <= 6; ++version) {
    for (bool compress : {false, true}) {
      SCOPED_TRACE(testing::Message() << "version " << version << " compress " << compress);
      TempFolder folder;
      ArchiveOptions options{version, "kzyv@r", compress};
      folder.Write("CG.DXA", archive::BuildArchive(root, options));
      // The key is set only after the archive is written; reads need the same key the archive was
      // built with.
      ASSERT_TRUE(archive::SetArchiveKey("kzyv@r"));
      EXPECT_EQ(ReadVia(folder.Path("cg/a")), Bytes("x"));
      EXPECT_EQ(ReadVia(folder.Path("cg/SYS/Bom1.PNG")), repetitive);
      EXPECT_EQ(ReadVia(folder.Path("cg/sys/" + longName)), NoiseBytes(777, 1));
#ifndef _WIN32  // Windows paths are UTF-8 and cannot hold these bytes
      EXPECT_EQ(ReadVia(folder.Path("cg/sys/deep/" + shiftJisName)), Bytes("sjis"));
#endif
      EXPECT_EQ(ReadVia(folder.Path("cg/sys/deep/../bom1.png")), repetitive);
      EXPECT_TRUE(ReadVia(folder.Path("cg/empty.bin")).empty());
      std::vector<uint8_t> out;
      EXPECT_FALSE(archive::ReadFromArchive(folder.Path("cg/sys/missing.png").c_str(), out));
      // "deep" lies under "sys", not directly under the archive root, so this path must fail.
      EXPECT_FALSE(archive::ReadFromArchive(folder.Path("cg/deep/" + shiftJisName).c_str(), out));
    }
  }
}

// Also from a game folder whose name is not ASCII, as a player's Windows user
// folder often is.
TEST(Archive, AssetPathsComeFromTheArchiveBeforeTheLooseFile) {
  for (const char* folderName : {"fuzepop-archive", "たろうのゲーム"}) {
    SCOPED_TRACE(folderName);
    TempFolder folder(folderName);
    folder.Write("cg/sys/bom1.png", Bytes("loose"));
    folder.Write("cg/sys/other.png", Bytes("only loose"));
    // The archive holds only bom1.png, so one path has both a packed and a loose copy and the
    // other only a loose one.
    ArchiveNode root = Folder("", {Folder("SYS", {File("BOM1.PNG", Bytes("packed"))})});
    folder.Write("CG.DXA", archive::BuildArchive(root, {6, "kzyv@r"}));
    fs::path previous = fs::current_path();
    // Relative "cg/..." paths resolve against the temporary folder from here until the directory
    // is restored below.
    fs::current_path(os::PathFromUtf8(folder.Path("")));
    ASSERT_EQ(KitSetArchiveKey("kzyv@r"), 0);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(kit::ReadAssetFile("cg/sys/bom1.png", bytes));
    EXPECT_EQ(bytes, Bytes("packed"));
    EXPECT_TRUE(kit::ReadAssetFile("cg/sys/other.png", bytes));
    EXPECT_EQ(bytes, Bytes("only loose"));

    // An archive made with another key fails both key tests and is ignored.
    archive::CloseAllArchives();
    // Closing first makes the rewritten archive be opened afresh; its other key makes the read
    // fall back to the loose "loose".
    folder.Write("CG.DXA", archive::BuildArchive(root, {6, "another"}));
    EXPECT_TRUE(kit::ReadAssetFile("cg/sys/bom1.png", bytes));
    EXPECT_EQ(bytes, Bytes("loose"));
    fs::current_path(previous);
  }
}

// The process's open descriptors; 0 on Windows, which has no such listing,
// and under node (the web build's tests), whose own files come and go.
size_t OpenFileCount() {
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
  return 0;
#else
  // The count includes the descriptor the listing itself holds while iterating; that is the same
  // in every call, so only differences between calls are compared.
  return static_cast<size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
#endif
}

// Loads look at every folder above the path; each is listed once per kit
// life, so an archive added later is found only after KitEnd, which also
// closes every archive it opened.
TEST(Archive, FoldersAreListedOncePerKitLifeAndKitEndClosesTheArchives) {
  TempFolder folder;
  folder.Write("cg/a.png", Bytes("loose a"));
  folder.Write("cg/b.png", Bytes("loose b"));
  const fs::path previous = fs::current_path();
  fs::current_path(os::PathFromUtf8(folder.Path("")));
  ASSERT_EQ(KitSetArchiveKey("kzyv@r"), 0);
  KitSetScreenMode(64, 48, 32, 60);
  ASSERT_EQ(KitInit(), 0);
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(kit::ReadAssetFile("cg/a.png", bytes));
  EXPECT_EQ(bytes, Bytes("loose a"));

  // Written after the first load in this kit life, and in lower case; the folder was already
  // listed, so the next read still returns the loose file.
  folder.Write("cg.dxa", archive::BuildArchive(Folder("", {File("A.PNG", Bytes("packed a"))}),
                                               {6, "kzyv@r"}));
  EXPECT_TRUE(kit::ReadAssetFile("cg/a.png", bytes));
  EXPECT_EQ(bytes, Bytes("loose a"));
  KitEnd();

  // A new kit life lists the folder again and now finds the archive.
  ASSERT_EQ(KitInit(), 0);
  const size_t before = OpenFileCount();
  EXPECT_TRUE(kit::ReadAssetFile("cg/a.png", bytes));
  EXPECT_EQ(bytes, Bytes("packed a"));
  EXPECT_TRUE(kit::ReadAssetFile("cg/b.png", bytes));
  EXPECT_EQ(bytes, Bytes("loose b"));
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
  // Exactly one more descriptor: the archive stays open after the read, and b.png, which is loose
  // only, adds none.
  EXPECT_EQ(OpenFileCount(), before + 1);
#endif
  KitEnd();
  // KitEnd closes the archive, so the count returns to what it was before.
  EXPECT_EQ(OpenFileCount(), before);
  fs::current_path(previous);
}

TEST(Archive, TheArchiveFileNameMatchesInAnyCase) {
  TempFolder folder;
  ArchiveNode root = Folder("", {File("hit.wav", Bytes("click"))});
  // "Sound.dxa" in mixed case is matched from the lower-case "sound/" path.
  folder.Write("Sound.dxa", archive::BuildArchive(root, {5, "kzyv@r"}));
  ASSERT_TRUE(archive::SetArchiveKey("kzyv@r"));
  EXPECT_EQ(ReadVia(folder.Path("sound/hit.wav")), Bytes("click"));
#ifdef _WIN32
  // Windows paths start with a drive letter and may use backslashes.
  std::string backslashed = folder.Path("sound/hit.wav");
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
  ASSERT_EQ(backslashed[1], ':');
  EXPECT_EQ(ReadVia(backslashed), Bytes("click"));
#endif
}

// The six-character key repeated twice gives the same first 12 working bytes as the key alone; an
// empty or null key is refused.
TEST(Archive, KeysRepeatToTwelveBytesAndLongerKeysAreCut) {
  archive::WorkingKey once = archive::MakeWorkingKey("kzyv@r");
  archive::WorkingKey twice = archive::MakeWorkingKey("kzyv@rkzyv@r");
  EXPECT_TRUE(std::equal(once.bytes, once.bytes + 12, twice.bytes));
  EXPECT_FALSE(archive::SetArchiveKey(""));
  EXPECT_FALSE(archive::SetArchiveKey(nullptr));

  // An archive made with the first 12 characters opens with a longer key.
  TempFolder folder;
  folder.Write("Sound.dxa", archive::BuildArchive(Folder("", {File("hit.wav", Bytes("click"))}),
                                                  {5, "twelve-chars"}));
  // "twelve-chars" is exactly 12 characters, so the longer key cut to 12 bytes matches the one the
  // archive was built with.
  ASSERT_TRUE(archive::SetArchiveKey("twelve-chars and more"));
  EXPECT_EQ(ReadVia(folder.Path("sound/hit.wav")), Bytes("click"));
  archive::CloseAllArchives();
  // Puts back the key the other tests set before reading.
  archive::SetArchiveKey("kzyv@r");
}

// Builds a block by hand: a 9-byte header of the unpacked size (4 bytes, little-endian), the whole
// block's size including the header (4 bytes) and the marker byte, then the codes.
std::vector<uint8_t> Block(uint8_t marker, size_t unpacked, std::vector<uint8_t> codes) {
  std::vector<uint8_t> block(9);
  archive::WriteLittle(block.data(), unpacked, 4);
  archive::WriteLittle(block.data() + 4, 9 + codes.size(), 4);
  block[8] = marker;
  block.insert(block.end(), codes.begin(), codes.end());
  return block;
}

TEST(ArchiveBlock, UnpacksReferencesAndRefusesMalformedBlocks) {
  // Distance 1, length 10: d = 6 << 3 with one distance byte of 0.
  std::vector<uint8_t> out;
  // 'A' as a literal, then a marker code repeating it 10 times, gives 11 'A's.
  std::vector<uint8_t> block = Block(0xFF, 11, {'A', 0xFF, 48, 0});
  ASSERT_TRUE(archive::UnpackBlock(block.data(), block.size(), 11, out));
  EXPECT_EQ(out, std::vector<uint8_t>(11, 'A'));
  // A marker followed by the marker stands for the marker byte itself, so the codes {0x10, 0x10,
  // 'z'} unpack to {0x10, 'z'}.
  block = Block(0x10, 2, {0x10, 0x10, 'z'});
  ASSERT_TRUE(archive::UnpackBlock(block.data(), block.size(), 2, out));
  EXPECT_EQ(out, (std::vector<uint8_t>{0x10, 'z'}));

  struct Case {
    const char* what;
    std::vector<uint8_t> block;
    size_t expected;
  } cases[] = {
      {"reference before the start", Block(0xFF, 11, {'A', 0xFF, 48, 1}), 11},
      {"reference past the end", Block(0xFF, 5, {'A', 0xFF, 48, 0}), 5},
      {"output shorter than promised", Block(0xFF, 12, {'A', 0xFF, 48, 0}), 12},
      {"literal past the end", Block(0xFF, 1, {'A', 'B'}), 1},
      {"code cut after the marker", Block(0xFF, 1, {'A', 0xFF}), 1},
      {"distance cut short", Block(0xFF, 11, {'A', 0xFF, 49}), 11},
      {"length byte missing", Block(0xFF, 11, {'A', 0xFF, 52}), 11},
      {"four distance bytes", Block(0xFF, 11, {'A', 0xFF, 51, 0, 0, 0, 0}), 11},
      {"size other than the entry's", Block(0xFF, 11, {'A', 0xFF, 48, 0}), 12},
      {"promise beyond any expansion", Block(0xFF, 100000, {'A'}), 100000},
  };
  // Each case differs from a good block by one byte, one missing byte or one size, and every one
  // must be refused.
  for (const Case& c : cases) {
    EXPECT_FALSE(archive::UnpackBlock(c.block.data(), c.block.size(), c.expected, out)) << c.what;
  }
  std::vector<uint8_t> cut = Block(0xFF, 11, {'A', 0xFF, 48, 0});
  // Rewrites the block's own size field to one byte more than the buffer passed in.
  archive::WriteLittle(cut.data() + 4, cut.size() + 1, 4);  // packed size past the input
  EXPECT_FALSE(archive::UnpackBlock(cut.data(), cut.size(), 11, out));
}

TEST(ArchiveBlock, PackingRoundTripsAndShrinksRepetitiveData) {
  std::vector<uint8_t> text;
  // An eight-character pattern whose bytes shift up by one every 3000 bytes, so the packer meets
  // several different repeating runs.
  for (int i = 0; i < 20000; ++i)
    text.push_back(static_cast<uint8_t>("fuzepop "[i % 8] + i / 3000));
  for (const std::vector<uint8_t>& data :
       {text, NoiseBytes(5000, 7), std::vector<uint8_t>(9000, 0xFF), std::vector<uint8_t>{}}) {
    std::vector<uint8_t> block = archive::PackBlock(data.data(), data.size());
    std::vector<uint8_t> out;
    ASSERT_TRUE(archive::UnpackBlock(block.data(), block.size(), data.size(), out));
    EXPECT_EQ(out, data);
  }
  EXPECT_LT(archive::PackBlock(text.data(), text.size()).size(), text.size() / 10);
}

// Rewrites a field of a version-6 archive's table block, which scrambles from 0.
void PatchTable(std::vector<uint8_t>& bytes, uint64_t at, uint64_t value, int width) {
  // Relies on Scramble undoing itself when applied twice with the same key and offset: unscramble,
  // patch, scramble again.
  archive::WorkingKey key = archive::MakeWorkingKey("kzyv@r");
  std::vector<uint8_t> header(bytes.begin(), bytes.begin() + 48);
  archive::Scramble(header.data(), 48, key, 0);
  // The table's start offset sits 8 bytes wide at offset 16 of the 48-byte header; the table runs
  // from there to the end of the file.
  uint64_t tableStart = archive::ReadLittle(&header[16], 8);
  uint8_t* table = bytes.data() + tableStart;
  size_t size = bytes.size() - tableStart;
  archive::Scramble(table, size, key, 0);
  archive::WriteLittle(table + at, value, width);
  archive::Scramble(table, size, key, 0);
}

void PatchHeader(std::vector<uint8_t>& bytes, uint64_t at, uint64_t value, int width) {
  archive::WorkingKey key = archive::MakeWorkingKey("kzyv@r");
  archive::Scramble(bytes.data(), 48, key, 0);
  archive::WriteLittle(bytes.data() + at, value, width);
  archive::Scramble(bytes.data(), 48, key, 0);
}

TEST(Archive, BrokenArchivesAndEntriesAreIgnored) {
  ArchiveNode root =
      Folder("", {Folder("sys", {File("bom1.png", NoiseBytes(300, 3)),
                                 File("text.txt", std::vector<uint8_t>(4000, 'z'))})});
  const std::vector<uint8_t> good = archive::BuildArchive(root, {6, "kzyv@r"});
  // Version 6 table: two name records of 4 + 8 bytes (root, sys) and two of
  // 4 + 24 bytes (bom1.png, text.txt) come first.
  const uint64_t fileTable = 12 + 12 + 28 + 28;
  // Entries are 64 bytes each: sys is entry 1 and text.txt entry 3, and the root's record follows
  // the four entries. Worked: fileTable = 80, sysEntry = 144, textEntry = 272, rootRecord = 336.
  const uint64_t sysEntry = fileTable + 64;
  const uint64_t textEntry = fileTable + 3 * 64;
  const uint64_t rootRecord = fileTable + 4 * 64;
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
  } cases[] = {
      {"version above 6", [](auto& b) { PatchHeader(b, 2, 7, 2); }},
      {"table past the end of the file", [](auto& b) { PatchHeader(b, 4, 1u << 30, 4); }},
      {"table start outside the file", [](auto& b) { PatchHeader(b, 16, UINT64_MAX - 4, 8); }},
      {"file table outside its block", [](auto& b) { PatchHeader(b, 24, 1u << 20, 8); }},
      {"name record outside its table", [&](auto& b) { PatchTable(b, sysEntry, 1u << 20, 8); }},
      {"first entry outside the table",
       [&](auto& b) { PatchTable(b, rootRecord + 24, UINT64_MAX - 10, 8); }},
      {"entry data past the end", [&](auto& b) { PatchTable(b, textEntry + 40, 1u << 30, 8); }},
      {"packed size past the end", [&](auto& b) { PatchTable(b, textEntry + 56, 1u << 30, 8); }},
      {"size larger than the packed data says",
       [&](auto& b) { PatchTable(b, textEntry + 48, 4001, 8); }},
  };
  // Every damaged archive must make the archive read fail while the asset read still returns the
  // loose file beside it.
  for (const Case& c : cases) {
    TempFolder folder;
    folder.Write("cg/sys/text.txt", Bytes("loose"));
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    folder.Write("CG.DXA", bytes);
    ASSERT_TRUE(archive::SetArchiveKey("kzyv@r"));
    std::vector<uint8_t> out;
    EXPECT_FALSE(archive::ReadFromArchive(folder.Path("cg/sys/text.txt").c_str(), out)) << c.what;
    EXPECT_TRUE(kit::ReadAssetFile(folder.Path("cg/sys/text.txt").c_str(), out));
    EXPECT_EQ(out, Bytes("loose")) << c.what;
  }

  // A count far beyond the table ends at the first entry outside it.
  {
    TempFolder folder;
    std::vector<uint8_t> bytes = good;
    // Sets the root's entry count to its maximum; the lookup must stop at the first entry outside
    // the table instead of walking past it.
    PatchTable(bytes, rootRecord + 32 + 16, UINT64_MAX, 8);
    folder.Write("CG.DXA", bytes);
    std::vector<uint8_t> out;
    EXPECT_FALSE(archive::ReadFromArchive(folder.Path("cg/sys/nothere.txt").c_str(), out));
  }

  // Every cut of the file and a run of random damage end cleanly (the
  // sanitizer build checks that nothing is read out of bounds).
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    TempFolder folder;
    std::vector<uint8_t> bytes = good;
    // The first 150 rounds cut the file to a random shorter length; the rest flip four random
    // bits. Results are ignored, because each read only has to return.
    if (round < 150) {
      bytes.resize(random() % bytes.size());
    } else {
      for (int flips = 0; flips < 4; ++flips)
        bytes[random() % bytes.size()] ^= 1u << (random() % 8);
    }
    folder.Write("CG.DXA", bytes);
    std::vector<uint8_t> out;
    archive::ReadFromArchive(folder.Path("cg/sys/text.txt").c_str(), out);
    // A path with ".." and "." that must resolve to sys/bom1.png even in a damaged archive.
    archive::ReadFromArchive(folder.Path("cg/sys/../sys/./bom1.png").c_str(), out);
  }
}

}  // namespace
