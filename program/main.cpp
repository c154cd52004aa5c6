// Both programs are this file, built with their own window size.
#include "kit/kit.h"
#include "program/game_main.h"

int main(int argc, char** argv) {
  // A command line the kit does not understand was explained on stderr.
  if (KitSetMatchOptions(argc, argv) != 0) return 2;
  return GameMain(FUZEPOP_WINDOW_WIDTH, FUZEPOP_WINDOW_HEIGHT);
}
