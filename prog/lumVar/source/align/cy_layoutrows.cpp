/*
 * Each function creates its control as a child of the given window, which then owns it, adds it to
 * the sizer and returns it for later changes by the caller.
 */
#include "align/cy_layoutrows.h"

wxStaticText* cyAddStaticLabel(wxWindow* parent, wxSizer* sizer, const wxString& text, int border) {
    wxStaticText* label = new wxStaticText(parent, wxID_ANY, text);
    sizer->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    return label;
}

wxTextCtrl* cyAddReadOnlyText(wxWindow* parent, wxSizer* sizer, const wxString& text, const wxSize& size, int border) {
    wxTextCtrl* field = new wxTextCtrl(parent, wxID_ANY, text, wxDefaultPosition, size, wxTE_READONLY);
    sizer->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    return field;
}
