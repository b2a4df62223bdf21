/*
 * Fills a modal dialog with segment names and hands back the one picked. run builds the dialog;
 * createControls copies the project's folder contents into m_folders and binds the check boxes and
 * the filter to members of the dialog. An edit there reaches paramChanged, and fillList rebuilds
 * the list from those members through aiSelectSegNames. The name leaves through acceptDialog,
 * which puts the selected row into m_chosen, from where run copies it to the caller.
 */
#include "edit/ai_selectseg.h"

#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "model/tirnak_project.h"

#include <wx/listbox.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstring>

namespace {

const int kListBoxId = 1;

// ASCII letters only: the names are 8-bit text in no particular code page.
bool equalIgnoringCase(const char* a, const char* b) {
    // Both strings must be null-terminated. "Seg1" against "seg12" agrees for four characters and
    // then compares 0 with '2', so a mere prefix is not a match.
    for (;; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
        // Reached with x equal to y, so a zero here means that both strings end at the same place.
        if (!x)
            return true;
    }
}

} // namespace

// Collects pointers to the names first and copies the texts at the end, so sorting moves pointers
// and not strings. A name found in two checked folders is listed twice. With the names "seg2",
// "Seg1" and "base", sorting gives "Seg1", "base", "seg2", because capitals have lower byte
// values.
AIStringList aiSelectSegNames(const std::vector<AiSelectSegFolder>& folders, const AIString& filter,
                              bool alphabetical) {
    // A filter of blanks counts as no filter; searched for literally, it would drop the names that
    // have no blank in them.
    const bool filtered = !filter.isBlank();
    std::vector<const AIString*> names;
    for (const AiSelectSegFolder& folder : folders) {
        if (!folder.m_checked)
            continue;
        for (const AIStringListItem* line = folder.m_names.first(); line; line = line->next)
            if (!filtered || std::strstr(line->text.text(), filter.text()))
                names.push_back(&line->text);
    }
    // strcmp compares as unsigned bytes: names with bytes >= 0x80 come after "z".
    if (alphabetical)
        std::stable_sort(names.begin(), names.end(),
                         [](const AIString* a, const AIString* b) { return std::strcmp(a->text(), b->text()) < 0; });
    AIStringList list;
    for (const AIString* name : names)
        list.append(*name, -1);
    return list;
}

AiSelectSegDialog::AiSelectSegDialog(wxWindow* parent, const AIString& name, TirNakProject* project, AiSizePos* record)
    : AiModalSizePosDialog(parent, wxGetTranslation("Select Segment or SegBlock"), record,
                           AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_project(project), m_initialName(name), m_alphabetical(0), m_list(nullptr) {}

// The dialog lives on the stack for the length of the call, so the name is copied out before it
// goes. An accepted but blank name gives false, just like Cancel. `chosen` may be null when the
// caller needs just the answer.
bool AiSelectSegDialog::run(wxWindow* parent, const AIString& name, TirNakProject* project, AiSizePos* record,
                            AIString* chosen) {
    AiSelectSegDialog dialog(parent, name, project, record);
    if (runAiModalDialog(dialog) != wxID_OK || dialog.m_chosen.isBlank())
        return false;
    if (chosen)
        *chosen = dialog.m_chosen;
    return true;
}

// Builds the controls in dependency order: the folders first, then the list box, then the edits
// bound to members, and the first fill last.
void AiSelectSegDialog::createControls(wxSizer* mainSizer) {
    mainSizer->Add(
        createAiInfoWindow(this,
                           wxGetTranslation("Doubleclick on Segment or 'OK' to accept! Select 'Folder' and use "
                                            "'Filter'!"),
                           -1),
        0, wxEXPAND | wxALL, 2);

    // m_folders must be complete before the check boxes are made: they keep the address of
    // m_checked inside the vector's elements, and a later push_back could move these.
    m_folders.clear();
    if (m_project) {
        TNFolderContentList contents;
        m_project->getFolderContents(&contents);
        for (const TNFolderContent& content : contents) {
            AiSelectSegFolder folder;
            folder.m_name = content.m_folderName;
            folder.m_names = content.m_itemNames;
            m_folders.push_back(folder);
        }
    }

    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxListBox(this, kListBoxId, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL);
    m_list->Bind(wxEVT_LISTBOX_DCLICK, &AiSelectSegDialog::OnDoubleClick, this);
    row->Add(m_list, 1, wxEXPAND | wxALL, 2);

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    AiXmlCheckEdit* alph =
        new AiXmlCheckEdit(this, this, wxGetTranslation("Alph order"), "AlphOrder_key", &m_alphabetical, -1);
    alph->ctrl()->SetToolTip(wxGetTranslation("Sort names in alphabetical order"));
    column->Add(alph, 0, wxEXPAND | wxALL, 2);
    AiXmlLabelEdit* filter = new AiXmlLabelEdit(this, this, wxGetTranslation("Filter"), "FilterString_key", &m_filter);
    filter->ctrl()->SetToolTip(wxGetTranslation("Required sub-strings, e.g. 'baseSeg' (no asterisk '*')"));
    column->Add(filter, 0, wxEXPAND | wxALL, 2);
    column->AddSpacer(aiScale(10));
    if (m_folders.size() > 1)
        column->Add(new wxStaticText(this, wxID_ANY, wxGetTranslation("Folder")), 0, wxALL, 2);
    for (AiSelectSegFolder& folder : m_folders) {
        AiXmlCheckEdit* box =
            new AiXmlCheckEdit(this, this, toWxString(folder.m_name), toWxString(folder.m_name), &folder.m_checked, -1);
        // A single folder cannot be switched off: the list would only empty.
        if (m_folders.size() == 1)
            box->ctrl()->Enable(false);
        column->Add(box, 0, wxEXPAND | wxALL, 2);
    }
    row->Add(column, 1, wxEXPAND | wxALL, 2);
    mainSizer->Add(row, 1, wxEXPAND);
    updateCtrls(nullptr);

    // The one fill that preselects a name; refills after an edit pass null.
    fillList(&m_initialName);
}

void AiSelectSegDialog::fillList(const AIString* select) {
    if (!m_list)
        return;
    m_list->Clear();
    const AIStringList names = aiSelectSegNames(m_folders, m_filter, m_alphabetical != 0);
    int selected = wxNOT_FOUND;
    const bool selecting = select && !select->isBlank();
    for (const AIStringListItem* line = names.first(); line; line = line->next) {
        // The list box has no sorting style, so rows keep the order of aiSelectSegNames and Append
        // returns the row just added.
        const int index = m_list->Append(toWxString(line->text));
        if (selecting && selected == wxNOT_FOUND && equalIgnoringCase(line->text.text(), select->text()))
            selected = index;
    }
    if (selected != wxNOT_FOUND)
        m_list->SetSelection(selected);
}

// The parameter name is ignored because the bound members already hold the new values. The refill
// drops the selection, so acceptDialog refuses until a row is picked again.
void AiSelectSegDialog::paramChanged(const char*) {
    fillList(nullptr);
}

// Takes the name from the selected row's text, not from m_folders, since a row number says nothing
// about the folder once names are filtered or sorted.
bool AiSelectSegDialog::acceptDialog() {
    const int selected = m_list ? m_list->GetSelection() : wxNOT_FOUND;
    if (selected == wxNOT_FOUND) {
        showAiMessage(this, wxGetTranslation("Selection Required"),
                      wxGetTranslation("Please select a segment or 'Cancel' the dialog"));
        return false;
    }
    m_chosen = toAIString(m_list->GetString(selected));
    return true;
}

// Sends a made-up OK press through handleButton, so a double click takes the same path as the
// button.
void AiSelectSegDialog::OnDoubleClick(wxCommandEvent&) {
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    handleButton(ok);
}
