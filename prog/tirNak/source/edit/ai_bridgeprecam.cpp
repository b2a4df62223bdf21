/*
 * Edits a bridge's pre-camber in place through a page of combo boxes, formula fields and a joint
 * table. Loading copies the formula texts from the bridge into the table, resolves them and
 * colours the cells; storing copies the texts back and updates the formula fields. Resolving works
 * on the bridge's formulas and not on the cell texts, so edits must be stored before they can
 * count. The table has no list of its own: row i stands for pre-camber row i, and both storing and
 * marking check that the counts agree.
 */
#include "edit/ai_bridgeprecam.h"

#include "ai_colour.h"
#include "ai_diatab.h"
#include "ai_layouthelpers.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "bridge/bibridges.h"
#include "edit/ai_formulafields.h"
#include "edit/ai_formulawidget.h"
#include "model/tn_log.h"
#include "model/tn_numberformat.h"
#include "model/tn_paramtrees.h"

#include <wx/button.h>
#include <wx/dc.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

const char* const kGridName = "AiBridgesPreCamGridName";
// Columns 0 to 2 describe the joint, 3 to 8 hold its six formulas and 9 their values. Formula k
// stands in column 3 + k, so DX is k = 0 and Joint gamma k = 5.
const int kFormulaCols = 6;
const int kFirstFormulaCol = 3;
const int kValueCol = 9;
// These three colours are used for both the column headers and the titles of the lines above the
// table, which ties each line of settings to its columns.
const wxColour kTranslationColour(100, 255, 100);
const wxColour kRotationColour(220, 255, 160);
const wxColour kJointColour(255, 255, 0);
const wxColour kFixedGrey(230, 230, 230);

struct Column {
    const char* header;
    int width;
};
// The texts DX, DY and DZ last only until setSystemLabels replaces them for the chosen input
// system.
const Column kColumns[10] = {{"Station", 60},     {"Seg.before", 70}, {"Seg.after", 70}, {"DX", 60},
                             {"DY", 60},          {"DZ", 60},         {"Rotation", 60},  {"Joint beta", 60},
                             {"Joint gamma", 70}, {"Value", 120}};

wxWindow* colouredTitle(wxWindow* parent, const wxString& text, const wxColour& colour) {
    wxWindow* label = createAiBottomLabel(parent, text);
    aiSetFixedBackground(label, colour);
    return label;
}

wxButton* addButton(wxWindow* parent, wxSizer* row, int id, const char* label, int width, const char* tip) {
    // A width of 0 or less becomes -1, which lets wxWidgets choose the button's own best width;
    // positive widths are scaled.
    wxButton* button = new wxButton(parent, id, label, wxDefaultPosition, wxSize(width > 0 ? aiScale(width) : -1, -1));
    button->SetToolTip(tip);
    aiKeepWhole(button);
    row->Add(button, 0, wxALIGN_CENTER_VERTICAL);
    return button;
}

wxStaticText* centredText(wxWindow* parent, const char* text) {
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxSize(aiScale(40), -1),
                            wxALIGN_CENTRE_HORIZONTAL);
}

} // namespace

// ---- header colours ---------------------------------------------------------------------------------------------

void CustomColumnHeaderRenderer::DrawBorder(const wxGrid&, wxDC& dc, wxRect& rect) const {
    // The transparent pen leaves out the outline, so the colour fills the whole cell. The
    // rectangle is not shrunk, so the label keeps the full area.
    dc.SetBrush(wxBrush(m_colour, wxBRUSHSTYLE_SOLID));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
}

CustomColumnHeadersProvider::CustomColumnHeadersProvider()
    : m_translation(kTranslationColour), m_rotation(kRotationColour), m_joint(kJointColour) {}

// Returns references to members, which stay valid as long as the provider lives. Columns 0 to 2
// and 9 fall through to the standard renderer. The numbers must follow any change to the column
// layout.
const wxGridColumnHeaderRenderer& CustomColumnHeadersProvider::GetColumnHeaderRenderer(int col) {
    if (col >= 3 && col <= 5)
        return m_translation;
    if (col == 6)
        return m_rotation;
    if (col == 7 || col == 8)
        return m_joint;
    return wxGridCellAttrProvider::GetColumnHeaderRenderer(col);
}

// ---- the grid ---------------------------------------------------------------------------------------------------

AiBridgesPreCamGrid::AiBridgesPreCamGrid(wxWindow* parent, AiRemoteWindowBase* owner, BIBridges* bridges,
                                         const TNNumberFormat* format)
    : AiGrid(parent, owner, wxID_ANY, 0, 10, kGridName), m_bridges(bridges), m_format(format), m_marksCleared(true) {
    // The table takes ownership of the provider. This must come before any SetColAttr, because
    // column attributes are stored in the provider and would be lost with the old one.
    GetTable()->SetAttrProvider(new CustomColumnHeadersProvider);
    setupAiGrid(this, false, false, true);
    SetColLabelSize(aiScale(20));
    SetRowLabelSize(aiScale(40));
    for (int c = 0; c < 10; ++c) {
        SetColLabelValue(c, kColumns[c].header);
        SetColSize(c, aiScale(kColumns[c].width));
    }
    for (int c = 0; c < 3; ++c) {
        wxGridCellAttr* attr = AiGrid::getColAttr(this, c);
        attr->SetReadOnly(true);
        aiSetFixedBackground(attr, kFixedGrey);
        SetColAttr(c, attr);
    }
    // Read-only like the first three, but without the fixed grey, since resolveAndMark shows
    // success or failure in this column's background.
    wxGridCellAttr* value = AiGrid::getColAttr(this, kValueCol);
    value->SetReadOnly(true);
    SetColAttr(kValueCol, value);
}

void AiBridgesPreCamGrid::fillGrid(TirNakParamTrees* projectValues, TirNakParamTrees* localValues) {
    const BridgePreCamber& pre = m_bridges->m_preCamber;
    // Sizing comes first: the cells must exist before they are filled, and resolveAndMark marks
    // nothing unless the row count matches.
    setSize(pre.m_count, -1, false);
    BeginBatch();
    for (int i = 0; i < pre.m_count; ++i) {
        const PreCamberRow& row = pre.m_rows[i];
        SetCellValue(i, 0, toWxString(tnFormatNumber(row.m_station, *m_format)));
        SetCellValue(i, 1, toWxString(row.m_segNamePre));
        SetCellValue(i, 2, toWxString(row.m_segNamePost));
        for (int k = 0; k < kFormulaCols; ++k)
            SetCellValue(i, kFirstFormulaCol + k, toWxString(row.m_formula[k].m_text));
    }
    EndBatch();
    resolveAndMark(projectValues, localValues);
    setSystemLabels();
}

// Only the formula texts go back; station and segment names are display text. The formulas' states
// and values are not renewed here, which takes a later resolveAndMark.
void AiBridgesPreCamGrid::getDataFromGrid() {
    BridgePreCamber& pre = m_bridges->m_preCamber;
    // With differing counts, row i could belong to another joint, so the check stands before the
    // first write.
    if (pre.m_count != GetNumberRows()) {
        aiLogMessage(TNLogLevel_Error,
                     "Error: AiBridgesPreCamGrid::getDataFromGrid %d rows for %d pre-camber joints, nothing stored",
                     GetNumberRows(), pre.m_count);
        return;
    }
    // Text in a cell still being edited is not yet in the table; without this step the last typed
    // formula would be missed.
    if (IsCellEditControlEnabled())
        SaveEditControlValue();
    for (int i = 0; i < pre.m_count; ++i)
        for (int k = 0; k < kFormulaCols; ++k)
            pre.m_rows[i].m_formula[k].m_text = toAIString(GetCellValue(i, kFirstFormulaCol + k));
}

void AiBridgesPreCamGrid::resolveAndMark(TirNakParamTrees* projectValues, TirNakParamTrees* localValues) {
    BridgePreCamber& pre = m_bridges->m_preCamber;
    // Resolving is done even if the grid does not match; just the marking below is skipped then,
    // and m_marksCleared keeps its value.
    pre.resolveFormulas(projectValues, localValues, nullptr, nullptr);
    if (pre.m_count != GetNumberRows())
        return;
    BeginBatch();
    for (int i = 0; i < pre.m_count; ++i) {
        // The six value texts are joined with " | ", failed formulas included, so the position in
        // the text always tells the formula. If DY alone fails, columns 4 and 9 turn red while 3
        // and 5 to 8 are white.
        AIString values;
        bool allResolved = true;
        for (int k = 0; k < kFormulaCols; ++k) {
            const TNFormula& f = pre.m_rows[i].m_formula[k];
            const bool ok = f.m_state == TNParam_Ok;
            allResolved = allResolved && ok;
            aiSetCellBackground(this, i, kFirstFormulaCol + k, ok ? *wxWHITE : kAiFormulaRed);
            if (k > 0)
                values.append(" | ");
            values.append(f.valueText(m_format));
        }
        SetCellValue(i, kValueCol, toWxString(values));
        aiSetCellBackground(this, i, kValueCol, allResolved ? kAiFormulaGreen : kAiFormulaRed);
    }
    EndBatch();
    ForceRefresh();
    // Arms clearMarks again, which otherwise returns at once.
    m_marksCleared = false;
}

// The flag makes repeated calls cheap, for instance one per edit. Colours go back to white but the
// text of the value column stays.
void AiBridgesPreCamGrid::clearMarks() {
    if (m_marksCleared)
        return;
    BeginBatch();
    for (int i = 0; i < GetNumberRows(); ++i)
        for (int c = kFirstFormulaCol; c <= kValueCol; ++c)
            aiSetCellBackground(this, i, c, *wxWHITE);
    EndBatch();
    ForceRefresh();
    m_marksCleared = true;
}

void AiBridgesPreCamGrid::setSystemLabels() {
    static const char* const kLabels[3][3] = {
        {"Easting", "Northing", "Global Z"}, {"Local X", "Local Y", "Local Z"}, {"Local X", "Local Y", "Global Z"}};
    // The number indexes the label rows in the order of the page's "System" combo box: 0 global, 1
    // local 3D, 2 local plan. System 2 takes X and Y locally but keeps the global Z. A number
    // outside 0 to 2 gives empty headers instead of reading past the table.
    const int system = m_bridges->m_preCamber.m_typeSystem;
    for (int k = 0; k < 3; ++k)
        SetColLabelValue(kFirstFormulaCol + k, system >= 0 && system <= 2 ? kLabels[system][k] : "");
}

// ---- the page ---------------------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(AiBridgesPreCamWidget, wxWindow)
    EVT_SIZE(AiBridgesPreCamWidget::OnSize)
wxEND_EVENT_TABLE()
    // clang-format on

    AiBridgesPreCamWidget::AiBridgesPreCamWidget(wxWindow* parent, AiRemoteWindowBase* owner, BIBridges* bridges,
                                                 const TNNumberFormat* format, TirNakParamTrees* projectValues,
                                                 TirNakParamTrees* localValues)
    : wxWindow(parent, wxID_ANY), m_projectValues(projectValues), m_localValues(localValues) {
    // A reference, not a copy: the controls below are handed the bridge's own members, so the
    // bridge must outlive the page.
    BridgePreCamber& pre = bridges->m_preCamber;
    wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);

    wxBoxSizer* misc = new wxBoxSizer(wxHORIZONTAL);
    misc->Add(createAiBottomLabel(this, "Misc."), 0, wxEXPAND);
    addButton(this, misc, AiBridgesPreCam_Sync, "Sync", 40, "Synchronize precamber");
    addButton(this, misc, AiBridgesPreCam_Resolve, "Resolve", 80, "Resolve precamber formulas");
    misc->AddSpacer(aiScale(5));
    main->Add(misc, 0, wxEXPAND);

    wxBoxSizer* system = new wxBoxSizer(wxHORIZONTAL);
    system->Add(colouredTitle(this, "Pre-camber", kTranslationColour), 0, wxEXPAND);
    system->Add(new wxStaticText(this, wxID_ANY, "System"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 2);
    // The order of the entries is the stored m_typeSystem value and must stay in step with the
    // labels in setSystemLabels.
    const wxString systems[] = {"Global", "Local axis 3D", "Local axis plan"};
    AiComboBoxCtrl* systemCombo =
        new AiComboBoxCtrl(this, owner, 3, systems, "typeSystem_name", &pre.m_typeSystem, 120);
    systemCombo->SetToolTip("Input coord.system: default global coordinates, \nLocal coordinates are based on (sec.) "
                            "axis system");
    system->Add(systemCombo, 0, wxEXPAND);
    system->Add(centredText(this, "Factor"), 0, wxALIGN_CENTER_VERTICAL);
    // The factor is given the project values, whereas the two YZ fields further down are given the
    // local ones.
    m_factor = new AiFormulaXYZWidget(this, owner, pre.m_factor, projectValues, format, 0);
    system->Add(m_factor, 1, wxEXPAND);
    main->Add(system, 0, wxEXPAND);

    wxBoxSizer* joint = new wxBoxSizer(wxHORIZONTAL);
    joint->Add(colouredTitle(this, "Joint Align.", kJointColour), 0, wxEXPAND);
    joint->Add(new wxStaticText(this, wxID_ANY, "Rotation"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 2);
    const wxString rotations[] = {"Default", "OnlyTrans"};
    AiComboBoxCtrl* rotCombo = new AiComboBoxCtrl(this, owner, 2, rotations, "transRot_Name", &pre.m_transRot, 120);
    rotCombo->SetToolTip("Rotation treatment with precamber offset");
    joint->Add(rotCombo, 0, wxEXPAND);
    joint->Add(centredText(this, "Pivot"), 0, wxALIGN_CENTER_VERTICAL);
    // Mind the member names: "Pivot" edits m_centOffset, while m_pivotPreCa belongs to "Rot.
    // Center".
    m_pivot = new AiFormulaYZWidget(this, owner, pre.m_centOffset, localValues, format, 0);
    joint->Add(m_pivot, 1, wxEXPAND);
    joint->AddSpacer(aiScale(20));
    addButton(this, joint, AiBridgesPreCam_LongLine, "Long-Line Rotation", 0, "Calculator to align joint faces");
    main->Add(joint, 0, wxEXPAND);

    wxBoxSizer* centre = new wxBoxSizer(wxHORIZONTAL);
    centre->Add(colouredTitle(this, "Rot. Center", kRotationColour), 0, wxEXPAND);
    m_rotCenter = new AiFormulaYZWidget(this, owner, pre.m_pivotPreCa, localValues, format, 0);
    centre->Add(m_rotCenter, 1, wxEXPAND);
    centre->AddSpacer(aiScale(5));
    addButton(this, centre, AiBridgesPreCam_Info, "? Pre-camber", 0, "Information on Pre-camber");
    main->Add(centre, 0, wxEXPAND);

    main->AddSpacer(aiScale(2));
    m_grid = new AiBridgesPreCamGrid(this, owner, bridges, format);
    // Room for a row under the labels: lower, the grid's scroll bars get less than they draw in.
    aiKeepRowsShown(m_grid, 1);
    // The grid is the one item with a share in the height, so it takes all that the lines above
    // leave.
    main->Add(m_grid, 1, wxEXPAND);
    SetSizer(main);
}

// The size event is not passed on; the sizer places the children anew for the new size.
void AiBridgesPreCamWidget::OnSize(wxSizeEvent&) {
    Layout();
}

// Shows the bridge's present state again. Filling the grid also resolves the formulas, so the
// project and local values must be ready by then.
void AiBridgesPreCamWidget::loadData() {
    m_grid->fillGrid(m_projectValues, m_localValues);
    m_factor->reload();
    m_pivot->reload();
    m_rotCenter->reload();
}

// The grid may refuse to store when its rows do not match the joints; the three formula fields are
// updated all the same. Nothing is resolved or marked anew here.
void AiBridgesPreCamWidget::storeData() {
    m_grid->getDataFromGrid();
    m_factor->updateResult(true);
    m_pivot->updateResult(true);
    m_rotCenter->updateResult(true);
}
