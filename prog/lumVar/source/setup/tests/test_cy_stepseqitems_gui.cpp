/*
 * Drives the as-cast step pane in a real window: a fixture project is prepared into the pane, grid
 * cells and buttons are worked as a user would, and grids, labels, report and working copy are
 * read back. Tests normally set up the segment and settings first and then call prepare, which
 * copies the segment into the pane and fills the tables; edits or "Set ideal" come next and
 * onOkInputData last. Accepted values land in the pane's working copy, while the project's segment
 * keeps the stored ones. Prompts are answered by a script, so an unexpected message fails the test
 * instead of waiting for input.
 */
#include "ai_grideditors.h"
#include "ai_gteitem.h"
#include "ai_prompt.h"
#include "ai_reltestengifa.h"
#include "ai_valuectrls.h"
#include "gui_harness.h"
#include "model/cy_alignment.h"
#include "model/cy_bridge.h"
#include "model/cy_report.h"
#include "model/tests/cy_segchain_fixture.h"
#include "setup/cy_gridvec3.h"
#include "setup/cy_stepseqitems.h"
#include "setup/cy_stepseqtables.h"
#include "setup/cy_steptables.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using Sec = CYStepSeqItems::Section;

// The angle is given in degrees. dirY is the turned y axis: 30 degrees give (-0.5, 0.866, 0) and
// 180 degrees turn it to about (0, -1, 0).
CPLocSystem3D turnedAboutZ(const AiPoint3D& origin, double deg) {
    CPLocSystem3D sys;
    sys.origin = origin;
    const double a = deg * kCpPi / 180.0;
    sys.dirY = AiPoint3D(-std::sin(a), std::cos(a), 0.0);
    return sys;
}

// A yard with a short-line mould, a long-line mould, a survey station turned by 30 degrees and a guide pipe; a
// bridge owned by the project with a base segment cast down, the same cast as set out, a built segment cast
// against it and a base segment cast up, each with two sub-segments.
struct StepProject {
    StepProject() {
        // The exact texts expected below, such as "3.000" for a station, rely on three decimals
        // unless a test sets its own number.
        model.m_settings.NumberOfDigits = 3;
        CYCastYardData& yard = model.m_castYard;
        CYMould* sl = yard.m_moulds.appendNew();
        sl->m_name = "SL";
        sl->m_bhSys.origin = AiPoint3D(2.0, 1.0, 0.0);
        // Given relative to the mould system: with the origin (2, 1, 0) added, M1 lies at (2.5, 0,
        // 0.2) in the yard, the number the bulkhead test builds on.
        sl->m_mouldPoints.append("M1", AiPoint3D(0.5, -1.0, 0.2));
        CYMould* ll = yard.m_moulds.appendNew();
        ll->m_name = "LL";
        ll->m_longLineCast = CYLongLineKind_LongLine;
        ll->m_bhSys = turnedAboutZ(AiPoint3D(40.0, 0.0, 0.0), 180.0);
        CYSurveyStation* st = yard.m_surveyStations.appendNew();
        st->m_name = "ST30";
        st->m_sys = turnedAboutZ(AiPoint3D(5.0, 5.0, 0.0), 30.0);
        CYGuidePipe* pipe = yard.m_guidePipes.appendNew();
        pipe->m_name = "GP1";
        // The two lengths differ so that a mix-up of the pipe's ends shows in the results: 0.5 m
        // at the start, 0.25 m at the end.
        pipe->m_len1 = 0.5;
        pipe->m_len2 = 0.25;

        CPLocSystem3D origin;
        origin.origin = AiPoint3D(100.0, 50.0, 10.0);
        // The system 3 m further along the curve. S2 covers stations 0 to 3 from origin, and S1
        // and S1c start at this system at station 3, so S2 ends where they begin.
        const CPLocSystem3D second = cyTestAdvance(origin, 3.0, 0.04, 0.01);
        first = addSegment("S1", 1, second, FinSegType_BaseDown, 3.0);
        pre = addSegment("S1c", 1, second, FinSegType_BaseDown, 3.0);
        // Gives the neighbour an as-cast shape that differs from the design by a small motion, so
        // the conjugate data of S2 are not just design values.
        cyTestCastAsSetOut(*pre, cyTestSmallMotion());
        built = addSegment("S2", 2, origin, FinSegType_BuiltDown, 0.0);
        // The neighbour is linked before the setting out is computed, and the survey state is set
        // after that. The state decides later whether a prepare counts as a first entry or as a
        // correction.
        built->m_finSegPre = pre;
        built->computeSettingOut();
        built->setState(FinSegState_PreCastSurvey);
        up = addSegment("U1", 5, origin, FinSegType_BaseUp, 20.0);
        for (FinSegment* seg : {first, up})
            seg->setState(FinSegState_PreCastSurvey);

        bridge = model.m_bridges.appendNew();
        bridge->m_name = "B1";
        for (FinSegment* seg : {first, pre, built, up})
            bridge->m_segInfos.appendNew()->m_finSegment = seg;
    }

    // Lays a 3 m segment with two sub-segments on the test curve and hands it to the yard's list;
    // the returned pointer refers to the object in that list. The stations are added afterwards,
    // to the segment and to each control point.
    FinSegment* addSegment(const char* name, int index, const CPLocSystem3D& start, int type, double station) {
        FinSegment* seg = new FinSegment(3.0, 2, index);
        model.m_castYard.m_segments.append(seg);
        seg->m_name = name;
        cyTestLaySegment(*seg, start, 3.0, 0.04, type, 0.01);
        seg->m_stationStart = station;
        seg->m_stationEnd = station + 3.0;
        // The laid points carry stations counted from the segment's start, so the start station is
        // added once to each: a point at 0 of U1 ends up at 20.
        for (int i = 0; i < seg->countSub(); ++i)
            for (ControlPoint3D& cp : seg->sub(i).m_cps)
                cp.m_station += station;
        return seg;
    }

    // The pointers below refer to objects held by this model, so they are usable only as long as
    // the project lives.
    CYCumulData model;
    BridgeInfo* bridge = nullptr;
    FinSegment* first = nullptr;
    FinSegment* pre = nullptr;
    FinSegment* built = nullptr;
    FinSegment* up = nullptr;
};

struct Pane {
    explicit Pane(bool releaseTest = false, GuiRelTestEngIFA* engine = nullptr) {
        // The release-test flag and engine have to be in the settings before the pane is
        // constructed: the "CC" button exists only when the flag was set by then.
        project.model.m_settings.m_isReleaseTest = releaseTest ? 1 : 0;
        project.model.m_settings.m_relTestEngine = engine;
        window = new wxFrame(guiTest::hostFrame(), wxID_ANY, "As Cast Step", wxPoint(0, 0), wxSize(900, 1000));
        pane = new CYStepSeqItems(window, &project.model.m_settings, &project.model.m_castYard);
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(pane, 1, wxEXPAND);
        window->SetSizer(sizer);
        window->Show();
        // A layout and a round of events settle sizes and visibility before a test asks what is
        // shown.
        window->Layout();
        guiTest::flushEvents();
    }
    ~Pane() {
        // Destroy on a top-level window is carried out later, from the event loop. Flushing here
        // makes that happen while project still exists, since the pane holds pointers to its
        // settings and yard and members go only after this body.
        window->Destroy();
        guiTest::flushEvents();
    }
    // Passes an empty template, and a null bridge stands for the project's own. Tests that need a
    // template or a truly missing bridge therefore call prepareStep directly.
    void prepare(FinSegment* seg, BridgeInfo* bridge = nullptr) {
        pane->prepareStep(bridge ? bridge : project.bridge, seg, StepCastTemplate());
        window->Layout();
        guiTest::flushEvents();
    }
    std::string label(const char* name) const {
        AiLabelCtrl* ctrl = pane->findLabelCtrl(name);
        return ctrl ? ctrl->getText().text() : "<none>";
    }
    std::string info() const { return pane->infoText()->GetValue().ToStdString(); }
    // Collects the visible sections into a set, so a comparison fails on an extra section as well
    // as on a missing one.
    std::set<Sec> shownSections() const {
        std::set<Sec> out;
        for (int s = 0; s < CYStepSeqItems::Section_Count; ++s)
            if (pane->isSectionShown(static_cast<Sec>(s)))
                out.insert(static_cast<Sec>(s));
        return out;
    }

    // Declared before the window pointers and created first, since the constructor passes
    // addresses inside it to the pane.
    StepProject project;
    wxFrame* window = nullptr;
    CYStepSeqItems* pane = nullptr;
};

std::string cell(wxGrid* grid, int row, int col) {
    return grid->GetCellValue(row, col).ToStdString();
}

std::vector<std::string> column(wxGrid* grid, int col) {
    std::vector<std::string> out;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        out.push_back(cell(grid, row, col));
    return out;
}

// std::stod throws on an empty or non-numeric cell, so a blank cell where a value is due ends the
// test rather than counting as 0.
double number(wxGrid* grid, int row, int col) {
    return std::stod(cell(grid, row, col));
}

// Reads three neighbouring columns as x, y, z. It does not fit the local conjugate and secondary
// bulkhead tables, where skip columns stand between the axes.
AiPoint3D cellPoint(wxGrid* grid, int row, int col) {
    return AiPoint3D(number(grid, row, col), number(grid, row, col + 1), number(grid, row, col + 2));
}

void expectNear(const AiPoint3D& a, const AiPoint3D& b, double tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The background expected on cells that a skip takes out of use.
const wxColour kGrey(230, 230, 230);

} // namespace

TEST(StepSeqItemsGui, CaseTableDecidesTheTablesShown) {
    const struct {
        const char* name; // screenshot, or empty
        int segment;      // 0 first (cast down), 1 built (conjugate), 2 up (cast up)
        const char* mould;
        const char* jointBH;
        bool bothNeighbours;
        std::set<Sec> sections;
        bool conjLoc, conjMould, secLoc, secMould, fixedEnabled;
        const char* bulkheadStation;
    } cases[] = {
        // clang-format off
        {"conjugate_mould", 1, "SL", "Primitive", false, {Sec::Section_MouldCps, Sec::Section_Conjugate},
         false, true, false, false, true, "0.000"},
        {"conjugate_local", 1, "Local", "Primitive", false, {Sec::Section_Conjugate},
         true, false, false, false, true, "0.000"},
        {"secondary_bulkhead", 0, "SL", "JB1", false,
         {Sec::Section_FixedBeh, Sec::Section_SecBHCps, Sec::Section_MouldCps},
         false, false, false, true, true, "3.000"},
        {"opposite_bulkhead", 0, "Local", "Primitive", false, {Sec::Section_FixedBeh, Sec::Section_OppBulk},
         false, false, false, false, true, "3.000"},
        {"long_line", 0, "LL MouldOrigin", "Primitive", false,
         {Sec::Section_FixedBeh, Sec::Section_OppBulk, Sec::Section_LongLineBH},
         false, false, false, false, false, "3.000"},
        {"", 2, "Local", "Primitive", false, {Sec::Section_FixedBeh, Sec::Section_OppBulk},
         false, false, false, false, true, "23.000"},
        // Both neighbours resolved: no fixed behaviour, and the bulkhead is a secondary one.
        {"", 0, "Local", "Primitive", true, {Sec::Section_SecBHCps},
         false, false, true, false, true, "3.000"},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " segment " << c.segment << " mould " << c.mould);
        // A fresh pane and project per case, so no table or segment setting carries over from the
        // case before.
        Pane p;
        FinSegment* seg = c.segment == 0 ? p.project.first : c.segment == 1 ? p.project.built : p.project.up;
        seg->m_mouldName = c.mould;
        seg->m_surveName = "ST30";
        seg->m_jointBHName = c.jointBH;
        // Gives the segment both neighbours, which removes the fixed behaviour section and turns
        // the plain bulkhead into a secondary one.
        if (c.bothNeighbours) {
            seg->m_preNeighIndex = 0;
            seg->m_postNeighIndex = 3;
        }
        // All three bulkhead lists get a point in each case, so the choice of tables has to come
        // from the case itself and not from a list that happens to be empty.
        for (CpPosJointBHList* list : {&seg->m_cpPosJointBHAll, &seg->m_bhMouldCpList, &seg->m_slMouldCpList}) {
            CpPosJointBH* bh = list->appendNew();
            bh->m_name = "B1";
            bh->m_posIdeal = AiPoint3D(0.0, -1.5, 0.2);
        }
        // The system before casting that a long-line case works with; the last mould in the yard
        // is LL.
        seg->m_mouldPreCastEye = p.project.model.m_castYard.m_moulds.last()->item.m_bhSys;
        p.prepare(seg);
        EXPECT_EQ(p.shownSections(), c.sections);
        if (p.pane->isSectionShown(Sec::Section_Conjugate)) {
            // Within a shown section only one of the two tables may be visible: the local one for
            // "Local", the mould one otherwise.
            EXPECT_EQ(p.pane->conjLocTable()->IsShown(), c.conjLoc);
            EXPECT_EQ(p.pane->conjMouldTable()->IsShown(), c.conjMould);
        }
        if (p.pane->isSectionShown(Sec::Section_SecBHCps)) {
            EXPECT_EQ(p.pane->secBHLocTable()->IsShown(), c.secLoc);
            EXPECT_EQ(p.pane->secBHMouldTable()->IsShown(), c.secMould);
            EXPECT_EQ(p.label("CY_SecBHInfoName"), c.jointBH);
        }
        AiComboBoxCtrl* fixed = p.pane->findComboBoxCtrl("CY_CoFixedBeh");
        EXPECT_EQ(fixed->IsEnabled(), c.fixedEnabled);
        EXPECT_EQ(fixed->GetValue(), "Position fixed at lower station, align to upper station");
        // The bulkhead stands at the start for segments cast down, 3.000 for S1 and 0.000 for S2,
        // and at the far end for the one cast up: 20 + 3 = 23.000.
        EXPECT_NE(p.info().find(std::string("Bulkhead is at station ") + c.bulkheadStation + "\n"), std::string::npos)
            << p.info();
        // Two sub-segments with four control points each.
        EXPECT_EQ(p.pane->cpTable()->GetNumberRows(), 8);
        // The name decides the input: "Local" means local coordinates. "LL MouldOrigin" is found
        // as mould LL although the yard's name lacks the suffix.
        EXPECT_EQ(p.pane->inMould(), std::string(c.mould) != "Local");
        if (c.name[0])
            guiTest::saveScreenshot(p.window, wxString::Format("lumvar_ascast_%s.png", c.name));
    }
}

TEST(StepSeqItemsGui, InfoTextMouldTextAndPrecamberLines) {
    Pane p;
    FinSegment* seg = p.project.built;
    seg->m_mouldName = "SL";
    seg->m_surveName = "ST30";
    // The unit changes the input label to [mm], but the precamber lines stay in metres: 0.001
    // still prints as 0.001.
    p.project.model.m_settings.TypeOfUnits = CYUnits_Millimetres;
    p.project.model.m_settings.TypeOfInMeas = 0;
    p.project.bridge->m_considerPreCamber = 1;
    BridgeSegInfo* info = p.project.bridge->findSegInfo(seg);
    // Only the start of the segment gets a precamber, so the line for station 3.000 must show
    // zeros.
    info->allocSubSegments(1);
    info->sub(0).m_precamberSt = AiPoint3D(0.001, 0.0, -0.002);
    p.prepare(seg);
    // The whole text is compared, so wording, order of lines and the trailing line break are all
    // fixed here.
    EXPECT_EQ(p.info(), "Cast Seq Bridge 'B1'\n"
                        "Set control point locations past casting segment 'S2' index 2, station 0.000 to 3.000\n"
                        "Bulkhead is at station 0.000\n"
                        "Conjugate segment 'S1c' has index 1, station 3.000 to 6.000\n"
                        "Consider Precamber: Yes\n"
                        "Precamber at station 0.000 XYZ: 0.001 | 0.000 | -0.002 Rotation alf (Deg), locY, locZ: "
                        "0.000 | 0.000 | 0.000\n"
                        "Precamber at station 3.000 XYZ: 0.000 | 0.000 | 0.000 Rotation alf (Deg), locY, locZ: "
                        "0.000 | 0.000 | 0.000\n");
    EXPECT_EQ(p.label("CY_MouldInfoName"), "Mould: 'SL' Survey: 'ST30'");
    EXPECT_EQ(p.label("CY_InputInfoName"), "[mm] / Offset");
    EXPECT_TRUE(p.pane->conjNote()->GetLabel().empty());

    // Without a record of the segment, and without precamber.
    p.project.bridge->findSegInfo(seg)->m_finSegment = nullptr;
    p.prepare(seg);
    EXPECT_NE(p.info().find("Consider Precamber: Yes\nConsider Precamber: Error!\n"), std::string::npos);
    // With precamber switched off the missing record no longer matters; a value other than 0 and 1
    // is reported as unknown.
    p.project.bridge->m_considerPreCamber = 0;
    p.prepare(seg);
    EXPECT_NE(p.info().find("Consider Precamber: No\n"), std::string::npos);
    p.project.bridge->m_considerPreCamber = 7;
    p.prepare(seg);
    EXPECT_NE(p.info().find("Consider Precamber: Unknown\n"), std::string::npos);

    // A station that does not exist: the mould system itself.
    seg->m_surveName = "nowhere";
    p.prepare(seg);
    EXPECT_EQ(p.label("CY_MouldInfoName"), "Mould: 'SL'");
    // An unknown mould: local input.
    seg->m_mouldName = "gone";
    p.prepare(seg);
    EXPECT_EQ(p.label("CY_MouldInfoName"), "Local");
    EXPECT_FALSE(p.pane->inMould());
}

TEST(StepSeqItemsGui, CastUpListsLaterSubSegmentFirstAndEndBeforeStart) {
    Pane p;
    p.prepare(p.project.up);
    // The Sub-segment column counts from 1, so the second sub-segment appears as "2" and leads in
    // cast-up order.
    EXPECT_EQ(column(p.pane->cpTable(), CYSeqStep_SubSeg),
              (std::vector<std::string>{"2", "2", "2", "2", "1", "1", "1", "1"}));
    EXPECT_EQ(column(p.pane->cpTable(), CYSeqStep_Align),
              (std::vector<std::string>{"End", "End", "Start", "Start", "End", "End", "Start", "Start"}));
    // Each sub-segment lists its two start points first: P1, P2 start and P3, P4 end, then P5, P6
    // and P7, P8. Taking the later sub-segment and the end first gives P7, P8, P5, P6, P3, P4, P1,
    // P2, with pairs kept in order.
    EXPECT_EQ(column(p.pane->cpTable(), CYSeqStep_Name),
              (std::vector<std::string>{"P7", "P8", "P5", "P6", "P3", "P4", "P1", "P2"}));
    EXPECT_EQ(p.pane->cpRows().count(), 8);
    // The same pane then takes a segment cast down, which must fall back to the natural order with
    // nothing left of the previous sorting.
    p.prepare(p.project.first);
    EXPECT_EQ(column(p.pane->cpTable(), CYSeqStep_Name),
              (std::vector<std::string>{"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8"}));
    EXPECT_EQ(cell(p.pane->cpTable(), 0, CYSeqStep_Seg), "1");
    EXPECT_EQ(cell(p.pane->cpTable(), 0, CYSeqStep_Station), "3.000");
}

// The planned cells undo (units, station frame, alignment) to the planned point.
TEST(StepSeqItemsGui, PlannedCellsUndoToThePlannedPoint) {
    Pane p;
    CYSettings& settings = p.project.model.m_settings;
    // Twelve decimals keep the rounding of the cell texts far below the 1e-9 tolerance, so the
    // check measures the transforms and not the printing.
    settings.NumberOfDigits = 12;
    settings.TypeOfUnits = CYUnits_Millimetres;
    FinSegment* seg = p.project.first;
    // No station, no alignment: the planned local positions, x1000.
    p.prepare(seg);
    CYSeqStepItemsTable* t = p.pane->cpTable();
    // Grid row n belongs to the nth entry of cpRows; the counter walks both in step.
    int row = 0;
    for (const CYJointListEntry& e : p.pane->cpRows())
        expectNear(cellPoint(t, row++, CYSeqStep_Pre), cyVecToUnits(e.m_cp->m_posLocal2, CYUnits_Millimetres), 1e-9);

    seg->m_mouldName = "SL";
    seg->m_surveName = "ST30";
    seg->m_segAlignment.m_hzAlActive = 1;
    seg->m_segAlignment.m_trAlActive = 1;
    seg->m_segAlignment.m_rotRad = 0.01;
    seg->m_segAlignment.m_y = 0.003;
    seg->m_segAlignment.m_z = -0.002;
    for (int units : {CYUnits_Metres, CYUnits_Millimetres}) {
        settings.TypeOfUnits = units;
        p.prepare(seg);
        row = 0;
        for (const CYJointListEntry& e : p.pane->cpRows()) {
            // Takes the cell back to metres and from the station frame to the segment's. The
            // station system is asked from the pane after prepare, which is what sets it.
            const AiPoint3D inStation = cyVecFromUnits(cellPoint(t, row++, CYSeqStep_Pre), units);
            AiPoint3D aligned = cpGlobalToLocal(inStation, p.pane->measSysPre());
            AiPoint3D planned;
            // The expected value is the stored position with the alignment undone, which is the
            // form the table shows.
            cyUndoSegAlignment(seg->m_segAlignment, planned, e.m_cp->m_posLocal2);
            expectNear(aligned, planned, 1e-9);
        }
    }
    // The rotation and translation texts name the alignment.
    EXPECT_NE(p.label("CY_HaRotation"), "");
    EXPECT_NE(p.label("CY_HaTranslat"), "");

    // No decimals: a far global point prints whole in [mm].
    settings.NumberOfDigits = 0;
    settings.TypeOfUnits = CYUnits_Millimetres;
    seg->m_mouldName = "Local";
    seg->m_segAlignment = CYSegAlignment();
    CpPosGlobPoint* gp = seg->m_cpPosGlobPointAll.appendNew();
    gp->m_name = "G1";
    // Global points are stored in global coordinates; starting from a local point makes the shown
    // number known in advance.
    gp->m_posIdeal = cpLocalToGlobal(AiPoint3D(3.0e6 + 0.4, 0.5, 0.0), seg->m_sysCastSO);
    p.prepare(seg);
    EXPECT_TRUE(p.pane->isSectionShown(Sec::Section_GlobPoints));
    // Whole millimetres (the transform leaves a fraction of a millimetre at this distance).
    const std::string far = cell(p.pane->globPosTable(), 0, CYGlobPosStep_Pre);
    // Ten digits and nothing else: no decimal point, no exponent, no sign.
    EXPECT_EQ(far.size(), 10u) << far;
    EXPECT_EQ(far.find_first_not_of("0123456789"), std::string::npos) << far;
    EXPECT_NEAR(std::stod(far), 3000000400.0, 1.0);
    EXPECT_EQ(cell(p.pane->globPosTable(), 0, CYGlobPosStep_Pre + 1), "500");
}

// An accepted step corrected: the stored measurements, as deviations in Offset input and as positions in Absolute
// input; skipped points show Skip "1" and empty cells.
TEST(StepSeqItemsGui, CorrectionShowsStoredMeasurementsAndSkips) {
    Pane p;
    CYSettings& settings = p.project.model.m_settings;
    settings.NumberOfDigits = 4;
    FinSegment* seg = p.project.built;
    seg->m_mouldName = "SL";
    seg->m_surveName = "ST30";
    // A correction reads measured positions with the stored system after casting, so that system
    // has to be filled for the mould cases.
    seg->m_mouldPostCastEye =
        cpRelativeSystem(p.project.model.m_castYard.m_moulds.first()->item.m_bhSys, CPLocSystem3D());
    // Each real position is set 1 mm off the planned one in x, which a local Offset cell must show
    // as 0.001.
    for (int i = 0; i < seg->countSub(); ++i)
        for (ControlPoint3D& cp : seg->sub(i).m_cps)
            cp.m_posReal = cpVecAdd(cp.m_posLocal2, AiPoint3D(0.001, 0.0, 0.0));
    ControlPoint3D& skipped = seg->sub(0).m_cps.first()->item;
    // The point is skipped and linked to the joint at once, so the test shows that the skip
    // decides the colour and the locks while the link text remains.
    skipped.m_posRealSkipped = 1;
    skipped.m_fitTo = CYCpLink_Joint;
    CpPosPreSeg& conj = seg->m_cpPosPreSegAll.first()->item;
    conj.m_posReal = cpVecAdd(conj.m_pos, AiPoint3D(0.0, 0.002, 0.0));
    // The conjugate records use fit modes: FitAll leaves all three axes measured, SkipY on the
    // next record takes out only y.
    conj.m_posRealSkipped = CYFitMode_FitAll;
    CpPosPreSeg& conjSkipped = seg->m_cpPosPreSegAll.first()->next->item;
    conjSkipped.m_posRealSkipped = CYFitMode_SkipY;
    seg->m_reportInfo.m_timeStamp = "stored stamp";
    // The as-cast state is what turns the next prepare into a correction that shows the stored
    // measurements.
    seg->setState(FinSegState_AsCast);
    const struct {
        int inMeas;
        const char* mouldOrLocal;
    } cases[] = {{0, "SL"}, {1, "SL"}, {0, "Local"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inMeas << " " << c.mouldOrLocal);
        settings.TypeOfInMeas = c.inMeas;
        seg->m_mouldName = c.mouldOrLocal;
        p.prepare(seg);
        EXPECT_EQ(p.pane->reportInfo().m_info.m_timeStamp, "stored stamp");
        CYSeqStepItemsTable* t = p.pane->cpTable();
        int row = 0;
        for (const CYJointListEntry& e : p.pane->cpRows()) {
            // Compared by name because cpRows points into the pane's working copy, not at the
            // control points of seg.
            if (e.m_cp->m_name == skipped.m_name) {
                EXPECT_EQ(cell(t, row, CYSeqStep_Skip), "1");
                EXPECT_EQ(cell(t, row, CYSeqStep_Meas), "");
                EXPECT_EQ(cell(t, row, CYSeqStep_FitTo), "joint");
                EXPECT_EQ(t->GetCellBackgroundColour(row, CYSeqStep_Meas), kGrey);
                EXPECT_TRUE(t->IsReadOnly(row, CYSeqStep_FitTo));
            } else {
                EXPECT_EQ(cell(t, row, CYSeqStep_Skip), "0");
                const AiPoint3D meas = cellPoint(t, row, CYSeqStep_Meas);
                // Only local input pins a number, 0.001 in x. In mould input the same millimetre
                // is spread over the axes of the turned station.
                if (c.inMeas == 0)
                    expectNear(meas, AiPoint3D(p.pane->inMould() ? meas.x : 0.001, meas.y, meas.z), 1e-12);
                else
                    expectNear(meas, cellPoint(t, row, CYSeqStep_Pre), 0.0011);
                EXPECT_FALSE(t->IsReadOnly(row, CYSeqStep_Meas));
            }
            ++row;
        }
        // The conjugate records: a fitted one shows its deviation, a Y-skipped one its Skip Y and no Meas.Y.
        CYPaSeqStepItemsTableLoc* loc = p.pane->conjLocTable();
        CYPaSeqStepItemsTableMould* mould = p.pane->conjMouldTable();
        for (int r = 0; r < static_cast<int>(p.pane->conjRows().size()); ++r) {
            const CpPosPreSeg* record = p.pane->conjRows()[r];
            if (record->m_name == conjSkipped.m_name) {
                // In the local table each axis has its own skip cell in front of its value: 8 and
                // 9 for x, 10 and 11 for y, 12 and 13 for z. Skipping y empties and locks column
                // 11 only.
                EXPECT_EQ(cell(loc, r, 10), "1");
                EXPECT_EQ(cell(loc, r, 8), "0");
                EXPECT_EQ(cell(loc, r, 11), "");
                EXPECT_NE(cell(loc, r, 9), "");
                EXPECT_EQ(loc->GetCellBackgroundColour(r, 11), kGrey);
                EXPECT_TRUE(loc->IsReadOnly(r, 11));
                EXPECT_FALSE(loc->IsReadOnly(r, 9));
                // The mould table has one skip cell per point, in column 8, so a single skipped
                // axis takes out the whole point there.
                EXPECT_EQ(cell(mould, r, 8), "1");
                EXPECT_EQ(cell(mould, r, 9), "");
                EXPECT_TRUE(mould->IsReadOnly(r, 10));
            } else if (record->m_name == conj.m_name && c.inMeas == 0 && !p.pane->inMould()) {
                // The fitted record was moved by 0.002 in y, so the local Offset cells read 0,
                // 0.0020 and 0.
                EXPECT_EQ(cell(loc, r, 9), "0.0000");
                EXPECT_EQ(cell(loc, r, 11), "0.0020");
                EXPECT_EQ(cell(loc, r, 13), "0.0000");
            }
        }
    }
    // A correction keeps the stored skip states: the template plays no part.
    EXPECT_EQ(p.pane->stateAtPrepare(), FinSegState_AsCast);
}

TEST(StepSeqItemsGui, GlobalLineShowsOnePipeEndInEveryUnit) {
    Pane p;
    CYSettings& settings = p.project.model.m_settings;
    settings.NumberOfDigits = 4;
    FinSegment* seg = p.project.first;
    CpPosGlobLines* line = seg->m_cpPosGlobLinesAll.appendNew();
    line->m_name = "L1";
    line->m_pipeName = "GP1";
    // The line runs along the segment's z axis from 1 to 3, which makes the effect of the pipe
    // readable from the z values alone.
    line->m_posIdeal1 = cpLocalToGlobal(AiPoint3D(0.5, 0.0, 1.0), seg->m_sysCastSO);
    line->m_posIdeal2 = cpLocalToGlobal(AiPoint3D(0.5, 0.0, 3.0), seg->m_sysCastSO);
    CpPosGlobLines* plain = seg->m_cpPosGlobLinesAll.appendNew();
    *plain = *line;
    plain->m_name = "L2";
    // A name that matches no pipe in the yard must leave the line at its plain ends.
    plain->m_pipeName = "unknown pipe";
    CpPosTargLines* target = seg->m_cpPosTargLinesAll.appendNew();
    target->m_name = "T1";
    // This text also stands for no pipe; a target line needs one, so its planned cells show
    // "void".
    target->m_pipeName = "No guide pipe";

    // The unit constants serve as array indices here, so they have to be 0 and 1.
    AiPoint3D shown[2][2];
    for (int units : {CYUnits_Metres, CYUnits_Millimetres}) {
        settings.TypeOfUnits = units;
        p.prepare(seg);
        CYGlobLineStepItemsTable* t = p.pane->globLineTable();
        ASSERT_EQ(t->GetNumberRows(), 2);
        // Converted back to metres at once, so that both units can be compared with the same
        // expected points.
        shown[units][0] = cyVecFromUnits(cellPoint(t, 0, CYGlobLineStep_Pre1), units);
        shown[units][1] = cyVecFromUnits(cellPoint(t, 0, CYGlobLineStep_Pre2), units);
        // Without pipe the plain ends.
        expectNear(cyVecFromUnits(cellPoint(t, 1, CYGlobLineStep_Pre1), units), AiPoint3D(0.5, 0.0, 1.0), 1e-4);
        expectNear(cyVecFromUnits(cellPoint(t, 1, CYGlobLineStep_Pre2), units), AiPoint3D(0.5, 0.0, 3.0), 1e-4);
        EXPECT_EQ(cell(t, 0, CYGlobLineStep_GuidePipe), "GP1");
    }
    // The pipe moves the start 0.5 m back and the end 0.25 m on along the line, in metres whatever the unit.
    for (int units : {CYUnits_Metres, CYUnits_Millimetres}) {
        // Start 1.0 - 0.5 = 0.5 and end 3.0 + 0.25 = 3.25 along z.
        expectNear(shown[units][0], AiPoint3D(0.5, 0.0, 0.5), 1e-4);
        expectNear(shown[units][1], AiPoint3D(0.5, 0.0, 3.25), 1e-4);
    }
    // The stored ideal is the extended end; a measured end equal to it shows 0 in Offset input.
    const FinSegTrunc& work = p.pane->work();
    const CpPosGlobLines& kept = work.m_cpPosGlobLinesAll.first()->item;
    expectNear(cpGlobalToLocal(kept.m_pipeIdeal1, seg->m_sysCastSO), AiPoint3D(0.5, 0.0, 0.5), 1e-12);
    // Copied from the working copy before the next prepare replaces it.
    line->m_pipeIdeal1 = kept.m_pipeIdeal1;
    line->m_pipeIdeal2 = kept.m_pipeIdeal2;
    // The planned pipe ends are global points while the measured ones are local to the setting-out
    // system, so equal ends need this transform.
    line->m_pipeReal1 = cpGlobalToLocal(kept.m_pipeIdeal1, seg->m_sysCastSO);
    line->m_pipeReal2 = cpGlobalToLocal(kept.m_pipeIdeal2, seg->m_sysCastSO);
    seg->setState(FinSegState_AsCast);
    settings.TypeOfInMeas = 0;
    for (int units : {CYUnits_Metres, CYUnits_Millimetres}) {
        settings.TypeOfUnits = units;
        p.prepare(seg);
        // The six measured cells of the row: three for each end.
        for (int col = CYGlobLineStep_Meas1; col < CYGlobLineStep_Meas1 + 6; ++col)
            EXPECT_EQ(std::fabs(number(p.pane->globLineTable(), 0, col)), 0.0) << col;
    }

    // The target line without guide pipe: "void", skipped, its skip cells locked, and stored as skipped.
    CYTargLineStepItemsTable* tt = p.pane->targLineTable();
    // Set-out and target point take three columns each, and without a pipe neither has a planned
    // position.
    for (int col = CYTargLineStep_PreSO; col < CYTargLineStep_PreSO + 6; ++col)
        EXPECT_EQ(cell(tt, 0, col), "void");
    EXPECT_EQ(cell(tt, 0, CYTargLineStep_Skip), "1");
    EXPECT_EQ(cell(tt, 0, CYTargLineStep_SkipSO), "1");
    EXPECT_TRUE(tt->IsReadOnly(0, CYTargLineStep_Skip));
    EXPECT_TRUE(tt->IsReadOnly(0, CYTargLineStep_SkipSO));
    // The skips shown must also be in the working copy, or an accept would look for measurements
    // of a line that has none.
    EXPECT_EQ(work.m_cpPosTargLinesAll.first()->item.m_posRealSkipped, 1);
    EXPECT_EQ(work.m_cpPosTargLinesAll.first()->item.m_soSkipped, 1);
    EXPECT_TRUE(p.pane->isSectionShown(Sec::Section_TargLines));
}

TEST(StepSeqItemsGui, FitToChoicesAndRowStates) {
    Pane p;
    FinSegment* seg = p.project.first;
    p.prepare(seg);
    CYSeqStepItemsTable* t = p.pane->cpTable();
    int row = 0;
    for (const CYJointListEntry& e : p.pane->cpRows()) {
        // GetCellEditor hands out a counted reference, which the DecRef further down gives back;
        // without it the editor would leak.
        auto* editor = dynamic_cast<AiGridComboCellEditor*>(t->GetCellEditor(row, CYSeqStep_FitTo));
        ASSERT_NE(editor, nullptr);
        std::vector<std::string> items;
        for (const wxString& item : editor->getItems())
            items.push_back(item.ToStdString());
        const int marker = e.m_cp->m_jointMarker;
        // "none" is offered to each point; marker 1 adds the joint and marker 2 the bulkhead.
        std::vector<std::string> expect = {"none"};
        if (marker == 1)
            expect.push_back("joint");
        if (marker == 2)
            expect.push_back("bulkhead");
        EXPECT_EQ(items, expect) << row;
        editor->DecRef();
        EXPECT_EQ(cell(t, row, CYSeqStep_FitTo), "none");
        ++row;
    }
    // Joint and bulkhead links colour and lock; a skip greys over them.
    const struct {
        const char* skip;
        const char* fitTo;
        wxColour colour;
        bool locked;
    } cases[] = {{"0", "joint", wxColour(200, 100, 100), true},
                 {"0", "bulkhead", wxColour(100, 200, 100), true},
                 {"0", "none", *wxWHITE, false},
                 {"0", "other", *wxWHITE, false},
                 {"1", "joint", kGrey, true}};
    for (const auto& c : cases) {
        t->SetCellValue(0, CYSeqStep_Skip, c.skip);
        t->SetCellValue(0, CYSeqStep_FitTo, c.fitTo);
        // Setting a cell from code sends no change event, so the colours and locks have to be
        // refreshed by this call.
        p.pane->showCpRowStates();
        // Looks at the z cell to prove that the colour covers all three measured columns, not only
        // the first.
        EXPECT_EQ(t->GetCellBackgroundColour(0, CYSeqStep_Meas + 2), c.colour) << c.fitTo;
        EXPECT_EQ(t->IsReadOnly(0, CYSeqStep_Meas), c.locked) << c.fitTo;
        // A link locks the measured cells but leaves the Fit to cell open, otherwise the link
        // could not be removed again. Only a skip locks that cell too.
        EXPECT_EQ(t->IsReadOnly(0, CYSeqStep_FitTo), std::string(c.skip) == "1");
    }
}

TEST(StepSeqItemsGui, PastGapCheckShowsOnlyPastAGap) {
    Pane p;
    p.prepare(p.project.first);
    EXPECT_FALSE(p.pane->pastGapCheck()->IsShown());
    // The gap flag makes the check box appear; its tick comes from the second field.
    p.project.first->m_neighbourGap = 1;
    p.project.first->m_postGapAlignToCastSys = 1;
    p.prepare(p.project.first);
    EXPECT_TRUE(p.pane->pastGapCheck()->IsShown());
    EXPECT_TRUE(p.pane->pastGapCheck()->GetValue());
}

// A second prepare, or one that stops at "Invalid Bridge!!", keeps nothing that points into the replaced copy.
TEST(StepSeqItemsGui, RepeatedPrepareAndInvalidBridgeLeaveNoStaleRows) {
    Pane p;
    FinSegment* seg = p.project.built;
    p.prepare(seg);
    ASSERT_GT(p.pane->cpRows().count(), 0);
    ASSERT_FALSE(p.pane->conjRows().empty());
    // Typed values in three tables, which the second prepare must not carry over.
    p.pane->cpTable()->SetCellValue(0, CYSeqStep_Meas, "1.5");
    p.pane->conjLocTable()->SetCellValue(0, 9, "2.5");
    p.pane->oppBulkRot()->SetCellValue(0, 0, "0.1");
    p.prepare(seg);
    EXPECT_EQ(cell(p.pane->cpTable(), 0, CYSeqStep_Meas), "");
    for (const CYJointListEntry& e : p.pane->cpRows())
        EXPECT_FALSE(e.m_cp->m_name.isEmpty()); // ASan: the rows point into the live copy

    // A bridge without any segment record is refused like a null pointer.
    BridgeInfo empty;
    // The cast gives the list elements one common type, which the braced list needs to be deduced.
    for (BridgeInfo* bridge : {static_cast<BridgeInfo*>(nullptr), &empty}) {
        p.pane->prepareStep(bridge, seg, StepCastTemplate());
        EXPECT_EQ(p.info(), "Invalid Bridge!!\n");
        EXPECT_EQ(p.pane->cpRows().count(), 0);
        EXPECT_TRUE(p.pane->conjRows().empty());
        for (wxGrid* g : std::vector<wxGrid*>{p.pane->cpTable(), p.pane->conjLocTable(), p.pane->conjMouldTable(),
                                              p.pane->globPosTable(), p.pane->globLineTable(), p.pane->targLineTable(),
                                              p.pane->secBHLocTable(), p.pane->secBHMouldTable(), p.pane->llBHTable(),
                                              p.pane->mouldCpTable()})
            EXPECT_EQ(g->GetNumberRows(), 0) << g->GetName();
        EXPECT_EQ(cell(p.pane->oppBulkRot(), 0, 0), "");
        // The refresh has to cope with no rows at all, since grid events may still ask for it
        // after a refused prepare.
        p.pane->showCpRowStates();
    }
    // Reset forgets the segment and empties what an accept reads.
    p.prepare(seg);
    // Typed just before the reset, so the test sees that values entered by hand go as well as
    // those the pane wrote.
    p.pane->conjLocTable()->SetCellValue(0, 9, "2.5");
    p.pane->reset();
    EXPECT_EQ(p.pane->segment(), nullptr);
    EXPECT_EQ(p.pane->bridge(), nullptr);
    EXPECT_EQ(p.pane->cpRows().count(), 0);
    EXPECT_EQ(cell(p.pane->conjLocTable(), 0, 9), "");
    EXPECT_EQ(cell(p.pane->cpTable(), 0, CYSeqStep_Name), "");
}

// The bulkhead tables of a correction in [mm] and Offset input: each in its own frame, the stored skips shown.
TEST(StepSeqItemsGui, BulkheadTablesOfACorrection) {
    Pane p;
    CYSettings& settings = p.project.model.m_settings;
    settings.NumberOfDigits = 4;
    settings.TypeOfUnits = CYUnits_Millimetres;
    settings.TypeOfInMeas = 0;
    FinSegment* seg = p.project.first;
    seg->m_surveName = "ST30";
    seg->setState(FinSegState_AsCast);
    // Reads x, y, z from three neighbouring columns as text, because the number of decimals is
    // part of the expectation.
    auto meas = [](wxGrid* g, int row, int col) {
        return std::vector<std::string>{cell(g, row, col), cell(g, row, col + 1), cell(g, row, col + 2)};
    };
    using Texts = std::vector<std::string>;

    // Short-line mould: mould control points in the station's frame (turned by 30 degrees), the secondary
    // bulkhead's points per axis (local table) and per point (mould table).
    seg->m_mouldName = "SL";
    seg->m_jointBHName = "JB1";
    CpPosJointBH* m1 = seg->m_slMouldCpList.appendNew();
    m1->m_name = "M1";
    // 2 mm beyond the planned x of 2.5. The station is turned by 30 degrees, so the deviation
    // shows as 2 cos 30 = 1.7321 and -2 sin 30 = -1.0000 in [mm].
    m1->m_posReal = AiPoint3D(2.502, 0.0, 0.2);
    // The mould point is skipped, yet its stored values stay visible; only the grey background
    // marks it.
    m1->m_posRealSkipped = 1;
    // The first point skips z only, the second none; they separate the skip per axis from the skip
    // per point.
    const struct {
        int mode;
        AiPoint3D offset;
    } secPoints[] = {{CYFitMode_SkipZ, AiPoint3D(0.001, 0.0, 0.0)}, {CYFitMode_FitAll, AiPoint3D(0.0, 0.0, 0.002)}};
    for (const auto& sp : secPoints) {
        CpPosJointBH* bh = seg->m_cpPosJointBHAll.appendNew();
        bh->m_name = "SB";
        bh->m_posIdeal = AiPoint3D(0.0, 1.0, 0.5);
        bh->m_posReal = cpVecAdd(bh->m_posIdeal, sp.offset);
        bh->m_posRealSkipped = sp.mode;
    }
    // The stored system equals the mould's, so the deviations below come from the points alone.
    seg->m_mouldPostCastEye = p.project.model.m_castYard.m_moulds.first()->item.m_bhSys;
    p.prepare(seg);
    EXPECT_EQ(p.pane->mouldSysPost().origin.x, 2.0); // the stored system after casting
    CYSecBHItemsTableMould* mould = p.pane->mouldCpTable();
    ASSERT_EQ(mould->GetNumberRows(), 1);
    EXPECT_EQ(cell(mould, 0, CYBHStep_Skip), "1");
    EXPECT_EQ(meas(mould, 0, CYBHStep_Meas), (Texts{"1.7321", "-1.0000", "0.0000"}));
    EXPECT_EQ(mould->GetCellBackgroundColour(0, CYBHStep_Meas), kGrey);
    CYSecBHItemsTableLoc* loc = p.pane->secBHLocTable();
    CYSecBHItemsTableMould* secMould = p.pane->secBHMouldTable();
    ASSERT_EQ(loc->GetNumberRows(), 2);
    // Skip cells of the local table: 4, 6 and 8 for x, y, z, each followed by its value. Only z is
    // skipped here, so column 9 is empty and locked and column 5 stays open.
    EXPECT_EQ((Texts{cell(loc, 0, 4), cell(loc, 0, 6), cell(loc, 0, 8)}), (Texts{"0", "0", "1"}));
    EXPECT_EQ(cell(loc, 0, 9), "");
    EXPECT_TRUE(loc->IsReadOnly(0, 9));
    EXPECT_FALSE(loc->IsReadOnly(0, 5));
    // The mould table knows only a whole-point skip, so the point with one skipped axis shows "1"
    // and three empty cells.
    EXPECT_EQ(cell(secMould, 0, CYBHStep_Skip), "1");
    EXPECT_EQ(meas(secMould, 0, CYBHStep_Meas), (Texts{"", "", ""}));
    EXPECT_EQ(cell(secMould, 1, CYBHStep_Skip), "0");
    // The 0.002 m offset in z is untouched by a station turned about z and reads 2.0 in [mm].
    EXPECT_NEAR(std::stod(cell(secMould, 1, CYBHStep_Meas + 2)), 2.0, 1e-4);

    // Long-line mould: the bulkhead points with the mould system before casting; a skipped point's values show.
    seg->m_mouldName = "LL MouldOrigin";
    seg->m_jointBHName = "Primitive";
    seg->m_mouldPreCastEye = p.project.model.m_castYard.m_moulds.last()->item.m_bhSys;
    CpPosJointBH* lb = seg->m_bhMouldCpList.appendNew();
    lb->m_name = "L1";
    lb->m_posIdeal = AiPoint3D(0.0, -1.5, 0.2);
    // 0.203 against the planned 0.2 is a deviation of 3 mm in z, shown although the point is
    // skipped.
    lb->m_posReal = AiPoint3D(0.0, -1.5, 0.203);
    lb->m_posRealSkipped = 1;
    // The opposite bulkhead: 1 mm off, its angles in degrees whatever the unit.
    p.prepare(seg);
    ASSERT_EQ(p.pane->llBHTable()->GetNumberRows(), 1);
    EXPECT_EQ(cell(p.pane->llBHTable(), 0, CYBHStep_Skip), "1");
    EXPECT_EQ(meas(p.pane->llBHTable(), 0, CYBHStep_Meas), (Texts{"0.0000", "0.0000", "3.0000"}));
    // Read while the long-line mould is still in use; the last line of the test checks that
    // planned cells were filled there too.
    const AiPoint3D planned = cyVecFromUnits(cellPoint(p.pane->oppBulkPos(), 0, CYOppBulk_Pre), CYUnits_Millimetres);
    seg->m_mouldName = "Local";
    seg->m_cpRotBaseEndPostCastSeg = AiPoint3D(0.5, -0.25, 0.125);
    const CPLocSystem3D& joint = seg->m_sysSOEnd;
    // The bulkhead position is stored relative to the casting system: the joint's origin in that
    // system plus 1 mm in y, so only the y cell may differ from 0.
    seg->m_cpPosBaseEndPostCastSeg =
        cpVecAdd(cpGlobalToLocal(joint.origin, seg->m_sysCastCC), AiPoint3D(0.0, 0.001, 0.0));
    p.prepare(seg);
    EXPECT_TRUE(p.pane->isSectionShown(Sec::Section_OppBulk));
    EXPECT_EQ(meas(p.pane->oppBulkPos(), 0, CYOppBulk_Meas), (Texts{"0.0000", "1.0000", "0.0000"}));
    // Angles bypass the unit conversion: 0.5 degrees stay 0.5000 although the lengths are in [mm].
    EXPECT_EQ(meas(p.pane->oppBulkRot(), 0, 0), (Texts{"0.5000", "-0.2500", "0.1250"}));
    EXPECT_FALSE(planned.x == 0.0 && planned.y == 0.0 && planned.z == 0.0);
}

// A target line with guide pipe: its target one pipe length from the set-out point, kept in the working copy; a
// correction measured at both shows 0 in Offset input.
TEST(StepSeqItemsGui, TargetLineWithGuidePipe) {
    Pane p;
    CYSettings& settings = p.project.model.m_settings;
    settings.NumberOfDigits = 4;
    settings.TypeOfUnits = CYUnits_Millimetres;
    FinSegment* seg = p.project.first;
    CpPosTargLines* line = seg->m_cpPosTargLinesAll.appendNew();
    line->m_name = "T1";
    line->m_pipeName = "GP1";
    // The set-out point is stored in local coordinates and the line's other point as a global one,
    // hence the transform on the second only.
    line->m_posIdeal1PC = AiPoint3D(0.2, 0.5, 1.0);
    line->m_posIdeal2 = cpLocalToGlobal(AiPoint3D(0.2, 0.5, 4.0), seg->m_sysCastSO);
    p.prepare(seg);
    CYTargLineStepItemsTable* t = p.pane->targLineTable();
    const AiPoint3D so = cellPoint(t, 0, CYTargLineStep_PreSO);
    const AiPoint3D trg = cellPoint(t, 0, CYTargLineStep_PreTrg);
    // The first length of pipe GP1, 0.5 m, shown in [mm].
    EXPECT_NEAR(cpDistance(so, trg), 500.0, 1e-3);
    EXPECT_EQ(cell(t, 0, CYTargLineStep_Skip), "0");
    EXPECT_FALSE(t->IsReadOnly(0, CYTargLineStep_Skip));
    // A reference into the working copy, valid until the next prepare, so what is needed from it
    // is copied to the segment before that.
    const CpPosTargLines& kept = p.pane->work().m_cpPosTargLinesAll.first()->item;
    EXPECT_NEAR(cpDistance(kept.m_pipeIdeal1, line->m_posIdeal1PC), 0.5, 1e-9);

    line->m_posReal1 = line->m_posIdeal1PC;
    line->m_pipeReal1 = kept.m_pipeIdeal1;
    // Only the set-out point is skipped: its cells turn grey while those of the target keep their
    // normal background.
    line->m_soSkipped = 1;
    seg->setState(FinSegState_AsCast);
    settings.TypeOfInMeas = 0;
    p.prepare(seg);
    // The six cells cover both points. The skipped set-out point still shows its stored deviation,
    // which is 0 here.
    for (int col = CYTargLineStep_MeasSO; col < CYTargLineStep_MeasSO + 6; ++col)
        EXPECT_EQ(std::fabs(number(t, 0, col)), 0.0) << col;
    EXPECT_EQ(cell(t, 0, CYTargLineStep_SkipSO), "1");
    EXPECT_EQ(t->GetCellBackgroundColour(0, CYTargLineStep_MeasSO), kGrey);
    EXPECT_NE(t->GetCellBackgroundColour(0, CYTargLineStep_MeasTrg), kGrey);
}

// ---- commands --------------------------------------------------------------------------------------------------

namespace {

// Handed to each prompt script, which calls it for a prompt that does not go as scripted, so that
// the test fails with the text.
void failOnPromptFault(const char* text) {
    ADD_FAILURE() << "prompt: " << text;
}

// Takes a free list of columns, for the tables where skip cells stand between the values.
std::vector<std::string> texts(wxGrid* grid, int row, std::initializer_list<int> cols) {
    std::vector<std::string> out;
    for (int c : cols)
        out.push_back(cell(grid, row, c));
    return out;
}

// A conjugate case in the given input: the built segment in the short-line mould or local.
void prepareConjugate(Pane& p, const char* mould) {
    // The mould and station names must be on the segment before prepare, which reads them to
    // choose frame and tables.
    p.project.built->m_mouldName = mould;
    p.project.built->m_surveName = "ST30";
    p.prepare(p.project.built);
}

} // namespace

TEST(StepSeqItemsGui, SkipButtonsAndTheReleaseTestButton) {
    for (bool rte : {false, true}) {
        Pane p(rte);
        // These buttons exist with and without the release-test flag; 6004, the one that fills
        // from cast segments, depends on it.
        for (int id : {6000, 6001, 6002, 6003, 6005})
            EXPECT_NE(p.pane->FindWindow(id), nullptr) << id;
        wxWindow* cc = p.pane->FindWindow(6004);
        EXPECT_EQ(cc != nullptr, rte);
        if (cc)
            EXPECT_EQ(cc->GetToolTipText(), "Using already casted segements modeled by 'moulds'");
        // An id that is not the pane's travels on.
        EXPECT_FALSE(p.pane->onCommand(4711));
    }
}

// "Set ideal": planned texts (Absolute) or "0.0" (Offset) into every measured cell, skipped or not, hidden
// tables too; the opposite bulkhead's angles "0.0" in both.
TEST(StepSeqItemsGui, SetIdealFillsEveryMeasuredCell) {
    const struct {
        int segment; // 0 first, 1 built
        const char* mould;
        int inMeas;
    } cases[] = {{1, "SL", 1}, {1, "Local", 0}, {0, "Local", 1}, {0, "LL MouldOrigin", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.segment << " " << c.mould << " " << c.inMeas);
        Pane p;
        p.project.model.m_settings.TypeOfInMeas = c.inMeas;
        FinSegment* seg = c.segment == 0 ? p.project.first : p.project.built;
        seg->m_mouldName = c.mould;
        // The long-line case needs a system before casting; the other cases do not depend on it.
        seg->m_mouldPreCastEye = p.project.model.m_castYard.m_moulds.last()->item.m_bhSys;
        for (CpPosJointBHList* list : {&seg->m_bhMouldCpList, &seg->m_slMouldCpList}) {
            CpPosJointBH* bh = list->appendNew();
            bh->m_name = "B1";
            bh->m_posIdeal = AiPoint3D(0.0, -1.5, 0.2);
        }
        p.prepare(seg);
        // A skipped row gets values as well, so that removing the skip later leaves a filled row.
        p.pane->cpTable()->SetCellValue(0, CYSeqStep_Skip, "1");
        // A marker value: the conjugate cases must leave it alone, the bulkhead cases must
        // overwrite it.
        p.pane->oppBulkRot()->SetCellValue(0, 1, "0.7");
        guiTest::pressButton(p.pane, 6000);
        // Compares texts, not numbers: in Absolute input the measured cell has to hold the very
        // text of the planned cell. The assertion for rows leaves only this lambda, and the checks
        // after it still run.
        auto expectIdeal = [&](wxGrid* g, std::vector<int> pre, std::vector<int> meas) {
            ASSERT_GT(g->GetNumberRows(), 0) << g->GetName();
            for (int row = 0; row < g->GetNumberRows(); ++row)
                for (size_t k = 0; k < pre.size(); ++k)
                    EXPECT_EQ(cell(g, row, meas[k]), c.inMeas == 1 ? cell(g, row, pre[k]) : "0.0")
                        << g->GetName() << " " << row << " " << meas[k];
        };
        expectIdeal(p.pane->cpTable(), {5, 6, 7}, {9, 10, 11});
        if (c.segment == 1) {
            // The values of the local table lie in columns 9, 11 and 13, in the mould table in 9,
            // 10 and 11. Both are filled although only one of them is visible.
            expectIdeal(p.pane->conjLocTable(), {5, 6, 7}, {9, 11, 13});
            expectIdeal(p.pane->conjMouldTable(), {5, 6, 7}, {9, 10, 11});
            EXPECT_EQ(cell(p.pane->oppBulkRot(), 0, 1), "0.7"); // not this case's table
        } else {
            expectIdeal(p.pane->oppBulkPos(), {0, 1, 2}, {3, 4, 5});
            EXPECT_EQ(texts(p.pane->oppBulkRot(), 0, {0, 1, 2}), (std::vector<std::string>{"0.0", "0.0", "0.0"}));
        }
        // Long-line moulds use the bulkhead table, short-line moulds the mould point table, and
        // local input has neither.
        if (p.pane->longLine())
            expectIdeal(p.pane->llBHTable(), {1, 2, 3}, {5, 6, 7});
        else if (p.pane->inMould())
            expectIdeal(p.pane->mouldCpTable(), {1, 2, 3}, {5, 6, 7});
    }
}

// The device file, written in both text modes and chosen through the file prompt.
TEST(StepSeqItemsGui, ImportFillsRowsByPrefixAndName) {
    const struct {
        int mode;
        const char* mould;
        const char* content;
    } cases[] = {
        // Mode 0: name, X, Y, Z. The first line is a header even when it holds data.
        {0, "Local",
         "MC_P1\t9\t9\t9\nMC_P1\t1.5\t2.5\t3.5\nmc_P2\t7\t7\t7\nMC_P3 4 5 6\nMC_P3\t8\t8\t8\nCS_P1\t0.1\t0.2\t0.3\n"
         "XX_P4\t1\t1\t1\n"},
        // Mode 1: segment name, point id, X, Y, Z; the name followed by the id is the key.
        {1, "SL",
         "Seg Id X Y Z\nMC_ P1 1.5 2.5 3.5\nmc_ P2 7 7 7\nMC_P 3 4 5 6\nMC_ P3 8 8 8\nCS_ P1 0.1 0.2 0.3\nBH_ B1 -1 -2 "
         "-3\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Pane p;
        p.project.model.m_settings.m_measDevTxtMode = c.mode;
        FinSegment* seg = p.project.built;
        // The planned position does not matter here; the name B1 is what the BH_ rows of the file
        // are matched against.
        CpPosJointBH* bh = seg->m_slMouldCpList.appendNew();
        bh->m_name = "B1";
        prepareConjugate(p, c.mould);
        const std::string path = guiTest::outputPath(wxString::Format("device_mode%d.txt", c.mode)).ToStdString();
        std::ofstream(path, std::ios::binary) << c.content;
        CYSeqStepItemsTable* t = p.pane->cpTable();
        int rowP1 = -1, rowP2 = -1, rowP3 = -1;
        // Looks the rows up by name so that the test does not depend on the order of the table;
        // the assignment sends other names to row itself, which changes nothing.
        for (int row = 0; row < t->GetNumberRows(); ++row) {
            const std::string name = cell(t, row, CYSeqStep_Name);
            (name == "P1" ? rowP1 : name == "P2" ? rowP2 : name == "P3" ? rowP3 : row) = row;
        }
        t->SetCellValue(rowP1, CYSeqStep_Skip, "1"); // skipped rows are written too
        p.pane->showCpRowStates();
        // A marker that must survive: the file has only mc_P2, whose prefix differs in case.
        t->SetCellValue(rowP2, CYSeqStep_Meas, "kept");
        {
            // The script lives only in this block, so its answer covers the one file prompt of the
            // import.
            AiPromptScript script(failOnPromptFault);
            script.answerText(AiPrompt_File, path.c_str());
            guiTest::pressButton(p.pane, 6005);
            // Nothing left over means that the file prompt really appeared.
            EXPECT_EQ(script.remaining(), 0);
        }
        // The row with 9 9 9 in the first file is the header line and is passed over, so P1 takes
        // the values of the second line.
        EXPECT_EQ(texts(t, rowP1, {9, 10, 11}), (std::vector<std::string>{"1.5", "2.5", "3.5"}));
        EXPECT_EQ(cell(t, rowP2, CYSeqStep_Meas), "kept"); // lower-case prefix: no match
        // P3 stands twice in the file and the first match wins, so 4 5 6 stay and 8 8 8 are
        // ignored. In mode 1 the key is joined from "MC_P" and "3".
        EXPECT_EQ(texts(t, rowP3, {9, 10, 11}), (std::vector<std::string>{"4", "5", "6"}));
        // The conjugate point goes to the table of the input in use only.
        wxGrid* used = c.mode == 0 ? static_cast<wxGrid*>(p.pane->conjLocTable()) : p.pane->conjMouldTable();
        wxGrid* other = c.mode == 0 ? static_cast<wxGrid*>(p.pane->conjMouldTable()) : p.pane->conjLocTable();
        const std::vector<int> cols = c.mode == 0 ? std::vector<int>{9, 11, 13} : std::vector<int>{9, 10, 11};
        int conjRow = 0;
        // Ends only at a row named P1, which the neighbour's points supply.
        while (cell(used, conjRow, CYSeqStep_Name) != "P1")
            ++conjRow;
        EXPECT_EQ(texts(used, conjRow, {cols[0], cols[1], cols[2]}), (std::vector<std::string>{"0.1", "0.2", "0.3"}));
        EXPECT_EQ(cell(other, conjRow, 9), "");
        if (c.mode == 1) {
            EXPECT_EQ(texts(p.pane->mouldCpTable(), 0, {5, 6, 7}), (std::vector<std::string>{"-1", "-2", "-3"}));
            guiTest::saveScreenshot(p.window, "lumvar_ascast_import.png");
        }
    }
}

// The prefixes of the bulkhead tables and of the global items, each into the table of its case.
TEST(StepSeqItemsGui, ImportFillsBulkheadAndGlobalTables) {
    // One row per prefix with running numbers, so that a value in a wrong table or column can be
    // traced to its source. Line ends have separate prefixes, 1 for the first point and 2 for the
    // second.
    const char* content = "Name X Y Z\nSB_J1 1 2 3\nBH_L1 4 5 6\nGP_G1 7 8 9\nGL1_L1 10 11 12\nGL2_L1 13 14 15\n"
                          "TL1_T1 16 17 18\nTL2_T1 19 20 21\n";
    // Chosen under a name of letters beyond ASCII (ä, ł): the file of those UTF-8 bytes is read.
    const wxString name = wxString::FromUTF8("Ger\xc3\xa4t \xc5\x82.txt");
    // The path is kept as UTF-8 bytes, both for writing the file and for the scripted answer, so
    // the two name the same file.
    const std::string path = guiTest::outputPath(name).utf8_str().data();
    std::ofstream(path, std::ios::binary) << content;
    using Texts = std::vector<std::string>;
    const struct {
        const char* mould;
        bool secMould; // the secondary bulkhead's mould table, else its local one
    } cases[] = {{"LL MouldOrigin", true}, {"Local", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mould);
        Pane p;
        FinSegment* seg = p.project.first;
        seg->m_mouldName = c.mould;
        seg->m_jointBHName = "JB1";
        seg->m_mouldPreCastEye = p.project.model.m_castYard.m_moulds.last()->item.m_bhSys;
        // Each list gets one item whose name is the part of the key behind the prefix. L1 is used
        // for a bulkhead point and a line, which only the prefixes BH_ and GL tell apart.
        seg->m_cpPosJointBHAll.appendNew()->m_name = "J1";
        seg->m_bhMouldCpList.appendNew()->m_name = "L1";
        seg->m_cpPosGlobPointAll.appendNew()->m_name = "G1";
        seg->m_cpPosGlobLinesAll.appendNew()->m_name = "L1";
        CpPosTargLines* target = seg->m_cpPosTargLinesAll.appendNew();
        target->m_name = "T1";
        // The target line needs a pipe; without one its row would be locked as skipped.
        target->m_pipeName = "GP1";
        p.prepare(seg);
        AiPromptScript script(failOnPromptFault);
        script.answerText(AiPrompt_File, path.c_str());
        guiTest::pressButton(p.pane, 6005);
        if (c.secMould) {
            EXPECT_EQ(texts(p.pane->secBHMouldTable(), 0, {5, 6, 7}), (Texts{"1", "2", "3"}));
            EXPECT_EQ(texts(p.pane->llBHTable(), 0, {5, 6, 7}), (Texts{"4", "5", "6"}));
        } else {
            // The same SB_ row goes to columns 5, 7 and 9 of the local table, because the skip
            // cells stand between the axes, and the mould table stays empty.
            EXPECT_EQ(texts(p.pane->secBHLocTable(), 0, {5, 7, 9}), (Texts{"1", "2", "3"}));
            EXPECT_EQ(cell(p.pane->secBHMouldTable(), 0, 5), "");
        }
        EXPECT_EQ(texts(p.pane->globPosTable(), 0, {6, 7, 8}), (Texts{"7", "8", "9"}));
        // GL1_ fills the first three cells and GL2_ the next three of the same row, both matched
        // by the line's name.
        EXPECT_EQ(texts(p.pane->globLineTable(), 0, {10, 11, 12, 13, 14, 15}),
                  (Texts{"10", "11", "12", "13", "14", "15"}));
        EXPECT_EQ(texts(p.pane->targLineTable(), 0, {11, 12, 13, 14, 15, 16}),
                  (Texts{"16", "17", "18", "19", "20", "21"}));
    }
}

// A file the reader refuses is reported with its name; a cancelled choice does nothing.
TEST(StepSeqItemsGui, ImportOfARefusedFileSaysSoAndChangesNothing) {
    Pane p;
    p.prepare(p.project.first);
    const std::string noLineBreak = guiTest::outputPath("device_header_only.txt").ToStdString();
    // One line without a line break: it would count as the header, so there is nothing to read
    // after it.
    std::ofstream(noLineBreak, std::ios::binary) << "MC_P1 1 2 3";
    const std::string missing = guiTest::outputPath("device_missing.txt").ToStdString();
    // Removes what an earlier run may have left, so that the path is really missing.
    std::remove(missing.c_str());
    for (const std::string& path : {noLineBreak, missing}) {
        AiPromptScript script(failOnPromptFault);
        // Two answers in the order of the prompts: the path for the file choice, then the button
        // that closes the error message.
        script.answerText(AiPrompt_File, path.c_str()).answer(AiPrompt_Message, 5100);
        guiTest::pressButton(p.pane, 6005);
        EXPECT_EQ(script.remaining(), 0);
        ASSERT_NE(script.shown().first(), nullptr);
        // The first recorded prompt is the file choice and the next one the message, whose text
        // must contain the path.
        ASSERT_NE(script.shown().first()->next, nullptr);
        EXPECT_NE(std::string(script.shown().first()->next->text.text()).find(path), std::string::npos);
        EXPECT_EQ(cell(p.pane->cpTable(), 0, CYSeqStep_Meas), "");
    }
    AiPromptScript script(failOnPromptFault);
    // The choice is cancelled. No answer for a message is scripted, so a message would count as a
    // fault.
    script.answer(AiPrompt_File, 5101);
    guiTest::pressButton(p.pane, 6005);
    EXPECT_EQ(script.remaining(), 0);
}

// A template saved on one step starts the next one; Fit to links the next point does not offer become "none";
// rows beyond the table are ignored and extra rows stay "0"; clearing leaves every skip "0".
TEST(StepSeqItemsGui, SkipTemplateSaveApplyAndClear) {
    Pane p;
    FinSegment* seg = p.project.built;
    // The markers have to be set before prepare, which builds the Fit to choices from them.
    seg->sub(0).m_cps.first()->item.m_jointMarker = CYCpLink_Joint;
    seg->sub(0).m_cps.first()->next->item.m_jointMarker = CYCpLink_Bulkhead;
    prepareConjugate(p, "Local");
    CYSeqStepItemsTable* t = p.pane->cpTable();
    CYPaSeqStepItemsTableLoc* loc = p.pane->conjLocTable();
    t->SetCellValue(0, CYSeqStep_FitTo, "joint");
    t->SetCellValue(1, CYSeqStep_FitTo, "bulkhead");
    // Rows 0 to 2 each carry a different state: joint link, bulkhead link and skip.
    t->SetCellValue(2, CYSeqStep_Skip, "1");
    loc->SetCellValue(0, 12, "1"); // Skip Z: fit mode 5
    loc->SetCellValue(1, 8, "1");
    loc->SetCellValue(1, 10, "1"); // X and Y: fit mode 4
    guiTest::pressButton(p.pane, 6001);
    const StepCastTemplate& saved = p.pane->skipTemplate();
    // The template has one entry per row, also for rows without a skip or link, and its position
    // is tied to the row number.
    ASSERT_EQ(saved.m_castTmpl.count(), t->GetNumberRows());
    // m_data1 holds the link of a match-cast row and m_data0 its skip.
    EXPECT_EQ(saved.m_castTmpl.first()->item.m_data1, CYCpLink_Joint);
    ASSERT_EQ(saved.m_baseTmpl.count(), loc->GetNumberRows());
    // The three skip cells of a conjugate row are packed into one fit mode: only z gives SkipZ, x
    // and y together give SkipXY.
    EXPECT_EQ(saved.m_baseTmpl.first()->item.m_data, CYFitMode_SkipZ);
    EXPECT_EQ(saved.m_baseTmpl.first()->next->item.m_data, CYFitMode_SkipXY);

    // The next step starts with the template; its first point offers no joint link, its second the bulkhead.
    StepCastTemplate tmpl = saved;
    // An entry for row 99, which the table does not have; it must be ignored.
    CYCastTemplate* beyond = tmpl.m_castTmpl.appendNew();
    beyond->m_row = 99;
    beyond->m_data0 = 1;
    seg->sub(0).m_cps.first()->item.m_jointMarker = CYCpLink_None;
    // Called directly because the prepare helper passes an empty template.
    p.pane->prepareStep(p.project.bridge, seg, tmpl);
    EXPECT_EQ(cell(t, 0, CYSeqStep_FitTo), "none");
    EXPECT_EQ(cell(t, 1, CYSeqStep_FitTo), "bulkhead");
    EXPECT_EQ(t->GetCellBackgroundColour(1, CYSeqStep_Meas), wxColour(100, 200, 100));
    EXPECT_EQ(cell(t, 2, CYSeqStep_Skip), "1");
    EXPECT_EQ(t->GetCellBackgroundColour(2, CYSeqStep_Meas), kGrey);
    // The fit mode is unpacked again: SkipZ becomes 0, 0, 1 in the cells 8, 10, 12 and locks the z
    // value.
    EXPECT_EQ(texts(loc, 0, {8, 10, 12}), (std::vector<std::string>{"0", "0", "1"}));
    EXPECT_TRUE(loc->IsReadOnly(0, 13));
    EXPECT_EQ(texts(loc, 1, {8, 10, 12}), (std::vector<std::string>{"1", "1", "0"}));

    // A correction keeps the stored skips: the template plays no part.
    seg->setState(FinSegState_AsCast);
    p.pane->prepareStep(p.project.bridge, seg, tmpl);
    EXPECT_EQ(cell(t, 2, CYSeqStep_Skip), "0");
    // Back to the survey state, as the remaining checks need a step that takes its template.
    seg->setState(FinSegState_PreCastSurvey);

    // A shorter template: the extra rows stay "0".
    StepCastTemplate shortTmpl;
    CYCastTemplate* only = shortTmpl.m_castTmpl.appendNew();
    only->m_row = 0;
    only->m_data0 = 1;
    p.pane->prepareStep(p.project.bridge, seg, shortTmpl);
    EXPECT_EQ(column(t, CYSeqStep_Skip), (std::vector<std::string>{"1", "0", "0", "0", "0", "0", "0", "0"}));

    // Brings skips and links back so that the clear button has something to remove.
    p.pane->prepareStep(p.project.bridge, seg, tmpl);
    guiTest::pressButton(p.pane, 6003);
    for (int row = 0; row < t->GetNumberRows(); ++row) {
        EXPECT_EQ(cell(t, row, CYSeqStep_Skip), "0");
        EXPECT_EQ(cell(t, row, CYSeqStep_FitTo), "none");
        EXPECT_FALSE(t->IsReadOnly(row, CYSeqStep_Meas));
    }
    for (int row = 0; row < loc->GetNumberRows(); ++row)
        EXPECT_EQ(texts(loc, row, {8, 10, 12}), (std::vector<std::string>{"0", "0", "0"}));
    // Clearing works on the tables only, so the template can be applied again.
    EXPECT_EQ(p.pane->skipTemplate().m_castTmpl.count(), tmpl.m_castTmpl.count()); // the template is kept
}

// The grids tell the pane of toggles and combo choices; the pane greys, colours and locks the cells they govern.
TEST(StepSeqItemsGui, GridNotificationsGreyAndColourTheirCells) {
    Pane p;
    prepareConjugate(p, "Local");
    CYSeqStepItemsTable* t = p.pane->cpTable();
    const struct {
        const char* fitTo;
        wxColour colour;
        bool locked;
    } links[] = {{"joint", wxColour(200, 100, 100), true},
                 {"bulkhead", wxColour(100, 200, 100), true},
                 {"none", *wxWHITE, false}};
    for (const auto& l : links) {
        // The new text comes as an argument and the cell is not changed here, so the colour must
        // follow the argument.
        p.pane->gridComboCellTextChanged("CYSeqStepItemsTable", 0, CYSeqStep_FitTo, l.fitTo);
        EXPECT_EQ(t->GetCellBackgroundColour(0, CYSeqStep_Meas + 1), l.colour) << l.fitTo;
        EXPECT_EQ(t->IsReadOnly(0, CYSeqStep_Meas), l.locked) << l.fitTo;
    }
    // Out of range, another column or another grid: nothing.
    p.pane->gridComboCellTextChanged("CYSeqStepItemsTable", 99, CYSeqStep_FitTo, "joint");
    p.pane->gridComboCellTextChanged("CYSeqStepItemsTable", 0, 3, "joint");
    p.pane->gridComboCellTextChanged("other", 0, CYSeqStep_FitTo, "joint");
    EXPECT_FALSE(t->IsReadOnly(0, CYSeqStep_Meas));

    // A click on the Skip cell: the grid tells the pane before the cell holds its new text.
    guiTest::clickGridCell(t, 1, CYSeqStep_Skip);
    guiTest::flushEvents();
    EXPECT_EQ(cell(t, 1, CYSeqStep_Skip), "1");
    EXPECT_EQ(t->GetCellBackgroundColour(1, CYSeqStep_Meas), kGrey);
    EXPECT_TRUE(t->IsReadOnly(1, CYSeqStep_FitTo));
    // The cell still holds "1" while the call reports false: the reported state has to win, as the
    // cell may be behind at that moment.
    p.pane->gridCheckCellToggled("CYSeqStepItemsTable", 1, CYSeqStep_Skip, false);
    EXPECT_FALSE(t->IsReadOnly(1, CYSeqStep_Meas));
    t->SetCellValue(1, CYSeqStep_Skip, "1");

    CYPaSeqStepItemsTableLoc* loc = p.pane->conjLocTable();
    // Column 10 is the skip of y and governs column 11 only, so x in column 9 stays open.
    p.pane->gridCheckCellToggled("CYPaSeqStepItemsTableLoc", 0, 10, true);
    EXPECT_TRUE(loc->IsReadOnly(0, 11));
    EXPECT_FALSE(loc->IsReadOnly(0, 9));
    p.pane->gridCheckCellToggled("CYPaSeqStepItemsTableLoc", 0, 10, false);
    EXPECT_FALSE(loc->IsReadOnly(0, 11));
    CYPaSeqStepItemsTableMould* mould = p.pane->conjMouldTable();
    // Column 8 is the skip of the whole point in the mould table, so even the z cell in column 11
    // turns grey.
    p.pane->gridCheckCellToggled("CYPaSeqStepItemsTableMould", 0, 8, true);
    EXPECT_EQ(mould->GetCellBackgroundColour(0, 11), kGrey);
    p.pane->gridCheckCellToggled("CYPaSeqStepItemsTableMould", 99, 8, true);

    // A whole table again after a change: the skip cells as they stand.
    mould->SetCellValue(0, 8, "0");
    mould->SetCellValue(1, 8, "1");
    p.pane->gridChanged("CYPaSeqStepItemsTableMould");
    EXPECT_FALSE(mould->IsReadOnly(0, 9));
    EXPECT_TRUE(mould->IsReadOnly(1, 9));
    t->SetCellValue(1, CYSeqStep_Skip, "0");
    p.pane->gridChanged("CYSeqStepItemsTable");
    EXPECT_FALSE(t->IsReadOnly(1, CYSeqStep_Meas));
    p.pane->gridChanged("no such grid");
}

// "CC": refused in mould input and with an alignment; without a candidate mould it says so; a candidate's points
// fill the match-cast rows (a point it lacks is skipped) and the conjugate rows.
TEST(StepSeqItemsGui, CastSegmentMouldsFillTheMeasuredCells) {
    // The release-test flag is needed here, because the button 6004 does not exist without it.
    Pane p(true);
    FinSegment* seg = p.project.built;
    struct Msg {
        const char* mould;
        bool aligned;
        const char* caption;
    } refusals[] = {{"SL", false, "Invalid Requirenments!"},
                    {"Local", true, "Invalid Requirenments!"},
                    {"Local", false, "No Data Available!"}};
    for (const auto& r : refusals) {
        // Set before prepare, which copies the segment; a change made afterwards would not reach
        // the pane.
        seg->m_segAlignment.m_hzAlActive = r.aligned ? 1 : 0;
        prepareConjugate(p, r.mould);
        AiPromptScript script(failOnPromptFault);
        script.answer(AiPrompt_Message, 5100);
        guiTest::pressButton(p.pane, 6004);
        EXPECT_EQ(script.remaining(), 0);
        ASSERT_NE(script.captions().first(), nullptr);
        EXPECT_STREQ(script.captions().first()->text.text(), r.caption);
    }
    seg->m_segAlignment = CYSegAlignment();
    CYMould* cc = p.project.model.m_castYard.m_moulds.appendNew();
    cc->m_name = "CC1";
    // A candidate is recognised by this type and by the segment name, here built from "Seg", the
    // index with two digits and the name: index 2 and S2 give Seg02_S2.
    cc->m_bulkheadBySeg.m_ccType = 2;
    cc->m_bulkheadBySeg.m_segName = "Seg02_S2";
    // Gives the mould each control point of the segment 1 mm off in x, except P2, to see how a
    // missing point is treated.
    for (int i = 0; i < seg->countSub(); ++i)
        for (const ControlPoint3D& cp : seg->sub(i).m_cps)
            if (cp.m_name != "P2")
                cc->m_mouldPoints.append(cp.m_name, cpVecAdd(cp.m_posLocal2, AiPoint3D(0.001, 0.0, 0.0)));
    p.project.model.m_settings.TypeOfInMeas = 0;
    p.project.model.m_settings.NumberOfDigits = 4;
    prepareConjugate(p, "Local");
    guiTest::pressButton(p.pane, 6004);
    CYSeqStepItemsTable* t = p.pane->cpTable();
    for (int row = 0; row < t->GetNumberRows(); ++row) {
        // A point the mould does not have gets a skip instead of a made-up value.
        if (cell(t, row, CYSeqStep_Name) == "P2") {
            EXPECT_EQ(cell(t, row, CYSeqStep_Skip), "1");
            continue;
        }
        EXPECT_EQ(cell(t, row, CYSeqStep_Skip), "0");
        // The mould holds positions 1 mm off the planned ones, so in Offset input each filled row
        // has to read 0.001, 0, 0.
        expectNear(cellPoint(t, row, CYSeqStep_Meas), AiPoint3D(0.001, 0.0, 0.0), 1e-12);
    }
    for (int row = 0; row < p.pane->conjLocTable()->GetNumberRows(); ++row)
        for (int col : {9, 11, 13})
            EXPECT_NE(cell(p.pane->conjLocTable(), row, col), "") << row << " " << col;
}

// ---- acceptance ------------------------------------------------------------------------------------------------

namespace {

// An engine that records: keeps each table item with its grid name and column list.
class RecordingEngine : public DummyTestEngIFA {
public:
    // Keeps table items only, as "grid name|columns". The table itself may be null, so columns can
    // have fewer entries than items.
    void miscAction(int type, const char* key, const char* data, const AiGTETable* table) override {
        if (type != AiGTE_SetTable)
            return;
        items.push_back(std::string(key) + "|" + data);
        if (table)
            columns.push_back(table->getMaxCol());
    }
    bool isRecording() override { return recording; }
    bool isRunning() override { return running; }
    void breakRun(const char* reason) override { breaks.push_back(reason); }
    // Records by default and does not run; a test that needs a running engine sets both flags
    // itself.
    bool recording = true;
    bool running = false;
    std::vector<std::string> breaks;
    std::vector<std::string> items;
    std::vector<int> columns;
};

} // namespace

namespace {

// Three bulkhead points, not on one line, so that a bulkhead system can be fitted to them.
void addBulkheadPoints(CpPosJointBHList& list, const char* prefix) {
    // The points are relative to the bulkhead: two near the bottom on either side and one above,
    // which fixes all three directions of a fitted system.
    const AiPoint3D at[3] = {AiPoint3D(0.0, -1.5, 0.2), AiPoint3D(0.0, 1.5, 0.25), AiPoint3D(0.05, 0.0, 2.4)};
    for (int i = 0; i < 3; ++i) {
        CpPosJointBH* bh = list.appendNew();
        // Numbered names such as J1 to J3 keep the points distinct, as bulkhead points are matched
        // by name.
        bh->m_name.appendFormat("%s%d", prefix, i + 1);
        bh->m_posIdeal = at[i];
    }
}

// Three short-line mould control points in the yard, not on one line.
void addMouldPoints(CpPosJointBHList& list) {
    for (const AiPoint3D& at : {AiPoint3D(2.0, -1.0, 0.2), AiPoint3D(2.0, 3.0, 0.3), AiPoint3D(2.1, 1.0, 2.5)}) {
        CpPosJointBH* m = list.appendNew();
        m->m_name = "M";
        m->m_posIdeal = at;
    }
}

// Origin, dirY and dirZ define a system completely, the x direction being derived from them, so it
// is not compared.
void expectSystemsNear(const CPLocSystem3D& a, const CPLocSystem3D& b, double tol) {
    expectNear(a.origin, b.origin, tol);
    expectNear(a.dirY, b.dirY, tol);
    expectNear(a.dirZ, b.dirZ, tol);
}

} // namespace

// "Set ideal", then accept: every real position is the planned one, the re-fitted bulkhead is the mould's, and
// the report carries its tables and the measurement systems.
TEST(StepSeqItemsGui, SetIdealThenAcceptGivesThePlannedPositions) {
    const struct {
        const char* name;
        int segment; // 0 first (cast down), 1 built (conjugate), 2 up
        const char* mould;
        const char* jointBH;
        const char* table2; // report table 2, or empty
    } cases[] = {
        {"conjugate mould", 1, "SL", "Primitive", "ConjJointBH"},
        {"conjugate local", 1, "Local", "Primitive", "ConjJointBH"},
        {"secondary bulkhead mould", 0, "SL", "JB1", "ConjJointBH"},
        {"secondary bulkhead local", 0, "Local", "JB1", "ConjJointBH"},
        {"opposite bulkhead", 0, "Local", "Primitive", "OppBulkPos"},
        {"short-line mould", 0, "SL", "Primitive", "OppBulkPos"},
        {"long-line", 0, "LL MouldOrigin", "Primitive", "LLBulkPos"},
        {"long-line conjugate", 1, "LL MouldOrigin", "Primitive", "LLBulkPos"},
        {"cast up local", 2, "Local", "Primitive", "OppBulkPos"},
        {"cast up mould", 2, "SL", "JB1", "ConjJointBH"},
    };
    // One pane serves all four runs of a case, so the runs also check that an accept leaves
    // nothing behind that disturbs the next prepare.
    for (const auto& c : cases) {
        Pane p;
        CYSettings& settings = p.project.model.m_settings;
        settings.NumberOfDigits = 10;
        FinSegment* seg = c.segment == 0 ? p.project.first : c.segment == 1 ? p.project.built : p.project.up;
        seg->m_mouldName = c.mould;
        seg->m_surveName = "ST30";
        seg->m_jointBHName = c.jointBH;
        seg->m_mouldPreCastEye = p.project.model.m_castYard.m_moulds.last()->item.m_bhSys;
        // All point lists are filled for each case, so that whichever bulkhead or mould fit the
        // case calls for has three points to work with.
        addBulkheadPoints(seg->m_cpPosJointBHAll, "J");
        addBulkheadPoints(seg->m_bhMouldCpList, "L");
        addMouldPoints(seg->m_slMouldCpList);
        for (bool aligned : {false, true})
            for (int inMeas : {0, 1}) {
                // Millimetres on the Offset runs, metres on the Absolute ones.
                const int units = inMeas == 0 ? CYUnits_Millimetres : CYUnits_Metres;
                {
                    SCOPED_TRACE(testing::Message()
                                 << c.name << " aligned " << aligned << " inMeas " << inMeas << " units " << units);
                    settings.TypeOfInMeas = inMeas;
                    settings.TypeOfUnits = units;
                    // Resets the alignment first, since the same segment is used for all runs.
                    seg->m_segAlignment = CYSegAlignment();
                    if (aligned) {
                        seg->m_segAlignment.m_hzAlActive = 1;
                        seg->m_segAlignment.m_trAlActive = 1;
                        seg->m_segAlignment.m_rotRad = 0.01;
                        seg->m_segAlignment.m_y = 0.003;
                        seg->m_segAlignment.m_z = -0.002;
                    }
                    p.prepare(seg);
                    guiTest::pressButton(p.pane, 6000);
                    CYCastReport report;
                    // No answer is scripted: an error message during the accept would be reported
                    // as a fault.
                    AiPromptScript script(failOnPromptFault);
                    ASSERT_TRUE(p.pane->onOkInputData(report));
                    const FinSegTrunc& work = p.pane->work();
                    for (const CYJointListEntry& e : p.pane->cpRows()) {
                        // With an alignment active the cells hold positions without it, so the
                        // accept must apply it again to get back to the stored planned position.
                        expectNear(e.m_cp->m_posReal, e.m_cp->m_posLocal2, 1e-9);
                        EXPECT_EQ(e.m_cp->m_posRealSkipped, 0);
                    }
                    for (const CpPosPreSeg* r : p.pane->conjRows())
                        expectNear(r->m_posReal, r->m_pos, 1e-9);
                    // The secondary bulkhead's points are read only without a conjugate segment
                    // and with a named joint bulkhead; other cases leave these records alone.
                    if (c.segment != 1 && std::string(c.jointBH) != "Primitive")
                        for (const CpPosJointBH& bh : work.m_cpPosJointBHAll)
                            expectNear(bh.m_posReal, bh.m_posIdeal, 1e-9);
                    if (std::string(c.table2) == "OppBulkPos") {
                        // The free joint lies at the segment's end when it is cast down and at its
                        // start when it is cast up.
                        const CPLocSystem3D& joint =
                            work.m_type == FinSegType_BaseDown ? work.m_sysSOEnd : work.m_sysSOStart;
                        expectNear(work.m_cpPosBaseEndPostCastSeg, cpGlobalToLocal(joint.origin, work.m_sysCastCC),
                                   1e-9);
                        // The angles come from the text "0.0", so they have to be 0 exactly.
                        expectNear(work.m_cpRotBaseEndPostCastSeg, AiPoint3D(0.0, 0.0, 0.0), 0.0);
                        EXPECT_EQ(report.m_tables[3].m_name, "OppBulkRot");
                    }
                    // The report tables have fixed places: 0 for the mould points, 1 for the
                    // match-cast points, 2 for the case's own table and 3 for the bulkhead angles.
                    EXPECT_EQ(report.m_tables[1].m_name, "MatchSegmentCp");
                    EXPECT_EQ(report.m_tables[2].m_name, c.table2);
                    if (p.pane->inMould()) {
                        // The cells were ideal, so the system fitted to the measured points must
                        // coincide with the mould's own, in the pane and in the working copy.
                        expectSystemsNear(p.pane->mouldSysPost(), p.pane->mouldSys(), 1e-9);
                        expectSystemsNear(work.m_mouldPostCastEye, p.pane->mouldSys(), 1e-9);
                        EXPECT_EQ(report.m_parts[0].m_type, CYGenSegType_Mould);
                        EXPECT_EQ(report.m_parts[0].m_cps.count(), 3);
                        // Works out the expected report systems with the same helper. A long-line
                        // mould passes the system after casting as the first one and a zero system
                        // as the second, a short-line mould its two measurement systems.
                        CPLocSystem3D pre, post;
                        if (p.pane->longLine())
                            cyApplySegAlignmentToSystems(pre, post, p.pane->measSysPost(), cyZeroSystem(), work);
                        else
                            cyApplySegAlignmentToSystems(pre, post, p.pane->measSysPre(), p.pane->measSysPost(), work);
                        expectSystemsNear(report.m_castSysPre, pre, 1e-12);
                        expectSystemsNear(report.m_castSysPost, post, 1e-12);
                        EXPECT_EQ(std::string(report.m_tables[0].m_name.text()), p.pane->longLine() ? "" : "MouldCp");
                    }
                    EXPECT_EQ(script.remaining(), 0);
                }
            }
    }
}

// A cell that is not a finite number stops the accept with the message and changes nothing; the rule is the same
// for typed and imported texts.
TEST(StepSeqItemsGui, AcceptRefusesCellsThatAreNoNumbers) {
    // A leading blank, a plus sign, an exponent and one decimal comma are accepted. Empty,
    // trailing letters, a second comma and the words for infinity or not-a-number are refused, as
    // is 1e999, which exceeds the range of a double.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {{"1.5", true},    {" 2", true},    {"1e-3", true},   {"+1", true},        {"", false},
                 {"abc", false},   {"nan", false},  {"inf", false},   {"infinity", false}, {"-inf", false},
                 {"1,5,3", false}, {"1.5x", false}, {"1e999", false}, {"1,5", true}};
    Pane p;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FinSegment* seg = p.project.first;
        p.prepare(seg);
        // Fills all cells with valid texts, so that the two cells edited next decide the result
        // alone.
        guiTest::pressButton(p.pane, 6000);
        p.pane->cpTable()->SetCellValue(0, CYSeqStep_Meas + 1, c.text);
        // The same text goes into a position table and the angle table, so both have to accept it
        // in the valid cases.
        p.pane->oppBulkRot()->SetCellValue(0, 2, c.text);
        const AiPoint3D before = p.pane->cpRows().first()->item.m_cp->m_posReal;
        CYCastReport report;
        AiPromptScript script(failOnPromptFault);
        // The message is scripted only when the accept should fail; an unexpected one in a valid
        // case is a fault.
        if (!c.valid)
            script.answer(AiPrompt_Message, 5100);
        EXPECT_EQ(p.pane->onOkInputData(report), c.valid);
        EXPECT_EQ(script.remaining(), 0);
        if (!c.valid) {
            EXPECT_STREQ(script.captions().first()->text.text(), "Error extracting data");
            // The bad cell is in row 0, yet that row's real position must be unchanged, so nothing
            // may be stored before all checks have passed.
            expectNear(p.pane->cpRows().first()->item.m_cp->m_posReal, before, 0.0);
        }
    }
}

// Which cells the checks need: a joint-linked or skipped row none, a local conjugate point with Skip Z only the
// other two (stored with fit mode 5).
TEST(StepSeqItemsGui, AcceptNeedsOnlyTheCellsOfMeasuredAxes) {
    Pane p;
    prepareConjugate(p, "Local");
    // Starts from a complete table; the cells emptied below are then the only ones that could stop
    // the accept.
    guiTest::pressButton(p.pane, 6000);
    CYSeqStepItemsTable* t = p.pane->cpTable();
    CYPaSeqStepItemsTableLoc* loc = p.pane->conjLocTable();
    for (int col : {9, 10, 11})
        t->SetCellValue(0, col, "");
    // The link replaces the measurement of row 0, and the skip does the same for row 1, so both
    // may stay empty.
    t->SetCellValue(0, CYSeqStep_FitTo, "joint");
    for (int col : {9, 10, 11})
        t->SetCellValue(1, col, "");
    t->SetCellValue(1, CYSeqStep_Skip, "1");
    // Only z is skipped and emptied; x and y keep their values and are still read.
    loc->SetCellValue(0, 12, "1");
    loc->SetCellValue(0, 13, "");
    CYCastReport report;
    {
        AiPromptScript script(failOnPromptFault);
        ASSERT_TRUE(p.pane->onOkInputData(report));
    }
    EXPECT_EQ(p.pane->conjRows()[0]->m_posRealSkipped, CYFitMode_SkipZ);
    EXPECT_EQ(p.pane->cpRows().first()->item.m_cp->m_fitTo, CYCpLink_Joint);
    EXPECT_EQ(p.pane->cpRows().first()->next->item.m_cp->m_posRealSkipped, 1);
    // An unlinked, unskipped row with an empty cell fails.
    t->SetCellValue(0, CYSeqStep_FitTo, "none");
    AiPromptScript script(failOnPromptFault);
    script.answer(AiPrompt_Message, 5100);
    EXPECT_FALSE(p.pane->onOkInputData(report));
}

// A correction shown with no decimals and accepted unchanged keeps the stored values: the cells still hold the
// texts the pane wrote, so they stand for the values written, not for their rounding.
TEST(StepSeqItemsGui, UnchangedReacceptKeepsStoredValuesAtAnyDecimals) {
    for (int digits : {0, 1}) {
        for (int inMeas : {0, 1}) {
            SCOPED_TRACE(testing::Message() << digits << " " << inMeas);
            Pane p;
            CYSettings& settings = p.project.model.m_settings;
            settings.NumberOfDigits = digits;
            settings.TypeOfInMeas = inMeas;
            FinSegment* seg = p.project.first;
            // Deviations of a few millimetres, which no decimals or one decimal would round to 0
            // in metres, so a value read back from the text would be lost.
            for (int i = 0; i < seg->countSub(); ++i)
                for (ControlPoint3D& cp : seg->sub(i).m_cps)
                    cp.m_posReal = cpVecAdd(cp.m_posLocal2, AiPoint3D(0.0013, -0.0021, 0.0007));
            // None of these angles survives one decimal: 0.43, for example, prints as 0.4.
            seg->m_cpRotBaseEndPostCastSeg = AiPoint3D(0.43, -0.27, 0.125);
            seg->m_cpPosBaseEndPostCastSeg = AiPoint3D(0.3, 0.0041, 0.7);
            seg->setState(FinSegState_AsCast);
            p.prepare(seg);
            CYCastReport report;
            ASSERT_TRUE(p.pane->onOkInputData(report));
            const FinSegTrunc& work = p.pane->work();
            for (int i = 0; i < seg->countSub(); ++i) {
                const ControlPoint3D* stored = &seg->sub(i).m_cps.first()->item;
                const ControlPoint3D* accepted = &work.sub(i).m_cps.first()->item;
                // The tolerance leaves room only for the last bits of adding and subtracting the
                // planned position, not for any rounding through the text.
                expectNear(accepted->m_posReal, stored->m_posReal, 1e-15);
            }
            expectNear(work.m_cpRotBaseEndPostCastSeg, seg->m_cpRotBaseEndPostCastSeg, 0.0);
            expectNear(work.m_cpPosBaseEndPostCastSeg, seg->m_cpPosBaseEndPostCastSeg, 1e-15);
            // An edited cell counts as typed.
            p.pane->oppBulkRot()->SetCellValue(0, 0, "2");
            ASSERT_TRUE(p.pane->onOkInputData(report));
            EXPECT_EQ(p.pane->work().m_cpRotBaseEndPostCastSeg.x, 2.0);
        }
    }
}

// Global lines are read against the planned ends the table shows: after "Set ideal" the pipe ends are the planned
// ones, and the same measured ends typed as positions or as deviations store the same line, in [m] and [mm].
TEST(StepSeqItemsGui, GlobalLinesReadAgainstTheShownPipeEnds) {
    AiPoint3D stored[2][2][2]; // units, input type, end
    for (int units : {CYUnits_Metres, CYUnits_Millimetres})
        for (int inMeas : {0, 1}) {
            SCOPED_TRACE(testing::Message() << units << " " << inMeas);
            Pane p;
            CYSettings& settings = p.project.model.m_settings;
            settings.NumberOfDigits = 6;
            settings.TypeOfUnits = units;
            settings.TypeOfInMeas = inMeas;
            FinSegment* seg = p.project.first;
            // Set out apart from the casting curve: the table shows the set-out frame.
            seg->m_sysCastSO = cpComposeSystems(cyTestSmallMotion(), seg->m_sysCastCC);
            CpPosGlobLines* line = seg->m_cpPosGlobLinesAll.appendNew();
            line->m_name = "L1";
            line->m_pipeName = "GP1";
            line->m_posIdeal1 = cpLocalToGlobal(AiPoint3D(0.5, 0.0, 1.0), seg->m_sysCastSO);
            line->m_posIdeal2 = cpLocalToGlobal(AiPoint3D(0.5, 0.0, 3.0), seg->m_sysCastSO);
            p.prepare(seg);
            guiTest::pressButton(p.pane, 6000);
            CYCastReport report;
            ASSERT_TRUE(p.pane->onOkInputData(report));
            const CpPosGlobLines& kept = p.pane->work().m_cpPosGlobLinesAll.first()->item;
            // After "Set ideal" the measured pipe end must equal the planned one, once the latter
            // is taken from global to local coordinates.
            expectNear(kept.m_pipeReal1, cpGlobalToLocal(kept.m_pipeIdeal1, seg->m_sysCastSO), 1e-9);
            expectNear(kept.m_pipeReal2, cpGlobalToLocal(kept.m_pipeIdeal2, seg->m_sysCastSO), 1e-9);
            // The pipe lengths 0.5 and 0.25 taken off inwards: the line's own ends.
            expectNear(kept.m_posReal1, AiPoint3D(0.5, 0.0, 1.0), 1e-9);
            expectNear(kept.m_posReal2, AiPoint3D(0.5, 0.0, 3.0), 1e-9);

            // Measured ends 2 mm across the planned ones.
            CYGlobLineStepItemsTable* t = p.pane->globLineTable();
            // The planned pipe ends with 2 mm added in x, across the line's direction along z.
            const AiPoint3D ends[2] = {AiPoint3D(0.502, 0.0, 0.5), AiPoint3D(0.502, 0.0, 3.25)};
            for (int end = 0; end < 2; ++end) {
                // The same measurement in both input types: the full position for Absolute, only
                // the 2 mm for Offset.
                const AiPoint3D value = inMeas == 1 ? ends[end] : AiPoint3D(0.002, 0.0, 0.0);
                // The value is given in metres and written with the settings, so the cell holds it
                // in the unit in use; six decimals keep the 2 mm exact enough.
                writeGridVec3(value, t, 0, end == 0 ? CYGlobLineStep_Meas1 : CYGlobLineStep_Meas2, settings);
            }
            ASSERT_TRUE(p.pane->onOkInputData(report));
            const CpPosGlobLines& measured = p.pane->work().m_cpPosGlobLinesAll.first()->item;
            stored[units][inMeas][0] = measured.m_pipeReal1;
            stored[units][inMeas][1] = measured.m_pipeReal2;
            expectNear(measured.m_pipeReal1, ends[0], 1e-9);
        }
    for (int units : {CYUnits_Metres, CYUnits_Millimetres})
        for (int end = 0; end < 2; ++end) {
            // First the two input types within one unit, then each unit against metres: all four
            // ways have to store the same line.
            expectNear(stored[units][0][end], stored[units][1][end], 1e-9);
            expectNear(stored[units][0][end], stored[CYUnits_Metres][0][end], 1e-9);
        }
}

// A failed bulkhead fit breaks a running release test and says why under its caption; a mould gone since the step was
// prepared fails silently.
TEST(StepSeqItemsGui, AcceptWithAFailedBulkheadFit) {
    const struct {
        const char* mould;
        const char* caption;
    } cases[] = {{"LL MouldOrigin", "Error Fitting LongLine Mould"}, {"SL", "Error Fitting ShortLine Mould"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mould);
        // Declared before the pane, so that the engine is still there when the pane goes.
        RecordingEngine engine; // a release test running
        engine.recording = false;
        engine.running = true;
        Pane p(false, &engine);
        FinSegment* seg = p.project.first;
        seg->m_mouldName = c.mould;
        seg->m_mouldPreCastEye = p.project.model.m_castYard.m_moulds.last()->item.m_bhSys;
        seg->m_bhMouldCpList.appendNew()->m_name = "L1"; // one point: too few to fit
        seg->m_slMouldCpList.appendNew()->m_name = "M1";
        p.prepare(seg);
        // Makes all cells valid, so the accept gets past its checks and fails at the fit itself.
        guiTest::pressButton(p.pane, 6000);
        CYCastReport report;
        {
            AiPromptScript script(failOnPromptFault);
            script.answer(AiPrompt_Message, 5100);
            EXPECT_FALSE(p.pane->onOkInputData(report));
            EXPECT_EQ(script.remaining(), 0);
            EXPECT_STREQ(script.captions().first()->text.text(), c.caption);
            // The message states how many points the fit had, here the single one appended above.
            EXPECT_NE(std::string(script.shown().first()->text.text()).find("Number of fitting-points(1)"),
                      std::string::npos);
            // A running release test is stopped with the name of the failed step as reason,
            // exactly once.
            EXPECT_EQ(engine.breaks, std::vector<std::string>{"CYStepSeqItems::onOkInputData !fitLocalSystem()"});
        }
        // The pane looks the mould up again by name when it accepts, so renaming stands for a
        // mould removed since prepare.
        for (CYMould& m : p.project.model.m_castYard.m_moulds)
            m.m_name.append("-renamed");
        // No answer is scripted, so the refusal has to come without any message.
        AiPromptScript script(failOnPromptFault);
        EXPECT_FALSE(p.pane->onOkInputData(report));
        EXPECT_EQ(script.remaining(), 0);
    }
}

TEST(StepSeqItemsGui, AcceptRecordsTheTablesItRead) {
    // Each item is the grid name, a bar and the columns, compared in the order the accept reads
    // the tables. The columns follow the reading order too: in the target line table 9, the skip
    // of the target, comes after the set-out point's 10 to 13.
    const struct {
        int segment;
        const char* mould;
        std::vector<std::string> items;
    } cases[] = {
        {0, "Local", {"CYSeqStepItemsTable|8 9 10 11 12 ", "OppositeBulkPos|3 4 5 ", "OppositeBulkRot|0 1 2 "}},
        {1,
         "SL",
         {"CYShortLineBHItemsMould|4 5 6 7 ", "CYSeqStepItemsTable|8 9 10 11 12 ", "CYGlobPosStepItemsTable|5 6 7 8 ",
          "CYGlobLineStepItemsTable|9 10 11 12 13 14 15 ", "CYTargLineStepItemsTable|10 11 12 13 9 14 15 16 ",
          "CYPaSeqStepItemsTableMould|8 9 10 11 "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mould);
        RecordingEngine engine;
        Pane p(false, &engine);
        FinSegment* seg = c.segment == 0 ? p.project.first : p.project.built;
        seg->m_mouldName = c.mould;
        // The local case leaves these lists empty and expects no items for them; the mould case
        // fills them, so their tables must appear.
        if (c.segment == 1) {
            addMouldPoints(seg->m_slMouldCpList);
            seg->m_cpPosGlobPointAll.appendNew()->m_name = "G1";
            seg->m_cpPosGlobLinesAll.appendNew()->m_name = "L1";
            seg->m_cpPosTargLinesAll.appendNew()->m_name = "T1";
        }
        p.prepare(seg);
        guiTest::pressButton(p.pane, 6000);
        CYCastReport report;
        ASSERT_TRUE(p.pane->onOkInputData(report));
        EXPECT_EQ(engine.items, c.items);
        ASSERT_FALSE(engine.columns.empty());
        // The match-cast table is recorded first in the local case and second in the mould case,
        // behind the mould points.
        EXPECT_EQ(engine.columns[c.segment == 0 ? 0 : 1], 5); // the match-cast table's five columns
        // Not recording: nothing.
        engine.items.clear();
        // The engine is asked again at each accept, so switching the flag works without a new
        // pane.
        engine.recording = false;
        ASSERT_TRUE(p.pane->onOkInputData(report));
        EXPECT_TRUE(engine.items.empty());
    }
}

// Skips on acceptance: a target line with SkipSO keeps its planned setting-out point, one with Skip is not
// measured; a skipped conjugate axis in local Absolute input is 0 before the alignment, a skipped point in mould
// Absolute input keeps its planned position; the fixed behaviour chosen is stored.
TEST(StepSeqItemsGui, AcceptKeepsWhatIsSkipped) {
    Pane p;
    p.project.model.m_settings.NumberOfDigits = 6;
    FinSegment* seg = p.project.first;
    // Two equal lines, the first for a skip of the set-out point only, the second for a skip of
    // the whole line.
    for (const char* name : {"T1", "T2"}) {
        CpPosTargLines* line = seg->m_cpPosTargLinesAll.appendNew();
        line->m_name = name;
        line->m_pipeName = "GP1";
        line->m_posIdeal1PC = AiPoint3D(0.2, 0.5, 1.0);
        line->m_posIdeal2 = cpLocalToGlobal(AiPoint3D(0.2, 0.5, 4.0), seg->m_sysCastSO);
        // A marker far from the planned point, to see which of the two lines gets a new real
        // position.
        line->m_posReal1 = AiPoint3D(9.0, 9.0, 9.0);
    }
    p.prepare(seg);
    guiTest::pressButton(p.pane, 6000);
    CYTargLineStepItemsTable* tt = p.pane->targLineTable();
    tt->SetCellValue(0, CYTargLineStep_SkipSO, "1");
    // A text that is no number in the skipped cells shows that they are not read: the accept would
    // otherwise be refused.
    tt->SetCellValue(0, CYTargLineStep_MeasSO, "not measured");
    tt->SetCellValue(1, CYTargLineStep_Skip, "1");
    tt->SetCellValue(1, CYTargLineStep_MeasTrg, "not measured");
    guiTest::selectComboItem(p.pane->findComboBoxCtrl("CY_CoFixedBeh"), 1);
    CYCastReport report;
    ASSERT_TRUE(p.pane->onOkInputData(report));
    const CpPosTargLines& soSkipped = p.pane->work().m_cpPosTargLinesAll.first()->item;
    const CpPosTargLines& skipped = p.pane->work().m_cpPosTargLinesAll.first()->next->item;
    // The skipped set-out point takes the planned position exactly, replacing the marker 9, 9, 9.
    expectNear(soSkipped.m_posReal1, soSkipped.m_posIdeal1PC, 0.0);
    EXPECT_EQ(soSkipped.m_soSkipped, 1);
    EXPECT_EQ(soSkipped.m_posRealSkipped, 0);
    expectNear(soSkipped.m_pipeReal1, soSkipped.m_pipeIdeal1, 1e-9);
    EXPECT_EQ(skipped.m_posRealSkipped, 1);
    // Skipping the line includes its set-out point, although only the Skip cell was set.
    EXPECT_EQ(skipped.m_soSkipped, 1);
    // The line that was not measured keeps the real position it had before.
    expectNear(skipped.m_posReal1, AiPoint3D(9.0, 9.0, 9.0), 0.0);
    EXPECT_EQ(p.pane->work().m_baseFixedType, 1); // "Face fixed at lower station"

    // The conjugate segment in Absolute input, with an alignment.
    FinSegment* built = p.project.built;
    // A horizontal rotation of 0.02 rad only, so that the alignment visibly mixes components.
    built->m_segAlignment.m_hzAlActive = 1;
    built->m_segAlignment.m_rotRad = 0.02;
    prepareConjugate(p, "Local");
    CYPaSeqStepItemsTableLoc* loc = p.pane->conjLocTable();
    loc->SetCellValue(0, 8, "1");
    loc->SetCellValue(0, 9, "");
    loc->SetCellValue(0, 11, "1.5");
    loc->SetCellValue(0, 13, "2.5");
    guiTest::pressButton(p.pane, 6000); // the other rows
    // "Set ideal" writes into skipped rows too and has just overwritten row 0, so its values are
    // entered once more. The skip in column 8 is still set.
    loc->SetCellValue(0, 9, "");
    loc->SetCellValue(0, 11, "1.5");
    loc->SetCellValue(0, 13, "2.5");
    ASSERT_TRUE(p.pane->onOkInputData(report));
    AiPoint3D expect;
    // The skipped x enters as 0 and the alignment is applied to the whole point, so the stored x
    // need not be 0 afterwards.
    built->m_segAlignment.apply(expect, AiPoint3D(0.0, 1.5, 2.5));
    EXPECT_EQ(p.pane->conjRows()[0]->m_posRealSkipped, CYFitMode_SkipX);
    expectNear(p.pane->conjRows()[0]->m_posReal, expect, 1e-12);

    // Accepting in a short-line mould fits the bulkhead to the mould points, which the fixture
    // does not provide for this segment.
    addMouldPoints(built->m_slMouldCpList);
    prepareConjugate(p, "SL");
    guiTest::pressButton(p.pane, 6000);
    p.pane->conjMouldTable()->SetCellValue(0, CYSeqStep_Skip, "1");
    p.pane->conjMouldTable()->SetCellValue(0, CYSeqStep_Meas, "");
    ASSERT_TRUE(p.pane->onOkInputData(report));
    EXPECT_EQ(p.pane->conjRows()[0]->m_posRealSkipped, 1);
    // A skipped point in mould input stores its planned position unchanged, hence no tolerance.
    expectNear(p.pane->conjRows()[0]->m_posReal, p.pane->conjRows()[0]->m_pos, 0.0);
}

// "CC" without a conjugate segment: the opposite bulkhead at the mould's origin, turned as the mould system is
// against the segment's design end system.
TEST(StepSeqItemsGui, CastSegmentMouldGivesTheOppositeBulkhead) {
    Pane p(true);
    p.project.model.m_settings.NumberOfDigits = 6;
    FinSegment* seg = p.project.first;
    // The design end system as seen from the design start: a mould with exactly this orientation
    // would show angles of 0.
    CPLocSystem3D w = cpRelativeSystem(seg->m_sysCCEnd, seg->m_sysCCStart);
    const double turn = 0.01; // radians about the system's z axis
    // Turning only dirY about dirZ keeps both at right angles and gives a pure turn about z of
    // 0.01 rad, about 0.573 degrees.
    w.dirY = cpVecRotateAboutAxis(w.dirY, w.dirZ, turn);
    CYMould* cc = p.project.model.m_castYard.m_moulds.appendNew();
    cc->m_name = "CC1";
    cc->m_bulkheadBySeg.m_ccType = 2;
    cc->m_bulkheadBySeg.m_segName = "Seg01_S1";
    cc->m_bhSys = w;
    // Only the orientation of w is kept; the origin is replaced by numbers that must reappear in
    // the position cells.
    cc->m_bhSys.origin = AiPoint3D(3.0, 0.25, -0.5);
    p.prepare(seg);
    guiTest::pressButton(p.pane, 6004);
    expectNear(cellPoint(p.pane->oppBulkPos(), 0, CYOppBulk_Meas), AiPoint3D(3.0, 0.25, -0.5), 1e-6);
    // The turn about z belongs in the first angle cell, compared by size only; the other two must
    // stay at 0.
    EXPECT_NEAR(std::fabs(number(p.pane->oppBulkRot(), 0, 0)), turn * 180.0 / kCpPi, 1e-3);
    EXPECT_NEAR(number(p.pane->oppBulkRot(), 0, 1), 0.0, 1e-6);
    EXPECT_NEAR(number(p.pane->oppBulkRot(), 0, 2), 0.0, 1e-6);
}
