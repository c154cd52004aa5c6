// Finding the font file on Windows: the system's own "ＭＳ ゴシック" when it is
// installed (every Japanese Windows has it), else the IPAGothic file shipped
// beside the program. There is no font lookup service to ask, and the game
// only ever names that one face.
#include <windows.h>

#include <vector>

#include "kit/os/file.h"
#include "kit/text.h"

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
    std::filesystem::path path;
    const char* family;
  };
  const Candidate candidates[] = {
      {WindowsFontsFolder() / L"msgothic.ttc", "MS Gothic"},
      {ProgramFolder() / L"ipag.ttf", "IPAGothic"},
  };
  for (const Candidate& candidate : candidates) {
    std::string path = os::Utf8FromPath(candidate.path);
    if (!candidate.path.empty() && os::IsRegularFile(path)) return {path, 0, candidate.family};
  }
  return {};
}

void EndFontLookup() {}

}  // namespace kit
