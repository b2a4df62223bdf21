/*
 * Shows control points of a component's segments with their weights and target positions, and fits
 * the reference positions to those targets. Choosing a segment, point or marker refreshes the
 * reference and target cells of that row. validateAndFit then reads the cells into fitList, runs
 * conductFit and writes the fitted positions, errors and translations back. The cells are the
 * working data: edits reach fitList only through readTable. Refreshing rows or changing targets
 * drops fitValid, and a successful fit sets it again.
 */
#include "dialogs/hr_fitgrid.h"

#include <algorithm>

#include <wx/menu.h>

#include "ai_colour.h"
#include "ai_msgdialog.h"
#include "ai_textdialog.h"
#include "ai_wxstring.h"
#include "dialogs/hr_dialoghelpers.h"
#include "dialogs/hr_markerstage.h"
#include "model/hr_data.h"
#include "model/hr_fit.h"
#include "model/hr_geometry.h"

namespace {

const char kAsCast[] = "AsCast";
const int kMinRows = 3;
const int kNameColWidth = 100; // design units
const int kValueColWidth = 60; // design units
const int kLabelHeight = 20;   // design units
const int kRowLabelWidth = 30; // design units
const wxColour kWeightColour(200, 250, 250);
const wxColour kTargetColour(250, 200, 250);
const wxColour kMarkerTargetColour(200, 200, 250);

// The position in these lists is the column number, so the order has to follow the HRFitCol values
// that the constructor and the cell accesses use.
const char* const kSetOutLabels[HRFitCol_Count] = {"Segment", "CpName",  "WeightX", "WeightY", "WeightZ", "TargetX",
                                                   "TargetY", "TargetZ", "Marker",  "AsCastX", "AsCastY", "AsCastZ",
                                                   "SetOutX", "SetOutY", "SetOutZ", "ErrX",    "ErrY",    "ErrZ",
                                                   "TransX",  "TransY",  "TransZ"};
const char* const kAsBuiltLabels[HRFitCol_Count] = {"Segment", "CpName",  "WeightX", "WeightY",  "WeightZ",  "Meass.X",
                                                    "Meass.Y", "Meass.Z", "Marker",  "PreviewX", "PreviewY", "PreviewZ",
                                                    "Fit X",   "Fit Y",   "Fit Z",   "ErrX",     "ErrY",     "ErrZ",
                                                    "TransX",  "TransY",  "TransZ"};

// Columns 2-4, 9-11 and 15-17 one colour, 5-7, 12-14 and 18-20 the other.
const wxColour& columnColour(int c) {
    const bool first = (c >= HRFitCol_Weight && c < HRFitCol_Target) ||
                       (c >= HRFitCol_Reference && c < HRFitCol_Fitted) || (c >= HRFitCol_Error && c < HRFitCol_Trans);
    return first ? kWeightColour : kTargetColour;
}

AIString cellText(wxGrid* grid, int row, int col) {
    return toAIString(grid->GetCellValue(row, col));
}

// Takes local coordinates along the system's three axes and returns the global point. The X
// direction comes from cpSystemDirX. With origin (10,0,0), X (0,1,0), Y (-1,0,0) and Z (0,0,1),
// the local point (2,1,0) becomes (10-1, 0+2, 0) = (9,2,0).
AiPoint3D systemPoint(const CPLocSystem3D& sys, const AiPoint3D& local) {
    const AiPoint3D x = cpSystemDirX(sys);
    return AiPoint3D(sys.origin.x + local.x * x.x + local.y * sys.dirY.x + local.z * sys.dirZ.x,
                     sys.origin.y + local.x * x.y + local.y * sys.dirY.y + local.z * sys.dirZ.y,
                     sys.origin.z + local.x * x.z + local.y * sys.dirY.z + local.z * sys.dirZ.z);
}

} // namespace

// ---- choices ---------------------------------------------------------------------------------------------------

HRFitChoices hrSetOutChoices(const HrvData& project, const AComponent& compo) {
    HRFitChoices out;
    for (int i = 0; i < compo.segmentCount(); ++i) {
        const HRSegment* seg = compo.segment(i);
        const HRSegState* asCast = seg->findSegState(kAsCast);
        // Segments without an AsCast state are left out, so an index into the returned choices is
        // not a segment index of the component.
        if (!asCast)
            continue;
        HRFitChoice choice;
        choice.SegName = seg->Name;
        // The name is what goes into the table cell and is looked up later; the station text is
        // only shown behind it in the menu. A station of 12.5 gives " - Sta. 12.50".
        auto add = [&](const AIString& name, double station) {
            AIString desc;
            desc.appendFormat(" - Sta. %.2lf", station);
            choice.Points.emplace_back(name, desc);
        };
        for (const HRSegPoint& p : asCast->Points)
            add(p.Name, p.Station);
        // Both joints are offered under their fixed names, which findReferencePosition recognises
        // when the state has no point of that name.
        add(AIString(hrJointName(0)), seg->StationSt);
        add(AIString(hrJointName(1)), seg->StationEn);
        // Markers belong to the whole project, so only joint face markers on this component and
        // this segment are taken. They use the same conditions as the lookup in
        // findReferencePosition, so that a marker offered here can also be resolved there.
        for (int m = 0; m < project.Markers.count(); ++m) {
            const HRMarker* marker = project.Markers.at(m);
            if (marker->Type == HRMarkerType_JointFace && marker->Compo == compo.Name && marker->Seg == seg->Name)
                add(marker->Name, marker->StEn ? seg->StationEn : seg->StationSt);
        }
        out.push_back(choice);
    }
    return out;
}

// ---- the table -------------------------------------------------------------------------------------------------

FitBySegmentCPGrid::FitBySegmentCPGrid(wxWindow* parent, AiRemoteWindowBase* owner, HrvData* project, AComponent* compo,
                                       const char* referenceState)
    : AiGrid(parent, wxID_ANY, owner, kMinRows, HRFitCol_Count, "TSO_Grid_Name"), referenceState(referenceState),
      m_project(project), m_compo(compo) {
    // isSetOut reads the member referenceState, which the initialiser list has already set at this
    // point.
    const char* const* labels = isSetOut() ? kSetOutLabels : kAsBuiltLabels;
    SetColLabelSize(aiScale(kLabelHeight));
    SetRowLabelSize(aiScale(kRowLabelWidth));
    for (int c = 0; c < HRFitCol_Count; ++c) {
        SetColLabelValue(c, labels[c]);
        SetColSize(c, aiScale(c < HRFitCol_Weight ? kNameColWidth : kValueColWidth));
        if (c >= HRFitCol_Weight) {
            wxGridCellAttr* attr = getColAttr(this, c);
            if (c != HRFitCol_Marker)
                aiSetFixedBackground(attr, columnColour(c));
            // Reference, fitted, error and translation columns are results of the code and cannot
            // be typed into. Weights and targets stay editable.
            if (c >= HRFitCol_Reference)
                attr->SetReadOnly(true);
            // The grid takes over the attribute object with this call, so it is not released here.
            SetColAttr(c, attr);
        }
    }
    // The as-built table keeps the marker column at width 0 instead of removing it, so the column
    // numbers are the same for both kinds of table.
    if (!isSetOut())
        SetColSize(HRFitCol_Marker, 0);
    // The index is built once from the names at construction. A segment renamed or moved in the
    // component afterwards would be missed or mixed up by findSegment while this grid exists.
    for (int i = 0; i < compo->segmentCount(); ++i)
        m_segIndex.emplace(compo->segment(i)->Name.text(), i);
    DisableDragGridSize();
    SetMinSize(aiScaledSize(440, 100));
}

// The reference state alone decides which kind of table this is: AsCast means set-out, with marker
// column and set-out labels, and another state means as-built.
bool FitBySegmentCPGrid::isSetOut() const {
    return referenceState == kAsCast;
}

const HRSettings& FitBySegmentCPGrid::settings() const {
    return m_project->Settings;
}

void FitBySegmentCPGrid::setPointCells(int row, int col, const AiPoint3D& p, bool withoutOffset) {
    setGridPointCells(this, row, col, p, settings(), withoutOffset);
}

void FitBySegmentCPGrid::clearCells(int row, int col, int count) {
    for (int c = col; c < col + count; ++c)
        SetCellValue(row, c, wxEmptyString);
}

// Rebuilds the table from fitList, one row per item in the same order. All cells are emptied
// first, so that rows beyond the list and old results do not keep their text. The reference
// columns are not taken from the items; refreshRows looks them up again at the end.
void FitBySegmentCPGrid::showList() {
    wxGridUpdateLocker batch(this);
    setSize(std::max(static_cast<int>(fitList.size()), kMinRows), -1, false);
    for (int r = 0; r < GetNumberRows(); ++r)
        clearCells(r, 0, HRFitCol_Count);
    for (size_t i = 0; i < fitList.size(); ++i) {
        const HRSetOutItem& item = fitList[i];
        const int r = static_cast<int>(i);
        SetCellValue(r, HRFitCol_Segment, toWxString(item.SegName));
        SetCellValue(r, HRFitCol_Point, toWxString(item.CpName));
        setGridNumberCells(this, r, HRFitCol_Weight, item.WeightX, item.WeightY, item.WeightZ, settings());
        setPointCells(r, HRFitCol_Target, item.TargetPos, false);
        if (isSetOut())
            SetCellValue(r, HRFitCol_Marker, toWxString(item.Marker));
    }
    refreshRows(-1);
}

// Brings the derived cells of one row up to date, or of all rows when row is out of range: with 5
// rows, 2 refreshes row 2 only, and -1 refreshes rows 0 to 4. A fit made before no longer matches
// the table, so fitValid is dropped even for a single row.
void FitBySegmentCPGrid::refreshRows(int row) {
    wxGridUpdateLocker batch(this);
    const int first = row >= 0 && row < GetNumberRows() ? row : 0;
    const int last = row >= 0 && row < GetNumberRows() ? row : GetNumberRows() - 1;
    for (int r = first; r <= last; ++r) {
        AiPoint3D ref;
        if (findReferencePosition(cellText(this, r, HRFitCol_Segment).text(), cellText(this, r, HRFitCol_Point).text(),
                                  referenceState.text(), ref))
            setPointCells(r, HRFitCol_Reference, ref, false);
        else
            clearCells(r, HRFitCol_Reference, 3);
        // Only blank weights become 1. A typed 0 stays, and so does unreadable text, which
        // readTable reports later.
        for (int c = HRFitCol_Weight; c < HRFitCol_Weight + 3; ++c)
            if (cellText(this, r, c).isBlank())
                SetCellValue(r, c, "1");
        updateMarkerTargets(r);
    }
    fitValid = false;
}

const HRSegment* FitBySegmentCPGrid::findSegment(const char* name) const {
    const auto found = m_segIndex.find(name ? name : "");
    return found == m_segIndex.end() ? nullptr : m_compo->segment(found->second);
}

// Looks the name up in three places, and the first match wins: the points of the segment's state,
// then the two joint names, then the project's markers. A state point named like a joint therefore
// hides that joint. On false, out is left as it was, so callers have to test the result before
// using the point.
bool FitBySegmentCPGrid::findReferencePosition(const char* segName, const char* cp, const char* state,
                                               AiPoint3D& out) const {
    const HRSegment* seg = findSegment(segName);
    const HRSegState* st = seg ? seg->findSegState(state) : nullptr;
    if (!st)
        return false;
    if (const HRSegPoint* point = st->findPoint(cp)) {
        out = considerPrecamber ? point->Pos - seg->precamberDisplacement(point->Station, point->Pos) : point->Pos;
        return true;
    }
    // End 0 stands for the segment's start system and start precamber, end 1 for those of the end.
    for (int end = 0; end < 2; ++end) {
        if (AIString(cp) != hrJointName(end))
            continue;
        const CPLocSystem3D& sys = end ? st->SysEnd : st->SysStart;
        out = considerPrecamber ? deflectPoint(sys.origin, end ? seg->PreCamEnd : seg->PreCamStart, sys) : sys.origin;
        return true;
    }
    // Marker names are searched in the whole project, so a marker of the right name on another
    // component or segment, or of another type, has to be refused here.
    const HRMarker* marker = m_project->Markers.find(cp);
    if (!marker || marker->Type != HRMarkerType_JointFace || marker->Compo != m_compo->Name || marker->Seg != seg->Name)
        return false;
    AiPoint3D pos;
    if (!m_project->Markers.stagePosition(cp, state, pos))
        return false;
    if (considerPrecamber) {
        const CPLocSystem3D& sys = marker->StEn ? st->SysEnd : st->SysStart;
        pos = undeflectPoint(pos, marker->StEn ? seg->PreCamEnd : seg->PreCamStart, sys);
    }
    out = pos;
    return true;
}

bool FitBySegmentCPGrid::setItemReference(HRSetOutItem& item, const char* state) const {
    return findReferencePosition(item.SegName.text(), item.CpName.text(), state, item.RefPos);
}

// Replaces fitList with the current cells and notes separately whether references, weights and
// targets were usable. Reading goes on after a bad cell, so one pass finds all three kinds of
// error. An item is added even for a bad row, which keeps item index and row number equal for
// showFitResults.
bool FitBySegmentCPGrid::readTable(HRFitTableValidity& valid) {
    wxGridUpdateLocker batch(this);
    valid = HRFitTableValidity();
    fitList.clear();
    for (int r = 0; r < GetNumberRows(); ++r) {
        HRSetOutItem item;
        item.SegName = cellText(this, r, HRFitCol_Segment);
        item.CpName = cellText(this, r, HRFitCol_Point);
        if (isSetOut())
            item.Marker = cellText(this, r, HRFitCol_Marker);
        // The reference is looked up again instead of being read from its cells, so the fit works
        // with the full position and not with the rounded text. A blank row has no segment to
        // find, is marked "missing" and makes the whole table invalid, including the rows that
        // only fill it up to kMinRows.
        if (setItemReference(item, referenceState.text())) {
            setPointCells(r, HRFitCol_Reference, item.RefPos, false);
        } else {
            for (int c = HRFitCol_Reference; c < HRFitCol_Reference + 3; ++c)
                SetCellValue(r, c, "missing");
            valid.reference = false;
        }
        double* weights[3] = {&item.WeightX, &item.WeightY, &item.WeightZ};
        for (int i = 0; i < 3; ++i)
            if (!readGridNumberCell(this, r, HRFitCol_Weight + i, weights[i]))
                valid.weight = false;
        // The three target cells are checked before the point is read, because getGridPointCells
        // turns a bad cell into 0. Blank cells and the text "marker error" are caught here.
        for (int i = 0; i < 3; ++i) {
            double v;
            if (!readGridNumberCell(this, r, HRFitCol_Target + i, &v))
                valid.target = false;
        }
        item.TargetPos = getGridPointCells(this, r, HRFitCol_Target, settings(), false);
        fitList.push_back(item);
    }
    return valid.reference && valid.weight && valid.target;
}

void FitBySegmentCPGrid::clearFitColumns() {
    wxGridUpdateLocker batch(this);
    for (int r = 0; r < GetNumberRows(); ++r)
        clearCells(r, HRFitCol_Fitted, 3);
}

// Relies on fitList and fittedSystem belonging to the same fit, with item i in row i. Each
// reference position is used as local coordinates in the fitted system, which gives its fitted
// position.
void FitBySegmentCPGrid::showFitResults() {
    wxGridUpdateLocker batch(this);
    for (size_t i = 0; i < fitList.size() && static_cast<int>(i) < GetNumberRows(); ++i) {
        HRSetOutItem& item = fitList[i];
        const int r = static_cast<int>(i);
        item.FitPos = systemPoint(fittedSystem, item.RefPos);
        setPointCells(r, HRFitCol_Fitted, item.FitPos, false);
        // Error and translation are differences of two points, so they are shown without the
        // project's offset. A fitted x of 10.02 against a target of 10.00 gives an error of 0.02,
        // in the display unit.
        setPointCells(r, HRFitCol_Error, item.FitPos - item.TargetPos, true);
        setPointCells(r, HRFitCol_Trans, item.FitPos - item.RefPos, true);
    }
}

// The return value only says that the table could be read. It is also true when conductFit fails,
// so a caller that needs the result has to look at fitValid. The message about invalid cells
// appears in any case, while showReports controls the reports on the fit itself.
bool FitBySegmentCPGrid::validateAndFit(wxWindow* parent, bool showReports, bool reportOnSuccess) {
    clearFitColumns();
    fitValid = false;
    HRFitTableValidity valid;
    if (!readTable(valid)) {
        wxString text = _("Invalid data in table!");
        if (!valid.reference)
            text += wxString::Format("\nInvalid 'Reference' (%s) data", isSetOut() ? "AsCast" : "Preview");
        if (!valid.weight)
            text += "\nInvalid 'Weigth' data";
        if (!valid.target)
            text += "\nInvalid 'Target' data";
        showAiMessage(parent, _("Unable to comit fit"), text);
        return false;
    }
    AIString report;
    double maxDisp[4] = {0.0, 0.0, 0.0, 0.0};
    CPLocSystem3D sys;
    if (conductFit(fitList, sys, report, maxDisp)) {
        // The system is stored only after success, and before showFitResults, which computes the
        // fitted positions from it.
        fittedSystem = sys;
        fitValid = true;
        showFitResults();
        if (showReports && reportOnSuccess)
            showAiText(parent, _("Information on fitting system"), toWxString(report), wxDefaultSize);
    } else if (showReports) {
        showFitErrorInfo(parent, _("Information on fitting system"), toWxString(report),
                         _("Error occured on fitting system!"));
    }
    return true;
}

// Puts each point of each choice into a row of its own, in the order of the choices. Two segments
// with 4 and 3 points give rows 0 to 3 and 4 to 6. Old targets in these rows are cleared because
// they belonged to other points; refreshRows then fills in the references and blank weights.
void FitBySegmentCPGrid::fillAllControlPoints() {
    wxGridUpdateLocker batch(this);
    int count = 0;
    for (const HRFitChoice& c : choices)
        count += static_cast<int>(c.Points.size());
    setSize(std::max(count, kMinRows), -1, false);
    int r = 0;
    for (const HRFitChoice& c : choices) {
        for (const auto& p : c.Points) {
            SetCellValue(r, HRFitCol_Segment, toWxString(c.SegName));
            SetCellValue(r, HRFitCol_Point, toWxString(p.first));
            clearCells(r, HRFitCol_Target, 3);
            ++r;
        }
    }
    refreshRows(-1);
}

// Copies positions of another state into the targets: BaseUCC for button 16, AsCast for other ids.
// Rows whose point is not found in that state get blank targets, which readTable refuses until
// they are filled in.
void FitBySegmentCPGrid::setTargetsByState(int buttonId) {
    wxGridUpdateLocker batch(this);
    const char* state = buttonId == 16 ? "BaseUCC" : kAsCast;
    for (int r = 0; r < GetNumberRows(); ++r) {
        AiPoint3D p;
        if (findReferencePosition(cellText(this, r, HRFitCol_Segment).text(), cellText(this, r, HRFitCol_Point).text(),
                                  state, p))
            setPointCells(r, HRFitCol_Target, p, false);
        else
            clearCells(r, HRFitCol_Target, 3);
        // The marker has to go before updateMarkerTargets runs, which would otherwise overwrite
        // the new target with the marker's position. That call also makes target cells editable
        // again in rows that had a marker.
        SetCellValue(r, HRFitCol_Marker, wxEmptyString);
    }
    updateMarkerTargets(-1);
    fitValid = false;
}

// Entries get the id HR_CELL_MENU_FIRST_ID plus their index, in each column anew. The id alone is
// therefore ambiguous, and handleMenuCommand needs the menu's column to decode it.
void FitBySegmentCPGrid::appendCellMenuItems(wxMenu* menu) {
    const int row = getMenuRow(), col = getMenuCol();
    if (!IsEditable() || row < 0 || row >= GetNumberRows())
        return;
    if (col == HRFitCol_Segment) {
        menu->AppendSeparator();
        for (size_t i = 0; i < choices.size(); ++i)
            menu->Append(HR_CELL_MENU_FIRST_ID + static_cast<int>(i), toWxString(choices[i].SegName));
    } else if (col == HRFitCol_Point) {
        menu->AppendSeparator();
        // Only the points of the segment named in this row are offered. If its text matches no
        // choice, no point entries are added.
        const AIString seg = cellText(this, row, HRFitCol_Segment);
        for (const HRFitChoice& c : choices) {
            if (c.SegName != seg.text())
                continue;
            for (size_t i = 0; i < c.Points.size(); ++i) {
                AIString text = c.Points[i].first;
                text.append(c.Points[i].second);
                menu->Append(HR_CELL_MENU_FIRST_ID + static_cast<int>(i), toWxString(text));
            }
            break;
        }
    } else if (col == HRFitCol_Marker && isSetOut() && m_project->Markers.count() > 0) {
        menu->AppendSeparator();
        menu->Append(HR_CELL_MENU_FIRST_ID, _("Set by Marker"));
    }
}

// Undoes the numbering of appendCellMenuItems: in the point column, first id + 2 is the third
// point of the row's segment. False is returned for ids below the range and for columns without
// entries of this grid.
bool FitBySegmentCPGrid::handleMenuCommand(wxCommandEvent& event) {
    const int id = event.GetId();
    const int row = getMenuRow(), col = getMenuCol();
    if (id < HR_CELL_MENU_FIRST_ID || row < 0 || row >= GetNumberRows())
        return false;
    const size_t index = static_cast<size_t>(id - HR_CELL_MENU_FIRST_ID);
    if (col == HRFitCol_Segment) {
        if (index < choices.size())
            SetCellValue(row, col, toWxString(choices[index].SegName));
        // The point cell keeps its text when the segment changes. If the new segment has no such
        // point, the refresh empties the reference cells.
        refreshRows(row);
        return true;
    }
    if (col == HRFitCol_Point) {
        const AIString seg = cellText(this, row, HRFitCol_Segment);
        for (const HRFitChoice& c : choices)
            if (c.SegName == seg.text() && index < c.Points.size()) {
                // Only the name is written, without the station text of the menu, since the lookup
                // compares the plain name.
                SetCellValue(row, col, toWxString(c.Points[index].first));
                break;
            }
        refreshRows(row);
        return true;
    }
    if (col == HRFitCol_Marker && id == HR_CELL_MENU_FIRST_ID)
        return chooseMarker(row);
    return false;
}

void FitBySegmentCPGrid::dataChanged() {
    refreshRows(-1);
}

// ---- set-out targets from markers ------------------------------------------------------------------------------

SetOutGrid::SetOutGrid(wxWindow* parent, AiRemoteWindowBase* owner, HrvData* project, AComponent* compo)
    : FitBySegmentCPGrid(parent, owner, project, compo, kAsCast) {}

// Opens the marker dialog with the marker and stage now in the cell, and writes the choice back as
// joined text. Cancelling leaves the row alone but still returns true, because the menu command
// has been handled.
bool SetOutGrid::chooseMarker(int row) {
    if (row < 0 || row >= GetNumberRows())
        return false;
    HRMarkerRef ref;
    ref.split(cellText(this, row, HRFitCol_Marker).text());
    HrvMarkerStageDialog dialog(this, &m_project->Markers, &ref, &markerDialogPlace);
    if (runAiModalDialogCentred(dialog) != wxID_OK)
        return true;
    SetCellValue(row, HRFitCol_Marker, toWxString(ref.join()));
    updateMarkerTargets(row);
    // updateMarkerTargets does not touch fitValid, so the old fit has to be dropped here.
    fitValid = false;
    return true;
}

// Targets of rows with a marker follow that marker's position at the chosen stage; those cells are
// coloured and read-only, as typed values would be overwritten at the next update. An out-of-range
// row means all rows, as in refreshRows.
void SetOutGrid::updateMarkerTargets(int row) {
    wxGridUpdateLocker batch(this);
    const int first = row >= 0 && row < GetNumberRows() ? row : 0;
    const int last = row >= 0 && row < GetNumberRows() ? row : GetNumberRows() - 1;
    for (int r = first; r <= last; ++r) {
        const AIString text = cellText(this, r, HRFitCol_Marker);
        const bool byMarker = !text.isBlank();
        if (byMarker) {
            HRMarkerRef ref;
            ref.split(text.text());
            AiPoint3D pos;
            // An unknown marker or stage puts text into the target cells instead of leaving old
            // numbers there, so readTable refuses the row.
            if (m_project->Markers.stagePosition(ref.MarkerName.text(), ref.StageName.text(), pos))
                setPointCells(r, HRFitCol_Target, pos, false);
            else
                for (int c = HRFitCol_Target; c < HRFitCol_Target + 3; ++c)
                    SetCellValue(r, c, "marker error");
        }
        // Rows without a marker keep the column's colour and editing; only a row that had one is reset.
        for (int c = HRFitCol_Target; c < HRFitCol_Target + 3; ++c) {
            // The read-only state of the cell serves as the memory that the row had a marker
            // before.
            if (!byMarker && !IsReadOnly(r, c))
                continue;
            aiSetFixedCellBackground(this, r, c, byMarker ? kMarkerTargetColour : kTargetColour);
            SetReadOnly(r, c, byMarker);
        }
    }
}
