// Two small pieces of the casting-sequence dialogs' rows: a plain label and a one-line read-only field.
#ifndef LUMVAR_ALIGN_CY_LAYOUTROWS_H
#define LUMVAR_ALIGN_CY_LAYOUTROWS_H

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// The text as it stands (no translation lookup), centred vertically, border on all sides.
wxStaticText* cyAddStaticLabel(wxWindow* parent, wxSizer* sizer, const wxString& text, int border);
// A one-line read-only field of that size (pixels, -1 natural) showing the text, centred vertically, border on all
// sides.
wxTextCtrl* cyAddReadOnlyText(wxWindow* parent, wxSizer* sizer, const wxString& text, const wxSize& size, int border);

#endif
