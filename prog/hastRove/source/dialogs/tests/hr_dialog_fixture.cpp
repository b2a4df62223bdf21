/*
 * Takes the sample's first component through the workflow by model calls, so that dialog tests can
 * start at the stage they need. The stages build on each other: bringToBuildSeq calls
 * bringToConstrSeq, which calls bringToSettingOut, and each ends by setting the component's state.
 * The set-out targets come from one known rigid motion, which gives the fit an exact answer to
 * find. Two free functions supply matching input for the dialogs: the stages as pasted text and a
 * filled survey table.
 */
#include "dialogs/tests/hr_dialog_fixture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dialogs/hr_builddialog.h"
#include "dialogs/hr_dialoghelpers.h"
#include "dialogs/hr_fitgrid.h"
#include "frame/ai_frame.h"
#include "model/hr_data.h"
#include "model/hr_fit.h"
#include "model/hr_sequence.h"

namespace {

const double kTurnDegrees = 10.0;
const AiPoint3D kShift(3.0, -2.0, 0.5); // metres

} // namespace

void HRDialogFixture::SetUp() {
    // A fatal failure in the base SetUp returns from that function alone; the wrapper stops this
    // one too, before data() uses the frame.
    ASSERT_NO_FATAL_FAILURE(HRFrameFixture::SetUp());
    ASSERT_GT(data().componentCount(), 0);
    // The stage rows below are built around mid = n / 2 as a 1-based number, which a single
    // segment would turn into 0. With 3 segments the stages cover 1-2, 1-3 and 1-3.
    ASSERT_GE(compo()->segmentCount(), 3);
}

HrvData& HRDialogFixture::data() {
    return m_frame->data();
}

AComponent* HRDialogFixture::compo() {
    return data().componentAt(0);
}

CPLocSystem3D HRDialogFixture::knownMotion() {
    const double a = kTurnDegrees * M_PI / 180.0;
    CPLocSystem3D sys;
    sys.origin = kShift;
    // Y is turned by the angle and Z stays upright; X is not set, moved derives it with
    // cpSystemDirX. The local point (0, 1, 0) lands at about (2.826, -1.015, 0.5).
    sys.dirY = AiPoint3D(-std::sin(a), std::cos(a), 0.0);
    sys.dirZ = AiPoint3D(0.0, 0.0, 1.0);
    return sys;
}

AiPoint3D HRDialogFixture::moved(const CPLocSystem3D& sys, const AiPoint3D& p) {
    const AiPoint3D x = cpSystemDirX(sys);
    return AiPoint3D(sys.origin.x + p.x * x.x + p.y * sys.dirY.x + p.z * sys.dirZ.x,
                     sys.origin.y + p.x * x.y + p.y * sys.dirY.y + p.z * sys.dirZ.y,
                     sys.origin.z + p.x * x.z + p.y * sys.dirY.z + p.z * sys.dirZ.z);
}

HRSetOutList HRDialogFixture::knownTargets() {
    HRSetOutList list;
    const CPLocSystem3D motion = knownMotion();
    for (int i = 0; i < compo()->segmentCount(); ++i) {
        const HRSegment* seg = compo()->segment(i);
        const HRSegState* asCast = seg->findSegState("AsCast");
        if (!asCast)
            continue;
        auto add = [&](const AIString& name, const AiPoint3D& pos) {
            HRSetOutItem item;
            item.SegName = seg->Name;
            item.CpName = name;
            item.RefPos = pos;
            // The target is the exact image of the reference position, so the fit in
            // bringToSettingOut has no measuring error to spread.
            item.TargetPos = moved(motion, pos);
            list.push_back(item);
        };
        for (const HRSegPoint& p : asCast->Points)
            add(p.Name, p.Pos);
        // The joints lift the points off the line of the control points.
        add(AIString(hrJointName(0)), asCast->SysStart.origin);
        add(AIString(hrJointName(1)), asCast->SysEnd.origin);
    }
    return list;
}

void HRDialogFixture::bringToSettingOut() {
    AComponent* c = compo();
    // A reference into the component: the list that is fitted is also the one that stays stored
    // there.
    HRSetOutInfo& info = c->SetOutInfo;
    info.SetOut = knownTargets();
    AIString report;
    double maxDisp[4] = {0.0, 0.0, 0.0, 0.0};
    CPLocSystem3D sys;
    ASSERT_TRUE(conductFit(info.SetOut, sys, report, maxDisp)) << report.text();
    info.LocSystem3D = sys;
    info.LinkedTo.clear();
    // The SetOut states are made with the fitted system, not with knownMotion itself, so they
    // agree with the LocSystem3D stored above.
    c->addStateCopy("AsCast", "SetOut", sys, nullptr);
    c->State = HRState_SettingOut;
}

std::string HRDialogFixture::save(const char* name) {
    const std::string path = m_folder + "/" + name;
    EXPECT_TRUE(m_frame->saveToFile(path));
    return path;
}

void HRDialogFixture::bringToConstrSeq() {
    bringToSettingOut();
    AComponent* c = compo();
    const int n = c->segmentCount();
    const int mid = n / 2; // 1-based: segments mid and mid + 1 stand first
    // Each row holds day, first and last segment; the limits keep the second stage within 1 to n.
    // Six segments give 3-4, 2-5 and 1-6. hrThreeStagesText repeats this table, so the two have to
    // change together.
    const int rows[3][3] = {{1, mid, mid + 1}, {2, std::max(1, mid - 1), std::min(n, mid + 2)}, {3, 1, n}};
    HRConstrSeqRaw raw;
    // A row of n segments has n + 1 joints, counting both ends.
    raw.resize(3, n + 1);
    for (int i = 0; i < 3; ++i) {
        HRRawStage& stage = raw.Stages[static_cast<size_t>(i)];
        stage.Day = AIString(std::to_string(rows[i][0]).c_str());
        stage.Name = AIString((std::string("stage ") + std::to_string(i + 1)).c_str());
        stage.I0 = AIString(std::to_string(rows[i][1]).c_str());
        stage.I1 = AIString(std::to_string(rows[i][2]).c_str());
    }
    AIString error;
    ASSERT_TRUE(validateConstructionSequence(&data(), c, raw, error, 0, false, -1)) << error.text();
    c->State = HRState_ConstrSeq;
    c->CurrSeqNo = -1;
}

void HRDialogFixture::bringToBuildSeq() {
    bringToConstrSeq();
    AComponent* c = compo();
    ASSERT_FALSE(c->BuildSteps.empty());
    HRBuildStep& step = c->BuildSteps[0];
    HRBuildSet set;
    set.Ignore = 1;
    set.LocSystem3D = CPLocSystem3D();
    // SegA and SegB count from 0, unlike the 1-based segment numbers typed into the raw stages.
    const HRSegment* first = c->segment(step.SegA);
    const HRSegment* last = c->segment(step.SegB);
    // The set reaches a tenth of the end segment's length beyond the built range on either side,
    // with its middle at the centre of the range. Segments 0-10 and 10-20 give -1, 10 and 21.
    set.StationSt = first->StationSt - 0.1 * (first->StationEn - first->StationSt);
    set.StationMi = 0.5 * (first->StationSt + last->StationEn);
    set.StationEn = last->StationEn + 0.1 * (last->StationEn - last->StationSt);
    step.BuildSets.assign(1, set);
    const AIString preview = c->stepStateName("Preview", 0);
    const AIString asBuilt = c->stepStateName("AsBuilt", 0);
    for (int k = step.SegA; k <= step.SegB; ++k) {
        HRSegment* seg = c->segment(k);
        const HRSegState* source = seg->findSegState(preview.text());
        ASSERT_NE(source, nullptr) << preview.text();
        // Moving by the identity system makes the as-built state a plain copy of the preview, as
        // if the step had been built exactly as planned.
        seg->getOrCreateState(asBuilt.text(), nullptr)->setMovedCopyOf(*source, CPLocSystem3D());
    }
    c->addStateItem(asBuilt.text(), nullptr);
    c->makePreview(0);
    c->CurrSeqNo = 0;
    c->State = HRState_BuildSeq;
}

void HRDialogFixture::addLinkedMarker() {
    AComponent* c = compo();
    // The 0-based index of the segment that the stage table calls mid: 2 for six segments.
    const HRSegment* seg = c->segment(c->segmentCount() / 2 - 1);
    const HRSegState* asCast = seg->findSegState("AsCast");
    ASSERT_TRUE(asCast && !asCast->Points.empty());
    HRMarker marker;
    marker.Valid = 1;
    marker.Type = HRMarkerType_Linked;
    marker.Name = "LM";
    marker.Compo = c->Name;
    marker.Seg = seg->Name;
    marker.Cp = asCast->Points[0].Name;
    data().Markers.append(marker);
    data().updateMarkerLinks();
}

void HRDialogFixture::addFacePoints(int segment) {
    HRSegment* seg = compo()->segment(segment);
    HRSegState* setOut = seg->findSegState("SetOut");
    // The SetOut states exist from bringToSettingOut on, so that has to run first.
    ASSERT_NE(setOut, nullptr);
    for (const auto& p : {std::make_pair("J1", -1.0), std::make_pair("J2", 1.5)})
        setOut->Points.push_back(
            {p.first, cpLocalToGlobal(AiPoint3D(0, p.second, 0.2), setOut->SysStart), seg->StationSt, 0});
}

std::string hrThreeStagesText(int n, const char* deflection) {
    const int mid = n / 2;
    const int rows[3][3] = {{1, mid, mid + 1}, {2, std::max(1, mid - 1), std::min(n, mid + 2)}, {3, 1, n}};
    std::string text;
    for (int s = 0; s < 3; ++s) {
        text += std::to_string(rows[s][0]) + "\tstage " + std::to_string(s + 1) + "\t" + std::to_string(rows[s][1]) +
                "\t" + std::to_string(rows[s][2]);
        // One deflection triple per joint, so a line has 4 + 3 * (n + 1) fields: 19 for four
        // segments. The argument brings the two tabs inside its triple itself.
        for (int j = 0; j <= n; ++j)
            text += std::string("\t") + (s < 2 ? deflection : "0\t0\t0");
        text += "\r\n";
    }
    return text;
}

// Expects the step's Preview state on each of its segments. The names go in first, then each
// target is the reference position plus the same shift, so a fit should find a pure translation.
void fillMeasuredSurvey(HrvData& model, AComponent* c, HrvBuildTab* tab, int step, const AiPoint3D& shift) {
    FitBySegmentCPGrid* grid = tab->grid();
    const HRBuildStep& s = c->BuildSteps[static_cast<size_t>(step)];
    const AIString preview = c->stepStateName("Preview", step);
    std::vector<std::pair<AIString, AIString>> rows;
    for (int k = s.SegA; k <= s.SegB; ++k) {
        const HRSegment* seg = c->segment(k);
        for (const HRSegPoint& p : seg->findSegState(preview.text())->Points)
            rows.emplace_back(seg->Name, p.Name);
        rows.emplace_back(seg->Name, AIString("JointA"));
        rows.emplace_back(seg->Name, AIString("JointB"));
    }
    grid->setSize(static_cast<int>(rows.size()), -1, false);
    for (size_t r = 0; r < rows.size(); ++r) {
        grid->SetCellValue(static_cast<int>(r), HRFitCol_Segment, rows[r].first.text());
        grid->SetCellValue(static_cast<int>(r), HRFitCol_Point, rows[r].second.text());
    }
    grid->refreshRows(-1);
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
        AiPoint3D ref;
        ASSERT_TRUE(grid->findReferencePosition(rows[static_cast<size_t>(r)].first.text(),
                                                rows[static_cast<size_t>(r)].second.text(), preview.text(), ref));
        setGridPointCells(grid, r, HRFitCol_Target, ref + shift, model.Settings, false);
    }
    // Announced once, after the last target is in.
    grid->dataChanged();
}
