#include "ai_displayfit.h"

#include <algorithm>
#include <climits>
#include <dlfcn.h>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/event.h>
#include <wx/grid.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/toplevel.h>

#include "ai_checkedint.h"
#include "ai_layouthelpers.h"
#include "ai_remotewindow.h"

namespace {

// The smallest a shrunk grid or scrolled panel gets, in design units: a few rows and columns stay readable.
const int kScrollFloorWidth = 120;
const int kScrollFloorHeight = 80;
// How much of a grid a dialog without a size shows at first, in design units: the label row and about ten rows.
const int kGridFirstRowsHeight = 220;

int fitSpan(int start, int length, int areaStart, int areaLength) {
    if (start + length > areaStart + areaLength)
        start = areaStart + areaLength - length;
    return std::max(start, areaStart);
}

bool scrolls(wxWindow* window) {
    return dynamic_cast<wxScrollHelperBase*>(window) != nullptr;
}

// Lowers the minimum of the outermost scrolling descendants by the overflow; the content scrolls instead.
void shrinkScrolling(wxWindow* window, const wxSize& overflow) {
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        if (!scrolls(child)) {
            shrinkScrolling(child, overflow);
            continue;
        }
        wxSize floor = aiScaledSize(kScrollFloorWidth, kScrollFloorHeight);
        if (auto* grid = dynamic_cast<wxGrid*>(child))
            floor.y = std::max(floor.y, aiLeastGridHeight(grid));
        wxSize min = child->GetEffectiveMinSize();
        if (overflow.x > 0 && min.x > floor.x)
            min.x = std::max(floor.x, min.x - overflow.x);
        if (overflow.y > 0 && min.y > floor.y)
            min.y = std::max(floor.y, min.y - overflow.y);
        child->SetMinSize(min);
        child->InvalidateBestSize();
    }
    window->InvalidateBestSize();
}

} // namespace

int aiLeastGridHeight(wxGrid* grid, int rows) {
    if (!grid)
        return 0;
    const int row = grid->GetNumberRows() > 0 ? grid->GetRowSize(0) : grid->GetDefaultRowSize();
    const int scrollBar = std::max(wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, grid), 0);
    return grid->GetColLabelSize() + std::max(rows, 1) * row + scrollBar + 2;
}

wxRect aiFitRectInArea(const wxRect& rect, const wxSize& minSize, const wxRect& area) {
    wxRect fitted = rect;
    fitted.width = std::min(std::max(rect.width, minSize.x), area.width);
    fitted.height = std::min(std::max(rect.height, minSize.y), area.height);
    fitted.x = fitSpan(rect.x, fitted.width, area.x, area.width);
    fitted.y = fitSpan(rect.y, fitted.height, area.y, area.height);
    return fitted;
}

namespace {

void collectGrids(wxWindow* window, std::vector<wxGrid*>& grids) {
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (wxGrid* grid = dynamic_cast<wxGrid*>(child))
            grids.push_back(grid);
        else
            collectGrids(child, grids);
    }
}

} // namespace

namespace {

// The scroll position the window would take moved by `lines` units along the orientation, within its range.
int movedScrollPos(wxWindow* window, int orient, int lines) {
    const int pos = window->GetScrollPos(orient);
    const int last = std::max(0, window->GetScrollRange(orient) - window->GetScrollThumb(orient));
    return std::max(0, std::min(pos + lines, last));
}

} // namespace

bool aiScrollByWheel(wxWindow* window, const wxMouseEvent& event, int* rest) {
    const int delta = event.GetWheelDelta();
    if (!window || delta <= 0)
        return false;
    const int rotation = event.GetWheelRotation() + (rest ? *rest : 0);
    const int notches = rotation / delta;
    const int orient = event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL ? wxHORIZONTAL : wxVERTICAL;
    // A turn away from the user moves up; a turn to the right moves right.
    const int lines = notches * std::max(1, event.GetLinesPerAction()) * (orient == wxVERTICAL ? -1 : 1);
    for (wxWindow* w = window; w && !w->IsTopLevel(); w = w->GetParent()) {
        wxScrollHelperBase* scrolled = dynamic_cast<wxScrollHelperBase*>(w);
        if (!scrolled || (lines != 0 && movedScrollPos(w, orient, lines) == w->GetScrollPos(orient)))
            continue;
        if (rest)
            *rest = rotation - notches * delta;
        if (lines == 0)
            return true;
        const int to = movedScrollPos(w, orient, lines);
        scrolled->Scroll(orient == wxHORIZONTAL ? to : -1, orient == wxVERTICAL ? to : -1);
        return true;
    }
    if (rest)
        *rest = 0;
    return false;
}

void aiShowScrollBars(wxWindow* window) {
    if (!dynamic_cast<wxScrollHelperBase*>(window) || !window->GetHandle())
        return;
    // GTK's own call, found in the toolkit the process runs with (its headers are no build dependency); a window
    // that is not a GTK scrolled window (no scroll bars) is left alone.
    using TypeOf = unsigned long (*)();
    using IsA = int (*)(void*, unsigned long);
    using SetOverlay = void (*)(void*, int);
    static const auto typeOf = reinterpret_cast<TypeOf>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_type"));
    static const auto isA = reinterpret_cast<IsA>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    static const auto setOverlay =
        reinterpret_cast<SetOverlay>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_set_overlay_scrolling"));
    void* widget = window->GetHandle();
    if (typeOf && isA && setOverlay && isA(widget, typeOf()))
        setOverlay(widget, 0);
}

int aiLeastWidthShowingAll(wxWindow* scrolled) {
    if (!scrolled)
        return 0;
    const int content = scrolled->GetSizer() ? scrolled->GetSizer()->GetMinSize().x : scrolled->GetVirtualSize().x;
    return content + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, scrolled);
}

wxSize aiSplitFrameLeastSize(wxWindow* frame, wxSplitterWindow* splitter, const wxSize& least) {
    wxWindow* second = splitter ? splitter->GetWindow2() : nullptr;
    if (!frame || !second || second->GetMinWidth() <= 0)
        return least;
    const int width = second->GetMinWidth() + splitter->GetSashSize() + std::max(splitter->GetMinimumPaneSize(), 1) +
                      2 * splitter->GetBorderSize();
    const wxSize outer = frame->ClientToWindowSize(wxSize(width, least.y));
    return wxSize(std::max(least.x, outer.x), least.y);
}

int aiFittingSash(wxWindow* frame, wxSplitterWindow* splitter, int sash, int frameWidth) {
    wxWindow* second = splitter ? splitter->GetWindow2() : nullptr;
    if (!frame || !second || second->GetMinWidth() <= 0)
        return sash;
    const int client = frameWidth - (frame->GetSize().x - frame->GetClientSize().x);
    const int last = client - second->GetMinWidth() - splitter->GetSashSize() - 2 * splitter->GetBorderSize();
    return std::max(std::min(sash, last), std::max(splitter->GetMinimumPaneSize(), 1));
}

int aiDialogButtonRowHeight() {
    return aiScale(10) + aiScaledRowSize(-1, -2).y + 2 * aiScale(5);
}

void aiShowGridColumns(wxWindow* window) {
    if (!window || !window->GetSizer())
        return;
    std::vector<wxGrid*> grids;
    collectGrids(window, grids);
    std::vector<wxSize> mins;
    bool larger = false;
    for (wxGrid* grid : grids) {
        mins.push_back(grid->GetMinSize());
        const wxSize min = grid->GetEffectiveMinSize();
        // Room for a vertical scroll bar too: the rows rarely all fit; and for the first rows.
        wxSize want = grid->GetBestSize();
        want.x += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, grid);
        want.y = std::min(want.y, aiScale(kGridFirstRowsHeight));
        want.IncTo(min);
        if (want != min) {
            grid->SetMinSize(want);
            larger = true;
        }
    }
    if (!larger)
        return;
    // The sizer's fitting size is bounded by the display.
    const wxSize fit = window->GetSizer()->ComputeFittingWindowSize(window);
    for (size_t i = 0; i < grids.size(); i++)
        grids[i]->SetMinSize(mins[i]);
    wxSize size = window->GetSize();
    size.IncTo(fit);
    window->SetSize(size);
}

wxWindow* aiScrollWhenTooLarge(wxWindow* window, wxSizer* content, const wxSize& reserve) {
    if (!window || !content)
        return nullptr;
    const wxWindow* parent = window->GetParent();
    const wxRect area = aiWorkAreaFor(parent ? parent->GetScreenRect() : wxRect(), parent);
    const wxSize frame = window->ClientToWindowSize(wxSize(0, 0));
    const wxSize room(area.width - frame.x - reserve.x, area.height - frame.y - reserve.y);
    wxSize need = content->GetMinSize();
    if (room.x <= 0 || room.y <= 0 || (need.x <= room.x && need.y <= room.y))
        return nullptr;
    // Grids and scrolled panels give up room first; what is left too large scrolls as a whole.
    shrinkScrolling(window, wxSize(need.x - room.x, need.y - room.y));
    need = content->GetMinSize();
    if (need.x <= room.x && need.y <= room.y)
        return nullptr;
    wxScrolledWindow* pane = new wxScrolledWindow(window, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                  wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL);
    std::vector<wxWindow*> controls;
    for (wxWindow* child : window->GetChildren())
        if (child != pane && !child->IsTopLevel())
            controls.push_back(child);
    for (wxWindow* child : controls)
        child->Reparent(pane);
    pane->SetSizer(content);
    pane->SetScrollRate(aiScale(10), aiScale(10));
    aiShowScrollBars(pane);
    // The pane keeps the content's size where it fits and scrolls in the direction where it does not; its scroll
    // bars do not cover the content where there is room for them.
    wxSize paneMin(std::min(need.x, room.x), std::min(need.y, room.y));
    if (need.y > room.y)
        paneMin.x = std::min(need.x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window), room.x);
    if (need.x > room.x)
        paneMin.y = std::min(need.y + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, window), room.y);
    pane->SetMinSize(paneMin);
    pane->FitInside();
    return pane;
}

wxRect aiWorkAreaFor(const wxRect& rect, const wxWindow* parent) {
    int index = wxDisplay::GetFromPoint(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    if (index == wxNOT_FOUND && parent)
        index = wxDisplay::GetFromWindow(parent);
    if (index == wxNOT_FOUND)
        index = 0;
    return wxDisplay(static_cast<unsigned>(index)).GetClientArea();
}

void aiFitToDisplay(wxWindow* window, const wxSize& least, const wxRect& from) {
    if (!window || !window->IsTopLevel())
        return;
    wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(window);
    if (top && (top->IsMaximized() || top->IsFullScreen()))
        return;
    const wxRect rect = from.IsEmpty() ? window->GetRect() : from;
    const wxRect area = aiWorkAreaFor(rect, window->GetParent());
    if (area.IsEmpty())
        return;
    wxSize min = window->GetMinSize();
    if (least != wxDefaultSize)
        min.IncTo(least);
    if (window->GetSizer() && (min.x > area.width || min.y > area.height)) {
        shrinkScrolling(window, wxSize(min.x - area.width, min.y - area.height));
        min = window->ClientToWindowSize(window->GetSizer()->GetMinSize());
    }
    min.x = std::min(min.x, area.width);
    min.y = std::min(min.y, area.height);
    window->SetMinSize(min);
    wxRect fitted = aiFitRectInArea(rect, min, area);
    // A window not placed yet is left to the platform's placement once its size fits.
    if (rect.GetPosition() == wxDefaultPosition && fitted.GetSize() == rect.GetSize())
        fitted.SetPosition(rect.GetPosition());
    if (fitted != window->GetRect()) {
        window->SetSize(fitted);
        window->Layout();
    }
}

void aiRestoreSplitFrame(wxTopLevelWindow* frame, wxSplitterWindow* splitter, const AiSplitFramePlace& place,
                         const wxSize& firstSize, int firstSash) {
    const int firstWidth = frame->GetSize().x;
    int width = firstWidth;
    if (place.known && place.maximized) {
        frame->Maximize(true);
        width = aiWorkAreaFor(frame->GetRect(), nullptr).width;
    } else if (place.known && isOnDisplay(place.rect.x, place.rect.y, place.rect.width, place.rect.height)) {
        frame->SetSize(place.rect, wxSIZE_USE_EXISTING);
        width = place.rect.width;
    } else {
        // A first start, or a place no display shows: large enough that the control area shows every command
        // beside a useful pane area, which takes its gravity's share of the room beyond the first frame's.
        width = std::max(firstSize.x, frame->GetMinWidth());
        frame->SetSize(wxSize(width, firstSize.y));
        frame->Layout();
        if (!place.known || !place.hasSash)
            splitter->SetSashPosition(
                firstSash + aiClampToInt((width - firstWidth) * splitter->GetSashGravity(), INT_MIN, INT_MAX));
    }
    // A stored sash that no longer fits beside the control area's commands is clamped.
    if (place.known && place.hasSash) {
        frame->Layout();
        splitter->SetSashPosition(aiFittingSash(frame, splitter, place.sash, width));
    }
}

void aiRealizeBeforeShow(wxTopLevelWindow* window) {
    using Realize = void (*)(void*);
    static const auto realize = reinterpret_cast<Realize>(dlsym(RTLD_DEFAULT, "gtk_widget_realize"));
    if (realize && window && window->GetHandle())
        realize(window->GetHandle());
}
