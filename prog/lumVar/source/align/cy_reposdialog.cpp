/*
 * Lets the user pair control points of a cast component with target positions and fits one rigid
 * displacement to the pairs. The grid collects the candidates once when it is built; its rows
 * refer to them only by the texts in the Seg and Cp cells, which are looked up again whenever a
 * position is needed. The dialog's buttons fill the rows, conductFit() reads them, computes in the
 * base system and writes fitted and error columns back. m_fitValid links the two halves: edits,
 * presets and the precamber box clear it, a successful fit sets it, and onOk() closes only while
 * it is set.
 */
#include "align/cy_reposdialog.h"

#include "ai_colour.h"
#include "ai_gtegrid.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_reltestengifa.h"
#include "ai_textdialog.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "align/cy_layoutrows.h"
#include "model/castyardlog.h"
#include "model/cp_fit.h"
#include "model/cy_diadata.h"
#include "model/cy_settings.h"
#include "setup/cy_gridvec3.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include <cmath>

namespace {

constexpr int kFitLoops = 20;
constexpr double kFitTolerance = kCpFitTolerance;
// Two points leave the rotation about the line through them open, so three are the least that can
// fix a rigid displacement.
constexpr int kMinFitPoints = 3;
// About 57.296, used for the angles in the fit report.
constexpr double kRadToDeg = 180.0 / kCpPi;

enum ReposButton { ReposButton_Resize = 0, ReposButton_All = 1, ReposButton_Ucc = 2, ReposButton_Fit = 3 };

// Indexed by column number, so the order has to follow ReposCol; the enum names only the first
// column of each triple, for example ReposCol_Meas = 5 is "MeasX" and 6 and 7 follow it.
const char* const kColumns[ReposCol_Count] = {"Seg",  "Cp",   "ACX",  "ACY", "ACZ",  "MeasX", "MeasY", "MeasZ",
                                              "FitX", "FitY", "FitZ", "Err", "ErrX", "ErrY",  "ErrZ"};

// The colour also decides what can be edited: the constructor makes each column with a valid
// colour read-only. Seg, Cp and the measured columns 5 to 7 fall through to wxNullColour and stay
// open for input.
wxColour columnColour(int col) {
    if (col >= ReposCol_AsCast && col < ReposCol_Meas)
        return wxColour(230, 230, 200);
    if (col >= ReposCol_Fit && col < ReposCol_Err)
        return wxColour(200, 200, 170);
    if (col == ReposCol_Err)
        return wxColour(230, 200, 230);
    if (col >= ReposCol_ErrXYZ)
        return wxColour(200, 230, 230);
    return wxNullColour;
}

// Blank text matches nothing, not even another blank, so a row without names never finds a
// candidate.
bool sameText(const AIString& a, const AIString& b) {
    return !a.isBlank() && a == b;
}

// The range includes the column "to".
void emptyCells(wxGrid* grid, int row, int from, int to) {
    for (int c = from; c <= to; ++c)
        grid->SetCellValue(row, c, wxEmptyString);
}

} // namespace

// ---- the table ----------------------------------------------------------------------------------------------------

ReposGrid::ReposGrid(wxWindow* parent, AiRemoteWindowBase* owner, const ComponentSegList& component,
                     const CYSettings* settings)
    : AiGrid(parent, wxID_ANY, owner, 0, ReposCol_Count, "ReposGrid"), m_settings(settings), m_component(component) {
    setupAiGrid(this, true, false, true);
    SetColLabelSize(aiScale(20));
    SetRowLabelSize(aiScale(40));
    for (int c = 0; c < ReposCol_Count; ++c) {
        SetColLabelValue(c, wxGetTranslation(kColumns[c]));
        SetColSize(c, aiScale(40));
        const wxColour colour = columnColour(c);
        // wxNullColour is not Ok, so input columns keep their default attributes.
        if (colour.IsOk()) {
            wxGridCellAttr* attr = AiGrid::getColAttr(this, c);
            attr->SetReadOnly(true);
            aiSetFixedBackground(attr, colour);
            SetColAttr(c, attr);
        }
    }
    SetMinSize(aiScaledSize(230, 100));

    // Candidates of every segment; a name two segments share is replaced by each one's tag.
    for (const ComponentSeg& entry : m_component) {
        const FinSegment* seg = entry.m_segment;
        if (!seg)
            continue;
        // The count includes the entry itself: 1 means the name is unique, while two segments
        // called "A" both count 2 and are both listed by their tags.
        int sameName = 0;
        for (const ComponentSeg& other : m_component)
            if (other.m_segment && other.m_segment->m_name == seg->m_name)
                ++sameName;
        const AIString segName = sameName > 1 ? cySegmentTag(seg) : seg->m_name;
        for (int s = 0; s < seg->countSub(); ++s)
            for (const ControlPoint3D& cp : seg->sub(s).m_cps) {
                // The candidate keeps plain pointers into the component's segments and their
                // control point lists, so these must outlive the grid and must not be reallocated
                // while it is in use.
                ReposCandidate c;
                c.m_segName = segName;
                c.m_cpName = cp.m_name;
                // The point's local real position is carried to global coordinates by the
                // segment's as-cast system; the precamber is then evaluated at that global
                // position, not at the local one.
                c.m_asCast = cpLocalToGlobal(cp.m_posReal, seg->m_sysCastAC);
                c.m_asCastPrecamber = cpVecAdd(c.m_asCast, seg->precamberAtPoint(c.m_asCast));
                c.m_segment = seg;
                c.m_cp = &cp;
                m_candidates.push_back(c);
            }
    }
    // The table starts with the control points of the component's first entry. A null first
    // segment gives no rows, because candidates are made only for segments that exist.
    const FinSegment* base = m_component.first() ? m_component.first()->item.m_segment : nullptr;
    int rows = 0;
    for (const ReposCandidate& c : m_candidates)
        rows += c.m_segment == base;
    AppendRows(rows);
    // Row r can take candidate r directly because candidates were collected in component order,
    // which puts those of the first segment at the front. m_precamber is still 0 here, so the
    // plain as-cast position is the right one.
    for (int r = 0; r < rows; ++r) {
        SetCellValue(r, ReposCol_Seg, toWxString(m_candidates[r].m_segName));
        SetCellValue(r, ReposCol_Cp, toWxString(m_candidates[r].m_cpName));
        writeGridVec3(m_candidates[r].m_asCast, this, r, ReposCol_AsCast, *m_settings);
    }
}

// Accepts either the listed name or the segment's tag, so a typed tag works even where the plain
// name is unique. The pointer refers into m_candidates, which is filled only in the constructor,
// and so stays valid as long as the grid.
const ReposCandidate* ReposGrid::candidateOf(int row) const {
    const AIString seg = cyCellText(this, row, ReposCol_Seg);
    const AIString cp = cyCellText(this, row, ReposCol_Cp);
    for (const ReposCandidate& c : m_candidates)
        if ((sameText(seg, c.m_segName) || sameText(seg, cySegmentTag(c.m_segment))) && sameText(cp, c.m_cpName))
            return &c;
    return nullptr;
}

// Leaves out untouched on false; conductFit() relies on this to keep the value it read from the
// cells.
bool ReposGrid::exactAsCast(int row, AiPoint3D& out) const {
    const ReposCandidate* c = candidateOf(row);
    if (!c)
        return false;
    out = m_precamber ? c->m_asCastPrecamber : c->m_asCast;
    return true;
}

bool ReposGrid::uccTarget(const ReposCandidate& c, AiPoint3D& out) const {
    out = cyPointOfDataState(*c.m_cp, *c.m_segment, 1, false);
    // The precamber is taken at the target point itself, so target and as-cast position each get
    // the precamber of their own place.
    if (m_precamber)
        out = cpVecAdd(out, c.m_segment->precamberAtPoint(out));
    return true;
}

bool ReposGrid::exactUccTarget(int row, AiPoint3D& out) const {
    const ReposCandidate* c = candidateOf(row);
    if (!c)
        return false;
    // Computed into a local first, so that out keeps the caller's measured value when the cells
    // turn out to hold something else.
    AiPoint3D ucc;
    uccTarget(*c, ucc);
    AIString x, y, z;
    // The comparison is on formatted text, since the cells hold only rounded values. With four
    // decimals an exact 1.23456 shows as 1.2346 and still matches, while a typed 1.2340 does not.
    // If the precamber box changed after the preset and the change shows in these decimals, the
    // texts differ too and the cell values count.
    cyFormatVec3(ucc, *m_settings, x, y, z);
    if (!(x == cyCellText(this, row, ReposCol_Meas) && y == cyCellText(this, row, ReposCol_Meas + 1) &&
          z == cyCellText(this, row, ReposCol_Meas + 2)))
        return false;
    out = ucc;
    return true;
}

void ReposGrid::refreshAsCast(int row) {
    const int rows = GetNumberRows();
    // With 5 rows, row 2 refreshes just that row, while -1 or 7 runs from 0 to 4.
    const bool all = row < 0 || row >= rows;
    for (int r = all ? 0 : row; r < (all ? rows : row + 1); ++r) {
        AiPoint3D p;
        if (exactAsCast(r, p))
            writeGridVec3(p, this, r, ReposCol_AsCast, *m_settings);
        else
            emptyCells(this, r, ReposCol_AsCast, ReposCol_AsCast + 2);
    }
}

// An empty list leaves the table as it is instead of shrinking it to no rows.
void ReposGrid::presetAllPoints(const std::vector<ReposCandidate>& candidates) {
    if (candidates.empty())
        return;
    // The table must have its new size before the loop, which writes one row per candidate.
    setSize(static_cast<int>(candidates.size()), -1, true);
    for (size_t i = 0; i < candidates.size(); ++i) {
        const int r = static_cast<int>(i);
        const ReposCandidate& c = candidates[i];
        SetCellValue(r, ReposCol_Seg, toWxString(c.m_segName));
        SetCellValue(r, ReposCol_Cp, toWxString(c.m_cpName));
        writeGridVec3(m_precamber ? c.m_asCastPrecamber : c.m_asCast, this, r, ReposCol_AsCast, *m_settings);
    }
}

void ReposGrid::presetUccTargets() {
    for (int r = 0; r < GetNumberRows(); ++r) {
        const ReposCandidate* c = candidateOf(r);
        AiPoint3D target;
        if (c && uccTarget(*c, target))
            writeGridVec3(target, this, r, ReposCol_Meas, *m_settings);
        else
            emptyCells(this, r, ReposCol_AsCast, ReposCol_AsCast + 2);
    }
}

void ReposGrid::appendCellMenuItems(wxMenu* menu) {
    // The list is rebuilt for each menu and kept as a member, because handleMenuCommand() finds
    // the chosen text by its position in it.
    m_menuTexts.clear();
    const int row = getMenuRow(), col = getMenuCol();
    if (row < 0 || row >= GetNumberRows() || (col != ReposCol_Seg && col != ReposCol_Cp))
        return;
    const AIString seg = cyCellText(this, row, ReposCol_Seg);
    for (const ReposCandidate& c : m_candidates) {
        // Candidates of one segment repeat its name, so segment names are added once. Control
        // points are limited to the segment already named in the row; a blank Seg cell therefore
        // offers none.
        if (col == ReposCol_Seg && !m_menuTexts.find(c.m_segName))
            m_menuTexts.append(c.m_segName, -1);
        else if (col == ReposCol_Cp && (sameText(seg, c.m_segName) || sameText(seg, cySegmentTag(c.m_segment))))
            m_menuTexts.append(c.m_cpName, -1);
    }
    menu->AppendSeparator();
    // Ids are handed out consecutively in list order, and texts beyond AiGridMenu_Last get no
    // entry, which keeps them out of foreign id ranges.
    int id = AiGridMenu_FirstDerived;
    for (AIStringListItem* item = m_menuTexts.first(); item && id <= AiGridMenu_Last; item = item->next)
        menu->Append(id++, toWxString(item->text));
}

// Returns false for ids outside the derived range and for columns that offer no names, leaving
// such commands unhandled here.
bool ReposGrid::handleMenuCommand(wxCommandEvent& event) {
    const int id = event.GetId();
    const int row = getMenuRow(), col = getMenuCol();
    if (id < AiGridMenu_FirstDerived || id > AiGridMenu_Last || (col != ReposCol_Seg && col != ReposCol_Cp) ||
        row < 0 || row >= GetNumberRows())
        return false;
    // The id's offset is the position in m_menuTexts: the first derived id plus 2 picks the third
    // text. An offset past the end of the list gives false.
    int n = id - AiGridMenu_FirstDerived;
    AIStringListItem* item = m_menuTexts.first();
    while (item && n-- > 0)
        item = item->next;
    if (!item)
        return false;
    SetCellValue(row, col, toWxString(item->text));
    // The new name may point to another control point, or to none yet when only the segment was
    // changed, so the as-cast cells are renewed at once.
    refreshAsCast(row);
    // In wxWidgets SetCellValue sends no cell-changed event, so the owner is told explicitly;
    // ReposDialog::gridChanged() then drops the old fit.
    if (m_owner)
        m_owner->gridChanged(toAIString(getName()).text());
    return true;
}

// ---- the dialog -----------------------------------------------------------------------------------------------------

ReposDialog::ReposDialog(wxWindow* parent, GuiRelTestEngIFA* engine, ComponentSegList component,
                         const CPLocSystem3D& baseSystem, CYSettings* settings, AiSizePos* record)
    : AiTEModalSizePosDlg(parent, engine, _("Re-Position Component"), record, AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_settings(settings), m_component(component), m_displacement(cyZeroSystem()), m_baseSystem(baseSystem) {}

void ReposDialog::createControls(wxSizer* mainSizer) {
    const int border = aiScale(2);
    mainSizer->Add(createAiInfoWindow(this, _("Resize table to add any casted segment/cp of component"), -1), 0,
                   wxEXPAND | wxALL, border);
    mainSizer->Add(createAiInfoWindow(this, _("Use cell context menu with 'Segment' and 'Cp'"), -1), 0,
                   wxEXPAND | wxALL, border);

    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    cyAddStaticLabel(this, row, "Units", border);
    cyAddReadOnlyText(this, row, toWxString(cyUnitsLabel(m_settings->TypeOfUnits)), wxSize(aiScale(100), -1), border);
    const struct {
        int id;
        const char* label;
        const char* toolTip;
    } buttons[] = {{ReposButton_Resize, "Resize", "Set number of rows"},
                   {ReposButton_All, "All", "Preset by all available CP"},
                   {ReposButton_Ucc, "UCC", "Make target (measurment) by updated casting curve"}};
    // The ids are the ReposButton values on which onOtherButton() switches.
    for (const auto& b : buttons) {
        wxButton* button =
            new wxButton(this, b.id, wxGetTranslation(b.label), wxDefaultPosition, aiScaledRowSize(-1, -2));
        button->SetToolTip(wxGetTranslation(b.toolTip));
        row->Add(button, 0, wxALL, border);
        if (b.id == ReposButton_Resize)
            row->AddSpacer(aiScale(10));
    }
    row->AddStretchSpacer(100);
    mainSizer->Add(row, 0, wxEXPAND | wxALL, border);

    // Has to be created before the check box below, which is given a pointer to the grid's
    // precamber flag.
    m_grid = new ReposGrid(this, this, m_component, m_settings);
    mainSizer->Add(m_grid, 100, wxEXPAND | wxALL, border);

    wxBoxSizer* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->AddStretchSpacer(100);
    bottom->Add(new AiXmlCheckEdit(this, this, _("Precamber"), "preCamber", m_grid->precamberFlag(), -1), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, border);
    setCtrlToolTip("preCamber", _("Check to consider precamber"));
    wxButton* fit = new wxButton(this, ReposButton_Fit, _("Fit"), wxDefaultPosition, aiScaledRowSize(-1, -2));
    fit->SetToolTip(_("Calculate transposition by displacement of control points"));
    bottom->Add(fit, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    bottom->AddStretchSpacer(100);
    mainSizer->Add(bottom, 0, wxEXPAND | wxALL, border);
}

void ReposDialog::onOtherButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case ReposButton_Resize: {
            // Dropped before the question is asked, so cancelling the input also requires a new
            // fit.
            m_fitValid = false;
            int rows = m_grid->GetNumberRows();
            if (enterAiInteger(this, _("Get number of lines"), _("Get number of lines"), &rows, AiLimit_Lower, 0, 0) &&
                rows != m_grid->GetNumberRows())
                m_grid->setSize(rows, -1, true);
            break;
        }
        case ReposButton_All:
            m_grid->presetAllPoints(m_grid->candidates());
            m_fitValid = false;
            break;
        case ReposButton_Ucc:
            m_grid->presetUccTargets();
            m_fitValid = false;
            break;
        case ReposButton_Fit: {
            // Names typed by hand do not update the as-cast cells on their own; this brings them
            // in line with Seg and Cp before conductFit() reads them.
            m_grid->refreshAsCast(-1);
            // Cleared first, so a failed fit cannot leave an earlier success standing.
            m_fitValid = false;
            AIString text;
            if (conductFit(text)) {
                m_fitValid = true;
            } else {
                AIString failed("Error occured on fitting!\n\n");
                failed.append(text);
                text = failed;
            }
            showAiText(this, _("Information on fitting"), toWxString(text), wxDefaultSize);
            break;
        }
        default:
            break;
    }
}

// Works in four steps: empty the result columns, gather a pair of points per row, fit, then write
// results back. The first unusable row ends it, with the result columns already empty.
bool ReposDialog::conductFit(AIString& text) {
    cyLog("ReposDialog::conductFit");
    const int n = m_grid->GetNumberRows();
    for (int r = 0; r < n; ++r)
        emptyCells(m_grid, r, ReposCol_Fit, ReposCol_Count - 1);
    if (n < kMinFitPoints) {
        text.appendFormat("Number of (fit-all) fitting-points(%d) < 3, cannot fit propperly", n);
        return false;
    }
    // Rows that name a control point fit its exact position, and targets the "UCC" button wrote their exact values:
    // the cells hold them rounded to the project's decimals.
    std::vector<CPFitPoint> points(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) {
        AiPoint3D measured, asCast;
        // Each row must hold readable coordinates; rows are not skipped. The message counts rows
        // from 1.
        if (!readGridVec3(measured, m_grid, r, ReposCol_Meas, *m_settings)) {
            text.appendFormat("Invalid measurement data in row %d", r + 1);
            return false;
        }
        if (!readGridVec3(asCast, m_grid, r, ReposCol_AsCast, *m_settings)) {
            text.appendFormat("Invalid AsCast data in row %d", r + 1);
            return false;
        }
        // Both calls overwrite the values read from the cells only when the exact ones are known;
        // their results can be ignored because the rounded values remain otherwise.
        m_grid->exactUccTarget(r, measured);
        m_grid->exactAsCast(r, asCast);
        CPFitPoint& p = points[static_cast<size_t>(r)];
        // Both points are taken into the base system, so the fitted system describes the
        // component's movement relative to its base rather than to the global origin.
        p.local = cpGlobalToLocal(asCast, m_baseSystem);
        p.target = cpGlobalToLocal(measured, m_baseSystem);
        p.mode = CPFitPointMode_XYZ;
        p.name = cyCellText(m_grid, r, ReposCol_Seg);
        p.name.append(" ");
        p.name.append(cyCellText(m_grid, r, ReposCol_Cp));
    }

    CPLocSystem3D fitted;
    // The system stores only Y and Z directions, so X is derived as Y x Z, for example (0,1,0) x
    // (0,0,1) = (1,0,0). Each fit begins from this fresh system, not from the previous
    // displacement.
    AiPoint3D dirX = cpVecCross(fitted.dirY, fitted.dirZ);
    double maxDist = 0.0, meanDist = 0.0;
    int worst = 0;
    const int loops = fitted.fitToPoints(dirX, n, points.data(), kFitLoops, maxDist, meanDist, worst, kFitTolerance);
    // Makes the axes perpendicular unit vectors again, dirX included, before angles are taken from
    // them and the system is stored.
    fitted.orthonormalize(&dirX);
    cyLog("conductFitMouldSystem: maxLoops %d/%d maxDist %lg meanDist %lg indexMost %d", loops, kFitLoops, maxDist,
          meanDist, worst);
    text.append("All displacement data is given in local system co-ordinates dimension [m]!\n\n");
    text.appendFormat("conductFitMouldSystem: maxLoops %d/%d maxDist %lg meanDist %lg indexMost %d\n", loops, kFitLoops,
                      maxDist, meanDist, worst);
    // A positive count means success; zero and negative values are failures, told apart by the
    // codes below. Returning here keeps m_displacement as it was.
    if (loops <= 0) {
        if (loops == CPFit_Singular)
            text.append("conductFitMouldSystem: Singularity, Fit system is weak defined. You must add more "
                        "significant positions!");
        else if (loops == CPFit_TooFewPoints)
            text.append("conductFitMouldSystem: not enough points to conduct a fit");
        else
            text.append("conductFitMouldSystem: Unknown inconvenience!");
        return false;
    }
    const AiPoint3D axes[3] = {dirX, fitted.dirY, fitted.dirZ};
    const AiPoint3D units[3] = {AiPoint3D(1, 0, 0), AiPoint3D(0, 1, 0), AiPoint3D(0, 0, 1)};
    double angles[3];
    for (int i = 0; i < 3; ++i)
        angles[i] = cpAcos(cpVecDot(axes[i], units[i])) * kRadToDeg;
    text.append("Statistics for fitting to conjugate segment:\n");
    text.appendFormat("Max fit loops %d/%d\n", loops, kFitLoops);
    text.append("System error ");
    text.appendFormat("Dx %.5lf Dy %.5lf Dz %.5lf \n", fitted.origin.x, fitted.origin.y, fitted.origin.z);
    text.append("System angular error [degree]");
    text.appendFormat(" ex %.5lf ey %.5lf ez %.5lf \n", angles[0], angles[1], angles[2]);
    text.appendFormat("Error of fitting conjugate segment to match segement system [m]: max %lg, mean %lg\n", maxDist,
                      meanDist);
    text.append("(Measure of conjugate segment deformation)\n");

    m_displacement = fitted;
    AIString number;
    for (int r = 0; r < n; ++r) {
        const CPFitPoint& p = points[static_cast<size_t>(r)];
        // Order matters: the displacement acts on base-local coordinates, so it comes first and
        // the base system second. With an origin shift of 0.010 in X, a local X of 1.000 becomes
        // 1.010; a target of 1.012 then leaves an error of 0.002 along the base's X axis.
        const AiPoint3D fit = cpLocalToGlobal(cpLocalToGlobal(p.local, fitted), m_baseSystem);
        const AiPoint3D err = cpVecSub(cpLocalToGlobal(p.target, m_baseSystem), fit);
        writeGridVec3(fit, m_grid, r, ReposCol_Fit, *m_settings);
        writeGridVec3(err, m_grid, r, ReposCol_ErrXYZ, *m_settings);
        // Err is the length of the error vector, converted from metres to the project's unit, and
        // so is never negative, unlike its three components.
        cySetCellText(m_grid, r, ReposCol_Err,
                      cyFormatNumber(m_settings->toUnits(cpVecLength(err)), m_settings->NumberOfDigits, number).text());
    }
    return true;
}

// During a test run the fit is done here from the rows as they stand, so the run does not depend
// on an earlier press of "Fit". Its report is discarded; only success counts.
bool ReposDialog::onOk() {
    if (m_engine && m_engine->isRunning()) {
        m_grid->refreshAsCast(-1);
        AIString dropped;
        m_fitValid = conductFit(dropped);
    }
    if (!m_fitValid) {
        // A running test is stopped before the message appears.
        if (m_engine)
            m_engine->breakRun("ReposDialog::onOk");
        showAiMessage(this, _("No Fit Conducted"),
                      _("Yet no valid fit conducted! Please select Segments and CP, set X,Y,Z and press 'Fit'!"));
        return false;
    }
    if (m_engine && m_engine->isRecording()) {
        AIString columns;
        // Records only the input columns Seg, Cp and the three measured ones; as-cast, fitted and
        // error cells can be derived from them. The resulting text is "0 1 5 6 7 ".
        for (int c : {0, 1, 5, 6, 7})
            columns.appendFormat("%d ", c);
        AiGTETable table;
        if (readFromGrid(table, m_grid, columns.text()) == 0)
            m_engine->miscAction(AiGTE_SetTable, toAIString(m_grid->getName()).text(), "", &table);
    }
    return true;
}

void ReposDialog::paramChanged(const char* name) {
    // The check box is no step of a recorded test: not handed on to the engine.
    m_fitValid = false;
    if (m_grid)
        m_grid->refreshAsCast(-1);
}

// Edited cells may change a pair of points, so the fit has to be repeated before OK is accepted.
void ReposDialog::gridChanged(const char* gridName) {
    m_fitValid = false;
}
