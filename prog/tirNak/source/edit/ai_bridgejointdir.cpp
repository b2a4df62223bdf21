/*
 * Moves text rows between the caller's data, an input grid and a calculator, and guards the result
 * with a state flag. The constructor copies the rows, createControls puts them in the grid, and
 * from then on the grid holds the working copy until acceptDialog reads it back. Calculation reads
 * the grid, writes directions into its last three columns and angles into a second grid. The cell
 * menu asks the same calculator for its names, so what it offers comes from the bridge being
 * calculated. Reported edits of the input grid put the flag back to stale.
 */
#include "edit/ai_bridgejointdir.h"

#include "ai_colour.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_wxstring.h"
#include "edit/ai_formulawidget.h"
#include "edit/ai_globalitems.h"
#include "model/tn_log.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>

namespace {

const wxColour kFixedGrey(230, 230, 230);
// Columns 0 to 5 are input text and go to and from JointDirData; columns 6 to 8 hold calculated
// directions and are not read back.
const int kInputCols = 9;
const int kTextCols = 6;

wxButton* addButton(wxWindow* parent, wxSizer* row, int id, const char* label, const char* tip) {
    wxButton* button = new wxButton(parent, id, label, wxDefaultPosition, wxSize(-1, aiScale(20)));
    button->SetToolTip(tip);
    row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    return button;
}

// The name dialog takes an AIStringList, so the names are copied over in the same order.
AIStringList toList(const std::vector<AIString>& names) {
    AIStringList list;
    for (const AIString& name : names)
        list.append(name, -1);
    return list;
}

} // namespace

// ---- the input grid ---------------------------------------------------------------------------------------------

AiSetJointDirGrid::AiSetJointDirGrid(wxWindow* parent, AiRemoteWindowBase* owner, const AiJointDirCalc* calc)
    : AiGrid(parent, owner, wxID_ANY, 0, kInputCols, "AiSetJointDirGrid"), m_calc(calc) {
    setupAiGrid(this, true, false, true);
    const struct {
        const char* header;
        int width;
    } cols[kInputCols] = {{"SegFace A", 120}, {"CP A", 80}, {"SegFace B", 120}, {"CP B", 80}, {"Joint A", 180},
                          {"Joint B", 180},   {"DirX", 80}, {"DirY", 80},       {"DirZ", 80}};
    for (int c = 0; c < kInputCols; ++c) {
        SetColLabelValue(c, cols[c].header);
        SetColSize(c, aiScale(cols[c].width));
    }
    // A fresh attribute is needed for each column because SetColAttr takes over the reference it
    // is given.
    for (int c = kTextCols; c < kInputCols; ++c) {
        wxGridCellAttr* attr = new wxGridCellAttr;
        attr->SetReadOnly(true);
        aiSetFixedBackground(attr, kFixedGrey);
        SetColAttr(c, attr);
    }
}

// The list is emptied first, so a false return also leaves no names from an earlier cell.
bool AiSetJointDirGrid::menuNames(int row, int col, std::vector<AIString>* names) const {
    names->clear();
    if (row < 0 || row >= GetNumberRows())
        return false;
    switch (col) {
        case AiJointDirCol_FaceA:
        case AiJointDirCol_FaceB:
            *names = m_calc->faceNames();
            return true;
        case AiJointDirCol_PointA:
        case AiJointDirCol_PointB:
            // The face stands one column to the left of its control point: column 1 reads column
            // 0, column 3 reads column 2. The choice therefore follows the face text now in the
            // row.
            m_calc->controlPointNames(toAIString(GetCellValue(row, col - 1)), names);
            return true;
        case AiJointDirCol_JointA:
        case AiJointDirCol_JointB:
            *names = m_calc->jointNames();
            return true;
        default:
            return false;
    }
}

// The names are kept in m_menuNames because the later command carries just an id, which
// handleMenuCommand turns back into an index. Nothing is added, not even the separator, when the
// cell has no names.
void AiSetJointDirGrid::appendCellMenuItems(wxMenu* menu) {
    if (!menuNames(m_menuRow, m_menuCol, &m_menuNames) || m_menuNames.empty())
        return;
    menu->AppendSeparator();
    // With 45 names the entries get ids 6011 to 6040 and "... all options" gets 6041. Raising
    // kJointDirMenuNames without moving the last id would make the two overlap.
    const int shown = std::min(kJointDirMenuNames, static_cast<int>(m_menuNames.size()));
    for (int i = 0; i < shown; ++i)
        menu->Append(AiSetJointDirGrid_FirstName + i, toWxString(m_menuNames[i]));
    if (shown == kJointDirMenuNames)
        menu->Append(AiSetJointDirGrid_AllOptions, "... all options");
}

// True means the id belongs to this grid, even if no cell was changed, as after a cancelled
// dialog. Other ids return false and are left to the caller.
bool AiSetJointDirGrid::handleMenuCommand(wxCommandEvent& event) {
    const int id = event.GetId();
    if (id < AiSetJointDirGrid_FirstName || id > AiSetJointDirGrid_AllOptions)
        return false;
    // The row is checked again since the grid may have shrunk after the menu was built.
    if (m_menuRow < 0 || m_menuRow >= GetNumberRows())
        return true;
    AIString chosen;
    if (id == AiSetJointDirGrid_AllOptions) {
        const AIStringList list = toList(m_menuNames);
        const AIString current = toAIString(GetCellValue(m_menuRow, m_menuCol));
        if (!chooseAiItem(this, &chosen, &list, &current, "Choose Name", "Choose Name"))
            return true;
    } else {
        // Id 6013 gives index 2, the third name of the kept list.
        const size_t index = static_cast<size_t>(id - AiSetJointDirGrid_FirstName);
        if (index >= m_menuNames.size())
            return true;
        chosen = m_menuNames[index];
    }
    SetCellValue(m_menuRow, m_menuCol, toWxString(chosen));
    // SetCellValue sends no cell-changed event in wxGrid, so the change has to be reported by
    // hand.
    notifyGridChanged(this);
    return true;
}

// ---- the dialog -------------------------------------------------------------------------------------------------

AiBridegJointDirDialog::AiBridegJointDirDialog(wxWindow* parent, const wxString& title, AiSizePos* record,
                                               const BIBridges* bridge, const JointDirData& rows)
    : AiModalSizePosDialog(parent, title, record, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_calc(*bridge),
      m_state(AiBridegJointDir_New), m_input(nullptr), m_angles(nullptr) {
    m_rows = rows;
}

// The grid gets a pointer to m_calc, which the constructor has already built from the bridge. Rows
// are sized before their cells are written, as wxGrid accepts only existing cells.
void AiBridegJointDirDialog::createControls(wxSizer* mainSizer) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    addButton(this, row, AiBridegJointDir_Paste, "Paste", "Paste Entire Table from clipboard");
    addButton(this, row, AiBridegJointDir_Resize, "Resize", "Resize table");
    mainSizer->Add(row, 0, wxEXPAND | wxALL, 5);
    for (const char* line :
         {"Use cell context menu to fill data!", "Set direction by selected 'SegFace A'/'CP A' and 'SegFace B'/'CP B'",
          "Face perpendicular to direction between 'Joint A' and 'Joint B'",
          "Unity direction vector DirX/Y/Z (past 'Calculate')"})
        mainSizer->Add(createAiInfoWindow(this, line, -1), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    m_input = new AiSetJointDirGrid(this, this, &m_calc);
    m_input->setSize(m_rows.m_count, -1, false);
    for (int r = 0; r < m_rows.m_count; ++r)
        for (int c = 0; c < kTextCols; ++c)
            m_input->SetCellValue(r, c, toWxString(m_rows.m_records[r].m_text[c]));
    mainSizer->Add(m_input, 20, wxEXPAND | wxALL, 5);

    row = new wxBoxSizer(wxHORIZONTAL);
    addButton(this, row, AiBridegJointDir_Calculate, "Calculate", "Calculate joint angles beta gamma");
    mainSizer->Add(row, 0, wxEXPAND | wxALL, 5);

    AiTitledSeparator separator;
    aiAddTitledSeparator(&separator, this, mainSizer, "Joint angles to apply", 10, 2);
    // One row per joint of the bridge, in the calculator's order; calculate relies on this order
    // when it fills in the angles.
    const int joints = m_calc.jointCount();
    m_angles = new AiGrid(this, this, wxID_ANY, joints, 3, "aiGridAngles");
    setupAiGridReadOnly(m_angles);
    const struct {
        const char* header;
        int width;
    } cols[3] = {{"Joint", 180}, {"beta", 120}, {"gamma", 120}};
    for (int c = 0; c < 3; ++c) {
        m_angles->SetColLabelValue(c, cols[c].header);
        m_angles->SetColSize(c, aiScale(cols[c].width));
        wxGridCellAttr* attr = new wxGridCellAttr;
        aiSetFixedBackground(attr, kFixedGrey);
        m_angles->SetColAttr(c, attr);
    }
    for (int j = 0; j < joints; ++j)
        m_angles->SetCellValue(j, 0, toWxString(m_calc.jointNames()[j]));
    m_angles->SetMinSize(aiScaledSize(200, 200));
    mainSizer->Add(m_angles, 50, wxEXPAND | wxALL, 5);
}

void AiBridegJointDirDialog::onOtherButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case AiBridegJointDir_Calculate:
            calculate();
            break;
        case AiBridegJointDir_Paste:
            paste();
            break;
        case AiBridegJointDir_Resize:
            resize();
            break;
        default:
            break;
    }
}

// Resizes the target to the grid's row count first, so rows it held beyond that are dropped and
// the six texts of each remaining row are overwritten.
void AiBridegJointDirDialog::rowsFromGrid(JointDirData* rows) const {
    rows->resize(m_input->GetNumberRows());
    for (int r = 0; r < rows->m_count; ++r)
        for (int c = 0; c < kTextCols; ++c)
            rows->m_records[r].m_text[c] = toAIString(m_input->GetCellValue(r, c));
}

bool AiBridegJointDirDialog::calculate() {
    // Stale until the very end, so every early return leaves OK blocked.
    m_state = AiBridegJointDir_Stale;
    JointDirData rows;
    rowsFromGrid(&rows);
    AiJointDirResult result;
    const AiJointDirStatus status = m_calc.calculate(rows, &result);
    m_input->BeginBatch();
    // Directions are written before the status is looked at, so whatever rows the calculator did
    // deliver are shown even when it reports an error.
    for (size_t r = 0; r < result.m_dirs.size(); ++r) {
        const AiPoint3D& d = result.m_dirs[r];
        const double parts[3] = {d.x, d.y, d.z};
        for (int k = 0; k < 3; ++k) {
            AIString text;
            // Six significant digits: 0.70710678 is shown as 0.707107. The angles come from the
            // unrounded result, not from this text.
            text.appendFormat("%lg", parts[k]);
            m_input->SetCellValue(static_cast<int>(r), kTextCols + k, toWxString(text));
        }
    }
    m_input->EndBatch();
    if (status != AiJointDir_Ok) {
        showAiMessage(this, "Error Occured!", toWxString(result.m_error));
        return false;
    }
    AiJointDirCalc::resultLines(result, &m_resultLines);
    int row = 0;
    m_angles->BeginBatch();
    // Line n belongs to joint n. The loop ends with the shorter of the two, so surplus lines are
    // not written outside the grid.
    for (const AIStringListItem* line = m_resultLines.first(); line && row < m_angles->GetNumberRows();
         line = line->next, ++row) {
        AIString beta, gamma;
        aiFirstTwoWords(line->text, &beta, &gamma);
        m_angles->SetCellValue(row, 1, toWxString(beta));
        m_angles->SetCellValue(row, 2, toWxString(gamma));
    }
    m_angles->EndBatch();
    m_state = AiBridegJointDir_Valid;
    return true;
}

bool AiBridegJointDirDialog::paste() {
    int rows = 0;
    int cols = 0;
    AIString** table = nullptr;
    if (!readAiClipboardTable(&rows, &cols, &table)) {
        aiLogMessage(TNLogLevel_Warning, "getTableFromClipboard: no valid data in clipboard");
        return false;
    }
    // The table is already allocated here, so both branches must reach freeAiClipCells below.
    const bool usable = rows >= 1;
    if (!usable) {
        aiLogMessage(TNLogLevel_Warning, "getTableFromClipboard: cbMaxRow < 1, does not make sense");
    } else {
        m_input->BeginBatch();
        m_input->setSize(rows, -1, true);
        // A table of 4 columns fills columns 0 to 3 and empties 4 to 8; from one of 11 columns the
        // last two are ignored. Old directions are thus overwritten too.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < kInputCols; ++c)
                m_input->SetCellValue(r, c, c < cols ? toWxString(table[r][c]) : wxString());
        m_input->EndBatch();
        AiGrid::notifyGridChanged(m_input);
    }
    freeAiClipCells(rows, table);
    return usable;
}

bool AiBridegJointDirDialog::resize() {
    return aiResizeGridRows(this, m_input, "Resize Rows");
}

bool AiBridegJointDirDialog::acceptDialog() {
    // A new dialog is refused like a stale one, so rows handed in by the caller also need one
    // calculation before they can be accepted.
    if (m_state != AiBridegJointDir_Valid) {
        showAiMessage(this, "No valid data available!", "Please calculate data befor accepting dialog!");
        return false;
    }
    rowsFromGrid(&m_rows);
    return true;
}

void AiBridegJointDirDialog::gridChanged(const char* gridName) {
    // The null test covers calls made before createControls has built the grid. The name test
    // keeps changes of the angle grid from spoiling a valid state.
    if (m_input && m_input->getName() == gridName)
        m_state = AiBridegJointDir_Stale;
}

void AiBridegJointDirDialog::gridRowsChanged(const char* gridName) {
    gridChanged(gridName);
}
