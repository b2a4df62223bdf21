#include "ai_edittendonprop.h"

#include "ai_choosers.h"
#include "ai_editframe.h"
#include "ai_paramswidget.h"
#include "ai_projitemdata.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "proj_baseitem.h"
#include "tirnak_project.h"
#include "tn_paramtable.h"
#include "tn_paramtrees.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {

const int kMaterialId = 13737;
const char* const kMaterialField = "AiMaterial_Name";

AiFormulaWidgetOptions tendonPropOptions() {
    AiFormulaWidgetOptions options;
    options.readOnly = true; // only "Resolve"
    return options;
}

} // namespace

AiParamsTendonPropWidget::AiParamsTendonPropWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNParamTable* table,
                                                   TirNakParamTrees* projectValues, TirNakParamTrees* localValues,
                                                   const TNNumberFormat* format)
    : AiFormulaWidget(parent, owner, 4, "AiTendonPropGridName", format, tendonPropOptions()), m_table(table),
      m_projectValues(projectValues), m_localValues(localValues) {
    static const char* const labels[] = {"Name", "Formula", "Value", "Comment"};
    static const int widths[] = {80, 50, 50, 150};
    for (int c = 0; c < 4; c++) {
        m_grid->SetColLabelValue(c, labels[c]);
        m_grid->SetColSize(c, aiScale(widths[c]));
    }
    aiSetGridColReadOnly(m_grid, 0);
    aiSetGridColReadOnly(m_grid, 2);
    aiSetGridColReadOnly(m_grid, 3);
}

void AiParamsTendonPropWidget::loadGrid() {
    const int rows = m_table->m_countParams;
    m_grid->setSize(rows, -1, false);
    m_grid->BeginBatch();
    for (int i = 0; i < rows; i++) {
        const TNParam& p = m_table->m_params[i];
        m_grid->SetCellValue(i, 0, toWxString(p.m_name));
        m_grid->SetCellValue(i, 1, toWxString(p.m_formula.m_text));
        m_grid->SetCellValue(i, 3, tnTendonPropParamComment(i));
    }
    m_grid->EndBatch();
    resolveAndLog(false);
}

int AiParamsTendonPropWidget::resolveAndLogErrors(AIStringList* errors) {
    return aiResolveLocalParamTable(m_table, m_projectValues, m_localValues, errors, "AiParamsTendonPropWidget");
}

void AiParamsTendonPropWidget::storeGrid() {
    const TNParamTable old(*m_table);
    const int rows = m_grid->GetNumberRows();
    m_table->resize(rows);
    for (int i = 0; i < rows; i++) {
        TNParam& p = m_table->m_params[i];
        p.m_name = tnTendonPropParamName(i);
        AIString formula = toAIString(m_grid->GetCellValue(i, 1));
        formula.trim();
        p.m_formula.m_text = formula;
        // The table's resize empties the rows it keeps: the comments come from the rows before.
        const TNParam* before = old.findParam(p.m_name);
        p.m_comment = before ? before->m_comment : AIString(tnTendonPropParamComment(i));
    }
}

void AiParamsTendonPropWidget::colourResults() {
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

AiEditTendonProp::AiEditTendonProp(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node)
    : AiEditWindow(frame, parent), m_project(node ? node->getProject() : nullptr) {
    m_node = node;
    if (m_project)
        m_format = m_project->m_projSetting.m_dialogFormat;
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxButton* material = new wxButton(this, kMaterialId, "Material", wxDefaultPosition, aiScaledRowSize(80, -2));
    material->SetToolTip("Set material by project data");
    row->Add(material, 0, wxALL, aiScale(1));
    row->Add(new AiLabelCtrl(this, this, kMaterialField, &m_prop.m_matName, true, -2), 100, wxEXPAND | wxALL,
             aiScale(1));
    sizer->Add(row, 0, wxEXPAND);
    m_widget =
        new AiParamsTendonPropWidget(this, this, &m_prop.m_paramTable, m_project ? &m_project->m_paramTrees : nullptr,
                                     &m_prop.m_localParamTree, &m_format);
    sizer->Add(m_widget, 100, wxEXPAND);
    loadData();
    SetSizer(sizer);
    sizer->SetSizeHints(this);
}

BITendonProp* AiEditTendonProp::itemProp() const {
    return m_node && m_node->m_item ? m_node->m_item->m_biTendonProp : nullptr;
}

void AiEditTendonProp::loadData() {
    if (BITendonProp* prop = itemProp())
        m_prop = *prop;
    m_widget->loadGrid();
    updateCtrls(nullptr);
    if (m_frame)
        m_frame->setChanged(false);
}

void AiEditTendonProp::storeData() {
    m_widget->resolveFormulas();
    if (BITendonProp* prop = itemProp())
        *prop = m_prop;
    if (m_node)
        m_node->recalcItem(true);
}

void AiEditTendonProp::clearResults() {
    m_widget->clearResults();
}

void AiEditTendonProp::onCommand(wxCommandEvent& event) {
    if (event.GetId() != kMaterialId)
        return;
    AIString name;
    if (!aiChooseItemName(&name, m_prop.m_matName, m_project, ProjBaseItem_Material))
        return;
    m_prop.m_matName = name;
    updateCtrls(kMaterialField);
    markChanged();
}
