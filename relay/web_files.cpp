// The static files the relay serves: request targets mapped to files under one folder only.
#include "relay/web_files.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

namespace relay {

namespace {

// Each entry pairs an extension, lowercase and with its dot, with the Content-Type sent for it;
// revalidate marks the kinds whose cached copies must be checked again.
struct ContentType {
  std::string_view extension;
  std::string_view type;
  bool revalidate;
};

constexpr ContentType kContentTypes[] = {
    {".html", "text/html; charset=utf-8", true},
    {".js", "text/javascript; charset=utf-8", true},
    {".json", "application/json", true},
    {".webmanifest", "application/manifest+json", true},
    {".wasm", "application/wasm", false},
    {".png", "image/png", false},
    {".ico", "image/x-icon", false},
    {".svg", "image/svg+xml", false},
    {".css", "text/css; charset=utf-8", false},
    {".ttf", "font/ttf", false},
    {".txt", "text/plain; charset=utf-8", false},
    {".zip", "application/zip", false},
};
constexpr std::string_view kOtherContentType = "application/octet-stream";  // the archives too

// Answers 0..15 for a hex digit of either case and -1 for anything else, so a bad escape can be
// refused; for example, 'B' lowers to 'b' and gives 11.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The path part of a target, %XX decoded; nothing when it is malformed.
std::optional<std::string> DecodedPath(std::string_view target) {
  // Query and fragment are cut before decoding, so an encoded '?' stays part of the name. Decoding
  // happens before FindWebFile splits the path, so an encoded dot or slash is checked like a plain
  // one.
  target = target.substr(0, target.find_first_of("?#"));
  std::string path;
  for (size_t i = 0; i < target.size(); ++i) {
    char c = target[i];
    if (c == '%') {
      // An escape needs two more characters; in "/a%4" the '%' is at 2 and 2 + 2 >= 4, so it is
      // refused.
      if (i + 2 >= target.size()) return std::nullopt;
      int high = HexValue(target[i + 1]);
      int low = HexValue(target[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      // For example, digits 4 and 1 give 4 * 16 + 1 = 65.
      c = static_cast<char>(high * 16 + low);
      i += 2;
    }
    // A NUL would cut the name short; a backslash is a separator on other systems.
    if (c == '\0' || c == '\\') return std::nullopt;
    path += c;
  }
  // Refuses an empty result and any target not starting with '/', such as "a.html".
  if (path.empty() || path.front() != '/') return std::nullopt;
  return path;
}

std::string LowerExtension(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace

std::optional<WebFile> FindWebFile(const std::filesystem::path& root, std::string_view target) {
  std::optional<std::string> path = DecodedPath(target);
  if (!path) return std::nullopt;
  std::filesystem::path relative;
  size_t start = 1;
  // The parts between slashes, after the leading one; start <= size also visits a final empty
  // part. Empty and "." parts are dropped, so "//x/./y" becomes x/y.
  while (start <= path->size()) {
    size_t end = std::min(path->find('/', start), path->size());
    std::string_view part = std::string_view(*path).substr(start, end - start);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") relative /= std::string(part);
    start = end + 1;
  }
  if (path->back() == '/') relative /= "index.html";

  // The real path, links followed, must still lie inside root.
  std::error_code error;
  // canonical resolves links, which the part check above cannot see, and sets error when the file
  // does not exist.
  std::filesystem::path real = std::filesystem::canonical(root / relative, error);
  if (error || !std::filesystem::is_regular_file(real, error)) return std::nullopt;
  // Element by element, real must begin with every element of root; this relies on root being
  // canonical too.
  if (std::mismatch(root.begin(), root.end(), real.begin(), real.end()).first != root.end()) {
    return std::nullopt;
  }

  // Lowercased so that "INDEX.HTML" still matches ".html"; unlisted extensions fall through to the
  // generic type without revalidation.
  std::string extension = LowerExtension(real);
  for (const ContentType& known : kContentTypes) {
    if (extension == known.extension) return WebFile{real, known.type, known.revalidate};
  }
  return WebFile{real, kOtherContentType, false};
}

}  // namespace relay
