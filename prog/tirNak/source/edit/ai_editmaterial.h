// The editor of a Material item: its fixed rows (density, elastic modulus) in a read-only formula table whose
// formulas may use the project parameters; a working copy reaches the item only on Accept.
#ifndef TIRNAK_EDIT_AI_EDITMATERIAL_H
#define TIRNAK_EDIT_AI_EDITMATERIAL_H

#include "edit/ai_editwindow.h"
#include "edit/ai_formulawidget.h"
#include "model/baseitem_material.h"
#include "model/tn_numberformat.h"

class TirNakParamTrees;
class TirNakProject;
class TNParamTable;

// Name, formula, value and comment; names and comments are fixed by the row's position, only formulas change.
class AiParamsMaterialWidget : public AiFormulaWidget {
public:
    AiParamsMaterialWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNParamTable* table,
                           TirNakParamTrees* projectValues, TirNakParamTrees* localValues,
                           const TNNumberFormat* format);

    void loadGrid() override;
    void initRows(int, int) override {}
    // Against a copy of the project values; one error without valid project values.
    int resolveAndLogErrors(AIStringList* errors) override;
    int pasteColumnCount() override { return -1; }
    // Formulas back under the names of their positions; a row keeps the comment of the old row of its name
    // (the fixed comment for a new row), so that storing an unedited table changes nothing.
    void storeGrid() override;
    void colourResults() override;

protected:
    // Names and comments of the rows by position.
    typedef const char* (*RowText)(int index);
    // The same table for another item with fixed rows: its grid name, the class name its log lines carry and its
    // row texts.
    AiParamsMaterialWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNParamTable* table,
                           TirNakParamTrees* projectValues, TirNakParamTrees* localValues,
                           const TNNumberFormat* format, const char* gridName, const char* className,
                           RowText rowName, RowText rowComment);

private:
    TNParamTable* m_table;
    TirNakParamTrees* m_projectValues;
    TirNakParamTrees* m_localValues;
    const char* m_className;
    RowText m_rowName;
    RowText m_rowComment;
};

class AiEditMaterial : public AiEditWindow {
public:
    AiEditMaterial(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node);

    void loadData() override;
    // Resolves the table, copies the working data into the item and recalculates it.
    void storeData() override;
    void clearResults() override;
    void onCommand(wxCommandEvent&) override {}

    AiParamsMaterialWidget* getWidget() const { return m_widget; }
    const BIMaterial& getWorkingCopy() const { return m_material; }

private:
    BIMaterial* itemMaterial() const;

    TirNakProject* m_project;
    BIMaterial m_material;
    TNNumberFormat m_format;
    AiParamsMaterialWidget* m_widget;
};

#endif
