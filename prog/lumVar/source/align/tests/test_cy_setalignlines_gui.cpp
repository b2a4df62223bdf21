#include "align/cy_alignlinetables.h"
#include "align/tests/cy_setalign_fixture.h"

namespace {

// The pane's display of a point of the setting-out casting frame, before rounding.
AiPoint3D shown(const SetAlignTab& tab, const AiPoint3D& local) {
    AiPoint3D q;
    cyUndoSegAlignment(tab.segAlign(), q, local);
    return tab.hasMould() ? cpLocalToGlobal(q, tab.mouldSysInSurvey()) : q;
}

std::vector<std::string> texts(const AiPoint3D& p, int digits) {
    std::vector<std::string> out;
    AIString t;
    for (double v : {p.x, p.y, p.z})
        out.push_back(cyFormatNumber(v, digits, t).text());
    return out;
}

std::vector<std::string> rowCells(wxGrid* grid, int row, int first) {
    return {cell(grid, row, first), cell(grid, row, first + 1), cell(grid, row, first + 2)};
}

std::vector<std::string> sheetCells(const AiTextTable& table, int row) {
    return {table.cellText(row, 3).text(), table.cellText(row, 4).text(), table.cellText(row, 5).text()};
}

// A short-line base segment in mould SL seen from station ST30, aligned by control points, with two global lines
// and two target lines; guide pipes GP1 (0.5 m, 0.3 m; a second GP1 behind it) and GP2 (1 m, 1 m).
struct LinePane : Pane {
    LinePane() {
        project.model.m_settings.NumberOfDigits = 6;
        CYCastYardData& yard = project.model.m_castYard;
        addPipe(yard, "GP1", 0.5, 0.3);
        addPipe(yard, "GP2", 1.0, 1.0);
        addPipe(yard, "GP1", 9.0, 9.0);
        seg = project.first;
        seg->m_mouldName = "SL";
        seg->m_surveName = "ST30";
        addGlobLine(*seg, "G1", AiPoint3D(0.5, -1.0, 0.2), AiPoint3D(2.5, -0.8, 0.4), "GP1");
        addGlobLine(*seg, "G2", AiPoint3D(0.2, 1.0, 0.1), AiPoint3D(2.0, 1.0, 0.1), "Gone");
        addTargLine(*seg, "T1", "GP2");
        addTargLine(*seg, "T2", "Gone");
        prepare(seg, byCp("P1", "P2", "P1"));
    }
    FinSegment* seg = nullptr;
};

} // namespace

TEST(SetAlignLines, GlobalLinesSetOutTheirPipeEnds) {
    LinePane p;
    GlobLineAlignTable* grid = p.tab->globLineTable();
    ASSERT_TRUE(p.shown(SetAlignTab::Section_GlobLines));
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"G1", "G2"}));
    EXPECT_EQ(column(grid, 0), (std::vector<std::string>{"1", "1"}));
    // A pipe the yard does not hold is shown, and kept, as none.
    EXPECT_EQ(column(grid, 8), (std::vector<std::string>{"GP1", "No guide pipe"}));
    const CpPosGlobLines& g1 = p.tab->globLines().first()->item;
    const CpPosGlobLines& g2 = p.tab->globLines().first()->next->item;
    EXPECT_EQ(g2.m_pipeName, "No guide pipe");

    // The pipe ends before rounding: parallel to the line, 0.5 before its start and 0.3 beyond its end (the first
    // GP1 of the yard).
    const AiPoint3D a = g1.idealPosWithPrecamber(0), b = g1.idealPosWithPrecamber(1);
    AiPoint3D d = cpVecSub(b, a);
    const double length = cpVecNormalize(d);
    const AiPoint3D pipe = cpVecSub(g1.m_pipeIdeal2, g1.m_pipeIdeal1);
    EXPECT_NEAR(cpVecLength(pipe), length + 0.8, 1e-9);
    EXPECT_NEAR(cpVecLength(cpVecCross(pipe, d)), 0.0, 1e-9);
    EXPECT_NEAR(cpDistance(g1.m_pipeIdeal1, cpVecAddScaled(a, d, -0.5)), 0.0, 1e-9);

    // Shown in the station's frame with the segment alignment taken off.
    const CPLocSystem3D& so = p.seg->m_sysCastSO;
    EXPECT_EQ(rowCells(grid, 0, 2), texts(shown(*p.tab, cpGlobalToLocal(g1.m_pipeIdeal1, so)), 6));
    EXPECT_EQ(rowCells(grid, 0, 5), texts(shown(*p.tab, cpGlobalToLocal(g1.m_pipeIdeal2, so)), 6));
    EXPECT_EQ(rowCells(grid, 1, 2), texts(shown(*p.tab, cpGlobalToLocal(g2.idealPosWithPrecamber(0), so)), 6));
    EXPECT_EQ(g2.m_pipeIdeal1.x, g2.idealPosWithPrecamber(0).x);

    // Two sheet rows per line, named by end, with the pipe that matched.
    EXPECT_EQ(sheetColumn(p.tab->m_sheetGlobLines, 0), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(sheetColumn(p.tab->m_sheetGlobLines, 1), (std::vector<std::string>{"G1_1", "G1_2", "G2_1", "G2_2"}));
    EXPECT_EQ(sheetColumn(p.tab->m_sheetGlobLines, 2), (std::vector<std::string>{"GP1", "GP1", "", ""}));
    EXPECT_EQ(sheetCells(p.tab->m_sheetGlobLines, 1), rowCells(grid, 0, 5));
}

TEST(SetAlignLines, TargetLinesWithAndWithoutPipe) {
    LinePane p;
    TargLineAlignTable* grid = p.tab->targLineTable();
    ASSERT_TRUE(p.shown(SetAlignTab::Section_TargLines));
    EXPECT_EQ(column(grid, 2), (std::vector<std::string>{"GP2", "Inactive"}));
    const CpPosTargLines& t1 = p.tab->targLines().first()->item;
    const CpPosTargLines& t2 = p.tab->targLines().first()->next->item;

    // One metre (GP2's first length) from the setting-out point towards the line's second point.
    const CPLocSystem3D& so = p.seg->m_sysCastSO;
    const AiPoint3D g = cpLocalToGlobal(t1.m_posIdeal1PC, so);
    AiPoint3D d = cpVecSub(t1.m_posIdeal2, g);
    cpVecNormalize(d);
    EXPECT_NEAR(cpDistance(t1.m_pipeIdeal1, cpGlobalToLocal(cpVecAdd(g, d), so)), 0.0, 1e-12);
    EXPECT_EQ(rowCells(grid, 0, 3), texts(shown(*p.tab, t1.m_posIdeal1PC), 6));
    EXPECT_EQ(rowCells(grid, 0, 6), texts(shown(*p.tab, t1.m_pipeIdeal1), 6));

    // Without pipe: "void" in grid and sheet, the pipe point kept.
    EXPECT_EQ(rowCells(grid, 1, 6), std::vector<std::string>(3, "void"));
    EXPECT_EQ(t2.m_pipeName, "Inactive");
    EXPECT_EQ(t2.m_pipeIdeal1.x, 7.0);
    EXPECT_EQ(sheetColumn(p.tab->m_sheetTargLines, 1),
              (std::vector<std::string>{"T1_SO", "T1_Targ", "T2_SO", "T2_Targ"}));
    EXPECT_EQ(sheetColumn(p.tab->m_sheetTargLines, 2), (std::vector<std::string>{"", "GP2", "", ""}));
    EXPECT_EQ(sheetCells(p.tab->m_sheetTargLines, 3), std::vector<std::string>(3, "void"));
    EXPECT_EQ(sheetCells(p.tab->m_sheetTargLines, 2), rowCells(grid, 1, 3));
}

TEST(SetAlignLines, ChoosingAPipeRecomputesItsRowAndEditsRecomputeAll) {
    LinePane p;
    GlobLineAlignTable* grid = p.tab->globLineTable();
    const std::vector<std::string> row0 = rowCells(grid, 0, 2);
    const std::vector<std::string> row1 = rowCells(grid, 1, 2);

    // The user opens the pipe cell of G2 and picks GP2.
    grid->SetFocus();
    grid->SetGridCursor(1, 8);
    grid->EnableCellEditControl();
    wxComboBox* combo = dynamic_cast<wxComboBox*>(guiTest::gridEditorControl(grid));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 4u);
    guiTest::selectComboItem(combo, 2);
    grid->DisableCellEditControl();
    guiTest::flushEvents();
    EXPECT_EQ(cell(grid, 1, 8), "GP2");
    EXPECT_EQ(p.tab->globLines().first()->next->item.m_pipeName, "GP2");
    EXPECT_NE(rowCells(grid, 1, 2), row1);
    EXPECT_EQ(rowCells(grid, 0, 2), row0);

    // An edit of the table (as a paste) takes every row's pipe from its cell.
    grid->SetCellValue(0, 8, "No guide pipe");
    AiGrid::notifyGridChanged(grid);
    const CpPosGlobLines& g1 = p.tab->globLines().first()->item;
    EXPECT_EQ(g1.m_pipeName, "No guide pipe");
    EXPECT_EQ(rowCells(grid, 0, 2),
              texts(shown(*p.tab, cpGlobalToLocal(g1.idealPosWithPrecamber(0), p.seg->m_sysCastSO)), 6));
    // The line tables stand at the foot of the pane.
    p.tab->Scroll(0, p.tab->GetVirtualSize().GetHeight());
    guiTest::flushEvents();
    guiTest::saveScreenshot(p.window, "lumvar_align_lines.png");
}

TEST(SetAlignLines, WithoutLinesTheSectionsHide) {
    LinePane p;
    p.seg->m_cpPosGlobLinesAll.clear();
    p.seg->m_cpPosTargLinesAll.clear();
    p.prepare(p.seg, CYAlignMask());
    EXPECT_FALSE(p.shown(SetAlignTab::Section_GlobLines));
    EXPECT_FALSE(p.shown(SetAlignTab::Section_TargLines));
    EXPECT_EQ(p.tab->globLineTable()->GetNumberRows(), 0);
    EXPECT_EQ(p.tab->targLineTable()->GetNumberRows(), 0);
    // Idle after a reset: nothing reacts.
    p.tab->reset();
    p.tab->gridChanged("CPGlLineAlignTable");
    p.tab->gridComboCellTextChanged("CPGlLineAlignTable", 0, 8, "GP1");
}
