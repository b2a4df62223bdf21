// Keeps top-level windows and dialogs on the screen: every window opens within the work area of its display
// (the area without panels and docks), its buttons reachable. A size the caller gives is kept where it fits;
// otherwise the window shrinks to the work area and its grids and scrolled panels give up the difference.
#ifndef VELTRIX_WIDGETS_AI_DISPLAYFIT_H
#define VELTRIX_WIDGETS_AI_DISPLAYFIT_H

#include <wx/gdicmn.h>

class wxGrid;
class wxMouseEvent;
class wxSizer;
class wxSplitterWindow;
class wxTopLevelWindow;
class wxWindow;

// The rectangle of the given size and place moved and shrunk into the area: never smaller than minSize where the
// area allows it, never larger than the area, and lying inside it.
wxRect aiFitRectInArea(const wxRect& rect, const wxSize& minSize, const wxRect& area);

// The work area of the display the rectangle opens on: the one holding its centre, else the one of the parent,
// else the primary display.
wxRect aiWorkAreaFor(const wxRect& rect, const wxWindow* parent);

// Moves and shrinks a top-level window into the work area of its display; when its minimum size does not fit,
// the scrolling children (grids, scrolled panels, lists) lower their minimum first so that the rest of the
// window, its buttons above all, keeps its room. Nothing for null or a child window. A least size given raises the
// window's own first; a rectangle given is fitted instead of the window's present one.
void aiFitToDisplay(wxWindow* window, const wxSize& least = wxDefaultSize, const wxRect& from = wxRect());

// Under a window manager wx shows a top-level window that is not realized yet only once the manager has told the size
// of its decorations, and GTK then first lays it out at a few pixels (a warning for every control that scrolls).
// Realized before it is shown, the window is laid out at its own size from the start, the decorations around it.
void aiRealizeBeforeShow(wxTopLevelWindow* window);

// The least width at which a scrolled window laid out by its sizer shows its content whole across, its vertical
// scroll bar beside it; its content may still scroll up and down.
int aiLeastWidthShowingAll(wxWindow* scrolled);

// The least size of a frame whose client is a vertically split splitter: room for the second pane's least width
// (a control area whose commands stay whole) beside the sash and the splitter's least first pane; never below
// `least`. The splitter keeps the second pane at its least width itself, whatever the frame's size or a sash set.
wxSize aiSplitFrameLeastSize(wxWindow* frame, wxSplitterWindow* splitter, const wxSize& least);

// A sash position for a frame of the given outer width as aiSplitFrameLeastSize lays it out: the sash as given where
// the second pane keeps its least width beside it, otherwise as far right as it does.
int aiFittingSash(wxWindow* frame, wxSplitterWindow* splitter, int sash, int frameWidth);

// Where a frame split into a pane area and a control area was left: `known` false when nothing was stored.
struct AiSplitFramePlace {
    bool known = false;
    bool maximized = false;
    wxRect rect;
    bool hasSash = false;
    int sash = 0;
};

// Opens such a frame where it was left: maximised, or at its stored place where a display shows it; otherwise at
// `firstSize` (at least the frame's least width) with the sash at `firstSash` moved by its gravity's share of the
// width added. A stored sash is clamped to what leaves the control area its least width.
void aiRestoreSplitFrame(wxTopLevelWindow* frame, wxSplitterWindow* splitter, const AiSplitFramePlace& place,
                         const wxSize& firstSize, int firstSash);

// The height the library's dialogs give their standard button row, with the spacer above it.
int aiDialogButtonRowHeight();

// Enlarges a window laid out by its sizer so that its grids show all their columns and their first rows, as far
// as the work area allows; their minimum stays, so the user may make the window smaller again.
void aiShowGridColumns(wxWindow* window);

// When the window with the content sizer's controls and `reserve` below them (a button row) needs more room than
// the work area of its parent's display has, the controls move into a scrolled pane that takes the sizer; the
// pane, which the caller puts where the sizer was, or null when everything fits.
wxWindow* aiScrollWhenTooLarge(wxWindow* window, wxSizer* content, const wxSize& reserve);

// Gives a window that scrolls its content scroll bars that take room beside it and always show while there is
// something to scroll to, instead of GTK's overlay indicators, which show only while the pointer moves over the
// window. Nothing for a window that does not scroll.
void aiShowScrollBars(wxWindow* window);

// The least height at which a table shows its column labels and `rows` whole rows above a scroll bar; with one row
// the floor below which the fitting of a window to the display does not shrink a table.
int aiLeastGridHeight(wxGrid* grid, int rows = 1);

// A wheel turn over a window that scrolls its content (a grid): the window scrolls while it can move that way, then
// the nearest scrolled window around it that can, so that a pane full of tables still reaches its buttons. `rest`
// keeps the part of a turn below one notch between events (touchpads send fractions). False, with nothing moved,
// when no window can move that way.
bool aiScrollByWheel(wxWindow* window, const wxMouseEvent& event, int* rest);

#endif
