/*
 * Shows a data table item as a grid of row names and formula cells, next to its local parameters,
 * and runs the station calculators on it. The editor copies the item's table into m_table.
 * loadGrid puts that copy on screen, storeGrid reads the typed texts back, and colourResults shows
 * what resolving gave. The calculators write to m_table and then rebuild the grid from it. Both
 * widgets hold pointers into m_table, so it is assigned in place. The item itself changes only in
 * storeData, after the parameters and then the cells have been resolved.
 */
#include "edit/ai_editdatatable.h"

#include "ai_diatab.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "edit/ai_editframe.h"
#include "edit/ai_paramswidget.h"
#include "edit/ai_projitemdata.h"
#include "edit/ai_stationcalc.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"

#include <cstring>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace {

// The name the table reports to its owner; it must differ from kParamsGridName, which gridChanged
// uses to tell a parameter change from a table change.
const char* const kTableGridName = "AiDataTableWidgetName";
const char* const kParamsGridName = "AiParamsGeneralGridName";

int lineCount(const AIStringList& list) {
    int n = 0;
    for (const AIStringListItem* line = list.first(); line; line = line->next)
        n++;
    return n;
}

// Without a project the list stays as it came in, so callers that pass an empty list take the same
// path as for a project without axes.
void axisNames(TirNakProject* project, AIStringList* names) {
    if (project)
        project->appendSubItemNamesOfType(names, ProjBaseItem_Axis, 0, 1);
}

// A function, because the options go to the base class in the initialiser list, before the
// widget's own constructor body runs.
AiFormulaWidgetOptions tableOptions() {
    AiFormulaWidgetOptions options;
    options.withRename = true;
    options.withStaCalc = true;
    return options;
}

// The label a data column shows: its own, or "Col<n>" (n counted from 1) when blank or missing.
wxString columnLabel(const BIDataTable& table, int col) {
    // A null label and a blank one are treated alike; column 0 then shows "Col1".
    const AIString* label = table.getColLabel(col);
    if (label && !label->isBlank())
        return toWxString(*label);
    return wxString::Format("Col%d", col + 1);
}

} // namespace

// ---- the table widget ------------------------------------------------------------------------------------------

AiDataTableWidget::AiDataTableWidget(wxWindow* parent, AiRemoteWindowBase* owner, BIDataTable* table,
                                     TirNakProject* project, const TNNumberFormat* format)
    : AiFormulaWidget(parent, owner, 2, kTableGridName, format, tableOptions()), m_table(table), m_project(project) {
    // The layout for zero data columns, with names in column 0 and values in column 1. loadGrid
    // sets the real width and moves "Value" to the last column.
    m_grid->SetColLabelValue(0, "Name");
    m_grid->SetColLabelValue(1, "Value");
}

// Rebuilds the whole grid from m_table, so texts typed but not yet stored are lost; callers store
// or rescue them first. The grid is always two columns wider than the table: 3 data columns give 5
// grid columns, with cells in 1 to 3 and "Value" in 4. The Value cells are not filled here;
// colourResults writes them.
void AiDataTableWidget::loadGrid() {
    const int rows = m_table->rowCount();
    const int n = m_table->colCount();
    m_grid->setSize(rows, n + 2, false);
    // Holds back repainting until the matching EndBatch, so that a large table is not redrawn cell
    // by cell.
    m_grid->BeginBatch();
    m_grid->SetColLabelValue(0, "Name");
    for (int j = 0; j < n; j++)
        m_grid->SetColLabelValue(j + 1, columnLabel(*m_table, j));
    m_grid->SetColLabelValue(n + 1, "Value");
    for (int r = 0; r < rows; r++) {
        const AIString* text = m_table->getRowText(r);
        m_grid->SetCellValue(r, 0, text ? toWxString(*text) : wxString());
        for (int j = 0; j < n; j++) {
            const TNFormula* cell = m_table->getCell(r, j);
            m_grid->SetCellValue(r, j + 1, cell ? toWxString(cell->m_text) : wxString());
        }
    }
    m_grid->EndBatch();
    resolveAndLog(false);
}

// The number of rows follows the grid, the number of columns follows the table. The grid's width
// minus 2 is the upper bound, so the joined text in the Value column never ends up as a formula.
void AiDataTableWidget::storeGrid() {
    const int rows = m_grid->GetNumberRows();
    // Comes before the loop, so that rows added in the grid have a row text and cells to receive
    // their contents.
    m_table->resizeRows(rows);
    const int n = std::min(m_table->colCount(), m_grid->GetNumberCols() - 2);
    for (int r = 0; r < rows; r++) {
        if (AIString* text = m_table->getRowText(r))
            *text = toAIString(m_grid->GetCellValue(r, 0));
        for (int j = 0; j < n; j++)
            if (TNFormula* cell = m_table->getCell(r, j))
                cell->m_text = toAIString(m_grid->GetCellValue(r, j + 1));
    }
}

int AiDataTableWidget::resolveAndLogErrors(AIStringList* errors) {
    return m_table->resolveCells(errors);
}

// Takes results from the cells of m_table, not from the grid texts. Each row's values are joined
// with " | ", so values 1 and 2 show as "1 | 2". One cell whose state is not TNParam_Ok turns both
// itself and the row's Value cell red.
void AiDataTableWidget::colourResults() {
    const int n = m_table->colCount();
    // A grid whose width does not match the table would get its values in the wrong columns, so
    // nothing is touched then.
    if (m_grid->GetNumberCols() != n + 2)
        return;
    // Grid and table can differ in row count until the next store; only rows present in both are
    // coloured.
    const int rows = std::min(m_table->rowCount(), m_grid->GetNumberRows());
    m_grid->BeginBatch();
    for (int r = 0; r < rows; r++) {
        AIString text;
        wxColour rowColour = kAiFormulaGreen;
        for (int j = 0; j < n; j++) {
            if (j > 0)
                text.append(" | ");
            const TNFormula* cell = m_table->getCell(r, j);
            if (!cell) {
                aiSetCellBackground(m_grid, r, j + 1, kAiFormulaRed);
            } else {
                text.append(cell->valueText(m_format));
                if (cell->m_state != TNParam_Ok) {
                    aiSetCellBackground(m_grid, r, j + 1, kAiFormulaRed);
                    rowColour = kAiFormulaRed;
                } else {
                    // White has to be set explicitly, or a cell that was red in the last run would
                    // stay red after its formula was corrected.
                    aiSetCellBackground(m_grid, r, j + 1, *wxWHITE);
                }
            }
            // Data cells are made editable each time because a column may have served as the
            // read-only Value column before.
            m_grid->SetReadOnly(r, j + 1, false);
        }
        m_grid->SetCellValue(r, n + 1, toWxString(text));
        aiSetCellReadOnly(m_grid, r, n + 1);
        aiSetCellBackground(m_grid, r, n + 1, rowColour);
    }
    m_grid->EndBatch();
    m_grid->ForceRefresh();
}

// Returns true only if the size changed. The grid is resized and keeps the typed texts, while
// m_table gets only its new size and labels here; the cell texts follow with the next storeGrid.
bool AiDataTableWidget::resizeTable() {
    // Closes an open cell editor first, so that its text is in the grid before rows or columns
    // move.
    commitCellEdit();
    const int rows = m_grid->GetNumberRows();
    const int cols = std::max(0, m_grid->GetNumberCols() - 2);
    int newRows = rows;
    int newCols = cols;
    AiDataTableResizeDialog dialog(this, &m_resizeSize, &newRows, &newCols);
    if (runAiModalDialogCentred(dialog) != 5100)
        return false;
    if (newRows == rows && newCols == cols)
        return false;
    // With the column count unchanged the Value column stays where it is, so only rows are added
    // or removed.
    if (newCols == cols) {
        m_grid->setSize(newRows, -1, true);
        m_table->resizeRows(newRows);
    } else {
        // The old Value column may become a data column.
        const int oldValue = cols + 1;
        // Going from 2 to 4 data columns, grid column 3 was Value and becomes the third data
        // column. Its joined result text would otherwise be stored as a formula, and the cells
        // would stay read-only.
        for (int r = 0; r < m_grid->GetNumberRows(); r++) {
            m_grid->SetCellValue(r, oldValue, wxString());
            m_grid->SetReadOnly(r, oldValue, false);
        }
        m_grid->setSize(newRows, newCols + 2, true);
        // Names the added columns, the first of which still carries the heading "Value". The loop
        // does not run when the table shrinks.
        for (int j = cols; j < newCols; j++)
            m_grid->SetColLabelValue(j + 1, wxString::Format("Col %d", j + 1));
        m_table->resize(newRows, newCols);
        // The headings on screen become the table's labels, so the labels do not depend on what
        // resize leaves in them.
        for (int j = 0; j < newCols; j++) {
            AIString label = toAIString(m_grid->GetColLabelValue(j + 1));
            if (label.isEmpty())
                label.appendFormat("Col%d", j + 1);
            *m_table->getColLabel(j) = label;
        }
        // When shrinking from 4 to 2 data columns, grid column 3 held formulas and now becomes
        // Value, so the old texts are removed.
        const int value = newCols + 1;
        for (int r = 0; r < newRows; r++) {
            m_grid->SetCellValue(r, value, wxString());
            m_grid->SetReadOnly(r, value, false);
        }
        m_grid->SetColLabelValue(value, "Value");
    }
    // The results belong to the old size and are stale now.
    clearResults();
    if (m_owner)
        m_owner->gridChanged(kTableGridName);
    return true;
}

void AiDataTableWidget::handleButton(int id) {
    switch (id) {
        case AiFormula_Rename:
            renameLabels();
            break;
        case AiFormula_StaCalc:
            stationCalc();
            break;
        case AiFormula_PCalc2D:
            pointCalc(false);
            break;
        case AiFormula_PCalc3D:
            pointCalc(true);
            break;
        default:
            break;
    }
}

// The dialog has already written the labels into m_table when it returns with OK. What remains is
// to replace blank ones, so a blank third label becomes "Col3", and to bring the headings in line.
void AiDataTableWidget::renameLabels() {
    AiDataTableRenameLabelDialog dialog(this, &m_renameSize, m_table);
    if (runAiModalDialogCentred(dialog) != 5100)
        return;
    const int n = m_table->colCount();
    for (int j = 0; j < n; j++) {
        AIString* label = m_table->getColLabel(j);
        if (label->isBlank()) {
            label->clear();
            label->appendFormat("Col%d", j + 1);
        }
        if (j + 1 < m_grid->GetNumberCols())
            m_grid->SetColLabelValue(j + 1, columnLabel(*m_table, j));
    }
    if (m_owner)
        m_owner->gridChanged(kTableGridName);
}

// Makes the table over to the fixed station layout and fills it for two axes. Only the row names
// survive; other cell texts are not carried over from the grid. Every check that can stop the
// action comes before the first change to m_table.
void AiDataTableWidget::stationCalc() {
    AIStringList names;
    axisNames(m_project, &names);
    // The axis dialog refuses two equal names, so with fewer than two axes it could not be
    // completed.
    if (lineCount(names) < 2) {
        showAiMessage(this, "Not Enough Axis Available", "At least two axis are required for this calculation!");
        return;
    }
    if (m_grid->GetNumberRows() == 0) {
        showAiMessage(this, "No Data Available",
                      "Increase number of rows, then fill data 'Name' and the 'Sta' and 'x,y,z' will be provided");
        return;
    }
    commitCellEdit();
    // The dialog edits these copies, so cancelling leaves the stored axes as they are.
    AIString pair[2] = {m_table->m_axisFrom, m_table->m_axisTo};
    AiSelectCalcAxisDialog dialog(this, &m_axisSize, pair, names);
    if (runAiModalDialogCentred(dialog) != 5100)
        return;
    // Both axes are checked before the table changes: a wrong axis leaves table and grid as they were.
    const AIString axisError = aiCheckStationCalcAxes(m_project, pair[0], pair[1]);
    if (!axisError.isBlank()) {
        showAiMessage(this, "Error with Station-Calculation", toWxString(axisError));
        return;
    }
    AIString info;
    info.appendFormat("'%s' to '%s'", pair[0].text(), pair[1].text());
    setInfoText(info);
    m_table->m_axisFrom = pair[0];
    m_table->m_axisTo = pair[1];
    const int rows = m_grid->GetNumberRows();
    // The names come from the grid because m_table may not have been stored since they were typed;
    // they are written back after the resize.
    std::vector<AIString> rowNames(rows);
    for (int r = 0; r < rows; r++)
        rowNames[r] = toAIString(m_grid->GetCellValue(r, 0));
    m_table->resize(rows, kAiStaCalcColumns);
    for (int r = 0; r < rows; r++)
        *m_table->getRowText(r) = rowNames[r];
    aiSetCalcLabels(m_table);
    const AIString error = aiStationCalculation(m_table, m_project);
    if (!error.isBlank())
        showAiMessage(this, "Error with Station-Calculation", toWxString(error));
    // Runs after an error too, because the table already has its new columns and the grid must
    // match them.
    loadGrid();
    if (m_owner)
        m_owner->gridChanged("unknown");
}

// Works in two rounds. If the table lacks the layout's column count, the user is asked whether to
// set it up, and the method ends with either answer, as the new columns must be filled first. The
// next call finds the right width and calculates.
void AiDataTableWidget::pointCalc(bool in3D) {
    commitCellEdit();
    // The calculation reads formulas from m_table, so the typed texts must get there first.
    storeGrid();
    const int layout = in3D ? kAiPCalc3DColumns : kAiPCalc2DColumns;
    if (m_table->colCount() != layout) {
        if (askAiYesNo(this, "Special Column Layout Required",
                       "This action needs special column layout, shall it be configured?")) {
            m_table->resize(m_table->rowCount(), layout);
            aiSetCalcLabels(m_table);
            loadGrid();
            if (m_owner)
                m_owner->gridChanged("unknown");
        }
        return;
    }
    if (m_grid->GetNumberRows() == 0) {
        showAiMessage(this, "No Data Available",
                      in3D ? "Increase number of rows, then fill data 'x,y,z' and the 'Sta' and 'x,y,z-Fit' will be "
                             "provided"
                           : "Increase number of rows, then fill data 'x,y' and the 'Sta' and 'x,y-Fit' will be "
                             "provided");
        return;
    }
    AIStringList names;
    axisNames(m_project, &names);
    if (!names.first()) {
        showAiMessage(this, "No Axis Available", "At least one axis is required for this calculation!");
        return;
    }
    AIString chosen;
    if (!chooseAiItem(this, &chosen, &names, &m_table->m_axisTo, "Select Axis", "Choose Name"))
        return;
    AIString info;
    info.appendFormat("to '%s'", chosen.text());
    setInfoText(info);
    // Only the target axis is set; m_axisFrom belongs to stationCalc. The choice is kept even if
    // formula errors end the action below.
    m_table->m_axisTo = chosen;
    AIStringList errors;
    // The calculation needs numeric inputs, so one unresolved cell stops it before any result is
    // written.
    if (m_table->resolveCells(&errors) > 0) {
        showAiMessage(this, "Errors in formulas occur", "Please resolve formula errors befor conducting this action!");
        return;
    }
    // Set again because only the width was checked above, and the labels may have been renamed
    // since the layout was made.
    aiSetCalcLabels(m_table);
    const AIString error = aiPointCalculation(m_table, m_project, in3D);
    if (!error.isBlank())
        showAiMessage(this, "Error with Station-Calculation", toWxString(error));
    loadGrid();
    if (m_owner)
        m_owner->gridChanged("unknown");
}

// ---- dialogs ---------------------------------------------------------------------------------------------------

AiDataTableResizeDialog::AiDataTableResizeDialog(wxWindow* parent, AiSizePos* record, int* rows, int* cols)
    : AiModalSizePosDialog(parent, "Resize Table", record, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_rows(rows),
      m_cols(cols) {}

// The edits write through m_rows and m_cols into local variables of resizeTable, which compares
// them with the old size afterwards.
void AiDataTableResizeDialog::createControls(wxSizer* mainSizer) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(createAiBottomLabel(this, "Dimension"), 0, wxALL, aiScale(2));
    row->Add(new AiXmlIntEdit(this, this, "rows", "maxRows", m_rows, AiLimit_Lower, 0, 0, 70, 40), 0, wxALL,
             aiScale(2));
    row->Add(new AiXmlIntEdit(this, this, "columns", "maxCols", m_cols, AiLimit_Lower, 0, 0, 70, 40), 0, wxALL,
             aiScale(2));
    mainSizer->Add(row, 0, wxEXPAND);
    mainSizer->AddSpacer(aiScale(10));
}

AiDataTableRenameLabelDialog::AiDataTableRenameLabelDialog(wxWindow* parent, AiSizePos* record, BIDataTable* table)
    : AiModalSizePosDialog(parent, "Rename column labels", record, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_table(table) {
    for (int j = 0; j < table->colCount(); j++)
        m_labels.push_back(*table->getColLabel(j));
}

void AiDataTableRenameLabelDialog::createControls(wxSizer* mainSizer) {
    // The edits hold pointers to the elements of m_labels, so the vector must not grow once the
    // controls exist; the constructor fills it completely beforehand.
    for (size_t j = 0; j < m_labels.size(); j++) {
        const wxString name = wxString::Format("Column %d", static_cast<int>(j) + 1);
        mainSizer->Add(new AiXmlLabelEdit(this, this, name, name, &m_labels[j]), 0, wxEXPAND | wxALL, aiScale(2));
    }
    mainSizer->AddSpacer(aiScale(10));
}

bool AiDataTableRenameLabelDialog::acceptDialog() {
    for (size_t j = 0; j < m_labels.size(); j++)
        if (AIString* label = m_table->getColLabel(static_cast<int>(j)))
            *label = m_labels[j];
    return true;
}

// Replaces stored names that are no longer in the list. With axes A, B and C, the pair X and C
// becomes A and C. If both are unknown, both become A, and OK is refused until one is changed.
AiSelectCalcAxisDialog::AiSelectCalcAxisDialog(wxWindow* parent, AiSizePos* record, AIString* names,
                                               const AIStringList& axisNames)
    : AiModalSizePosDialog(parent, "Select Axis", record, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_names(names) {
    for (const AIStringListItem* line = axisNames.first(); line; line = line->next)
        m_axisNames.append(line->text, line->tag);
    if (!m_axisNames.first())
        return;
    for (int i = 0; i < 2; i++) {
        bool listed = false;
        for (const AIStringListItem* line = m_axisNames.first(); line && !listed; line = line->next)
            listed = line->text == names[i];
        if (!listed)
            names[i] = m_axisNames.first()->text;
    }
}

void AiSelectCalcAxisDialog::createControls(wxSizer* mainSizer) {
    if (!m_axisNames.first()) {
        mainSizer->Add(new wxStaticText(this, wxID_ANY, "No axis available"), 0, wxALL, aiScale(2));
        return;
    }
    mainSizer->Add(new AiXmlComboBoxEdit(this, this, "Axis From", "AiAnyAxis_Name", &m_axisNames, &m_names[0], -2, -2),
                   0, wxEXPAND | wxALL, aiScale(2));
    mainSizer->Add(new AiXmlComboBoxEdit(this, this, "Axis To", "AiAnyAxis_Name", &m_axisNames, &m_names[1], -2, -2), 0,
                   wxEXPAND | wxALL, aiScale(2));
    mainSizer->AddStretchSpacer();
}

bool AiSelectCalcAxisDialog::acceptDialog() {
    if (m_names[0] == m_names[1]) {
        showAiMessage(this, "Two Different Axis Required!", "Pleas select to different axis!");
        return false;
    }
    return true;
}

// ---- the editor ------------------------------------------------------------------------------------------------

AiEditDataTable::AiEditDataTable(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node)
    : AiEditWindow(frame, parent), m_project(node ? node->getProject() : nullptr) {
    // The widgets are built with pointers to m_table and m_format, both members of this editor, so
    // they stay valid as long as the widgets do. Without a project the format keeps its default
    // and the parameter widget gets no project trees.
    m_node = node;
    if (m_project)
        m_format = m_project->m_projSetting.m_dialogFormat;
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddSpacer(5);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    addLabelledLine(this, left, "Local parameters", 20, 2);
    m_paramsWidget =
        new AiParamsGeneralWidget(this, this, &m_table.m_paramTable, m_project ? &m_project->m_paramTrees : nullptr,
                                  &m_table.m_localParamTree, &m_format, kParamsGridName, true, false);
    left->Add(m_paramsWidget, 100, wxEXPAND);
    row->Add(left, 10, wxEXPAND);
    row->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
             wxEXPAND | wxLEFT | wxRIGHT, 3);
    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    addLabelledLine(this, right, "Data Table", 20, 2);
    m_tableWidget = new AiDataTableWidget(this, this, &m_table, m_project, &m_format);
    right->Add(m_tableWidget, 100, wxEXPAND);
    row->Add(right, 20, wxEXPAND);
    sizer->Add(row, 100, wxEXPAND);
    // Needs both widgets, which loadData uses without a check.
    loadData();
    SetSizer(sizer);
    sizer->SetSizeHints(this);
}

// Null if there is no node, no item or no table in the item; loading then keeps the working copy
// and storing skips the copy back.
BIDataTable* AiEditDataTable::itemTable() const {
    return m_node && m_node->m_item ? m_node->m_item->m_biDataTable : nullptr;
}

// The parameters are loaded before the table because the table resolves its cells at the end of
// loadGrid and they can use local parameters. The changed flag is reset last, so that nothing
// reported while loading counts as an edit.
void AiEditDataTable::loadData() {
    if (BIDataTable* table = itemTable())
        m_table = *table;
    m_paramsWidget->loadGrid();
    m_tableWidget->loadGrid();
    updateCtrls(nullptr);
    if (m_frame)
        m_frame->setChanged(false);
}

// The parameters must be resolved before the cells that can use them, and both before the
// assignment, which copies m_table as it stands. The recalculation then works on the new data.
void AiEditDataTable::storeData() {
    m_paramsWidget->resolveFormulas();
    m_tableWidget->resolveFormulas();
    if (BIDataTable* table = itemTable())
        *table = m_table;
    if (m_node)
        m_node->recalcItem(true);
}

void AiEditDataTable::clearResults() {
    m_paramsWidget->clearResults();
    m_tableWidget->clearResults();
}

// Changed parameters drop the table's results, while a change in the table leaves the parameters'
// results alone. Other names, such as the "unknown" sent by the calculators, and a null name only
// mark the editor as changed.
void AiEditDataTable::gridChanged(const char* gridName) {
    if (gridName && strncmp(gridName, kParamsGridName, 5000) == 0)
        m_tableWidget->clearResults();
    markChanged();
}

void AiEditDataTable::gridRowsChanged(const char* gridName) {
    gridChanged(gridName);
}
