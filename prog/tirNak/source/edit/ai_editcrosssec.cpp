/*
 * Builds the two pages of the cross-section editor and moves the data between the item, the
 * working copy m_crossSec and the tables. The values form a chain: the project's parameters feed
 * the SOL-dependent ones, these feed the local ones, and the local tree serves the points and
 * auxiliary lines. The outline and topology tables on the second page refer to the grid of points
 * on the first, which is therefore built before it. Loading follows the chain, and storing
 * collects every table before the whole section goes into the item and is recalculated.
 */
#include "edit/ai_editcrosssec.h"

#include "ai_diatab.h"
#include "ai_layouthelpers.h"
#include "ai_valuectrls.h"
#include "edit/ai_conpointtables.h"
#include "edit/ai_cswidgets.h"
#include "edit/ai_editframe.h"
#include "edit/ai_paramswidget.h"
#include "edit/ai_projitemdata.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"

#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statline.h>

namespace {

// Both parameter tables carry this grid name.
const char* const kParamGridName = "DefParamsGrid";

// Translates the title itself, so callers pass the plain text.
void addTitle(wxWindow* parent, wxSizer* sizer, const char* title) {
    addLabelledLine(parent, sizer, wxGetTranslation(title), 10, 2);
}

// Below this height a table's grid has no room for its scroll bars.
void keepTableHeight(wxWindow* table) {
    table->SetMinSize(wxSize(-1, aiScale(110)));
}

wxWindow* verticalLine(wxWindow* parent) {
    return new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
}

} // namespace

AiEditCrossSec::AiEditCrossSec(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node)
    : AiEditWindow(frame, parent), m_project(node ? node->getProject() : nullptr), m_notebook(nullptr),
      m_defTable(nullptr), m_localTable(nullptr), m_points(nullptr), m_lines(nullptr), m_outlines(nullptr),
      m_domains(nullptr), m_topo(nullptr) {
    m_node = node;
    if (m_project)
        m_format = m_project->m_projSetting.m_dialogFormat;
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    m_notebook = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_TOP);
    AiOnSizeWindow* general = new AiOnSizeWindow(m_notebook);
    m_notebook->AddPage(general, wxGetTranslation("General"));
    buildGeneralPage(general);
    AiOnSizeWindow* domains = new AiOnSizeWindow(m_notebook);
    m_notebook->AddPage(domains, wxGetTranslation("Domains"));
    buildDomainsPage(domains);
    sizer->Add(m_notebook, 10, wxEXPAND | wxALL, 2);
    // The tables already hold addresses inside m_crossSec, so the section is copied into the
    // existing object, and only then are they filled.
    if (BICrossSec* section = itemCrossSec())
        m_crossSec = *section;
    loadSequence();
    SetSizer(sizer);
    // Comes last because the window's least size is taken from the finished pages.
    sizer->SetSizeHints(this);
}

// Null without a node, an item or a cross-section in it; loading and storing then skip the copy.
BICrossSec* AiEditCrossSec::itemCrossSec() const {
    return m_node && m_node->m_item ? m_node->m_item->m_biCrossSec : nullptr;
}

void AiEditCrossSec::buildGeneralPage(wxWindow* page) {
    // Null without a project, so the first parameter table then starts without outer values.
    TirNakParamTrees* projectValues = m_project ? &m_project->m_paramTrees : nullptr;
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);

    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    addTitle(page, left, "SOL-Dependent Parameters");
    m_defTable = new AiParamsGeneralWidget(page, this, &m_crossSec.m_defParams, projectValues,
                                           &m_crossSec.m_defParamTree, &m_format, kParamGridName, true, false);
    left->Add(m_defTable, 5, wxEXPAND | wxALL, 5);
    addTitle(page, left, "Local Parameters");
    // The local parameters see the SOL-dependent ones, which see the project's.
    m_localTable = new AiParamsGeneralWidget(page, this, &m_crossSec.m_locParams, &m_crossSec.m_defParamTree,
                                             &m_crossSec.m_locParamTree, &m_format, kParamGridName, true, false);
    left->Add(m_localTable, 8, wxEXPAND | wxALL, 5);
    row->Add(left, 5, wxEXPAND);

    row->Add(verticalLine(page), 0, wxEXPAND);

    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    addTitle(page, right, "Cross-Section Points");
    m_points = new AiConPointNodeWidget(page, this, &m_crossSec.m_csContPoints, &m_crossSec.m_locParamTree, &m_format);
    right->Add(m_points, 10, wxEXPAND | wxALL, 5);
    addTitle(page, right, "Cross-Section Aux-Lines");
    // Works on the same contour point object as the point table above, so both edit one set of
    // data.
    m_lines = new AiConPointLineWidget(page, this, &m_crossSec.m_csContPoints, &m_crossSec.m_locParamTree, &m_format);
    right->Add(m_lines, 10, wxEXPAND | wxALL, 5);
    // The casts give the list a single element type; with four different widget classes the loop
    // would not compile.
    for (wxWindow* table : {static_cast<wxWindow*>(m_defTable), static_cast<wxWindow*>(m_localTable),
                            static_cast<wxWindow*>(m_points), static_cast<wxWindow*>(m_lines)})
        keepTableHeight(table);
    row->Add(right, 10, wxEXPAND);
    page->SetSizer(row);
}

// Needs buildGeneralPage to have run, since it takes the grid from m_points without a null check.
// The variable column is used three times; each sizer belongs to the row before the next one
// replaces it.
void AiEditCrossSec::buildDomainsPage(wxWindow* page) {
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxGrid* pointsGrid = m_points->getGrid();
    const int border = aiScale(5);

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    addTitle(page, column, "Outlines");
    m_outlines = new AiOutlineWidget(page, this, &m_crossSec.m_csOutlines, pointsGrid);
    column->Add(m_outlines, 10, wxEXPAND | wxALL, border);
    row->Add(column, 10, wxEXPAND);
    row->Add(verticalLine(page), 0, wxEXPAND);

    column = new wxBoxSizer(wxVERTICAL);
    addTitle(page, column, "Domains");
    m_domains = new AiCsDomainWidget(page, this, m_project, &m_crossSec);
    column->Add(m_domains, 10, wxEXPAND | wxALL, border);
    row->Add(column, 10, wxEXPAND);
    row->Add(verticalLine(page), 0, wxEXPAND);

    column = new wxBoxSizer(wxVERTICAL);
    addTitle(page, column, "Topology");
    m_topo = new AiTopoHintWidget(page, this, &m_crossSec.m_topoNodes, pointsGrid);
    column->Add(m_topo, 10, wxEXPAND | wxALL, border);
    row->Add(column, 10, wxEXPAND);

    sizer->Add(row, 10, wxEXPAND);
    page->SetSizer(sizer);
}

// Expects the working copy to be filled already. The parameters come before the points and lines
// that depend on them, and the changed flag is reset last, so that filling the tables does not
// count as an edit.
void AiEditCrossSec::loadSequence() {
    m_defTable->loadGrid();
    m_localTable->loadGrid();
    m_points->loadGrid();
    m_lines->loadGrid();
    m_outlines->showCurrentOutline();
    m_outlines->fillOutlineCombo();
    m_domains->showCurrentDomain();
    m_domains->fillDomainCombo();
    m_topo->showHints();
    updateCtrls(nullptr);
    if (m_frame)
        m_frame->setChanged(false);
}

// Drops edits that were not accepted by copying the item's section over them. Without a section
// the working copy is shown again as it is.
void AiEditCrossSec::loadData() {
    if (BICrossSec* section = itemCrossSec())
        m_crossSec = *section;
    loadSequence();
}

// The SOL-dependent parameters are resolved before the local ones, and both before the points and
// lines, so that each step works with the new values of the one before.
void AiEditCrossSec::storeData() {
    m_defTable->resolveFormulas();
    m_localTable->resolveFormulas();
    // With no outline selected there is nothing to write back; the same holds for the domain
    // below.
    if (m_outlines->currentOutline())
        m_outlines->storeCurrentOutline();
    if (m_domains->currentDomain())
        m_domains->storeCurrentDomain();
    m_topo->storeHints();
    m_points->resolveFormulas();
    m_lines->resolveFormulas();
    // Must follow every store above, since what a table hands over later would not reach the item.
    if (BICrossSec* section = itemCrossSec())
        *section = m_crossSec;
    if (m_node)
        m_node->recalcItem(true);
}

// Only the two parameter tables are cleared; the other tables keep what they show.
void AiEditCrossSec::clearResults() {
    m_localTable->clearResults();
    m_defTable->clearResults();
}
