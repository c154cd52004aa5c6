// Both programs are this file, built with their own window size.
#include "program/game_main.h"

int main() { return GameMain(FUZEPOP_WINDOW_WIDTH, FUZEPOP_WINDOW_HEIGHT); }
