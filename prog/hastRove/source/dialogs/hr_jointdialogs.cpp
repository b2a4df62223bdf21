/*
 * Shows the joints of a component as a table with one row per joint, and on OK writes the edited
 * stations and AsCast systems, or the precamber values, back to its segments. The shared base
 * class builds the grid, fills the segment names and stations and checks the cells; each dialog
 * adds its own columns in createControls and reads them back in acceptDialog. Cell text is the
 * only store between the two, so column numbers, unit conversion and the flag given to the point
 * helpers must match on both sides. The component stays untouched until acceptDialog has passed
 * its checks.
 */
#include "dialogs/hr_jointdialogs.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cmath>
#include <vector>

#include "ai_colour.h"
#include "ai_grid.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_wxstring.h"
#include "dialogs/hr_dialoghelpers.h"
#include "model/hr_data.h"

namespace {

const char kGridName[] = "Tac_Grid_Name";
const char kInvalidContent[] = "Invalid table content";

const wxColour kFixedColour(230, 230, 230);
const wxColour kPositionColour(200, 250, 250);
const wxColour kDirYColour(250, 200, 250);

// With readOnly false the editing state and alignment are left as they were; it does not make a
// locked column editable again. SetColAttr takes over the reference to attr, so it is not released
// here.
void setColumnLook(AiGrid* grid, int col, const wxColour& colour, bool readOnly) {
    wxGridCellAttr* attr = AiGrid::getColAttr(grid, col);
    aiSetFixedBackground(attr, colour);
    if (readOnly) {
        attr->SetReadOnly(true);
        attr->SetAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    }
    grid->SetColAttr(col, attr);
}

// A finite number at the start of the cell.
bool readFiniteCell(wxGrid* grid, int row, int col, double* value) {
    // The second test refuses text that parses as infinity or NaN, which would otherwise reach the
    // stations and systems.
    return readGridNumberCell(grid, row, col, value) && std::isfinite(*value);
}

// Drops the result of the read, so a bad cell goes unnoticed here. Callers must have passed
// checkTable over the column first.
double numberCell(wxGrid* grid, int row, int col) {
    double v = 0.0;
    readFiniteCell(grid, row, col, &v);
    return v;
}

// y and z long enough and far enough from parallel to make an orthonormal system of.
bool isUsableSystem(const CPLocSystem3D& sys) {
    // Written as !(l > 0.0) so that a NaN length is refused along with zero.
    const double ly = cpVecLength(sys.dirY);
    const double lz = cpVecLength(sys.dirZ);
    if (!(ly > 0.0) || !(lz > 0.0))
        return false;
    // The cross product's length over both lengths is the sine of the angle between the axes, so
    // their scale does not matter: y = (0,1,0) and z = (0,0,2) give 2 / (1 * 2) = 1, while two
    // parallel axes give 0.
    return cpVecLength(cpVecCross(sys.dirY, sys.dirZ)) / (ly * lz) > kHRMinJointAxisSine;
}

} // namespace

// ---- shared table ------------------------------------------------------------------------------------------------

HRJointTableDialog::HRJointTableDialog(wxWindow* parent, const wxString& title, HrvData* data, AComponent* compo,
                                       bool readOnly)
    : AiModalDialogBase(parent, title, readOnly ? AI_DIALOG_CANCEL : AI_DIALOG_OK | AI_DIALOG_CANCEL), m_data(data),
      m_compo(compo), m_readOnly(readOnly) {
    disableAiDialogEscape(*this);
}

// The dialog has a single grid, so the name is not looked at. acceptDialog uses the flag to tell
// an untouched table from an edited one.
void HRJointTableDialog::gridChanged(const char* gridName) {
    m_modified = true;
}

// Row i is the joint between segment i - 1 and segment i, so n segments make n + 1 rows; with 3
// segments, row 0 is the start of the first and row 3 the end of the last. The labels cover only
// the columns after the three shared ones: 12 columns need 9 labels. The component must have at
// least one segment, as row 0 reads its station from segment 0.
void HRJointTableDialog::createJointGrid(wxSizer* sizer, int columns, const char* const* labels) {
    const int n = m_compo->segmentCount();
    m_grid = new AiGrid(this, this, wxID_ANY, n + 1, columns, kGridName);
    setupAiGrid(m_grid, false, false, true);
    m_grid->SetRowLabelSize(aiScale(20));
    m_grid->SetMinSize(aiScaledSize(440, 100));
    const char* const shared[] = {"Seg.before", "Seg.after", "Station"};
    for (int c = 0; c < columns; ++c)
        m_grid->SetColLabelValue(c, c < HRJointCol_First ? shared[c] : labels[c - HRJointCol_First]);
    m_grid->SetColSize(HRJointCol_SegBefore, aiScale(120));
    m_grid->SetColSize(HRJointCol_SegAfter, aiScale(120));
    for (int c = HRJointCol_First; c < columns; ++c)
        m_grid->SetColSize(c, aiScale(60));
    setColumnLook(m_grid, HRJointCol_SegBefore, kFixedColour, true);
    setColumnLook(m_grid, HRJointCol_SegAfter, kFixedColour, true);
    for (int i = 0; i <= n; ++i) {
        m_grid->SetCellValue(i, HRJointCol_SegBefore, i > 0 ? toWxString(m_compo->segment(i - 1)->Name) : "-");
        m_grid->SetCellValue(i, HRJointCol_SegAfter, i < n ? toWxString(m_compo->segment(i)->Name) : "-");
        // An inner joint shows the end station of the segment before it; the start station of the
        // segment after is not displayed.
        const double station = i == 0 ? m_compo->segment(0)->StationSt : m_compo->segment(i - 1)->StationEn;
        m_grid->SetCellValue(i, HRJointCol_Station, toWxString(m_data->Settings.formatLength(station)));
    }
    sizer->Add(m_grid, 100, wxALL | wxEXPAND, aiScale(2));
}

// Both column bounds are inclusive and counted from 0, while the message counts from 1: a bad cell
// at row 0, column 3 is reported as row 1 col 4. Stops at the first bad cell.
bool HRJointTableDialog::checkTable(int first, int last) {
    const int rows = m_grid->GetNumberRows();
    for (int r = 0; r < rows; ++r)
        for (int c = first; c <= last; ++c) {
            double v = 0.0;
            if (!readFiniteCell(m_grid, r, c, &v)) {
                showAiMessage(this, kInvalidContent,
                              wxString::Format("Not floating point value in cell at row %d col %d", r + 1, c + 1));
                return false;
            }
        }
    // acceptDialog pairs rows with segments by index, which holds only while the component has as
    // many segments as when the grid was built.
    if (rows != m_compo->segmentCount() + 1) {
        showAiMessage(this, kInvalidContent, "bridge->countSeg()+1 != maxRow");
        return false;
    }
    return true;
}

// ---- joint reset -------------------------------------------------------------------------------------------------

HrvResetJointDialog::HrvResetJointDialog(wxWindow* parent, HrvData* data, AComponent* compo, bool readOnly)
    : HRJointTableDialog(parent, _("Reset joint position input"), data, compo, readOnly) {}

void HrvResetJointDialog::createControls(wxSizer* mainSizer) {
    mainSizer->Add(createAiInfoWindow(this, "Adjust and confirm joint positions.", -1), 0, wxALL | wxEXPAND,
                   aiScale(2));
    addUnitsRow(this, this, mainSizer, m_data->Settings, aiScale(2));
    const char* const labels[] = {"Joint X", "Joint Y", "Joint Z", "SysY X", "SysY Y",
                                  "SysY Z",  "SysZ X",  "SysZ Y",  "SysZ Z"};
    createJointGrid(mainSizer, 12, labels);
    // Columns 3 to 5 hold the origin, 6 to 8 the y axis and 9 to 11 the z axis; the y axis gets
    // its own colour to separate the groups. The station column is not locked in this dialog.
    for (int c = 3; c < 12; ++c)
        setColumnLook(m_grid, c, c >= 6 && c < 9 ? kDirYColour : kPositionColour, false);
    const HRSettings& settings = m_data->Settings;
    const int n = m_compo->segmentCount();
    for (int i = 0; i <= n; ++i) {
        const HRSegState* cast = m_compo->segment(i == 0 ? 0 : i - 1)->findSegState("AsCast");
        // Row 0 takes the start system of the first segment, each later row the end system of the
        // segment before it. Without an AsCast state there, the row starts from the zero system.
        const CPLocSystem3D sys = !cast ? hrZeroSystem() : i == 0 ? cast->SysStart : cast->SysEnd;
        setGridPointCells(m_grid, i, 3, sys.origin, settings, false);
        setGridPointCells(m_grid, i, 6, sys.dirY, settings, true);
        setGridPointCells(m_grid, i, 9, sys.dirZ, settings, true);
    }
    if (m_readOnly)
        m_grid->EnableEditing(false);
}

bool HrvResetJointDialog::acceptDialog() {
    // An untouched table is accepted without reading it, so the stored values are not replaced by
    // what their displayed text holds.
    if (!m_modified)
        return true;
    if (!checkTable(HRJointCol_Station, 11))
        return false;
    const HRSettings& settings = m_data->Settings;
    const int n = m_compo->segmentCount();
    // All rows are read and tested into these vectors before the first write, so a refused row
    // leaves no half-changed component.
    std::vector<CPLocSystem3D> systems(static_cast<size_t>(n + 1));
    std::vector<double> stations(static_cast<size_t>(n + 1));
    for (int i = 0; i <= n; ++i) {
        CPLocSystem3D& sys = systems[static_cast<size_t>(i)];
        sys.origin = getGridPointCells(m_grid, i, 3, settings, false);
        sys.dirY = getGridPointCells(m_grid, i, 6, settings, true);
        sys.dirZ = getGridPointCells(m_grid, i, 9, settings, true);
        stations[static_cast<size_t>(i)] = settings.fromDisplayUnits(numberCell(m_grid, i, HRJointCol_Station));
        // Zero or parallel axes have no orthonormal system (it would be NaN); rows that only set stations (no
        // AsCast on either side) take no system.
        const bool takesSystem = (i > 0 && m_compo->segment(i - 1)->findSegState("AsCast")) ||
                                 (i < n && m_compo->segment(i)->findSegState("AsCast"));
        if (takesSystem && !isUsableSystem(sys)) {
            showAiMessage(this, kInvalidContent, wxString::Format("Invalid joint system in row %d", i + 1));
            return false;
        }
        // Also runs for rows that take no system; their result is dropped, because the loop below
        // stores a system only where an AsCast state exists.
        sys.orthonormalize();
    }
    // Each joint is written to both neighbours, which keeps them equal: with 3 segments, row 1
    // sets the end of segment 0 and the start of segment 1. The outer rows have one neighbour
    // only.
    for (int i = 0; i <= n; ++i) {
        const CPLocSystem3D& sys = systems[static_cast<size_t>(i)];
        if (i > 0) {
            HRSegment* before = m_compo->segment(i - 1);
            before->StationEn = stations[static_cast<size_t>(i)];
            if (HRSegState* cast = before->findSegState("AsCast"))
                cast->SysEnd = sys;
        }
        if (i < n) {
            HRSegment* after = m_compo->segment(i);
            after->StationSt = stations[static_cast<size_t>(i)];
            if (HRSegState* cast = after->findSegState("AsCast"))
                cast->SysStart = sys;
        }
    }
    return true;
}

// ---- as-planned precamber ----------------------------------------------------------------------------------------

AsPlannedDialog::AsPlannedDialog(wxWindow* parent, HrvData* data, AComponent* compo, bool readOnly)
    : HRJointTableDialog(parent, _("Precamber at joint position"), data, compo, readOnly) {}

void AsPlannedDialog::createControls(wxSizer* mainSizer) {
    if (m_readOnly) {
        mainSizer->Add(new wxStaticText(this, wxID_ANY, _("Read only!"), wxDefaultPosition, wxDefaultSize,
                                        wxALIGN_CENTRE_HORIZONTAL),
                       0, wxALL | wxEXPAND, aiScale(2));
        mainSizer->Add(createAiInfoWindow(this, "Data is editable until Construction Sequence Input", -1), 0,
                       wxALL | wxEXPAND, aiScale(2));
        mainSizer->Add(createAiInfoWindow(this, "Joint precamber, semi-local coordinates: axis X, global Z", -1), 0,
                       wxALL | wxEXPAND, aiScale(2));
    } else {
        mainSizer->Add(
            createAiInfoWindow(this, "Set joint precamber, input in semi-local coordinates: axis X, global Z", -1), 0,
            wxALL | wxEXPAND, aiScale(2));
    }
    addUnitsRow(this, this, mainSizer, m_data->Settings, aiScale(2));
    const char* const labels[] = {"Prec. X", "Prec. Y", "Prec. Z", "Alf", "Piv Y", "Piv Z"};
    createJointGrid(mainSizer, 9, labels);
    setColumnLook(m_grid, HRJointCol_Station, kFixedColour, true);
    const HRSettings& settings = m_data->Settings;
    std::vector<HRPreCamInfo> joints;
    m_compo->getPreCamInfoLocal(joints);
    // Bounded by both counts, so rows without a precamber entry stay empty.
    for (int i = 0; i < m_grid->GetNumberRows() && i < static_cast<int>(joints.size()); ++i) {
        const HRPreCamInfo& p = joints[static_cast<size_t>(i)];
        setGridPointCells(m_grid, i, 3, p.Vec, settings, true);
        // The angle is no length: shown as it is, whatever the unit.
        m_grid->SetCellValue(i, 6, toWxString(settings.formatNumber(p.alf)));
        m_grid->SetCellValue(i, 7, toWxString(settings.formatLength(p.y)));
        m_grid->SetCellValue(i, 8, toWxString(settings.formatLength(p.z)));
    }
    if (m_readOnly)
        m_grid->EnableEditing(false);
}

bool AsPlannedDialog::acceptDialog() {
    // Answering no returns true with nothing written; answering yes carries on and sets the
    // unchanged values again.
    if (!m_modified && !askAiYesNo(this, _("Nothing Changed!"),
                                   _("You did not change any data! Do you still want to re-set the data?")))
        return true;
    // The station column is left out, since it is locked here and not read back.
    if (!checkTable(HRJointCol_First, 8))
        return false;
    const HRSettings& settings = m_data->Settings;
    std::vector<HRPreCamInfo> joints(static_cast<size_t>(m_grid->GetNumberRows()));
    for (int i = 0; i < m_grid->GetNumberRows(); ++i) {
        HRPreCamInfo& p = joints[static_cast<size_t>(i)];
        p.Vec = getGridPointCells(m_grid, i, 3, settings, true);
        // Taken without unit conversion, as it was shown; the two pivot values below are lengths
        // and are converted.
        p.alf = numberCell(m_grid, i, 6);
        p.y = settings.fromDisplayUnits(numberCell(m_grid, i, 7));
        p.z = settings.fromDisplayUnits(numberCell(m_grid, i, 8));
    }
    // The vector holds one entry per joint, in row order. On failure the message is shown and the
    // dialog is not accepted.
    if (!m_compo->setPreCamInfoFromLocal(joints)) {
        showAiMessage(
            this, _("Unexpected error"),
            "peparePreCamInfoAndBuildAsPlanned returns false!\nNo BaseUCC stages nor asCast stage available?");
        return false;
    }
    return true;
}
