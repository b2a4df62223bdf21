// The separator rows that title the sections of lumVar's panes: a short rule, the title, and a rule over the rest
// of the width.
#ifndef LUMVAR_SHARED_CY_SECTIONTITLE_H
#define LUMVAR_SHARED_CY_SECTIONTITLE_H

class wxSizer;
class wxStaticText;
class wxString;
class wxWindow;

// The title text is returned so that it can be changed later.
wxStaticText* cyAddSectionTitle(wxWindow* window, wxSizer* sizer, const wxString& title);
// The same with an empty red note after the title; the note text is returned.
wxStaticText* cyAddSectionTitleWithNote(wxWindow* window, wxSizer* sizer, const wxString& title);

#endif
