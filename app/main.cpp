// Both programs are this file, built with their own window size.
#include "app/app_state.h"

int main() { return GameMain(FUZEPOP_WINDOW_WIDTH, FUZEPOP_WINDOW_HEIGHT); }
