#include "ai_layouthelpers.h"

#include <algorithm>
#include <dlfcn.h>

#include <wx/anybutton.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "ai_diatab.h"
#include "ai_displayfit.h"
#include "ai_remotewindow.h"
#include "ai_wxstring.h"

// clang-format off
wxBEGIN_EVENT_TABLE(AiBottomTextLabel, wxWindow)
    EVT_SIZE(AiBottomTextLabel::OnSize)
wxEND_EVENT_TABLE();
// clang-format on

AiBottomTextLabel::AiBottomTextLabel(wxWindow* parent, const wxString& text, const wxSize& textSize, long textStyle)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0) {
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddStretchSpacer(10);
    sizer->Add(new wxStaticText(this, wxID_ANY, text, wxDefaultPosition, textSize, textStyle), 0, wxEXPAND, 0);
    sizer->AddStretchSpacer(5);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
}

void AiBottomTextLabel::OnSize(wxSizeEvent& event) {
    Layout();
}

// clang-format off
wxBEGIN_EVENT_TABLE(AiBitmapWindow, wxWindow)
    EVT_PAINT(AiBitmapWindow::OnPaint)
wxEND_EVENT_TABLE();
// clang-format on

AiBitmapWindow::AiBitmapWindow(wxWindow* parent, const wxBitmap& bitmap)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0), m_bitmap(bitmap) {
    SetMinSize(m_bitmap.IsOk() ? wxSize(m_bitmap.GetWidth(), m_bitmap.GetHeight()) : wxSize(0, 0));
}

void AiBitmapWindow::OnPaint(wxPaintEvent& event) {
    wxPaintDC dc(this);
    if (m_bitmap.IsOk())
        dc.DrawBitmap(m_bitmap, 0, 0, true);
}

wxSize AiFitBoxSizer::CalcMin() {
    // The base counts the proportions the layout shares the room by and brings every least size up to date.
    wxBoxSizer::CalcMin();
    wxSize sum;
    for (const wxSizerItem* item : GetChildren()) {
        if (!item->IsShown())
            continue;
        const wxSize least = item->GetMinSizeWithBorder();
        SizeInMajorDir(sum) += std::max(0, GetSizeInMajorDir(least));
        SizeInMinorDir(sum) = std::max(GetSizeInMinorDir(sum), GetSizeInMinorDir(least));
    }
    return sum;
}

namespace {

// GTK's own least size of the widget: a wx best size counts a plain button at the toolkit's default width.
wxSize toolkitLeastSize(wxWindow* control) {
    typedef void (*Preferred)(void* widget, int* least, int* natural);
    typedef int (*Visible)(void* widget);
    typedef void (*SetVisible)(void* widget, int visible);
    typedef void (*GetRequest)(void* widget, int* width, int* height);
    typedef void (*SetRequest)(void* widget, int width, int height);
    static const Preferred width = reinterpret_cast<Preferred>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_width"));
    static const Preferred height = reinterpret_cast<Preferred>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_height"));
    static const Visible visible = reinterpret_cast<Visible>(dlsym(RTLD_DEFAULT, "gtk_widget_get_visible"));
    static const SetVisible setVisible = reinterpret_cast<SetVisible>(dlsym(RTLD_DEFAULT, "gtk_widget_set_visible"));
    static const GetRequest getRequest =
        reinterpret_cast<GetRequest>(dlsym(RTLD_DEFAULT, "gtk_widget_get_size_request"));
    static const SetRequest setRequest =
        reinterpret_cast<SetRequest>(dlsym(RTLD_DEFAULT, "gtk_widget_set_size_request"));
    wxSize needed = control->GetBestSize();
    void* widget = control->GetHandle();
    if (!width || !height || !visible || !setVisible || !getRequest || !setRequest || !widget)
        return needed;
    // GTK measures a hidden widget as nothing (wx shows a control given a size at its creation only with its
    // window), and no smaller than the size wx last asked for: a label's button is measured by its label alone. An
    // entry (a spin control's) asks for room for many characters without the size wx gives it.
    const bool hidden = control->IsShown() && !visible(widget);
    if (hidden)
        setVisible(widget, 1);
    const bool labelOnly = dynamic_cast<wxAnyButton*>(control) || dynamic_cast<wxCheckBox*>(control);
    int request[2] = {-1, -1};
    getRequest(widget, &request[0], &request[1]);
    if (labelOnly)
        setRequest(widget, -1, -1);
    int natural = 0;
    width(widget, &needed.x, &natural);
    height(widget, &needed.y, &natural);
    if (labelOnly)
        setRequest(widget, request[0], request[1]);
    if (hidden)
        setVisible(widget, 0);
    return needed;
}

// The controls inside a pane that a size given at their creation may cut: buttons and check boxes.
bool keptInPane(wxWindow* window) {
    return dynamic_cast<wxButton*>(window) || dynamic_cast<wxCheckBox*>(window);
}

// With `acrossOnly`, the height the form gives (the library's row height) stays.
void keepControlWhole(wxWindow* control, bool acrossOnly) {
    wxSize needed = toolkitLeastSize(control);
    if (acrossOnly)
        needed.y = 0;
    // A button a few pixels lower than GTK asks for loses only its inner padding, its label stays whole: a row
    // height the form gives holds down to that. A spin control lower than its least height warns and loses its text.
    const int padding = dynamic_cast<wxAnyButton*>(control) ? 6 : 0;
    // A size left to the control is wx's best size, which for a button may be a few pixels short of GTK's.
    const wxSize given = control->GetMinSize();
    const wxSize best = control->GetBestSize();
    const wxSize least(given.x < 0 ? best.x : given.x, given.y < 0 ? best.y : given.y);
    const wxSize kept(std::max(least.x, needed.x), least.y + padding >= needed.y ? least.y : needed.y);
    if (kept != given) {
        control->SetMinSize(kept);
        if (wxWindow* parent = control->GetParent())
            parent->InvalidateBestSize();
    }
}

void keepPaneWhole(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (!keptInPane(child))
            keepPaneWhole(child);
        else if (child->GetMinSize().x > 0)
            keepControlWhole(child, true);
    }
}

} // namespace

int aiWholeWidth(wxWindow* control) {
    return control ? toolkitLeastSize(control).x : 0;
}

void aiKeepWhole(wxWindow* control) {
    if (!control)
        return;
    if (dynamic_cast<wxControl*>(control))
        keepControlWhole(control, false);
    else
        keepPaneWhole(control);
}

void aiKeepRowsShown(wxGrid* grid, int rows) {
    if (!grid)
        return;
    const wxSize least = grid->GetMinSize();
    grid->SetMinSize(wxSize(least.x, std::max(least.y, aiLeastGridHeight(grid, rows))));
}

wxScrolledWindow* aiNewScrollingPage(wxWindow* notebook) {
    wxScrolledWindow* page = new wxScrolledWindow(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
    page->SetScrollRate(0, aiScale(10));
    return page;
}

void aiSetPageContent(wxScrolledWindow* page, wxWindow* content) {
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(content, 1, wxEXPAND);
    page->SetSizer(sizer);
    page->FitInside();
}

wxStaticText* createAiStaticText(wxWindow* parent, const wxString& text, int width) {
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxSize(width > 0 ? aiScale(width) : width, -1),
                            wxALIGN_CENTRE_HORIZONTAL);
}

namespace {

// An information row is read, not worked: Tab passes it by and it is no dialog's first control.
class AiInfoWindow : public AiOnSizeWindow {
public:
    using AiOnSizeWindow::AiOnSizeWindow;
    bool AcceptsFocus() const override { return false; }
};

} // namespace

wxWindow* createAiInfoWindow(wxWindow* parent, const wxString& text, int width) {
    AiOnSizeWindow* window = new AiInfoWindow(parent);
    wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
    wxSize iconSize = aiScaledSize(16, 16);
    sizer->Add(
        new wxStaticBitmap(window, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_HELP_BROWSER, iconSize)),
        0, 0, 0);
    sizer->AddSpacer(aiScale(5));
    sizer->Add(
        new wxStaticText(window, wxID_ANY, text, wxDefaultPosition, wxSize(width > 0 ? aiScale(width) : width, -1), 0),
        10, 0, 0);
    window->SetSizer(sizer);
    sizer->SetSizeHints(window);
    return window;
}

void addLabelledLine(wxWindow* parent, wxSizer* sizer, const wxString& label, int leftWidth, int lineHeight) {
    int height = lineHeight > 0 ? aiScale(lineHeight) : lineHeight;
    if (label.empty()) {
        sizer->Add(new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, height), wxLI_HORIZONTAL), 0,
                   wxEXPAND, 0);
        return;
    }
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    int left = leftWidth > 0 ? aiScale(leftWidth) : leftWidth;
    row->Add(new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxSize(left, height), wxLI_HORIZONTAL), 0);
    row->AddSpacer(3);
    row->Add(new wxStaticText(parent, wxID_ANY, label), 0);
    row->AddSpacer(3);
    row->Add(new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, height), wxLI_HORIZONTAL), 100);
    sizer->Add(row, 0, wxEXPAND, 0);
}

wxArrayString toWxArrayString(const AIStringList& list) {
    wxArrayString result;
    for (AIStringListItem* line = list.first(); line; line = line->next)
        result.Add(toWxString(line->text));
    return result;
}

wxString* toWxStringArray(const AIStringList* list, int* count, int tagMask) {
    if (!list)
        return nullptr;
    int n = 0;
    for (AIStringListItem* line = list->first(); line; line = line->next)
        if (tagMask == -1 || (line->tag & tagMask) != 0)
            n++;
    if (count)
        *count = n;
    if (n == 0)
        return nullptr;
    wxString* result = new wxString[n];
    int i = 0;
    for (AIStringListItem* line = list->first(); line; line = line->next)
        if (tagMask == -1 || (line->tag & tagMask) != 0)
            result[i++] = toWxString(line->text);
    return result;
}

bool isOnDisplay(int x, int y, int width, int height) {
    if (x < 0 || y < 0 || width <= 9 || height <= 9)
        return false;
    if (wxDisplay::GetFromPoint(wxPoint(x, y)) == wxNOT_FOUND)
        return false;
    return wxDisplay::GetFromPoint(wxPoint(x + width / 2, y + height / 2)) != wxNOT_FOUND;
}

void aiShowAllLines(wxTextCtrl* text, int leastHeight) {
    // Half a line for the control's frame and margins.
    const int lines = std::max(1, text->GetNumberOfLines());
    const int height = text->ClientToWindowSize(wxSize(0, (2 * lines + 1) * text->GetCharHeight() / 2)).y;
    text->SetMinSize(wxSize(text->GetMinSize().x, std::max(leastHeight, height)));
}

void initAiLocale() {
    // A missing system locale must not raise an error box at start-up.
    wxLogNull noLog;
    wxLocale locale(wxLANGUAGE_ENGLISH_US, wxLOCALE_LOAD_DEFAULT);
}

AiFileReadStatus::AiFileReadStatus(wxFrame* frame, const wxString& path) : m_frame(frame) {
    wxStatusBar* bar = m_frame ? m_frame->GetStatusBar() : nullptr;
    if (!bar)
        return;
    m_previous = bar->GetStatusText(0);
    bar->SetStatusText(wxString::Format(_("Reading '%s' ..."), path), 0);
    // The read holds the event loop: paint the text now.
    bar->Update();
}

AiFileReadStatus::~AiFileReadStatus() {
    if (wxStatusBar* bar = m_frame ? m_frame->GetStatusBar() : nullptr)
        bar->SetStatusText(m_previous, 0);
}
