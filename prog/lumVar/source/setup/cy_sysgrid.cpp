/*
 * Shows a local coordinate system as rows of numbers, either an origin with two directions or two
 * to three points, and reads the edited rows back into the caller's system. The system is handled
 * as origin, dirY and dirZ, so local X is worked out for display and the axes are rebuilt from the
 * entered X on reading. The direction grid remembers its texts with their exact values and leaves
 * check and rebuild to cySystemFromDirections; the point grid only shows and reads points, and its
 * dialog does the geometry. Either way the system is written only after the checks have passed.
 */
#include "setup/cy_sysgrid.h"

#include "ai_grideditors.h"
#include "ai_msgdialog.h"
#include "ai_wxstring.h"
#include "model/cy_cellnumber.h"
#include "setup/cy_gridvec3.h"

#include <cmath>

namespace {

const char* const kInvalidInput = "Invalid input";

void setUpSystemTable(AiGrid* grid, AiRemoteWindowBase* owner, const wxString& name, int rows,
                      const char* const* rowLabels) {
    setupAiGrid(grid, false, false, false);
    grid->SetMinSize(aiScaledSize(230, 110));
    grid->SetColLabelSize(aiScale(20));
    grid->SetRowLabelSize(aiScale(45));
    const char* colLabels[3] = {"X", "Y", "Z"};
    for (int c = 0; c < 3; ++c) {
        grid->SetColLabelValue(c, colLabels[c]);
        grid->SetColSize(c, aiScale(50));
    }
    for (int r = 0; r < rows; ++r) {
        grid->SetRowLabelValue(r, wxGetTranslation(rowLabels[r]));
        wxGridCellAttr* attr = AiGrid::getRowAttr(grid, r);
        attr->SetEditor(new AiGridDoubleCellEditor(owner, name, 0.1, 0, 0.0, 1.0));
        grid->SetRowAttr(r, attr);
    }
}

double vecLength(const AiPoint3D& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Divides by the length without a test, so callers must rule out short vectors first.
AiPoint3D unitVec(const AiPoint3D& v) {
    const double l = vecLength(v);
    return AiPoint3D(v.x / l, v.y / l, v.z / l);
}

} // namespace

CYSysGrid::CYSysGrid(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name, CYSettings* settings,
                     CPLocSystem3D* system, int* fixedSys)
    : AiGrid(parent, -1, owner, 3, 3, name), m_settings(settings), m_system(system), m_fixedSys(fixedSys) {
    static const char* const rows[3] = {"Pos", "Dir X", "Dir Y"};
    setUpSystemTable(this, owner, name, 3, rows);
    showSystem();
}

void CYSysGrid::showSystem() {
    m_shown.forgetAll();
    if (m_system)
        writeRows(*m_system, true);
    m_shownFixedZ = fixedZ();
}

void CYSysGrid::showOtherSystem(const CPLocSystem3D& sys) {
    m_shown.forgetAll();
    writeRows(sys, false);
}

void CYSysGrid::writeRows(const CPLocSystem3D& sys, bool remember) {
    if (!m_settings)
        return;
    // Dir X comes from the cross product of dirY and dirZ: (0,1,0) and (0,0,1) give (1,0,0).
    const AiPoint3D values[3] = {sys.origin, cpVecCross(sys.dirY, sys.dirZ), sys.dirY};
    for (int row = 0; row < 3; ++row) {
        const AiPoint3D shown = row == CYSysGrid_Pos ? m_settings->toUnitsVec(values[row]) : values[row];
        AIString x, y, z;
        cyFormatNumber(shown.x, m_settings->NumberOfDigits, x);
        cyFormatNumber(shown.y, m_settings->NumberOfDigits, y);
        cyFormatNumber(shown.z, m_settings->NumberOfDigits, z);
        cySetCellText(this, row, 0, x.text());
        cySetCellText(this, row, 1, y.text());
        cySetCellText(this, row, 2, z.text());
        // Keeps the value from before the unit conversion, which is why readRow returns it without
        // fromUnitsVec.
        if (remember)
            m_shown.remember(row, x, y, z, values[row]);
    }
}

AiPoint3D CYSysGrid::readRow(int row, bool* numbers) {
    const AIString x = cyCellText(this, row, 0);
    const AIString y = cyCellText(this, row, 1);
    const AIString z = cyCellText(this, row, 2);
    AiPoint3D value;
    if (numbers)
        *numbers = true;
    if (m_shown.unchanged(row, x, y, z, value))
        return value;
    double v[3] = {0.0, 0.0, 0.0};
    const AIString* texts[3] = {&x, &y, &z};
    for (int c = 0; c < 3; ++c)
        if (!cyReadCellNumber(texts[c]->text(), &v[c]) && numbers)
            *numbers = false;
    value = AiPoint3D(v[0], v[1], v[2]);
    if (row == CYSysGrid_Pos && m_settings)
        value = m_settings->fromUnitsVec(value);
    return value;
}

bool CYSysGrid::readSystem() {
    m_lastCheck = CYSysDir_Ok;
    m_refusedRow = m_refusedCol = -1;
    if (!m_system)
        return false;
    // The fixed flag counts as input too: switching it must rebuild the system even when no text
    // was edited.
    bool unchanged = m_shownFixedZ == fixedZ();
    for (int row = 0; row < 3 && unchanged; ++row)
        unchanged = unchangedRow(row);
    if (unchanged)
        return true;
    // A text that is not one number would enter the system as 0. With GlobZ the z parts and Dir Y are not used.
    for (int row = 0; row < 3 && m_refusedRow < 0; ++row) {
        if (unchangedRow(row) || (fixedZ() && row == CYSysGrid_DirY))
            continue;
        const int cols = fixedZ() && row == CYSysGrid_DirX ? 2 : 3;
        for (int col = 0; col < cols && m_refusedRow < 0; ++col)
            if (!cyCellHoldsNumber(this, row, col)) {
                m_refusedRow = row;
                m_refusedCol = col;
            }
    }
    if (m_refusedRow >= 0) {
        m_lastCheck = CYSysDir_NotNumber;
        return false;
    }
    // Rows that were not edited still enter with their exact values, so moving only Pos does not
    // bring in the rounded texts of the directions.
    m_lastCheck = cySystemFromDirections(readRow(CYSysGrid_Pos), readRow(CYSysGrid_DirX), readRow(CYSysGrid_DirY),
                                         fixedZ(), *m_system);
    return m_lastCheck == CYSysDir_Ok;
}

bool CYSysGrid::unchangedRow(int row) const {
    AiPoint3D unused;
    return m_shown.unchanged(row, cyCellText(this, row, 0), cyCellText(this, row, 1), cyCellText(this, row, 2), unused);
}

// Relies on m_lastCheck and the refused cell, so call it after readSystem has returned false and
// before another read resets them.
void CYSysGrid::tellRefusal(wxWindow* window) {
    if (m_lastCheck == CYSysDir_NotNumber)
        cyRefuseCell(window, this, m_refusedRow, m_refusedCol);
    else
        showAiMessage(window, wxGetTranslation(kInvalidInput), toWxString(cySystemDirectionsMessage(m_lastCheck)));
}

// With fixedSys 1 there are only two rows, since local Z is then given and Pos with Pos X settles
// the rest. The flag is taken by value, unlike the pointer in CYSysGrid, so a later change does
// not reach this grid.
CYSysHelpGrid::CYSysHelpGrid(wxWindow* parent, AiRemoteWindowBase* owner, const wxString& name, CYSettings* settings,
                             CPLocSystem3D* system, int fixedSys)
    : AiGrid(parent, -1, owner, fixedSys == 1 ? 2 : 3, 3, name), m_settings(settings), m_system(system),
      m_fixedZ(fixedSys == 1) {
    static const char* const rows[3] = {"Pos", "Pos X", "Pos Y"};
    setUpSystemTable(this, owner, name, GetNumberRows(), rows);
    if (!m_system || !m_settings)
        return;
    const AiPoint3D o = m_system->origin;
    writeGridVec3(o, this, 0, 0, *m_settings);
    // The point one axis length away from the origin: origin (10,5,2) with dirY (0,1,0) and dirZ
    // (0,0,1) gives (11,5,2) before any change to display units.
    writeGridVec3(cpVecAdd(o, cpVecCross(m_system->dirY, m_system->dirZ)), this, 1, 0, *m_settings);
    if (!m_fixedZ)
        writeGridVec3(cpVecAdd(o, m_system->dirY), this, 2, 0, *m_settings);
}

AiPoint3D CYSysHelpGrid::readPoint(int row, bool* numbers) {
    AiPoint3D p;
    CYSettings metres;
    const bool read = readGridVec3(p, this, row, 0, m_settings ? *m_settings : metres);
    if (numbers)
        *numbers = read;
    return p;
}

CYSysGridEdit::CYSysGridEdit(wxWindow* parent, const wxString& title)
    : AiModalDialogBase(parent, title, AI_DIALOG_OK | AI_DIALOG_CANCEL) {}

// The pointer members are handed to the grid here, so they must be set before the controls are
// created.
void CYSysGridEdit::createControls(wxSizer* mainSizer) {
    m_grid = new CYSysGrid(this, this, "sysGrid", m_settings, m_system, m_fixedSys);
    mainSizer->Add(m_grid, 50, wxEXPAND);
}

bool CYSysGridEdit::acceptDialog() {
    // An open editor still holds the newest text; unless it is saved first, readSystem would see
    // the old cell.
    if (m_grid && m_grid->IsCellEditControlEnabled())
        m_grid->SaveEditControlValue();
    if (!m_grid || m_grid->readSystem())
        return true;
    m_grid->tellRefusal(this);
    return false;
}

CYSysHelpGridEdit::CYSysHelpGridEdit(wxWindow* parent, const wxString& title)
    : AiModalDialogBase(parent, title, AI_DIALOG_OK | AI_DIALOG_CANCEL) {}

void CYSysHelpGridEdit::createControls(wxSizer* mainSizer) {
    m_grid = new CYSysHelpGrid(this, this, "sysGrid", m_settings, m_system, m_fixedSys);
    mainSizer->Add(m_grid, 50, wxEXPAND);
}

bool CYSysHelpGridEdit::acceptDialog() {
    if (!m_grid || !m_system)
        return true;
    if (m_grid->IsCellEditControlEnabled())
        m_grid->SaveEditControlValue();
    // Must come before the points are read, since readPoint gives 0 for a text that is no number.
    for (int row = 0; row < m_grid->GetNumberRows(); ++row)
        if (!cyCellsAccepted(this, m_grid, row, 0, 3))
            return false;
    const AiPoint3D o = m_grid->readPoint(0);
    AiPoint3D x = cpVecSub(m_grid->readPoint(1), o);
    const char* error = nullptr;
    AiPoint3D y, z;
    if (vecLength(x) < 1e-4) {
        error = "Pos and PosX are too close!";
    } else {
        x = unitVec(x);
        if (m_grid->isFixedZ()) {
            // x has length 1 here, so x.z is the sine of its slope and 0.1 allows about 5.7
            // degrees. A smaller tilt is removed below, as the cross product with global Z makes y
            // horizontal.
            if (std::fabs(x.z) > 0.1) {
                error = "'Fixed Z' but local x is not horizontal!";
            } else {
                z = AiPoint3D(0.0, 0.0, 1.0);
                y = unitVec(cpVecCross(z, x));
            }
        } else {
            AiPoint3D y1 = cpVecSub(m_grid->readPoint(2), o);
            if (vecLength(y1) < 1e-4) {
                error = "Pos and PosY are too close!";
            } else {
                z = cpVecCross(x, unitVec(y1));
                // Both factors have length 1, so this length is the sine of the angle between
                // them: 60 degrees gives 0.87 and passes, 45 degrees gives 0.71 and is refused.
                if (vecLength(z) < 0.8) {
                    error = "DixY and DirY are not orthogonal!";
                } else {
                    // Keeps X as entered and turns Y square to it within the plane of the three
                    // points. z is at least 0.8 long and at right angles to x, so neither unitVec
                    // call divides by a tiny length.
                    y = unitVec(cpVecCross(z, x));
                    z = unitVec(z);
                }
            }
        }
    }
    if (error) {
        showAiMessage(this, wxGetTranslation(kInvalidInput), wxGetTranslation(error));
        return false;
    }
    m_system->origin = o;
    m_system->dirY = y;
    m_system->dirZ = z;
    return true;
}
