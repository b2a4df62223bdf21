/*
 * Lets the user enter the survey sets of one build step: per set a weight, three stations and a
 * table of target points that is fitted. A page edits its own copy of a set, and its changes go
 * through the dialog's paramChanged, which copies the pages' sets into the sketch and redraws it.
 * On OK the dialog collects the pages, checks fits, station order and gapless coverage of the
 * built range, and replaces the step's BuildSets only when every check passes. Pages and sketch
 * are created once the step index has been found valid, so the other dialog methods test the
 * notebook pointer first.
 */
#include "dialogs/hr_builddialog.h"

#include <algorithm>
#include <cmath>

#include <wx/button.h>
#include <wx/dc.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ai_checkedint.h"
#include "ai_gtegrid.h"
#include "ai_gteitem.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_reltestengifa.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "dialogs/hr_dialoghelpers.h"
#include "model/hr_data.h"
#include "model/hr_fit.h"
#include "model/hr_geometry.h"

namespace {

// A pass that changes something moves the station strictly forward to the end of some set, so the
// search needs at most one pass per set plus a last one without change. The cap ends the loop
// beyond that.
const int kMaxCoveragePasses = 500;
// Returned unchanged and compared with ==, so it has to be a value no real station takes.
const double kCoverageFailed = -1e300;
const int kCurvePieces = 40;
// Used twice: as the least divisor when weights are scaled to the axis, and as the limit below
// which a piece of a weight curve is not drawn.
const double kMinWeight = 1e-10;
const int kSketchHeight = 270;
const int kStationButtonWidth = 30; // design units
const char kTableColumns[] = "0 1 2 3 4 5 6 7";
// Indexed with (k + 1) % 5, so the first set gets the second colour, the fifth set the first one,
// and a sixth set repeats the colour of the first.
const wxColour kSetColours[5] = {wxColour(60, 140, 100), wxColour(220, 60, 60), wxColour(60, 180, 60),
                                 wxColour(60, 60, 220), wxColour(140, 100, 60)};

// Takes the number counted from 1. pushTab finds a page by comparing this text, so tabs and
// lookups depend on its exact form.
wxString setLabel(int n) {
    return wxString::Format("Set %d", n);
}

// The width is in design units and is scaled here; zero or less leaves the default size. The
// button is returned so that callers can disable it or keep it for updateButtons.
wxButton* addButton(wxWindow* parent, wxSizer* row, int id, const wxString& label, const wxString& tip, int width) {
    wxButton* button =
        new wxButton(parent, id, label, wxDefaultPosition, width > 0 ? aiScaledSize(width, -1) : wxDefaultSize);
    button->SetToolTip(tip);
    aiKeepWhole(button);
    row->Add(button, 0, wxALL, aiScale(2));
    return button;
}

// The control gets the address of the value, so the value must outlive it; the page passes fields
// of its own m_set. The name identifies the control in paramChanged and setCtrlsEditable.
void addDouble(wxWindow* parent, AiRemoteWindowBase* owner, wxSizer* row, const char* label, const char* name,
               double* value, int limitMode, double lower) {
    row->Add(createAiStaticText(parent, label, -1), 0, wxALL | wxALIGN_CENTER_VERTICAL, aiScale(2));
    row->Add(new AiDoubleTxtCtrl(parent, owner, name, value, 0.1, limitMode, lower, 0.0, 60), 0, wxALL, aiScale(2));
}

} // namespace

// The middle may coincide with one end but the ends may not coincide: 0, 0, 10 is valid, while 5,
// 5, 5 and 0, 12, 10 are not.
bool hrBuildSetStationsValid(const HRBuildSet& s) {
    return !(s.StationSt > s.StationMi || s.StationMi > s.StationEn || s.StationSt == s.StationEn);
}

// Returns the first station, going right from start, that lies strictly inside no set. From 0, the
// sets -10..50 and 40..100 lead to 50 and then to 100. With 50..100 as the second set the answer
// stays 50, because sets that merely touch leave their common end uncovered. Ignored sets count
// like the others.
double hrBuildSetCoverage(const std::vector<HRBuildSet>& sets, double start) {
    double c = start;
    for (int pass = 0;; ++pass) {
        if (pass > kMaxCoveragePasses)
            return kCoverageFailed;
        // The passes are repeated until nothing changes, so the order of the sets does not matter.
        // Sets sorted from left to right are followed within one pass, because c moves on inside
        // the loop.
        bool changed = false;
        for (const HRBuildSet& s : sets)
            if (s.StationSt < c && c < s.StationEn) {
                c = s.StationEn;
                changed = true;
            }
        if (!changed)
            return c;
    }
}

// ---- sketch ----------------------------------------------------------------------------------------------------

HrvBuildSketch::HrvBuildSketch(wxWindow* parent, AComponent* compo, int step)
    : HrvSketch(parent, compo, step, kSketchHeight), m_step(step) {}

// Maps a station to a pixel inside the box of its segment. A segment owns its end but not its
// start, so a joint belongs to the segment on its left, and the very first station of the
// component is in no segment. On false x is left as it was.
bool HrvBuildSketch::stationX(double station, int& x) const {
    for (int i = 0; i < m_component->segmentCount(); ++i) {
        const HRSegment* seg = m_component->segment(i);
        if (station > seg->StationSt && station <= seg->StationEn) {
            const double t = (station - seg->StationSt) / std::max(seg->StationEn - seg->StationSt, kHRMinDivisor);
            // The fraction of the segment's length is spread over the box pitch less a small gap,
            // so boxes are equally wide on screen however long their segments are.
            x = boxLeft(i) + aiClampToInt(t * (m_boxPitch - m_len[L3]), 0, m_boxPitch);
            return true;
        }
    }
    return false;
}

// Draws the station texts and the legend in any case, and the weight curves above the boxes when
// there are sets and a step. It reads the copies in sets, which the dialog's refreshSketch keeps
// up to date.
void HrvBuildSketch::drawExtra(wxDC& dc) {
    const int n = m_component->segmentCount();
    const int steps = static_cast<int>(m_component->BuildSteps.size());
    const int step = std::min(m_step, steps - 1); // clamped to the last step; -1 without steps
    const int textY = m_boxTop + m_boxHeight + m_len[L2];
    for (int i = 0; i < n; ++i) {
        const HRSegment* seg = m_component->segment(i);
        dc.DrawText(wxString::Format("%.2lf", seg->StationSt), boxLeft(i), textY);
        // A segment is labelled with its start; the last one also gets its end, which no following
        // box would show.
        if (i == n - 1)
            dc.DrawText(wxString::Format("%.2lf", seg->StationEn), boxLeft(i) + m_boxPitch, textY);
    }
    // Legend.
    const int legendY = m_len[L5];
    const wxBrush* brushes[3] = {&m_outsideBrush, &m_addedBrush, &m_builtBrush};
    const char* names[3] = {"Preview", "New", "AsBuilt"};
    int x = m_len[L5];
    for (int i = 0; i < 3; ++i) {
        dc.SetBrush(*brushes[i]);
        dc.DrawRectangle(x, legendY, m_len[L10], m_len[L10]);
        dc.DrawText(names[i], x + m_len[L20] - m_len[L7], legendY - m_len[L2]);
        x += m_len[L80];
    }
    dc.DrawText(_("Use mouse left button drag and mouse wheel for navigation"), x, legendY - m_len[L2]);
    // A negative step must not get past this point, because it is used as an index into BuildSteps
    // below.
    if (sets.empty() || step < 0)
        return;

    const int baseY = m_boxTop - m_boxHeight - m_len[L10];
    // The lower bound keeps the height positive on a sketch with little room, which the clamping
    // in yOf needs for its range.
    const int axisHeight = std::max(baseY - m_len[L30] - m_len[L20], m_len[L10]);
    const int axisX = m_clientWidth - m_len[L50];
    dc.SetPen(m_pen);
    dc.DrawLine(0, baseY, m_clientWidth, baseY);
    dc.DrawLine(axisX, baseY, axisX, baseY - axisHeight);
    dc.DrawText(_("Weight"), axisX - m_len[L20], baseY - axisHeight - m_len[L20]);
    // Starting from the small minimum keeps the division in yOf defined when every weight is zero.
    double maxWeight = kMinWeight;
    for (const HRBuildSet& s : sets)
        maxWeight = std::max(maxWeight, s.Weight);
    const HRBuildStep& bs = m_component->BuildSteps[static_cast<size_t>(step)];
    const int segA = std::max(0, std::min(bs.SegA, n - 1)), segB = std::max(0, std::min(bs.SegB, n - 1));
    for (size_t k = 0; k < sets.size(); ++k) {
        const HRBuildSet& s = sets[k];
        dc.SetPen(wxPen(kSetColours[(k + 1) % 5], 1));
        // A weight above the largest drawn (none is) stays on the sketch.
        auto yOf = [&](double w) { return baseY - aiClampToInt(w / maxWeight * axisHeight, -axisHeight, axisHeight); };
        // The curve is drawn as 40 straight pieces per segment and segment by segment, since the
        // scale from station to pixel changes at each box. The end of a piece is reused as the
        // start of the next one.
        for (int i = segA; i <= segB; ++i) {
            const HRSegment* seg = m_component->segment(i);
            const double len = seg->StationEn - seg->StationSt;
            double s0 = seg->StationSt;
            double w0 = cosSquareWindow(s0, s.Weight, s.StationSt, s.StationMi, s.StationEn);
            for (int p = 1; p <= kCurvePieces; ++p) {
                const double s1 = seg->StationSt + len * p / kCurvePieces;
                const double w1 = cosSquareWindow(s1, s.Weight, s.StationSt, s.StationMi, s.StationEn);
                int x0, x1;
                // The small shift puts the start of the first piece into this segment's own box.
                // With segments 0..10 and 10..20, station 10 itself would map to the right end of
                // the first box and the line would run across the gap.
                if (w0 > kMinWeight && w1 > kMinWeight && stationX(s0 + 1e-9 * len, x0) && stationX(s1, x1))
                    dc.DrawLine(x0, yOf(w0), x1, yOf(w1));
                s0 = s1;
                w0 = w1;
            }
        }
        int tx;
        // Stations outside the component's segments, as the default settings produce, get no tick
        // because stationX returns false.
        if (stationX(s.StationSt, tx))
            dc.DrawLine(tx, baseY - m_len[L5], tx, baseY + m_len[L5]);
        if (stationX(s.StationEn, tx))
            dc.DrawLine(tx, baseY - m_len[L5], tx, baseY + m_len[L5]);
        if (stationX(s.StationMi, tx))
            dc.DrawLine(tx, baseY, tx, yOf(s.Weight));
        // Legend: three entries a column, columns two line lengths apart.
        wxString label = setLabel(static_cast<int>(k) + 1);
        // A set with stations in the wrong order stays on the sketch and is marked here;
        // acceptDialog is what refuses it.
        if (!hrBuildSetStationsValid(s))
            label += " ERROR st params";
        const int lineHeight = dc.GetCharHeight();
        // The fifth set, k = 4, goes to the second column and its second row: 4 / 3 = 1 and 4 % 3
        // = 1.
        const int lx = m_len[L5] + static_cast<int>(k / 3) * m_len[L120] * 2;
        const int ly = legendY + m_len[L20] + static_cast<int>(k % 3) * lineHeight;
        dc.DrawLine(lx, ly + lineHeight / 2, lx + m_len[L20], ly + lineHeight / 2);
        dc.DrawText(label, lx + m_len[L22], ly);
    }
    // Puts the sketch's own pen back, since the last one selected was a temporary in a set's
    // colour.
    dc.SetPen(m_pen);
}

// ---- page ------------------------------------------------------------------------------------------------------

HrvBuildTab::HrvBuildTab(wxWindow* notebook, AiTERemoteWindowBase* dialog, HrvData* project, AComponent* compo,
                         int step, const HRBuildSet& set, const HRFitChoices& choices, bool readOnly)
    : AiDiaTab(notebook), AiTERemoteWindowBase(dialog->getEngine()), m_set(set), m_project(project), m_compo(compo),
      m_step(step), m_readOnly(readOnly), m_dialog(dialog) {
    // m_set is this page's copy and the controls below are bound to its fields. The build step
    // itself does not change while the user edits, so cancelling needs no undo.
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(
        createAiInfoWindow(this, _("Insert target control point coordinates. At least 3 points are required..."), -1),
        0, wxALL | wxEXPAND, aiScale(2));
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new AiCheckCtrl(this, this, _("Ideal"), "ignore", &m_set.Ignore, -1), 0, wxALL, aiScale(2));
    addDouble(this, this, row, "Weight", "weight", &m_set.Weight, AiLimit_Lower, 0.01);
    // Ties each station field to the id of its Set button; onCommand turns that id back into the
    // field to be written.
    const struct {
        const char* label;
        const char* name;
        double* value;
        int id;
    } stations[] = {{"St left", "StaSt", &m_set.StationSt, HRBuild_JointLeft},
                    {"St mid", "StaMi", &m_set.StationMi, HRBuild_JointMid},
                    {"St right", "StaEn", &m_set.StationEn, HRBuild_JointRight}};
    for (const auto& s : stations) {
        addDouble(this, this, row, s.label, s.name, s.value, AiLimit_None, 0.0);
        if (!readOnly)
            addButton(this, row, s.id, _("Set"), _("Select joint station"), kStationButtonWidth);
    }
    if (!readOnly) {
        row->AddSpacer(aiScale(10));
        addButton(this, row, HRBuild_DefaultLeft, "Sta", _("Set default station settings at most left"),
                  kStationButtonWidth);
        addButton(this, row, HRBuild_DefaultCentre, "Mid", _("Set default station settings at center"),
                  kStationButtonWidth);
        addButton(this, row, HRBuild_DefaultRight, "End", _("Set default station settings at most right"),
                  kStationButtonWidth);
    }
    sizer->Add(row, 0, wxEXPAND);
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Elements of a braced list are evaluated from left to right, so the buttons enter the row in
    // the order written here.
    m_tableButtons = {
        addButton(this, buttons, HRBuild_Resize, _("Resize"), _("Set number of rows"), -1),
        addButton(this, buttons, HRBuild_PrefillA, _("Pre-fill A"),
                  _("pre-fill with all control points on outmost left segment"), -1),
        addButton(this, buttons, HRBuild_PrefillB, _("Pre-fill B"),
                  _("pre-fill with all control points on outmost right segment"), -1),
        addButton(this, buttons, HRBuild_FromFormer, _("From former"), _("pre-fill with previously conducted measu"),
                  -1),
        addButton(this, buttons, HRBuild_Fit, _("Fit"), _("Fit"), -1),
    };
    buttons->Add(createAiInfoWindow(this, _("Err is Capt. - Meas., Trans is Capt. - Preview"), -1), 1,
                 wxALIGN_CENTER_VERTICAL);
    sizer->Add(buttons, 0, wxEXPAND);
    // The names must match those given to the controls above.
    if (readOnly)
        for (const char* name : {"ignore", "weight", "StaSt", "StaMi", "StaEn"})
            setCtrlsEditable(name, false);

    // The points are fitted against the Preview state of this step. The choices and the list have
    // to be in the grid before showList is called.
    m_grid = new FitBySegmentCPGrid(this, this, project, compo, compo->stepStateName("Preview", step).text());
    m_grid->choices = choices;
    m_grid->fitList = m_set.SetOut;
    m_grid->showList();
    sizer->Add(m_grid, 100, wxALL | wxEXPAND, aiScale(2));
    // A read-only page has no usable Fit button, so the fit is computed here to have results to
    // show. Ignored sets have none.
    if (readOnly && !m_set.Ignore) {
        bool found = true;
        // The call stands before && found, so the reference is set for the remaining points even
        // after one has failed. The fit runs only if all were found.
        for (HRSetOutItem& item : m_grid->fitList)
            found = m_grid->setItemReference(item, m_grid->referenceState.text()) && found;
        AIString report;
        double maxDisp[4] = {0.0, 0.0, 0.0, 0.0};
        CPLocSystem3D sys;
        if (found && conductFit(m_grid->fitList, sys, report, maxDisp)) {
            m_grid->fittedSystem = sys;
            m_grid->showFitResults();
        }
    }
    HRFitTableValidity valid;
    m_grid->readTable(valid);
    m_grid->SetMinSize(aiScaledSize(-1, 100));
    SetSizer(sizer);
    updateButtons();
}

// Relies on m_step being in range. createControls checks that before it creates the notebook, and
// pages are created only with a notebook.
const HRBuildStep& HrvBuildTab::step() const {
    return m_compo->BuildSteps[static_cast<size_t>(m_step)];
}

// Asked before the step's segment indices are used to dereference segments, since a step may name
// segments the component does not have.
bool HrvBuildTab::validSegRange() const {
    const int n = m_compo->segmentCount();
    return step().SegA >= 0 && step().SegA < n && step().SegB >= 0 && step().SegB < n;
}

// An ignored set needs no fit, so its table and buttons are disabled. A read-only table stays
// enabled but not editable, which still lets the user look through it.
void HrvBuildTab::updateButtons() {
    const bool fitted = !m_set.Ignore;
    for (wxButton* b : m_tableButtons)
        b->Enable(fitted && !m_readOnly);
    m_grid->Enable(fitted);
    m_grid->EnableEditing(!m_readOnly);
}

// Passes the change on to the dialog, which redraws the sketch from the pages' sets. Code that
// changes m_set itself must call this too, as onCommand does. The name may be null.
void HrvBuildTab::paramChanged(const char* name) {
    AiTERemoteWindowBase::paramChanged(name);
    if (AIString(name ? name : "") == "ignore")
        updateButtons();
    m_dialog->paramChanged(name);
}

bool HrvBuildTab::validateAndFit(bool messages) {
    return m_grid->validateAndFit(this, messages, true);
}

// Fills in segment and point names only; targets are left for the user. Without the segment or its
// Preview state the table stays untouched. At least 3 rows are kept, so a segment with 2 points
// leaves the third row empty.
void HrvBuildTab::prefillFromSegment(int segIndex) {
    const HRSegment* seg = m_compo->segment(segIndex);
    const HRSegState* preview = seg ? seg->findSegState(m_grid->referenceState.text()) : nullptr;
    if (!preview)
        return;
    // Every cell is then cleared, so that old targets and weights do not end up beside the new
    // names.
    m_grid->setSize(std::max(static_cast<int>(preview->Points.size()), 3), -1, false);
    for (int r = 0; r < m_grid->GetNumberRows(); ++r)
        for (int c = 0; c < HRFitCol_Count; ++c)
            m_grid->SetCellValue(r, c, wxEmptyString);
    for (size_t i = 0; i < preview->Points.size(); ++i) {
        m_grid->SetCellValue(static_cast<int>(i), HRFitCol_Segment, toWxString(seg->Name));
        m_grid->SetCellValue(static_cast<int>(i), HRFitCol_Point, toWxString(preview->Points[i].Name));
    }
    m_grid->refreshRows(-1);
}

// Offers the sets of earlier steps that are not ignored and copies the chosen one into the table,
// with its targets moved along with the points. Cancelling leaves the table as it is.
void HrvBuildTab::prefillFromFormer() {
    AIStringList offers;
    std::vector<const HRBuildSet*> sets;
    std::vector<int> stepOf;
    for (int k = 0; k < m_step && k < static_cast<int>(m_compo->BuildSteps.size()); ++k) {
        const HRBuildStep& s = m_compo->BuildSteps[static_cast<size_t>(k)];
        for (size_t j = 0; j < s.BuildSets.size(); ++j) {
            if (s.BuildSets[j].Ignore)
                continue;
            AIString text("Step: '");
            text.append(s.Name);
            text.appendFormat("' Set %d", static_cast<int>(j) + 1);
            // The tag is the index into sets and stepOf, which grow together; the chosen text is
            // turned back into that index below.
            offers.append(text, static_cast<int>(sets.size()));
            sets.push_back(&s.BuildSets[j]);
            stepOf.push_back(k);
        }
    }
    if (sets.empty()) {
        showAiMessage(this, _("Not Availabel"), _("There is no previous step available to get data from.."));
        return;
    }
    AIString chosen;
    if (!chooseAiItem(this, &chosen, &offers, nullptr, _("Choose Name"), _("Choose Name")))
        return;
    const AIStringListItem* item = offers.find(chosen);
    if (!item)
        return;
    const HRBuildSet& former = *sets[static_cast<size_t>(item->tag)];
    const AIString thatState = m_compo->stepStateName("ConstrSeq", stepOf[static_cast<size_t>(item->tag)]);
    const AIString thisState = m_compo->stepStateName("ConstrSeq", m_step);
    m_grid->setSize(std::max(static_cast<int>(former.SetOut.size()), 3), -1, false);
    for (size_t i = 0; i < former.SetOut.size(); ++i) {
        const HRSetOutItem& p = former.SetOut[i];
        const int r = static_cast<int>(i);
        m_grid->SetCellValue(r, HRFitCol_Segment, toWxString(p.SegName));
        m_grid->SetCellValue(r, HRFitCol_Point, toWxString(p.CpName));
    }
    m_grid->refreshRows(-1);
    for (size_t i = 0; i < former.SetOut.size(); ++i) {
        const HRSetOutItem& p = former.SetOut[i];
        // The target is shifted by the point's movement between the two ConstrSeq states. A target
        // z of 3.0 becomes 3.5 if the point's z went from 1.0 to 1.5. If the point is missing in
        // either state, the old target is taken unchanged.
        AiPoint3D a, b, target = p.TargetPos;
        if (m_compo->findPointPos(p.SegName.text(), p.CpName.text(), thatState.text(), a) &&
            m_compo->findPointPos(p.SegName.text(), p.CpName.text(), thisState.text(), b))
            target = target + (b - a);
        setGridNumberCells(m_grid, static_cast<int>(i), HRFitCol_Weight, p.WeightX, p.WeightY, p.WeightZ,
                           m_project->Settings);
        setGridPointCells(m_grid, static_cast<int>(i), HRFitCol_Target, target, m_project->Settings, false);
    }
    // The copied rows have not been fitted yet. Until a new fit succeeds, collectSet reports this
    // set as an error.
    m_grid->fitValid = false;
}

// Takes 0 for left, 1 for centre, 2 for right. For a range 0..100 whose first and last segments
// are 10 long, this gives -10, 1, 100, then -1, 50, 101, then 0, 99, 110. The centre set reaches
// beyond both ends, so it alone passes the coverage check, which wants the start strictly inside a
// set.
void HrvBuildTab::setDefaultStations(int where) {
    if (!validSegRange())
        return;
    const HRSegment* a = m_compo->segment(step().SegA);
    const HRSegment* b = m_compo->segment(step().SegB);
    const double s0 = a->StationSt, L0 = a->StationEn - a->StationSt;
    const double eN = b->StationEn, LN = b->StationEn - b->StationSt;
    if (where == 0) {
        m_set.StationSt = s0 - L0;
        m_set.StationMi = s0 + 0.1 * L0;
        m_set.StationEn = eN;
    } else if (where == 1) {
        m_set.StationSt = s0 - 0.1 * L0;
        m_set.StationMi = (s0 + eN) / 2;
        m_set.StationEn = eN + 0.1 * LN;
    } else {
        m_set.StationSt = s0;
        m_set.StationMi = eN - 0.1 * LN;
        m_set.StationEn = eN + LN;
    }
    // The fields were changed behind the controls, so the controls have to be refreshed from them.
    updateCtrls(nullptr);
}

// Offers the start of the first segment, the joints between and the end of the last one, so
// segments 1 to 3 by index give four entries. The argument picks the station to set: 0 left, 1
// middle, 2 right. False means nothing was chosen and nothing changed.
bool HrvBuildTab::selectJointStation(int which) {
    if (!validSegRange())
        return false;
    AIStringList offers;
    std::vector<double> stations;
    const int a = step().SegA, b = step().SegB;
    auto offer = [&](const AIString& text, double station) {
        offers.append(text, static_cast<int>(stations.size()));
        stations.push_back(station);
    };
    AIString text;
    text.appendFormat("Before seg.%d: '%s', station %lg", a + 1, m_compo->segment(a)->Name.text(),
                      m_compo->segment(a)->StationSt);
    offer(text, m_compo->segment(a)->StationSt);
    for (int k = a; k < b; ++k) {
        const HRSegment* before = m_compo->segment(k);
        const HRSegment* after = m_compo->segment(k + 1);
        AIString t;
        t.appendFormat("Betw. seg.%d: '%s' and seg.%d: '%s', station %lg", k + 1, before->Name.text(), k + 2,
                       after->Name.text(), before->StationEn);
        offer(t, before->StationEn);
    }
    AIString last;
    last.appendFormat("After seg.%d: '%s', station %lg", b + 1, m_compo->segment(b)->Name.text(),
                      m_compo->segment(b)->StationEn);
    offer(last, m_compo->segment(b)->StationEn);
    AIString chosen;
    if (!chooseAiItem(this, &chosen, &offers, nullptr, _("Select joint"), _("Select joint")))
        return false;
    const AIStringListItem* item = offers.find(chosen);
    if (!item)
        return false;
    // The order must agree with the ids HRBuild_JointLeft, HRBuild_JointMid and
    // HRBuild_JointRight, whose difference is the index.
    double* targets[3] = {&m_set.StationSt, &m_set.StationMi, &m_set.StationEn};
    *targets[which] = stations[static_cast<size_t>(item->tag)];
    updateCtrls(nullptr);
    return true;
}

// Returns whether the id belongs to this page. The default and joint ids are turned into 0, 1 or 2
// by subtraction, so each group must stay consecutive and in the order left, middle, right.
bool HrvBuildTab::onCommand(int id) {
    switch (id) {
        case HRBuild_Resize: {
            int rows = m_grid->GetNumberRows();
            // Three rows is the least, matching the number of points the fit asks for and the
            // minimum used by the pre-fill methods.
            if (enterAiInteger(this, _("Number of rows"), _("Number of rows"), &rows, AiLimit_Lower, 3, 0))
                m_grid->setSize(rows, -1, true);
            return true;
        }
        case HRBuild_PrefillA:
            prefillFromSegment(step().SegA);
            return true;
        case HRBuild_PrefillB:
            prefillFromSegment(step().SegB);
            return true;
        case HRBuild_FromFormer:
            prefillFromFormer();
            return true;
        case HRBuild_Fit:
            validateAndFit(true);
            return true;
        case HRBuild_DefaultLeft:
        case HRBuild_DefaultCentre:
        case HRBuild_DefaultRight:
            setDefaultStations(id - HRBuild_DefaultLeft);
            // setDefaultStations changes the stations without notifying anyone; this call makes
            // the sketch follow.
            paramChanged("defStationSet");
            return true;
        case HRBuild_JointLeft:
        case HRBuild_JointMid:
        case HRBuild_JointRight:
            if (selectJointStation(id - HRBuild_JointLeft))
                paramChanged("selectJointStation");
            return true;
        default:
            return false;
    }
}

// Moves the table's state into m_set and must run before the dialog reads set(). The points are
// kept for an ignored set too, but its system is reset so that no earlier fit survives in it. A
// set without a valid fit adds an error, which stops the dialog from storing anything.
void HrvBuildTab::collectSet(int i, AIStringList& errors) {
    m_set.SetOut = m_grid->fitList;
    if (m_set.Ignore) {
        m_set.LocSystem3D = CPLocSystem3D();
    } else if (!m_grid->fitValid) {
        AIString line;
        line.appendFormat("No valid fit done in Set %d", i + 1);
        errors.append(line, 0);
    } else {
        m_set.LocSystem3D = m_grid->fittedSystem;
    }
}

// ---- dialog ----------------------------------------------------------------------------------------------------

HrvBuildDialog::HrvBuildDialog(wxWindow* parent, HrvData* project, AComponent* compo, int step, AiSizePos* record,
                               bool readOnly)
    : AiTEModalSizePosDlg(parent, project->Settings.RelTestEngine, _("As-built survey"), record,
                          readOnly ? AI_DIALOG_CANCEL : AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_project(project), m_compo(compo), m_step(step), m_readOnly(readOnly) {
    disableAiDialogEscape(*this);
}

// The cast holds because newPage is the source of every page in this notebook. The index must be
// in range.
HrvBuildTab* HrvBuildDialog::page(int i) const {
    return m_notebook ? static_cast<HrvBuildTab*>(m_notebook->GetPage(static_cast<size_t>(i))) : nullptr;
}

// Creates the page as a child of the notebook but does not add it; the caller does. The notebook
// and m_choices must be ready before.
HrvBuildTab* HrvBuildDialog::newPage(const HRBuildSet& set) {
    return new HrvBuildTab(m_notebook, this, m_project, m_compo, m_step, set, m_choices, m_readOnly);
}

// With a step index out of range it shows a message and a Cancel button and creates no notebook.
// Otherwise the choices and the built range are worked out first, because the pages and
// acceptDialog use them.
void HrvBuildDialog::createControls(wxSizer* mainSizer) {
    if (m_step < 0 || m_step >= static_cast<int>(m_compo->BuildSteps.size())) {
        mainSizer->Add(createAiInfoWindow(this, _("SeqNo out of range, internal error!!"), -1), 0, wxALL, aiScale(5));
        m_buttons = AI_DIALOG_CANCEL;
        return;
    }
    const HRBuildStep& step = m_compo->BuildSteps[static_cast<size_t>(m_step)];
    const int n = m_compo->segmentCount();
    const int segA = std::max(0, std::min(step.SegA, n - 1)), segB = std::max(0, std::min(step.SegB, n - 1));
    const AIString preview = m_compo->stepStateName("Preview", m_step);
    for (int k = segA; k <= segB; ++k) {
        const HRSegment* seg = m_compo->segment(k);
        const HRSegState* st = seg->findSegState(preview.text());
        // A segment without a Preview state has no points to fit against, so it is not offered in
        // the tables.
        if (!st)
            continue;
        HRFitChoice choice;
        choice.SegName = seg->Name;
        for (const HRSegPoint& p : st->Points) {
            AIString desc;
            desc.appendFormat(" - Sta. %.2lf", p.Station);
            choice.Points.emplace_back(p.Name, desc);
        }
        m_choices.push_back(choice);
    }
    // These two stations are the range that the sets together must cover when the dialog is
    // accepted.
    m_buildStart = m_compo->segment(segA)->StationSt;
    m_buildEnd = m_compo->segment(segB)->StationEn;

    wxStaticText* title =
        new wxStaticText(this, wxID_ANY, wxString::Format("Survey set segments of state '%s'", toWxString(step.Name)),
                         wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    mainSizer->Add(title, 0, wxALL | wxEXPAND, aiScale(2));
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    addButton(this, row, HRBuild_AddSet, _("Add Set"), _("Append data set"), -1)->Enable(!m_readOnly);
    addButton(this, row, HRBuild_DeleteSet, _("Delete Set"), _("Delete current data set"), -1)->Enable(!m_readOnly);
    row->AddSpacer(aiScale(20));
    addUnitsRow(this, this, row, m_project->Settings, 0);
    mainSizer->Add(row, 0, wxEXPAND);
    addLabelledLine(this, mainSizer,
                    wxString::Format("Build from station %.2lf (left hand side)", m_buildStart) +
                        wxString::Format(" to station %.2lf (right hand side)", m_buildEnd),
                    -1, -1);

    m_notebook = new wxNotebook(this, wxID_ANY);
    mainSizer->Add(m_notebook, 100, wxALL | wxEXPAND, aiScale(2));
    // A step without sets starts with proposals: left, centre and right sets if it is not the
    // first step and spans several segments, otherwise one centred set. They are stored only if
    // the dialog is accepted.
    if (step.BuildSets.empty()) {
        const bool three = m_step != 0 && segA != segB;
        const int where[3] = {0, 1, 2};
        for (int i = 0; i < (three ? 3 : 1); ++i) {
            HrvBuildTab* tab = newPage(HRBuildSet());
            tab->setDefaultStations(three ? where[i] : 1);
            m_notebook->AddPage(tab, setLabel(i + 1));
        }
    } else {
        for (size_t i = 0; i < step.BuildSets.size(); ++i)
            m_notebook->AddPage(newPage(step.BuildSets[i]), setLabel(static_cast<int>(i) + 1));
    }
    addLabelledLine(this, mainSizer, _("Symbolic sketch"), -1, -1);
    m_sketch = new HrvBuildSketch(this, m_compo, m_step);
    mainSizer->Add(m_sketch, 0, wxALL | wxEXPAND, aiScale(10));
    refreshSketch();
}

// Needed after inserting or deleting, so that labels stay unique and in page order: when Set 2 of
// three is deleted, the former Set 3 becomes Set 2. The sketch's legend counts the same way.
void HrvBuildDialog::renumberPages() {
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        m_notebook->SetPageText(i, setLabel(static_cast<int>(i) + 1));
    refreshSketch();
}

void HrvBuildDialog::refreshSketch() {
    // A change can be reported while the controls are still being created, before the sketch
    // exists.
    if (!m_sketch || !m_notebook)
        return;
    m_sketch->sets.clear();
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        m_sketch->sets.push_back(page(static_cast<int>(i))->set());
    m_sketch->redraw();
}

void HrvBuildDialog::paramChanged(const char* name) {
    AiTEModalSizePosDlg::paramChanged(name);
    refreshSketch();
}

// Selects the page with this label and makes it the engine's current window, so that the actions
// that follow reach that page. An unknown label does nothing.
void HrvBuildDialog::pushTab(const AIString& tabName) {
    if (!m_notebook)
        return;
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        if (toAIString(m_notebook->GetPageText(i)) == tabName.text()) {
            m_notebook->SetSelection(i);
            if (m_engine)
                m_engine->pushWindow(page(static_cast<int>(i)), page(static_cast<int>(i)), tabName.text());
            return;
        }
}

void HrvBuildDialog::onOtherButton(wxCommandEvent& event) {
    const int id = event.GetId();
    if (id != HRBuild_AddSet && id != HRBuild_DeleteSet)
        return;
    // The engine is told before the button takes effect, also when the action is then refused or
    // not confirmed.
    if (m_engine)
        m_engine->buttonPressed(id, id == HRBuild_AddSet ? "AddSet" : "DelSet");
    if (!m_notebook)
        return;
    const int selected = m_notebook->GetSelection();
    const int count = static_cast<int>(m_notebook->GetPageCount());
    if (id == HRBuild_AddSet) {
        HrvBuildTab* tab = newPage(HRBuildSet());
        // The new page is put in front of the selected one and becomes the selection. Its label is
        // provisional, since renumberPages writes them all again.
        if (selected >= 0)
            m_notebook->InsertPage(static_cast<size_t>(selected), tab, setLabel(count), true);
        else
            m_notebook->AddPage(tab, setLabel(count), true);
        renumberPages();
        Layout();
        return;
    }
    // One page must remain, because acceptDialog treats an empty notebook as an error.
    if (count <= 1) {
        showAiMessage(this, _("Only One Page Left"), _("Number of sets must be at least one!"));
        return;
    }
    if (selected < 0) {
        showAiMessage(this, _("No Page Selected"), _("No page is selected to delete!"));
        return;
    }
    if (askAiYesNo(this, _("Please Confirm"), wxString::Format("Sure to delete 'Set %d'", selected + 1))) {
        m_notebook->DeletePage(static_cast<size_t>(selected));
        renumberPages();
    }
}

// Collects and checks the sets, and writes them to the step in one assignment after the last
// check. Each return of false happens before that, so the component keeps its former sets.
bool HrvBuildDialog::acceptDialog() {
    const int count = m_notebook ? static_cast<int>(m_notebook->GetPageCount()) : 0;
    if (count == 0) {
        showAiMessage(this, _("Severe error!"), _("Table page count is 0! Contact programmer!"));
        return false;
    }
    const bool running = m_engine && m_engine->isRunning();
    AIStringList errors;
    std::vector<HRBuildSet> sets;
    for (int i = 0; i < count; ++i) {
        HrvBuildTab* tab = page(i);
        // While the engine runs, the fit is done here without messages, so a replayed dialog does
        // not depend on the Fit button having been pressed. It must come before collectSet, which
        // looks at the result.
        if (running && !tab->set().Ignore)
            tab->validateAndFit(false);
        tab->collectSet(i, errors);
        sets.push_back(tab->set());
    }
    // Ignored sets are checked as well, since they also take part in the coverage check below.
    for (size_t i = 0; i < sets.size(); ++i)
        if (!hrBuildSetStationsValid(sets[i])) {
            AIString line;
            line.appendFormat("Invalid sequence of station left-mid-right in set %d", static_cast<int>(i) + 1);
            errors.append(line, 0);
        }
    if (errors.first()) {
        AIString text;
        for (const AIStringListItem* e = errors.first(); e; e = e->next) {
            text.append(e->text);
            text.append("\n");
        }
        showAiMessage(this, _("Error in Set Data"), toWxString(text));
        return false;
    }
    const double covered = hrBuildSetCoverage(sets, m_buildStart);
    if (covered == kCoverageFailed) {
        showAiMessage(this, _("Error in checking algorithm"), _("Contact programmer, k>kmax !!"));
        return false;
    }
    // For a range 0..100 a set -1..100 is accepted, because the search ends at 100. A single set
    // 0..100 is refused: its left end is not strictly below 0, so the search stays at 0 and that
    // station is reported.
    if (covered < m_buildEnd) {
        showAiMessage(this, _("Error in Set Data"),
                      wxString::Format("There are station areas with cumulated weight 0.0, e.g. station %lf", covered));
        return false;
    }
    m_compo->BuildSteps[static_cast<size_t>(m_step)].BuildSets = sets;
    // Each page's table is recorded between pushTab and popTab under its label, which is the text
    // pushTab of this dialog looks for.
    if (m_engine && m_engine->isRecording()) {
        for (int i = 0; i < count; ++i) {
            const AIString label = toAIString(m_notebook->GetPageText(static_cast<size_t>(i)));
            m_engine->pushTab(label.text());
            AiGTETable table;
            readFromGrid(table, page(i)->grid(), kTableColumns);
            m_engine->miscAction(3, toAIString(page(i)->grid()->getName()).text(), "", &table);
            m_engine->popTab();
        }
    }
    return true;
}
