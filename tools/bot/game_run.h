// Runs the whole game on the headless kit with input chosen frame by frame,
// and notes the checkpoints a demo pins: every stage start and clear, a game
// over and each return to the title, with hashes of the back buffer and of
// the game's records.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "kit/demo_file.h"
#include "program/records_hash.h"

// A game session holds its assets (from its start to its end).
bool SessionRunning();
// A stage is being played: past its intro's talk, not cleared, no game over.
bool StagePlaying();

// Hash of the back buffer as it is now (FNV-1a over its pixels and size).
uint64_t BackBufferHash();

struct GameRun {
  std::vector<Checkpoint> checkpoints;
  FrameInputs frames;  // the input held after each flip
  int frameCount = 0;
  bool stoppedByLimit = false;
};

// decide(frame, &next) is called after every flip (frame 1 is the first) and
// fills the input held during the next frame; answering false closes the
// window. A run still going after maxFrames flips is closed and marked.
// observe, if given, sees every frame after the checkpoints were taken.
GameRun RunGame(uint32_t seed, int width, int height, int maxFrames,
                const std::function<bool(int frame, DemoInput* next)>& decide,
                const std::function<void(int frame)>& observe = nullptr);

// Replays a demo's input at the given window size (0 = the demo's own).
GameRun ReplayDemo(const Demo& demo, int width = 0, int height = 0,
                   const std::function<void(int frame)>& observe = nullptr);

// This thread's processor time in milliseconds: a frame's work measured by it
// is not swollen by other programs on a busy machine.
double ThreadCpuMillis();

// The value below which the share p (0..1) of the values lie; 0 for none.
double Percentile(std::vector<double> values, double p);

// The first checkpoint at which two runs differ, -1 when they agree. With
// picture false only the records and the events are compared.
int FirstDifferentCheckpoint(const std::vector<Checkpoint>& expected,
                             const std::vector<Checkpoint>& actual, bool picture = true);
