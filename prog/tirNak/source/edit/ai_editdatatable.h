// The editor of a data table item: the local parameters beside the table of named rows and labelled formula
// columns, with the Rename and station-calculator buttons; a working copy reaches the item only on Accept.
#ifndef TIRNAK_EDIT_AI_EDITDATATABLE_H
#define TIRNAK_EDIT_AI_EDITDATATABLE_H

#include "ai_modaldialog.h"
#include "ai_stringlist.h"
#include "edit/ai_editwindow.h"
#include "edit/ai_formulawidget.h"
#include "model/baseitem_datatable.h"
#include "model/tn_numberformat.h"

#include <vector>

class AiParamsGeneralWidget;
class TirNakProject;

// Column 0 the row names, columns 1..n the cells under the table's labels, column n + 1 the row's values.
class AiDataTableWidget : public AiFormulaWidget {
public:
    AiDataTableWidget(wxWindow* parent, AiRemoteWindowBase* owner, BIDataTable* table, TirNakProject* project,
                      const TNNumberFormat* format);

    void loadGrid() override;
    void initRows(int, int) override {}
    // Rows and columns; the grid carries the texts until the next store.
    bool resizeTable() override;
    // Rename and the three station calculators.
    void handleButton(int id) override;
    int resolveAndLogErrors(AIStringList* errors) override;
    int pasteColumnCount() override { return m_grid->GetNumberCols() - 1; }
    void storeGrid() override;
    void colourResults() override;

    void renameLabels();
    void stationCalc();
    void pointCalc(bool in3D);

private:
    BIDataTable* m_table;
    TirNakProject* m_project;
    AiSizePos m_resizeSize;
    AiSizePos m_renameSize;
    AiSizePos m_axisSize;
};

class AiDataTableResizeDialog : public AiModalSizePosDialog {
public:
    AiDataTableResizeDialog(wxWindow* parent, AiSizePos* record, int* rows, int* cols);
    void createControls(wxSizer* mainSizer) override;

private:
    int* m_rows;
    int* m_cols;
};

// Edits copies of the labels; OK writes them back, Cancel keeps what the table had.
class AiDataTableRenameLabelDialog : public AiModalSizePosDialog {
public:
    AiDataTableRenameLabelDialog(wxWindow* parent, AiSizePos* record, BIDataTable* table);
    void createControls(wxSizer* mainSizer) override;
    bool acceptDialog() override;

private:
    BIDataTable* m_table;
    std::vector<AIString> m_labels;
};

// Axis From and To of StaCalc; OK refuses two equal names.
class AiSelectCalcAxisDialog : public AiModalSizePosDialog {
public:
    // names: the two names edited, each replaced by the list's first when not in the list.
    AiSelectCalcAxisDialog(wxWindow* parent, AiSizePos* record, AIString* names, const AIStringList& axisNames);
    void createControls(wxSizer* mainSizer) override;
    bool acceptDialog() override;

private:
    AIString* m_names;
    AIStringList m_axisNames;
};

class AiEditDataTable : public AiEditWindow {
public:
    AiEditDataTable(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node);

    void loadData() override;
    // Resolves both tables, copies the working data into the item and recalculates it.
    void storeData() override;
    void clearResults() override;
    void onCommand(wxCommandEvent&) override {}
    // A change of the local parameters makes the table's results stale.
    void gridChanged(const char* gridName) override;
    void gridRowsChanged(const char* gridName) override;

    AiParamsGeneralWidget* getParamsWidget() const { return m_paramsWidget; }
    AiDataTableWidget* getTableWidget() const { return m_tableWidget; }
    const BIDataTable& getWorkingCopy() const { return m_table; }

private:
    BIDataTable* itemTable() const;

    TirNakProject* m_project;
    BIDataTable m_table;
    TNNumberFormat m_format;
    AiParamsGeneralWidget* m_paramsWidget;
    AiDataTableWidget* m_tableWidget;
};

#endif
