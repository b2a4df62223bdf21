/*
 * Edits a joint bulkhead directly in the record the opener passes in. Name, comment and fixed
 * system are bound to it, while the control points live as text in a grid and reach the record
 * only at the end of acceptDialog, after all checks. fillPointGrid keeps each written row together
 * with its exact point in m_shown, and readPointRow uses that to give unedited points back without
 * rounding. A definition by segment replaces the points and locks the table for as long as a
 * segment name is set.
 */
#include "setup/cy_setsecbh.h"

#include "ai_grid.h"
#include "ai_grideditors.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_typedtext.h"
#include "ai_xmledit.h"
#include "model/cy_cumuldata.h"
#include "model/cy_gridvec3core.h"
#include "model/cy_settings.h"
#include "setup/cy_bhbysegment.h"
#include "setup/cy_gridvec3.h"
#include "setup/cy_mouldsetup.h"

#include <wx/button.h>
#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

const char* const kGridName = "SecBHNodeGrid";
// Summed cross products below this (square metres) leave the local system undefined.
constexpr double kMinPointSpan = 1e-6;

// The result is the product of both lengths and the sine of the angle between them, so it is 0 for
// parallel legs and for repeated points. For (2,0,0) and (0,3,0) the cross product is (0,0,6),
// which gives 6.
double crossLength(const AiPoint3D& a, const AiPoint3D& b) {
    const AiPoint3D c = cpVecCross(a, b);
    return std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
}

// The sum the weak-definition check compares: consecutive legs against each other, or against global Z.
double pointSpan(const std::vector<AiPoint3D>& p, bool fixedZ) {
    double sum = 0.0;
    const AiPoint3D up(0.0, 0.0, 1.0);
    // Writing i + 1 < size instead of i < size - 1 keeps an empty list from wrapping the unsigned
    // count.
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const AiPoint3D leg = cpVecSub(p[i + 1], p[i]);
        // Against global Z a leg counts with its horizontal length: (3,4,0) adds 5, a vertical
        // (0,0,5) adds 0. Without a fixed direction, the points (0,0,0), (1,0,0), (1,2,0) give the
        // legs (1,0,0) and (0,2,0) and add 2, while three points on one line add 0. Lengths are
        // summed, so turns in opposite directions do not cancel out.
        if (fixedZ)
            sum += crossLength(leg, up);
        else if (i + 2 < p.size())
            sum += crossLength(leg, cpVecSub(p[i + 2], p[i + 1]));
    }
    return sum;
}

// The row is printed as given, so callers pass the grid index plus one.
wxString inRow(const wxString& text, int row) {
    return text + wxString::Format(_("\nError in row %d!"), row);
}

} // namespace

// Every pointer is kept as it is and nothing is copied, so the opener's objects must outlive the
// dialog. The record is used without a null test and must exist.
CYSetSecBH::CYSetSecBH(wxWindow* parent, const wxString& title, CYJointBulkhead* record,
                       const AIStringList* forbiddenNames, CYCumulData* model, CYSettings* settings, AIString* remark,
                       bool renamable)
    : AiModalDialogBase(parent, title, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_record(record),
      m_forbiddenNames(forbiddenNames), m_model(model), m_settings(settings), m_remark(remark), m_renamable(renamable) {
}

// Two legs, hence three points, are needed to span a plane; with a fixed direction one leg between
// two points is enough. The record is asked at each call, so a change in the combo box moves the
// limit at once.
int CYSetSecBH::minPointCount() const {
    return m_record->m_fixedSys == CYFixedSys_None ? 3 : 2;
}

void CYSetSecBH::createControls(wxSizer* mainSizer) {
    setDefaultLabelWidth(60);
    const int border = aiScale(2);
    mainSizer->Add(new AiXmlLabelEdit(this, this, _("Name"), "Def_Unnamed", &m_record->m_name), 0, wxEXPAND | wxALL,
                   border);
    // Before the remark control exists, which carries the same name and stays editable.
    if (!m_renamable) {
        setCtrlsEditable("Def_Unnamed", false);
        setCtrlToolTip("Def_Unnamed", _("Secondary-Bulkhead is currently in use, so it must not be renamed.."));
    }
    addBHBySegmentRow(this, &m_record->m_bulkheadBySeg, mainSizer, border, m_renamable, false);
    mainSizer->Add(new AiXmlLabelEdit(this, this, _("Comment"), "DefComment", &m_record->m_comment), 0,
                   wxEXPAND | wxALL, border);

    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new AiXmlLabelEdit(this, this, _("Units"), "Units_Name",
                                cyUnitsLabel(m_settings ? m_settings->TypeOfUnits : 0).text(), -2, -2),
             1, wxEXPAND);
    setCtrlsEditable("Units_Name", false);
    // The combo box refers to this member list by address; clearing it first avoids double entries
    // if the controls are built again.
    m_fixedSysItems.clear();
    m_fixedSysItems.append(cyFixedSysText(CYFixedSys_None), 0);
    m_fixedSysItems.append(cyFixedSysText(CYFixedSys_GlobZ), 0);
    row->Add(new AiXmlComboBoxEdit(this, this, _("Fixed Sys"), "FixedSysSecBH_Name", &m_fixedSysItems,
                                   &m_record->m_fixedSys, -2, -2),
             1, wxEXPAND);
    setCtrlToolTip("FixedSysSecBH_Name", _("Local system might be fixed by measured coordinate direction"));
    mainSizer->Add(row, 0, wxEXPAND | wxALL, border);

    addLabelledLine(this, mainSizer, _("Control points, relative to local system"), 20, 2);
    m_resizeButton =
        new wxButton(this, CYSetSecBHButton_Resize, _("Resize"), wxDefaultPosition, aiScaledRowSize(60, -2));
    mainSizer->Add(m_resizeButton, 0, wxALL, border);

    // The grid starts without rows; fillPointGrid at the end sets their number from the record.
    m_grid = new AiGrid(this, -1, this, 0, 4, kGridName);
    setupAiGrid(m_grid, true, false, false);
    m_grid->SetMinSize(aiScaledSize(230, 100));
    m_grid->SetColLabelSize(aiScale(20));
    m_grid->SetRowLabelSize(aiScale(45));
    static const char* const labels[4] = {"Name", "X", "Y", "Z"};
    static const int widths[4] = {60, 50, 50, 50};
    for (int c = 0; c < 4; ++c) {
        m_grid->SetColLabelValue(c, wxGetTranslation(labels[c]));
        m_grid->SetColSize(c, aiScale(widths[c]));
        // Only the three coordinate columns get the number editor; column 0 holds the point name
        // and stays plain text.
        if (c > 0) {
            wxGridCellAttr* attr = AiGrid::getColAttr(m_grid, c);
            attr->SetEditor(new AiGridDoubleCellEditor(this, kGridName, 0.1, 0, 0.0, 1.0));
            m_grid->SetColAttr(c, attr);
        }
    }
    mainSizer->Add(m_grid, 100, wxEXPAND | wxALL, border);

    addLabelledLine(this, mainSizer, _("Remark"), 20, 2);
    mainSizer->Add(new AiLabelCtrl(this, this, "Def_Unnamed", m_remark, true, -1), 0, wxEXPAND | wxALL, border);
    fillPointGrid();
    updateGridEditability();
}

// Rebuilds the table from the record, so anything typed but not yet accepted is replaced. Table
// and m_shown are rebuilt together, and entry i of m_shown describes grid row i as it was at this
// moment.
void CYSetSecBH::fillPointGrid() {
    if (!m_grid)
        return;
    m_grid->setSize(m_record->m_points.count(), -1, false);
    m_shown.clear();
    // A default-constructed settings object stands in when none was passed; readPointRow uses the
    // same fallback, so formatting and reading agree.
    CYSettings metres;
    const CYSettings& settings = m_settings ? *m_settings : metres;
    int row = 0;
    for (const CYNamedPoint& p : m_record->m_points) {
        ShownRow shown;
        shown.text[0] = p.m_name;
        cyFormatVec3(p.m_pos, settings, shown.text[1], shown.text[2], shown.text[3]);
        // The unrounded position is kept beside its texts, since the texts alone could not give it
        // back.
        shown.point = p.m_pos;
        for (int c = 0; c < 4; ++c)
            cySetCellText(m_grid, row, c, shown.text[c].text());
        m_shown.push_back(shown);
        ++row;
    }
}

// Points computed from a segment must not be changed by hand, so editing, the row menu and
// "Resize" are all off until the segment name is blank.
void CYSetSecBH::updateGridEditability() {
    const bool editable = m_record->m_bulkheadBySeg.m_segName.isBlank();
    if (m_grid) {
        m_grid->EnableEditing(editable);
        m_grid->m_rowMenu = editable;
    }
    if (m_resizeButton)
        m_resizeButton->Enable(editable);
}

AiPoint3D CYSetSecBH::readPointRow(int row) const {
    const AIString x = cyCellText(m_grid, row, 1);
    const AIString y = cyCellText(m_grid, row, 2);
    const AIString z = cyCellText(m_grid, row, 3);
    // Rounded texts would move a point that was not edited: a row still showing what was written keeps its point.
    // Rows inserted or deleted above move it, so another row showing the same name and numbers counts as well.
    const AIString name = cyCellText(m_grid, row, 0);
    // In its own row a point is recognised by its three coordinates alone, so renaming it keeps
    // the exact position. In another row the name has to match as well, because different points
    // can show the same numbers.
    const auto same = [&](const ShownRow& shown, bool withName) {
        return shown.text[1] == x && shown.text[2] == y && shown.text[3] == z && (!withName || shown.text[0] == name);
    };
    // The upper bound matters after rows were added, when the grid has more rows than m_shown.
    // With A and B shown and a row inserted above them, B sits in row 2, beyond the two entries,
    // and is found by the search below.
    if (row >= 0 && row < static_cast<int>(m_shown.size()) && same(m_shown[row], false))
        return m_shown[row].point;
    for (const ShownRow& shown : m_shown)
        if (same(shown, true))
            return shown.point;
    // Only rows matching nothing that was shown are parsed from their text, using the units of the
    // settings.
    CYSettings metres;
    AiPoint3D p;
    cyReadVec3Texts(x.text(), y.text(), z.text(), m_settings ? *m_settings : metres, p);
    return p;
}

void CYSetSecBH::onOtherButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case CYSetSecBHButton_Resize:
            resizePointGrid();
            break;
        case CYBHBySegmentButton_Segment:
            setBulkheadBySegment();
            break;
        default:
            break;
    }
}

void CYSetSecBH::resizePointGrid() {
    if (!m_grid)
        return;
    // The input starts from the present number of rows, and cancelling leaves the table as it is.
    int count = m_grid->GetNumberRows();
    if (!enterAiInteger(this, _("Get number"), _("Get number of joint-bulkhead control points"), &count, AiLimit_Both,
                        minPointCount(), kCyMaxSecBHPoints))
        return;
    // Held here as well: the count may come from elsewhere than the limited input field.
    m_grid->setSize(std::clamp(count, minPointCount(), kCyMaxSecBHPoints), -1, false);
}

void CYSetSecBH::setBulkheadBySegment() {
    // The segment dialog changes a copy, so cancelling it leaves the record untouched.
    CYJointBulkhead copy = *m_record;
    CYBHBySegmentDialog dialog(this, &copy, nullptr, m_model ? &m_model->m_castYard.m_segments : nullptr, m_settings);
    dialog.buildLayout();
    dialog.CentreOnParent();
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The call passes on the definition; if it returns true, name, comment, points and fixed
    // system follow from the copy.
    if (cyTakeBHBySegmentResult(m_record->m_bulkheadBySeg, copy.m_bulkheadBySeg)) {
        m_record->m_name = copy.m_name;
        m_record->m_comment = copy.m_comment;
        m_record->m_points = copy.m_points;
        m_record->m_fixedSys = copy.m_fixedSys;
    }
    // The table is refilled before its editability is set, so it shows the record's points whether
    // or not they were replaced.
    fillPointGrid();
    updateCtrls("BHSegName_Name");
    updateGridEditability();
}

bool CYSetSecBH::acceptDialog() {
    // Text in a cell editor that is still open is not in the grid yet; without this step the
    // checks and the stored points would miss the last entry.
    if (m_grid && m_grid->IsCellEditControlEnabled())
        m_grid->SaveEditControlValue();
    if (!cyAcceptItemName(this, m_record->m_name, m_forbiddenNames,
                          _("This joint-bulkhead name is already existing.\nPlease choose another name!")))
        return false;
    // The rows of the grid are counted, not the points of the record, which may still be the older
    // list.
    const int rows = m_grid ? m_grid->GetNumberRows() : 0;
    const int minimum = minPointCount();
    if (rows < minimum) {
        showAiMessage(this, _("Too little count of control points"),
                      wxString::Format(_("Too little count of control points! At least %d required!"), minimum));
        return false;
    }
    // Names are stored trimmed, so "A" and "A " would become one name: they are compared trimmed.
    std::set<std::string> seen;
    std::vector<AIString> names;
    for (int r = 0; r < rows; ++r) {
        AIString name = cyCellText(m_grid, r, 0);
        aiTrimTyped(name);
        if (name.isEmpty()) {
            showAiMessage(this, _("Unnamed control points"),
                          inRow(_("Please provide a name for each control point!"), r + 1));
            return false;
        }
        // insert reports false in second when the trimmed name is already there. The comparison is
        // exact, so "A" and "a" count as two names.
        if (!seen.insert(name.text()).second) {
            showAiMessage(this, _("Not unique named control points"),
                          inRow(_("Please provide a unique name for each control point!"), r + 1));
            return false;
        }
        names.push_back(name);
    }
    // The cells are checked before any are read, because readPointRow returns a point in every
    // case and has no way to report text that is not a number.
    for (int r = 0; r < rows; ++r)
        if (!cyCellsAccepted(this, m_grid, r, 1, 3))
            return false;
    // The points are gathered apart from the record, so that a refusal by the span check below
    // still leaves its list unchanged.
    std::vector<AiPoint3D> points;
    for (int r = 0; r < rows; ++r)
        points.push_back(readPointRow(r));
    const bool fixedZ = m_record->m_fixedSys == CYFixedSys_GlobZ;
    // Three points at a right angle with legs of 0.5 mm give 0.0005 * 0.0005 = 2.5e-7 and are
    // refused; legs of 10 mm give 1e-4 and pass.
    if (pointSpan(points, fixedZ) < kMinPointSpan) {
        showAiMessage(this, _("Invalid control point positions!"),
                      fixedZ ? _("The control point locations are weak defined!\n (All on one line to global Z?)\n"
                                 "Please improve positions!")
                             : _("The control point locations are weak defined!\n (All on one line?)\nPlease improve "
                                 "positions!"));
        return false;
    }
    // From here on nothing can refuse any more, so the old list may go. The points are stored in
    // row order under their trimmed names.
    m_record->m_points.clear();
    for (int r = 0; r < rows; ++r)
        m_record->m_points.append(names[r], points[r]);
    return true;
}
