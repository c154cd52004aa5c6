// A temporary game folder for benchmarks: the generated assets either linked
// in as loose folders (cg/, sound/, music/) or packed into CG.DXA, SOUND.DXA
// and MUSIC.DXA. Removed with the object.
#pragma once

#include <string>

class BenchGameFolder {
 public:
  explicit BenchGameFolder(bool packed);
  ~BenchGameFolder();
  BenchGameFolder(const BenchGameFolder&) = delete;
  BenchGameFolder& operator=(const BenchGameFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
