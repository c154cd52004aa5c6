// The story's talk scenes, played over session.frozenPlayfield.
#pragma once

// The scene of the stage intro (stages 0, 1 and 5).
void RunStageTalkScene(int side, int stageIndex);
// Asks for the pictures of that scene ahead, so that the frames before it
// decode them (the browser's idle time, or a second thread) rather than the
// frame of its first page. The first load that takes one lets the others go
// (kit.h's PrefetchImages), so the later pages still decode their own.
void PrefetchStageTalkPictures(int side, int stageIndex);
// The closing scene with the demo notice, after the last stage is cleared.
void RunFinalTalkScene(int side);
