// The window host's few dealings with the X server itself, through the Xlib that SDL has loaded.
#include "platform/host_sdl_x11.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)

using ErrorHandler = int (*)(Display*, XErrorEvent*);

// Xlib as SDL loaded it; nothing here links it on its own.
struct Xlib {
  Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
  int (*getWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                           unsigned long*, unsigned long*, unsigned char**) = nullptr;
  int (*free)(void*) = nullptr;
  ErrorHandler (*setErrorHandler)(ErrorHandler) = nullptr;
};

// The lookup runs once, on the first call, and its result is kept for the life of the process,
// failure included. A first call made before SDL has brought in libX11 would therefore yield
// nullptr ever after.
const Xlib* LoadedXlib() {
  static const Xlib xlib = [] {
    Xlib x;
    // RTLD_NOLOAD only finds a library already resident. The handle is never closed, so the
    // function pointers stay valid.
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) return x;
    x.internAtom = reinterpret_cast<decltype(x.internAtom)>(dlsym(library, "XInternAtom"));
    x.getWindowProperty =
        reinterpret_cast<decltype(x.getWindowProperty)>(dlsym(library, "XGetWindowProperty"));
    x.free = reinterpret_cast<decltype(x.free)>(dlsym(library, "XFree"));
    x.setErrorHandler =
        reinterpret_cast<decltype(x.setErrorHandler)>(dlsym(library, "XSetErrorHandler"));
    return x;
  }();
  // All four functions or none: callers test one pointer and then call any member.
  return xlib.internAtom && xlib.getWindowProperty && xlib.free && xlib.setErrorHandler ? &xlib
                                                                                        : nullptr;
}

bool X11Handles(SDL_Window* window, Display*& display, Window& xwindow) {
  SDL_SysWMinfo info;
  // SDL reads the version to learn which struct layout the caller was built with, so it must be
  // set before the query.
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return true;
}

// Shared by the error handler and the functions below; 0 means no window is watched.
Window Watched = 0;
bool Destroyed = false;
ErrorHandler Previous = nullptr;
bool Watching = false;

int OnXError(Display* display, XErrorEvent* error) {
  // The first error about our window means it is gone; everything SDL does with it afterwards
  // fails the same way until the program has ended.
  if (Destroyed || (Watched != 0 && error->resourceid == Watched &&
                    (error->error_code == BadWindow || error->error_code == BadDrawable))) {
    Destroyed = true;
    return 0;
  }
  // Errors about anything else go on to the earlier handler; Xlib's default one ends the process.
  return Previous != nullptr ? Previous(display, error) : 0;
}

#endif

}  // namespace

bool WindowManagerGrantsFullScreen(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* display;
  Window xwindow;
  const Xlib* x = LoadedXlib();
  if (x == nullptr || !X11Handles(window, display, xwindow)) return true;
  // A window manager after the desktop conventions announces itself on the root window.
  const Atom check = x->internAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  // One 32-bit unit is enough, as only the property's presence matters. A missing property still
  // returns Success, but with items at 0, so both are tested below.
  const int status = x->getWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          AnyPropertyType, &type, &format, &items, &after, &data);
  if (data != nullptr) x->free(data);
  return status == Success && items > 0;
#else
  (void)window;
  return true;
#endif
}

void WatchForWindowDestroyedElsewhere(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* display;
  Window xwindow;
  const Xlib* x = LoadedXlib();
  if (x == nullptr || !X11Handles(window, display, xwindow)) return;
  Watched = xwindow;
  Destroyed = false;
  // Installed once only: a second installation would return OnXError itself as Previous, and the
  // handler would then call itself without end.
  if (!Watching) Previous = x->setErrorHandler(&OnXError);
  Watching = true;
#else
  (void)window;
#endif
}

bool WindowDestroyedElsewhere() {
#if defined(SDL_VIDEO_DRIVER_X11)
  return Destroyed;
#else
  return false;
#endif
}

void StopWatchingWindow() {
#if defined(SDL_VIDEO_DRIVER_X11)
  const Xlib* x = LoadedXlib();
  // The handler goes back before Previous is cleared. Destroyed is cleared too, so
  // WindowDestroyedElsewhere has to be asked before this call.
  if (Watching && x != nullptr) x->setErrorHandler(Previous);
  Watching = false;
  Watched = 0;
  Destroyed = false;
  Previous = nullptr;
#endif
}
