// Finding the font file on Windows: the system's own "ＭＳ ゴシック" when it is
// installed (every Japanese Windows has it), else the IPAGothic file shipped
// beside the program. There is no font lookup service to ask, and the game
// only ever names that one face.
#include <windows.h>

#include <vector>

#include "kit/font_match.h"
#include "kit/os/file.h"

namespace kit {
namespace {

std::filesystem::path WindowsFontsFolder() {
  std::vector<wchar_t> folder(MAX_PATH);
  UINT length = GetWindowsDirectoryW(folder.data(), UINT(folder.size()));
  if (length == 0 || length >= folder.size()) return {};
  return std::filesystem::path(folder.data()) / L"Fonts";
}

std::filesystem::path ProgramFolder() {
  std::vector<wchar_t> name(MAX_PATH);
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, name.data(), DWORD(name.size()));
    if (length == 0) return {};
    if (length < name.size()) return std::filesystem::path(name.data()).parent_path();
    name.resize(name.size() * 2);
  }
}

}  // namespace

FontFile FindFontFile(const std::string& face) {
  struct Candidate {
    std::filesystem::path folder;  // empty when the system could not say
    const wchar_t* file;
    const char* family;
  };
  const Candidate candidates[] = {
      {WindowsFontsFolder(), L"msgothic.ttc", "MS Gothic"},
      {ProgramFolder(), L"ipag.ttf", "IPAGothic"},
  };
  for (const Candidate& candidate : candidates) {
    if (candidate.folder.empty()) continue;  // not the working folder's file of that name
    const std::filesystem::path path = candidate.folder / candidate.file;
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
      return {os::Utf8FromPath(path), 0, candidate.family};
    }
  }
  return {};
}

void EndFontLookup() {}

}  // namespace kit
