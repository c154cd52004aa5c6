// A temporary game folder for benchmarks, the working folder while it lives:
// the generated assets either linked in as loose folders (cg/, sound/,
// music/) or packed into CG.DXA, SOUND.DXA and MUSIC.DXA. Removed with the
// object, after the previous working folder is restored.
#pragma once

#include <string>

#include "tools/game_dir/game_dir.h"

class BenchGameFolder {
 public:
  explicit BenchGameFolder(bool packed);

  const std::string& path() const { return folder_.path(); }

 private:
  ScopedGameDir folder_;
};
