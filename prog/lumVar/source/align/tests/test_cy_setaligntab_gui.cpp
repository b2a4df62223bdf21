#include "ai_grid.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "cy_alignment.h"
#include "cy_bridge.h"
#include "cy_gridvec3.h"
#include "cy_segchain_fixture.h"
#include "cy_setaligntab.h"
#include "gui_harness.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

const double kDeg = kCpPi / 180.0;

void failTest(const char* text) {
    ADD_FAILURE() << text;
}

CPLocSystem3D turnedAboutZ(const AiPoint3D& origin, double deg) {
    CPLocSystem3D sys;
    sys.origin = origin;
    sys.dirY = AiPoint3D(-std::sin(deg * kDeg), std::cos(deg * kDeg), 0.0);
    return sys;
}

NamedPointList points(std::initializer_list<const char*> names, double x) {
    NamedPointList list;
    double y = -1.0;
    for (const char* name : names) {
        list.append(name, AiPoint3D(x, y, 0.2));
        y += 1.0;
    }
    return list;
}

void addJointBulkhead(CYCastYardData& yard, const char* name, std::initializer_list<const char*> names) {
    CYJointBulkhead* bh = yard.m_jointBulkheads.appendNew();
    bh->m_name = name;
    bh->m_points = points(names, 0.0);
}

// Station of every control point counted from the segment's start station.
void shiftStations(FinSegment& seg, double start) {
    seg.m_stationStart = start;
    seg.m_stationEnd = start + seg.m_length;
    for (int i = 0; i < seg.countSub(); ++i)
        for (ControlPoint3D& cp : seg.sub(i).m_cps)
            cp.m_station += start;
}

// The yard (a short-line mould, a long-line mould with two sub-moulds and a secondary bulkhead, a station turned by
// 30 degrees about z, joint bulkheads, one name twice) and a bridge of segments owned by the project: a base segment
// cast down, the same cast as set out with a built segment cast against it, and a base segment cast up.
struct AlignProject {
    AlignProject() {
        model.m_settings.NumberOfDigits = 3;
        CYCastYardData& yard = model.m_castYard;
        CYMould* sl = yard.m_moulds.appendNew();
        sl->m_name = "SL";
        sl->m_bhSys.origin = AiPoint3D(2.0, 1.0, 0.0);
        sl->m_mouldPoints = points({"M1", "M2"}, 0.5);
        CYMould* ll = yard.m_moulds.appendNew();
        ll->m_name = "LL";
        ll->m_longLineCast = CYLongLineKind_LongLine;
        ll->m_bhSys = turnedAboutZ(AiPoint3D(40.0, 0.0, 0.0), 180.0);
        ll->m_secBHSys.origin = AiPoint3D(10.0, 0.0, 0.0);
        ll->m_secBHPoints = points({"SB1", "SB2"}, 0.0);
        ll->m_secBHFixedSys = CYFixedSys_GlobZ;
        ll->m_mouldPoints = points({"LM1", "LM2", "LM3"}, 0.3);
        for (const char* name : {"A", "B"}) {
            LLSubMould* sub = ll->m_subMoulds.appendNew();
            sub->m_name = name;
            sub->m_fixedBHPoints = points({"FA"}, 0.0);
            sub->m_movngBHPoints = points({"MA"}, 0.0);
        }
        CYSurveyStation* st = yard.m_surveyStations.appendNew();
        st->m_name = "ST30";
        st->m_sys = turnedAboutZ(AiPoint3D(5.0, 5.0, 0.0), 30.0);
        addJointBulkhead(yard, "JB1", {"old"});
        addJointBulkhead(yard, "JB2", {"K1"});
        addJointBulkhead(yard, "JB1", {"J1", "J2"});

        CPLocSystem3D origin;
        origin.origin = AiPoint3D(100.0, 50.0, 10.0);
        const CPLocSystem3D second = cyTestAdvance(origin, 3.0, 0.04, 0.01);
        first = addSegment("S1", 1, second, FinSegType_BaseDown, 3.0);
        first->setBaseCastDirection(false);
        pre = addSegment("S1c", 1, second, FinSegType_BaseDown, 3.0);
        pre->setBaseCastDirection(false);
        cyTestCastAsSetOut(*pre, cyTestSmallMotion());
        built = addSegment("S2", 2, origin, FinSegType_BuiltDown, 0.0);
        built->m_finSegPre = pre;
        built->computeSettingOut();
        built->setState(FinSegState_SettingOutConf);
        up = addSegment("U1", 5, origin, FinSegType_BaseUp, 20.0);
        up->setBaseCastDirection(true);

        bridge = model.m_bridges.appendNew();
        bridge->m_name = "B1";
        for (FinSegment* seg : {first, pre, built, up})
            bridge->m_segInfos.appendNew()->m_finSegment = seg;
    }

    FinSegment* addSegment(const char* name, int index, const CPLocSystem3D& start, int type, double station) {
        FinSegment* seg = new FinSegment(3.0, 2, index);
        model.m_castYard.m_segments.append(seg);
        seg->m_name = name;
        cyTestLaySegment(*seg, start, 3.0, 0.04, type, 0.01);
        shiftStations(*seg, station);
        return seg;
    }

    CYCumulData model;
    BridgeInfo* bridge = nullptr;
    FinSegment* first = nullptr;
    FinSegment* pre = nullptr;
    FinSegment* built = nullptr;
    FinSegment* up = nullptr;
};

struct Pane {
    Pane() {
        window = new wxFrame(guiTest::hostFrame(), wxID_ANY, "Set alignments", wxPoint(0, 0), wxSize(760, 900));
        tab = new SetAlignTab(window, &project.model);
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(tab, 1, wxEXPAND);
        window->SetSizer(sizer);
        window->Show();
        window->Layout();
        guiTest::flushEvents();
    }
    ~Pane() {
        window->Destroy();
        guiTest::flushEvents();
    }

    void prepare(FinSegment* seg, const CYAlignMask& mask, bool automatic = false,
                 const AIStringList& occupied = AIStringList()) {
        tab->prepareForSegment(project.bridge, seg, occupied, mask, automatic);
        window->Layout();
        guiTest::flushEvents();
    }
    std::string label(const char* name) const {
        AiLabelCtrl* ctrl = tab->findLabelCtrl(name);
        return ctrl ? ctrl->getText().text() : "<none>";
    }
    bool shown(SetAlignTab::Section which) const { return tab->section(which)->IsShown(); }

    AlignProject project;
    wxFrame* window = nullptr;
    SetAlignTab* tab = nullptr;
};

CYAlignMask byCp(const char* r1, const char* r2, const char* t) {
    CYAlignMask mask;
    mask.m_names[0] = r1;
    mask.m_names[1] = r2;
    mask.m_names[2] = t;
    mask.m_modes[0] = CYBHPlaneMode_ByCp;
    mask.m_modes[1] = CYBHPlaneMode_ByCp;
    return mask;
}

std::string cell(wxGrid* grid, int row, int col) {
    return grid->GetCellValue(row, col).ToStdString();
}

std::vector<std::string> column(wxGrid* grid, int col) {
    std::vector<std::string> out;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        out.push_back(cell(grid, r, col));
    return out;
}

std::vector<std::string> sheetColumn(const AiTextTable& table, int col) {
    std::vector<std::string> out;
    for (int r = 0; r < table.rowCount(); ++r)
        out.push_back(table.cellText(r, col).text());
    return out;
}

bool sameColour(const wxColour& a, const wxColour& b) {
    return a.Red() == b.Red() && a.Green() == b.Green() && a.Blue() == b.Blue();
}

// The three cells of a point written as the pane writes mould points.
std::vector<std::string> pointCells(const AiPoint3D& p, const CYSettings& settings) {
    wxGrid grid(guiTest::hostFrame(), wxID_ANY);
    grid.CreateGrid(1, 3);
    writeGridVec3(p, &grid, 0, 0, settings);
    return {cell(&grid, 0, 0), cell(&grid, 0, 1), cell(&grid, 0, 2)};
}

} // namespace

TEST(SetAlignTab, ShortLineBaseSegmentShowsItsMouldBulkheadAndPoints) {
    Pane p;
    FinSegment* seg = p.project.first;
    seg->m_mouldName = "SL";
    seg->m_surveName = "ST30";
    seg->m_jointBHName = "JB1";
    p.prepare(seg, byCp("P1", "P2", "P1"));

    EXPECT_EQ(p.tab->infoText()->GetValue().ToStdString(),
              "Bridge 'B1'\nSet alignments of segment 'S1' index 1, station 3.000 to 6.000\n"
              "Bulkhead is at station 3.000\nConsider Precamber: No\n");
    EXPECT_DOUBLE_EQ(p.tab->jointStation(), 6.0);
    EXPECT_EQ(p.label("CY_InputInfoName"), "[m] / Absolute");
    EXPECT_EQ(p.label("CY_MouldName"), "Mould: 'SL' Survey: 'ST30'");

    // P1 (y -2, z -0.3) and P2 (y 2, z 0.1) at the bulkhead.
    EXPECT_EQ(p.tab->rotResult()->GetValue().ToStdString(),
              "ByCp -  CP1 [Sub 1 Name P1 Align Start] - CP2 [Sub 1 Name P2 Align Start], Rotation by 5.711 Deg");
    EXPECT_TRUE(sameColour(p.tab->rotResult()->GetBackgroundColour(), wxColour(150, 255, 150)));
    EXPECT_EQ(p.tab->transResult()->GetValue().ToStdString(),
              "ByCp - CP [Sub 1 Name P1 Align Start], Translation by y -2.000 z -0.300");
    EXPECT_EQ(p.tab->segAlign().m_cpInd1, 0);
    EXPECT_EQ(p.tab->segAlign().m_cpInd2, 1);
    EXPECT_EQ(p.tab->mask().m_names[1], "P2");
    EXPECT_EQ(p.tab->jointResult()->GetValue().ToStdString(), "Unused");

    EXPECT_TRUE(p.shown(SetAlignTab::Section_Opposite));
    EXPECT_TRUE(p.shown(SetAlignTab::Section_JointBHRow));
    EXPECT_TRUE(p.shown(SetAlignTab::Section_MouldCps));
    EXPECT_TRUE(p.shown(SetAlignTab::Section_MatchCast));
    EXPECT_FALSE(p.shown(SetAlignTab::Section_LongLineBH));
    EXPECT_FALSE(p.shown(SetAlignTab::Section_Conjugate));
    EXPECT_FALSE(p.shown(SetAlignTab::Section_GlobPoints));
    EXPECT_EQ(p.tab->oppositeTitle()->GetLabel().ToStdString(), "Opposite bulk head position (joint)");
    AiComboBoxCtrl* bh = p.tab->findComboBoxCtrl("FitOppBulkCombo");
    EXPECT_EQ(bh->getItemCount(), 4);
    EXPECT_EQ(std::string(bh->getSelectedText().text()), "JB1");
    EXPECT_TRUE(bh->IsEnabled());

    // Only the points at the bulkhead are offered.
    AiComboBoxCtrl* cp1 = p.tab->findComboBoxCtrl("HAComboItCp1");
    EXPECT_EQ(cp1->getItemCount(), 2);
    EXPECT_TRUE(cp1->IsEnabled());

    // The last joint bulkhead of the name counts.
    EXPECT_EQ(column(p.tab->oppositeBHGrid(), 0), (std::vector<std::string>{"J1", "J2"}));
    EXPECT_EQ(p.tab->jointBHCps().count(), 2);
    EXPECT_EQ(sheetColumn(p.tab->m_sheetJointBH, 1), (std::vector<std::string>{"J1", "J2"}));

    // Mould points in the station's frame.
    const CYCastYardData& yard = p.project.model.m_castYard;
    const AiPoint3D m1 =
        cpGlobalToLocal(cpLocalToGlobal(AiPoint3D(0.5, -1.0, 0.2), yard.m_moulds.first()->item.m_bhSys),
                        yard.m_surveyStations.first()->item.m_sys);
    const std::vector<std::string> expected = pointCells(m1, p.project.model.m_settings);
    EXPECT_EQ(column(p.tab->mouldCpGrid(), 0), (std::vector<std::string>{"M1", "M2"}));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(cell(p.tab->mouldCpGrid(), 0, 1 + k), expected[k]);
    EXPECT_EQ(p.tab->m_sheetMouldCps.cellText(0, 3), AIString(expected[0].c_str()));

    // Every control point lands in exactly one match-cast sheet table, numbered once in grid order.
    wxGrid* grid = p.tab->matchCastCpGrid();
    ASSERT_EQ(grid->GetNumberRows(), 8);
    EXPECT_EQ(sheetColumn(p.tab->m_sheetMcBulkhead, 1), (std::vector<std::string>{"P1", "P2"}));
    EXPECT_EQ(sheetColumn(p.tab->m_sheetMcJoint, 1), (std::vector<std::string>{"P7", "P8"}));
    std::set<int> numbers;
    for (const AiTextTable* table : {&p.tab->m_sheetMcBulkhead, &p.tab->m_sheetMcMid, &p.tab->m_sheetMcJoint})
        for (int r = 0; r < table->rowCount(); ++r) {
            const int n = std::atoi(table->cellText(r, 0).text());
            EXPECT_TRUE(numbers.insert(n).second) << n;
            EXPECT_EQ(cell(grid, n - 1, 2), table->cellText(r, 1).text());
            EXPECT_EQ(cell(grid, n - 1, 5), table->cellText(r, 3).text());
        }
    EXPECT_EQ(numbers.size(), 8u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 8);
    EXPECT_EQ(column(grid, 0)[0], "1");
    EXPECT_EQ(column(grid, 4),
              (std::vector<std::string>{"Start", "Start", "End", "End", "Start", "Start", "End", "End"}));
    guiTest::saveScreenshot(p.window, "lumvar_align_shortline.png");
}

TEST(SetAlignTab, LongLineFirstSegmentIsCastAgainstTheSecondaryBulkhead) {
    Pane p;
    FinSegment* seg = p.project.first;
    seg->m_mouldName = "LL MouldOrigin";
    seg->m_surveName = "ST30";
    p.prepare(seg, byCp("P1", "P2", "P1"));

    EXPECT_EQ(p.label("CY_MouldName"), "Mould: 'LL MouldOrigin' Survey: 'ST30' longline casting (with sec.BH)");
    EXPECT_TRUE(p.tab->longLineBH());
    EXPECT_TRUE(p.tab->longLineSecBH());
    AiComboBoxCtrl* bh = p.tab->findComboBoxCtrl("FitOppBulkCombo");
    EXPECT_EQ(bh->getItemCount(), 1);
    EXPECT_EQ(std::string(bh->getSelectedText().text()), "LL MouldOrigin: SecBH");
    EXPECT_FALSE(bh->IsEnabled());
    EXPECT_FALSE(p.tab->FindWindow(SetAlignTab_SetMould)->IsEnabled());
    EXPECT_TRUE(p.shown(SetAlignTab::Section_LongLineBH));
    EXPECT_TRUE(p.shown(SetAlignTab::Section_Opposite));
    EXPECT_FALSE(p.shown(SetAlignTab::Section_JointBHRow));
    EXPECT_FALSE(p.shown(SetAlignTab::Section_MouldCps));
    EXPECT_EQ(p.tab->oppositeTitle()->GetLabel().ToStdString(), "Mould control points");
    // A long-line segment without conjugate keeps its stored alignment: nothing active.
    EXPECT_EQ(p.tab->segAlign().m_hzAlActive, 0);

    // The long-line points in the station's frame of the long-line bulkhead system.
    const CYCastYardData& yard = p.project.model.m_castYard;
    CPLocSystem3D S;
    ASSERT_TRUE(
        cyLongLineBulkheadSystem(S, cyFindMouldRef("LL MouldOrigin", yard), p.tab->segCopy(), p.tab->jointAlign()));
    const CPLocSystem3D inSurvey = cpRelativeSystem(S, yard.m_surveyStations.first()->item.m_sys);
    const std::vector<std::string> expected =
        pointCells(cpLocalToGlobal(AiPoint3D(0.3, -1.0, 0.2), inSurvey), p.project.model.m_settings);
    wxGrid* grid = p.tab->longLineBHGrid();
    EXPECT_EQ(column(grid, 0), (std::vector<std::string>{"LM1", "LM2", "LM3"}));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(cell(grid, 0, 1 + k), expected[k]);
    EXPECT_EQ(sheetColumn(p.tab->m_sheetLongLineBH, 1), (std::vector<std::string>{"LM1", "LM2", "LM3"}));
    EXPECT_EQ(column(p.tab->oppositeBHGrid(), 0), (std::vector<std::string>{"SB1", "SB2"}));
    guiTest::saveScreenshot(p.window, "lumvar_align_longline.png");
}

TEST(SetAlignTab, ConjugateSegmentListsItsPointsByJoint) {
    Pane p;
    FinSegment* seg = p.project.built;
    seg->m_mouldName = "SL";
    p.prepare(seg, byCp("P1", "P2", "P1"));

    EXPECT_TRUE(p.shown(SetAlignTab::Section_Conjugate));
    EXPECT_FALSE(p.shown(SetAlignTab::Section_Opposite));
    EXPECT_EQ(p.tab->conjugateNote()->GetLabel().ToStdString(), "");
    EXPECT_NE(p.tab->infoText()->GetValue().Find("Conjugate segment 'S1c' has index 1, station 3.000 to 6.000\n"),
              wxNOT_FOUND);
    const int records = seg->m_cpPosPreSegAll.count();
    ASSERT_GT(records, 0);
    EXPECT_EQ(p.tab->conjugateCpGrid()->GetNumberRows(), records);
    int rows = 0;
    for (const AiTextTable* table :
         {&p.tab->m_sheetConjJoint, &p.tab->m_sheetConjMid, &p.tab->m_sheetConjEnd, &p.tab->m_sheetConjAdd})
        rows += table->rowCount();
    EXPECT_EQ(rows, records);
    // The pre-segment's start face meets this segment's end joint.
    ASSERT_GT(p.tab->m_sheetConjJoint.rowCount(), 0);
    for (int r = 0; r < p.tab->m_sheetConjJoint.rowCount(); ++r)
        EXPECT_STREQ(p.tab->m_sheetConjJoint.cellText(r, 2).text(), "3.000");
    EXPECT_EQ(sheetColumn(p.tab->m_sheetConjEnd, 2), std::vector<std::string>(2, "6.000"));
}

TEST(SetAlignTab, OccupiedMouldOnlyForTheUser) {
    Pane p;
    FinSegment* seg = p.project.first;
    seg->m_mouldName = "SL";
    seg->m_surveName = "ST30";
    AIStringList occupied;
    occupied.append("SL", 0);
    p.prepare(seg, CYAlignMask(), false, occupied);
    EXPECT_EQ(p.label("CY_MouldName"), "Local");
    EXPECT_FALSE(p.tab->hasMould());
    EXPECT_FALSE(p.shown(SetAlignTab::Section_MouldCps));
    EXPECT_FALSE(p.tab->FindWindow(SetAlignTab_SetSurvey)->IsEnabled());
    EXPECT_EQ(p.tab->yardRefs().m_surveName, "Casting Yard");

    p.prepare(seg, CYAlignMask(), true, occupied);
    EXPECT_EQ(p.label("CY_MouldName"), "Mould: 'SL' Survey: 'ST30'");
    EXPECT_TRUE(p.tab->FindWindow(SetAlignTab_SetSurvey)->IsEnabled());
}

TEST(SetAlignTab, MillimetresConvertCoordinatesNotStations) {
    Pane p;
    p.project.model.m_settings.TypeOfUnits = CYUnits_Millimetres;
    p.project.model.m_settings.NumberOfDigits = 2;
    FinSegment* seg = p.project.first;
    ControlPoint3D& cp = seg->sub(0).m_cps.first()->next->next->item;
    cp.m_posLocal2 = AiPoint3D(1.5, 0.0, -0.25);
    cp.m_station = 4.5;
    p.prepare(seg, CYAlignMask());
    wxGrid* grid = p.tab->matchCastCpGrid();
    EXPECT_EQ(cell(grid, 2, 2), "P3");
    EXPECT_EQ(cell(grid, 2, 3), "4.50");
    EXPECT_EQ(cell(grid, 2, 5), "1500.00");
    EXPECT_EQ(cell(grid, 2, 6), "0.00");
    EXPECT_EQ(cell(grid, 2, 7), "-250.00");
    EXPECT_EQ(p.label("CY_InputInfoName"), "[mm] / Absolute");
}

TEST(SetAlignTab, OppositeBulkheadByName) {
    Pane p;
    FinSegment* seg = p.project.first;
    struct Case {
        const char* name;
        const char* info;
        bool coordinates;
    } cases[] = {{"Primitive", "Position", true}, {"", "Position", true}, {"Nope", "Invalid Joint-Bulkhead", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seg->m_jointBHName = c.name;
        seg->m_jointBHAlign.m_rotType = CYJointBHRotType_Rotate;
        seg->setState(FinSegState_AlignMould);
        p.prepare(seg, CYAlignMask());
        wxGrid* grid = p.tab->oppositeBHGrid();
        ASSERT_EQ(grid->GetNumberRows(), 1);
        EXPECT_EQ(cell(grid, 0, 0), c.info);
        EXPECT_EQ(cell(grid, 0, 1).empty(), !c.coordinates);
        EXPECT_EQ(p.tab->m_sheetJointBH.rowCount(), c.coordinates ? 1 : 0);
    }
    // A plain bulkhead switches the joint alignment off; an unknown name is an error of the evaluation.
    EXPECT_EQ(p.tab->jointAlignStatus(), CYAlignState_Error);
    seg->m_jointBHName = "Primitive";
    p.prepare(seg, CYAlignMask());
    EXPECT_EQ(p.tab->jointAlign().m_rotType, CYJointBHRotType_None);
    EXPECT_EQ(p.tab->jointResult()->GetValue().ToStdString(), "Unused");
    EXPECT_TRUE(sameColour(p.tab->jointResult()->GetBackgroundColour(), wxColour(180, 180, 180)));
}

TEST(SetAlignTab, StoredAlignmentOrMaskByState) {
    Pane p;
    FinSegment* seg = p.project.up;
    // Up-cast: the last sub-segment's end points come first and lie at the bulkhead.
    p.prepare(seg, byCp("P8", "P7", "P7"));
    EXPECT_EQ(p.tab->segAlign().m_cpInd1, 1);
    EXPECT_EQ(p.tab->segAlign().m_cpInd2, 0);
    wxGrid* grid = p.tab->matchCastCpGrid();
    EXPECT_EQ(cell(grid, 0, 1), "2");
    EXPECT_EQ(cell(grid, 0, 2), "P7");
    EXPECT_EQ(cell(grid, 0, 4), "End");
    EXPECT_EQ(cell(grid, 7, 2), "P2");

    // Already aligned: the stored alignment, not the mask.
    seg->setState(FinSegState_AlignMould);
    seg->m_segAlignment = CYSegAlignment();
    seg->m_segAlignment.m_hzAlActive = CYBHPlaneMode_ByCp;
    seg->m_segAlignment.m_cpInd1 = 0;
    seg->m_segAlignment.m_cpInd2 = 1;
    p.prepare(seg, byCp("P8", "P7", "P7"));
    EXPECT_EQ(p.tab->segAlign().m_cpInd1, 0);
    EXPECT_EQ(p.tab->segAlign().m_trAlActive, 0);
    EXPECT_EQ(p.tab->transResult()->GetValue().ToStdString(), "Inactive");
    EXPECT_FALSE(p.tab->findComboBoxCtrl("HAComboItTra")->IsEnabled());
}

TEST(SetAlignTab, WithoutBulkheadPointsByCpTranslationIsInvalid) {
    Pane p;
    FinSegment* seg = p.project.first;
    for (int i = 0; i < seg->countSub(); ++i)
        for (ControlPoint3D& cp : seg->sub(i).m_cps)
            if (cp.m_jointMarker == CYJointMarker_Joint2)
                cp.m_jointMarker = CYJointMarker_None;
    p.prepare(seg, byCp("P1", "P2", "P1"));
    EXPECT_EQ(p.tab->findComboBoxCtrl("HAComboItTra")->getItemCount(), 0);
    EXPECT_EQ(p.tab->segAlign().m_cpInd, -1);
    EXPECT_EQ(p.tab->transStatus(), CYAlignState_Error);
    EXPECT_EQ(p.tab->transResult()->GetValue().ToStdString(), "Error by invalid data! ByCp - Undefined");
    EXPECT_EQ(p.tab->rotStatus(), CYAlignState_Error);
    EXPECT_TRUE(sameColour(p.tab->transResult()->GetBackgroundColour(), wxColour(255, 150, 150)));
}

TEST(SetAlignTab, PrecamberLinesInTheInformation) {
    Pane p;
    FinSegment* seg = p.project.first;
    p.project.bridge->m_considerPreCamber = 1;
    p.prepare(seg, CYAlignMask());
    EXPECT_NE(p.tab->infoText()->GetValue().Find("Consider Precamber: Yes\nConsider Precamber: Error!\n"), wxNOT_FOUND);

    BridgeSegInfo& info = p.project.bridge->m_segInfos.first()->item;
    info.allocSubSegments(1);
    info.sub(0).m_precamberSt = AiPoint3D(0.001, 0.002, 0.003);
    info.m_preCamAlfDegEn = 1.5;
    p.prepare(seg, CYAlignMask());
    EXPECT_NE(p.tab->infoText()->GetValue().Find("Consider Precamber: Yes\n"
                                                 "Precamber at station 3.000 XYZ: 0.001 | 0.002 | 0.003 Rotation alf "
                                                 "(Deg), locY, locZ: 0.000 | 0.000 | 0.000\n"
                                                 "Precamber at station 6.000 XYZ: 0.000 | 0.000 | 0.000 Rotation alf "
                                                 "(Deg), locY, locZ: 1.500 | 0.000 | 0.000\n"),
              wxNOT_FOUND);
}

TEST(SetAlignTab, IdleAfterResetAndForAnInvalidBridge) {
    Pane p;
    FinSegment* seg = p.project.first;
    p.tab->prepareForSegment(nullptr, seg, AIStringList(), CYAlignMask(), false);
    EXPECT_EQ(p.tab->infoText()->GetValue().ToStdString(), "Invalid Bridge!!\n");
    EXPECT_EQ(p.tab->segment(), nullptr);

    p.prepare(seg, CYAlignMask());
    wxGrid* grid = p.tab->matchCastCpGrid();
    ASSERT_EQ(grid->GetNumberRows(), 8);
    p.tab->reset();
    EXPECT_EQ(p.tab->segment(), nullptr);
    EXPECT_EQ(cell(grid, 0, 2), "");
    EXPECT_EQ(p.tab->m_sheetMcBulkhead.rowCount(), 0);
    p.tab->refillTables();
    EXPECT_EQ(cell(grid, 0, 2), "");
    // The texts of the last segment stay.
    EXPECT_NE(p.tab->infoText()->GetValue().Find("'S1'"), wxNOT_FOUND);
}

TEST(SetAlignTab, AdditionalPointErrorsAreShownWhenWanted) {
    Pane p;
    FinSegment* seg = p.project.first;
    CpAddPoint* add = seg->m_cpAddPointAll.appendNew();
    add->m_name = "X1";
    add->m_linkName = "Nope";
    add->m_segPos = 1;
    p.prepare(seg, CYAlignMask());
    AiPromptScript script(failTest);
    script.answer(AiPrompt_Message, 5100);
    p.tab->syncAdditionalCps(true);
    EXPECT_EQ(script.remaining(), 0);
    ASSERT_NE(script.shown().first(), nullptr);
    EXPECT_NE(std::string(script.shown().first()->text.text()).find("Unknown link 'Nope'"), std::string::npos);
}

TEST(SetAlignTab, SectionTitlesCanBeChanged) {
    wxFrame* frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "t");
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    wxStaticText* title = cyAddSectionTitle(frame, sizer, "First");
    wxStaticText* note = cyAddSectionTitleWithNote(frame, sizer, "Second");
    EXPECT_EQ(title->GetLabel().ToStdString(), "First");
    EXPECT_EQ(note->GetLabel().ToStdString(), "");
    EXPECT_TRUE(sameColour(note->GetForegroundColour(), wxColour(250, 30, 10)));
    frame->SetSizer(sizer);
    frame->Destroy();
}
