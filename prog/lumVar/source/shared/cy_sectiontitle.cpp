/*
 * Builds one horizontal row of two static lines around a title and adds it to the caller's sizer
 * at full width. The window becomes parent of the controls and the sizer takes over the row, so
 * the returned text is a pointer to use, not to delete.
 */
#include "shared/cy_sectiontitle.h"

#include "ai_colour.h"
#include "ai_remotewindow.h"

#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

wxStaticText* cyAddSectionTitle(wxWindow* window, wxSizer* sizer, const wxString& title) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticLine(window, wxID_ANY, wxDefaultPosition, aiScaledSize(20, 2)), 0, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(aiScale(3));
    wxStaticText* text = new wxStaticText(window, wxID_ANY, title);
    row->Add(text, 0, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(aiScale(3));
    // Proportion 1 lets this line take the width the fixed first line and the title leave over.
    row->Add(new wxStaticLine(window, wxID_ANY), 1, wxALIGN_CENTER_VERTICAL);
    sizer->Add(row, 0, wxEXPAND);
    return text;
}

wxStaticText* cyAddSectionTitleWithNote(wxWindow* window, wxSizer* sizer, const wxString& title) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticLine(window, wxID_ANY, wxDefaultPosition, aiScaledSize(20, 2)), 0, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(aiScale(3));
    row->Add(new wxStaticText(window, wxID_ANY, title), 0, wxALIGN_CENTER_VERTICAL);
    // Starts empty, so the row looks untouched until the caller sets a text.
    wxStaticText* note = new wxStaticText(window, wxID_ANY, wxEmptyString);
    aiSetReadableTextColour(note, wxColour(250, 30, 10));
    row->Add(note, 0, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(aiScale(3));
    row->Add(new wxStaticLine(window, wxID_ANY), 1, wxALIGN_CENTER_VERTICAL);
    sizer->Add(row, 0, wxEXPAND);
    return note;
}
