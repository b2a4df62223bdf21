/*
 * Shows a list of sub-segments beside an editor for the current one, whose four notebook pages
 * each hold a grid for one kind of point. The editor works on a local copy: setSubSegment fills it
 * from the list item and loads the controls, storeSubSegment reads the grids into it and copies it
 * back. The list widget therefore stores before it selects, inserts, swaps or changes items and
 * reloads afterwards; otherwise edits would be lost or old values written back. Distances are
 * resolved when a grid is loaded and shown by cell colours, which are cleared once an input
 * changes.
 */
#include "edit/ai_segmentswidget.h"

#include "ai_colour.h"
#include "ai_diatab.h"
#include "ai_grideditors.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "edit/ai_choosers.h"
#include "edit/ai_formulafields.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"
#include "model/tn_paramtrees.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include <utility>

namespace {

const char* const kListName = "AiSegmentsWidgetName";
// Indexed by notebook page, like the titles and reports below, so the four orders must agree.
// gridChanged compares against these names to find the page whose colours need an update.
const char* const kGridNames[4] = {"BiSegCPPos", "BiSegXPPos", "BiSegRPPos", "BiSegSPPos"};
const char* const kPageTitles[4] = {"CP - control points", "XP - connection points", "RP - report points",
                                    "SP - setting out points"};
// The page buttons report the page's kind to the editor.
const char* const kPageReports[4] = {"segmentCP", "segmentXP", "segmentRP", "segmentSP"};

// Green marks a resolved distance or a used re-name, red a distance that failed, grey a cell whose
// own input does not count because the point is unused or takes the default.
const wxColour kGreen(200, 255, 200);
const wxColour kRed(255, 200, 200);
const wxColour kGrey(150, 150, 150);

// Columns of the CP and SP grid.
enum { kColName = 0, kColResult = 9 };
// Per face: used, default, distance, re-name.
int cspCol(int face, int field) {
    // Column 0 is the name, then come four columns per face: face 1, field 2 gives 1 + 4 + 2 = 7,
    // the E_Dist column. The label list in the grid's constructor has to keep this order.
    return 1 + 4 * face + field;
}

void readOnlyColumn(AiGrid* grid, int col) {
    wxGridCellAttr* attr = AiGrid::getColAttr(grid, col);
    attr->SetReadOnly(true);
    // SetColAttr takes over the reference to the attribute, so it is not released here.
    grid->SetColAttr(col, attr);
}

// Labels and sizes are assigned by position, so the list must not be longer than the column count
// given to the grid. Widths are unscaled and go through aiScale here.
void setColumns(AiGrid* grid, std::initializer_list<std::pair<const char*, int>> columns) {
    int col = 0;
    for (const auto& column : columns) {
        grid->SetColLabelValue(col, column.first);
        grid->SetColSize(col, aiScale(column.second));
        ++col;
    }
}

wxButton* addButton(wxWindow* parent, wxSizer* row, int id, const char* label, int width, const char* tip) {
    wxButton* button = new wxButton(parent, id, label, wxDefaultPosition, aiScaledRowSize(width, -2));
    button->SetToolTip(tip);
    row->Add(button, 0, wxALL, 1);
    return button;
}

wxString flagText(int flag) {
    return boolToText(flag != 0);
}

// A cell attribute of its own: wxGrid's SetCellBackgroundColour may change the cached merged attribute of the
// cell last looked up instead of the cell's, and the colour would not stick. The cells carry nothing else.
void setCellColour(wxGrid* grid, int row, int col, const wxColour& colour) {
    // The grid takes ownership of the attribute in SetAttr, which replaces the one the cell had
    // before.
    wxGridCellAttr* attr = new wxGridCellAttr;
    aiSetFixedBackground(attr, colour);
    grid->SetAttr(row, col, attr);
}

// A set check cell holds the text "1"; any other text, an empty cell included, reads as not set.
bool cellFlag(wxGrid* grid, int row, int col) {
    return grid->GetCellValue(row, col) == "1";
}

} // namespace

// ---- grids ------------------------------------------------------------------------------------------------------

AiSegCSPGrid::AiSegCSPGrid(wxWindow* parent, AiRemoteWindowBase* owner, BiSegPointDataArray* points,
                           const TNFormula* defDistance, TirNakParamTrees* values, const TNNumberFormat* format,
                           const char* gridName)
    : AiGrid(parent, wxID_ANY, owner, 0, 10, gridName), m_points(points), m_defDistance(defDistance), m_values(values),
      m_format(format), m_resultsReset(true) {
    setupAiGrid(this, false, false, true);
    setColumns(this, {{"Name", 50},
                      {"S_Used", 50},
                      {"S_Def.", 50},
                      {"S_Dist", 70},
                      {"S_ReName", 70},
                      {"E_Used", 50},
                      {"E_Def.", 50},
                      {"E_Dist", 70},
                      {"E_ReName", 70},
                      {"Result S|E", 100}});
    // Fields 0 and 1 of both faces are flags, which makes columns 1, 2, 5 and 6 check columns.
    for (int face = 0; face < 2; ++face)
        for (int field = 0; field < 2; ++field)
            setCheckColumn(cspCol(face, field), new AiGridCheckCellEditor(owner, gridName, wxString()));
    readOnlyColumn(this, kColName);
    readOnlyColumn(this, kColResult);
}

// Fills the table from the bound array, one row per point in array order, and then resolves the
// distances. The flag is dropped first because showResults may colour cells that a later
// resetResultColours has to whiten.
void AiSegCSPGrid::loadPoints() {
    m_resultsReset = false;
    BeginBatch();
    setSize(m_points->m_count, -1, false);
    for (int r = 0; r < m_points->m_count; ++r) {
        const BiSegPointData& point = m_points->m_points[r];
        SetCellValue(r, kColName, toWxString(point.m_name));
        for (int face = 0; face < 2; ++face) {
            const BiSegFaceData& f = point.m_face[face];
            SetCellValue(r, cspCol(face, 0), flagText(f.m_used));
            SetCellValue(r, cspCol(face, 1), flagText(f.m_isDef));
            SetCellValue(r, cspCol(face, 2), toWxString(f.m_dist.m_text));
            SetCellValue(r, cspCol(face, 3), toWxString(f.m_reName));
        }
    }
    readOnlyColumn(this, kColResult);
    EndBatch();
    showResults();
}

// Row r belongs to point r. When the row count differs from the array, the table does not show the
// array's present content, so nothing is copied. Name and result are read-only columns and are not
// written back.
void AiSegCSPGrid::storePoints() {
    if (GetNumberRows() != m_points->m_count || m_points->m_count <= 0)
        return;
    // The text in an open cell editor is not in the table yet; without this step the last input
    // would be missing from the stored points.
    if (IsCellEditControlEnabled())
        SaveEditControlValue();
    for (int r = 0; r < m_points->m_count; ++r)
        for (int face = 0; face < 2; ++face) {
            BiSegFaceData& f = m_points->m_points[r].m_face[face];
            f.m_used = cellFlag(this, r, cspCol(face, 0)) ? 1 : 0;
            f.m_isDef = cellFlag(this, r, cspCol(face, 1)) ? 1 : 0;
            // Just the formula's text is taken over. Its state and value are not touched here, so
            // they may belong to the earlier text until the distances are resolved again.
            f.m_dist.m_text = toAIString(GetCellValue(r, cspCol(face, 2)));
            f.m_reName = toAIString(GetCellValue(r, cspCol(face, 3)));
        }
}

// Resolves the distances of the array and shows them as text and colours. Without a valid
// parameter tree the cells are left as they are. The array is the source, not the cells, so
// unsaved cell edits have no influence.
void AiSegCSPGrid::showResults() {
    if (GetNumberRows() != m_points->m_count || !m_values || !m_values->m_validParamValueTree)
        return;
    TNResolveCount count;
    // Must run before the loop, which reads m_state and m_value of the distances.
    tnResolvePointDistances(*m_points, -1, *m_defDistance, m_values, nullptr, nullptr, count);
    BeginBatch();
    for (int r = 0; r < m_points->m_count; ++r) {
        AIString result;
        bool error = false;
        for (int face = 0; face < 2; ++face) {
            const BiSegFaceData& f = m_points->m_points[r].m_face[face];
            const int distCol = cspCol(face, 2);
            if (face == 1)
                result.append(" | ");
            // An unused face is no error: with 100 at the start and an unused end the text is "100
            // | unused", the end's distance cell turns grey and the result cell green.
            if (!f.m_used) {
                result.append("unused");
                setCellColour(this, r, distCol, kGrey);
                continue;
            }
            // A defaulted distance cell stays grey even when resolving fails, since its own text
            // is not at fault. The failure then shows in the result column alone, as "Error" on
            // red.
            if (f.m_isDef)
                setCellColour(this, r, distCol, kGrey);
            if (f.m_dist.m_state != TNParam_Ok) {
                result.append("Error");
                error = true;
                if (!f.m_isDef)
                    setCellColour(this, r, distCol, kRed);
            } else {
                result.append(tnFormatNumber(f.m_dist.m_value, *m_format));
                if (!f.m_isDef)
                    setCellColour(this, r, distCol, kGreen);
            }
        }
        SetCellValue(r, kColResult, toWxString(result));
        setCellColour(this, r, kColResult, error ? kRed : kGreen);
    }
    EndBatch();
}

// Whitens the cells once their results are out of date; the text in the result column stays. The
// flag makes repeated calls cheap: after the first one nothing is repainted until loadPoints runs
// again. Read-only settings survive because they belong to the column attributes.
void AiSegCSPGrid::resetResultColours() {
    if (m_resultsReset)
        return;
    BeginBatch();
    for (int r = 0; r < GetNumberRows(); ++r)
        for (int c = 0; c < GetNumberCols(); ++c)
            setCellColour(this, r, c, *wxWHITE);
    EndBatch();
    ForceRefresh();
    m_resultsReset = true;
}

AiSegPpGrid::AiSegPpGrid(wxWindow* parent, AiRemoteWindowBase* owner, BiSegPointDataArray* points, const char* gridName)
    : AiGrid(parent, wxID_ANY, owner, 0, 5, gridName), m_points(points) {
    setupAiGrid(this, false, false, true);
    setColumns(this, {{"Name", 50}, {"S_Used", 50}, {"S_ReName", 80}, {"E_Used", 50}, {"E_ReName", 80}});
    setCheckColumn(1, new AiGridCheckCellEditor(owner, gridName, wxString()));
    setCheckColumn(3, new AiGridCheckCellEditor(owner, gridName, wxString()));
    readOnlyColumn(this, 0);
}

// These points have no distance, so there is nothing to resolve: per face there is a flag in
// column 1 or 3 and a re-name in column 2 or 4.
void AiSegPpGrid::loadPoints() {
    BeginBatch();
    setSize(m_points->m_count, -1, false);
    for (int r = 0; r < m_points->m_count; ++r) {
        const BiSegPointData& point = m_points->m_points[r];
        SetCellValue(r, 0, toWxString(point.m_name));
        for (int face = 0; face < 2; ++face) {
            SetCellValue(r, 1 + 2 * face, flagText(point.m_face[face].m_used));
            SetCellValue(r, 2 + 2 * face, toWxString(point.m_face[face].m_reName));
        }
    }
    EndBatch();
    colourRenames();
}

void AiSegPpGrid::storePoints() {
    if (GetNumberRows() != m_points->m_count || m_points->m_count <= 0)
        return;
    // As in the other grid, an open editor has to hand over its text before the cells are read.
    if (IsCellEditControlEnabled())
        SaveEditControlValue();
    for (int r = 0; r < m_points->m_count; ++r)
        for (int face = 0; face < 2; ++face) {
            BiSegFaceData& f = m_points->m_points[r].m_face[face];
            f.m_used = cellFlag(this, r, 1 + 2 * face) ? 1 : 0;
            f.m_reName = toAIString(GetCellValue(r, 2 + 2 * face));
        }
}

// The flags are read from the cells, not from the array, so the colours follow a tick that has not
// been stored yet.
void AiSegPpGrid::colourRenames() {
    BeginBatch();
    for (int r = 0; r < GetNumberRows(); ++r)
        for (int face = 0; face < 2; ++face)
            setCellColour(this, r, 2 + 2 * face, cellFlag(this, r, 1 + 2 * face) ? kGreen : kGrey);
    EndBatch();
    ForceRefresh();
}

// ---- the current sub-segment ------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(AiSegmentsItemWidget, wxWindow)
    EVT_SIZE(AiSegmentsItemWidget::OnSize)
    EVT_BUTTON(wxID_ANY, AiSegmentsItemWidget::OnButton)
wxEND_EVENT_TABLE()
    // clang-format on

    AiSegmentsItemWidget::AiSegmentsItemWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNFormula* defCPDistance,
                                               TNFormula* defSPDistance, TirNakParamTrees* values,
                                               const TNNumberFormat* format, BISubSegList* list, TirNakProject* project)
    : wxWindow(parent, wxID_ANY), m_owner(owner), m_current(nullptr), m_list(list), m_project(project),
      m_title(nullptr, nullptr) {
    // The controls built here are bound to fields of m_local, not to a list item. Changing the
    // current sub-segment thus means assigning m_local and refreshing; no control has to be bound
    // anew.
    wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);
    aiAddTitledSeparator(&m_title, this, main, "Empty", 10, 2);

    wxBoxSizer* lengthRow = new wxBoxSizer(wxHORIZONTAL);
    lengthRow->Add(createAiBottomLabel(this, "Length"), 0, wxALIGN_CENTER_VERTICAL);
    m_length = new AiFormulaDoubleWidget(this, this, &m_local.m_lengthString, values, format, wxString(), 0);
    lengthRow->Add(m_length, 1, wxEXPAND);
    // The name "AiUnnamed" is the one setSubSegment passes to updateCtrls to refresh this check
    // box; the two must stay equal.
    lengthRow->Add(new AiCheckCtrl(this, this, "Variable", "AiUnnamed", &m_local.m_isVariableLength, -1), 0,
                   wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    main->Add(lengthRow, 0, wxEXPAND);
    main->Add(createAiInfoWindow(this, "Table colums named S_ mark Start and E_ mark End position on subsegment!", -1),
              0, wxEXPAND);

    wxNotebook* notebook = new wxNotebook(this, wxID_ANY);
    for (int page = 0; page < 4; ++page) {
        AiOnSizeWindow* pane = new AiOnSizeWindow(notebook);
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
        // Four consecutive ids per page, so page 2 starts at offset 8. OnButton gets page and
        // button back by division, which ties the ids to the page count and to four buttons a
        // page.
        const int first = AiSegmentsItem_FirstPageButton + 4 * page;
        addButton(pane, buttons, first, "All", 40, "Set 'used' for all points");
        addButton(pane, buttons, first + 1, "None", 40, "Set 'unused' for all points");
        addButton(pane, buttons, first + 2, "Name used", 90, "Set default re-names for all used points");
        addButton(pane, buttons, first + 3, "Name unnamed", 90,
                  "Set default re-names for all used and unrenamed points");
        sizer->Add(buttons, 0);
        // A page number is not used as an array index directly; tnSegPointKind translates it. The
        // address stays valid when m_local is assigned, as the array of kinds is a member of it.
        BiSegPointDataArray* points = &m_local.m_points[tnSegPointKind(page)];
        // The first and last page, CP and SP, have distances and need the grid with results; each
        // gets its own default distance.
        if (page == 0 || page == 3) {
            AiSegCSPGrid* grid = new AiSegCSPGrid(pane, this, points, page == 0 ? defCPDistance : defSPDistance, values,
                                                  format, kGridNames[page]);
            // The same grid is kept under two types: m_grids serves the sizer, m_pointGrids the
            // loading, storing and colouring calls.
            m_grids[page] = grid;
            m_pointGrids[page] = grid;
        } else {
            AiSegPpGrid* grid = new AiSegPpGrid(pane, this, points, kGridNames[page]);
            m_grids[page] = grid;
            m_pointGrids[page] = grid;
        }
        sizer->Add(m_grids[page], 1, wxEXPAND);
        pane->SetSizer(sizer);
        notebook->AddPage(pane, kPageTitles[page]);
    }
    main->Add(notebook, 1, wxEXPAND);
    SetSizer(main);
}

void AiSegmentsItemWidget::OnSize(wxSizeEvent&) {
    Layout();
}

wxString AiSegmentsItemWidget::getTitle() const {
    return m_title.second ? m_title.second->GetLabel() : wxString();
}

// Replaces what is shown without storing the previous state, so a caller who wants to keep edits
// calls storeSubSegment first. With null the local copy is emptied, the grids lose their rows and
// the widget is disabled.
void AiSegmentsItemWidget::setSubSegment(BiSubSegItem* subSeg) {
    m_current = subSeg;
    Enable(subSeg != nullptr);
    if (subSeg) {
        m_local = *subSeg;
    } else {
        m_local.m_name.clear();
        m_local.m_lengthString.reset();
        m_local.m_isVariableLength = 0;
        for (BiSegPointDataArray& points : m_local.m_points)
            points.resize(0);
    }
    // From here on the controls read m_local, which is why it is filled above.
    m_length->updateResult();
    updateCtrls("AiUnnamed");
    for (AiSegAnyPGrid* grid : m_pointGrids)
        grid->loadPoints();
    aiSetOptionalLabel(m_title, subSeg ? wxString("Current: ") + toWxString(subSeg->m_name) : wxString("Empty"));
}

// Two steps: the grids write their cells into m_local, then m_local as a whole replaces the list
// item, its name included. An item changed elsewhere must therefore be loaded again before the
// next store, or the change is undone.
void AiSegmentsItemWidget::storeSubSegment() {
    if (!m_current)
        return;
    for (AiSegAnyPGrid* grid : m_pointGrids)
        grid->storePoints();
    *m_current = m_local;
    m_length->updateResult();
}

void AiSegmentsItemWidget::clearResults() {
    m_length->clearResult();
    // The SP grid shows distances as the CP grid does; its results go stale the same way.
    m_pointGrids[0]->resetResultColours();
    m_pointGrids[3]->resetResultColours();
}

void AiSegmentsItemWidget::onPageButton(int page, int n) {
    if (!m_current)
        return;
    // The list functions take an index, while the widget knows its item by pointer. If the item is
    // not in the list, nothing is changed.
    int index = -1;
    for (int i = 0; i < m_list->m_count; ++i)
        if (m_list->at(i) == m_current)
            index = i;
    if (index < 0)
        return;
    // The list works on its own item, so pending edits must be in it first; the reload below would
    // otherwise discard them.
    storeSubSegment();
    const int kind = tnSegPointKind(page);
    // Buttons 0 and 1 set or clear the used flag, 2 and 3 set re-names; button 3 limits this to
    // points without one.
    if (n < 2) {
        m_list->setPointsUsed(kind, n == 0 ? 1 : 0, index);
    } else {
        const AIString label =
            m_project ? m_project->m_projSetting.m_pointLabels.m_label[TNPointLabels_Segments] : AIString();
        m_list->setPointRenames(kind, n == 3, index, label);
    }
    // Brings the changed item back into the local copy, or the next store would revert the change.
    // One grid is enough to reload, as the other kinds of points were not touched.
    m_local = *m_current;
    m_pointGrids[page]->loadPoints();
    if (m_owner)
        m_owner->paramChanged(kPageReports[page]);
}

void AiSegmentsItemWidget::OnButton(wxCommandEvent& event) {
    const int id = event.GetId();
    if (id >= AiSegmentsItem_FirstPageButton && id <= AiSegmentsItem_LastPageButton) {
        // Offset 9, for instance, is page 9 / 4 = 2 and button 9 % 4 = 1, the "None" button of the
        // RP page.
        const int offset = id - AiSegmentsItem_FirstPageButton;
        onPageButton(offset / 4, offset % 4);
    }
}

void AiSegmentsItemWidget::paramChanged(const char* name) {
    if (m_owner)
        m_owner->paramChanged(name);
}

// An edit makes the resolved distances on the CP and SP pages stale, so their colours go. On the
// XP and RP pages the colours depend on the flags alone and are set afresh.
void AiSegmentsItemWidget::gridChanged(const char* gridName) {
    if (isEqualText(gridName, kGridNames[0], 5000))
        m_pointGrids[0]->resetResultColours();
    else if (isEqualText(gridName, kGridNames[3], 5000))
        m_pointGrids[3]->resetResultColours();
    else if (isEqualText(gridName, kGridNames[1], 5000))
        m_pointGrids[1]->colourRenames();
    else if (isEqualText(gridName, kGridNames[2], 5000))
        m_pointGrids[2]->colourRenames();
    if (m_owner)
        m_owner->gridChanged(gridName);
}

// ---- the list of sub-segments -----------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(AiSegmentsWidget, wxWindow)
    EVT_SIZE(AiSegmentsWidget::OnSize)
    EVT_BUTTON(wxID_ANY, AiSegmentsWidget::OnButton)
wxEND_EVENT_TABLE()
    // clang-format on

    AiSegmentsWidget::AiSegmentsWidget(wxWindow* parent, AiRemoteWindowBase* owner, BISegments* segments,
                                       TirNakProject* project)
    : wxWindow(parent, wxID_ANY), m_owner(owner), m_list(&segments->m_subSegs), m_project(project), m_pointKind(0) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    m_listBox = new AiItemsListBox(this, this, wxSize(aiScale(100), -1));
    m_listBox->canRename = false;
    m_listBox->canInsert = true;
    m_listBox->canReplace = true;
    m_listBox->canPushUpDown = true;
    m_listBox->canEdit = true;
    left->Add(m_listBox, 1, wxEXPAND);
    left->AddSpacer(aiScale(10));
    // The heading does not change later, so the pair is local, unlike the item widget's title.
    AiTitledSeparator title(nullptr, nullptr);
    aiAddTitledSeparator(&title, this, left, "Manipulate", 10, 2);
    AIStringList kinds;
    // Same order as the notebook pages, because onManipulate hands the selection to tnSegPointKind
    // as a page number.
    for (const char* kind : {"CP Def.", "XP Def.", "RP Def.", "SP Def."})
        kinds.append(kind, -1);
    AiXmlComboBoxEdit* combo = new AiXmlComboBoxEdit(this, this, "selectIp", &kinds, &m_pointKind, -1);
    combo->ctrl()->SetToolTip("Manipulate all sub-segments of this type");
    left->Add(combo, 0, wxEXPAND);
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    addButton(this, buttons, AiSegments_All, "All", 45, "Set 'used' for all control points");
    addButton(this, buttons, AiSegments_None, "None", 45, "Set 'unused' for all control points");
    left->Add(buttons, 0);
    addButton(this, left, AiSegments_NameUsed, "Name used", 90, "Set default re-names for all used control points");
    addButton(this, left, AiSegments_NameUnnamed, "Name unnamed", 90,
              "Set default re-names for all used and unrenamed control points");
    left->AddSpacer(aiScale(5));
    row->Add(left, 0, wxEXPAND);

    // Without a project both pointers are null. The grids then stop at the missing values in
    // showResults before the format is dereferenced.
    TirNakParamTrees* values = project ? &project->m_paramTrees : nullptr;
    const TNNumberFormat* format = project ? &project->m_projSetting.m_dialogFormat : nullptr;
    // The item widget reports to the owner directly, not through this widget.
    m_itemWidget = new AiSegmentsItemWidget(this, owner, &segments->m_defCPDistance, &segments->m_defSPDistance, values,
                                            format, m_list, project);
    row->Add(m_itemWidget, 1, wxEXPAND);
    SetSizer(row);
    showCurrent();
}

void AiSegmentsWidget::OnSize(wxSizeEvent&) {
    Layout();
}

// Loads the list's current item over the local copy. Callers store beforehand if the edits are to
// survive.
void AiSegmentsWidget::showCurrent() {
    m_itemWidget->setSubSegment(m_list->current());
    m_listBox->refresh();
}

void AiSegmentsWidget::listChanged() {
    if (m_owner)
        m_owner->paramChanged("SubSegChanged_Name");
}

void AiSegmentsWidget::itemSelected(int index) {
    // Runs before the index is looked at, so edits are kept even when the selection becomes empty.
    m_itemWidget->storeSubSegment();
    BiSubSegItem* subSeg = m_list->at(index);
    if (!subSeg) {
        m_itemWidget->setSubSegment(nullptr);
        return;
    }
    // Selecting the shown item again needs no reload. The index alone would not do: after an empty
    // selection m_currentIndex keeps its value while the editor is blank, and the same item must
    // then be loaded.
    if (m_itemWidget->getSubSegment() && index == m_list->m_currentIndex)
        return;
    m_list->m_currentIndex = index;
    m_itemWidget->setSubSegment(subSeg);
}

void AiSegmentsWidget::getItems(wxArrayString& names, int& current) {
    for (int i = 0; i < m_list->m_count; ++i)
        names.Add(toWxString(m_list->at(i)->m_name));
    current = m_list->m_currentIndex;
}

void AiSegmentsWidget::editItem() {
    itemSelected(m_listBox->GetSelection());
}

void AiSegmentsWidget::addSubSegment(int index) {
    AIString name;
    if (!aiChooseItemName(&name, AIString(), m_project, ProjBaseItem_CrossSec))
        return;
    // Done after the choice, so cancelling changes nothing, and before showCurrent replaces the
    // local copy.
    m_itemWidget->storeSubSegment();
    BiSubSegItem* subSeg = m_list->insertNew(index);
    subSeg->m_name = name;
    subSeg->syncWithCS(m_project);
    showCurrent();
    listChanged();
}

void AiSegmentsWidget::cloneItem() {
    BiSubSegItem* shown = m_itemWidget->getSubSegment();
    if (!shown)
        return;
    // Stored first so that the copy contains the edits still in the grids. The list holds pointers
    // to its items, so `shown` remains usable after the insertion.
    m_itemWidget->storeSubSegment();
    BiSubSegItem* copy = m_list->insertNew(m_list->m_currentIndex + 1);
    *copy = *shown;
    showCurrent();
    listChanged();
}

void AiSegmentsWidget::deleteItem() {
    BiSubSegItem* shown = m_itemWidget->getSubSegment();
    const int index = m_list->m_currentIndex;
    if (!shown || !m_list->at(index))
        return;
    AIString question;
    question.appendFormat("Sure to delete item '%s'?", shown->m_name.text());
    if (!askAiYesNo(this, "Confirm delete", toWxString(question)))
        return;
    // Unsaved cell edits go with the deleted sub-segment.
    m_itemWidget->setSubSegment(nullptr);
    const int n = m_list->m_count;
    // The editor gave up its pointer to this item just before; had it kept it, the next store
    // would write to freed memory.
    delete m_list->m_items[index];
    for (int i = index; i + 1 < n; ++i)
        m_list->m_items[i] = m_list->m_items[i + 1];
    m_list->m_count = n - 1;
    if (m_list->m_count == 0) {
        m_list->clear();
    } else {
        // The successor moves into the gap and becomes current; after deleting the last item the
        // new last one does. With n = 3, index 2 becomes 1, while index 0 stays 0.
        const int current = index > n - 2 ? n - 2 : index;
        m_list->m_currentIndex = current < 0 ? 0 : current;
    }
    showCurrent();
    listChanged();
}

void AiSegmentsWidget::replaceItem() {
    BiSubSegItem* shown = m_itemWidget->getSubSegment();
    if (!shown)
        return;
    AIString name;
    if (!aiChooseItemName(&name, shown->m_name, m_project, ProjBaseItem_CrossSec) || name == shown->m_name)
        return;
    // The local copy still has the old name, so it is stored before the name changes, and
    // showCurrent reloads it afterwards. In the reverse order the store would bring the old name
    // back.
    m_itemWidget->storeSubSegment();
    shown->m_name = name;
    shown->syncWithCS(m_project);
    showCurrent();
    listChanged();
}

void AiSegmentsWidget::push(int step) {
    const int a = m_list->m_currentIndex;
    const int b = a + step;
    // At either end of the list the neighbour is missing and nothing moves. Otherwise the current
    // index follows the item: from 2 with step -1, entries 1 and 2 change places and 1 becomes
    // current.
    if (m_list->at(a) && m_list->at(b)) {
        m_itemWidget->storeSubSegment();
        std::swap(m_list->m_items[a], m_list->m_items[b]);
        m_list->m_currentIndex = b;
        showCurrent();
    }
    listChanged();
}

void AiSegmentsWidget::onManipulate(int id) {
    if (m_pointKind < 0 || m_pointKind > 3)
        return;
    // The change goes to the list items, so pending edits must be there before it and the editor
    // is reloaded after it.
    m_itemWidget->storeSubSegment();
    const AIString label =
        m_project ? m_project->m_projSetting.m_pointLabels.m_label[TNPointLabels_Segments] : AIString();
    const int kind = tnSegPointKind(m_pointKind);
    switch (id) {
        case AiSegments_All:
        case AiSegments_None:
            // The index -1 stands where the item widget's page buttons pass one item's index: here
            // the change applies to all sub-segments.
            m_list->setPointsUsed(kind, id == AiSegments_All ? 1 : 0, -1);
            break;
        default:
            m_list->setPointRenames(kind, id == AiSegments_NameUnnamed, -1, label);
            break;
    }
    showCurrent();
    if (m_owner)
        m_owner->gridChanged(kListName);
}

void AiSegmentsWidget::OnButton(wxCommandEvent& event) {
    const int id = event.GetId();
    // The range test relies on the four ids being consecutive, from "All" to "Name unnamed";
    // onManipulate treats those other than "All" and "None" as re-naming.
    if (id >= AiSegments_All && id <= AiSegments_NameUnnamed)
        onManipulate(id);
}
