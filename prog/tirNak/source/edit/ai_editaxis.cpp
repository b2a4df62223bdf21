/*
 * Edits one axis item through a working copy, m_axis, whose members the controls and tables reach
 * by pointer. Loading copies the item's axis into m_axis and fills the widgets; storing resolves
 * the formulas, collects the lists, copies m_axis back and recalculates the item. The local
 * parameters come first in both directions, because the station formula and the station parameter
 * tree are worked out from their value tree. A change in the local parameter grid therefore clears
 * the results that depend on it until they are resolved again.
 */
#include "edit/ai_editaxis.h"

#include "ai_diatab.h"
#include "ai_layouthelpers.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "edit/ai_axislists.h"
#include "edit/ai_axistables.h"
#include "edit/ai_editframe.h"
#include "edit/ai_formulafields.h"
#include "edit/ai_paramswidget.h"
#include "edit/ai_projitemdata.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

namespace {

// Besides naming the grid, this is what gridChanged compares with to recognise an edit of the
// local parameters.
const char* const kLocalGridName = "AiParamsGeneralGridName";
const char* const kStaResultName = "AiEditAxisStaResult";

wxWindow* label(wxWindow* parent, const char* text) {
    return createAiBottomLabel(parent, wxGetTranslation(text));
}

} // namespace

// The axis is copied before buildLayout, since the layout picks its rows and pages by axis type,
// and loadSequence comes after it because it fills the widgets built there. Without a node or an
// axis the window works on a default m_axis.
AiEditAxis::AiEditAxis(AiEditFrame* frame, wxWindow* parent, AiProjItemData* node)
    : AiEditWindow(frame, parent), m_project(node ? node->getProject() : nullptr), m_axisType(0), m_localTable(nullptr),
      m_knees(nullptr), m_elems(nullptr), m_shear(nullptr), m_polygonTable(nullptr), m_stations(nullptr),
      m_sides(nullptr), m_params(nullptr), m_refDirZ(nullptr), m_notebook(nullptr), m_headerRows{nullptr, nullptr} {
    m_node = node;
    if (m_project)
        m_format = m_project->m_projSetting.m_dialogFormat;
    if (BIAxis* axis = itemAxis())
        m_axis = *axis;
    // Taken once: loadData refreshes m_axis but neither this type nor the pages chosen by it.
    m_axisType = m_axis.m_axisType;
    m_typeText = tnAxisTypeName(m_axisType);
    buildLayout();
    loadSequence();
    GetSizer()->SetSizeHints(this);
}

// Null when the node, its item or the item's axis is absent; callers then skip the copy and keep
// m_axis as it is.
BIAxis* AiEditAxis::itemAxis() const {
    return m_node && m_node->m_item ? m_node->m_item->m_biAxis : nullptr;
}

// Built for every axis type, even where the row stays hidden, because loadSequence reloads
// m_refDirZ without a null check.
wxSizer* AiEditAxis::buildPolygonRow() {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(label(this, "Station"), 0, wxEXPAND);
    AiCheckCtrl* byPlan = new AiCheckCtrl(this, this, wxGetTranslation("PlanView only"), "AiEditAxisPlanVSta",
                                          &m_axis.m_polygon.m_stationByPlanView, 100);
    byPlan->SetToolTip(wxGetTranslation("Station will be calculated by plan view only"));
    row->Add(byPlan, 0, wxEXPAND);
    row->Add(label(this, "RefDirZ"), 0, wxEXPAND);
    m_refDirZ = new AiFormulaXYZWidget(this, this, m_axis.m_refDirZ, &m_axis.m_localParamTree, &m_format, 0);
    row->Add(m_refDirZ, 10, wxEXPAND);
    return row;
}

void AiEditAxis::buildLayout() {
    wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);
    main->AddSpacer(5);

    wxBoxSizer* typeRow = new wxBoxSizer(wxHORIZONTAL);
    typeRow->Add(label(this, "Type"), 0, wxEXPAND);
    typeRow->Add(new AiLabelCtrl(this, this, "AiEditAxisAxisType", &m_typeText, false, 150), 0, wxEXPAND);
    typeRow->Add(label(this, "Misc."), 0, wxEXPAND);
    wxButton* resolve = new wxButton(this, kAiEditAxisResolveId, wxGetTranslation("Resolve"), wxDefaultPosition,
                                     aiScaledRowSize(-1, -2));
    resolve->SetToolTip(wxGetTranslation("Resolve header formulas"));
    typeRow->Add(resolve, 0, wxEXPAND);
    main->Add(typeRow, 0, wxEXPAND);

    wxBoxSizer* stationRow = new wxBoxSizer(wxHORIZONTAL);
    stationRow->Add(label(this, "Station"), 0, wxEXPAND);
    const wxString kinds[] = {"StartUp", "StartDown", "EndUp", "EndDown"};
    stationRow->Add(
        new AiComboBoxCtrl(this, this, 4, kinds, "AiEditAxisStaPosType", &m_axis.m_stationData.m_offsetKind, 150), 0,
        wxEXPAND);
    stationRow->Add(label(this, "Ref.Station"), 0, wxEXPAND);
    stationRow->Add(
        new AiLabelCtrl(this, this, "AiEditAxisStaFormula", &m_axis.m_stationData.m_offset.m_text, true, 100), 10,
        wxEXPAND);
    stationRow->Add(new AiLabelCtrl(this, this, kStaResultName, &m_stationResult, false, 100), 0, wxEXPAND);
    main->Add(stationRow, 0, wxEXPAND);
    m_headerRows[0] = stationRow;

    // The 3D polygon's own settings are shown for the axes that use them.
    m_headerRows[1] = buildPolygonRow();
    main->Add(m_headerRows[1], 0, wxEXPAND);
    main->Show(m_headerRows[1], m_axisType == BIAxisType_Polygon);

    wxBoxSizer* body = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    addLabelledLine(this, left, wxGetTranslation("Local Parameters"), 10, 2);
    TirNakParamTrees* projectValues = m_project ? &m_project->m_paramTrees : nullptr;
    // The widgets get addresses inside m_axis. Assigning a whole axis to m_axis later changes the
    // values behind these addresses, not the addresses, so the widgets need reloading but not
    // rebuilding.
    m_localTable = new AiParamsGeneralWidget(this, this, &m_axis.m_localParamTable, projectValues,
                                             &m_axis.m_localParamTree, &m_format, kLocalGridName, false, false);
    left->Add(m_localTable, 10, wxEXPAND | wxALL, 5);
    body->Add(left, 10, wxEXPAND | wxALL, 5);

    m_notebook = new wxNotebook(this, 6000, wxDefaultPosition, wxDefaultSize, wxNB_TOP);
    // The type decides the leading pages: PlanShear gives PlanView and Elevation, PlanElem gives
    // PlanElems and Elevation, Polygon gives Polygon alone. The pointers of pages not created stay
    // null, which is why the loops over the tables test each one. The last three pages exist for
    // every type.
    if (m_axisType == BIAxisType_PlanShear) {
        m_knees = new AiAxisPlanViewKEKneesWidget(m_notebook, this, &m_axis.m_planView.m_knees, &m_axis, &m_format);
        m_notebook->AddPage(m_knees, wxGetTranslation("PlanView"));
    }
    if (m_axisType == BIAxisType_PlanElem) {
        m_elems = new AiAxisPlanViewElemsWidget(m_notebook, this, &m_axis.m_planView.m_elems, &m_axis, &m_format);
        m_notebook->AddPage(m_elems, wxGetTranslation("PlanElems"));
    }
    if (m_axisType == BIAxisType_PlanShear || m_axisType == BIAxisType_PlanElem) {
        m_shear = new AiAxisShearPlanWidget(m_notebook, this, &m_axis.m_shearPlan, &m_axis, &m_format);
        m_notebook->AddPage(m_shear, wxGetTranslation("Elevation"));
    }
    if (m_axisType == BIAxisType_Polygon) {
        m_polygonTable = new AiAxisPolygonWidget(m_notebook, this, &m_axis.m_polygon, &m_axis, &m_format);
        m_notebook->AddPage(m_polygonTable, wxGetTranslation("Polygon"));
    }
    m_stations =
        new AiAxisStationPosWidget(m_notebook, this, &m_axis.m_stationData.m_stationPositions, &m_axis, &m_format);
    m_notebook->AddPage(m_stations, wxGetTranslation("Axis Points"));
    // Unlike the other pages this one also receives the station parameter tree, which loadSequence
    // has to prepare before the list is loaded.
    m_sides =
        new AiAxisSideWidget(m_notebook, this, &m_axis.m_sideList, &m_axis, &m_axis.m_stationParamTree, &m_format);
    m_notebook->AddPage(m_sides, wxGetTranslation("Sec.Axes"));
    m_params = new AiAxisParamsWidget(m_notebook, this, &m_axis.m_paramList, &m_axis, &m_format);
    m_notebook->AddPage(m_params, wxGetTranslation("Axes Params"));
    body->Add(m_notebook, 20, wxEXPAND | wxALL, 5);
    main->Add(body, 10, wxEXPAND | wxALL, 5);
    SetSizer(main);
}

// Fills the widgets from m_axis in order of dependence: local parameters, formula tables, station
// tree, side list, station result.
void AiEditAxis::loadSequence() {
    m_refDirZ->reload();
    m_localTable->loadGrid();
    AiFormulaWidget* tables[] = {m_knees, m_elems, m_shear, m_polygonTable, m_stations};
    for (AiFormulaWidget* table : tables)
        if (table)
            table->loadGrid();
    m_params->loadList();
    // The station tree starts as a copy of the local one and then gets the values for station 0.0
    // added, so the copy must follow the loading of the local table.
    m_axis.m_stationParamTree.copyFrom(m_axis.m_localParamTree);
    // Values at stations hold only when the local values do.
    const bool entered = m_axis.buildParamValueTreeWithStaPos(&m_axis.m_stationParamTree, 0.0, 0);
    // Both conditions count: if the station values were entered but the local tree is invalid, the
    // station tree is marked invalid too.
    m_axis.m_stationParamTree.m_validParamValueTree = entered && m_axis.m_localParamTree.m_validParamValueTree;
    m_sides->loadList();
    updateStationResult();
    updateCtrls(nullptr);
    // Done last, so that a change mark set while the widgets were being filled does not remain.
    if (m_frame)
        m_frame->setChanged(false);
}

// Replaces the working copy with the item's axis, dropping edits not yet stored; without an axis
// the widgets are just filled again from m_axis.
void AiEditAxis::loadData() {
    if (BIAxis* axis = itemAxis())
        m_axis = *axis;
    loadSequence();
}

// Local parameters are resolved first because the formulas after them use their values. The side
// and parameter lists must be stored before the copy to the item, or their last edits would be
// left out of it.
void AiEditAxis::storeData() {
    m_localTable->resolveFormulas();
    updateStationResult();
    AiFormulaWidget* tables[] = {m_knees, m_elems, m_shear, m_polygonTable, m_stations};
    for (AiFormulaWidget* table : tables)
        if (table)
            table->resolveFormulas();
    m_sides->storeList();
    m_params->storeList();
    if (BIAxis* axis = itemAxis())
        *axis = m_axis;
    // Follows the copy, so the recalculation sees the new axis.
    if (m_node)
        m_node->recalcItem(true);
}

// Clears what was computed from the local parameters but leaves the local table's own results. The
// side and parameter lists are not touched.
void AiEditAxis::clearTableResults() {
    AiFormulaWidget* tables[] = {m_knees, m_elems, m_shear, m_polygonTable, m_stations};
    for (AiFormulaWidget* table : tables)
        if (table)
            table->clearResults();
    m_stationResult.clear();
    updateCtrls(kStaResultName);
}

void AiEditAxis::clearResults() {
    m_localTable->clearResults();
    clearTableResults();
}

// Resolves the header only; the formula tables are resolved in storeData.
void AiEditAxis::onCommand(wxCommandEvent& event) {
    if (event.GetId() == kAiEditAxisResolveId)
        updateStationResult();
}

// An edit in the knees table, for example, only marks the window changed, while one in the local
// grid also empties the dependent results. A null name counts as some other grid.
void AiEditAxis::gridChanged(const char* gridName) {
    if (gridName && strncmp(gridName, kLocalGridName, 5000) == 0)
        clearTableResults();
    markChanged();
}

// The result shows one of three texts: the formatted value, the name of the formula's state if
// resolving did not end in TNParam_Ok, or "Invalid Params" if the local tree is not valid. In the
// last case the formula is not resolved at all, so its state stays from before.
void AiEditAxis::updateStationResult() {
    if (m_axisType == BIAxisType_Polygon)
        m_refDirZ->updateResult(true);
    TNFormula& reference = m_axis.m_stationData.m_offset;
    if (m_axis.m_localParamTree.m_validParamValueTree) {
        reference.resolve(&m_axis.m_localParamTree, nullptr, "", nullptr);
        m_stationResult = reference.m_state != TNParam_Ok ? AIString(tnParamStateName(reference.m_state))
                                                          : reference.valueText(&m_format);
    } else {
        m_stationResult = "Invalid Params";
    }
    updateCtrls(kStaResultName);
}
