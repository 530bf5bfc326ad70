// xdesktop: plays the desktop's part for the window checks under Xvfb, where no desktop runs.
//   xdesktop dpi N            sets Xft.dpi in the server's resources, as a desktop's scale does
//   xdesktop key TITLE KEY    presses and releases KEY (an X key name such as F11 or Return,
//                             with "Alt+" in front for Alt) in the window called TITLE
//   xdesktop resize TITLE WxH resizes the window called TITLE, as a user dragging its edge
// Exits 1 when the display or the window cannot be found.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

Window Find(Display* display, Window under, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, under, &name) != 0 && name != nullptr) {
        const bool same = title == name;
        XFree(name);
        if (same) return under;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &count) == 0) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i)
        found = Find(display, children[i], title);
    if (children != nullptr) XFree(children);
    return found;
}

// The window may still be on its way: a few seconds' grace.
Window Await(Display* display, const std::string& title) {
    for (int tries = 0; tries < 100; ++tries) {
        if (Window w = Find(display, DefaultRootWindow(display), title)) return w;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::fprintf(stderr, "xdesktop: no window \"%s\"\n", title.c_str());
    return 0;
}

void Send(Display* display, Window window, int type, unsigned keycode, unsigned state) {
    XKeyEvent e{};
    e.type = type;
    e.display = display;
    e.window = window;
    e.root = DefaultRootWindow(display);
    e.subwindow = None;
    e.time = CurrentTime;
    e.same_screen = True;
    e.keycode = keycode;
    e.state = state;
    XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
               reinterpret_cast<XEvent*>(&e));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: xdesktop dpi N | key TITLE KEY | resize TITLE WxH\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xdesktop: no display\n");
        return 1;
    }
    const std::string what = argv[1];
    int code = 0;
    if (what == "dpi") {
        const std::string text = std::string("Xft.dpi:\t") + argv[2] + "\n";
        XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
    } else if (what == "key" && argc == 4) {
        std::string key = argv[3];
        unsigned state = 0;
        if (key.rfind("Alt+", 0) == 0) {
            state = Mod1Mask;
            key = key.substr(4);
        }
        const KeySym sym = XStringToKeysym(key.c_str());
        const Window window = Await(display, argv[2]);
        if (sym == NoSymbol || window == 0) {
            code = 1;
        } else {
            const unsigned keycode = XKeysymToKeycode(display, sym);
            XSetInputFocus(display, window, RevertToParent, CurrentTime);
            Send(display, window, KeyPress, keycode, state);
            Send(display, window, KeyRelease, keycode, state);
        }
    } else if (what == "resize" && argc == 4) {
        unsigned w = 0, h = 0;
        const Window window = Await(display, argv[2]);
        if (window == 0 || std::sscanf(argv[3], "%ux%u", &w, &h) != 2 || w == 0 || h == 0)
            code = 1;
        else
            XResizeWindow(display, window, w, h);
    } else {
        std::fprintf(stderr, "xdesktop: unknown command %s\n", what.c_str());
        code = 2;
    }
    XSync(display, False);
    XCloseDisplay(display);
    return code;
}
