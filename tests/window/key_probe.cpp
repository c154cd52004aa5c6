// Opens a small window through the SDL kit and waits until each scan code
// given on the command line (hex) has been seen down through KeyDown, in
// order, printing each as it is seen. It pumps no window messages, as the
// title's quit pause does not, so it also shows that key state stays current
// without them. Exit 0 once all were seen, 1 after 60 s without them.
#include <cstdio>
#include <cstdlib>

#include "kit/kit.h"

int main(int argc, char** argv) {
  KitSetWindowTitle("key probe");
  KitSetScreenMode(320, 240, 32, 60);
  KitSetRunInBackground(1);
  if (KitInit() < 0) return 2;
  Flip();
  std::printf("ready\n");
  std::fflush(stdout);
  int next = 1;
  const int start = Millis();
  while (next < argc && Millis() - start < 60000) {
    if (KeyDown(int(std::strtol(argv[next], nullptr, 16)))) {
      std::printf("seen %s\n", argv[next]);
      std::fflush(stdout);
      ++next;
    }
    Sleep(5);
  }
  KitEnd();
  return next == argc ? 0 : 1;
}
