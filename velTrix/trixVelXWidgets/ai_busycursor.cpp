#include "ai_busycursor.h"

#include <wx/cursor.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <vector>

// The toolkit keeps the cursor of the window under the pointer on the top-level X window, and only updates it when it
// sees the pointer move, which it does not while work holds the event loop; an OpenGL canvas has an X window of its
// own. So the busy cursor is set here on each X window of the program for the pointer itself, as the toolkit sets it,
// and taken off again at the end, where the toolkit sets its own once more.

namespace {

// GTK's and XInput's functions, looked up at run time: the build has wx's headers, not the toolkit's.
struct Toolkit {
    typedef void* (*GetWindow)(void* widget);
    typedef unsigned long (*GetXid)(void* gdkWindow);
    typedef unsigned long (*GetXCursor)(void* gdkCursor);
    typedef void (*TrapPush)();
    typedef void (*TrapPop)();
    typedef int (*GetClientPointer)(Display*, Window, int*);
    typedef int (*DefineCursor)(Display*, int, Window, Cursor);
    typedef int (*UndefineCursor)(Display*, int, Window);

    Toolkit() {
        getWindow = reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
        getXid = reinterpret_cast<GetXid>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
        getXCursor = reinterpret_cast<GetXCursor>(dlsym(RTLD_DEFAULT, "gdk_x11_cursor_get_xcursor"));
        trapPush = reinterpret_cast<TrapPush>(dlsym(RTLD_DEFAULT, "gdk_error_trap_push"));
        trapPop = reinterpret_cast<TrapPop>(dlsym(RTLD_DEFAULT, "gdk_error_trap_pop_ignored"));
        getClientPointer = reinterpret_cast<GetClientPointer>(dlsym(RTLD_DEFAULT, "XIGetClientPointer"));
        defineCursor = reinterpret_cast<DefineCursor>(dlsym(RTLD_DEFAULT, "XIDefineCursor"));
        undefineCursor = reinterpret_cast<UndefineCursor>(dlsym(RTLD_DEFAULT, "XIUndefineCursor"));
    }
    bool usable() const { return getWindow && getXid && getXCursor && trapPush && trapPop; }
    bool perPointer() const { return getClientPointer && defineCursor && undefineCursor; }

    GetWindow getWindow;
    GetXid getXid;
    GetXCursor getXCursor;
    TrapPush trapPush;
    TrapPop trapPop;
    GetClientPointer getClientPointer;
    DefineCursor defineCursor;
    UndefineCursor undefineCursor;
};

const Toolkit& toolkit() {
    static const Toolkit functions;
    return functions;
}

struct State {
    int depth = 0;
    int suspended = 0;
    std::chrono::steady_clock::time_point start;
    // The X windows given a cursor here, taken off at the end.
    std::vector<Window> defined;
    std::vector<wxWindow*> spared;
    AiBusyCursor::Observer observer;
};

State& state() {
    static State s;
    return s;
}

Display* x11Display() {
    const wxDisplayInfo display = wxGetDisplayInfo();
    return display.type == wxDisplayX11 ? static_cast<Display*>(display.dpy) : nullptr;
}

Window xWindowOf(wxWindow* top) {
    const Toolkit& tk = toolkit();
    void* gdkWindow = top->GetHandle() ? tk.getWindow(top->GetHandle()) : nullptr;
    return gdkWindow ? tk.getXid(gdkWindow) : 0;
}

void collectTree(Display* dpy, Window window, std::vector<Window>& into) {
    into.push_back(window);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy, window, &root, &parent, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i)
        collectTree(dpy, children[i], into);
    if (children)
        XFree(children);
}

// The pointer's own cursor where XInput offers one (the toolkit's way, which overrides the window's), else the
// window's.
void defineOn(Display* dpy, int pointer, Window window, Cursor cursor) {
    if (pointer >= 0)
        toolkit().defineCursor(dpy, pointer, window, cursor);
    else
        XDefineCursor(dpy, window, cursor);
}

void undefineOn(Display* dpy, int pointer, Window window) {
    if (pointer >= 0)
        toolkit().undefineCursor(dpy, pointer, window);
    else
        XUndefineCursor(dpy, window);
}

int clientPointer(Display* dpy) {
    int pointer = -1;
    if (!toolkit().perPointer() || !toolkit().getClientPointer(dpy, None, &pointer))
        return -1;
    return pointer;
}

bool isSpared(const wxWindow* top) {
    const std::vector<wxWindow*>& spared = state().spared;
    return std::find(spared.begin(), spared.end(), top) != spared.end();
}

// Sets the busy cursor on every X window of every top-level window, a spared one's the arrow; flushed, so that the
// display shows it before the work goes on.
void apply() {
    Display* dpy = x11Display();
    if (!dpy || !toolkit().usable() || state().suspended > 0)
        return;
    const Toolkit& tk = toolkit();
    const Cursor busy = tk.getXCursor(wxHOURGLASS_CURSOR->GetCursor());
    const Cursor arrow = tk.getXCursor(wxSTANDARD_CURSOR->GetCursor());
    const int pointer = clientPointer(dpy);
    std::vector<Window>& defined = state().defined;
    // A window may go between the query and the call: such an error is no fault.
    tk.trapPush();
    for (wxWindow* top : wxTopLevelWindows) {
        if (top->IsBeingDeleted() || !top->IsShown())
            continue;
        const Window window = xWindowOf(top);
        if (!window)
            continue;
        std::vector<Window> tree;
        collectTree(dpy, window, tree);
        const Cursor cursor = isSpared(top) ? arrow : busy;
        for (Window w : tree) {
            if (cursor)
                defineOn(dpy, pointer, w, cursor);
            if (std::find(defined.begin(), defined.end(), w) == defined.end())
                defined.push_back(w);
        }
    }
    XFlush(dpy);
    tk.trapPop();
}

void takeOff() {
    Display* dpy = x11Display();
    std::vector<Window> defined;
    defined.swap(state().defined);
    if (!dpy || !toolkit().usable())
        return;
    const int pointer = clientPointer(dpy);
    toolkit().trapPush();
    for (Window w : defined)
        undefineOn(dpy, pointer, w);
    XFlush(dpy);
    toolkit().trapPop();
}

} // namespace

AiBusyCursor::AiBusyCursor() {
    State& s = state();
    if (s.depth++ > 0)
        return;
    s.start = std::chrono::steady_clock::now();
    // The toolkit's own state first: windows made during the work take the busy cursor from it.
    wxBeginBusyCursor();
    apply();
    if (s.observer) {
        // What a test looks at meanwhile is not the command's time.
        const auto before = std::chrono::steady_clock::now();
        s.observer();
        s.start += std::chrono::steady_clock::now() - before;
    }
}

AiBusyCursor::~AiBusyCursor() {
    State& s = state();
    if (--s.depth > 0)
        return;
    // Taken off first, so that the toolkit's cursors that come back with the end are the ones shown.
    takeOff();
    wxEndBusyCursor();
}

bool AiBusyCursor::active() {
    return state().depth > 0;
}

long AiBusyCursor::elapsedMs() {
    if (!active())
        return 0;
    using namespace std::chrono;
    return static_cast<long>(duration_cast<milliseconds>(steady_clock::now() - state().start).count());
}

void AiBusyCursor::refresh() {
    if (active())
        apply();
}

void AiBusyCursor::spare(wxWindow* top) {
    if (!isSpared(top))
        state().spared.push_back(top);
}

void AiBusyCursor::unspare(wxWindow* top) {
    std::vector<wxWindow*>& spared = state().spared;
    spared.erase(std::remove(spared.begin(), spared.end(), top), spared.end());
}

AiBusyCursor::Suspender::Suspender() {
    if (++state().suspended == 1 && active())
        takeOff();
}

AiBusyCursor::Suspender::~Suspender() {
    if (--state().suspended == 0 && active())
        apply();
}

AiBusyCursor::Observer AiBusyCursor::setObserver(Observer observer) {
    Observer former = std::move(state().observer);
    state().observer = std::move(observer);
    return former;
}
