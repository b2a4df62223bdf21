// minTorp's main window in real windows under Xvfb: start and settings, the sample project opened through the menu,
// evaluated and sorted, the item table's checks and double click, the four dialogs, the save question and the
// project commands.
#include "ai_griddialog.h"
#include "ai_msgdialog.h"
#include "ai_pathtext.h"
#include "ai_programstart.h"
#include "ai_prompt.h"
#include "ai_regkey.h"
#include "ai_valuectrls.h"
#include "ai_xml.h"
#include "gui_filecases.h"
#include "gui_fit.h"
#include "gui_harness.h"
#include "gui_progress.h"
#include "mintorp_appicon.h"
#include "mt_castreport.h"
#include "mt_dialogs.h"
#include "mt_frame.h"
#include "mt_grids.h"
#include "mt_project.h"
#include "shared/ai_logframe.h"
#include "shared/cy_castinfodialogs.h"
#include "shared/cy_castreportdialog.h"
#include "shared/gensegallglwidget.h"
#include "tests/mt_dump_fixture.h"
#include "tests/mt_frame_fixture.h"
#include "vt_test_files.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/prntbase.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using namespace mtTest;

namespace {

// Pixels of the canvas near the colour, after fitting and a fresh frame read back from its buffer.
int countPixels(GenSegAllGlWidget* view, int r, int g, int b) {
    view->standardView(-2);
    if (!view->renderFrame())
        return -1;
    const wxSize size = view->GetClientSize();
    std::vector<unsigned char> rgb(static_cast<size_t>(size.x) * size.y * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    int count = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        if (std::abs(rgb[i] - r) <= 3 && std::abs(rgb[i + 1] - g) <= 3 && std::abs(rgb[i + 2] - b) <= 3)
            ++count;
    return count;
}

// The dump file the sample project reads.
const char* const kSampleDumps = "testdata/dump/dumps.xml";

class MinTorpFrameTest : public FrameFixture {
protected:
    // A dump file of 300 dumps in the test's folder: its path.
    std::string writeManyDumps() {
        const std::string dumps = m_folder + "/many.xml";
        MtDumpLayout layout;
        EXPECT_TRUE(mtWriteText(dumps.c_str(), mtDumpFileText(300, layout)));
        return dumps;
    }
    // The sample project reading `dumps` in the place of its own dump file, written to `path` (large.l2c in the
    // test's folder when empty): its path.
    std::string writeProjectReading(const std::string& dumps, std::string path = std::string()) {
        std::string text = fileBytes(m_sample);
        const size_t at = text.find(kSampleDumps);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            text.replace(at, std::strlen(kSampleDumps), dumps);
        if (path.empty())
            path = m_folder + "/large.l2c";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string saved(const std::string& name) {
        const std::string path = m_folder + "/" + name;
        EXPECT_TRUE(m_frame->saveProject(path));
        return fileBytes(path);
    }
    // The project commands for the file-case tables; a refused open brings the log window forward.
    guiTest::FileCommandFrame fileCommandFrame() {
        guiTest::FileCommandFrame frame;
        frame.run = [this](int id) { chooseMenu(id); };
        frame.projectFile = [this] { return m_frame->projectPath().ToStdString(); };
        frame.opens = {MtFrame_Open};
        frame.namesProject = {MtFrame_Save, MtFrame_SaveAs};
        frame.prepare = [this] { m_frame->logFrame()->Hide(); };
        frame.changed = [this] { return m_frame->isChanged(); };
        frame.change = [this] { m_frame->updateTitle(true, true); };
        frame.logShown = [this] { return m_frame->logFrame()->IsShown(); };
        frame.expectKept = [this] { EXPECT_EQ(m_frame->itemGrid()->GetNumberRows(), 2); };
        frame.programStart = [] { aiPrepareProgramStart("minTorp"); };
        return frame;
    }
};

} // namespace

TEST_F(MinTorpFrameTest, FirstStartTitleReleaseNotesAndSettings) {
    EXPECT_EQ(m_frame->GetTitle(), "TAZU minTorp:  VS 0.0.6");
    EXPECT_EQ(m_frame->GetMenuBar()->FindMenuItem("&File", "Open Recent Projects"), wxNOT_FOUND);
    EXPECT_EQ(m_frame->GetMenuBar()->FindItem(MtFrame_ClearRecent), nullptr);
    EXPECT_TRUE(m_frame->logFrame()->IsShown());
    guiTest::expectProgramIcon(m_frame, minTorpAppIcon());
    const std::string log = logText();
    const size_t first = log.find("Latest Changes:");
    const size_t last = log.find("Current Version: 0.0.6");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(last, std::string::npos);
    EXPECT_LT(first, last);
    EXPECT_NE(log.find("- add median (20250812)"), std::string::npos);

    // "View Logging" hides and shows the log window.
    chooseMenu(MtFrame_ViewLogging);
    EXPECT_FALSE(m_frame->logFrame()->IsShown());

    // Exit with no recent path: the key exists, without the value.
    closeFrame();
    AiRegKey key(kMinTorpRegKey);
    EXPECT_TRUE(key.exists());
    EXPECT_TRUE(key.queryList("recentProj", 10).empty());

    // A stored list of twelve paths: the menu and the list keep ten (6014 is Save).
    std::string twelve;
    for (int i = 0; i < 12; ++i)
        twelve += "/p/" + std::to_string(i) + ".l2c*";
    ASSERT_TRUE(key.setString("recentProj", twelve.c_str()));
    startFrame();
    EXPECT_EQ(m_frame->recentList().size(), 10u);
    EXPECT_NE(m_frame->GetMenuBar()->FindItem(MtFrame_RecentFirst + 9), nullptr);
    EXPECT_EQ(m_frame->GetMenuBar()->FindItem(MtFrame_RecentFirst + 10), nullptr);
    EXPECT_EQ(m_frame->GetMenuBar()->FindItem(MtFrame_RecentFirst)->GetItemLabelText(), "/p/0.l2c");
    EXPECT_NE(m_frame->GetMenuBar()->FindItem(MtFrame_ClearRecent), nullptr);
    closeFrame();
    // Written one value per path, the list joined by earlier versions gone.
    AiRegKey again(kMinTorpRegKey);
    std::vector<std::string> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back("/p/" + std::to_string(i) + ".l2c");
    EXPECT_EQ(again.queryList("recentProj", 20), ten);
    EXPECT_FALSE(again.hasValue("recentProj"));

    // A '*' is a letter of a file name: the entry comes back whole after a restart and opens its project.
    startFrame();
    const std::string starred = m_folder + "/Ger\xc3\xbcst*neu \xc5\x82.l2c";
    fs::copy_file(m_sample, starred);
    openProject(starred);
    closeFrame();
    startFrame();
    ASSERT_FALSE(m_frame->startRecentList().empty());
    EXPECT_EQ(m_frame->startRecentList()[0], wxString::FromUTF8(starred.c_str()));
    AiPromptScript noMessage(failTest);
    chooseMenu(MtFrame_RecentFirst);
    EXPECT_EQ(m_frame->projectPath(), wxString::FromUTF8(starred.c_str()));
}

// Another window (or program) saved the open project meanwhile, replaced it in place or removed it: Save asks, and
// each answer does what it says.
TEST_F(MinTorpFrameTest, SaveAsksBeforeWritingOverAFileChangedOnDisk) {
    guiTest::runChangedOnDiskCases(fileCommandFrame(), MtFrame_Save, m_sample,
                                   {{guiTest::DiskChange_SavedByAnother, wxID_CANCEL},
                                    {guiTest::DiskChange_SavedByAnother, AI_ID_SAVE_NO},
                                    {guiTest::DiskChange_Removed, wxID_CANCEL},
                                    {guiTest::DiskChange_WrittenInPlace, wxID_OK}});
}

// The first window shows the statistics grid whole, down to its last row "Sig", above the status bar.
TEST_F(MinTorpFrameTest, FirstWindowShowsTheLastStatisticsRow) {
    guiTest::flushEvents();
    Lv2StatixGrid* stats = m_frame->statixGrid();
    ASSERT_EQ(stats->GetRowLabelValue(4), "Sig");
    const wxRect grid = stats->GetRect();
    EXPECT_LE(grid.GetBottom(), m_frame->GetClientSize().y - 1) << "the grid lies above the status bar";
    const wxRect sig = stats->CellToRect(4, 0);
    EXPECT_LE(sig.GetBottom(), stats->GetGridWindow()->GetClientSize().y - 1) << "the row shows whole";
}

TEST_F(MinTorpFrameTest, RecentListKeepsTenNewestFirst) {
    wxArrayString list;
    for (int i = 0; i < 11; ++i)
        AiFrame::addRecentFile(list, wxString::Format("/p/%d.l2c", i));
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list[0], "/p/10.l2c");
    EXPECT_EQ(list[9], "/p/1.l2c");
    AiFrame::addRecentFile(list, "/p/5.l2c");
    EXPECT_EQ(list.size(), 10u);
    EXPECT_EQ(list[0], "/p/5.l2c");
    EXPECT_EQ(list.Index("/p/5.l2c"), 0);
    EXPECT_EQ(list[1], "/p/10.l2c");
}

TEST_F(MinTorpFrameTest, OpenSampleEvaluateSortAndScreenshot) {
    m_frame->SetSize(0, 0, 1100, 700);
    openSample();
    EXPECT_EQ(m_frame->GetTitle(), wxString("TAZU minTorp: ") + m_sample);
    EXPECT_FALSE(m_frame->isChanged());
    EXPECT_EQ(m_frame->recentList().size(), 1u);
    Lv2ItemGrid* items = m_frame->itemGrid();
    ASSERT_EQ(items->GetNumberRows(), 2);
    EXPECT_EQ(items->GetColLabelValue(1), "Survey Set");
    EXPECT_EQ(items->GetCellValue(0, 0), "1");
    EXPECT_EQ(items->GetCellValue(1, 0), "0");
    EXPECT_EQ(items->GetCellValue(0, 1), "S1");
    EXPECT_EQ(items->GetCellValue(1, 1), "S2");
    // The dump texts are read-only; the check column is not.
    EXPECT_TRUE(items->IsReadOnly(0, 1));
    EXPECT_FALSE(items->IsReadOnly(0, 0));

    // Evaluate the checked item with the stored quantity and no point filter.
    runDialog(MtButton_Evaluate, {pressOk});
    EXPECT_TRUE(m_frame->isChanged());
    EXPECT_EQ(m_frame->GetTitle(), wxString("TAZU minTorp:  * ") + m_sample);
    EXPECT_EQ(std::string(m_frame->resultFilterInfo().text()).rfind("Table: ", 0), 0u);
    Lv2ResultGrid* results = m_frame->resultGrid();
    ASSERT_EQ(results->GetNumberCols(), 6);
    EXPECT_EQ(results->GetColLabelValue(5), "Dist");
    ASSERT_GT(results->GetNumberRows(), 0) << logText();
    // The sample's secondary bulkhead has a point within, one above the warning level and one above the tolerance.
    std::set<std::string> backgrounds;
    for (int r = 0; r < results->GetNumberRows(); ++r)
        backgrounds.insert(results->GetCellBackgroundColour(r, 5).GetAsString(wxC2S_CSS_SYNTAX).ToStdString());
    EXPECT_EQ(backgrounds, (std::set<std::string>{"rgb(255, 255, 255)", "rgb(255, 200, 200)", "rgb(255, 100, 100)"}));
    Lv2StatixGrid* stats = m_frame->statixGrid();
    EXPECT_EQ(stats->GetNumberCols(), 6);
    EXPECT_EQ(stats->GetColLabelValue(5), "Dist");
    EXPECT_EQ(stats->GetCellValue(0, 0), "");
    EXPECT_NE(stats->GetCellValue(4, 2), "");
    const std::string statistics = gridText(stats);

    // "Sort top" on "Dist" from the column label's menu: the largest first; the statistics stay.
    {
        guiTest::MenuScript menus;
        menus.choose(Lv2ResultMenu_SortTop);
        guiTest::clickGridLabel(results, -1, 5, wxMOUSE_BTN_RIGHT);
        EXPECT_EQ(menus.shown(), 1);
        const std::vector<int>& ids = menus.lastIds();
        EXPECT_NE(std::find(ids.begin(), ids.end(), Lv2ResultMenu_SortBottom), ids.end());
    }
    const EvalResultSet& rows = results->rows();
    for (int r = 1; r < rows.rowCount(); ++r)
        EXPECT_GE(rows.m_rows[r - 1].cells[5].value, rows.m_rows[r].cells[5].value) << r;
    EXPECT_EQ(gridText(stats), statistics);
    guiTest::flushEvents();
    EXPECT_TRUE(guiTest::saveScreenshot(m_frame, "mintorp_main_frame.png").IsOk());
}

// The result grid from a set of its own: statistics, sorting and the alert colours that move with their rows.
TEST_F(MinTorpFrameTest, ResultStatisticsAndSortKeepColours) {
    struct Case {
        std::vector<double> values;
        const char* stats[5]; // Min, Max, Ave, Med, Sig
    };
    // The statistics print in the result set's number format (five decimals here). NaN: a cell never measured,
    // left blank, which counts nowhere (not as 0); a column without any value shows no statistics.
    const double blank = std::nan("");
    const Case cases[] = {
        {{1, 2, 3, 4}, {"1.00000", "4.00000", "2.50000", "3.00000", "1.11803"}},
        {{5}, {"5.00000", "5.00000", "5.00000", "5.00000", "0.00000"}},
        {{-0.001, blank}, {"-0.00100", "-0.00100", "-0.00100", "-0.00100", "0.00000"}},
        {{blank, blank}, {"", "", "", "", ""}},
        {{3, 1, 2}, {"1.00000", "3.00000", "2.00000", "2.00000", "0.81650"}},
    };
    for (const Case& c : cases) {
        EvalResultSet set;
        set.m_format.NumberOfDigits = 5;
        set.setColumns(2);
        set.m_columns[0].name = "CpName";
        set.m_columns[1].name = "Dist";
        set.m_columns[1].numeric = true;
        for (double v : c.values) {
            EvalResultRow& row = set.appendRow();
            row.cells[0].text.appendFormat("P%g", v);
            if (std::isnan(v))
                continue;
            row.cells[1].value = v;
            row.cells[1].text.appendFormat("%g", v);
            row.cells[1].level = v == 1 ? 2 : 0;
            row.cells[1].bold = v == 1;
        }
        m_frame->document().m_results = set;
        m_frame->document().changed(EvalChange_Results);
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(m_frame->statixGrid()->GetCellValue(r, 1), c.stats[r]) << c.values.size() << " row " << r;
        EXPECT_EQ(m_frame->statixGrid()->GetCellValue(0, 0), "");
    }

    // Rows 3, 1, 2 (the last case); the 1 is above the tolerance.
    Lv2ResultGrid* grid = m_frame->resultGrid();
    const wxColour red(255, 100, 100);
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 1), red);
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 1), *wxWHITE);
    auto column = [&](int col) {
        std::string text;
        for (int r = 0; r < grid->GetNumberRows(); ++r)
            text += grid->GetCellValue(r, col).ToStdString() + " ";
        return text;
    };
    EXPECT_TRUE(grid->sortByColumn(1, true));
    EXPECT_EQ(column(1), "3 2 1 ");
    EXPECT_EQ(column(0), "P3 P2 P1 ");
    EXPECT_EQ(grid->GetCellBackgroundColour(2, 1), red);
    EXPECT_TRUE(grid->GetCellFont(2, 1).GetWeight() == wxFONTWEIGHT_BOLD);
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 1), *wxWHITE);
    EXPECT_FALSE(grid->GetCellFont(1, 1).GetWeight() == wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(grid->sortByColumn(1, false));
    EXPECT_EQ(column(1), "1 2 3 ");
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 1), red);
    // A text column sorts by its texts; a column beyond the rows changes nothing.
    EXPECT_TRUE(grid->sortByColumn(0, true));
    EXPECT_EQ(column(0), "P3 P2 P1 ");
    EXPECT_FALSE(grid->sortByColumn(7, true));
    EXPECT_EQ(column(0), "P3 P2 P1 ");
}

// Each column as wide as its texts, at least the widths the tables start from; statistics read as the table's cells.
TEST_F(MinTorpFrameTest, TablesShowTheirTextsWholeAndStatisticsInTheTablesFormat) {
    openSample();
    auto textWidth = [](wxGrid* grid, const wxString& text) {
        wxClientDC dc(grid->GetGridWindow());
        dc.SetFont(grid->GetDefaultCellFont());
        return dc.GetTextExtent(text).GetWidth();
    };
    auto expectTextsFit = [&](wxGrid* grid, int firstCol) {
        for (int c = firstCol; c < grid->GetNumberCols(); ++c)
            for (int r = 0; r < grid->GetNumberRows(); ++r)
                EXPECT_GT(grid->GetColSize(c), textWidth(grid, grid->GetCellValue(r, c)))
                    << grid->GetName() << " (" << r << ", " << c << ") " << grid->GetCellValue(r, c);
    };
    // Every item column the dumps fill, with a time of day among them.
    Lv2ItemGrid* items = m_frame->itemGrid();
    runDialog(MtButton_Columns, {[](wxDialog& d) { setEveryCheckBox(d, true); }, pressOk});
    ASSERT_GT(items->GetNumberCols(), 5);
    EXPECT_GE(items->GetColSize(0), aiScale(40));
    expectTextsFit(items, 1);

    // Millimetres with one decimal: the statistics of lengths in metres read like the table's millimetres.
    EvalResultSet set;
    set.setColumns(2);
    set.m_columns[0].name = "CpName";
    set.m_columns[1].name = "x";
    set.m_columns[1].numeric = true;
    set.m_format.TypeOfUnits = CYUnits_Millimetres;
    set.m_format.NumberOfDigits = 1;
    for (double v : {0.000984769, -123.456789, 2.22045e-16}) {
        EvalResultRow& row = set.appendRow();
        row.cells[0].text = "P";
        row.cells[1].value = v;
        row.cells[1].text = set.m_format.formatLength(v);
    }
    m_frame->document().m_results = set;
    m_frame->document().changed(EvalChange_Results);
    Lv2StatixGrid* stats = m_frame->statixGrid();
    EXPECT_EQ(stats->GetCellValue(0, 1), "-123456.8");                               // Min, as the table shows it
    EXPECT_EQ(stats->GetCellValue(1, 1), m_frame->resultGrid()->GetCellValue(0, 1)); // Max "1.0"
    EXPECT_EQ(stats->GetCellValue(3, 1), "0.0");                                     // Med, not "2.22045e-13"
    for (int c = 1; c < stats->GetNumberCols(); ++c)
        EXPECT_GE(stats->GetColSize(c), m_frame->resultGrid()->GetColSize(c)) << c;
    expectTextsFit(stats, 0);

    // The sample's evaluation: the statistics' columns end where the result's do, both within the frame at 1280.
    m_frame->SetSize(0, 0, 1280, 1024);
    runDialog(MtButton_Evaluate, {pressOk});
    guiTest::flushEvents();
    wxGrid* const grids[2] = {m_frame->resultGrid(), stats};
    int ends[2];
    for (int g = 0; g < 2; ++g) {
        const int last = grids[g]->GetNumberCols() - 1;
        ASSERT_EQ(grids[g]->GetColLabelValue(last), "Dist");
        ends[g] = grids[g]->GetRowLabelSize();
        for (int c = 0; c <= last; ++c)
            ends[g] += grids[g]->GetColSize(c);
        EXPECT_LE(ends[g], grids[g]->GetClientSize().x) << grids[g]->GetName();
    }
    EXPECT_EQ(ends[0], ends[1]);
}

TEST_F(MinTorpFrameTest, ItemChecksSeeAllAndDoubleClick) {
    openSample();
    Lv2ItemGrid* items = m_frame->itemGrid();
    // The report dialog of a double-clicked row, identified by the item's casting systems it was given.
    std::vector<DumpItem*> received;
    auto doubleClick = [&](int row, const char* title) {
        guiTest::driveModal({[&](wxDialog& d) {
                                auto* report = dynamic_cast<AiTextEditCastStepDialog*>(&d);
                                ASSERT_NE(report, nullptr);
                                for (DumpItem& item : m_frame->document().m_items)
                                    if (&item == items->itemOfRow(row))
                                        received.push_back(&item);
                                EXPECT_EQ(wxString(title), d.GetTitle());
                                pressOk(d);
                            }},
                            [&] { guiTest::doubleClickGridCell(items, row, 1); });
    };
    std::vector<DumpItem*> all;
    for (DumpItem& item : m_frame->document().m_items)
        all.push_back(&item);
    ASSERT_EQ(all.size(), 2u);

    // A click on a check cell stores the mark in the item and marks the project changed, once.
    guiTest::clickGridCell(items, 1, 0);
    EXPECT_EQ(all[1]->m_checked, 1);
    EXPECT_EQ(m_frame->GetTitle(), wxString("TAZU minTorp:  * ") + m_sample);
    guiTest::clickGridCell(items, 0, 0);
    EXPECT_EQ(all[0]->m_checked, 0);

    // "See All" off: the checked items only, without changing the project's state in the title.
    AiCheckCtrl* seeAll = m_frame->findCheckCtrl("ItemTableSeeAll_Name");
    ASSERT_NE(seeAll, nullptr);
    m_frame->updateTitle(false, true);
    guiTest::clickCheckBox(seeAll);
    EXPECT_EQ(m_frame->document().m_tableSeeAll, 0);
    ASSERT_EQ(items->GetNumberRows(), 1);
    EXPECT_FALSE(m_frame->isChanged());

    // Row k hands over the k-th checked item, not the k-th item: here S2's pre-cast survey.
    doubleClick(0, "Precast-Survey-Report");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], all[1]);

    // Unchecking a shown item hides it at the next fill; "See All" brings every row back.
    guiTest::clickGridCell(items, 0, 0);
    EXPECT_EQ(all[1]->m_checked, 0);
    guiTest::clickCheckBox(seeAll);
    EXPECT_EQ(items->GetNumberRows(), 2);
    EXPECT_EQ(items->GetCellValue(0, 0), "0");
    EXPECT_EQ(items->GetCellValue(1, 0), "0");
}

// Evaluate evaluates the checked items only: with none checked the empty tables come with the reason.
TEST_F(MinTorpFrameTest, EvaluateWithNothingCheckedSaysSo) {
    openSample();
    Lv2ItemGrid* items = m_frame->itemGrid();
    for (int r = 0; r < items->GetNumberRows(); ++r)
        if (items->GetCellValue(r, 0) == "1")
            guiTest::clickGridCell(items, r, 0);
    {
        AiPromptScript script(failTest);
        script.answer(AiPrompt_Message, wxID_OK);
        runDialog(MtButton_Evaluate, {pressOk});
        EXPECT_EQ(script.remaining(), 0);
        ASSERT_EQ(script.shown().count(-1), 1);
        EXPECT_NE(std::string(script.shown().first()->text.text()).find("No item is checked"), std::string::npos);
    }
    EXPECT_EQ(m_frame->resultGrid()->GetNumberRows(), 0);

    // One item checked: its rows, and no message (the script takes none).
    guiTest::clickGridCell(items, 0, 0);
    AiPromptScript none(failTest);
    runDialog(MtButton_Evaluate, {pressOk});
    EXPECT_EQ(none.faults(), 0);
    EXPECT_GT(m_frame->resultGrid()->GetNumberRows(), 0);
}

// A double click shows the item's casting report, only viewed: one row per part, the details of each part, the
// sketch and a printout with every chapter; nothing of it reaches the item or the grids.
TEST_F(MinTorpFrameTest, DoubleClickShowsTheItemsCastingReport) {
    openSample();
    runDialog(MtButton_Evaluate, {pressOk});
    Lv2ItemGrid* items = m_frame->itemGrid();
    DumpItem* item = items->itemOfRow(0);
    ASSERT_NE(item, nullptr);
    auto itemState = [&] {
        std::string state = gridText(items) + gridText(m_frame->resultGrid()) + gridText(m_frame->statixGrid());
        for (const CYGenSegData& part : item->m_parts)
            state += std::string(part.m_name.text()) + std::to_string(part.m_cps.count()) + " ";
        return state + std::to_string(item->m_entries.count()) + item->m_reportInfo.m_comment.text();
    };
    const std::string before = itemState();
    // The parts as the report holds them: the joint reference systems set on copies of the item's parts.
    CYGenSegData parts[kCyReportSlotCount];
    for (int slot = 0; slot < kCyReportSlotCount; ++slot)
        parts[slot] = item->m_parts[slot];
    setJointReferenceSystems(parts);
    // The overview's texts and every details grid are the item's summaries: texts, bold cells, level colours.
    auto expectSummaryTables = [&](AiTextEditCastStepDialog& report, wxDialog& details, const CYGenSegData& part,
                                   int slot) {
        auto* info = dynamic_cast<AiDisplayCastInfoDialog*>(&details);
        ASSERT_NE(info, nullptr);
        int measures[2] = {CYMeasure_None, CYMeasure_None};
        cyPartMeasures(part.m_type, measures[0], measures[1]);
        ASSERT_EQ(measures[1] == CYMeasure_None ? 1u : 2u, info->grids().size()) << slot;
        for (size_t g = 0; g < info->grids().size(); ++g) {
            CYSettings settings = item->m_settings;
            AlertGridData table(&settings, &cyCheckerAlertTitles());
            AIString summary;
            table.fillMeasure(measures[g], summary, part, nullptr);
            const CYPartAnalysis& overview = report.analysis().slots[slot];
            EXPECT_STREQ(summary.text(), (g == 0 ? overview.firstText : overview.secondText).text()) << slot;
            AlertGrid* grid = info->grids()[g];
            ASSERT_EQ(table.rows(), grid->GetNumberRows()) << slot;
            ASSERT_EQ(table.columns(), grid->GetNumberCols()) << slot;
            for (int r = 0; r < table.rows(); ++r)
                for (int c = 0; c < table.columns(); ++c) {
                    EXPECT_EQ(wxString(table.cellText(r, c)), grid->GetCellValue(r, c)) << slot << " " << r;
                    EXPECT_EQ(table.cellBold(r, c), grid->GetCellFont(r, c).GetWeight() == wxFONTWEIGHT_BOLD);
                    const int level = table.cellLevel(r, c);
                    if (level)
                        EXPECT_EQ(level == 1 ? wxColour(255, 200, 200) : wxColour(255, 100, 100),
                                  grid->GetCellBackgroundColour(r, c))
                            << slot << " " << r << " " << c;
                }
        }
    };
    std::string printed;
    guiTest::driveModal(
        {[&](wxDialog& d) {
            auto* report = dynamic_cast<AiTextEditCastStepDialog*>(&d);
            ASSERT_NE(report, nullptr);
            EXPECT_EQ(nullptr, d.FindWindow(wxID_CANCEL)); // OK only
            guiTest::saveScreenshot(&d, "mintorp_cast_report.png");
            for (int slot = 0; slot < kCyReportSlotCount; ++slot) {
                const bool filled = item->m_parts[slot].m_type != CYGenSegType_Empty;
                EXPECT_EQ(filled, report->detailsButton(slot) != nullptr) << slot;
                if (!filled)
                    continue;
                guiTest::driveModal({[&](wxDialog& details) {
                                        EXPECT_TRUE(details.GetTitle().StartsWith("Details on")) << slot;
                                        expectSummaryTables(*report, details, parts[slot], slot);
                                        if (slot == 3)
                                            guiTest::saveScreenshot(&details, "mintorp_part_details.png");
                                        pressOk(details);
                                    }},
                                    [&] { guiTest::pressButton(&d, CYCastReportButton_Details + slot); });
            }
            guiTest::driveModal(
                {[&](wxDialog& sketch) {
                    EXPECT_EQ(wxString("Casting Information Sketch"), sketch.GetTitle());
                    // minTorp's reference: the mould's system after casting as it stands.
                    GenSegAllGlWidget* canvas = findChild<GenSegAllGlWidget>(&sketch);
                    ASSERT_NE(canvas, nullptr);
                    EXPECT_EQ(item->m_parts[1].m_type, CYGenSegType_Mould);
                    EXPECT_LT(cpDistance(canvas->movementSystem().origin, item->m_parts[1].m_sysStPost.origin), 1e-12);
                    guiTest::saveScreenshot(&sketch, "mintorp_sketch.png");
                    EXPECT_GT(countPixels(canvas, 255, 0, 0), 0) << "axis cross";
                    EXPECT_GT(countPixels(canvas, 150, 80, 80), 0) << "control points";
                    pressCancel(sketch);
                }},
                [&] { guiTest::pressButton(&d, CYCastReportButton_Info); });
            // SpreadSheet: the printout's text lines, a row each, split at the tabs.
            AIStringList lines;
            report->printSetup().report().toTextLines(&lines);
            int lineCount = 0;
            for (AIStringListItem* line = lines.first(); line; line = line->next)
                ++lineCount;
            guiTest::driveModal({[&](wxDialog& sheet) {
                                    EXPECT_EQ(wxString("Tabular Printout"), sheet.GetTitle());
                                    AiGridDisplayDialog* display = dynamic_cast<AiGridDisplayDialog*>(&sheet);
                                    ASSERT_NE(display, nullptr);
                                    wxGrid* grid = display->getGrid();
                                    ASSERT_EQ(lineCount, grid->GetNumberRows());
                                    int row = 0;
                                    for (AIStringListItem* line = lines.first(); line; line = line->next, ++row) {
                                        std::string shown;
                                        for (int c = 0; c < grid->GetNumberCols(); ++c)
                                            shown += (c ? "\t" : "") + grid->GetCellValue(row, c).ToStdString();
                                        std::string expected = line->text.text();
                                        while (!shown.empty() && shown.back() == '\t')
                                            shown.pop_back();
                                        while (!expected.empty() && expected.back() == '\t')
                                            expected.pop_back();
                                        EXPECT_EQ(expected, shown) << row;
                                    }
                                    pressOk(sheet);
                                }},
                                [&] { guiTest::pressButton(&d, CYCastReportButton_SpreadSheet); });
            report->printSetup().printData().SetOrientation(wxPORTRAIT);
            const wxString pdf = guiTest::outputPath("mintorp_cast_report.pdf");
            const wxString txt = guiTest::outputPath("mintorp_cast_report.txt");
            ASSERT_TRUE(report->printSetup().printToPdf(&d, pdf));
            const std::string command =
                "pdftotext -layout '" + std::string(pdf.utf8_str()) + "' '" + std::string(txt.utf8_str()) + "'";
            ASSERT_EQ(0, std::system(command.c_str()));
            printed = vtTest::fileBytes(std::string(txt.utf8_str()));
            pressOk(d);
        }},
        [&] { guiTest::doubleClickGridCell(items, 0, 1); });
    for (const char* text :
         {"Casting Report", "Conjugate sement: ", "General", "User Input", "Control Points", "Analysis"})
        EXPECT_NE(std::string::npos, printed.find(text)) << text;
    EXPECT_EQ(before, itemState());
}

// The evaluation dialog from the keyboard only: Tab goes through its controls on to OK and Cancel; the main
// window's buttons each have a mnemonic of their own.
TEST_F(MinTorpFrameTest, TabReachesTheEvaluationButtons) {
    openSample();
    EXPECT_TRUE(guiTest::hasButtonMnemonics(m_frame));
    runDialog(MtButton_Evaluate, {[](wxDialog& d) {
                                      EXPECT_TRUE(guiTest::tabReachesButtons(&d, {5100, 5101}));
                                  },
                                  pressCancel});
}

// Under a window manager, as on a desktop, Filter and Evaluate open with the keys on their first input (never on a
// heading or a label): Filter's first select text takes a letter typed at once, Evaluate's table choice the arrow keys.
TEST_F(MinTorpFrameTest, FilterAndEvaluateOpenOnTheirFirstInput) {
    guiTest::WindowManager manager;
    openSample();
    runDialog(MtButton_Filter, {[](wxDialog& d) {
                                    guiTest::flushEvents();
                                    wxTextCtrl* select = remote(d)->findLabelCtrl("strgPos");
                                    EXPECT_EQ(wxWindow::FindFocus(), select);
                                    guiTest::keyboardType(&d, "q");
                                    EXPECT_EQ(select->GetValue(), "q");
                                },
                                pressCancel});
    runDialog(MtButton_Evaluate, {[](wxDialog& d) {
                                      guiTest::flushEvents();
                                      EXPECT_EQ(wxWindow::FindFocus(), remote(d)->findComboBoxCtrl("alertTable"));
                                  },
                                  pressCancel});
}

// The casting report's printout preview hands the keys back as Escape closes it, under a window manager as on a
// desktop: they are on the report's button again, and its dialog takes them.
TEST_F(MinTorpFrameTest, ClosedReportPreviewGivesTheKeysBack) {
    guiTest::WindowManager manager;
    // Started under the window manager, which then places the windows. What is held here is the keys' way back from
    // the preview: on a loaded machine the window manager now and then left the new frame inactive (its open's
    // progress window came and went meanwhile), so the frame is activated as a click on it would.
    closeFrame();
    startFrame(m_sample);
    guiTest::activateWindow(m_frame);
    ASSERT_TRUE(guiTest::becomesActive(m_frame));
    runDialog(MtButton_Evaluate, {pressOk});
    wxWindow* reportButton = nullptr;
    wxWindow* afterPreview = nullptr;
    guiTest::driveModal({[&](wxDialog& d) {
                            reportButton = d.FindWindow(CYCastReportButton_Report);
                            ASSERT_NE(reportButton, nullptr);
                            guiTest::flushEvents();
                            // A click gives the button the keys, as GTK does.
                            reportButton->SetFocus();
                            guiTest::pressButton(&d, CYCastReportButton_Report);
                            guiTest::flushEvents();
                            wxWindow* focus = wxWindow::FindFocus();
                            ASSERT_TRUE(focus && dynamic_cast<wxPreviewFrame*>(wxGetTopLevelParent(focus)))
                                << "the keys go to the preview";
                            guiTest::keyboardDown(focus, XK_Escape);
                            guiTest::keyboardUp(&d, XK_Escape);
                            guiTest::flushEvents();
                            afterPreview = wxWindow::FindFocus();
                            pressOk(d);
                        }},
                        [&] { guiTest::doubleClickGridCell(m_frame->itemGrid(), 0, 1); });
    EXPECT_EQ(afterPreview, reportButton);
}

TEST_F(MinTorpFrameTest, CancelInEachDialogChangesNothing) {
    openSample();
    runDialog(MtButton_Evaluate, {pressOk});
    m_frame->updateTitle(false, true);
    const std::string before = saved("before.l2c");
    const wxString title = m_frame->GetTitle();
    const std::string grids =
        gridText(m_frame->itemGrid()) + gridText(m_frame->resultGrid()) + gridText(m_frame->statixGrid());
    const std::vector<std::vector<guiTest::Step>> edits = {
        // Input: a row deleted by typing nothing into it would still be a change; the row stays, Cancel.
        {[](wxDialog& d) {
             AiGrid* grid = static_cast<InputFilesDialog&>(d).grid();
             grid->SetCellValue(0, 0, "other.xml");
         },
         pressCancel},
        // Columns: every box unticked.
        {[](wxDialog& d) { setEveryCheckBox(d, false); }, pressCancel},
        // Filter: a select text typed.
        {[](wxDialog& d) { guiTest::setText(remote(d)->findLabelCtrl("strgPos"), "X*"); }, pressCancel},
        // Evaluate: another quantity and a point filter.
        {[](wxDialog& d) {
             guiTest::selectComboItem(remote(d)->findComboBoxCtrl("alertTable"), 9);
             guiTest::setText(remote(d)->findLabelCtrl("strgPos"), "P*");
         },
         pressCancel},
    };
    for (int button = MtButton_Input; button <= MtButton_Evaluate; ++button) {
        SCOPED_TRACE(button);
        runDialog(button, edits[static_cast<size_t>(button)]);
        EXPECT_EQ(m_frame->GetTitle(), title);
        EXPECT_EQ(gridText(m_frame->itemGrid()) + gridText(m_frame->resultGrid()) + gridText(m_frame->statixGrid()),
                  grids);
        EXPECT_EQ(saved("after.l2c"), before);
    }
}

// Escape in a cell of "Select Input Files", from the display's keyboard, ends that edit only: the dialog stays open
// and keeps the name typed before, which OK then writes.
TEST_F(MinTorpFrameTest, EscapeInAnInputCellKeepsTheDialogAndItsOtherEdits) {
    openSample();
    AiGrid* grid = nullptr;
    const guiTest::Step typeAndEscape = [&](wxDialog& d) {
        guiTest::flushEvents();
        grid = static_cast<InputFilesDialog&>(d).grid();
        ASSERT_GE(grid->GetNumberRows(), 1);
        grid->AppendRows(1);
        grid->SetFocus();
        grid->SetGridCursor(0, 0);
        guiTest::keyboardType(grid->GetGridWindow(), "kept");
        guiTest::keyboardDown(grid->GetGridWindow(), XK_Return);
        guiTest::keyboardUp(m_frame, XK_Return);
        ASSERT_EQ(grid->GetGridCursorRow(), 1);
        guiTest::keyboardType(grid->GetGridWindow(), "dropped");
        ASSERT_TRUE(grid->IsCellEditControlShown());
        // The key-up goes to the frame, which is there whether the dialog closed or not.
        guiTest::keyboardDown(guiTest::gridEditorControl(grid), XK_Escape);
        guiTest::keyboardUp(m_frame, XK_Escape);
    };
    const guiTest::Step checkAndOk = [&](wxDialog& d) {
        EXPECT_TRUE(d.IsModal());
        EXPECT_FALSE(grid->IsCellEditControlShown());
        EXPECT_EQ(grid->GetCellValue(0, 0), "kept");
        EXPECT_EQ(grid->GetCellValue(1, 0), "");
        pressOk(d);
    };
    runDialog(MtButton_Input, {typeAndEscape, checkAndOk});
    EXPECT_STREQ(m_frame->document().m_inputFiles.first()->text.text(), "kept");
}

TEST_F(MinTorpFrameTest, DialogsWriteTheDocumentOnOk) {
    openSample();
    const std::string dumps = repoRoot() + "/testdata/dump/dumps.xml";
    const std::string broken = m_folder + "/broken.xml";
    const std::string empty = m_folder + "/empty.xml";
    std::ofstream(broken) << "<TAZULumVarDataDump";
    std::ofstream(empty) << "<Other/>";

    // Input: an upper-case ending is ignored silently, a broken file and one without dumps are refused.
    AiPromptScript script(failTest);
    script.answerText(AiPrompt_File, "/x/Upper.XML")
        .answerText(AiPrompt_File, broken.c_str())
        .answer(AiPrompt_Message, 5100)
        .answerText(AiPrompt_File, empty.c_str())
        .answer(AiPrompt_Message, 5100)
        .answerText(AiPrompt_File, dumps.c_str());
    const guiTest::Step addFile = [](wxDialog& d) { guiTest::pressButton(&d, 0); };
    runDialog(MtButton_Input, {addFile, addFile, addFile, addFile,
                               [](wxDialog& d) {
                                   // A row left empty is kept as an empty entry.
                                   static_cast<InputFilesDialog&>(d).grid()->AppendRows(1);
                                   guiTest::saveScreenshot(&d, "mintorp_input_dialog.png");
                               },
                               pressOk});
    EXPECT_EQ(script.remaining(), 0);
    const AIStringList& shown = script.shown();
    std::string messages;
    for (const AIStringListItem* s = shown.first(); s; s = s->next)
        messages += std::string(s->text.text()) + "\n";
    EXPECT_NE(messages.find("Invalid file, wrong format!"), std::string::npos) << messages;
    EXPECT_NE(messages.find("File does not contain any data dumps!"), std::string::npos) << messages;
    ASSERT_EQ(m_frame->document().m_inputFiles.count(-1), 3);
    EXPECT_STREQ(m_frame->document().m_inputFiles.tail->text.text(), "");
    EXPECT_STREQ(m_frame->document().m_inputFiles.first()->next->text.text(), dumps.c_str());
    // The inputs are read again with every check cleared; results are gone.
    EXPECT_EQ(m_frame->itemGrid()->GetNumberRows(), 4);
    EXPECT_TRUE(m_frame->document().m_checkList.empty());
    EXPECT_EQ(m_frame->resultGrid()->GetNumberRows(), 0);
    EXPECT_TRUE(m_frame->isChanged());

    // Columns come back in their own order, whatever the project had.
    AIStringList& headers = m_frame->document().m_itemHeaders;
    headers.clear();
    headers.append("Time", -1);
    headers.append("Survey Set", -1);
    runDialog(MtButton_Columns,
              {[](wxDialog& d) { guiTest::saveScreenshot(&d, "mintorp_columns_dialog.png"); }, pressOk});
    ASSERT_EQ(headers.count(-1), 2);
    EXPECT_STREQ(headers.first()->text.text(), "Survey Set");
    EXPECT_STREQ(headers.tail->text.text(), "Time");
    EXPECT_EQ(m_frame->itemGrid()->GetColLabelValue(2), "Time");

    // Everything unticked leaves "Survey Set" alone.
    runDialog(MtButton_Columns, {[](wxDialog& d) { setEveryCheckBox(d, false); }, pressOk});
    EXPECT_EQ(m_frame->document().m_itemHeaders.count(-1), 0);
    EXPECT_EQ(m_frame->itemGrid()->GetNumberCols(), 2);
    EXPECT_EQ(m_frame->itemGrid()->GetColLabelValue(1), "Survey Set");

    // Filter: the first "E.g." offers each survey set once; a select text that nothing matches unchecks all.
    AiPromptScript choices(failTest);
    choices.answerText(AiPrompt_Choice, "S2");
    runDialog(MtButton_Filter, {[](wxDialog& d) { guiTest::saveScreenshot(&d, "mintorp_filter_dialog.png"); },
                                [](wxDialog& d) { guiTest::pressButton(&d, 0); },
                                [](wxDialog& d) {
                                    EXPECT_EQ(remote(d)->findLabelCtrl("comboTxt")->GetValue(), "S2");
                                    guiTest::setText(remote(d)->findLabelCtrl("strgPos"), "T*");
                                },
                                pressOk});
    EXPECT_EQ(choices.remaining(), 0);
    EXPECT_STREQ(m_frame->document().m_textFilters[0].m_select.m_text.text(), "T*");
    for (const DumpItem& item : m_frame->document().m_items)
        EXPECT_EQ(item.m_checked, 0);

    // Evaluate: "E.g." without checked items says so, and so does the evaluation.
    AiPromptScript none(failTest);
    none.answer(AiPrompt_Message, 5100).answer(AiPrompt_Message, 5100).answer(AiPrompt_Message, 5100);
    runDialog(MtButton_Evaluate,
              {[](wxDialog& d) { guiTest::saveScreenshot(&d, "mintorp_evaluate_dialog.png"); },
               [](wxDialog& d) { guiTest::pressButton(&d, 0); },
               [](wxDialog& d) { guiTest::selectComboItem(remote(d)->findComboBoxCtrl("alertTable"), 10); }, pressOk});
    EXPECT_EQ(none.remaining(), 1);
    EXPECT_EQ(m_frame->document().m_resultQuantity, EvalQuantity_CPMeas);
    EXPECT_EQ(m_frame->resultGrid()->GetNumberRows(), 0);
    EXPECT_EQ(m_frame->resultGrid()->GetNumberCols(), 6);

    // An unknown stored quantity stays unknown unless the user picks one.
    m_frame->document().m_resultQuantity = EvalQuantity_Unknown;
    runDialog(MtButton_Evaluate, {pressOk});
    EXPECT_EQ(m_frame->document().m_resultQuantity, EvalQuantity_Unknown);
    EXPECT_EQ(none.remaining(), 0);
}

// A limit typed with a decimal comma is stored whole; one that is not a number keeps the dialog open and names the
// field.
TEST_F(MinTorpFrameTest, FilterLimitsTakeADecimalCommaAndRefuseWhatIsNotANumber) {
    openSample();
    // The first "valMin" field is the Humidity row's.
    const auto humidityLow = [](wxDialog& d) { return remote(d)->findCtrl("valMin")->asDoubleTxtCtrl(); };
    runDialog(MtButton_Filter, {[&](wxDialog& d) { guiTest::setText(humidityLow(d), "12,5"); }, pressOk});
    EXPECT_EQ(m_frame->document().m_valueFilters[ValueFilter_Humidity].m_low, 12.5);
    EXPECT_NE(saved("comma.l2c").find("Name='Humidity' FilterType='None' Exclude='0' FilterNeg='12.500000'"),
              std::string::npos);

    AiPromptScript script(failTest);
    script.answer(AiPrompt_Message, 5100);
    runDialog(MtButton_Filter, {[&](wxDialog& d) { guiTest::setText(humidityLow(d), "12,5,3"); }, pressOk,
                                [&](wxDialog& d) {
                                    EXPECT_TRUE(d.IsModal()) << "OK closed the dialog";
                                    ASSERT_TRUE(script.shown().first());
                                    EXPECT_EQ(std::string(script.shown().first()->text.text())
                                                  .rfind("Humidity Low Limit is not a number: '12,5,3'", 0),
                                              0u)
                                        << script.shown().first()->text.text();
                                },
                                pressCancel});
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(m_frame->document().m_valueFilters[ValueFilter_Humidity].m_low, 12.5);
}

TEST_F(MinTorpFrameTest, SaveQuestionAsksAgainAfterCancelledSave) {
    openSample();
    m_frame->updateTitle(true, false);
    {
        // "Yes", the file dialog cancelled: asked again; "Cancel" then stops New.
        AiPromptScript script(failTest);
        script.answer(AiPrompt_SaveClose, 5100).answer(AiPrompt_File, 5101).answer(AiPrompt_SaveClose, 5101);
        chooseMenu(MtFrame_New);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(m_frame->projectPath(), m_sample);
        EXPECT_EQ(m_frame->itemGrid()->GetNumberRows(), 2);
        EXPECT_TRUE(m_frame->isChanged());
    }
    {
        // Close: "Cancel" keeps the window and its data.
        AiPromptScript script(failTest);
        script.answer(AiPrompt_SaveClose, 5101);
        EXPECT_FALSE(m_frame->Close(false));
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_TRUE(m_frame->isChanged());
    }
    {
        // "Yes" and a file chosen: saved there, then New goes on with an empty project.
        const std::string other = m_folder + "/other.l2c";
        AiPromptScript script(failTest);
        script.answer(AiPrompt_SaveClose, 5100).answerText(AiPrompt_File, other.c_str());
        chooseMenu(MtFrame_New);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_TRUE(fs::exists(other));
        EXPECT_EQ(m_frame->recentList()[0], other);
        EXPECT_EQ(m_frame->projectPath(), "");
        EXPECT_EQ(m_frame->itemGrid()->GetNumberRows(), 0);
        EXPECT_EQ(m_frame->resultGrid()->GetNumberCols(), 0);
        EXPECT_EQ(m_frame->GetTitle(), "TAZU minTorp:  VS 0.0.6");
    }
}

TEST_F(MinTorpFrameTest, FailedOpenThenSaveKeepsTheProject) {
    openSample();
    guiTest::clickGridCell(m_frame->itemGrid(), 1, 0);
    ASSERT_TRUE(m_frame->isChanged());
    const std::string broken = m_folder + "/broken.l2c";
    std::ofstream(broken) << "<Lv2Cloud><InputFiles>";
    {
        AiPromptScript script(failTest);
        script.answer(AiPrompt_SaveClose, 5104).answerText(AiPrompt_File, broken.c_str());
        script.answer(AiPrompt_Message, 5100);
        chooseMenu(MtFrame_Open);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_EQ(m_frame->projectPath(), m_sample);
    EXPECT_TRUE(m_frame->isChanged());
    EXPECT_EQ(m_frame->itemGrid()->GetNumberRows(), 2);
    EXPECT_EQ(m_frame->document().m_inputFiles.count(-1), 1);
    EXPECT_NE(logText().find("Unable to read project file"), std::string::npos);

    chooseMenu(MtFrame_Save);
    EXPECT_FALSE(m_frame->isChanged());
    EvalDocument read;
    ASSERT_TRUE(Lv2ProjectReader(read, m_sample.c_str()));
    EXPECT_EQ(read.m_inputFiles.count(-1), 1);
    EXPECT_EQ(read.m_checkList, (std::vector<int>{0, 1}));
    EXPECT_EQ(read.m_resultQuantity, EvalQuantity_SecBHSurveyDiscrep);
}

// Opening a project of many dumps shows the progress window over the frame at each step, with the busy cursor;
// Cancel at any step keeps the open project, its items, file name and unsaved changes, and the window goes. A close
// request and a menu command that come during the open do not run inside it; the close is answered after it.
TEST_F(MinTorpFrameTest, OpenShowsItsProgressAndCancelKeepsTheOpenProject) {
    openSample();
    guiTest::clickGridCell(m_frame->itemGrid(), 1, 0);
    ASSERT_TRUE(m_frame->isChanged());
    const std::string items = gridText(m_frame->itemGrid());
    const std::string dumps = writeManyDumps();
    const std::string large = writeProjectReading(dumps);

    const std::vector<wxString> steps = {"Reading the project", wxString("Reading " + dumps)};
    guiTest::cancelAtEachStep(
        m_frame, steps,
        [&] {
            AiPromptScript script(failTest);
            script.answer(AiPrompt_SaveClose, 5104).answerText(AiPrompt_File, large.c_str());
            chooseMenu(MtFrame_Open);
            EXPECT_EQ(script.remaining(), 0);
        },
        [&] {
            EXPECT_EQ(m_frame->projectPath(), m_sample);
            EXPECT_TRUE(m_frame->isChanged());
            EXPECT_EQ(gridText(m_frame->itemGrid()), items);
            ASSERT_EQ(m_frame->document().m_inputFiles.count(-1), 1);
            EXPECT_STREQ(m_frame->document().m_inputFiles.first()->text.text(), kSampleDumps);
        });
    // Not cancelled, the same file opens whole; its grids are filled under the same progress, where a Cancel is
    // refused.
    {
        guiTest::ProgressRecorder progress(m_frame, "Showing the items");
        AiPromptScript script(failTest);
        script.answer(AiPrompt_SaveClose, 5104).answerText(AiPrompt_File, large.c_str());
        chooseMenu(MtFrame_Open);
        EXPECT_EQ(progress.steps(), (std::vector<wxString>{steps[0], steps[1], "Showing the items"}));
        progress.expectShownBusyAndModal();
        for (const guiTest::ProgressRecorder::Seen& seen : progress.seen())
            EXPECT_EQ(seen.cancellable, seen.step.StartsWith("Reading")) << seen.step;
    }
    guiTest::expectProgressGone(m_frame);
    EXPECT_EQ(m_frame->projectPath(), large);
    EXPECT_EQ(m_frame->itemGrid()->GetNumberRows(), 300);
}

// Reading the input files again replaces the items only when every file was read: Cancel at any file keeps the items
// that were there and says so in the log and the status bar. A close request and a menu command that come meanwhile
// do not run inside the reading; the close is answered after it.
TEST_F(MinTorpFrameTest, ReloadCancelKeepsTheItemsAndNothingRunsInside) {
    openSample();
    const std::string dumps = writeManyDumps();
    const std::string sampleInput = kSampleDumps;
    m_frame->document().m_inputFiles.append(dumps.c_str(), -1);
    const std::string before = gridText(m_frame->itemGrid());
    for (const std::string& step : {"Reading " + sampleInput, "Reading " + dumps}) {
        SCOPED_TRACE(step);
        guiTest::PostedInputProbe probe(m_frame);
        {
            guiTest::ProgressRecorder progress(m_frame, wxString(step));
            progress.atStep(wxString("Reading " + sampleInput), [&] { probe.post(); });
            EXPECT_FALSE(m_frame->reloadInputs());
            progress.expectShownBusyAndModal();
        }
        guiTest::expectProgressGone(m_frame);
        probe.expectAnsweredAfterTheWork();
        EXPECT_EQ(gridText(m_frame->itemGrid()), before);
        EXPECT_EQ(m_frame->document().m_items.count(), 2);
        EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0),
                  "Reading the input files cancelled: the items read before stay");
        EXPECT_NE(logText().find("AiFrame::reloadInputs cancelled"), std::string::npos);
    }
    // Not cancelled, both files give their items.
    EXPECT_TRUE(m_frame->reloadInputs());
    EXPECT_EQ(m_frame->itemGrid()->GetNumberRows(), 302);
}

// A file added in "Select Input Files" whose reading is cancelled: the items stay, and so does the list they came
// from, so that the list and the items agree.
TEST_F(MinTorpFrameTest, InputFilesCancelledKeepTheListWithTheItems) {
    openSample();
    const std::string dumps = writeManyDumps();
    const std::string items = gridText(m_frame->itemGrid());
    {
        guiTest::ProgressRecorder progress(m_frame, wxString("Reading " + dumps));
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_File, dumps.c_str());
        runDialog(MtButton_Input, {[](wxDialog& d) { guiTest::pressButton(&d, 0); }, pressOk});
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(progress.steps().size(), 2u);
    }
    guiTest::expectProgressGone(m_frame);
    ASSERT_EQ(m_frame->document().m_inputFiles.count(-1), 1);
    EXPECT_STREQ(m_frame->document().m_inputFiles.first()->text.text(), "testdata/dump/dumps.xml");
    EXPECT_EQ(gridText(m_frame->itemGrid()), items);
}

// A relative input name is read from the working folder when it is there, else from the project file's folder (a
// project opened from the desktop, or moved together with its dumps); the project keeps the name as written.
TEST_F(MinTorpFrameTest, RelativeInputsAreFoundBesideTheProject) {
    const std::string written = kSampleDumps;
    // Beside the project only: the working folder (the repository root) has no "dumps/one.xml".
    fs::create_directories(m_folder + "/moved/dumps");
    fs::copy_file(repoRoot() + "/" + written, m_folder + "/moved/dumps/one.xml");
    const std::string moved = writeProjectReading("dumps/one.xml", m_folder + "/moved/moved.l2c");
    // In both places: beside the project a file that holds no dumps, so only the working folder's gives items.
    fs::create_directories(m_folder + "/testdata/dump");
    std::ofstream(m_folder + "/" + written) << "<NotADump/>";

    struct Case {
        std::string project, input;
    };
    for (const Case& c : {Case{moved, "dumps/one.xml"}, Case{m_sample, written}}) {
        SCOPED_TRACE(c.project);
        openProject(c.project);
        EXPECT_EQ(m_frame->itemGrid()->GetNumberRows(), 2);
        EXPECT_NE(gridText(m_frame->itemGrid()).find("S2|"), std::string::npos);
        ASSERT_EQ(m_frame->document().m_inputFiles.count(-1), 1);
        EXPECT_EQ(m_frame->document().m_inputFiles.first()->text.text(), c.input);
        EXPECT_FALSE(m_frame->isChanged());
    }
    // Neither place: no items, as before.
    fs::remove(m_folder + "/moved/dumps/one.xml");
    openProject(moved);
    EXPECT_EQ(m_frame->itemGrid()->GetNumberRows(), 0);
}

// What the user meets when a file does not write or read: the message names the file and gives the reason, the log
// window comes forward for a refused open, and the project, its file name and its star stay.
TEST_F(MinTorpFrameTest, FailuresAreShownWithTheirReason) {
    openSample();
    guiTest::clickGridCell(m_frame->itemGrid(), 1, 0);
    ASSERT_TRUE(m_frame->isChanged());
    const std::string good = fileBytes(m_sample);
    auto edited = [this, &good](const char* name, const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        const std::string path = m_folder + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    };
    const std::string deep = guiTest::nestedElements(300);
    const std::string number = edited("number.l2c", "Exclude='0'", "Exclude='x'");
    const std::string broken = edited("broken.l2c", "Exclude='0'", "Exclude=0");
    const std::string other = m_folder + "/other.l2c";
    std::ofstream(other, std::ios::binary) << "<?xml version='1.0'?>\n<TazuHastRove Version='1'/>\n";
    const std::string tooDeep = edited("deep.l2c", "</Lv2Cloud>", deep + "</Lv2Cloud>");
    // An element name of 100,000 characters: quoted cut to a readable length.
    const std::string hugeName = edited("name.l2c", "</Lv2Cloud>", "<" + std::string(100000, 'n') + "></Lv2Cloud>");
    const std::string hugeNameCut = "the element '" + std::string(kAIXmlQuotedMax, 'n') + "...' is not closed";
    const std::string cut = m_folder + "/cut.l2c";
    const std::string whole = fileBytes(m_sample);
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 2);
    const std::vector<guiTest::FailureCase> cases = {
        {"read-only", MtFrame_Save, "", guiTest::FileFault_ReadOnly,
         "Error writing data!|Unable to save the project to '", "'!\nPermission denied"},
        {"full disk", MtFrame_Save, "", guiTest::FileFault_FullDisk,
         "Error writing data!|Unable to save the project to '", "'!\nFile too large"},
        {"file-size limit", MtFrame_Save, "", guiTest::FileFault_SizeLimit,
         "Error writing data!|Unable to save the project to '", "'!\nFile too large"},
        {"cut", MtFrame_Open, cut, guiTest::FileFault_None, "Error open file|Unhandled error on open file!\n",
         "!\nthe file ends at line "},
        {"non-number", MtFrame_Open, number, guiTest::FileFault_None, "Error open file|Unhandled error on open file!\n",
         "'x' in the attribute 'Exclude' of the element"},
        {"too deep", MtFrame_Open, tooDeep, guiTest::FileFault_None, "Error open file|Unhandled error on open file!\n",
         "elements nested deeper than 256 levels"},
        {"not well-formed", MtFrame_Open, broken, guiTest::FileFault_None,
         "Error open file|Unhandled error on open file!\nline ",
         ": the value of the attribute 'Exclude' of the element"},
        {"a name of 100,000 characters", MtFrame_Open, hugeName, guiTest::FileFault_None,
         "Error open file|Unhandled error on open file!\n", hugeNameCut.c_str()},
        {"another program's", MtFrame_Open, other, guiTest::FileFault_None,
         "Error open file|Unhandled error on open file!\n", "!\nthe file is not a minTorp project or is damaged"},
    };
    guiTest::runFailureCases(fileCommandFrame(), cases);

    // "Yes" at the close question with a Save As that fails: told, asked again; "Cancel" keeps the window and the
    // evaluation.
    const std::string locked = m_folder + "/locked.l2c";
    std::ofstream(locked) << "locked";
    fs::permissions(locked, fs::perms::owner_read);
    {
        AiPromptScript script(failTest);
        script.answer(AiPrompt_SaveClose, 5100)
            .answerText(AiPrompt_File, locked.c_str())
            .answer(AiPrompt_YesNo, 5100)
            .answer(AiPrompt_Message, 5100)
            .answer(AiPrompt_SaveClose, 5101);
        EXPECT_FALSE(m_frame->Close(false));
        EXPECT_EQ(script.remaining(), 0);
    }
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fileBytes(locked), "locked");
    EXPECT_TRUE(m_frame->isChanged());
    EXPECT_EQ(m_frame->projectPath(), m_sample);
    EXPECT_EQ(m_frame->itemGrid()->GetNumberRows(), 2);
}

// A name typed without ".l2c" would be hidden by the Open dialog's filter: Save and Save As append it.
TEST_F(MinTorpFrameTest, SaveAndSaveAsGiveTheTypedNameTheProjectExtension) {
    openSample();
    const struct {
        int command;
        bool newProject;
        const char* typed;
        const char* written;
    } cases[] = {
        {MtFrame_SaveAs, false, "eval1", "eval1.l2c"},
        {MtFrame_SaveAs, false, "eval2.L2C", "eval2.L2C"},
        {MtFrame_SaveAs, false, "eval3.xml", "eval3.xml.l2c"},
        {MtFrame_Save, true, "eval4", "eval4.l2c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.newProject)
            chooseMenu(MtFrame_New);
        const std::string typed = m_folder + "/" + c.typed;
        const std::string written = m_folder + "/" + c.written;
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_File, typed.c_str());
        chooseMenu(c.command);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(m_frame->projectPath(), written);
        EXPECT_EQ(m_frame->GetTitle(), wxString("TAZU minTorp: ") + written);
        EXPECT_EQ(m_frame->recentList()[0], written);
        EXPECT_TRUE(fs::exists(written));
        if (typed != written)
            EXPECT_FALSE(fs::exists(typed));
    }
    // Save of a named project writes under its name; one removed meanwhile is written there again once the user
    // says so.
    fs::remove(m_folder + "/eval4.l2c");
    AiPromptScript script(failTest);
    script.answer(AiPrompt_ThreeWay, wxID_OK);
    chooseMenu(MtFrame_Save);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(fs::exists(m_folder + "/eval4.l2c"));
}

// A save asks before it replaces a file of the final name, which the extension rule makes of the name as typed;
// "No" goes back to the dialog, where Cancel saves nothing.
TEST_F(MinTorpFrameTest, SavesAskBeforeReplacingTheFileOfTheFinalName) {
    openSample();
    const std::vector<guiTest::ReplaceCase> cases = {
        {MtFrame_SaveAs, "victim", "victim.l2c", false, nullptr, nullptr},
        {MtFrame_SaveAs, "victim", "victim.l2c", false, "other", "other.l2c"},
        {MtFrame_SaveAs, "victim.l2c", "victim.l2c", true, nullptr, "victim.l2c"},
        {MtFrame_Save, "victim", "victim.l2c", false, nullptr, nullptr, MtFrame_New},
    };
    guiTest::runReplaceCases(fileCommandFrame(), m_folder, cases);
}

// Folders and files named with any letters, through the frame: the project started from the command line or opened
// with File > Open, its dump file named in the Input dialog (typed beside the project, or chosen), saved as another
// name, printed, and opened again from the recent list or the command line. Every name reaches the file system as
// its bytes (UTF-8), the project stores the dump file's name as those bytes, and the title, the Input dialog, the
// recent list and the log show each name as typed (the log's 8-bit text with '?' for letters beyond ISO-8859-1).
TEST_F(MinTorpFrameTest, NamesWithAnyLettersOpenSaveExportAndReopen) {
    const struct {
        const char* folder; // in the test's folder
        const char* source; // the file of testdata/dump/ copied into it as `input`
        const char* input;
        bool typed;       // typed into the Input dialog relative to the project; else chosen with "Add File"
        bool commandLine; // the project started from the command line, reopened from the recent list; else the
                          // other way round
        int items;
        const char* logged; // how the log names the dump file once it is gone
    } cases[] = {
        {"Brücke Ø 2026/Überbau ñ", "dumps.xml", "Dümps ñ.xml", true, false, 2, "openFromFile Dümps ñ.xml: "},
        {"Gerüst Ł 2027/Feld ß", "dumps.lvb", "Projekt Ø.lvb", false, true, 4, "/Gerüst ? 2027/Feld ß/Projekt Ø.lvb: "},
    };
    // A name's bytes as wx text, whatever the locale's conversion.
    auto shown = [](const std::string& bytes) { return wxString::FromUTF8(bytes.c_str()); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        // A message where none belongs (a name that does not open) fails the case instead of waiting for a click.
        AiPromptScript unexpected(failTest);
        const std::string folder = m_folder + "/" + c.folder;
        fs::create_directories(folder);
        const std::string project = folder + "/Muster ñ.l2c";
        const std::string input = folder + "/" + c.input;
        const std::string saved = folder + "/Prüfung Ø.l2c";
        const std::string pdf = folder + "/Prüfung Ø.pdf";
        fs::copy_file(m_sample, project);
        fs::copy_file(repoRoot() + "/testdata/dump/" + c.source, input);
        const wxString title = wxString("TAZU minTorp: ");

        // The copy of the sample reads the repository's dumps, named from the working folder.
        if (c.commandLine) {
            closeFrame();
            startFrame(project);
        } else {
            openProject(project);
        }
        ASSERT_EQ(aiPathBytes(m_frame->projectPath()).text(), project);
        EXPECT_EQ(m_frame->GetTitle(), title + shown(project));
        EXPECT_EQ(m_frame->itemGrid()->GetNumberRows(), 2);

        // The dump file named in the Input dialog as the user gives it; the project keeps the bytes.
        const std::string stored = c.typed ? c.input : input;
        {
            AiPromptScript script(failTest);
            std::vector<guiTest::Step> steps;
            if (c.typed) {
                steps.push_back(
                    [&](wxDialog& d) { static_cast<InputFilesDialog&>(d).grid()->SetCellValue(0, 0, shown(c.input)); });
            } else {
                script.answerText(AiPrompt_File, input.c_str());
                steps.push_back([](wxDialog& d) { guiTest::pressButton(&d, 0); });
            }
            steps.push_back(pressOk);
            runDialog(MtButton_Input, steps);
            EXPECT_EQ(script.remaining(), 0);
        }
        ASSERT_EQ(m_frame->document().m_inputFiles.tail->text.text(), stored);
        EXPECT_EQ(m_frame->itemGrid()->GetNumberRows(), c.items);
        // The dialog shows the stored name as it was given.
        runDialog(MtButton_Input, {[&](wxDialog& d) {
                                       AiGrid* grid = static_cast<InputFilesDialog&>(d).grid();
                                       EXPECT_EQ(grid->GetCellValue(grid->GetNumberRows() - 1, 0), shown(stored));
                                   },
                                   pressCancel});

        // Save As: the file has the name's bytes, the title, the recent list and the project file the name.
        {
            AiPromptScript script(failTest);
            script.answerText(AiPrompt_File, saved.c_str());
            chooseMenu(MtFrame_SaveAs);
            EXPECT_EQ(script.remaining(), 0);
        }
        ASSERT_TRUE(fs::exists(saved));
        EXPECT_EQ(aiPathBytes(m_frame->projectPath()).text(), saved);
        EXPECT_EQ(m_frame->GetTitle(), title + shown(saved));
        EXPECT_EQ(m_frame->recentList()[0], shown(saved));
        EXPECT_NE(fileBytes(saved).find("<Name Value='" + stored + "'/>"), std::string::npos) << fileBytes(saved);

        // The printout of the first item's casting report into a PDF file of such a name.
        guiTest::driveModal({[&](wxDialog& d) {
                                auto* report = dynamic_cast<AiTextEditCastStepDialog*>(&d);
                                ASSERT_NE(report, nullptr);
                                EXPECT_TRUE(report->printSetup().printToPdf(&d, shown(pdf)));
                                pressOk(d);
                            }},
                            [&] { guiTest::doubleClickGridCell(m_frame->itemGrid(), 0, 1); });
        EXPECT_EQ(fileBytes(pdf).substr(0, 5), "%PDF-");
        // Nothing else was written, under no other spelling of a name.
        std::set<std::string> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            files.insert(entry.path().filename().string());
        EXPECT_EQ(files, (std::set<std::string>{"Muster ñ.l2c", c.input, "Prüfung Ø.l2c", "Prüfung Ø.pdf"}));

        // Opened again the other way: the same items.
        const std::string items = gridText(m_frame->itemGrid());
        closeFrame();
        if (c.commandLine) {
            startFrame();
            ASSERT_FALSE(m_frame->startRecentList().empty());
            EXPECT_EQ(m_frame->GetMenuBar()->FindItem(MtFrame_RecentFirst)->GetItemLabelText(), shown(saved));
            chooseMenu(MtFrame_RecentFirst);
        } else {
            startFrame(saved);
        }
        ASSERT_EQ(aiPathBytes(m_frame->projectPath()).text(), saved);
        EXPECT_EQ(m_frame->GetTitle(), title + shown(saved));
        EXPECT_EQ(gridText(m_frame->itemGrid()), items);
        EXPECT_FALSE(m_frame->isChanged());

        // A dump file that went: the log names it as the user would write it.
        fs::remove(input);
        runDialog(MtButton_Input, {pressOk});
        EXPECT_EQ(m_frame->itemGrid()->GetNumberRows(), c.items - 2);
        const wxString log = m_frame->logFrame()->textCtrl()->GetValue();
        EXPECT_TRUE(log.Contains(shown(c.logged))) << log.utf8_str();
        closeFrame();
        startFrame();
    }
}

TEST_F(MinTorpFrameTest, MenusAndProjectCommands) {
    struct Entry {
        int id;
        const char* label;
        const char* help;
    };
    const Entry entries[] = {
        {MtFrame_New, "New Project", "New ProjectFile"},
        {MtFrame_Open, "Open Project", "Open a ProjectFile"},
        {MtFrame_Save, "Save Project", "Save ProjectFile"},
        {MtFrame_SaveAs, "Save Project As", "Save ProjectFile get Filename"},
        {MtFrame_Exit, "Exit", "Quit this program"},
        {MtFrame_ViewLogging, "View Logging", "View Logging"},
        {MtFrame_About, "About", "Show about dialog"},
    };
    for (const Entry& e : entries) {
        wxMenuItem* item = m_frame->GetMenuBar()->FindItem(e.id);
        ASSERT_NE(item, nullptr) << e.id;
        EXPECT_EQ(item->GetItemLabelText(), e.label);
        EXPECT_EQ(item->GetHelp(), e.help);
    }
    std::unique_ptr<wxAcceleratorEntry> save(m_frame->GetMenuBar()->FindItem(MtFrame_Save)->GetAccel());
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->ToString(), "Ctrl+S");

    // Save without a path asks for one; a cancelled dialog changes nothing.
    m_frame->updateTitle(true, false);
    {
        AiPromptScript script(failTest);
        script.answer(AiPrompt_File, 5101);
        chooseMenu(MtFrame_Save);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_TRUE(m_frame->isChanged());
    EXPECT_EQ(m_frame->GetTitle(), "TAZU minTorp:  * ");
    const std::string first = m_folder + "/first.l2c";
    {
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_File, first.c_str());
        chooseMenu(MtFrame_Save);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_EQ(m_frame->GetTitle(), wxString("TAZU minTorp: ") + first);
    EXPECT_FALSE(m_frame->isChanged());

    // An unchanged project is replaced without the save question.
    {
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_File, m_sample.c_str());
        chooseMenu(MtFrame_Open);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_EQ(m_frame->projectPath(), m_sample);
    EXPECT_EQ(m_frame->itemGrid()->GetNumberRows(), 2);
    closeFrame();

    // The recent menu opens the path it shows, whatever was opened since (here the project of the command line).
    startFrame(first);
    ASSERT_EQ(m_frame->startRecentList().size(), 2u);
    EXPECT_EQ(m_frame->startRecentList()[0], m_sample);
    EXPECT_EQ(m_frame->recentList()[0], first);
    chooseMenu(MtFrame_RecentFirst + 1);
    EXPECT_EQ(m_frame->projectPath(), first);
    chooseMenu(MtFrame_RecentFirst);
    EXPECT_EQ(m_frame->projectPath(), m_sample);
    EXPECT_EQ(m_frame->recentList()[0], m_sample);
    // Clear empties the list; the menu keeps its entries until the next start.
    chooseMenu(MtFrame_ClearRecent);
    EXPECT_TRUE(m_frame->recentList().empty());
    EXPECT_NE(m_frame->GetMenuBar()->FindItem(MtFrame_RecentFirst), nullptr);
    // "No" at the close question closes without saving.
    m_frame->updateTitle(true, false);
    {
        AiPromptScript script(failTest);
        script.answer(AiPrompt_SaveClose, 5104);
        EXPECT_TRUE(m_frame->Close(false));
        EXPECT_EQ(script.remaining(), 0);
    }
    m_frame = nullptr;
    guiTest::flushEvents();
    EXPECT_TRUE(AiRegKey(kMinTorpRegKey).queryList("recentProj", 10).empty());
}

// The sample's dumps with numbers no user types, opened and evaluated through the frame: a point beyond 1e9 m and a
// weight factor that is no number keep their defaults and the log names the place; a humidity of 1.7e308 shows as it
// is. Every case opens with both items, evaluates and fills the statistics.
TEST_F(MinTorpFrameTest, HostileNumbersInTheDumpsOpenAndEvaluate) {
    m_frame->SetSize(0, 0, 1100, 700);
    const std::string sample = fileBytes(m_sample);
    const std::string written = "testdata/dump/dumps.xml";
    const std::string dumps = fileBytes(repoRoot() + "/" + written);
    fs::create_directories(m_folder + "/hostile");
    const std::string project = m_folder + "/hostile/hostile.l2c";
    std::ofstream(project, std::ios::binary)
        << std::string(sample).replace(sample.find(written), written.size(), "dumps.xml");
    struct Case {
        const char* from;
        const char* to;
        const char* logged; // null: nothing about it in the log
    };
    const Case cases[] = {
        {"<Pre x='0.000000'", "<Pre x='1e15'",
         "'1e15' in the attribute 'x' of the element 'Pre' is beyond 1e9 m: default kept"},
        {"FactorWarn='0.800000'", "FactorWarn='nan'", "attribute 'FactorWarn' is not a number ('nan')"},
        {"NumberOfDigits='4'", "NumberOfDigits='2147483648'",
         "attribute 'NumberOfDigits' is out of range ('2147483648')"},
        {"Humidity='50.000000'", "Humidity='1.7e308'", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        ASSERT_NE(dumps.find(c.from), std::string::npos);
        std::ofstream(m_folder + "/hostile/dumps.xml", std::ios::binary)
            << std::string(dumps).replace(dumps.find(c.from), std::strlen(c.from), c.to);
        openProject(project);
        guiTest::flushEvents();
        ASSERT_EQ(m_frame->itemGrid()->GetNumberRows(), 2);
        if (c.logged)
            EXPECT_NE(logText().find(c.logged), std::string::npos) << logText();
        runDialog(MtButton_Evaluate, {pressOk});
        EXPECT_GT(m_frame->resultGrid()->GetNumberRows(), 0);
        EXPECT_NE(m_frame->statixGrid()->GetCellValue(4, 2), "");
        m_frame->Refresh();
        guiTest::flushEvents();
        // The evaluation changed the project: the next open replaces it without a question.
        m_frame->updateTitle(false, true);
    }
}

// A command that may keep a user waiting on many dumps shows the busy cursor over every window at once, the grids and
// the menu bar included, wherever the pointer was when it began, and its progress window within half a second of its
// start (an open from the moment the file was chosen).
TEST_F(MinTorpFrameTest, SlowCommandsShowTheBusyCursorEverywhereAndTheirProgressAtOnce) {
    openSample();
    const std::string dumps = writeManyDumps();
    const std::string large = writeProjectReading(dumps);
    struct Case {
        const char* name;
        std::function<void()> command;
    };
    const Case cases[] = {
        {"Open",
         [&] {
             AiPromptScript script(failTest);
             script.answerText(AiPrompt_File, large.c_str());
             chooseMenu(MtFrame_Open);
             EXPECT_EQ(script.remaining(), 0);
         }},
        {"reading the input files again", [&] { EXPECT_TRUE(m_frame->reloadInputs()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guiTest::expectFeedbackOfSlowCommand(m_frame, c.command, true);
    }
    EXPECT_EQ(m_frame->projectPath(), large);
}

// Filter and Columns (on OK) and "See All" fill the item table again, which takes a while with thousands of items:
// the busy cursor shows over every window from the start of each, and the document tells the table of the change
// under it.
TEST_F(MinTorpFrameTest, ItemTableCommandsShowTheBusyCursorWhileTheTableFills) {
    openSample();
    // Whether the busy cursor is on when the document tells its views of a change.
    struct BusyAtChange : EvalDocumentView {
        void documentChanged(int) override { busy.push_back(wxIsBusy()); }
        std::vector<bool> busy;
    } probe;
    m_frame->document().addView(&probe);
    struct Case {
        const char* name;
        std::function<void()> command;
    };
    const Case cases[] = {
        {"Filter > OK", [&] { runDialog(MtButton_Filter, {pressOk}); }},
        {"Columns > OK", [&] { runDialog(MtButton_Columns, {pressOk}); }},
        {"See All", [&] { guiTest::clickCheckBox(m_frame->findCheckCtrl("ItemTableSeeAll_Name")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        probe.busy.clear();
        guiTest::expectFeedbackOfSlowCommand(m_frame, c.command, false);
        EXPECT_FALSE(probe.busy.empty()) << "the document told of no change";
        EXPECT_EQ(std::count(probe.busy.begin(), probe.busy.end(), false), 0)
            << "a change came without the busy cursor";
    }
    m_frame->document().removeView(&probe);
}

// The status line tells the outcome of the last open or reading of the input files: one that succeeds replaces the
// "cancelled" of the one before.
TEST_F(MinTorpFrameTest, TheStatusLineTellsTheLastOutcome) {
    openSample();
    const std::string dumps = writeManyDumps();
    const std::string large = writeProjectReading(dumps);
    const std::string broken = m_folder + "/broken.l2c";
    std::ofstream(broken) << "<Lv2Cloud><InputFiles>";
    const auto open = [&](const std::string& path, const wxString& cancelAt, bool refused) {
        guiTest::ProgressRecorder progress(m_frame, cancelAt);
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_File, path.c_str());
        if (refused)
            script.answer(AiPrompt_Message, 5100);
        chooseMenu(MtFrame_Open);
        EXPECT_EQ(script.remaining(), 0);
    };
    const auto reload = [&](const wxString& cancelAt) {
        guiTest::ProgressRecorder progress(m_frame, cancelAt);
        m_frame->reloadInputs();
    };
    struct Case {
        const char* name;
        std::function<void()> command;
        const char* status;
    };
    const Case cases[] = {
        {"open cancelled", [&] { open(large, "Reading the project", false); },
         "Open cancelled: the project stays as it was"},
        {"input files read", [&] { reload(wxString()); }, "Input files read: 2 items"},
        {"reading cancelled", [&] { reload(wxString("Reading ") + kSampleDumps); },
         "Reading the input files cancelled: the items read before stay"},
        {"opened", [&] { open(large, wxString(), false); }, "Project opened: 300 items"},
        {"open refused", [&] { open(broken, wxString(), true); }, "Open failed: the project stays as it was"},
        {"input files read again", [&] { reload(wxString()); }, "Input files read: 300 items"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.command();
        EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0).ToStdString(), c.status);
    }
}
