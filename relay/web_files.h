// The static files the relay serves beside its rooms: safe paths, content types, caching.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace relay {

struct WebFile {
  std::filesystem::path path;
  std::string_view content_type;
  bool revalidate;  // the page, its scripts and its manifests must never be served stale
};

// The file under root (a canonical folder) that a request target names, "/"
// meaning index.html; nothing for a target that is malformed, leads out of
// root (by ".." or a link), or names no regular file.
std::optional<WebFile> FindWebFile(const std::filesystem::path& root, std::string_view target);

}  // namespace relay
