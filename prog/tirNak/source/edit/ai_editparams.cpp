/*
 * Edits a parameter table and its name preset on a working copy, m_params, that loadData takes
 * from the item and storeData writes back. The preset's edit line and the table widget point to
 * the same m_preName, so both see one value.
 */
#include "edit/ai_editparams.h"

#include "ai_xmledit.h"
#include "edit/ai_editframe.h"
#include "edit/ai_paramswidget.h"
#include "edit/ai_projitemdata.h"
#include "model/tirnak_project.h"

#include <wx/sizer.h>

namespace {
const char* const kPreNameCtrl = "AiPreName_Name";
}

AiEditParams::AiEditParams(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node)
    : AiEditWindow(frame, parent), m_project(node ? node->getProject() : nullptr) {
    m_node = node;
    if (m_project)
        m_format = m_project->m_projSetting.m_dialogFormat;
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    AiXmlLabelEdit* preName = new AiXmlLabelEdit(this, this, "PreName", kPreNameCtrl, -2, -2, &m_params.m_preName);
    preName->ctrl()->SetToolTip("Preset to parameter names");
    sizer->Add(preName, 0, wxEXPAND);
    m_widget = new AiParamsWidget(this, this, &m_params.m_paramTable, &m_params.m_preName, &m_format);
    sizer->Add(m_widget, 100, wxEXPAND | wxALL, 5);
    loadData();
    SetSizer(sizer);
    sizer->SetSizeHints(this);
}

BIParams* AiEditParams::itemParams() const {
    return m_node && m_node->m_item ? m_node->m_item->m_biParams : nullptr;
}

void AiEditParams::loadData() {
    if (BIParams* params = itemParams())
        m_params = *params;
    m_widget->loadGrid();
    updateCtrls(nullptr);
    if (m_frame)
        m_frame->setChanged(false);
}

void AiEditParams::storeData() {
    m_widget->resolveFormulas();
    if (BIParams* params = itemParams())
        *params = m_params;
    if (m_node)
        m_node->recalcItem(true);
    // Formulas of other items may use these parameters, so results shown in the project's editors
    // could be out of date after the store.
    if (m_project)
        m_project->clearAllEditResults();
}

// Any change marks the frame, but only one from the preset's edit line also drops the table's
// results. A null name just marks.
void AiEditParams::paramChanged(const char* name) {
    markChanged();
    if (name && strcmp(name, kPreNameCtrl) == 0)
        m_widget->clearResults();
}
