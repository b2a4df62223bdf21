// The editor of a tendon property item: the material of the tendon steel, chosen among the project's materials,
// and the four fixed parameter rows, whose formulas may use the project parameters and each other. A working copy
// reaches the item only on Accept.
#ifndef TIRNAK_EDIT_AI_EDITTENDONPROP_H
#define TIRNAK_EDIT_AI_EDITTENDONPROP_H

#include "edit/ai_editmaterial.h"
#include "edit/ai_editwindow.h"
#include "model/baseitem_tendonprop.h"
#include "model/tn_numberformat.h"

class TirNakParamTrees;
class TirNakProject;
class TNParamTable;

// Name, formula, value and comment; names and comments are fixed by the row's position, only formulas change.
// Stores trimmed formulas and keeps the comments of the rows, as the material table does.
class AiParamsTendonPropWidget : public AiParamsMaterialWidget {
public:
    AiParamsTendonPropWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNParamTable* table,
                             TirNakParamTrees* projectValues, TirNakParamTrees* localValues,
                             const TNNumberFormat* format);
};

class AiEditTendonProp : public AiEditWindow {
public:
    AiEditTendonProp(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node);

    void loadData() override;
    // Resolves the table, copies table and material name into the item and recalculates it.
    void storeData() override;
    void clearResults() override;
    // 13737 "Material": the material name from the project's materials.
    void onCommand(wxCommandEvent& event) override;

    AiParamsTendonPropWidget* getWidget() const { return m_widget; }
    const BITendonProp& getWorkingCopy() const { return m_prop; }

private:
    BITendonProp* itemProp() const;

    TirNakProject* m_project;
    BITendonProp m_prop;
    TNNumberFormat m_format;
    AiParamsTendonPropWidget* m_widget;
};

#endif
