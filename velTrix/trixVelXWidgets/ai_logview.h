// A read-only page of log lines that lays out only the lines it shows. A multi-line text control lays out all its
// text again whenever its width changes, so a resize of a window with a long log (a calculation's warning per
// segment group) took longer than everything else in it. Lines are selected and copied as in a read-only text
// control: drag, Shift+click, double-click a word, Ctrl+A, Ctrl+C (or Ctrl+Insert) and the context menu; every line
// and column is reached by scrolling. When the last line shows, it still shows after an append.
#ifndef VELTRIX_WIDGETS_AI_LOGVIEW_H
#define VELTRIX_WIDGETS_AI_LOGVIEW_H

#include <wx/log.h>
#include <wx/scrolwin.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include <vector>

class wxContextMenuEvent;
class wxIdleEvent;
class wxKeyEvent;
class wxMouseCaptureLostEvent;
class wxMouseEvent;
class wxSizeEvent;

class AiLogView : public wxScrolled<wxWindow> {
public:
    explicit AiLogView(wxWindow* parent, wxWindowID id = wxID_ANY);
    ~AiLogView() override;

    // As a text control's: '\n' ends a line; the text after the last '\n' starts the next line.
    void AppendText(const wxString& text);
    void Clear();
    // All lines joined by '\n', as a text control's value.
    wxString GetValue() const;
    // The lines, the one after the last '\n' included (empty when the text ends with '\n').
    int GetNumberOfLines() const { return static_cast<int>(m_lines.size()); }
    wxString GetLineText(long line) const;

    wxString GetStringSelection() const;
    void SelectAll();
    // The selection on the clipboard; nothing happens when nothing is selected.
    void Copy();

    // The first line in view, and how many whole lines the page shows.
    int firstShownLine() const;
    int shownLineCount() const;
    // Scrolls so that the last line shows (the layout of what was appended is done first).
    void showLastLine();

private:
    struct Pos {
        int line = 0;
        int col = 0;
        bool operator<(const Pos& o) const { return line < o.line || (line == o.line && col < o.col); }
        bool operator==(const Pos& o) const { return line == o.line && col == o.col; }
    };

    void OnDraw(wxDC& dc) override;
    void DoScroll(int x, int y) override;
    // The last line laid out shows (a page too small for a line counts as showing it).
    bool endInView() const;
    void takeThemeColours();
    void layOut();
    Pos hit(const wxPoint& device) const;
    void setSelection(const Pos& anchor, const Pos& caret);
    void copyToPrimary();
    wxString textBetween(const Pos& from, const Pos& to) const;

    void onIdle(wxIdleEvent& event);
    void onSize(wxSizeEvent& event);
    void onLeftDown(wxMouseEvent& event);
    void onLeftDClick(wxMouseEvent& event);
    void onMotion(wxMouseEvent& event);
    void onLeftUp(wxMouseEvent& event);
    void onCaptureLost(wxMouseCaptureLostEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onContextMenu(wxContextMenuEvent& event);

    std::vector<wxString> m_lines;
    size_t m_maxChars = 0; // the longest line's characters
    int m_widestShown = 0; // the widest line drawn so far, in pixels
    int m_lineHeight = 1;
    int m_laidOutLines = 1; // the lines the scroll range holds
    bool m_layoutDue = false;
    bool m_follow = false;   // the next layout scrolls to the last line
    bool m_endShown = false; // the last line showed when last drawn or scrolled
    Pos m_anchor, m_caret;
    bool m_dragging = false;
};

// A wx log target that writes what wxLogTextCtrl writes, one line per record, into a log view. It may outlive the
// view (wx deletes the active target at the program's end): from then on it writes nowhere.
class AiLogViewTarget : public wxLog {
public:
    explicit AiLogViewTarget(AiLogView* view) : m_view(view) {}

    void addLine(const wxString& line);
    // The view; null once it is gone.
    AiLogView* view() const { return m_view; }
    void clear();

protected:
    void DoLogText(const wxString& text) override { addLine(text); }

private:
    wxWeakRef<AiLogView> m_view;
};

#endif
