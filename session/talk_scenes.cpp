#include "session/talk_scenes.h"

// Stand-ins until the talk engine and its scripts arrive: no scene plays.
void RunStageTalkScene(int side, int stageIndex) {}
void RunFinalTalkScene(int side) {}
