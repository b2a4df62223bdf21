/*
 * Edits a survey station in place and can work out its X direction from two typed points. The
 * name, the fixed-system choice and the grid are bound to fields of the caller's record, so later
 * handlers read the current choice from there. Picking the vertical restriction, or accepting the
 * calculator while it is active, rewrites the direction rows so that X and Y stay horizontal. The
 * calculator works on a pointer to the survey dialog's two points, so accepted points are offered
 * again at its next opening. On OK the name is checked first and the grid then turns its rows into
 * the system.
 */
#include "setup/cy_setsurvey.h"

#include "ai_colour.h"
#include "ai_grid.h"
#include "ai_grideditors.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "model/cy_cellnumber.h"
#include "model/cy_settings.h"
#include "setup/cy_gridvec3.h"
#include "setup/cy_mouldsetup.h"
#include "setup/cy_sysgrid.h"
#include "setup/cy_sysgridcore.h"

#include <wx/button.h>
#include <wx/intl.h>

#include <cmath>
#include <cstring>

namespace {

// Pos1 and Pos2 closer than this (display unit) give no direction.
constexpr double kMinCalcDistance = 0.001;

// Locks or frees the cells from firstCol to the last of the three columns and colours them to
// match: firstCol 2 touches the Z cell alone, firstCol 0 the whole row.
void setRowLocked(wxGrid* grid, int row, int firstCol, bool locked) {
    for (int c = firstCol; c < 3; ++c) {
        grid->SetReadOnly(row, c, locked);
        aiSetFixedCellBackground(grid, row, c, locked ? *wxLIGHT_GREY : *wxWHITE);
    }
}

// X made horizontal and unit, Y = Z x X; false when X has no horizontal part.
bool horizontalAxes(AiPoint3D& x, AiPoint3D& y) {
    // Dropping z before normalising makes the length test measure the horizontal part alone. X =
    // (3, 4, 5) becomes (3, 4, 0) with length 5, then (0.6, 0.8, 0). On failure x has already been
    // changed, and y is left as it was.
    x.z = 0.0;
    if (cpVecNormalize(x) < kCySysDirTolerance)
        return false;
    // Both inputs are unit and perpendicular, so Y needs no normalising: X = (0.6, 0.8, 0) gives Y
    // = (-0.8, 0.6, 0).
    y = cpVecCross(AiPoint3D(0.0, 0.0, 1.0), x);
    return true;
}

} // namespace

bool readGridNumbers3(AiPoint3D& point, const wxGrid* grid, int row, int col) {
    double v[3] = {0.0, 0.0, 0.0};
    bool numbers = true;
    // The cell is read before the flag is tested, so a bad first cell does not stop the other two
    // from being read into the point.
    for (int i = 0; i < 3; ++i)
        numbers = cyReadCellNumber(cyCellText(grid, row, col + i).text(), &v[i]) && numbers;
    point = AiPoint3D(v[0], v[1], v[2]);
    return numbers;
}

void writeGridDirection(wxGrid* grid, int row, const AiPoint3D& dir, const CYSettings& settings) {
    AIString scratch;
    writeGridVec3Digits(grid, row, 0, dir, settings.NumberOfDigits, scratch);
}

CYSetSurvey::CYSetSurvey(wxWindow* parent, const wxString& title, CYSurveyStation* record,
                         const AIStringList* forbiddenNames, CYSettings* settings, AIString* remark, bool renamable)
    : AiModalDialogBase(parent, title, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_record(record),
      m_forbiddenNames(forbiddenNames), m_settings(settings), m_remark(remark), m_renamable(renamable) {
    // Starting points one unit apart along X, so a first calculator run accepted unchanged passes
    // the distance test and gives (1, 0, 0).
    m_calcPoints[0] = AiPoint3D(0.0, 0.0, 0.0);
    m_calcPoints[1] = AiPoint3D(1.0, 0.0, 0.0);
}

// The name, fixed-system and remark controls get pointers to the edited values, so the record and
// the remark string must outlive the dialog.
void CYSetSurvey::createControls(wxSizer* mainSizer) {
    const int border = aiScale(2);
    mainSizer->Add(new AiXmlLabelEdit(this, this, _("Name"), "Def_Unnamed", &m_record->m_name), 0, wxEXPAND | wxALL,
                   border);
    // Before the remark control exists, which carries the same name and stays editable.
    if (!m_renamable) {
        setCtrlsEditable("Def_Unnamed", false);
        setCtrlToolTip("Def_Unnamed", _("Survey station is currently in use, so it must not be renamed.."));
    }
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new AiXmlLabelEdit(this, this, _("Units"), "Units_Name",
                                cyUnitsLabel(m_settings ? m_settings->TypeOfUnits : 0).text(), -2, -2),
             0, wxEXPAND);
    setCtrlsEditable("Units_Name", false);
    row->AddStretchSpacer();
    // Emptied first, so building the controls again would not double the entries. The list is a
    // member because the combo box is given its address.
    m_fixedSysItems.clear();
    m_fixedSysItems.append(cyFixedSysText(CYFixedSys_None), 0);
    m_fixedSysItems.append(cyFixedSysText(CYFixedSys_GlobZ), 0);
    row->Add(new AiXmlComboBoxEdit(this, this, _("Fixed Sys"), "FixedSysSecBH_Name", &m_fixedSysItems,
                                   &m_record->m_fixedSys, -2, -2),
             0, wxEXPAND);
    setCtrlToolTip("FixedSysSecBH_Name", _("Restriction on view orientation"));
    row->AddStretchSpacer();
    wxButton* calculator =
        new wxButton(this, CYSetSurveyButton_Calculator, _("Calculator"), wxDefaultPosition, aiScaledRowSize(65, -2));
    calculator->SetToolTip(_("Caluclate DirX by two points"));
    row->Add(calculator, 0);
    mainSizer->Add(row, 0, wxEXPAND | wxALL, border);

    addLabelledLine(this, mainSizer, _("System (relative to 'Eye')"), 20, 2);
    // The grid gets the addresses of the stored system and of the fixed-system choice, so it works
    // with the same fixed-system value that the combo box edits.
    m_grid = new CYSysGrid(this, this, "SurveyGrid", m_settings, &m_record->m_sys, &m_record->m_fixedSys);
    m_grid->m_reportEdits = true;
    mainSizer->Add(m_grid, 0, wxEXPAND | wxALL, border);

    addLabelledLine(this, mainSizer, _("Remark"), 20, 2);
    mainSizer->Add(new AiLabelCtrl(this, this, "Def_Unnamed", m_remark, true, -1), 0, wxEXPAND | wxALL, border);
    // Needed once here because a record can arrive with the vertical restriction already set,
    // before a change of the combo box triggers paramChanged.
    updateFixedSysCells();
}

AiPoint3D CYSetSurvey::readGridRow(int row) const {
    return m_grid ? m_grid->readRow(row) : AiPoint3D();
}

// Brings the locks in line with the record. Under GlobZ, X may still be turned in plan, so just
// its Z cell is locked, while Y follows from X and is locked as a whole. With another choice these
// cells are freed again.
void CYSetSurvey::updateFixedSysCells() {
    if (!m_grid)
        return;
    const bool fixed = m_record->m_fixedSys == CYFixedSys_GlobZ;
    setRowLocked(m_grid, CYSysGrid_DirX, 2, fixed);
    setRowLocked(m_grid, CYSysGrid_DirY, 0, fixed);
    m_grid->ForceRefresh();
}

void CYSetSurvey::paramChanged(const char* name) {
    if (!name || std::strcmp(name, "FixedSysSecBH_Name") != 0)
        return;
    // Leaving GlobZ rewrites no direction: the numbers last written remain and only the locks
    // change.
    if (m_grid && m_settings && m_record->m_fixedSys == CYFixedSys_GlobZ) {
        AiPoint3D x, y;
        // A Dir X that holds no number or is vertical or zero stays as typed; OK refuses it.
        if (readGridNumbers3(x, m_grid, CYSysGrid_DirX, 0) && horizontalAxes(x, y)) {
            writeGridDirection(m_grid, CYSysGrid_DirX, x, *m_settings);
            writeGridDirection(m_grid, CYSysGrid_DirY, y, *m_settings);
        }
    }
    // Runs even when the directions could not be rewritten, so the locks follow the choice and not
    // the success of the conversion.
    updateFixedSysCells();
}

void CYSetSurvey::onOtherButton(wxCommandEvent& event) {
    if (event.GetId() == CYSetSurveyButton_Calculator)
        runCalculator();
}

void CYSetSurvey::runCalculator() {
    // "By survey origin" would offer 0 for a Pos cell that holds no number.
    if (m_grid && !cyCellsAccepted(this, m_grid, CYSysGrid_Pos, 0, 3))
        return;
    // The origin goes in as metres, whereas m_calcPoints holds plain numbers as typed. The array
    // is passed by address, so an accepted calculator updates this dialog's points directly.
    CalculatorDirXDialog calculator(this, readGridRow(CYSysGrid_Pos), m_calcPoints, m_settings);
    calculator.buildLayout();
    calculator.CentreOnParent();
    if (calculator.ShowModal() != wxID_OK || !m_grid || !m_settings)
        return;
    // Already a unit vector, since acceptDialog of the calculator normalises it before storing.
    AiPoint3D x = calculator.result();
    // Under GlobZ the calculated direction is flattened and Y is rewritten with it, because the
    // user cannot edit the locked Y row. Without the restriction the Y row stays as it is.
    if (m_record->m_fixedSys == CYFixedSys_GlobZ) {
        AiPoint3D y;
        if (horizontalAxes(x, y))
            writeGridDirection(m_grid, CYSysGrid_DirY, y, *m_settings);
    }
    writeGridDirection(m_grid, CYSysGrid_DirX, x, *m_settings);
}

bool CYSetSurvey::acceptDialog() {
    // A cell still being edited has not yet handed its text to the grid. Without this the checks
    // below would read the previous value.
    if (m_grid && m_grid->IsCellEditControlEnabled())
        m_grid->SaveEditControlValue();
    if (!cyAcceptItemName(this, m_record->m_name, m_forbiddenNames,
                          _("This survey station name is already existing.\nPlease choose another name!")))
        return false;
    // Zero, parallel or (under GlobZ) vertical directions would store a degenerate system.
    if (m_grid && !m_grid->readSystem()) {
        m_grid->tellRefusal(this);
        return false;
    }
    return true;
}

// calcPoints may be null: the rows are then not prefilled and accepted points are not handed back.
// surveyOrigin is copied into a member.
CalculatorDirXDialog::CalculatorDirXDialog(wxWindow* parent, const AiPoint3D& surveyOrigin, AiPoint3D* calcPoints,
                                           CYSettings* settings)
    : AiModalDialogBase(parent, _("DirX Calculator"), AI_DIALOG_OK | AI_DIALOG_CANCEL), m_surveyOrigin(surveyOrigin),
      m_calcPoints(calcPoints), m_result(0.0, 0.0, 0.0), m_settings(settings) {}

void CalculatorDirXDialog::createControls(wxSizer* mainSizer) {
    const int border = aiScale(2);
    mainSizer->Add(createAiInfoWindow(this, _("DirX will point from Pos1 towards Pos2"), -1), 0, wxEXPAND | wxALL,
                   border);
    m_grid = new AiGrid(this, -1, this, 2, 3, "CalculatorGrid");
    setupAiGrid(m_grid, false, false, true);
    m_grid->SetMinSize(aiScaledSize(230, 110));
    m_grid->SetColLabelSize(aiScale(20));
    m_grid->SetRowLabelSize(aiScale(45));
    static const char* const cols[3] = {"X", "Y", "Z"};
    for (int c = 0; c < 3; ++c) {
        m_grid->SetColLabelValue(c, cols[c]);
        m_grid->SetColSize(c, aiScale(50));
    }
    static const char* const rows[2] = {"Pos1", "Pos2"};
    for (int r = 0; r < 2; ++r) {
        m_grid->SetRowLabelValue(r, wxGetTranslation(rows[r]));
        wxGridCellAttr* attr = AiGrid::getRowAttr(m_grid, r);
        // Each row gets its own editor object, because the attribute takes over ownership of the
        // editor it is given.
        attr->SetEditor(new AiGridDoubleCellEditor(this, "CalculatorGrid", 0.1, 0, 0.0, 1.0));
        m_grid->SetRowAttr(r, attr);
    }
    // Stands in when no settings were passed, so that number formatting still has an object to
    // read from.
    CYSettings metres;
    const CYSettings& settings = m_settings ? *m_settings : metres;
    if (m_calcPoints)
        for (int r = 0; r < 2; ++r)
            writeGridDirection(m_grid, r, m_calcPoints[r], settings);
    mainSizer->Add(m_grid, 100, wxEXPAND | wxALL, border);
}

bool CalculatorDirXDialog::createExtraButtons(wxSizer* buttonRow) {
    buttonRow->AddStretchSpacer();
    wxButton* button = new wxButton(this, CalculatorDirXButton_BySurveyOrigin, _("By survey origin"), wxDefaultPosition,
                                    aiScaledRowSize(100, -2));
    button->SetToolTip(_("Set Pos1 by survey origin position"));
    buttonRow->Add(button, 0, wxALL, aiScale(5));
    return false;
}

// Replaces the Pos1 row alone. The origin is held in metres, so it goes through writeGridVec3 with
// the settings, unlike the stored points, which are written back unconverted.
void CalculatorDirXDialog::onOtherButton(wxCommandEvent& event) {
    if (event.GetId() != CalculatorDirXButton_BySurveyOrigin || !m_grid)
        return;
    CYSettings metres;
    writeGridVec3(m_surveyOrigin, m_grid, 0, 0, m_settings ? *m_settings : metres);
}

// Nothing is stored until both rows have passed the number check and the distance check, so a
// refused OK leaves the shared points and the result untouched.
bool CalculatorDirXDialog::acceptDialog() {
    if (m_grid && m_grid->IsCellEditControlEnabled())
        m_grid->SaveEditControlValue();
    for (int row = 0; row < 2; ++row)
        if (!cyCellsAccepted(this, m_grid, row, 0, 3))
            return false;
    // The return values can be ignored here because the loop above has already refused cells
    // without a number.
    AiPoint3D p1, p2;
    readGridNumbers3(p1, m_grid, 0, 0);
    readGridNumbers3(p2, m_grid, 1, 0);
    // The difference is taken in the display unit. The scale drops out on normalising: (1, 1, 0)
    // to (4, 5, 0) gives (3, 4, 0), length 5, and the result (0.6, 0.8, 0).
    AiPoint3D d = cpVecSub(p2, p1);
    if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < kMinCalcDistance) {
        showAiMessage(this, _("Infalid Input"), _("Please provide 'Pos1' and 'Pos2' to define direction X"));
        return false;
    }
    // Stored as typed, before d is normalised, so the next opening shows the same two points and
    // not a derived pair.
    if (m_calcPoints) {
        m_calcPoints[0] = p1;
        m_calcPoints[1] = p2;
    }
    cpVecNormalize(d);
    m_result = d;
    return true;
}
