/*
 * Leads through three tables in one dialog and one grid: segments with control points, joints,
 * then casting sequences. Each OK runs validate, which reads the current table into m_data and
 * rebuilds the grid for the next step, and only the third step lets the dialog accept. The steps
 * run forward only, because each table is built or checked from what the earlier ones left in
 * m_data.
 */
#include "frame/lv_cloudnewdialog.h"

#include "ai_cliptext.h"
#include "ai_colour.h"
#include "ai_grid.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_wxstring.h"
#include "frame/lv_tabularinput.h"
#include "setup/cy_gridtable.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

const wxColour kCurrentStep(255, 150, 150);
const wxColour kOtherStep(150, 150, 150);
const wxColour kKeyGrey(230, 230, 230);

const char* const kStepLabels[3] = {"Insert segments controlpoint coordinates ", "Correct joint position and system",
                                    "Define casting sequences by start and end segment index"};
const char* const kPasteTitle = "Error on pasting!";

} // namespace

// Only the number of digits and the type of units are taken over from the project; the dialog's
// other settings do not follow it.
LVCloudNewDialog::LVCloudNewDialog(wxWindow* parent, const CYSettings& projectSettings)
    : AiModalDialogBase(parent, _("Tabular segment and control point input"), AI_DIALOG_OK | AI_DIALOG_CANCEL) {
    m_settings.NumberOfDigits = projectSettings.NumberOfDigits;
    m_settings.TypeOfUnits = projectSettings.TypeOfUnits;
}

void LVCloudNewDialog::createControls(wxSizer* mainSizer) {
    const int border = aiScale(2);
    wxBoxSizer* units = new wxBoxSizer(wxHORIZONTAL);
    units->Add(new wxStaticText(this, wxID_ANY, _("Units")), 0, wxALL, border);
    units->Add(new wxStaticText(this, wxID_ANY, toWxString(cyUnitsLabel(m_settings.TypeOfUnits))), 0, wxALL, border);
    mainSizer->Add(units, 0, wxEXPAND);
    mainSizer->Add(createAiInfoWindow(
                       this, _("Input is required for 3 steps, see flashed line below. Proceed with button 'Ok'"), -1),
                   0, wxEXPAND | wxALL, border);
    for (int i = 0; i < 3; ++i) {
        m_labels[i] = new wxStaticText(this, wxID_ANY, wxGetTranslation(kStepLabels[i]), wxDefaultPosition,
                                       aiScaledSize(300, -1));
        mainSizer->Add(m_labels[i], 0, wxALL, border);
    }
    highlightStep(0);

    wxBoxSizer* area = new wxBoxSizer(wxHORIZONTAL);
    // Hidden until the casting sequence step, where it lists the segment indices the user needs
    // for the table.
    m_info = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
    m_info->Hide();
    area->Add(m_info, 20, wxEXPAND | wxALL, border);
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_resize = new wxButton(this, LVCloudNewButton_Resize, _("Resize"));
    m_resize->SetToolTip(_("Set number of rows"));
    m_paste = new wxButton(this, LVCloudNewButton_Paste, _("Paste"));
    m_paste->SetToolTip(_("Paste entire table from clipboard"));
    buttons->Add(m_resize, 0, wxALL, border);
    buttons->Add(m_paste, 0, wxALL, border);
    column->Add(buttons, 0);
    m_grid = new AiGrid(this, wxID_ANY, this, 0, kLvSegmentTableCols, "Tac_Grid_Name");
    m_grid->SetMinSize(aiScaledSize(440, 100));
    m_grid->DisableDragGridSize();
    column->Add(m_grid, 100, wxEXPAND | wxALL, border);
    area->Add(column, 80, wxEXPAND);
    mainSizer->Add(area, 100, wxEXPAND);
    // Comes last because it sets up m_grid, which has to exist by then.
    showSegmentTable();
}

void LVCloudNewDialog::highlightStep(int step) {
    for (int i = 0; i < 3; ++i) {
        if (!m_labels[i])
            continue;
        aiSetFixedBackground(m_labels[i], i == step ? kCurrentStep : kOtherStep);
        m_labels[i]->Refresh();
    }
}

// Turns the one grid into the table of a step: old cells are wiped, then the size, headings and
// widths of that step are set.
void LVCloudNewDialog::setColumns(int step, int rows) {
    m_grid->ClearGrid();
    AiGrid::setSize(m_grid, rows, lvTabularColumns(step), false);
    for (int col = 0; col < m_grid->GetNumberCols(); ++col) {
        m_grid->SetColLabelValue(col, wxGetTranslation(lvTabularColumnLabel(step, col)));
        m_grid->SetColSize(col, aiScale(lvTabularColumnWidth(step, col)));
        // A fresh attribute for each column drops the read-only state and grey background that
        // showJointTable puts on the first two, so they do not carry over into the casting
        // sequence table.
        m_grid->SetColAttr(col, new wxGridCellAttr);
    }
    m_grid->SetColLabelSize(aiScale(20));
    m_grid->SetRowLabelSize(aiScale(20));
}

void LVCloudNewDialog::showSegmentTable() {
    // Starts without rows; they come from Resize or from a pasted table.
    setColumns(LVTabularStep_Segments, 0);
}

void LVCloudNewDialog::showJointTable() {
    // One joint more than segments, as both ends of the row count: 5 segments give 6 joints.
    setColumns(LVTabularStep_Joints, m_data.segmentCount() + 1);
    CYGridTable table(m_grid);
    lvFillJointTable(table, m_data, m_settings);
    // The first two columns hold the keys filled in above. They are locked so that each row keeps
    // belonging to its joint.
    for (int col = 0; col < 2; ++col) {
        wxGridCellAttr* attr = AiGrid::getColAttr(m_grid, col);
        attr->SetReadOnly(true);
        aiSetFixedBackground(attr, kKeyGrey);
        m_grid->SetColAttr(col, attr);
    }
}

void LVCloudNewDialog::showCastSeqTable() {
    setColumns(LVTabularStep_CastSeqs, 0);
    AIString text;
    lvSegmentIndexText(m_data, text);
    m_info->SetValue(toWxString(text));
}

void LVCloudNewDialog::showRefusal(const char* title, const AIString& text) {
    showAiMessage(this, wxGetTranslation(title), toWxString(text));
}

// Resize changes only the number of rows, the -1 leaving the columns as they are. Paste replaces
// the whole table, and only if the clipboard has exactly as many columns as the grid; otherwise
// the grid stays untouched.
void LVCloudNewDialog::GetTableFromClipboard(int id) {
    if (id == LVCloudNewButton_Resize) {
        int rows = m_grid->GetNumberRows();
        if (cyAskRowCount(this, _("Number of rows"), _("Number of rows"), &rows, 1))
            AiGrid::setSize(m_grid, rows, -1, false);
        return;
    }
    if (id != LVCloudNewButton_Paste)
        return;
    int rows = 0, cols = 0;
    AIString** cells = nullptr;
    if (!readAiClipboardTable(&rows, &cols, &cells)) {
        showAiMessage(this, wxGetTranslation(kPasteTitle), _("GetTableFromClipboard: no valid data in clipboard"));
        return;
    }
    // Both checks run before anything is written, so a table wrong in both ways brings two
    // messages.
    const bool colsOk = cols == m_grid->GetNumberCols();
    if (!colsOk)
        showAiMessage(this, wxGetTranslation(kPasteTitle), _("GetTableFromClipboard: invalid size of max cols"));
    if (rows < 1)
        showAiMessage(this, wxGetTranslation(kPasteTitle),
                      _("GetTableFromClipboard: cbMaxRow < 1, does not make sense"));
    if (colsOk && rows >= 1) {
        // Batching holds back the repaint until all cells are set.
        m_grid->BeginBatch();
        AiGrid::setSize(m_grid, rows, -1, false);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                m_grid->SetCellValue(r, c, toWxString(cells[r][c]));
        m_grid->EndBatch();
    }
    // Reached for refused tables as well, since the cells were handed over by the successful read
    // above.
    freeAiClipCells(rows, cells);
}

bool LVCloudNewDialog::readSegmentTable() {
    LVTableMessage message;
    if (lvReadSegmentTable(CYGridTable(m_grid), m_settings, m_data, message))
        return true;
    // A table can be refused without a text; the step is then held without an empty message box.
    if (!message.text.isEmpty())
        showRefusal(message.title.text(), message.text);
    return false;
}

bool LVCloudNewDialog::readJointTable() {
    LVTableMessage message;
    if (lvReadJointTable(CYGridTable(m_grid), m_settings, m_data, message))
        return true;
    showRefusal(message.title.text(), message.text);
    return false;
}

bool LVCloudNewDialog::checkCastSeqTable() {
    LVTableMessage message;
    const int check = lvCheckCastSeqTable(CYGridTable(m_grid), m_data, message);
    if (check == LVCastSeq_Refused) {
        showRefusal(message.title.text(), message.text);
        return false;
    }
    // An unhandled case is left to the user: No returns to the table, Yes goes on as if the check
    // had passed.
    if (check == LVCastSeq_Unhandled &&
        !askAiYesNo(this, wxGetTranslation(message.title.text()), toWxString(message.text)))
        return false;
    // Done only after the table has been accepted, as the last change to m_data before the dialog
    // closes.
    m_data.makeMatchBothSequences();
    return true;
}

// False does not only mean an error: the first two steps also return it on success, which keeps
// the dialog open for the next table. The key cells are checked first in every step, before any
// reading.
bool LVCloudNewDialog::validate() {
    LVTableMessage message;
    if (!lvCheckKeyCells(CYGridTable(m_grid), message)) {
        showRefusal(message.title.text(), message.text);
        return false;
    }
    switch (m_step) {
        case LVTabularStep_Segments:
            if (!readSegmentTable())
                return false;
            showJointTable();
            highlightStep(1);
            m_step = LVTabularStep_Joints;
            // The number of joints follows from the segments, so rows may be neither resized nor
            // pasted in this step.
            m_resize->Enable(false);
            m_paste->Enable(false);
            return false;
        case LVTabularStep_Joints:
            if (!readJointTable())
                return false;
            showCastSeqTable();
            highlightStep(2);
            m_info->Show();
            // Showing a hidden window does not give it room by itself; the sizers have to be run
            // again.
            Layout();
            m_step = LVTabularStep_CastSeqs;
            m_resize->Enable(true);
            m_paste->Enable(true);
            return false;
        default:
            return checkCastSeqTable();
    }
}
