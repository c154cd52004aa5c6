// The program's top level: start-up, the title-menu loop and shut-down.
#pragma once

// Runs the whole program; returns the process exit code. windowWidth and
// windowHeight are 1280 x 960 or 800 x 600.
int GameMain(int windowWidth, int windowHeight);
