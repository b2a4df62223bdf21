// The chooser of a segments or segment-block item name for a segment group's entries: the names by folder,
// narrowed by a filter text and optionally sorted.
#ifndef TIRNAK_EDIT_AI_SELECTSEG_H
#define TIRNAK_EDIT_AI_SELECTSEG_H

#include "ai_modaldialog.h"
#include "ai_string.h"
#include "ai_stringlist.h"

#include <vector>

class TirNakProject;
class wxCommandEvent;
class wxListBox;

// One folder of the chooser: its name, whether its names are listed, and the names.
struct AiSelectSegFolder {
    AIString m_name;
    int m_checked = 1;
    AIStringList m_names;
};

// The names the chooser lists: those of the checked folders in folder order, only those containing `filter`
// (exact, case-sensitive) when it is not blank, sorted by byte value when `alphabetical`.
AIStringList aiSelectSegNames(const std::vector<AiSelectSegFolder>& folders, const AIString& filter, bool alphabetical);

class AiSelectSegDialog : public AiModalSizePosDialog {
public:
    AiSelectSegDialog(wxWindow* parent, const AIString& name, TirNakProject* project, AiSizePos* record);

    // Shows the chooser modally: true with the chosen name in `chosen` after OK on a non-blank name; false after
    // Cancel, and `chosen` is then untouched.
    static bool run(wxWindow* parent, const AIString& name, TirNakProject* project, AiSizePos* record,
                    AIString* chosen);

    void createControls(wxSizer* mainSizer) override;
    // Refused, with a message, while no entry is selected.
    bool acceptDialog() override;
    // Any check box or the filter: the list is refilled with nothing selected.
    void paramChanged(const char* name) override;

    // Refills the list; selects the first entry equal to `select` ignoring case, when given and not blank.
    void fillList(const AIString* select);

    wxListBox* getListBox() const { return m_list; }
    const AIString& getChosenName() const { return m_chosen; }
    const std::vector<AiSelectSegFolder>& getFolders() const { return m_folders; }

private:
    void OnDoubleClick(wxCommandEvent& event);

    TirNakProject* m_project;
    AIString m_initialName;
    AIString m_chosen;
    AIString m_filter;
    int m_alphabetical;
    std::vector<AiSelectSegFolder> m_folders;
    wxListBox* m_list;
};

#endif
