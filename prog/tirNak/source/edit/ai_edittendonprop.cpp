/*
 * Edits a tendon property item through m_prop, a working copy whose material name, parameter table
 * and local parameter tree are bound by address to the label and the grid. Loading assigns the
 * item's data into m_prop in place, which keeps those addresses valid, and then refreshes the
 * controls. Storing runs the other way: formulas are resolved, m_prop is copied into the item, and
 * the node is recalculated.
 */
#include "edit/ai_edittendonprop.h"

#include "ai_valuectrls.h"
#include "edit/ai_choosers.h"
#include "edit/ai_editframe.h"
#include "edit/ai_projitemdata.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"
#include "model/tn_paramtrees.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace {

const int kMaterialId = 13737;
const char* const kMaterialField = "AiMaterial_Name";

} // namespace

AiParamsTendonPropWidget::AiParamsTendonPropWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNParamTable* table,
                                                   TirNakParamTrees* projectValues, TirNakParamTrees* localValues,
                                                   const TNNumberFormat* format)
    : AiParamsMaterialWidget(parent, owner, table, projectValues, localValues, format, "AiTendonPropGridName",
                             "AiParamsTendonPropWidget", tnTendonPropParamName, tnTendonPropParamComment) {}

AiEditTendonProp::AiEditTendonProp(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node)
    : AiEditWindow(frame, parent), m_project(node ? node->getProject() : nullptr) {
    m_node = node;
    // The format is copied once, here, before its address goes to the grid widget; a later change
    // of the project setting does not reach an open editor.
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
    // Needs m_widget and the material label, so it comes after both are built.
    loadData();
    SetSizer(sizer);
    sizer->SetSizeHints(this);
}

// Null without a node, an item or tendon data; load and store then skip their copy.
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
    // Resolving comes before the copy, so that the item receives the results belonging to the
    // current formulas.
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
    // The choice goes into a local: when the chooser returns false, neither the material nor the
    // changed state is touched.
    AIString name;
    if (!aiChooseItemName(&name, m_prop.m_matName, m_project, ProjBaseItem_Material))
        return;
    m_prop.m_matName = name;
    updateCtrls(kMaterialField);
    markChanged();
}
