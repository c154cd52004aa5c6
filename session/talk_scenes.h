// The story's talk scenes, played over session.frozenPlayfield.
#pragma once

// The scene of the stage intro (stages 0, 1 and 5).
void RunStageTalkScene(int side, int stageIndex);
// The closing scene with the demo notice, after the last stage is cleared.
void RunFinalTalkScene(int side);
