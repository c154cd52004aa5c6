// A fresh, empty folder under the system's temporary folder, named
// "<prefix>-<random>"; the prefix may hold any UTF-8 text. Returns its path.
#pragma once

#include <string>

std::string MakeTempDir(const std::string& prefix);
