/*
 * Handles control points of one segment in two dialogs. The first turns typed measurements of the
 * existing points into internal units, fits a coordinate system to them and keeps it in m_fitted;
 * on OK it passes the rows of the lower table together with that system to
 * hrAddManualControlPoints. m_fitValid links the two halves: only a successful fit sets it, edits
 * of the upper table or the state clear it, and OK is refused without it. The second dialog only
 * checks a new name; its segment pointer is const, so applying the name is left to the caller.
 */
#include "dialogs/hr_manualcpdialogs.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include <set>
#include <string>
#include <vector>

#include "ai_colour.h"
#include "ai_grid.h"
#include "ai_grideditors.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_textdialog.h"
#include "ai_typedtext.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "dialogs/hr_dialoghelpers.h"
#include "dialogs/hr_markerstage.h"
#include "model/hr_fit.h"
#include "model/hr_manualcp.h"
#include "model/hr_settings.h"

namespace {

// The two grid names come back in the grid callbacks, which compare them to tell an edit of the
// existing points from one of the additional points.
const char kPreGrid[] = "GridPreCp_Name";
const char kAddGrid[] = "GridAddCp_Name";
const char kStateCtrl[] = "AddManuSegState_Name";
const int kBorder = 2;          // design units
const int kRowLabelWidth = 140; // design units
const int kRowFieldWidth = 180; // design units
const int kNameWidth = 120;     // design units
const int kSkipWidth = 40;      // design units
const int kNumberWidth = 60;    // design units
// Stretch shares in the main sizer: the upper table takes 100 of 150 parts, so two thirds of the
// spare room, the lower one the rest.
const int kPreProportion = 100;
const int kAddProportion = 50;
// The additional points' rows shown at the least size.
const int kAddRowsShown = 3;

const wxColour kMeasuredColour(200, 250, 250);
const wxColour kPositionColour(250, 250, 200);
const wxColour kErrorColour(250, 200, 250);
const wxColour kSkippedColour(200, 200, 200);

// Indexed by HRAddCpPreColumn, so the order must follow that enum. The strings stay untranslated
// here and pass through wxGetTranslation where they are used; the lower table borrows the three
// Pos labels.
const char* const kPreLabels[kHRAddCpPreColumns] = {"CpName", "Skip", "MeasX", "MeasY", "MeasZ", "PosX",
                                                    "PosY",   "PosZ", "ErrX",  "ErrY",  "ErrZ"};

wxColour preColumnColour(int col) {
    // The group starts act as limits: columns up to 4 count as measured, 5 to 7 as position, 8 to
    // 10 as error. Name and Skip would also come out as measured, but colourRow starts at
    // HRAddCpCol_Meas.
    return col < HRAddCpCol_Pos ? kMeasuredColour : col < HRAddCpCol_Err ? kPositionColour : kErrorColour;
}

wxStaticText* segmentLabel(wxWindow* parent, const HRSegment* segment) {
    return new wxStaticText(parent, wxID_ANY, wxString::Format(_("Segment: %s"), toWxString(segment->Name)));
}

// True with the value when the cell holds a finite number (a blank cell holds none).
bool readNumberCell(AiGrid* grid, int row, int col, double* value) {
    const AIString text = toAIString(grid->GetCellValue(row, col));
    return !text.isBlank() && readGridNumberCell(grid, row, col, value);
}

// Gives std::set a type it can order. The comparison is bytewise, so names that differ only in
// case are different keys.
std::string key(const AIString& name) {
    return std::string(name.text(), static_cast<size_t>(name.getLength()));
}

} // namespace

// ---- AddManualCpDialog -----------------------------------------------------------------------------------------

AddManualCpDialog::AddManualCpDialog(wxWindow* parent, AiSizePos* record, const HRSettings* settings,
                                     HRSegment* segment)
    : AiModalSizePosDialog(parent, _("Add CP to Segment"), record, AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_settings(settings), m_segment(segment), m_stateName(hrManualCpStateName(*segment)) {}

void AddManualCpDialog::createControls(wxSizer* mainSizer) {
    const int border = aiScale(kBorder);
    mainSizer->Add(segmentLabel(this, m_segment), 0, wxALL, border);
    addUnitsRow(this, this, mainSizer, *m_settings, border);
    mainSizer->Add(
        new AiXmlLabelEdit(this, this, _("Segment State"), kStateCtrl, kRowLabelWidth, kRowFieldWidth, &m_stateName), 0,
        wxALL, border);
    // The table below is built once, from the points of this state. Another state typed here would
    // no longer match its rows, which are tied to the points by index alone.
    setCtrlsEditable(kStateCtrl, false);
    setCtrlToolTip(kStateCtrl, _("Segment state on which the additional CP measurement fits"));

    addLabelledLine(this, mainSizer, _("Existing control points"), -1, -1);
    const HRSegState* state = m_segment->findSegState(m_stateName.text());
    // An unknown state gives an empty table instead of a null access; checkedState reports it once
    // Fit or Dummy is pressed.
    const int rows = state ? static_cast<int>(state->Points.size()) : 0;
    m_pre = new AiGrid(this, -1, this, rows, kHRAddCpPreColumns, kPreGrid);
    setupAiGrid(m_pre, true, false, true);
    for (int col = 0; col < kHRAddCpPreColumns; ++col) {
        m_pre->SetColLabelValue(col, wxGetTranslation(kPreLabels[col]));
        m_pre->SetColSize(col, aiScale(col == HRAddCpCol_Name   ? kNameWidth
                                       : col == HRAddCpCol_Skip ? kSkipWidth
                                                                : kNumberWidth));
    }
    m_pre->setCheckColumn(HRAddCpCol_Skip, new AiGridCheckCellEditor(this, kPreGrid, "skip"));
    m_pre->SetMinSize(aiScaledSize(200, 200));
    for (int row = 0; row < rows; ++row) {
        m_pre->SetCellValue(row, HRAddCpCol_Name, toWxString(state->Points[static_cast<size_t>(row)].Name));
        m_pre->SetCellValue(row, HRAddCpCol_Skip, boolToText(false));
        m_pre->SetReadOnly(row, HRAddCpCol_Name, true);
        // Position and error are results of the fit, so they are locked from column 5 on. Skip and
        // the three measured columns before them stay editable.
        for (int col = HRAddCpCol_Pos; col < kHRAddCpPreColumns; ++col)
            m_pre->SetReadOnly(row, col, true);
        colourRow(row);
    }
    mainSizer->Add(m_pre, kPreProportion, wxEXPAND | wxALL, border);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    // The ids are what onOtherButton switches on; a new button needs an entry here and a case
    // there.
    const struct {
        int id;
        const char* label;
        const char* tip;
    } buttonRows[] = {
        {HRAddCp_Fit, "Fit", "Fit measured existing control points to capture eye system"},
        {HRAddCp_Resize, "Resize", "Resize number of additional control points"},
        {HRAddCp_Dummy, "Dummy", "Dummy fill, debug purpose.."},
    };
    for (const auto& b : buttonRows) {
        wxButton* button = createAiRowButton(this, b.id, wxGetTranslation(b.label));
        button->SetToolTip(wxGetTranslation(b.tip));
        buttons->Add(button, 0, wxALL, border);
    }
    mainSizer->Add(buttons, 0);

    addLabelledLine(this, mainSizer, _("Additional control points"), -1, -1);
    m_add = new AiGrid(this, -1, this, 0, 4, kAddGrid);
    setupAiGrid(m_add, true, false, true);
    m_add->SetColLabelValue(0, _("CpName"));
    m_add->SetColSize(0, aiScale(kNameWidth));
    for (int col = 1; col < 4; ++col) {
        // The lower table has the name in column 0 and the coordinates in 1 to 3, so column 1
        // takes label 5 + 1 - 1 = 5, "PosX", and column 3 takes label 7, "PosZ".
        m_add->SetColLabelValue(col, wxGetTranslation(kPreLabels[HRAddCpCol_Pos + col - 1]));
        m_add->SetColSize(col, aiScale(kNumberWidth));
        // The colour is set on the column, not on cells, because the table starts without rows:
        // rows that Resize adds later pick it up by themselves.
        wxGridCellAttr* attr = AiGrid::getColAttr(m_add, col);
        aiSetFixedBackground(attr, kPositionColour);
        m_add->SetColAttr(col, attr);
    }
    // The dialog opens no taller than its least size: without rows of its own the grid would show its labels only,
    // and a row added by Resize would stay out of sight.
    m_add->SetMinSize(wxSize(m_add->GetBestSize().x, aiGridRowsHeight(m_add, kAddRowsShown)));
    mainSizer->Add(m_add, kAddProportion, wxEXPAND | wxALL, border);
}

// Greys the measured, position and error cells of a skipped row, or gives each group its own
// colour back. The tick is read from the cell text, so the cell must be up to date before the
// call.
void AddManualCpDialog::colourRow(int row) {
    const bool skip = isTrueText(m_pre->GetCellValue(row, HRAddCpCol_Skip));
    for (int col = HRAddCpCol_Meas; col < kHRAddCpPreColumns; ++col)
        aiSetFixedCellBackground(m_pre, row, col, skip ? kSkippedColour : preColumnColour(col));
}

// A fit holds for the points of one state, so a change of the state makes it void.
void AddManualCpDialog::paramChanged(const char* name) {
    if (isEqualText(name, kStateCtrl, 5000))
        m_fitValid = false;
}

// Edits of the lower table leave the fit alone, since it rests on the existing points only; new
// points can therefore be typed after the fit. An edit above voids it, and all rows are recoloured
// because the event does not tell which one changed.
void AddManualCpDialog::gridChanged(const char* gridName) {
    if (!isEqualText(gridName, kPreGrid, 5000))
        return;
    m_fitValid = false;
    for (int row = 0; row < m_pre->GetNumberRows(); ++row)
        colourRow(row);
    m_pre->ForceRefresh();
}

void AddManualCpDialog::gridCheckCellToggled(const char* gridName, int row, int col, bool state) {
    if (!isEqualText(gridName, kPreGrid, 5000))
        return;
    // Leaving a point out or taking it back changes the input of the fit, so the old result no
    // longer holds.
    m_fitValid = false;
    if (row >= 0 && row < m_pre->GetNumberRows())
        colourRow(row);
    m_pre->ForceRefresh();
}

// Guards the use of row numbers as indexes into state->Points. With unequal counts a row could be
// paired with the wrong point or read past the end. The returned pointer refers to the segment's
// own state and is not to be freed.
const HRSegState* AddManualCpDialog::checkedState() {
    const HRSegState* state = m_segment->findSegState(m_stateName.text());
    if (!state) {
        showAiMessage(this, _("Invalid State"), _("Invalid Segment State, internal error!"));
        return nullptr;
    }
    if (static_cast<int>(state->Points.size()) != m_pre->GetNumberRows()) {
        showAiMessage(this, _("Invalid State"),
                      _("Invalid Segment State, wrong number of original CP, internal error!"));
        return nullptr;
    }
    return state;
}

// Reads and converts the rows, builds the fit list, fits, then writes positions and errors back.
// The old fit is voided before the first check, so whichever early return is taken, OK stays
// refused until a later fit succeeds.
bool AddManualCpDialog::fit() {
    // A value still open in the cell editor is not in the table yet; without this the fit would
    // use the previous content of that cell.
    m_pre->SaveEditControlValue();
    m_fitList.clear();
    m_fitValid = false;
    const int rows = m_pre->GetNumberRows();
    std::vector<AiPoint3D> measured(static_cast<size_t>(rows));
    std::vector<bool> skip(static_cast<size_t>(rows), false);
    for (int row = 0; row < rows; ++row) {
        // Results of an earlier fit are wiped before the skip test, because a skipped row gets no
        // new ones and would otherwise go on showing old numbers.
        for (int col = HRAddCpCol_Pos; col < kHRAddCpPreColumns; ++col)
            m_pre->SetCellValue(row, col, wxString());
        skip[static_cast<size_t>(row)] = isTrueText(m_pre->GetCellValue(row, HRAddCpCol_Skip));
        // A skipped row may be blank or hold any text. Its slot in measured keeps the default
        // point, so that the index of each later row still equals the index of its point.
        if (skip[static_cast<size_t>(row)])
            continue;
        double v[3];
        for (int i = 0; i < 3; ++i) {
            const int col = HRAddCpCol_Meas + i;
            const AIString text = toAIString(m_pre->GetCellValue(row, col));
            // Blank cells are caught first to get a message of their own. Both messages count from
            // 1, so a missing MeasX in the first row, grid column 2, is reported as row 1 col 3.
            if (text.isBlank()) {
                showAiMessage(this, _("Invalid table content"),
                              wxString::Format(_("Empty cell at row %d col %d"), row + 1, col + 1));
                return false;
            }
            if (!readGridNumberCell(m_pre, row, col, &v[i])) {
                showAiMessage(
                    this, _("Invalid table content"),
                    wxString::Format(_("Not floating point value in cell at row %d col %d"), row + 1, col + 1));
                return false;
            }
        }
        measured[static_cast<size_t>(row)] = m_settings->fromDisplayUnits(AiPoint3D(v[0], v[1], v[2]));
    }
    // The state is checked before the list is built, since measured and skip are matched to its
    // points by index.
    const HRSegState* state = checkedState();
    if (!state)
        return false;
    m_fitList = hrManualCpFitList(*m_segment, *state, measured, skip);
    AIString report;
    double maxDisp[4] = {0.0, 0.0, 0.0, 0.0};
    CPLocSystem3D fitted;
    // The fit goes into a local system, and m_fitted is overwritten only on success. The report is
    // shown in either case, so a failed fit can be looked into.
    if (!conductFit(m_fitList, fitted, report, maxDisp)) {
        showFitErrorInfo(this, _("Information on fitting system"), toWxString(report),
                         _("Error occured on fitting system!"));
        return false;
    }
    m_fitted = fitted;
    m_fitValid = true;
    // The list is read as one item per row that is not skipped, in row order, so item advances
    // only on those rows. With four rows and the second skipped, items 0, 1 and 2 go to rows 1, 3
    // and 4.
    size_t item = 0;
    for (int row = 0; row < rows && item < m_fitList.size(); ++row) {
        if (skip[static_cast<size_t>(row)])
            continue;
        HRSetOutItem& it = m_fitList[item++];
        // The reference position is carried through the fitted system, and the error is fitted
        // minus target: a fitted X of 10.2 against a target of 10.0 shows as +0.2.
        it.FitPos = cpLocalToGlobal(it.RefPos, m_fitted);
        setGridPointCells(m_pre, row, HRAddCpCol_Pos, it.FitPos, *m_settings, true);
        setGridPointCells(m_pre, row, HRAddCpCol_Err, it.FitPos - it.TargetPos, *m_settings, true);
    }
    showAiText(this, _("Information on fitting system"), toWxString(report), aiScaledSize(600, 400));
    return true;
}

// Expresses each point of the state in the state's own SysStart and writes it as if measured. The
// fit is voided first because the measured cells are replaced; ticks in the Skip column stay as
// they are.
void AddManualCpDialog::dummyFill() {
    m_fitValid = false;
    const HRSegState* state = checkedState();
    if (!state)
        return;
    for (int row = 0; row < m_pre->GetNumberRows(); ++row)
        setGridPointCells(m_pre, row, HRAddCpCol_Meas,
                          cpGlobalToLocal(state->Points[static_cast<size_t>(row)].Pos, state->SysStart), *m_settings,
                          true);
}

void AddManualCpDialog::onOtherButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case HRAddCp_Fit:
            // The result can be ignored: fit reports its own errors and leaves the outcome in
            // m_fitValid.
            fit();
            break;
        case HRAddCp_Resize: {
            // The current count goes in as the starting value, and the table is resized only if
            // the input is confirmed.
            int rows = m_add->GetNumberRows();
            if (enterAiInteger(this, _("Number of rows"), _("Number of rows"), &rows, 1, 0, 0))
                m_add->setSize(rows, -1, true);
            break;
        }
        case HRAddCp_Dummy:
            dummyFill();
            break;
        default:
            break;
    }
}

// Checks the fit, the state, the row count and then each row, stopping at the first problem with
// the dialog left open. Points are gathered in a local vector, so a bad last row cannot leave the
// earlier ones added. Whether the dialog closes in the end is decided by the result of
// hrAddManualControlPoints.
bool AddManualCpDialog::acceptDialog() {
    m_add->SaveEditControlValue();
    if (!m_fitValid) {
        showAiMessage(this, _("Valid Fit Missing"), _("Please fill measurment data and press fit!"));
        return false;
    }
    if (!m_segment->findSegState(m_stateName.text())) {
        showAiMessage(this, _("Invalid SegState"), _("Internal error!"));
        return false;
    }
    const int rows = m_add->GetNumberRows();
    if (rows < 1) {
        showAiMessage(this, _("Resize Required"), _("Please Resize the 'Add' table and provide data!"));
        return false;
    }
    std::vector<HRManualCp> points;
    std::set<std::string> earlier;
    for (int row = 0; row < rows; ++row) {
        HRManualCp cp;
        cp.Name = toAIString(m_add->GetCellValue(row, 0));
        // Names are compared, and kept, without outer blanks: " P1" would otherwise pass beside "P1".
        aiTrimTyped(cp.Name);
        // A name must be new to the segment and to the rows above it; insert yields false in
        // second when the set already has the key. With "P7" in rows 1 and 3, row 3 is the one
        // reported.
        if (hrSegmentHasPointName(*m_segment, cp.Name) || !earlier.insert(key(cp.Name)).second) {
            showAiMessage(this, _("Ambigous Names"),
                          wxString::Format(_("Ambigous cpName '%s' in row %d"), toWxString(cp.Name), row + 1));
            return false;
        }
        double v[3];
        for (int i = 0; i < 3; ++i) {
            // Coordinate i sits in grid column i + 1 and is reported counting from 1, so a bad X
            // is named as col 2.
            if (!readNumberCell(m_add, row, i + 1, &v[i])) {
                showAiMessage(this, _("Invalid Data"),
                              wxString::Format(_("Invalid data '%s' in row %d, col %d"),
                                               m_add->GetCellValue(row, i + 1), row + 1, i + 2));
                return false;
            }
        }
        // Only the units are converted here. The coordinates stay as measured, and m_fitted is
        // handed over beside them.
        cp.Measured = m_settings->fromDisplayUnits(AiPoint3D(v[0], v[1], v[2]));
        points.push_back(cp);
    }
    return hrAddManualControlPoints(*m_segment, m_stateName.text(), m_fitted, points);
}

// ---- RenameAddCpDialog -----------------------------------------------------------------------------------------

RenameAddCpDialog::RenameAddCpDialog(wxWindow* parent, AiSizePos* record, const AIStringList& selectable,
                                     const AIStringList& notAvailable, const HRSegment* segment)
    : AiModalSizePosDialog(parent, _("Rename Additional CP"), record, AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_selectable(selectable), m_notAvailable(notAvailable), m_segment(segment) {
    // Preselects the first entry; with an empty list the old name stays empty.
    if (m_selectable.first())
        m_old = m_selectable.first()->text;
}

void RenameAddCpDialog::createControls(wxSizer* mainSizer) {
    const int border = aiScale(kBorder);
    mainSizer->Add(segmentLabel(this, m_segment), 0, wxALL, border);
    // The controls get the addresses of m_selectable, m_old and m_new, which is why these are
    // members and not locals: they must live as long as the controls.
    mainSizer->Add(new AiXmlComboBoxEdit(this, this, _("Additional CP"), "voidName", &m_selectable, &m_old,
                                         kRowLabelWidth, kRowFieldWidth),
                   0, wxALL, border);
    mainSizer->Add(new AiXmlLabelEdit(this, this, _("New Name"), "voidName", kRowLabelWidth, kRowFieldWidth, &m_new), 0,
                   wxALL, border);
}

// The order of the checks matters. Trimming comes first, so " P1 " counts as "P1". The unchanged
// name is accepted before the search for taken names, because the segment still holds the point
// under its old name and would refuse it.
bool RenameAddCpDialog::acceptDialog() {
    aiTrimTyped(m_new);
    if (m_new == m_old)
        return true;
    if (m_new.isEmpty()) {
        showAiMessage(this, _("Empty New Name"), _("Please set a valid 'New Name'"));
        return false;
    }
    // Besides the caller's list, any control point of the segment: two points of one name cannot be told apart.
    if (m_notAvailable.find(m_new) || hrSegmentHasPointName(*m_segment, m_new)) {
        showAiMessage(this, _("Set another Name"), _("The provided name is not available!"));
        return false;
    }
    return true;
}
