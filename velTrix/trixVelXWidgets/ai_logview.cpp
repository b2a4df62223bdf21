/*
 * Shows a growing log on a scrolled page that draws its own text, with mouse selection, copying
 * and a context menu. AppendText only adds to the stored lines and marks the layout as due; the
 * next idle event runs layOut, which sizes the virtual page and scrolls to the end if the view is
 * following it. Painting, hit testing and selection share the stored lines and name places in them
 * by line and column. Painting can ask for another layout when a line proves wider than estimated.
 * A small target class at the end feeds lines to such a view.
 */
#include "ai_logview.h"

#include "ai_popupmenu.h"

#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/stockitem.h>

#include <algorithm>

namespace {

// The view whose selection the desktop's primary selection holds, if any.
AiLogView* s_primaryOwner = nullptr;

const int kMargin = 3; // pixels left of the text and right of the widest line

// Decides how far a double click reaches: in "src/main.cpp:12" a click on "main" selects
// "main.cpp", as '/' and ':' end the word.
bool isWordChar(wxUniChar c) {
    return wxIsalnum(static_cast<wxChar>(c.GetValue())) || c == '_' || c == '.' || c == '-';
}

} // namespace

AiLogView::AiLogView(wxWindow* parent, wxWindowID id)
    : wxScrolled<wxWindow>(parent, id, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxBORDER_THEME) {
    // From here on there is at least one line, as Clear leaves one too: AppendText writes to
    // m_lines.back(), and the last line's index is never below 0.
    m_lines.emplace_back();
    takeThemeColours();
    int w = 0;
    GetTextExtent("Ag", &w, &m_lineHeight);
    // shownLineCount and hit divide by this height, so it must not be 0.
    m_lineHeight = std::max(m_lineHeight, 1);
    // One vertical scroll unit is one line, so GetViewStart().y is a line index and Scroll takes
    // line numbers.
    SetScrollRate(std::max(GetCharWidth(), 1), m_lineHeight);
    SetCursor(wxCursor(wxCURSOR_IBEAM));
    layOut();
    Bind(wxEVT_IDLE, &AiLogView::onIdle, this);
    Bind(wxEVT_SIZE, &AiLogView::onSize, this);
    Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
        takeThemeColours();
        Refresh();
        event.Skip();
    });
    Bind(wxEVT_LEFT_DOWN, &AiLogView::onLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &AiLogView::onLeftDClick, this);
    Bind(wxEVT_MOTION, &AiLogView::onMotion, this);
    Bind(wxEVT_LEFT_UP, &AiLogView::onLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &AiLogView::onCaptureLost, this);
    Bind(wxEVT_KEY_DOWN, &AiLogView::onKeyDown, this);
    Bind(wxEVT_CONTEXT_MENU, &AiLogView::onContextMenu, this);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Copy(); }, wxID_COPY);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { SelectAll(); }, wxID_SELECTALL);
}

void AiLogView::takeThemeColours() {
    // A text page's colours, from the desktop's theme, light or dark.
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
}

AiLogView::~AiLogView() {
    // What the view put there goes with it, as a text control's selection does.
    if (s_primaryOwner == this) {
        s_primaryOwner = nullptr;
        wxTheClipboard->UsePrimarySelection(true);
        wxTheClipboard->Clear();
        wxTheClipboard->UsePrimarySelection(false);
    }
}

void AiLogView::AppendText(const wxString& text) {
    if (text.empty())
        return;
    // Follows the end only where the user sees it, as a text control does; a page too small to show a line (hidden,
    // not yet sized) follows too.
    if (!m_follow)
        m_follow = endInView();
    // Many appends share one layout. Once set, m_follow holds until layOut, and endInView counts
    // laid out lines only, so lines still waiting do not make the end seem out of view.
    m_layoutDue = true;
    size_t start = 0;
    // The last stored line stays open: text is added to it, and each '\n' starts the next. In an
    // empty view "a\nb" and then "c\n" give "a", "bc" and an empty line.
    for (;;) {
        const size_t end = text.find('\n', start);
        wxString& line = m_lines.back();
        line.append(text, start, end == wxString::npos ? wxString::npos : end - start);
        m_maxChars = std::max(m_maxChars, line.length());
        if (end == wxString::npos)
            break;
        m_lines.emplace_back();
        start = end + 1;
    }
}

void AiLogView::Clear() {
    m_lines.assign(1, wxString());
    m_maxChars = 0;
    m_widestShown = 0;
    m_anchor = m_caret = Pos();
    m_follow = true;
    // Laid out at once instead of at idle, so that the scroll position and m_laidOutLines do not
    // go on describing the removed lines.
    layOut();
}

wxString AiLogView::GetValue() const {
    return textBetween(Pos(), Pos{GetNumberOfLines() - 1, static_cast<int>(m_lines.back().length())});
}

wxString AiLogView::GetLineText(long line) const {
    return line >= 0 && line < GetNumberOfLines() ? m_lines[line] : wxString();
}

wxString AiLogView::GetStringSelection() const {
    return textBetween(std::min(m_anchor, m_caret), std::max(m_anchor, m_caret));
}

void AiLogView::SelectAll() {
    setSelection(Pos(), Pos{GetNumberOfLines() - 1, static_cast<int>(m_lines.back().length())});
    copyToPrimary();
}

void AiLogView::Copy() {
    // Without a selection the clipboard keeps what it holds.
    if (m_anchor == m_caret)
        return;
    const wxString text = GetStringSelection();
    if (!wxTheClipboard->Open())
        return;
    // The clipboard owns the data object after SetData, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

int AiLogView::firstShownLine() const {
    return GetViewStart().y;
}

int AiLogView::shownLineCount() const {
    return GetClientSize().y / m_lineHeight;
}

bool AiLogView::endInView() const {
    return firstShownLine() + std::max(shownLineCount(), 1) >= m_laidOutLines;
}

void AiLogView::DoScroll(int x, int y) {
    wxScrolled<wxWindow>::DoScroll(x, y);
    m_endShown = endInView();
}

void AiLogView::showLastLine() {
    m_follow = true;
    layOut();
}

wxString AiLogView::textBetween(const Pos& from, const Pos& to) const {
    wxString text;
    for (int line = from.line; line <= to.line && line < GetNumberOfLines(); ++line) {
        const wxString& whole = m_lines[line];
        const size_t begin = line == from.line ? std::min<size_t>(from.col, whole.length()) : 0;
        const size_t end = line == to.line ? std::min<size_t>(to.col, whole.length()) : whole.length();
        if (end > begin)
            text.append(whole, begin, end - begin);
        if (line < to.line)
            text << '\n';
    }
    return text;
}

void AiLogView::layOut() {
    m_layoutDue = false;
    // The longest line's character count times the average character width is a cheap estimate
    // that measures no text; m_widestShown corrects it with widths measured in painting. 80
    // characters of 8 pixels give 640, and 646 with both margins.
    const int width = std::max(static_cast<int>(m_maxChars) * GetCharWidth(), m_widestShown) + 2 * kMargin;
    m_laidOutLines = GetNumberOfLines();
    SetVirtualSize(width, m_laidOutLines * m_lineHeight);
    // The -1 keeps the horizontal position. For 100 lines with 20 shown the first line becomes 80;
    // when all lines fit it is 0.
    if (m_follow)
        Scroll(-1, std::max(GetNumberOfLines() - std::max(shownLineCount(), 1), 0));
    m_follow = false;
    m_endShown = endInView();
    Refresh();
}

void AiLogView::onSize(wxSizeEvent& event) {
    // The end stays in view when the user saw it, as after an append.
    if (m_endShown) {
        m_follow = true;
        m_layoutDue = true;
    }
    event.Skip();
}

void AiLogView::onIdle(wxIdleEvent& event) {
    if (m_layoutDue)
        layOut();
    event.Skip();
}

void AiLogView::OnDraw(wxDC& dc) {
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxColour text = GetForegroundColour();
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxColour highlightText = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
    const Pos selFrom = std::min(m_anchor, m_caret), selTo = std::max(m_anchor, m_caret);
    const int first = firstShownLine();
    // One line more than fit whole, plus one, covers a line cut at the bottom edge; the line count
    // bounds it.
    const int last = std::min(GetNumberOfLines() - 1, first + shownLineCount() + 1);
    const int charWidth = GetCharWidth();
    int widest = m_widestShown;
    for (int line = first; line <= last; ++line) {
        const wxString& s = m_lines[line];
        // The scrolled window has already shifted the DC, so positions are those on the whole
        // page, not in the window.
        const int y = line * m_lineHeight;
        wxCoord w = 0, h = 0;
        if (!s.empty())
            dc.GetTextExtent(s, &w, &h);
        widest = std::max(widest, static_cast<int>(w));
        dc.SetTextForeground(text);
        dc.DrawText(s, kMargin, y);
        if (selFrom == selTo || line < selFrom.line || line > selTo.line)
            continue;
        // The selected part: highlighted, the end of a line included as a text control shows it.
        auto xAt = [&](int col) {
            wxCoord x = 0, hh = 0;
            if (col > 0)
                dc.GetTextExtent(s.Left(col), &x, &hh);
            return static_cast<int>(x);
        };
        const int x0 = line == selFrom.line ? xAt(selFrom.col) : 0;
        // Where the selection runs on to the next line, half a character is added for the line
        // break, which also makes selected empty lines visible.
        const int x1 = line == selTo.line ? xAt(selTo.col) : static_cast<int>(w) + charWidth / 2;
        if (x1 <= x0)
            continue;
        const wxRect part(kMargin + x0, y, x1 - x0, m_lineHeight);
        dc.SetBrush(wxBrush(highlight));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(part);
        // The whole line is drawn again, clipped to the selected part, so its characters land
        // exactly on those drawn before; drawing only the substring could shift them.
        wxDCClipper clip(dc, part);
        dc.SetTextForeground(highlightText);
        dc.DrawText(s, kMargin, y);
    }
    m_endShown = endInView();
    if (widest > m_widestShown) {
        // A line wider than its characters promised: the page scrolls to its end from the next idle time on.
        m_widestShown = widest;
        m_layoutDue = true;
    }
}

AiLogView::Pos AiLogView::hit(const wxPoint& device) const {
    const wxPoint p = CalcUnscrolledPosition(device);
    Pos pos;
    pos.line = std::clamp(p.y / m_lineHeight, 0, GetNumberOfLines() - 1);
    if (p.y < 0)
        pos.line = 0;
    const wxString& s = m_lines[pos.line];
    const int x = p.x - kMargin;
    if (x <= 0 || s.empty())
        return pos;
    wxClientDC dc(const_cast<AiLogView*>(this));
    dc.SetFont(GetFont());
    wxArrayInt widths;
    dc.GetPartialTextExtents(s, widths);
    pos.col = static_cast<int>(s.length());
    // The column is the first character whose middle lies right of the pointer, so a click goes to
    // the nearer gap. With ends at 8, 16 and 24, x = 11 passes the middle 4 but not 12 and gives
    // column 1. Past the last middle the line's length stands.
    for (size_t i = 0; i < widths.size(); ++i) {
        const int before = i > 0 ? widths[i - 1] : 0;
        if ((before + widths[i]) / 2 > x) {
            pos.col = static_cast<int>(i);
            break;
        }
    }
    return pos;
}

void AiLogView::setSelection(const Pos& anchor, const Pos& caret) {
    // A drag sends many moves within one character; these cause no repaint.
    if (anchor == m_anchor && caret == m_caret)
        return;
    m_anchor = anchor;
    m_caret = caret;
    Refresh();
}

void AiLogView::copyToPrimary() {
    // The desktop's middle-button paste takes what was selected last, as from a text control.
    if (m_anchor == m_caret)
        return;
    wxTheClipboard->UsePrimarySelection(true);
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(GetStringSelection()));
        wxTheClipboard->Close();
        s_primaryOwner = this;
    }
    // The clipboard object is shared by the whole program, so the switch is undone even when
    // opening failed; otherwise a later Copy would go to the primary selection.
    wxTheClipboard->UsePrimarySelection(false);
}

void AiLogView::onLeftDown(wxMouseEvent& event) {
    SetFocus();
    const Pos pos = hit(event.GetPosition());
    // With Shift the old anchor stays and the selection is extended to the click.
    setSelection(event.ShiftDown() ? m_anchor : pos, pos);
    m_dragging = true;
    // With the mouse captured, moves and the release still arrive when the pointer leaves the
    // view, which onMotion needs for scrolling.
    if (!HasCapture())
        CaptureMouse();
}

void AiLogView::onLeftDClick(wxMouseEvent& event) {
    const Pos pos = hit(event.GetPosition());
    const wxString& s = m_lines[pos.line];
    // The word grows both ways from the gap nearest to the click. With no word character on either
    // side the selection is empty and copyToPrimary leaves the primary selection alone.
    int from = std::min<int>(pos.col, s.length()), to = from;
    while (from > 0 && isWordChar(s[from - 1]))
        --from;
    while (to < static_cast<int>(s.length()) && isWordChar(s[to]))
        ++to;
    setSelection(Pos{pos.line, from}, Pos{pos.line, to});
    copyToPrimary();
}

void AiLogView::onMotion(wxMouseEvent& event) {
    if (!m_dragging || !event.LeftIsDown()) {
        event.Skip();
        return;
    }
    // Beyond the top or bottom the page scrolls a line per move, as a text control does while one drags there.
    const wxPoint at = event.GetPosition();
    if (at.y < 0)
        Scroll(-1, std::max(firstShownLine() - 1, 0));
    else if (at.y >= GetClientSize().y)
        Scroll(-1, firstShownLine() + 1);
    // Hit testing comes after the scroll, so the caret goes to the line now under the pointer and
    // the selection grows with the page.
    setSelection(m_anchor, hit(at));
}

void AiLogView::onLeftUp(wxMouseEvent&) {
    if (HasCapture())
        ReleaseMouse();
    // A release after a double click finds m_dragging false, since onLeftDClick does not set it
    // and has already copied its word.
    if (m_dragging)
        copyToPrimary();
    m_dragging = false;
}

// wxWidgets requires a window that captures the mouse to handle this event. The capture is already
// gone, so nothing is released here.
void AiLogView::onCaptureLost(wxMouseCaptureLostEvent&) {
    m_dragging = false;
}

void AiLogView::onKeyDown(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (event.GetModifiers() == wxMOD_CONTROL && (key == 'C' || key == WXK_INSERT)) {
        Copy();
        return;
    }
    if (event.GetModifiers() == wxMOD_CONTROL && key == 'A') {
        SelectAll();
        return;
    }
    // Other keys go on to the default handling.
    event.Skip();
}

void AiLogView::onContextMenu(wxContextMenuEvent& event) {
    wxMenu menu;
    menu.Append(wxID_COPY, wxGetStockLabel(wxID_COPY));
    menu.Append(wxID_SELECTALL, wxGetStockLabel(wxID_SELECTALL));
    menu.Enable(wxID_COPY, !(m_anchor == m_caret));
    const wxPoint at = event.GetPosition();
    // A menu opened from the keyboard has no pointer position and passes wxDefaultPosition on; a
    // real one arrives in screen coordinates. The chosen entry reaches Copy or SelectAll through
    // the handlers bound in the constructor.
    popupAiMenu(this, menu, at == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(at));
}

// The added '\n' closes the line, so the next one starts on its own. Without a view the line is
// dropped.
void AiLogViewTarget::addLine(const wxString& line) {
    if (m_view)
        m_view->AppendText(line + '\n');
}

void AiLogViewTarget::clear() {
    if (m_view)
        m_view->Clear();
}
