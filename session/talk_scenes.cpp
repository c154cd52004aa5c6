// Picks the scene a stage intro or the session's last clear plays.
#include "session/talk_scenes.h"

#include "session/session_state.h"
#include "session/talk_engine.h"

namespace {

const TalkScenes& SideScenes(int side) { return side == 1 ? sovaScenes : kiraneScenes; }

std::span<const TalkLine> StageScene(int side, int stageIndex) {
  const TalkScenes& scenes = SideScenes(side);
  if (stageIndex == 0) return scenes.opening;
  if (stageIndex == 1) return scenes.laserTutorial;
  if (stageIndex == kLastStageIndex) return scenes.boss;
  return {};
}

}  // namespace

void RunStageTalkScene(int side, int stageIndex) { PlayTalkScript(StageScene(side, stageIndex)); }

void RunFinalTalkScene(int side) { PlayTalkScript(SideScenes(side).finale); }
