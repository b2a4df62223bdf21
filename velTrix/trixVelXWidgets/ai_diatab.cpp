/*
 * Provides windows that apply their sizer again on each size event, and the title and bottom
 * labels. In the two tab classes a button press climbs from the control as a command event,
 * reaches OnButton whatever its id, and is offered to the virtual onCommand; on false the event is
 * skipped, so that it travels on to the parent. The scrolled class also wraps the scrolling itself
 * to cope with hidden children.
 */
#include "ai_diatab.h"

#include "ai_colour.h"
#include "ai_layouthelpers.h"
#include "ai_remotewindow.h"

#include <dlfcn.h>
#include <vector>

// clang-format off
wxBEGIN_EVENT_TABLE(AiDiaTab, wxWindow)
    EVT_SIZE(AiDiaTab::OnSize)
    EVT_BUTTON(wxID_ANY, AiDiaTab::OnButton)
wxEND_EVENT_TABLE();
// clang-format on

AiDiaTab::AiDiaTab(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxPanelNameStr) {}

void AiDiaTab::OnSize(wxSizeEvent& event) {
    Layout();
}

void AiDiaTab::OnButton(wxCommandEvent& event) {
    if (!onCommand(event.GetId()))
        event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(AiScrolledDiaTab, wxScrolledWindow)
    EVT_SIZE(AiScrolledDiaTab::OnSize)
    EVT_BUTTON(wxID_ANY, AiScrolledDiaTab::OnButton)
wxEND_EVENT_TABLE();
// clang-format on

AiScrolledDiaTab::AiScrolledDiaTab(wxWindow* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL, wxPanelNameStr) {}

void AiScrolledDiaTab::OnSize(wxSizeEvent& event) {
    Layout();
}

void AiScrolledDiaTab::ScrollWindow(int dx, int dy, const wxRect* rect) {
    // GTK moves every child of a scrolled window with its content and refuses (with a critical) to move a hidden
    // one: hidden children are visible to GTK for the move only, and nothing is drawn in between.
    typedef void (*SetVisible)(void* widget, int visible);
    // Looked up once per process; where the symbol is not found the pointer is null, the list
    // stays empty and the call is a plain scroll.
    static const auto setVisible = reinterpret_cast<SetVisible>(dlsym(RTLD_DEFAULT, "gtk_widget_set_visible"));
    std::vector<void*> hidden;
    if (setVisible)
        for (wxWindow* child : GetChildren())
            if (!child->IsShown() && !child->IsTopLevel() && child->GetHandle())
                hidden.push_back(child->GetHandle());
    for (void* widget : hidden)
        setVisible(widget, 1);
    wxScrolledWindow::ScrollWindow(dx, dy, rect);
    // Set through GTK directly, so wx's own shown flag stays false throughout; the list holds just
    // the children that were hidden before the move.
    for (void* widget : hidden)
        setVisible(widget, 0);
}

void AiScrolledDiaTab::OnButton(wxCommandEvent& event) {
    if (!onCommand(event.GetId()))
        event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(AiOnSizeWindow, wxWindow)
    EVT_SIZE(AiOnSizeWindow::OnSize)
wxEND_EVENT_TABLE();
// clang-format on

AiOnSizeWindow::AiOnSizeWindow(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, wxPanelNameStr) {}

void AiOnSizeWindow::OnSize(wxSizeEvent& event) {
    Layout();
}

wxStaticText* createAiTitleText(wxWindow* parent, const wxString& text) {
    return new wxStaticText(parent, wxID_ANY, " " + text, wxDefaultPosition, aiScaledSize(70, 20), 0);
}

wxWindow* createAiBottomLabel(wxWindow* parent, const wxString& text) {
    wxSize size = aiScaledSize(70, 20);
    AiBottomTextLabel* label = new AiBottomTextLabel(parent, " " + text, size, wxST_ELLIPSIZE_MIDDLE);
    // Tests the text without its leading blank, so an empty label keeps the theme's background.
    // The tool tip gives the whole text where the label shortens it in the middle.
    if (!text.empty()) {
        aiSetFixedBackground(label, *wxCYAN);
        label->SetToolTip(text);
    }
    label->SetMinSize(size);
    return label;
}

wxWindow* createAiBottomLabel(wxWindow* parent, const wxString& text, const wxSize& size) {
    wxSize labelSize = size;
    // The given size is taken as already scaled: 200 x -1 becomes 200 x aiScale(20), and a
    // negative width passes through unchanged.
    if (labelSize.GetHeight() < 0)
        labelSize.SetHeight(aiScale(20));
    AiBottomTextLabel* label = new AiBottomTextLabel(parent, " " + text, labelSize, wxST_ELLIPSIZE_MIDDLE);
    if (!text.empty())
        aiSetFixedBackground(label, *wxCYAN);
    label->SetMinSize(labelSize);
    return label;
}
