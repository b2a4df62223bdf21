/*
 * Opens the sequence-items dialog on a hand-built bridge whose segments stand in different states,
 * and checks its control-point, global-item and joint tables. ItemsProject holds the model and
 * View lays the dialog out over it without showing it. Units, output coordinates and preparations
 * are set before a View is made, since its tables are filled from them. Expected cells are
 * computed from the segments' own coordinate systems and put through the product's formatter, so
 * they follow the chosen units and rounding.
 */
#include "ai_gteitem.h"
#include "ai_prompt.h"
#include "ai_reltestengifa.h"
#include "align/cy_seqitemstables.h"
#include "align/cy_viewseqitemsdialog.h"
#include "gui_harness.h"
#include "model/cy_bridge.h"
#include "model/cy_cumuldata.h"
#include "model/cy_diadata.h"
#include "model/cy_outputconv.h"
#include "model/tests/cy_segchain_fixture.h"
#include "setup/cy_gridvec3.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Test engine that notes the tables handed over for comparison. Each call becomes one text of
// type, key and row count, such as "4 JointGrid 13", with -1 when there is no table.
struct ComparingEngine : public DummyTestEngIFA {
    void miscAction(int type, const char* key, const char*, const AiGTETable* table) override {
        actions.push_back(std::to_string(type) + " " + key + " " + std::to_string(table ? table->getMaxRow() : -1));
    }
    bool isRecording() override { return recording; }
    bool recording = false;
    std::vector<std::string> actions;
};

// A bridge of five segments in bridge order: S1 (base, casting curve), S2 (base, cast 3 cm off and turned a little),
// S3 (built against S2, setting out confirmed), S4 (base cast up, mould aligned) and S5, whose station sum equals
// S4's. S2 holds global points (one skipped), a global line and a target line with a pipe; S1 and S4 a target line
// each, S4's without a pipe.
struct ItemsProject {
    ItemsProject() {
        // The settings keep a pointer to the engine, which is declared before the model and
        // therefore destroyed after it.
        model.m_settings.m_relTestEngine = &engine;
        CPLocSystem3D at;
        at.origin.set(100, 50, 10);
        s1 = add("S1", 1, at, FinSegType_BaseDown, 0.0);
        // The start system moves on by a segment's length before the next one is laid, so that S1
        // to S4 follow one another.
        at = cyTestAdvance(at, 3.0, 0.04, 0.01);
        s2 = add("S2", 2, at, FinSegType_BaseDown, 3.0);
        s2->setBaseCastDirection(false);
        // Gives S2 its as-cast position. It has to come before S3 is set out, because S3 is placed
        // against S2.
        cyTestCastAsSetOut(*s2, cyTestSmallMotion());
        // The first control point counts as not measured; the test expects "skipped" in place of
        // its as-cast coordinates.
        s2->sub(0).m_cps.first()->item.m_posRealSkipped = 1;
        at = cyTestAdvance(at, 3.0, 0.04, 0.01);
        s3 = add("S3", 3, at, FinSegType_BuiltDown, 6.0);
        // The neighbour must be linked before computeSettingOut, which works from it.
        s3->m_finSegPre = s2;
        s3->computeSettingOut();
        s3->setState(FinSegState_SettingOutConf);
        at = cyTestAdvance(at, 3.0, 0.04, 0.01);
        s4 = add("S4", 4, at, FinSegType_BaseUp, 9.0);
        s4->setBaseCastDirection(true);
        s4->setState(FinSegState_AlignMould);
        s4->m_mouldName = "M1";
        // Laid 1 m after S4's start. With the usual 3 m the stations would be 10 to 13 and sum to
        // 23; the shortened end brings the sum to 21, equal to S4's.
        s5 = add("S5", 5, cyTestAdvance(at, 1.0, 0.0), FinSegType_BaseDown, 10.0);
        s5->m_stationEnd = 11.0; // 10 + 11 = 9 + 12

        CpPosGlobPoint* gp = s2->m_cpPosGlobPointAll.appendNew();
        gp->m_name = "GP1";
        // The ideal position is stored as a global one, so the local point goes through the
        // casting-curve system; the measured one below stays local to the segment and lies 1 cm
        // off in x.
        gp->m_posIdeal = cpLocalToGlobal(AiPoint3D(1.0, 0.2, 0.5), s2->m_sysCastCC);
        gp->m_precamber.set(0.001, 0.002, 0.003);
        gp->m_posReal = AiPoint3D(1.01, 0.2, 0.5);
        CpPosGlobPoint* skipped = s2->m_cpPosGlobPointAll.appendNew();
        skipped->m_name = "GP2";
        skipped->m_posRealSkipped = 1;
        CpPosGlobLines* gl = s2->m_cpPosGlobLinesAll.appendNew();
        gl->m_name = "GL1";
        gl->m_posIdeal1 = cpLocalToGlobal(AiPoint3D(0.5, 0, 0), s2->m_sysCastCC);
        gl->m_posIdeal2 = cpLocalToGlobal(AiPoint3D(2.5, 0, 0), s2->m_sysCastCC);
        addTarget(*s2, "TL2", "P1");
        addTarget(*s1, "TL1", "P1");
        addTarget(*s4, "TL4", "Inactive");

        bridge = model.m_bridges.appendNew();
        bridge->m_name = "B1";
        for (FinSegment* seg : {s1, s2, s3, s4, s5})
            bridge->m_segInfos.appendNew()->m_finSegment = seg;
    }
    // Adds a segment to the casting yard, lays its control points from the start system and gives
    // it a length of 3 m from the given station.
    FinSegment* add(const char* name, int index, const CPLocSystem3D& start, int type, double station) {
        FinSegment* seg = new FinSegment(3.0, 2, index);
        model.m_castYard.m_segments.append(seg);
        seg->m_name = name;
        cyTestLaySegment(*seg, start, 3.0, 0.04, type, 0.01);
        seg->m_stationStart = station;
        seg->m_stationEnd = station + 3.0;
        // The points are laid with stations counted from the segment's own start, so they are
        // shifted by its station: 0 becomes 3 for S2, the "3.0000" read later.
        for (int i = 0; i < seg->countSub(); ++i)
            for (ControlPoint3D& cp : seg->sub(i).m_cps)
                cp.m_station += station;
        return seg;
    }
    static void addTarget(FinSegment& seg, const char* name, const char* pipe) {
        CpPosTargLines* line = seg.m_cpPosTargLinesAll.appendNew();
        line->m_name = name;
        line->m_pipeName = pipe;
        line->m_posIdeal1PC.set(1.0, 0.5, 0.3);
        line->m_pipeIdeal1.set(1.0, 1.5, 0.3);
        // Measured 1 cm off in y for the target and, below, 2 cm off for the pipe.
        line->m_posReal1.set(1.0, 0.51, 0.3);
        line->m_pipeReal1.set(1.0, 1.52, 0.3);
    }

    ComparingEngine engine;
    CYCumulData model;
    BridgeInfo* bridge = nullptr;
    FinSegment *s1, *s2, *s3, *s4, *s5;
};

struct View {
    // The selection holds segment indices; null or an empty list shows the whole bridge.
    View(ItemsProject& p, const std::vector<int>* selection = nullptr)
        : dialog(guiTest::hostFrame(), p.bridge, &p.model, &p.model.m_settings, selection) {
        dialog.buildLayout();
    }
    std::string cell(wxGrid* grid, int r, int c) const { return grid->GetCellValue(r, c).ToStdString(); }
    // The rows of a segment in the control-point table.
    std::vector<int> rowsOf(const FinSegment* seg) const {
        std::vector<int> rows;
        AiGrid* t = dialog.itemsTable();
        // Starts at 1 because row 0 of this table repeats the column labels.
        for (int r = 1; r < t->GetNumberRows(); ++r)
            if (cell(t, r, 1) == seg->m_name.text())
                rows.push_back(r);
        return rows;
    }
    // Joins neighbouring rows of the same segment into one entry. A segment whose rows were split
    // would show up twice, so comparing the result checks grouping as well as order.
    std::vector<std::string> segmentOrder() const {
        std::vector<std::string> order;
        AiGrid* t = dialog.itemsTable();
        for (int r = 1; r < t->GetNumberRows(); ++r)
            if (order.empty() || order.back() != cell(t, r, 1))
                order.push_back(cell(t, r, 1));
        return order;
    }
    // Looks at the three cells of one coordinate triple, beginning at col.
    bool filled(wxGrid* g, int r, int col) const {
        return !g->GetCellValue(r, col).empty() && !g->GetCellValue(r, col + 1).empty() &&
               !g->GetCellValue(r, col + 2).empty();
    }
    // Not the opposite of filled: a triple with one or two cells set fails both.
    bool empty(wxGrid* g, int r, int col) const {
        return g->GetCellValue(r, col).empty() && g->GetCellValue(r, col + 1).empty() &&
               g->GetCellValue(r, col + 2).empty();
    }
    // Searches from row 0, as the global table has no row of labels; -1 means the name is absent.
    int globalRow(const char* name) const {
        for (int r = 0; r < dialog.globalTable()->GetNumberRows(); ++r)
            if (cell(dialog.globalTable(), r, 2) == name)
                return r;
        return -1;
    }
    CYViewSeqItemsDialog dialog;
};

// Formats a point with the dialog's own formatter, so an expected text has the same unit and
// decimals as the cell.
std::vector<std::string> cellsOf(const AiPoint3D& p, const CYSettings& settings) {
    AIString x, y, z;
    cyFormatVec3(p, settings, x, y, z);
    return {x.text(), y.text(), z.text()};
}

std::vector<std::string> cellsAt(wxGrid* g, int r, int col) {
    return {g->GetCellValue(r, col).ToStdString(), g->GetCellValue(r, col + 1).ToStdString(),
            g->GetCellValue(r, col + 2).ToStdString()};
}

} // namespace

TEST(CYViewSeqItemsDialogGui, GlobalOutputShowsEveryStateItsColumns) {
    ItemsProject p;
    // Must be set before the View is made, because the tables are reported while the dialog is
    // being laid out.
    p.engine.recording = true;
    View v(p);
    CYSettings& settings = p.model.m_settings;
    AiGrid* t = v.dialog.itemsTable();
    ASSERT_EQ(t->GetNumberCols(), kCySeqItemsColumnsUcc);
    for (int c = 0; c < t->GetNumberCols(); ++c)
        EXPECT_EQ(v.cell(t, 0, c), kCySeqItemsColumns[c]) << "row 0 repeats the labels";
    // Equal station sums both stay, in bridge order.
    EXPECT_EQ(v.segmentOrder(), (std::vector<std::string>{"S1", "S2", "S3", "S4", "S5"}));
    const std::string info = v.dialog.infoText()->GetValue().ToStdString();
    EXPECT_EQ(info.find("Error on insert item"), std::string::npos);
    EXPECT_NE(info.find("Segment '5' Mould 'Local' SurvStation 'Casting Yard' State: 'Casting curve'"),
              std::string::npos);

    // Coordinates stand in blocks of three columns: 6 casting curve, 9 setting out, 12 as cast, 15
    // UCC, 18 as cast minus UCC, 21 UCC minus casting curve. Which blocks are filled depends on
    // the segment's state.
    const int r1 = v.rowsOf(p.s1).front(), r3 = v.rowsOf(p.s3).front();
    EXPECT_TRUE(v.filled(t, r1, 6));
    EXPECT_TRUE(v.empty(t, r1, 9)) << "casting curve: CC only";
    EXPECT_TRUE(v.filled(t, r3, 9)) << "setting out from SettingOut";
    EXPECT_TRUE(v.empty(t, r3, 12));

    // The cast segment: its first point skipped, the others with the errors of the unrounded points.
    const std::vector<int> r2 = v.rowsOf(p.s2);
    EXPECT_EQ(cellsAt(t, r2[0], 12), (std::vector<std::string>{"skipped", "skipped", "skipped"}));
    EXPECT_TRUE(v.empty(t, r2[0], 15));
    // The second point, as the first is the skipped one.
    const ControlPoint3D& cp = p.s2->sub(0).m_cps.first()->next->item;
    const AiPoint3D cc = cpLocalToGlobal(cp.m_posLocal, p.s2->m_sysCastCC);
    // The measured position is local as well, but is placed with the as-cast system instead of the
    // casting-curve one.
    const AiPoint3D ac = cpLocalToGlobal(cp.m_posReal, p.s2->m_sysCastAC);
    const AiPoint3D ucc = cyPointOfDataState(cp, *p.s2, 1, false);
    EXPECT_EQ(cellsAt(t, r2[1], 12), cellsOf(ac, settings));
    EXPECT_EQ(cellsAt(t, r2[1], 15), cellsOf(ucc, settings));
    // The difference is taken before rounding. With four decimals, 1.00004 and 0.99996 both read
    // 1.0000, yet their difference reads 0.0001; subtracting the shown cells would give 0.
    EXPECT_EQ(cellsAt(t, r2[1], 18), cellsOf(cpVecSub(ac, ucc), settings));
    EXPECT_EQ(cellsAt(t, r2[1], 21), cellsOf(cpVecSub(ucc, cc), settings));
    EXPECT_EQ(v.cell(t, r2[1], 4), "3.0000");

    // Global items: 2 points, a line's two ends and a target line's two rows for S2; a target line each for S1, S4.
    AiGrid* g = v.dialog.globalTable();
    ASSERT_NE(g, nullptr);
    // S2 gives 2 + 2 + 2 rows, S1 and S4 two each: 10.
    EXPECT_EQ(g->GetNumberRows(), 10);
    const int gp1 = v.globalRow("GP1");
    const AiPoint3D gpCC = p.s2->m_cpPosGlobPointAll.first()->item.idealPosWithPrecamber();
    const AiPoint3D gpAC = cpLocalToGlobal(AiPoint3D(1.01, 0.2, 0.5), p.s2->m_sysCastAC);
    // The error is measured against the ideal position with its precamber included; the next block
    // shows the as-cast point with the precamber taken off.
    EXPECT_EQ(cellsAt(g, gp1, 9), cellsOf(cpVecSub(gpAC, gpCC), settings));
    EXPECT_EQ(cellsAt(g, gp1, 12), cellsOf(cpVecSub(gpAC, AiPoint3D(0.001, 0.002, 0.003)), settings));
    EXPECT_EQ(cellsAt(g, v.globalRow("GP2"), 6), (std::vector<std::string>{"skipped", "skipped", "skipped"}));
    EXPECT_TRUE(v.empty(g, v.globalRow("GP2"), 9));
    EXPECT_NE(v.globalRow("GL1_1"), -1);
    EXPECT_NE(v.globalRow("GL1_2"), -1);
    // S1 is still at its casting curve, so the row carries a sentence in its first coordinate
    // cell, while its setting-out row has numbers.
    EXPECT_EQ(v.cell(g, v.globalRow("TL1_Targ"), 3), "Not available before setting out step");
    EXPECT_TRUE(v.filled(g, v.globalRow("TL1_SO"), 3));
    EXPECT_EQ(v.cell(g, v.globalRow("TL4_Targ"), 3), "No valid pipe selected");
    EXPECT_TRUE(v.filled(g, v.globalRow("TL2_Targ"), 6)) << "a cast target line with a pipe has its as-cast ends";
    EXPECT_TRUE(v.filled(g, v.globalRow("TL2_SO"), 9));

    // Joints: the header, two rows per segment and a bulkhead row for S2 and S4.
    AiGrid* j = v.dialog.jointGrid();
    ASSERT_NE(j, nullptr);
    // 1 header + 5 x 2 segment rows + 2 bulkhead rows = 13.
    EXPECT_EQ(j->GetNumberRows(), 13);
    // The joint grid's blocks of three begin at column 5 with the casting curve and end at column
    // 13 with the as-cast z.
    EXPECT_EQ(v.cell(j, 0, 5), "CC-X");
    EXPECT_EQ(j->GetColLabelValue(13), "AC-Z");
    EXPECT_NE(v.dialog.FindWindow(1), nullptr) << "Info with Global output";
    EXPECT_EQ(v.dialog.jointFaces().count(-1), 11);
    {
        AiPromptScript script(guiTest::failOnPrompt);
        script.answer(AiPrompt_TableView, 5100);
        wxCommandEvent info(wxEVT_BUTTON, 1);
        // The handler is called directly with a made-up button event, as the dialog is not on
        // screen.
        v.dialog.onOtherButton(info);
        EXPECT_EQ(std::string(script.captions().first()->text.text()), "Joint Face Directions");
    }

    // Recorded tests compare the three tables.
    EXPECT_EQ(p.engine.actions, (std::vector<std::string>{"4 CYSeqItemsTable " + std::to_string(t->GetNumberRows()),
                                                          "4 CYGlobalPointOutputTable 10", "4 JointGrid 13"}));
    // Shown just for the screenshot; the checks above need no visible window.
    v.dialog.SetSize(1100, 800);
    v.dialog.Show();
    guiTest::flushEvents();
    guiTest::saveScreenshot(&v.dialog, "lumvar_seq_items.png");
    v.dialog.Hide();
}

TEST(CYViewSeqItemsDialogGui, LocalAndCastingYardOutput) {
    ItemsProject p;
    // Both settings must be in place before the View below fills its tables.
    p.model.m_settings.TypeOfOutCoords = CYOutCoords_Local;
    p.model.m_settings.TypeOfUnits = CYUnits_Millimetres;
    {
        View v(p);
        AiGrid* t = v.dialog.itemsTable();
        EXPECT_EQ(t->GetNumberCols(), kCySeqItemsColumnsPlain);
        EXPECT_EQ(v.dialog.FindWindow(1), nullptr) << "no Info button";
        EXPECT_EQ(v.dialog.jointFaces().count(-1), 1) << "the header alone";
        const int r1 = v.rowsOf(p.s1).front(), r4 = v.rowsOf(p.s4).front();
        EXPECT_TRUE(v.empty(t, r1, 6)) << "a base segment before AlignMould has no CC in Local output";
        EXPECT_TRUE(v.filled(t, r4, 6));
        EXPECT_TRUE(v.filled(t, r4, 9));
        // Four decimals put the point five characters from the end: in "9.0000", six characters
        // long, it is at index 1.
        EXPECT_EQ(v.cell(t, r4, 4).find('.'), v.cell(t, r4, 4).size() - 5) << "stations stay in metres";
        // In millimetres, relative to the segment: the control points lie within its 3 m.
        const ControlPoint3D& cp = p.s4->sub(0).m_cps.first()->item;
        // Local output takes the point as stored, with no coordinate system applied, and merely
        // converts the unit.
        EXPECT_EQ(cellsAt(t, r4, 6), cellsOf(cp.m_posLocal, p.model.m_settings));
    }
    {
        // Held in a long-line preparation: CC alone, placed with the preparation's bed system.
        p.model.m_settings.TypeOfOutCoords = CYOutCoords_CastingYard;
        p.model.m_settings.TypeOfUnits = CYUnits_Metres;
        // The entry's link to S1 is what makes the dialog treat the segment as prepared; its start
        // system then replaces the segment's own.
        CYLLPrepEntry* entry = p.bridge->m_longLinePreps.appendNew()->m_entries.appendNew();
        entry->m_finSegment = p.s1;
        entry->m_sysStart.origin.set(7, 8, 9);
        View v(p);
        AiGrid* t = v.dialog.itemsTable();
        const int r1 = v.rowsOf(p.s1).front();
        const ControlPoint3D& cp = p.s1->sub(0).m_cps.first()->item;
        EXPECT_EQ(cellsAt(t, r1, 6), cellsOf(cpLocalToGlobal(cp.m_posLocal, entry->m_sysStart), p.model.m_settings));
        EXPECT_TRUE(v.empty(t, r1, 9));
        EXPECT_EQ(v.cell(v.dialog.jointGrid(), 1, 1), "S1");
        // Column 8 begins the block after the casting curve, and column 7 below is the casting
        // curve's last cell.
        EXPECT_EQ(v.cell(v.dialog.jointGrid(), 1, 8), "") << "joint rows of a prepared segment hold CC alone";
        EXPECT_FALSE(v.cell(v.dialog.jointGrid(), 1, 7).empty());
    }
}

TEST(CYViewSeqItemsDialogGui, SelectionShowsOnlyItsSegments) {
    ItemsProject p;
    // Given out of order on purpose: the dialog must keep bridge order. The numbers are segment
    // indices, so 4 and 2 are S4 and S2, not positions counted from 0.
    const std::vector<int> some = {4, 2}, none;
    const struct {
        const std::vector<int>* selection;
        std::vector<std::string> shown;
    } cases[] = {
        {&some, {"S2", "S4"}},
        {&none, {"S1", "S2", "S3", "S4", "S5"}},
        {nullptr, {"S1", "S2", "S3", "S4", "S5"}},
    };
    for (const auto& c : cases) {
        View v(p, c.selection);
        EXPECT_EQ(v.segmentOrder(), c.shown);
    }
    // No global items among the shown segments: the note instead of the table.
    const std::vector<int> third = {3};
    View v(p, &third);
    EXPECT_EQ(v.dialog.globalTable(), nullptr);
}
