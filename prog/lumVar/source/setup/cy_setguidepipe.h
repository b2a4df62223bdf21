// The dialogs in which the casting-yard tab appends and edits a guide pipe, and a casting crew or survey team.
// Both edit the record the caller hands in (a copy) and the caller's history remark.
#ifndef LUMVAR_SETUP_CY_SETGUIDEPIPE_H
#define LUMVAR_SETUP_CY_SETGUIDEPIPE_H

#include "ai_modaldialog.h"
#include "ai_stringlist.h"
#include "model/cy_equipment.h"

class CYSettings;

class CYSetGuidePipe : public AiModalDialogBase {
public:
    // mayRename 0 locks the name of a pipe in use.
    CYSetGuidePipe(wxWindow* parent, const wxString& title, CYGuidePipe* pipe, const AIStringList* usedNames,
                   CYSettings* settings, AIString* remark, int mayRename);

    void createControls(wxSizer* mainSizer) override;
    // Refuses a blank name or, once trimmed, a used one (the name stays trimmed); then stores the lengths. A
    // length left as it was shown keeps its stored metres.
    bool acceptDialog() override;

    CYGuidePipe* m_pipe;
    const AIStringList* m_usedNames;
    CYSettings* m_settings;
    AIString* m_remark;
    int m_mayRename;
    double m_len1;
    double m_len2;

private:
    double m_shown1;
    double m_shown2;
};

class NameLeaderCommentDlg : public AiModalDialogBase {
public:
    NameLeaderCommentDlg(wxWindow* parent, const wxString& title, NameLeaderComment* item,
                         const AIStringList* usedNames, AIString* remark, int mayRename);

    void createControls(wxSizer* mainSizer) override;
    // Refuses a blank name or, once trimmed, a used one; the name stays trimmed.
    bool acceptDialog() override;

    NameLeaderComment* m_item;
    const AIStringList* m_usedNames;
    AIString* m_remark;
    int m_mayRename;
};

#endif
