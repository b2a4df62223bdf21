// Building blocks of the library's forms: bottom-aligned labels, bitmap windows, centred texts, information rows,
// captioned separator lines, list conversions and small window and key checks. Sizes are design units.
#ifndef VELTRIX_WIDGETS_AI_LAYOUTHELPERS_H
#define VELTRIX_WIDGETS_AI_LAYOUTHELPERS_H

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include "ai_busycursor.h"
#include "ai_stringlist.h"

// A label whose text sits below the middle of the row height.
class AiBottomTextLabel : public wxWindow {
public:
    AiBottomTextLabel(wxWindow* parent, const wxString& text, const wxSize& textSize, long textStyle);
    // A label: Tab passes it by.
    bool AcceptsFocus() const override { return false; }

private:
    void OnSize(wxSizeEvent& event);

    wxDECLARE_EVENT_TABLE();
};

class AiBitmapWindow : public wxWindow {
public:
    AiBitmapWindow(wxWindow* parent, const wxBitmap& bitmap);
    bool AcceptsFocus() const override { return false; }

private:
    void OnPaint(wxPaintEvent& event);

    wxBitmap m_bitmap;

    wxDECLARE_EVENT_TABLE();
};

// A box sizer whose least size is the sum of its items' least sizes. A plain box sizer asks for as much as keeps every
// item at least its least size AND in its proportion, so one tall table of a small proportion made a pane many times
// its content. Above its least size it shares the room as a plain box sizer does: the room beside the fixed items
// goes by proportion, and an item whose share would fall below its least size keeps that size while the others
// share the rest (least 300 of proportion 1 and 50 of 3 beside 40 fixed get 300, 660 and 40 of 1000).
class AiFitBoxSizer : public wxBoxSizer {
public:
    explicit AiFitBoxSizer(int orient) : wxBoxSizer(orient) {}

    wxSize CalcMin() override;
};

// Raises the control's least size to what the toolkit needs to draw it whole (a button its label, a spin control its
// text and both arrows): a size the form gives (a spin control 60 wide) holds only where it cuts nothing. Given a
// window that holds controls (a pane, a dialog), widens each button and check box inside it that a width given at its
// creation made narrower than its label; their heights stay the form's row height.
void aiKeepWhole(wxWindow* control);

// The least width at which the toolkit draws the control whole (a button its label: GTK cuts it short with "..."
// below it); a button is not counted at wx's default width, which is wider than many labels need.
int aiWholeWidth(wxWindow* control);

class wxGrid;
// Gives a table the least height of its column labels and `rows` rows (and a scroll bar below them): a form too low
// for all its tables shrinks them to that much and no further, and scrolls instead.
void aiKeepRowsShown(wxGrid* grid, int rows);

class wxScrolledWindow;
// A notebook page that scrolls its one window up and down where the page is lower than the window's least height;
// the window (made with the page as parent, then handed to aiSetPageContent) fills the page's width, and its height
// where there is room.
wxScrolledWindow* aiNewScrollingPage(wxWindow* notebook);
void aiSetPageContent(wxScrolledWindow* page, wxWindow* content);

wxStaticText* createAiStaticText(wxWindow* parent, const wxString& text, int width);
wxWindow* createAiInfoWindow(wxWindow* parent, const wxString& text, int width);
// Empty label: one plain rule; otherwise a short rule, the caption and a rule over the rest of the width.
void addLabelledLine(wxWindow* parent, wxSizer* sizer, const wxString& label, int leftWidth, int lineHeight);

wxArrayString toWxArrayString(const AIStringList& list);
// The texts of the lines whose tag shares a bit with the mask (-1: every line), as an array the caller frees
// with delete[]; null when none passes (then *count is 0) or for a null list (then *count is untouched).
wxString* toWxStringArray(const AIStringList* list, int* count, int tagMask);

// Whether a remembered window rectangle can be restored: its corner and its centre lie on a display.
bool isOnDisplay(int x, int y, int width, int height);

class wxTextCtrl;

// Sets the least height of a multi-line text control to show each of its lines, never less than `leastHeight`.
void aiShowAllLines(wxTextCtrl* text, int leastHeight);

void initAiLocale();

class wxFrame;

// While a file is read: the busy cursor, and the frame's first status field names the file, so that a long read
// does not look like a frozen window. The field's former text comes back at the end; a frame without a status bar
// gets the cursor only.
class AiFileReadStatus {
public:
    AiFileReadStatus(wxFrame* frame, const wxString& path);
    ~AiFileReadStatus();
    AiFileReadStatus(const AiFileReadStatus&) = delete;
    AiFileReadStatus& operator=(const AiFileReadStatus&) = delete;

private:
    AiBusyCursor m_busy;
    wxFrame* m_frame;
    wxString m_previous;
};

#endif
