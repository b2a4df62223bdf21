/*
 * Edits a material through a four-column grid that works on the editor's own BIMaterial copy.
 * Loading copies the item's material in and fills the grid from its parameter table; storing
 * resolves the grid, copies the whole material back and then recalculates the item. The widget
 * owns no data: table, local values and number format are pointers to members of the editor, so
 * loading assigns into m_material in place and those pointers stay valid.
 */
#include "edit/ai_editmaterial.h"

#include "ai_typedtext.h"
#include "ai_wxstring.h"
#include "edit/ai_editframe.h"
#include "edit/ai_paramswidget.h"
#include "edit/ai_projitemdata.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"
#include "model/tn_paramtable.h"
#include "model/tn_paramtrees.h"

#include <wx/sizer.h>

namespace {

AiFormulaWidgetOptions materialOptions() {
    AiFormulaWidgetOptions options;
    options.readOnly = true;
    return options;
}

} // namespace

AiParamsMaterialWidget::AiParamsMaterialWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNParamTable* table,
                                               TirNakParamTrees* projectValues, TirNakParamTrees* localValues,
                                               const TNNumberFormat* format)
    : AiParamsMaterialWidget(parent, owner, table, projectValues, localValues, format, "AiMaterialGridName",
                             "AiParamsMaterialWidget", tnMaterialParamName, tnMaterialParamComment) {}

// Both row-text functions must accept each index of the table on load and of the grid on store.
// gridName and className come in as plain pointers and className is kept as one, so it has to
// outlive the widget; string literals do.
AiParamsMaterialWidget::AiParamsMaterialWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNParamTable* table,
                                               TirNakParamTrees* projectValues, TirNakParamTrees* localValues,
                                               const TNNumberFormat* format, const char* gridName,
                                               const char* className, RowText rowName, RowText rowComment)
    : AiFormulaWidget(parent, owner, 4, gridName, format, materialOptions()), m_table(table),
      m_projectValues(projectValues), m_localValues(localValues), m_className(className), m_rowName(rowName),
      m_rowComment(rowComment) {
    static const char* const labels[] = {"Name", "Formula", "Value", "Comment"};
    static const int widths[] = {80, 50, 50, 150};
    for (int c = 0; c < 4; c++) {
        m_grid->SetColLabelValue(c, labels[c]);
        m_grid->SetColSize(c, aiScale(widths[c]));
    }
    // Column 1 is left out because the formula is the only cell text that storeGrid reads back.
    aiSetGridColReadOnly(m_grid, 0);
    aiSetGridColReadOnly(m_grid, 2);
    aiSetGridColReadOnly(m_grid, 3);
}

void AiParamsMaterialWidget::loadGrid() {
    const int rows = m_table->m_countParams;
    m_grid->setSize(rows, -1, false);
    m_grid->BeginBatch();
    for (int i = 0; i < rows; i++) {
        const TNParam& p = m_table->m_params[i];
        m_grid->SetCellValue(i, 0, toWxString(p.m_name));
        m_grid->SetCellValue(i, 1, toWxString(p.m_formula.m_text));
        // Shows the fixed comment of the position, not p.m_comment; a stored comment that differs
        // stays in the table unseen.
        m_grid->SetCellValue(i, 3, m_rowComment(i));
    }
    m_grid->EndBatch();
    // Column 2 is not filled above; colourResults writes it from the state of each formula.
    resolveAndLog(false);
}

int AiParamsMaterialWidget::resolveAndLogErrors(AIStringList* errors) {
    return aiResolveLocalParamTable(m_table, m_projectValues, m_localValues, errors, m_className);
}

void AiParamsMaterialWidget::storeGrid() {
    // The loop overwrites names and comments in place, so the lookup by name needs the untouched
    // rows. If old row 1 has the name that position 0 demands, row 0 takes its comment, although
    // row 1 is rewritten a step later.
    const TNParamTable old(*m_table);
    const int rows = m_grid->GetNumberRows();
    m_table->resize(rows);
    for (int i = 0; i < rows; i++) {
        TNParam& p = m_table->m_params[i];
        p.m_name = m_rowName(i);
        AIString formula = toAIString(m_grid->GetCellValue(i, 1));
        aiTrimTyped(formula);
        p.m_formula.m_text = formula;
        const TNParam* before = old.findParam(p.m_name);
        p.m_comment = before ? before->m_comment : AIString(m_rowComment(i));
    }
}

// An ambiguous name still yields a value: it is shown on white and the name turns red. In the
// states other than these two, the value is emptied and the formula cell turns red.
void AiParamsMaterialWidget::colourResults() {
    // Table and grid can differ in length: with 2 parameters and 3 grid rows only rows 0 and 1 are
    // touched.
    const int rows = std::min(m_table->m_countParams, m_grid->GetNumberRows());
    m_grid->BeginBatch();
    for (int i = 0; i < rows; i++) {
        const TNFormula& formula = m_table->m_params[i].m_formula;
        wxColour name = kAiFormulaGrey;
        wxColour cell = *wxWHITE;
        wxColour value = *wxWHITE;
        if (formula.m_state == TNParam_Ok || formula.m_state == TNParam_AmbigousName) {
            m_grid->SetCellValue(i, 2, toWxString(formula.valueText(m_format)));
            if (formula.m_state == TNParam_AmbigousName)
                name = kAiFormulaRed;
            else
                value = kAiFormulaGreen;
        } else {
            m_grid->SetCellValue(i, 2, wxString());
            cell = kAiFormulaRed;
        }
        aiSetCellBackground(m_grid, i, 0, name);
        aiSetCellBackground(m_grid, i, 1, cell);
        aiSetCellBackground(m_grid, i, 2, value);
        aiSetCellBackground(m_grid, i, 3, kAiFormulaGrey);
    }
    m_grid->EndBatch();
    m_grid->ForceRefresh();
}

AiEditMaterial::AiEditMaterial(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node)
    : AiEditWindow(frame, parent), m_project(node ? node->getProject() : nullptr) {
    m_node = node;
    // Set before loadData, which shows values in this format; without a project the default format
    // stays.
    if (m_project)
        m_format = m_project->m_projSetting.m_dialogFormat;
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    m_widget =
        new AiParamsMaterialWidget(this, this, &m_material.m_paramTable, m_project ? &m_project->m_paramTrees : nullptr,
                                   &m_material.m_localParamTree, &m_format);
    sizer->Add(m_widget, 100, wxEXPAND);
    loadData();
    SetSizer(sizer);
    sizer->SetSizeHints(this);
}

// Null without a node, an item or material data; loading then keeps the working copy as it is and
// storing skips the copy back.
BIMaterial* AiEditMaterial::itemMaterial() const {
    return m_node && m_node->m_item ? m_node->m_item->m_biMaterial : nullptr;
}

void AiEditMaterial::loadData() {
    if (BIMaterial* material = itemMaterial())
        m_material = *material;
    m_widget->loadGrid();
    updateCtrls(nullptr);
    // Comes last, so that a change reported while grid and controls are being filled does not
    // leave the frame marked.
    if (m_frame)
        m_frame->setChanged(false);
}

void AiEditMaterial::storeData() {
    // Has to run before the copy, or the item would get the table as it was before this resolve.
    m_widget->resolveFormulas();
    if (BIMaterial* material = itemMaterial())
        *material = m_material;
    if (m_node)
        m_node->recalcItem(true);
}

void AiEditMaterial::clearResults() {
    m_widget->clearResults();
}
