#include "gui_harness.h"
#include "gui_fit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/scrolwin.h>
#include <wx/stdpaths.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "ai_appicon.h"
#include "ai_inputpolicy.h"
#include "ai_panekeys.h"
#include "ai_popupmenu.h"
#include "ai_programstart.h"
#include "ai_regkey.h"

namespace guiTest {
namespace {

wxFrame* s_hostFrame = nullptr;
wxGUIEventLoop* s_loop = nullptr;

void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
    ADD_FAILURE() << "wx assertion in " << func.utf8_str() << " (" << file.utf8_str() << ":" << line
                  << "): " << cond.utf8_str() << " " << msg.utf8_str();
}

// A GTK warning or critical message means a window was laid out or used wrong (a control given less room than it
// draws in, a gadget of negative size): it fails the running test, after GLib's own output on stderr. Every GLib
// message passes the log writer (the classic calls too); GLib is reached through the loader, as the test programs do
// not link it themselves.
struct GLibLogField {
    const char* key;
    const void* value;
    long length; // -1: a text ending in NUL
};
typedef int (*GLibLogWriter)(int level, const GLibLogField* fields, size_t count, void* data);

std::string logField(const GLibLogField* fields, size_t count, const char* key) {
    for (size_t i = 0; i < count; ++i)
        if (std::strcmp(fields[i].key, key) == 0 && fields[i].value)
            return fields[i].length < 0
                       ? std::string(static_cast<const char*>(fields[i].value))
                       : std::string(static_cast<const char*>(fields[i].value), static_cast<size_t>(fields[i].length));
    return std::string();
}

int failOnToolkitMessage(int level, const GLibLogField* fields, size_t count, void* data) {
    static const GLibLogWriter writeAsUsual =
        reinterpret_cast<GLibLogWriter>(dlsym(RTLD_DEFAULT, "g_log_writer_default"));
    const int kWarningOrCritical = (1 << 3) | (1 << 4); // G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING
    const std::string domain = logField(fields, count, "GLIB_DOMAIN");
    if ((level & kWarningOrCritical) && (domain == "Gtk" || domain == "Gdk" || domain == "GLib-GObject"))
        ADD_FAILURE() << domain << " message: " << logField(fields, count, "MESSAGE");
    return writeAsUsual ? writeAsUsual(level, fields, count, data) : 0;
}

void watchToolkitMessages() {
    typedef void (*SetWriter)(GLibLogWriter writer, void* data, void (*freeData)(void*));
    const SetWriter setWriter = reinterpret_cast<SetWriter>(dlsym(RTLD_DEFAULT, "g_log_set_writer_func"));
    ASSERT_NE(setWriter, nullptr) << "GLib's log writer was not found";
    setWriter(failOnToolkitMessage, nullptr, nullptr);
}

class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The accessibility bridge would look for a session bus that Xvfb runs lack.
        setenv("NO_AT_BRIDGE", "1", 0);
        // The theme's busy cursor is animated, and the display shows its frames, which have no name: still, a test
        // tells the cursor by its name.
        setenv("XCURSOR_ANIM", "false", 0);
        watchToolkitMessages();
        static char name[] = "guitest";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        wxApp::SetInstance(new wxApp);
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "wx could not start: is there a display?";
        ASSERT_TRUE(wxTheApp->CallOnInit());
        wxSetAssertHandler(failOnAssert);
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxInitAllImageHandlers();
        // The programs' input policy, as each App installs it.
        aiInstallInputPolicy();
        // Pending() and Dispatch() need an active loop; modal dialogs run their own on top of it.
        s_loop = new wxGUIEventLoop;
        wxEventLoopBase::SetActive(s_loop);
        m_started = true;
    }

    void TearDown() override {
        if (!m_started)
            return;
        if (s_hostFrame) {
            s_hostFrame->Destroy();
            s_hostFrame = nullptr;
        }
        flushEvents();
        aiRemoveInputPolicy();
        wxEventLoopBase::SetActive(nullptr);
        delete s_loop;
        s_loop = nullptr;
        wxTheApp->OnExit();
        wxEntryCleanup();
    }

private:
    bool m_started = false;
};

::testing::Environment* const s_environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

// Counts the size events windows receive while it is installed.
class SizeEventCounter : public wxEventFilter {
public:
    SizeEventCounter() { wxEvtHandler::AddFilter(this); }
    ~SizeEventCounter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_SIZE)
            ++m_count;
        return Event_Skip;
    }
    int count() const { return m_count; }

private:
    int m_count = 0;
};

// GTK sizes windows on its frame clock, up to a frame after the change that asked for it, so an empty queue may
// still owe sizes (a page of a notebook that was just narrowed). The layout the clock would run is run now, on
// every shown top-level window; true when a window got a new size.
bool runPendingLayouts() {
    typedef void (*CheckResize)(void* container);
    static const CheckResize checkResize =
        reinterpret_cast<CheckResize>(dlsym(RTLD_DEFAULT, "gtk_container_check_resize"));
    if (!checkResize)
        return false;
    SizeEventCounter sizes;
    for (wxWindowList::compatibility_iterator node = wxTopLevelWindows.GetFirst(); node; node = node->GetNext()) {
        wxWindow* window = node->GetData();
        if (window->IsShown() && !window->IsBeingDeleted() && window->GetHandle())
            checkResize(window->GetHandle());
    }
    return sizes.count() > 0;
}

// wxGTK shows a new top-level window once the window manager told the size of its frame: until then the window
// is shown for wx (and a dialog modal) without being on screen, and none of what its show does (mnemonics, the first
// focus) has happened.
bool gtkShown(wxWindow* window) {
    typedef int (*Visible)(void* widget);
    static const Visible visible = reinterpret_cast<Visible>(dlsym(RTLD_DEFAULT, "gtk_widget_get_visible"));
    return !visible || !window->GetHandle() || visible(window->GetHandle());
}

// Waits, bounded, until every window shown for wx is on screen: a window manager behind a loaded machine answers late.
void waitForDeferredShows(wxEventLoopBase* loop) {
    const auto deferred = [] {
        for (wxWindow* top : wxTopLevelWindows)
            if (top->IsShown() && !top->IsBeingDeleted() && !gtkShown(top))
                return true;
        return false;
    };
    const wxStopWatch waited;
    while (loop && deferred() && waited.Time() < 5000)
        loop->DispatchTimeout(50);
}

} // namespace

wxFrame* hostFrame() {
    if (!s_hostFrame)
        s_hostFrame = new wxFrame(nullptr, wxID_ANY, "guiTest host", wxPoint(0, 0), wxSize(800, 600));
    return s_hostFrame;
}

void flushEvents() {
    // A round trip to the X server first: windows just shown are mapped and their expose events queued, even when
    // a loaded machine keeps the server behind, so a following Update() paints.
    const wxDisplayInfo display = wxGetDisplayInfo();
    if (display.type == wxDisplayX11 && display.dpy)
        XSync(static_cast<Display*>(display.dpy), False);
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    waitForDeferredShows(loop);
    // Bounded: a window that asks for idle time on every round must not keep the test here for ever.
    for (int round = 0; round < 200; round++) {
        bool busy = false;
        while (loop && loop->Pending()) {
            loop->Dispatch();
            busy = true;
        }
        if (wxTheApp->HasPendingEvents()) {
            wxTheApp->ProcessPendingEvents();
            busy = true;
        }
        if (wxTheApp->ProcessIdle())
            busy = true;
        if (!busy && runPendingLayouts())
            busy = true;
        if (!busy)
            return;
    }
}

void typeText(wxTextCtrl* ctrl, const wxString& text) {
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
        ctrl->AppendText(wxString(*it));
}

void setText(wxTextCtrl* ctrl, const wxString& text) {
    ctrl->SetValue(text);
}

void clickCheckBox(wxCheckBox* box) {
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(box->GetValue() ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(event);
}

void selectComboItem(wxComboBox* combo, int index) {
    combo->SetSelection(index);
    wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
    event.SetEventObject(combo);
    event.SetInt(index);
    event.SetString(combo->GetString(index));
    combo->GetEventHandler()->ProcessEvent(event);
}

void moveSlider(wxSlider* slider, int position) {
    slider->SetValue(position);
    wxEventType types[] = {wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_CHANGED};
    for (wxEventType type : types) {
        wxScrollEvent event(type, slider->GetId(), slider->GetValue(), wxHORIZONTAL);
        event.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(event);
    }
}

void turnWheel(wxWindow* window, int notches) {
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.m_wheelRotation = notches * 120;
    event.m_wheelDelta = 120;
    event.m_linesPerAction = 3;
    window->GetEventHandler()->ProcessEvent(event);
}

void loseFocus(wxWindow* window) {
    wxFocusEvent event(wxEVT_KILL_FOCUS, window->GetId());
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

bool pressButton(wxWindow* window, int id) {
    wxWindow* found = window->FindWindow(id);
    wxButton* button = dynamic_cast<wxButton*>(found);
    if (!button) {
        ADD_FAILURE() << "no button with id " << id;
        return false;
    }
    if (!button->IsEnabled())
        return false;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
    return true;
}

bool chooseMenu(wxFrame* frame, int id) {
    wxMenuBar* bar = frame->GetMenuBar();
    if (!bar) {
        ADD_FAILURE() << "the frame has no menu bar";
        return false;
    }
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    wxMenu* menu = nullptr;
    wxMenuItem* item = bar->FindItem(id, &menu);
    if (!item || !menu) {
        ADD_FAILURE() << "no menu entry with id " << id;
        return false;
    }
    if (!item->IsEnabled()) {
        ADD_FAILURE() << "menu entry '" << item->GetItemLabelText().utf8_str() << "' is disabled";
        return false;
    }
    int checked = -1;
    if (item->IsRadio()) {
        item->Check(true);
        checked = 1;
    } else if (item->IsCheckable()) {
        item->Check(!item->IsChecked());
        checked = item->IsChecked() ? 1 : 0;
    }
    menu->SendEvent(id, checked);
    return true;
}

void sendCommand(wxWindow* window, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

bool pressCloseBox(wxWindow* window) {
    if (!window->IsEnabled())
        return false;
    window->Close();
    return true;
}

namespace {

void setModifiers(wxKeyboardState& state, int modifiers) {
    state.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
    state.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
    state.SetAltDown((modifiers & wxMOD_ALT) != 0);
}

void sendMouse(wxWindow* window, wxEventType type, const wxPoint& pos, int button, bool down, int modifiers) {
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.SetPosition(pos);
    event.m_clickCount = type == wxEVT_LEFT_DCLICK ? 2 : 1;
    event.SetLeftDown(down && button == wxMOUSE_BTN_LEFT);
    event.SetRightDown(down && button == wxMOUSE_BTN_RIGHT);
    setModifiers(event, modifiers);
    window->GetEventHandler()->ProcessEvent(event);
}

} // namespace

void mouseClick(wxWindow* window, const wxPoint& pos, int button, int modifiers) {
    bool left = button == wxMOUSE_BTN_LEFT;
    sendMouse(window, left ? wxEVT_LEFT_DOWN : wxEVT_RIGHT_DOWN, pos, button, true, modifiers);
    sendMouse(window, left ? wxEVT_LEFT_UP : wxEVT_RIGHT_UP, pos, button, false, modifiers);
}

void mouseDoubleClick(wxWindow* window, const wxPoint& pos) {
    mouseClick(window, pos);
    sendMouse(window, wxEVT_LEFT_DCLICK, pos, wxMOUSE_BTN_LEFT, true, 0);
    sendMouse(window, wxEVT_LEFT_UP, pos, wxMOUSE_BTN_LEFT, false, 0);
}

void mouseEvent(wxWindow* window, wxEventType type, const wxPoint& pos, bool leftDown) {
    sendMouse(window, type, pos, wxMOUSE_BTN_LEFT, leftDown, 0);
}

bool paintPending(wxWindow* window) {
    using UpdateArea = void* (*)(GdkWindow*);
    using Destroy = void (*)(void*);
    static const UpdateArea updateArea =
        reinterpret_cast<UpdateArea>(dlsym(RTLD_DEFAULT, "gdk_window_get_update_area"));
    static const Destroy destroy = reinterpret_cast<Destroy>(dlsym(RTLD_DEFAULT, "cairo_region_destroy"));
    GdkWindow* drawn = window->GTKGetDrawingWindow();
    if (!updateArea || !destroy || !drawn)
        return false;
    void* area = updateArea(drawn);
    if (area)
        destroy(area);
    return area != nullptr;
}

void requestContextMenu(wxWindow* window, const wxPoint& pos) {
    wxPoint screen = pos == wxDefaultPosition ? wxDefaultPosition : window->ClientToScreen(pos);
    wxContextMenuEvent event(wxEVT_CONTEXT_MENU, window->GetId(), screen);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

namespace {

wxKeyEvent keyEvent(wxEventType type, wxWindow* window, int key, int modifiers) {
    wxKeyEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    // Key-down and key-up events carry letters upper-cased, as the keyboard's keys are named.
    event.m_keyCode = key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
    event.m_uniChar = key < WXK_START ? static_cast<wxChar>(event.m_keyCode) : static_cast<wxChar>(WXK_NONE);
    event.m_isRepeat = false;
    // wx leaves these unset in an event made up by code.
    event.m_rawCode = 0;
    event.m_rawFlags = 0;
    setModifiers(event, modifiers);
    return event;
}

} // namespace

bool pressKey(wxWindow* window, int key, int modifiers) {
    wxKeyEvent down = keyEvent(wxEVT_KEY_DOWN, window, key, modifiers);
    if (window->GetEventHandler()->ProcessEvent(down))
        return true;
    wxKeyEvent character(wxEVT_CHAR, down);
    character.m_keyCode = key;
    character.m_uniChar = key < WXK_START ? static_cast<wxChar>(key) : static_cast<wxChar>(WXK_NONE);
    window->GetEventHandler()->ProcessEvent(character);
    return false;
}

void keyUp(wxWindow* window, int key, int modifiers) {
    wxKeyEvent up = keyEvent(wxEVT_KEY_UP, window, key, modifiers);
    window->GetEventHandler()->ProcessEvent(up);
}

namespace {

typedef int (*FakeKeyEvent)(Display*, unsigned int keycode, int isPress, unsigned long delay);

// The X window of a top-level window (GTK's functions looked up as runPendingLayouts does).
Window gdkWindowXid(wxWindow* top) {
    typedef void* (*GetWindow)(void* widget);
    typedef unsigned long (*GetXid)(void* gdkWindow);
    static const GetWindow getWindow = reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const GetXid getXid = reinterpret_cast<GetXid>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    void* gdkWindow = getWindow && getXid ? getWindow(top->GetHandle()) : nullptr;
    return gdkWindow ? getXid(gdkWindow) : 0;
}

FakeKeyEvent fakeKeyEvent() {
    static void* const library = dlopen("libXtst.so.6", RTLD_NOW | RTLD_GLOBAL);
    static const FakeKeyEvent fake =
        library ? reinterpret_cast<FakeKeyEvent>(dlsym(library, "XTestFakeKeyEvent")) : nullptr;
    return fake;
}

typedef int (*FakeButtonEvent)(Display*, unsigned int button, int isPress, unsigned long delay);
typedef int (*FakeMotionEvent)(Display*, int screen, int x, int y, unsigned long delay);

template <class F> F xtestFunction(const char* name) {
    static void* const library = dlopen("libXtst.so.6", RTLD_NOW | RTLD_GLOBAL);
    return library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
}

// A window a window manager has yet to map takes no focus (the server answers BadMatch): waited for, bounded.
bool becomesViewable(Display* dpy, Window xwindow) {
    for (int round = 0; round < 400; ++round) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(dpy, xwindow, &attributes) && attributes.map_state == IsViewable)
            return true;
        flushEvents();
        wxMilliSleep(5);
    }
    return false;
}

void keyboardKey(wxWindow* window, unsigned long keysym, bool down) {
    const wxDisplayInfo display = wxGetDisplayInfo();
    Display* dpy = static_cast<Display*>(display.dpy);
    ASSERT_TRUE(display.type == wxDisplayX11 && dpy) << "the keyboard needs an X display";
    ASSERT_TRUE(fakeKeyEvent()) << "the X test extension's library (libXtst) is missing";
    const KeyCode code = XKeysymToKeycode(dpy, keysym);
    ASSERT_NE(code, 0) << "no key for key symbol " << keysym;
    // A key held while a slow command runs in its press handler would repeat (the release comes only after it) and
    // run the command again: a user's key is up long before.
    static bool repeatOff = false;
    if (!repeatOff) {
        XAutoRepeatOff(dpy);
        repeatOff = true;
    }
    // Without a window manager the X focus is set directly; GTK hands the key on to the focused wx window.
    wxWindow* top = wxGetTopLevelParent(window);
    // Set only when it moves: a focus change in between would end a held key.
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy, &focus, &revert);
    const Window xwindow = top && top->GetHandle() ? gdkWindowXid(top) : 0;
    // A key whose press closed the window (Return on a dialog) is let go wherever the focus went.
    if (xwindow && xwindow != focus && top->IsShownOnScreen() && becomesViewable(dpy, xwindow)) {
        XSetInputFocus(dpy, xwindow, RevertToPointerRoot, CurrentTime);
        // The window takes the focus (and places it on its control) before the key comes, as a user's first key
        // comes after the window got the focus.
        XSync(dpy, False);
        flushEvents();
    }
    fakeKeyEvent()(dpy, code, down ? True : False, CurrentTime);
    flushEvents();
}

} // namespace

void displayClick(wxWindow* window, const wxPoint& pos) {
    const wxDisplayInfo display = wxGetDisplayInfo();
    Display* dpy = static_cast<Display*>(display.dpy);
    ASSERT_TRUE(display.type == wxDisplayX11 && dpy) << "the pointer needs an X display";
    static const FakeMotionEvent motion = xtestFunction<FakeMotionEvent>("XTestFakeMotionEvent");
    static const FakeButtonEvent button = xtestFunction<FakeButtonEvent>("XTestFakeButtonEvent");
    ASSERT_TRUE(motion && button) << "the X test extension's library (libXtst) is missing";
    const wxPoint at = window->ClientToScreen(pos);
    motion(dpy, -1, at.x, at.y, CurrentTime);
    button(dpy, 1, True, CurrentTime);
    button(dpy, 1, False, CurrentTime);
    XSync(dpy, False);
    flushEvents();
}

bool mappedOnScreen(wxWindow* window) {
    const wxDisplayInfo display = wxGetDisplayInfo();
    Display* dpy = static_cast<Display*>(display.dpy);
    wxWindow* top = wxGetTopLevelParent(window);
    if (display.type != wxDisplayX11 || !dpy || !top || !top->GetHandle())
        return true;
    const Window xwindow = gdkWindowXid(top);
    XWindowAttributes attributes;
    return xwindow && XGetWindowAttributes(dpy, xwindow, &attributes) && attributes.map_state == IsViewable;
}

wxRect serverScreenRect(wxWindow* window) {
    const wxDisplayInfo display = wxGetDisplayInfo();
    Display* dpy = static_cast<Display*>(display.dpy);
    wxWindow* top = wxGetTopLevelParent(window);
    const wxRect byWx = top ? top->GetScreenRect() : wxRect();
    const Window xwindow = display.type == wxDisplayX11 && dpy && top && top->GetHandle() ? gdkWindowXid(top) : 0;
    XWindowAttributes attributes;
    Window child = 0;
    int x = 0, y = 0;
    if (!xwindow || !XGetWindowAttributes(dpy, xwindow, &attributes) ||
        !XTranslateCoordinates(dpy, xwindow, DefaultRootWindow(dpy), 0, 0, &x, &y, &child))
        return byWx;
    return wxRect(x, y, attributes.width, attributes.height);
}

testing::AssertionResult onAShownControl(wxWindow* frame) {
    wxWindow* focus = wxWindow::FindFocus();
    if (focus && focus != frame && wxGetTopLevelParent(focus) == frame && focus->IsShownOnScreen() &&
        focus->IsEnabled())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << (focus ? "the focus is on a hidden or disabled window"
                                                 : "no window has the focus");
}

testing::AssertionResult becomesActive(wxTopLevelWindow* window) {
    // Bounded at 10 s: eight test programs side by side keep their window managers behind.
    for (int round = 0; round < 1000 && !window->IsActive(); ++round) {
        flushEvents();
        wxMilliSleep(10);
    }
    flushEvents();
    if (window->IsActive())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << window->GetTitle().utf8_str() << "\" is not the active window";
}

void activateWindow(wxTopLevelWindow* window) {
    const wxDisplayInfo display = wxGetDisplayInfo();
    Display* dpy = static_cast<Display*>(display.dpy);
    const Window xwindow = display.type == wxDisplayX11 && dpy && window->GetHandle() ? gdkWindowXid(window) : 0;
    if (!xwindow)
        return;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = xwindow;
    event.xclient.message_type = XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // from a pager: the user's own choice
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(dpy, False);
    flushEvents();
}

testing::AssertionResult becomesDrawable(wxWindow* window) {
    auto drawable = [window]() {
        const wxSize size = window->GetClientSize();
        return window->IsShownOnScreen() && mappedOnScreen(window) && size.x > 1 && size.y > 1;
    };
    // What the window was asked to do (a raise, a layout) is done first. Bounded at 10 s, as becomesActive: a loaded
    // machine maps and sizes a new window late.
    flushEvents();
    for (int round = 0; round < 1000 && !drawable(); ++round) {
        wxMilliSleep(10);
        flushEvents();
    }
    if (drawable())
        return testing::AssertionSuccess();
    const wxSize size = window->GetClientSize();
    return testing::AssertionFailure() << window->GetName().utf8_str()
                                       << " is not drawable: " << (window->IsShownOnScreen() ? "shown" : "hidden")
                                       << ", " << (mappedOnScreen(window) ? "mapped" : "not mapped") << ", " << size.x
                                       << "x" << size.y;
}

void keyboardDown(wxWindow* window, unsigned long keysym) {
    keyboardKey(window, keysym, true);
}

void keyboardUp(wxWindow* window, unsigned long keysym) {
    keyboardKey(window, keysym, false);
}

void sendWindowManagerClose(wxWindow* window) {
    postWindowManagerClose(window);
    flushEvents();
}

void runAtNextToolkitTurn(std::function<void()> action) {
    typedef unsigned (*IdleAdd)(int (*function)(void*), void* data);
    static const IdleAdd idleAdd = reinterpret_cast<IdleAdd>(dlsym(RTLD_DEFAULT, "g_idle_add"));
    ASSERT_TRUE(idleAdd) << "no GLib main loop";
    idleAdd(
        [](void* data) {
            std::unique_ptr<std::function<void()>> run(static_cast<std::function<void()>*>(data));
            (*run)();
            return 0; // once
        },
        new std::function<void()>(std::move(action)));
}

void postWindowManagerClose(wxWindow* window) {
    const wxDisplayInfo display = wxGetDisplayInfo();
    Display* dpy = static_cast<Display*>(display.dpy);
    ASSERT_TRUE(display.type == wxDisplayX11 && dpy) << "the close box needs an X display";
    wxWindow* top = wxGetTopLevelParent(window);
    const Window xwindow = top && top->GetHandle() ? gdkWindowXid(top) : 0;
    ASSERT_NE(xwindow, 0u) << "the window is not on the display";
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = xwindow;
    event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, xwindow, False, NoEventMask, &event);
    XSync(dpy, False);
}

namespace {

// True once a window manager names itself on the root window.
bool windowManagerOnDisplay(Display* dpy) {
    const Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, AnyPropertyType, &type,
                                          &format, &count, &after, &data);
    if (data)
        XFree(data);
    return status == Success && count > 0;
}

} // namespace

bool windowManagerRunning() {
    const wxDisplayInfo display = wxGetDisplayInfo();
    return display.type == wxDisplayX11 && display.dpy && windowManagerOnDisplay(static_cast<Display*>(display.dpy));
}

WindowManager::WindowManager() : m_pid(0), m_running(false) {
    const wxDisplayInfo display = wxGetDisplayInfo();
    Display* dpy = static_cast<Display*>(display.dpy);
    if (display.type != wxDisplayX11 || !dpy || std::system("command -v openbox > /dev/null 2>&1") != 0)
        return;
    const pid_t pid = fork();
    if (pid == 0) {
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0)
        return;
    m_pid = pid;
    // openbox starts on its own; it is waited for (5 s at most), not guessed with a fixed pause
    for (int i = 0; i < 250 && !m_running; ++i) {
        m_running = windowManagerOnDisplay(dpy);
        if (!m_running)
            wxMilliSleep(20);
    }
    flushEvents();
}

WindowManager::~WindowManager() {
    if (m_pid <= 0)
        return;
    kill(static_cast<pid_t>(m_pid), SIGTERM);
    waitpid(static_cast<pid_t>(m_pid), nullptr, 0);
    flushEvents();
}

namespace {

// The key that gives the key symbol, and whether Shift is held for it. A letter the test display's keyboard has no
// key for (ä, ñ, ł) is put on a spare key first, as a keyboard of that language has one.
KeyCode keyFor(unsigned long keysym, bool* shifted) {
    *shifted = false;
    const wxDisplayInfo display = wxGetDisplayInfo();
    Display* dpy = static_cast<Display*>(display.dpy);
    if (display.type != wxDisplayX11 || !dpy)
        return 0;
    KeyCode code = XKeysymToKeycode(dpy, keysym);
    if (code) {
        int perCode = 0;
        KeySym* syms = XGetKeyboardMapping(dpy, code, 1, &perCode);
        *shifted = syms && perCode > 1 && syms[0] != keysym && syms[1] == keysym;
        if (syms)
            XFree(syms);
        return code;
    }
    int low = 0, high = 0, perCode = 0;
    XDisplayKeycodes(dpy, &low, &high);
    KeySym* map = XGetKeyboardMapping(dpy, static_cast<KeyCode>(low), high - low + 1, &perCode);
    int spare = 0;
    for (int key = high; map && key >= low && !spare; --key) {
        bool empty = true;
        for (int i = 0; i < perCode; ++i)
            empty = empty && map[(key - low) * perCode + i] == NoSymbol;
        if (empty)
            spare = key;
    }
    if (map)
        XFree(map);
    if (!spare)
        return 0;
    KeySym both[2] = {keysym, keysym};
    XChangeKeyboardMapping(dpy, spare, 2, both, 1);
    XSync(dpy, False);
    // GTK takes the new map before the key comes.
    flushEvents();
    return static_cast<KeyCode>(spare);
}

} // namespace

void keyboardType(wxWindow* window, const std::string& text) {
    const wxString characters = wxString::FromUTF8(text.data(), text.size());
    for (wxString::const_iterator it = characters.begin(); it != characters.end(); ++it) {
        const unsigned long point = static_cast<unsigned long>((*it).GetValue());
        // Latin-1 key symbols are their code points; every other character has the Unicode key symbol.
        const unsigned long keysym = point < 0x100 ? point : 0x01000000UL | point;
        bool shifted = false;
        ASSERT_NE(keyFor(keysym, &shifted), 0) << "no key for U+" << std::hex << point;
        if (shifted)
            keyboardDown(window, XK_Shift_L);
        keyboardDown(window, keysym);
        keyboardUp(window, keysym);
        if (shifted)
            keyboardUp(window, XK_Shift_L);
    }
}

void keyboardChord(wxWindow* window, std::initializer_list<unsigned long> keysyms) {
    for (unsigned long keysym : keysyms)
        keyboardDown(window, keysym);
    for (auto keysym = std::rbegin(keysyms); keysym != std::rend(keysyms); ++keysym)
        keyboardUp(window, *keysym);
}

namespace {

wxPoint cellCentre(wxGrid* grid, int row, int col) {
    wxRect rect = grid->CellToRect(row, col);
    return grid->CalcScrolledPosition(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
}

// The label window and the point in it.
wxWindow* labelAt(wxGrid* grid, int row, int col, wxPoint* pos) {
    if (row < 0 && col < 0) {
        *pos = wxPoint(2, 2);
        return grid->GetGridCornerLabelWindow();
    }
    if (row < 0) {
        wxRect rect = grid->CellToRect(0, col);
        int x = rect.x + rect.width / 2;
        int unused = 0;
        grid->CalcScrolledPosition(x, 0, &x, &unused);
        *pos = wxPoint(x, grid->GetColLabelSize() / 2);
        return grid->GetGridColLabelWindow();
    }
    wxRect rect = grid->CellToRect(row, 0);
    int y = rect.y + rect.height / 2;
    int unused = 0;
    grid->CalcScrolledPosition(0, y, &unused, &y);
    *pos = wxPoint(grid->GetRowLabelSize() / 2, y);
    return grid->GetGridRowLabelWindow();
}

} // namespace

void clickGridCell(wxGrid* grid, int row, int col, int button, int modifiers) {
    mouseClick(grid->GetGridWindow(), cellCentre(grid, row, col), button, modifiers);
}

void doubleClickGridCell(wxGrid* grid, int row, int col) {
    mouseDoubleClick(grid->GetGridWindow(), cellCentre(grid, row, col));
}

void clickGridLabel(wxGrid* grid, int row, int col, int button) {
    wxPoint pos;
    wxWindow* window = labelAt(grid, row, col, &pos);
    mouseClick(window, pos, button);
}

void doubleClickGridLabel(wxGrid* grid, int row, int col) {
    wxPoint pos;
    wxWindow* window = labelAt(grid, row, col, &pos);
    mouseDoubleClick(window, pos);
}

wxWindow* gridEditorControl(wxGrid* grid) {
    if (!grid->IsCellEditControlShown())
        return nullptr;
    wxGridCellEditor* editor = grid->GetCellEditor(grid->GetGridCursorRow(), grid->GetGridCursorCol());
    wxWindow* control = editor ? editor->GetControl() : nullptr;
    if (editor)
        editor->DecRef();
    return control;
}

bool pressGridKey(wxGrid* grid, int key, int modifiers) {
    wxWindow* editor = gridEditorControl(grid);
    wxWindow* window = editor ? editor : grid->GetGridWindow();
    // A handler of the key may delete the window: then nobody hears the key go up.
    wxWeakRef<wxWindow> alive(window);
    const bool consumed = pressKey(window, key, modifiers);
    if (alive)
        keyUp(window, key, modifiers);
    return consumed;
}

namespace {

// The id of the entry with the label, in the menu or its submenus; wxID_NONE when there is none.
int findEntryByLabel(const wxMenu& menu, const std::string& label) {
    for (wxMenuItemList::compatibility_iterator node = menu.GetMenuItems().GetFirst(); node; node = node->GetNext()) {
        const wxMenuItem* item = node->GetData();
        if (item->IsSubMenu()) {
            const int id = findEntryByLabel(*item->GetSubMenu(), label);
            if (id != wxID_NONE)
                return id;
        } else if (!item->IsSeparator() && std::string(item->GetItemLabelText().utf8_str()) == label) {
            return item->GetId();
        }
    }
    return wxID_NONE;
}

} // namespace

MenuScript::MenuScript() {
    setAiPopupMenuHook([this](wxWindow* window, wxMenu& menu) {
        m_shown++;
        m_labels.clear();
        m_ids.clear();
        for (wxMenuItemList::compatibility_iterator node = menu.GetMenuItems().GetFirst(); node;
             node = node->GetNext()) {
            wxMenuItem* item = node->GetData();
            m_labels.push_back(item->IsSeparator() ? std::string("-")
                                                   : std::string(item->GetItemLabelText().utf8_str()));
            m_ids.push_back(item->GetId());
        }
        if (m_next >= m_answers.size())
            return static_cast<int>(wxID_NONE);
        const Answer& answer = m_answers[m_next++];
        if (!answer.label.empty()) {
            const int id = findEntryByLabel(menu, answer.label);
            if (id == wxID_NONE)
                ADD_FAILURE() << "menu entry \"" << answer.label << "\" is not in the menu";
            return id;
        }
        const wxMenuItem* item = menu.FindItem(answer.id);
        if (!item || item->IsSeparator() || item->IsSubMenu())
            ADD_FAILURE() << "menu entry " << answer.id << " is not in the menu";
        return answer.id;
    });
}

MenuScript::~MenuScript() {
    setAiPopupMenuHook(AiPopupMenuHook());
    if (m_next < m_answers.size())
        ADD_FAILURE() << (m_answers.size() - m_next) << " menu answer(s) left unused";
}

MenuScript& MenuScript::choose(int id) {
    m_answers.push_back({id, std::string()});
    return *this;
}

MenuScript& MenuScript::choose(const std::string& label) {
    m_answers.push_back({wxID_NONE, label});
    return *this;
}

namespace {

// The dialogs in their modal runs, newest last: the toolkit's own (the file chooser) are no wx top-level windows.
class ModalDialogs : public wxModalDialogHook {
public:
    std::vector<wxDialog*> running;

protected:
    int Enter(wxDialog* dialog) override {
        running.push_back(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
        running.erase(std::remove(running.begin(), running.end(), dialog), running.end());
    }
};

ModalDialogs& modalDialogs() {
    static ModalDialogs* hook = [] {
        ModalDialogs* made = new ModalDialogs;
        made->Register();
        return made;
    }();
    return *hook;
}

} // namespace

wxDialog* currentModal() {
    const std::vector<wxDialog*>& running = modalDialogs().running;
    if (!running.empty() && running.back()->IsModal())
        return running.back();
    wxDialog* found = nullptr;
    for (wxWindowList::compatibility_iterator node = wxTopLevelWindows.GetFirst(); node; node = node->GetNext()) {
        wxDialog* dialog = dynamic_cast<wxDialog*>(node->GetData());
        if (dialog && dialog->IsModal())
            found = dialog; // the list holds the windows in the order of creation
    }
    return found;
}

void expectStillModal(wxDialog& dialog) {
    if (dialog.IsModal())
        return;
    ADD_FAILURE() << "'" << dialog.GetTitle().utf8_str() << "' ended behind a window it opened";
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->Exit();
}

namespace {

// One driven modal run. Steps are queued on the application one at a time; once the action returned the
// run is over and whatever is still queued does nothing.
struct ModalRun {
    std::vector<Step> steps;
    bool over = false;
    size_t done = 0;
    // The dialog that was modal when the run began (a step of an outer run opened this one), or null.
    wxDialog* outer = nullptr;
    bool waitingForShow = false;

    static void at(const std::shared_ptr<ModalRun>& run, size_t i) {
        if (run->over)
            return;
        wxDialog* dialog = currentModal();
        if (i == 0 && (!dialog || dialog == run->outer)) {
            // Not modal yet: the toolkit's file chooser runs events while it is built.
            wxTheApp->CallAfter([run] { at(run, 0); });
            return;
        }
        if (!dialog || dialog == run->outer)
            return; // closed: driveModal reports steps that never ran
        if (i == run->steps.size()) {
            ADD_FAILURE() << "the dialog was still open after the last step";
            dialog->EndModal(kLeftOpen);
            return;
        }
        if (i == 0 && !gtkShown(dialog)) {
            // Shown late (see gtkShown): go on once it is on screen.
            if (!run->waitingForShow) {
                run->waitingForShow = true;
                dialog->Bind(wxEVT_SHOW, [run](wxShowEvent& event) {
                    event.Skip();
                    if (event.IsShown() && run->waitingForShow) {
                        run->waitingForShow = false;
                        wxTheApp->CallAfter([run] { at(run, 0); });
                    }
                });
            }
            return;
        }
        // Every dialog that a test drives is walked for the keys of its buttons.
        if (i == 0) {
            EXPECT_TRUE(hasButtonMnemonics(dialog));
        }
        run->steps[i](*dialog);
        run->done = i + 1;
        wxTheApp->CallAfter([run, i] { at(run, i + 1); });
    }
};

} // namespace

void driveModal(const std::vector<Step>& steps, const std::function<void()>& action) {
    std::shared_ptr<ModalRun> run(new ModalRun);
    run->steps = steps;
    run->outer = currentModal();
    wxTheApp->CallAfter([run] { ModalRun::at(run, 0); });
    action();
    run->over = true;
    if (run->done < run->steps.size())
        ADD_FAILURE() << "the dialog closed after step " << run->done << " of " << run->steps.size();
}

Step pressStep(int id) {
    return [id](wxDialog& dialog) { pressButton(&dialog, id); };
}

Step closeBoxStep() {
    return [](wxDialog& dialog) { pressCloseBox(&dialog); };
}

void failOnPrompt(const char* text) {
    ADD_FAILURE() << text;
}

int runModal(wxDialog& dialog, const std::vector<Step>& steps) {
    int result = kLeftOpen;
    driveModal(steps, [&dialog, &result] { result = dialog.ShowModal(); });
    return result;
}

namespace {

wxRect clientScreenRect(wxWindow* window) {
    return wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
}

std::string rectText(const wxRect& r) {
    return std::to_string(r.width) + "x" + std::to_string(r.height) + " at " + std::to_string(r.x) + "," +
           std::to_string(r.y);
}

} // namespace

namespace {

typedef std::map<wxWindow*, std::map<int, wxString>> Marks; // the letters taken in each Tab root, and by what

void collectMnemonics(wxWindow* window, wxWindow* root, Marks& marks,
                      std::vector<std::pair<wxButton*, wxWindow*>>& unmarked, std::string& faults) {
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        wxWindow* inner = aiTabRoot(child) == child ? child : root;
        auto* button = dynamic_cast<wxButton*>(child);
        if (button || dynamic_cast<wxCheckBox*>(child)) {
            const wxString label = child->GetLabel();
            if (const int letter = aiMnemonicOf(label)) {
                auto& taken = marks[inner];
                if (taken.count(letter))
                    faults += "\n  \"" + std::string(label.utf8_str()) + "\" repeats the mnemonic of \"" +
                              std::string(taken[letter].utf8_str()) + "\"";
                else
                    taken[letter] = label;
            } else if (button && button->IsEnabled()) {
                unmarked.emplace_back(button, inner);
            }
        }
        collectMnemonics(child, inner, marks, unmarked, faults);
    }
}

} // namespace

::testing::AssertionResult hasButtonMnemonics(wxWindow* window) {
    // The menu bar's letters are its own in every Tab root of the frame.
    std::set<int> menuLetters;
    if (wxFrame* frame = dynamic_cast<wxFrame*>(window))
        if (wxMenuBar* bar = frame->GetMenuBar())
            for (size_t i = 0; i < bar->GetMenuCount(); ++i)
                menuLetters.insert(aiMnemonicOf(bar->GetMenuLabel(i)));
    Marks marks;
    std::vector<std::pair<wxButton*, wxWindow*>> unmarked;
    std::string faults;
    collectMnemonics(window, window, marks, unmarked, faults);
    // A button goes without only where every letter of its label is taken ("?", a second "Add").
    for (const auto& [button, root] : unmarked) {
        const wxString label = button->GetLabel();
        for (const wxUniChar& c : label) {
            const int letter = static_cast<int>(wxToupper(c));
            if (c.IsAscii() && wxIsalnum(c) && !marks[root].count(letter) && !menuLetters.count(letter)) {
                faults += "\n  \"" + std::string(label.utf8_str()) + "\" has no mnemonic, though '" +
                          std::string(wxString(c).utf8_str()) + "' is free";
                break;
            }
        }
    }
    if (faults.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "buttons of \"" << window->GetLabel().utf8_str() << "\":" << faults;
}

::testing::AssertionResult tabReachesButtons(wxWindow* dialog, const std::vector<int>& buttonIds) {
    wxWindow* first = aiFirstFocusable(dialog);
    if (!first)
        return ::testing::AssertionFailure() << "\"" << dialog->GetLabel().utf8_str() << "\" has no control";
    first->SetFocus();
    flushEvents();
    std::set<int> missing(buttonIds.begin(), buttonIds.end());
    std::string path;
    // A grid takes a Tab for each cell of its row: a round is bounded by the controls and cells there are.
    for (int i = 0; i < 400 && !missing.empty(); ++i) {
        wxWindow* focus = wxWindow::FindFocus();
        if (!focus || !aiIsInside(focus, dialog))
            return ::testing::AssertionFailure()
                   << "Tab left \"" << dialog->GetLabel().utf8_str() << "\" after" << path;
        if (i > 0 && focus == first)
            break;
        if (dynamic_cast<wxButton*>(focus)) {
            missing.erase(focus->GetId());
            path += " \"" + std::string(focus->GetLabel().utf8_str()) + "\"";
        }
        keyboardChord(focus, {XK_Tab});
    }
    if (missing.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "Tab round \"" << dialog->GetLabel().utf8_str() << "\" reached only"
                                         << path;
}

::testing::AssertionResult fitsScreenWithTheseButtons(wxWindow* window, const std::vector<wxWindow*>& buttons) {
    flushEvents();
    const wxString title = window->GetLabel();
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const wxRect rect = window->GetScreenRect();
    if (!screen.Contains(rect))
        return ::testing::AssertionFailure()
               << "\"" << title.utf8_str() << "\" is " << rectText(rect) << ", beyond the screen " << rectText(screen);
    for (wxWindow* button : buttons) {
        if (!button || !button->IsShownOnScreen())
            return ::testing::AssertionFailure() << "\"" << title.utf8_str() << "\" does not show one of its buttons";
        const wxRect buttonRect = button->GetScreenRect();
        for (wxWindow* outer = button->GetParent(); outer; outer = outer->GetParent()) {
            if (!clientScreenRect(outer).Contains(buttonRect))
                return ::testing::AssertionFailure()
                       << "button \"" << button->GetLabel().utf8_str() << "\" of \"" << title.utf8_str() << "\" at "
                       << rectText(buttonRect) << " is cut off by " << rectText(clientScreenRect(outer));
            if (outer == window)
                break;
        }
    }
    return ::testing::AssertionSuccess() << "\"" << title.utf8_str() << "\" " << rectText(rect);
}

namespace {

// The first shown scrolled panel whose content is larger than its window (tables scroll by nature: not counted).
wxWindow* scrolledPart(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        if (dynamic_cast<wxScrolledWindow*>(child)) {
            const wxSize content = child->GetVirtualSize(), shown = child->GetClientSize();
            if (content.x > shown.x || content.y > shown.y)
                return child;
        }
        if (wxWindow* inner = scrolledPart(child))
            return inner;
    }
    return nullptr;
}

} // namespace

namespace {

void collectCutTexts(wxWindow* window, std::string& cut) {
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        auto* text = dynamic_cast<wxTextCtrl*>(child);
        if (text && !text->IsMultiLine() && !text->IsEditable()) {
            const wxString value = text->GetValue();
            const int needed = text->GetSizeFromTextSize(text->GetTextExtent(value).x).x;
            if (text->GetSize().x < needed)
                cut += "\n  \"" + value.ToStdString() + "\": " + std::to_string(text->GetSize().x) + " px of " +
                       std::to_string(needed);
        }
        collectCutTexts(child, cut);
    }
}

} // namespace

::testing::AssertionResult showsReadOnlyTextsWhole(wxWindow* window) {
    flushEvents();
    std::string cut;
    collectCutTexts(window, cut);
    if (cut.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "texts cut:" << cut;
}

::testing::AssertionResult showsWholeContent(wxWindow* window) {
    flushEvents();
    const wxWindow* scrolled = scrolledPart(window);
    if (!scrolled)
        return ::testing::AssertionSuccess();
    const wxSize content = scrolled->GetVirtualSize(), shown = scrolled->GetClientSize();
    return ::testing::AssertionFailure() << "\"" << window->GetLabel().utf8_str()
                                         << "\" scrolls its content: " << content.x << " x " << content.y << " in "
                                         << shown.x << " x " << shown.y;
}

::testing::AssertionResult fitsScreenWithButtons(wxWindow* window, const std::vector<int>& buttonIds) {
    std::vector<int> ids = buttonIds;
    if (ids.empty())
        for (int id : {wxID_OK, wxID_CANCEL, wxID_CLOSE})
            if (dynamic_cast<wxButton*>(window->FindWindow(id)))
                ids.push_back(id);
    if (ids.empty())
        return ::testing::AssertionFailure()
               << "\"" << window->GetLabel().utf8_str() << "\" has no OK, Cancel or Close";
    std::vector<wxWindow*> buttons;
    for (int id : ids)
        buttons.push_back(dynamic_cast<wxButton*>(window->FindWindow(id)));
    return fitsScreenWithTheseButtons(window, buttons);
}

namespace {

// Scrolled panes draw into windows of their own, which the client DC of the window around them leaves out.
void blitScrolledPanes(wxWindow* window, wxWindow* top, wxDC& target) {
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShownOnScreen())
            continue;
        if (dynamic_cast<wxScrolledWindow*>(child)) {
            wxClientDC source(child);
            const wxPoint at = top->ScreenToClient(child->ClientToScreen(wxPoint(0, 0)));
            const wxSize size = child->GetClientSize();
            target.Blit(at.x, at.y, size.x, size.y, &source, 0, 0);
        }
        blitScrolledPanes(child, top, target);
    }
}

} // namespace

wxImage saveScreenPart(wxWindow* window, const wxString& fileName) {
    window->Update();
    flushEvents();
    wxClientDC source(window);
    const wxSize size = window->GetClientSize();
    wxBitmap bitmap(size);
    {
        wxMemoryDC target(bitmap);
        target.Blit(0, 0, size.GetWidth(), size.GetHeight(), &source, 0, 0);
        blitScrolledPanes(window, window, target);
    }
    wxImage image = bitmap.ConvertToImage();
    if (!image.IsOk() || !image.SaveFile(outputPath(fileName), wxBITMAP_TYPE_PNG))
        return wxImage();
    return image;
}

void storeFramePlacement(const char* regKey, int x, int y, int width, int height) {
    AiRegKey key(regKey);
    key.create();
    key.setNumber("MainFrameMaximized", 0);
    key.setNumber("MainFramePosX", x);
    key.setNumber("MainFramePosY", y);
    key.setNumber("MainFrameSizeX", width);
    key.setNumber("MainFrameSizeY", height);
}

wxString outputPath(const wxString& fileName) {
    // The folder of the test program: this library is compiled once for all of them.
    wxFileName program(wxStandardPaths::Get().GetExecutablePath());
    return wxFileName(program.GetPath(), fileName).GetFullPath();
}

void expectProgramIcon(wxTopLevelWindow* window, const AiAppIconSet& icons) {
    const wxIconBundle shown = window->GetIcons();
    EXPECT_EQ(shown.GetIconCount(), icons.count);
    for (size_t i = 0; i < icons.count; ++i) {
        const wxImage drawn = aiAppIconImage(icons.images[i]);
        ASSERT_TRUE(drawn.IsOk()) << "image " << i;
        const wxSize size = drawn.GetSize();
        const wxIcon icon = shown.GetIcon(size, wxIconBundle::FALLBACK_NONE);
        ASSERT_TRUE(icon.IsOk()) << "no icon of " << size.x << " pixels";
        const wxImage image = wxBitmap(icon).ConvertToImage();
        ASSERT_EQ(image.GetSize(), size);
        // Every opaque pixel has the drawing's colour (the edges' partly transparent ones depend on the toolkit's
        // alpha handling).
        int opaque = 0, differing = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                if (drawn.HasAlpha() && drawn.GetAlpha(x, y) != wxALPHA_OPAQUE)
                    continue;
                ++opaque;
                if (image.GetRed(x, y) != drawn.GetRed(x, y) || image.GetGreen(x, y) != drawn.GetGreen(x, y) ||
                    image.GetBlue(x, y) != drawn.GetBlue(x, y))
                    ++differing;
            }
        EXPECT_GT(opaque, size.x * size.y / 2) << "icon of " << size.x << " pixels";
        EXPECT_EQ(differing, 0) << "icon of " << size.x << " pixels";
    }
}

wxImage saveScreenshot(wxWindow* window, const wxString& fileName) {
    // Sizes first, as GTK's frame clock does before it paints: a window painted before its new children are sized
    // (a diagram just added to the frame) draws them with no size.
    flushEvents();
    window->Update();
    flushEvents();
    wxClientDC source(window);
    wxSize size = window->GetClientSize();
    wxBitmap bitmap(size);
    {
        wxMemoryDC target(bitmap);
        target.Blit(0, 0, size.GetWidth(), size.GetHeight(), &source, 0, 0);
    }
    wxImage image = bitmap.ConvertToImage();
    if (!image.IsOk() || !image.SaveFile(outputPath(fileName), wxBITMAP_TYPE_PNG))
        return wxImage();
    return image;
}

std::string nestedElements(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<D>";
    for (int i = 0; i < depth; ++i)
        text += "</D>";
    return text;
}

wxString commandLinePath(const std::string& argument) {
    std::string kept = argument;
    char program[] = "program";
    char* argv[] = {program, &kept[0]};
    aiKeepArguments(2, argv);
    const wxString path = aiArgumentPath(0);
    aiKeepArguments(0, nullptr);
    return path;
}

} // namespace guiTest
