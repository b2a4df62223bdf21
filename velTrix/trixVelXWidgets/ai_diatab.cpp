#include "ai_diatab.h"

#include "ai_colour.h"
#include "ai_layouthelpers.h"
#include "ai_remotewindow.h"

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
    if (!text.empty()) {
        aiSetFixedBackground(label, *wxCYAN);
        label->SetToolTip(text);
    }
    label->SetMinSize(size);
    return label;
}

wxWindow* createAiBottomLabel(wxWindow* parent, const wxString& text, const wxSize& size) {
    wxSize labelSize = size;
    if (labelSize.GetHeight() < 0)
        labelSize.SetHeight(aiScale(20));
    AiBottomTextLabel* label = new AiBottomTextLabel(parent, " " + text, labelSize, wxST_ELLIPSIZE_MIDDLE);
    if (!text.empty())
        aiSetFixedBackground(label, *wxCYAN);
    label->SetMinSize(labelSize);
    return label;
}
