// Pages and containers that lay themselves out again on every size change. The two page classes turn every
// button press inside the page into one onCommand call; an unhandled id travels on to the parent.
#ifndef VELTRIX_WIDGETS_AI_DIATAB_H
#define VELTRIX_WIDGETS_AI_DIATAB_H

#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/window.h>

class AiDiaTab : public wxWindow {
public:
    explicit AiDiaTab(wxWindow* parent);
    // True when the page handled the button.
    virtual bool onCommand(int id) { return false; }

private:
    void OnSize(wxSizeEvent& event);
    void OnButton(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

class AiScrolledDiaTab : public wxScrolledWindow {
public:
    explicit AiScrolledDiaTab(wxWindow* parent);
    virtual bool onCommand(int id) { return false; }
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;

private:
    void OnSize(wxSizeEvent& event);
    void OnButton(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

class AiOnSizeWindow : public wxWindow {
public:
    explicit AiOnSizeWindow(wxWindow* parent);

private:
    void OnSize(wxSizeEvent& event);

    wxDECLARE_EVENT_TABLE();
};

// Title labels in front of a row's controls.
wxStaticText* createAiTitleText(wxWindow* parent, const wxString& text);
// Cyan with the text as tool tip when the text is not empty; minimum size 70 x 20 scaled.
wxWindow* createAiBottomLabel(wxWindow* parent, const wxString& text);
// minTorp's form: the given size (a negative height becomes 20 scaled), cyan for a non-empty text, no tool tip.
wxWindow* createAiBottomLabel(wxWindow* parent, const wxString& text, const wxSize& size);

#endif
