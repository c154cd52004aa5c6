// Plays scene scripts, and picks the scene a stage intro or the session's
// last clear plays.
#include "session/talk_scenes.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/program_state.h"
#include "base/session_state.h"
#include "kit/kit.h"
#include "session/talk_script.h"

namespace {

// Side 1 selects sova's scenes; every other side value falls back to kirane's.
const TalkScenes& SideScenes(int side) { return side == 1 ? sovaScenes : kiraneScenes; }

// Stage 0 gets the opening, 1 the laser tutorial and kLastStageIndex the boss scene; any other
// stage gets an empty span, so RunStageTalkScene plays nothing and PrefetchStageTalkPictures asks
// for nothing.
std::span<const TalkLine> StageScene(int side, int stageIndex) {
  const TalkScenes& scenes = SideScenes(side);
  if (stageIndex == 0) return scenes.opening;
  if (stageIndex == 1) return scenes.laserTutorial;
  if (stageIndex == kLastStageIndex) return scenes.boss;
  return {};
}

}  // namespace

void PlayTalkScript(std::span<const TalkLine> script) {
  for (const TalkLine& line : script) {
    ShowTalkLine(line.lineNumber, line.text, line.waitForInput, line.interval, line.showWindow,
                 line.leftMode, line.leftPicture, line.rightMode, line.rightPicture, line.fontSize,
                 line.colour.r, line.colour.g, line.colour.b, line.endOfPage);
    // The check follows each ShowTalkLine, so the row during which Esc, Q or a closed window came
    // is the last one shown.
    if (quitRequested != 0 || talkSkipRequested != 0) break;
  }
  // A scene stopped mid-page (Q, Esc, a closed window) leaves no text for
  // the next one's first frames.
  ClearTalkSlots();
  // Reset here so that a Q in one scene does not cut the next scene short.
  talkSkipRequested = 0;
}

void RunStageTalkScene(int side, int stageIndex) { PlayTalkScript(StageScene(side, stageIndex)); }

void PrefetchStageTalkPictures(int side, int stageIndex) {
  std::vector<const char*> paths;
  for (const TalkLine& line : StageScene(side, stageIndex)) {
    for (const char* path : {line.leftPicture, line.rightPicture}) {
      // Paths are compared by content, not by pointer; strcmp only runs for a non-null path
      // because the && below short-circuits before none_of.
      const auto same = [path](const char* other) { return std::strcmp(other, path) == 0; };
      if (path != nullptr && std::none_of(paths.begin(), paths.end(), same)) paths.push_back(path);
    }
  }
  // A scene with no pictures, or no rows at all, makes no prefetch call.
  if (!paths.empty()) PrefetchImages(paths.data(), static_cast<int>(paths.size()));
}

// The finale plays regardless of session.stageIndex.
void RunFinalTalkScene(int side) { PlayTalkScript(SideScenes(side).finale); }
