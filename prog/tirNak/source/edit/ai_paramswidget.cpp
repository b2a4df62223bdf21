/*
 * Shows parameter tables in an editable grid and writes them back. Loading copies names and
 * formulas from the table into the cells and then resolves them; storing trims the typed cells and
 * writes them into the table row by row. The colouring step reads the state of each formula to
 * fill the value column and mark the cells, so it shows the last resolved state, not text typed
 * since. The widgets keep plain pointers to the tables and value trees, which must outlive them.
 */
#include "edit/ai_paramswidget.h"

#include "ai_typedtext.h"
#include "ai_wxstring.h"
#include "model/ai_eqparse.h"
#include "model/tn_log.h"
#include "model/tn_paramtable.h"
#include "model/tn_paramtrees.h"

namespace {

AiFormulaWidgetOptions generalOptions(bool separateRow, bool namesFixed) {
    AiFormulaWidgetOptions options;
    options.separateRow = separateRow;
    options.readOnly = namesFixed;
    return options;
}

AIString trimmedCell(wxGrid* grid, int row, int col) {
    AIString text = toAIString(grid->GetCellValue(row, col));
    aiTrimTyped(text);
    return text;
}

void setColumnLabels(wxGrid* grid, const char* const* labels, const int* widths, int count) {
    for (int c = 0; c < count; c++) {
        grid->SetColLabelValue(c, labels[c]);
        grid->SetColSize(c, aiScale(widths[c]));
    }
}

// Names and formulas (and comments from column commentCol when not negative) into the grid, without telling
// the owner.
void fillGrid(AiGrid* grid, const TNParamTable& table, int commentCol) {
    grid->setSize(table.m_countParams, -1, false);
    grid->BeginBatch();
    for (int i = 0; i < table.m_countParams; i++) {
        const TNParam& p = table.m_params[i];
        grid->SetCellValue(i, 0, toWxString(p.m_name));
        grid->SetCellValue(i, 1, toWxString(p.m_formula.m_text));
        // The Params grid passes 4 here; the local grid passes -1, as its three columns have no
        // place for a comment.
        if (commentCol >= 0)
            grid->SetCellValue(i, commentCol, toWxString(p.m_comment));
    }
    grid->EndBatch();
}

// The value cell and the colours of the name, formula and value cells of one row, as the formula's state says.
void colourRow(AiGrid* grid, int row, const TNFormula& formula, const TNNumberFormat* format, wxColour* name,
               wxColour* value) {
    wxColour formulaColour = *wxWHITE;
    switch (formula.m_state) {
        // An ambiguous name still shows its formula's value: the name turns red and the value cell
        // keeps the caller's colour. A good row keeps the caller's name colour and gets a green
        // value.
        case TNParam_Ok:
        case TNParam_AmbigousName:
            grid->SetCellValue(row, 2, toWxString(formula.valueText(format)));
            if (formula.m_state == TNParam_AmbigousName)
                *name = kAiFormulaRed;
            else
                *value = kAiFormulaGreen;
            break;
        // Any other state empties the value cell, so a number from an earlier good run does not
        // stay beside a failed formula.
        default:
            grid->SetCellValue(row, 2, wxString());
            formulaColour = kAiFormulaRed;
            break;
    }
    aiSetCellBackground(grid, row, 0, *name);
    aiSetCellBackground(grid, row, 1, formulaColour);
    aiSetCellBackground(grid, row, 2, *value);
    aiSetCellReadOnly(grid, row, 2);
}

} // namespace

AiParamsWidget::AiParamsWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNParamTable* table, AIString* preName,
                               const TNNumberFormat* format)
    : AiFormulaWidget(parent, owner, 5, "AiParamsGridName", format, AiFormulaWidgetOptions()), m_table(table),
      m_preName(preName) {
    static const char* const labels[] = {"Name", "Formula", "Value", "Complete Name", "Comment"};
    static const int widths[] = {50, 100, 50, 100, 100};
    setColumnLabels(m_grid, labels, widths, 5);
}

void AiParamsWidget::loadGrid() {
    fillGrid(m_grid, *m_table, 4);
    resolveAndLog(false);
}

int AiParamsWidget::resolveAndLogErrors(AIStringList* errors) {
    return m_table->resolveFormulasRecursive(nullptr, errors, true, nullptr);
}

void AiParamsWidget::storeGrid() {
    const int rows = m_grid->GetNumberRows();
    // The table takes the grid's row count before the loop, so that m_params has an entry for each
    // row. Value and complete name are not read back, since colourResults works them out again.
    m_table->resize(rows);
    for (int i = 0; i < rows; i++) {
        TNParam& p = m_table->m_params[i];
        p.m_name = trimmedCell(m_grid, i, 0);
        p.m_formula.m_text = trimmedCell(m_grid, i, 1);
        p.m_comment = trimmedCell(m_grid, i, 4);
    }
}

void AiParamsWidget::colourResults() {
    // The prefix is trimmed in a copy, so the stored text stays as typed. Prefix and name are
    // joined without a separator: "a_" and "b" give "a_b". A prefix that is neither blank nor
    // valid turns the complete name red in each row; a failed formula alone does not.
    AIString prefix = *m_preName;
    prefix.trim();
    const bool goodPrefix = prefix.isBlank() || aiIsValidParamName(prefix);
    // Grid and table can differ in row count until the grid is stored; the smaller count keeps
    // both indexes in range.
    const int rows = std::min(m_table->m_countParams, m_grid->GetNumberRows());
    m_grid->BeginBatch();
    for (int i = 0; i < rows; i++) {
        const TNParam& p = m_table->m_params[i];
        wxColour name = *wxWHITE;
        wxColour value = *wxWHITE;
        colourRow(m_grid, i, p.m_formula, m_format, &name, &value);
        AIString complete = prefix;
        complete.append(p.m_name);
        m_grid->SetCellValue(i, 3, toWxString(complete));
        const bool good = goodPrefix && p.m_formula.m_state != TNParam_AmbigousName;
        aiSetCellBackground(m_grid, i, 3, good ? kAiFormulaGreen : kAiFormulaRed);
        aiSetCellReadOnly(m_grid, i, 3);
    }
    m_grid->EndBatch();
    m_grid->ForceRefresh();
}

AiParamsGeneralWidget::AiParamsGeneralWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNParamTable* table,
                                             TirNakParamTrees* projectValues, TirNakParamTrees* localValues,
                                             const TNNumberFormat* format, const wxString& gridName, bool separateRow,
                                             bool namesFixed)
    : AiFormulaWidget(parent, owner, 3, gridName, format, generalOptions(separateRow, namesFixed)), m_table(table),
      m_projectValues(projectValues), m_localValues(localValues), m_namesFixed(namesFixed) {
    static const char* const labels[] = {"Name", "Formula", "Value"};
    static const int widths[] = {50, 50, 50};
    setColumnLabels(m_grid, labels, widths, 3);
    if (namesFixed)
        aiSetGridColReadOnly(m_grid, 0);
}

void AiParamsGeneralWidget::loadGrid() {
    fillGrid(m_grid, *m_table, -1);
    resolveAndLog(false);
}

int aiResolveLocalParamTable(TNParamTable* table, TirNakParamTrees* projectValues, TirNakParamTrees* localValues,
                             AIStringList* errors, const char* widgetName) {
    // Stays 1 when the project values are absent or not valid, or no local values are given, so
    // the caller counts one error.
    int result = 1;
    if (projectValues && projectValues->m_validParamValueTree && localValues) {
        result = tnResolveLocalParams(*table, *localValues, *projectValues, errors, nullptr);
    } else {
        aiLogMessage(TNLogLevel_Error,
                     "%s::resolveAndLogErrors Project param tree is invalid! Local params are set to 'invalid'!",
                     widgetName);
    }
    // Set on both paths, so a failed run also withdraws the validity an earlier good run left
    // behind: a result of 0 gives true, 2 gives false.
    if (localValues)
        localValues->m_validParamValueTree = result == 0;
    return result;
}

int AiParamsGeneralWidget::resolveAndLogErrors(AIStringList* errors) {
    return aiResolveLocalParamTable(m_table, m_projectValues, m_localValues, errors, "AiParamsGeneralWidget");
}

void aiStoreParamRowsKeepingComments(wxGrid* grid, TNParamTable* table) {
    // The grid shows no comments: each row takes the comment of the old row of its name, so that storing an
    // unedited table loses nothing.
    const TNParamTable old(*table);
    const int rows = grid->GetNumberRows();
    // The copy above must come first, since the loop overwrites the names that findParam searches.
    // If rows a and b were swapped, row 0 now holds b and gets b's comment from the copy.
    table->resize(rows);
    for (int i = 0; i < rows; i++) {
        TNParam& p = table->m_params[i];
        p.m_name = trimmedCell(grid, i, 0);
        p.m_formula.m_text = trimmedCell(grid, i, 1);
        if (const TNParam* before = old.findParam(p.m_name))
            p.m_comment = before->m_comment;
    }
}

void AiParamsGeneralWidget::storeGrid() {
    aiStoreParamRowsKeepingComments(m_grid, m_table);
}

void AiParamsGeneralWidget::colourResults() {
    const int rows = std::min(m_table->m_countParams, m_grid->GetNumberRows());
    m_grid->BeginBatch();
    for (int i = 0; i < rows; i++) {
        // Fixed names start out grey instead of white; colourRow still turns one red when its name
        // is ambiguous.
        wxColour name = m_namesFixed ? kAiFormulaGrey : *wxWHITE;
        wxColour value = *wxWHITE;
        colourRow(m_grid, i, m_table->m_params[i].m_formula, m_format, &name, &value);
    }
    m_grid->EndBatch();
    m_grid->ForceRefresh();
}
