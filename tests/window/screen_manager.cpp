// A window manager just big enough for the window tests: on an Xvfb screen
// nothing else manages, it maps windows, lets them place and size themselves,
// and honours the standard fullscreen request (_NET_WM_STATE_FULLSCREEN) by
// covering the screen and, when it is taken back, restoring the window as it
// was, as a desktop's window manager does. Runs until the X server goes.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <map>

namespace {

bool anotherManager = false;

int NoteAnotherManager(Display*, XErrorEvent*) {
  anotherManager = true;
  return 0;
}

// Errors about windows that went away meanwhile are no concern of ours.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

struct Geometry {
  int x, y;
  unsigned width, height;
};

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  XSetErrorHandler(NoteAnotherManager);
  XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
  XSync(display, False);
  if (anotherManager) {
    std::fprintf(stderr, "another window manager runs\n");
    return 1;
  }
  XSetErrorHandler(IgnoreError);

  const Atom wmState = XInternAtom(display, "_NET_WM_STATE", False);
  const Atom fullscreenState = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  Atom supported[] = {wmState, fullscreenState};
  XChangeProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(supported), 2);
  std::printf("managing\n");
  std::fflush(stdout);

  const int screenWidth = DisplayWidth(display, DefaultScreen(display));
  const int screenHeight = DisplayHeight(display, DefaultScreen(display));
  std::map<Window, Geometry> windowedBefore;  // the fullscreen windows
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapRequest) {
      XMapWindow(display, event.xmaprequest.window);
    } else if (event.type == ConfigureRequest) {
      const XConfigureRequestEvent& request = event.xconfigurerequest;
      if (windowedBefore.count(request.window) != 0) continue;  // fullscreen stays so
      XWindowChanges changes{
          request.x,     request.y,     request.width, request.height, request.border_width,
          request.above, request.detail};
      XConfigureWindow(display, request.window, request.value_mask, &changes);
    } else if (event.type == ClientMessage && event.xclient.message_type == wmState) {
      const XClientMessageEvent& message = event.xclient;
      if (Atom(message.data.l[1]) != fullscreenState && Atom(message.data.l[2]) != fullscreenState)
        continue;
      const Window window = message.window;
      const bool isFullscreen = windowedBefore.count(window) != 0;
      const long action = message.data.l[0];  // 0 remove, 1 add, 2 toggle
      const bool wantFullscreen = action == 2 ? !isFullscreen : action == 1;
      if (wantFullscreen && !isFullscreen) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, window, &attributes)) continue;
        windowedBefore[window] = {attributes.x, attributes.y, unsigned(attributes.width),
                                  unsigned(attributes.height)};
        XMoveResizeWindow(display, window, 0, 0, screenWidth, screenHeight);
        Atom state[] = {fullscreenState};
        XChangeProperty(display, window, wmState, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(state), 1);
      } else if (!wantFullscreen && isFullscreen) {
        const Geometry before = windowedBefore[window];
        windowedBefore.erase(window);
        XMoveResizeWindow(display, window, before.x, before.y, before.width, before.height);
        XChangeProperty(display, window, wmState, XA_ATOM, 32, PropModeReplace, nullptr, 0);
      }
    } else if (event.type == DestroyNotify) {
      windowedBefore.erase(event.xdestroywindow.window);
    }
  }
}
