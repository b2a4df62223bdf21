/*
 * Binds its edits to m_system, a copy taken in the constructor, so the precamber flag, the mode
 * and the angles change the copy while the project keeps its own values. The origin takes another
 * path: its grid holds only texts, which createControls writes and remembers in m_writtenTexts and
 * acceptDialog parses back. createControls therefore has to run before acceptDialog. The project
 * is written in the last steps of acceptDialog, once all three cells have been read.
 */
#include "align/cy_globpointssystemdialog.h"

#include "ai_grid.h"
#include "ai_grideditors.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "model/cy_cellnumber.h"
#include "model/cy_cumuldata.h"
#include "setup/cy_gridvec3.h"

#include <wx/intl.h>

namespace {

constexpr const char* kPosGridName = "SysPos";
constexpr double kAngleLimit = 360.0; // degrees, either way

} // namespace

CYGlobalPointsSystemDialog::CYGlobalPointsSystemDialog(wxWindow* parent, CYCumulData* model)
    : AiModalDialogBase(parent, _("Global Points System"), AI_DIALOG_OK | AI_DIALOG_CANCEL), m_model(model) {
    // Without a model the copy keeps its defaults, the position cells stay unfilled and OK closes
    // the dialog without writing.
    if (model)
        m_system = model->m_globPointsSystem;
}

void CYGlobalPointsSystemDialog::createControls(wxSizer* mainSizer) {
    setDefaultLabelWidth(50);
    const int border = aiScale(2);
    addLabelledLine(this, mainSizer, _("Precamber"), 10, 1);
    AiXmlCheckEdit* precamber = new AiXmlCheckEdit(this, this, _("Precamber included"), "inputWithPrecamber",
                                                   &m_system.m_inputWithPrecamber, 120);
    precamber->ctrl()->SetToolTip(_("Check this when input data already includes precamber!"));
    mainSizer->Add(precamber, 0, wxALL, aiScale(6));
    mainSizer->AddSpacer(aiScale(4));
    addLabelledLine(this, mainSizer, _("Relative System"), 10, 1);

    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* activeRow = new wxBoxSizer(wxHORIZONTAL);
    activeRow->Add(new AiXmlCheckEdit(this, this, _("Active"), "Active", &m_system.m_mode, -2), 0, wxALL, border);
    const AIString units = m_model ? cyUnitsLabel(m_model->m_settings.TypeOfUnits) : AIString();
    activeRow->Add(new AiXmlLabelEdit(this, this, _("Units"), "Units_Name", units.text(), -2, -2), 0, wxALL, border);
    // The unit is a project setting shown for information; the control is found by the name given
    // to it above.
    setCtrlsEditable("Units_Name", false);
    left->Add(activeRow, 0, wxEXPAND);

    m_posGrid = new AiGrid(this, wxID_ANY, this, 1, 3, kPosGridName);
    setupAiGrid(m_posGrid, false, false, false);
    m_posGrid->SetMinSize(aiScaledSize(230, 50));
    m_posGrid->SetRowLabelSize(aiScale(45));
    m_posGrid->SetRowLabelValue(0, "Pos");
    const char* labels[3] = {"X", "Y", "Z"};
    for (int col = 0; col < 3; ++col) {
        m_posGrid->SetColLabelValue(col, labels[col]);
        m_posGrid->SetColSize(col, aiScale(50));
    }
    m_posGrid->DisableDragColSize();
    m_posGrid->DisableDragRowSize();
    wxGridCellAttr* attr = AiGrid::getRowAttr(m_posGrid, 0);
    // The row attribute takes over the editor, and the grid takes over the attribute in
    // SetRowAttr, so neither is deleted here.
    attr->SetEditor(new AiGridDoubleCellEditor(this, kPosGridName, 0.1, AiLimit_None, 0.0, 0.0));
    m_posGrid->SetRowAttr(0, attr);
    if (m_model) {
        writeGridVec3(m_system.m_sys.origin, m_posGrid, 0, 0, m_model->m_settings);
        // Read back from the cell instead of being formatted a second time, so acceptDialog
        // compares with exactly the text on display.
        for (int col = 0; col < 3; ++col)
            m_writtenTexts[col] = cyCellText(m_posGrid, 0, col);
    }
    left->Add(m_posGrid, 0, wxALL, border);
    row->Add(left, 0, wxEXPAND);

    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    const struct {
        const char* name;
        double* value;
        const char* tip;
    } angles[] = {
        {"AlfDeg", &m_system.m_alfDeg, "Rotates around global z-axis"},
        {"BetDeg", &m_system.m_betDeg, "Rotates around x-axis"},
        {"GamDeg", &m_system.m_gamDeg, "Rotates around y-axis"},
    };
    for (const auto& angle : angles) {
        AiXmlDoubleEdit* edit = new AiXmlDoubleEdit(this, this, angle.name, angle.name, angle.value, 1.0, AiLimit_Both,
                                                    -kAngleLimit, kAngleLimit, -2, -2);
        edit->ctrl()->SetToolTip(wxGetTranslation(angle.tip));
        right->Add(edit, 0, wxALL, border);
    }
    row->Add(right, 0, wxEXPAND);
    mainSizer->Add(row, 0, wxEXPAND | wxALL, border);
    mainSizer->Add(createAiInfoWindow(this,
                                      _("Global points are internally stored in global system, \nso change of global "
                                        "points system will not change the global points position!"),
                                      -1),
                   0, wxEXPAND | wxALL, border);
}

bool CYGlobalPointsSystemDialog::acceptDialog() {
    if (!m_model)
        return true;
    // A cell still open for editing has its new text only in the editor; without this step OK
    // would read the old text.
    if (m_posGrid && m_posGrid->IsCellEditControlEnabled())
        m_posGrid->SaveEditControlValue();
    // Collected in a local, so a bad Z after a good X leaves the origin in m_system as it was.
    AiPoint3D pos = m_system.m_sys.origin;
    double* coordinate[3] = {&pos.x, &pos.y, &pos.z};
    const char* labels[3] = {"X", "Y", "Z"};
    // With a stored 1.23456 shown as 1.235, parsing every cell would move the origin to 1.235 on a
    // mere OK. Typing the same text again counts as untouched too.
    for (int col = 0; col < 3; ++col) {
        const AIString text = cyCellText(m_posGrid, 0, col);
        // Untouched cells keep the stored value: the shown text is rounded to the project's decimals.
        if (text == m_writtenTexts[col])
            continue;
        // A blank cell skips the parser and goes on with this 0; the refusal is for text that does
        // not parse.
        double value = 0.0;
        if (!text.isBlank() && !cyReadCellNumber(text.text(), &value)) {
            AIString message;
            message.appendFormat("Cell '%s' of the position holds no number: '%s'", labels[col], text.text());
            showAiMessage(this, _("Invalid Position"), toWxString(message));
            return false;
        }
        *coordinate[col] = m_model->m_settings.fromUnits(value);
    }
    m_system.m_sys.origin = pos;
    m_model->m_globPointsSystem = m_system;
    // The edits change the angles but not the axes derived from them, so the axes are brought up
    // to date after the copy is in place.
    m_model->m_globPointsSystem.updateAxes();
    return true;
}
