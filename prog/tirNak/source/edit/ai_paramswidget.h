// The parameter tables: the global table of a Params item (name, formula, value, complete name, comment) and
// the local parameter table that other editors embed (name, formula, value).
#ifndef TIRNAK_EDIT_AI_PARAMSWIDGET_H
#define TIRNAK_EDIT_AI_PARAMSWIDGET_H

#include "edit/ai_formulawidget.h"

class AIString;
class TirNakParamTrees;
class TNParamTable;

// Names and formulas of the grid's first two columns, trimmed, into the table; each row keeps the comment of the
// old row of its name, which such a grid does not show.
void aiStoreParamRowsKeepingComments(wxGrid* grid, TNParamTable* table);

class AiParamsWidget : public AiFormulaWidget {
public:
    AiParamsWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNParamTable* table, AIString* preName,
                   const TNNumberFormat* format);

    void loadGrid() override;
    void initRows(int, int) override {}
    // The rows against each other only.
    int resolveAndLogErrors(AIStringList* errors) override;
    int pasteColumnCount() override { return 2; }
    void storeGrid() override;
    void colourResults() override;

private:
    TNParamTable* m_table;
    AIString* m_preName;
};

// Resolves a local parameter table against a copy of the project values; without valid project values one
// error, logged under the widget's name. The local values are valid exactly when nothing failed.
int aiResolveLocalParamTable(TNParamTable* table, TirNakParamTrees* projectValues, TirNakParamTrees* localValues,
                             AIStringList* errors, const char* widgetName);

class AiParamsGeneralWidget : public AiFormulaWidget {
public:
    // namesFixed: read-only variant with grey, read-only names.
    AiParamsGeneralWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNParamTable* table,
                          TirNakParamTrees* projectValues, TirNakParamTrees* localValues, const TNNumberFormat* format,
                          const wxString& gridName, bool separateRow, bool namesFixed);

    void loadGrid() override;
    void initRows(int, int) override {}
    // Against a copy of the project values; one error without valid project values.
    int resolveAndLogErrors(AIStringList* errors) override;
    int pasteColumnCount() override { return 2; }
    // Names and formulas; a row keeps the comment of the old row of its name, which the grid does not show.
    void storeGrid() override;
    void colourResults() override;

private:
    TNParamTable* m_table;
    TirNakParamTrees* m_projectValues;
    TirNakParamTrees* m_localValues;
    bool m_namesFixed;
};

#endif
