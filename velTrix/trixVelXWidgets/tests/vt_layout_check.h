// The layout check of the suite's GUI tests: whether a window shows every control it has whole, or lets the user
// scroll to it.
//
// showsEveryControl(window) walks the controls shown inside a top-level window, a pane or a child frame and fails,
// naming each, for
//  - a control of no width or height (rules of no length aside);
//  - a control whose rectangle leaves the visible part of its parent (the parent's client area as far as the
//    windows around it show it), unless a window around it scrolls that way, its scroll bar shown, and the control
//    lies within what it scrolls over;
//  - a button, spin control, check box, radio button or label narrower than GTK's least width for it (a spin
//    control without its "+", a label cut), or lower by more than its inner padding; a tool bar narrower than all
//    its tools (the rest behind its overflow arrow);
//  - a table with rows whose cell area has no room for one row below its column labels.
// Tables, lists, trees and OpenGL canvases are leaves: what they draw inside scrolls with them. A canvas may be
// small; it must still lie inside its pane.
//
// opensInWorkArea(window) tells whether a top-level window, frame decorations included, lies within the work area
// of its display. maximiseAndSettle(window) maximises a top-level window and waits (bounded) until the window
// manager gave it the work area; waitUntilShown(window) waits until it has shown a window (bounded);
// startWindowManager() runs openbox for a suite of tests.
//
// Header-only, so that every program's GUI test uses the same walk without linking more than the harness.
#ifndef VELTRIX_TESTS_VT_LAYOUT_CHECK_H
#define VELTRIX_TESTS_VT_LAYOUT_CHECK_H

#include <dlfcn.h>
#include <memory>
#include <string>
#include <vector>

#include "gui_harness.h"

#include <gtest/gtest.h>
#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/dataview.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

namespace vtLayout {
namespace detail {

inline std::string rectText(const wxRect& r) {
    return std::to_string(r.width) + "x" + std::to_string(r.height) + " at " + std::to_string(r.x) + "," +
           std::to_string(r.y);
}

inline std::string describe(wxWindow* w) {
    std::string text = std::string(wxString(w->GetClassInfo()->GetClassName()).utf8_str());
    const wxString label = w->GetLabel();
    if (!label.empty() && label.length() < 60)
        text += " \"" + std::string(label.utf8_str()) + "\"";
    else if (!w->GetName().empty())
        text += " " + std::string(w->GetName().utf8_str());
    return text;
}

struct ToolkitRect {
    int x, y, width, height;
};

// The area inside a top-level window's decorations (its menu, tool and status bars lie outside its client area);
// with `decorations`, the window manager's frame around it too.
inline wxRect windowArea(wxWindow* top, bool decorations) {
    typedef void* (*GetWindow)(void* widget);
    typedef void (*Extents)(void* window, ToolkitRect* rect);
    typedef int (*Origin)(void* window, int* x, int* y);
    typedef int (*Size)(void* window);
    static const GetWindow getWindow = reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const Extents extents = reinterpret_cast<Extents>(dlsym(RTLD_DEFAULT, "gdk_window_get_frame_extents"));
    static const Origin origin = reinterpret_cast<Origin>(dlsym(RTLD_DEFAULT, "gdk_window_get_origin"));
    static const Size width = reinterpret_cast<Size>(dlsym(RTLD_DEFAULT, "gdk_window_get_width"));
    static const Size height = reinterpret_cast<Size>(dlsym(RTLD_DEFAULT, "gdk_window_get_height"));
    void* window = getWindow && top->GetHandle() ? getWindow(top->GetHandle()) : nullptr;
    if (!window || !extents || !origin || !width || !height)
        return top->GetScreenRect();
    if (decorations) {
        ToolkitRect r = {0, 0, 0, 0};
        extents(window, &r);
        return wxRect(r.x, r.y, r.width, r.height);
    }
    int x = 0, y = 0;
    origin(window, &x, &y);
    return wxRect(x, y, width(window), height(window));
}

// The client area on the screen; for a top-level window, all inside its decorations; for a static box, the box
// (GTK counts its client area a pixel short of the controls it frames).
inline wxRect shownArea(wxWindow* w) {
    if (w->IsTopLevel())
        return windowArea(w, false);
    if (dynamic_cast<wxStaticBox*>(w))
        return w->GetScreenRect();
    return wxRect(w->ClientToScreen(wxPoint(0, 0)), w->GetClientSize());
}

// Windows whose children are their own inner parts.
inline bool isLeaf(wxWindow* w) {
    if (dynamic_cast<wxGrid*>(w) || dynamic_cast<wxListCtrl*>(w) || dynamic_cast<wxDataViewCtrl*>(w) ||
        dynamic_cast<wxTreeCtrl*>(w) || dynamic_cast<wxSpinCtrl*>(w) || dynamic_cast<wxSpinCtrlDouble*>(w))
        return true;
    static wxClassInfo* const gl = wxClassInfo::FindClass("wxGLCanvas");
    return gl && w->IsKindOf(gl);
}

// Whether the window scrolls its children that way now, with its scroll bar shown, and the rectangle (on the
// screen) lies within what it scrolls over.
inline bool scrollsTo(wxWindow* w, const wxRect& rect, bool across, bool down) {
    auto* helper = dynamic_cast<wxScrollHelperBase*>(w);
    if (!helper)
        return false;
    if (across && w->GetScrollRange(wxHORIZONTAL) <= w->GetScrollThumb(wxHORIZONTAL))
        return false;
    if (down && w->GetScrollRange(wxVERTICAL) <= w->GetScrollThumb(wxVERTICAL))
        return false;
    const wxPoint at = helper->CalcUnscrolledPosition(w->ScreenToClient(rect.GetPosition()));
    const wxSize all = w->GetVirtualSize();
    return (!across || (at.x >= 0 && at.x + rect.width <= all.x)) &&
           (!down || (at.y >= 0 && at.y + rect.height <= all.y));
}

struct Walk {
    std::string faults;
    int count = 0;
    void fault(wxWindow* w, const std::string& what) {
        if (++count <= 25)
            faults += "\n  " + describe(w) + ": " + what;
    }
};

// GTK's least (or natural) size of the control's widget; the wx best size where GTK is not there.
inline wxSize toolkitSize(wxWindow* w, bool natural) {
    typedef void (*Preferred)(void* widget, int* least, int* natural);
    static const Preferred width = reinterpret_cast<Preferred>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_width"));
    static const Preferred height = reinterpret_cast<Preferred>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_height"));
    if (!width || !height || !w->GetHandle())
        return w->GetBestSize();
    int least[2] = {0, 0}, wanted[2] = {0, 0};
    width(w->GetHandle(), &least[0], &wanted[0]);
    height(w->GetHandle(), &least[1], &wanted[1]);
    return natural ? wxSize(wanted[0], wanted[1]) : wxSize(least[0], least[1]);
}

inline void checkNaturalSize(wxWindow* w, const wxRect& rect, Walk& walk) {
    auto* label = dynamic_cast<wxStaticText*>(w);
    if (label && (label->GetLabel().empty() ||
                  label->HasFlag(wxST_ELLIPSIZE_START | wxST_ELLIPSIZE_MIDDLE | wxST_ELLIPSIZE_END)))
        return;
    const bool bar = dynamic_cast<wxToolBar*>(w) != nullptr;
    if (!bar && !label && !dynamic_cast<wxAnyButton*>(w) && !dynamic_cast<wxCheckBox*>(w) &&
        !dynamic_cast<wxRadioButton*>(w) && !dynamic_cast<wxSpinCtrl*>(w) && !dynamic_cast<wxSpinCtrlDouble*>(w))
        return;
    // A tool bar below its natural width hides tools behind its overflow arrow; a control below its least size is
    // drawn cut.
    const wxSize needed = toolkitSize(w, bar);
    // A button a few pixels lower or narrower than GTK asks for loses only its inner padding (8 pixels a side across);
    // its label stays whole.
    const int padding = 6;
    const int across = dynamic_cast<wxAnyButton*>(w) ? 4 : 0;
    if (rect.width + across < needed.x || (!bar && rect.height + padding < needed.y))
        walk.fault(w, std::to_string(rect.width) + "x" + std::to_string(rect.height) + ", cut from the " +
                          std::to_string(needed.x) + "x" + std::to_string(needed.y) + " it needs");
}

inline void checkTable(wxGrid* grid, Walk& walk) {
    if (grid->GetNumberRows() == 0 || grid->GetNumberCols() == 0)
        return;
    const wxSize cells = grid->GetGridWindow()->GetClientSize();
    if (cells.y < grid->GetRowSize(0) || cells.x <= 0)
        walk.fault(grid, "its cells have " + std::to_string(cells.x) + "x" + std::to_string(cells.y) +
                             ", no room for a row of " + std::to_string(grid->GetRowSize(0)));
}

inline void walkControls(wxWindow* parent, const wxRect& visible, Walk& walk) {
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShownOnScreen())
            continue;
        const wxRect rect = child->GetScreenRect();
        if (dynamic_cast<wxStaticLine*>(child))
            continue; // a rule, no control: an empty one shows nothing
        if (rect.width <= 0 || rect.height <= 0) {
            walk.fault(child, "no room: " + rectText(rect));
            continue;
        }
        // GTK reports a static box's rectangle below its caption: the controls inside it are checked instead.
        // A pixel over the edge is the sizers' rounding, not a cut.
        if (!wxRect(visible).Inflate(1, 1).Contains(rect) && !dynamic_cast<wxStaticBox*>(child)) {
            // A window around it that scrolls: the control lies beyond its shown area only the way it scrolls.
            bool reached = false;
            for (wxWindow* outer = parent; outer && !reached; outer = outer->GetParent()) {
                const wxRect shown = shownArea(outer);
                const bool across = rect.x < shown.x || rect.GetRight() > shown.GetRight();
                const bool down = rect.y < shown.y || rect.GetBottom() > shown.GetBottom();
                reached = (across || down) && scrollsTo(outer, rect, across, down);
                if (outer->IsTopLevel())
                    break;
            }
            if (!reached)
                walk.fault(child, rectText(rect) + " leaves the visible " + rectText(visible) + " of " +
                                      describe(parent) + ", which does not scroll to it");
        }
        checkNaturalSize(child, rect, walk);
        if (auto* grid = dynamic_cast<wxGrid*>(child))
            checkTable(grid, walk);
        if (!isLeaf(child))
            walkControls(child, visible.Intersect(shownArea(child)), walk);
    }
}

} // namespace detail

// See the top of this file.
inline ::testing::AssertionResult showsEveryControl(wxWindow* window) {
    detail::Walk walk;
    wxRect visible = detail::shownArea(window);
    for (wxWindow* outer = window->GetParent(); outer && !window->IsTopLevel(); outer = outer->GetParent()) {
        visible = visible.Intersect(detail::shownArea(outer));
        if (outer->IsTopLevel())
            break;
    }
    detail::walkControls(window, visible, walk);
    if (walk.count == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << detail::describe(window) << " " << detail::rectText(window->GetScreenRect())
                                         << ": " << walk.count << " control(s) not shown whole" << walk.faults;
}

inline ::testing::AssertionResult opensInWorkArea(wxWindow* window) {
    wxWindow* top = wxGetTopLevelParent(window);
    const int index = wxDisplay::GetFromWindow(top);
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    const wxRect rect = detail::windowArea(top, true);
    if (area.Contains(rect))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << detail::describe(top) << " " << detail::rectText(rect)
                                         << " leaves the work area " << detail::rectText(area);
}

// Waits (15 s at most, looking every 20 ms) until the window manager has shown the top-level window at its size.
inline void waitUntilShown(wxWindow* window) {
    typedef void* (*GetWindow)(void* widget);
    typedef int (*Viewable)(void* window);
    static const GetWindow getWindow = reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const Viewable viewable = reinterpret_cast<Viewable>(dlsym(RTLD_DEFAULT, "gdk_window_is_viewable"));
    wxWindow* top = wxGetTopLevelParent(window);
    wxRect last;
    // Bounded at 15 s: a window manager on a loaded machine places a window late.
    for (int round = 0; round < 750; ++round) {
        guiTest::flushEvents();
        void* gdkWindow = getWindow && top->GetHandle() ? getWindow(top->GetHandle()) : nullptr;
        if (!gdkWindow || !viewable)
            break;
        // Until the window manager has placed it, GTK's window is one or two pixels large, then of a size of its
        // own; shown, it has the size the program asked for, less the decorations.
        const wxRect shown = detail::windowArea(top, false);
        const wxSize asked = top->GetSize();
        // Placed: mapped by the server (GTK counts a window viewable from its show on, before the window manager
        // mapped it), then the same place twice in a row.
        if (viewable(gdkWindow) && guiTest::mappedOnScreen(top) && shown.width >= asked.x - 50 &&
            shown.height >= asked.y - 100 && shown == last)
            break;
        last = shown;
        wxMilliSleep(20);
    }
    guiTest::flushEvents();
    // Placed, the window lays itself out again at its final size (on a loaded machine a little later): the walk
    // looks once the rectangles of its windows have stayed the same through a turn of the toolkit.
    auto rectangles = [top]() {
        std::vector<wxRect> all;
        std::vector<wxWindow*> open(1, top);
        while (!open.empty()) {
            wxWindow* w = open.back();
            open.pop_back();
            all.push_back(w->GetRect());
            for (wxWindow* child : w->GetChildren())
                if (!child->IsTopLevel())
                    open.push_back(child);
        }
        return all;
    };
    std::vector<wxRect> before = rectangles();
    for (int round = 0; round < 50; ++round) {
        wxMilliSleep(20);
        guiTest::flushEvents();
        std::vector<wxRect> now = rectangles();
        if (now == before)
            break;
        before.swap(now);
    }
}

// openbox on the display for the tests of a suite. wx learns the size of the window manager's decorations from the
// first window it frames and shows that one only once it knows them, laid out first at two pixels wide, where GTK
// warns of every tool bar and menu bar; a bare frame shown first takes that, so the windows under test open at once.
inline std::unique_ptr<guiTest::WindowManager> startWindowManager() {
    std::unique_ptr<guiTest::WindowManager> manager(new guiTest::WindowManager);
    if (manager->running()) {
        wxFrame* bare = new wxFrame(nullptr, wxID_ANY, "decorations");
        bare->Show();
        waitUntilShown(bare);
        bare->Destroy();
        guiTest::flushEvents();
    }
    return manager;
}

inline void maximiseAndSettle(wxTopLevelWindow* window) {
    waitUntilShown(window);
    window->Maximize();
    const int index = wxDisplay::GetFromWindow(window);
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    // The window manager answers in its own time: 5 s at most, looked at every 20 ms.
    for (int round = 0; round < 250; ++round) {
        guiTest::flushEvents();
        if (window->IsMaximized() && window->GetSize().x >= area.width - 2 * 8)
            break;
        wxMilliSleep(20);
    }
    guiTest::flushEvents();
}

} // namespace vtLayout

#endif
