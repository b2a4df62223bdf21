// The global items page and the joint alignment dialog of the bridges editor in real windows under Xvfb, over a
// generated bridge: tables filled and coloured, pastes of the right and the wrong width, Resize, Clean, the Select
// menus; the dialog's cell menus, pastes, and OK only after a calculation of the rows as they stand.
#include "ai_prompt.h"
#include "bridge/baseitem_bridges.h"
#include "bridge/bibridges.h"
#include "bridge/tests/tn_bridgegen.h"
#include "edit/ai_bridgejointdir.h"
#include "edit/ai_globalitems.h"
#include "edit/tests/bridges_test_util.h"
#include "edit/tests/edit_test_util.h"
#include "gui_harness.h"
#include "model/tests/tn_logcapture.h"
#include "model/tirnak_project.h"
#include "model/tn_numberformat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const wxColour kWhite(255, 255, 255), kRed(255, 200, 200), kGreen(200, 255, 200);

// The result has one entry per grid column, so comparing it with a literal vector checks the
// column count along with the texts.
std::vector<std::string> rowCells(wxGrid* grid, int row) {
    std::vector<std::string> out;
    for (int c = 0; c < grid->GetNumberCols(); ++c)
        out.push_back(grid->GetCellValue(row, c).ToStdString());
    return out;
}

// Records the notifications in the order they arrive. gridRowsChanged gets the prefix "rows ", so
// a changed row count can be told from changed cells of the same table; paramChanged and
// gridChanged leave the bare name.
class Owner : public AiRemoteWindowBase {
public:
    void paramChanged(const char* name) override { changes.push_back(name); }
    void gridChanged(const char* name) override { changes.push_back(name); }
    void gridRowsChanged(const char* name) override { changes.push_back(std::string("rows ") + name); }
    std::vector<std::string> changes;
};

// A bridge project in memory, the page or dialog on a host frame.
class BridgeHostTest : public ::testing::Test {
protected:
    // Must run before a page or dialog is built, since both take pointers from m_item. m_working
    // is assigned from the project's bridge: the page edits the lists of m_working and gets the
    // project's bridge as a separate argument.
    void generate(int segments, int groupSize) {
        TNBridgeGenLayout layout;
        layout.segments = segments;
        layout.groupSize = groupSize;
        layout.controlPoints = true;
        m_item = tnGenBridgeProject(m_project, layout);
        ASSERT_NE(m_item, nullptr);
        m_working = *m_item->m_biBridges;
    }
    void SetUp() override {
        m_host = new wxFrame(guiTest::hostFrame(), wxID_ANY, "Global items", wxDefaultPosition, wxSize(1100, 600));
    }
    void TearDown() override {
        // wxWidgets defers the deletion of a destroyed frame to later event handling. Flushing
        // here lets the frame and its children go while the fixture members they point to, such as
        // m_owner and m_working, still exist.
        m_host->Destroy();
        guiTest::flushEvents();
    }

    // Declared before the project, so it is constructed first and destroyed last and is in place
    // while the bridge is generated.
    TNLogCapture m_log;
    TirNakProject m_project;
    ProjBaseItem* m_item = nullptr;
    BIBridges m_working;
    TNNumberFormat m_format;
    Owner m_owner;
    wxFrame* m_host = nullptr;
};

class GlobalItemsTest : public BridgeHostTest {
protected:
    void SetUp() override {
        BridgeHostTest::SetUp();
        // 8 segments in groups of 4 give G_1 and G_2 with four segments each; the expected segment
        // display and the offered names below depend on these two numbers.
        generate(8, 4);
        m_page = new AiGlobalItemsWidget(m_host, &m_owner, &m_working.m_globItems, &m_working.m_segGroupList,
                                         &m_project.m_paramTrees, &m_format, m_item->m_biBridges);
        m_host->Show();
        m_page->loadData();
        m_page->syncAvailableSegments();
        m_host->Layout();
        guiTest::flushEvents();
        // Filling the page may notify the owner too. Clearing last means a test sees just the
        // notifications of its own steps.
        m_owner.changes.clear();
    }
    std::string lastLog() const { return m_log.m_lines.empty() ? std::string() : m_log.m_lines.back().text; }

    AiGlobalItemsWidget* m_page = nullptr;
};

} // namespace

TEST_F(GlobalItemsTest, TablesFillResolveAndColour) {
    // The value column comes last in each of the three tables, so cols - 1 addresses it whatever
    // the width.
    const struct {
        int table;
        int rows;
        int cols;
        const char* name;
    } cases[] = {{0, 16, 7, "AiGlobalPointsGrid_Name"},
                 {1, 2, 10, "AiGlobalLinesGrid_Name"},
                 {2, 2, 8, "AiTargetLinesGrid_Name"}};
    for (const auto& c : cases) {
        AiGlobItemsGrid* table = m_page->getTable(c.table);
        EXPECT_EQ(table->getName(), c.name);
        ASSERT_EQ(table->GetNumberRows(), c.rows) << c.name;
        ASSERT_EQ(table->GetNumberCols(), c.cols) << c.name;
        EXPECT_EQ(table->GetColLabelValue(c.cols - 1), "Value");
        const wxString value = table->GetCellValue(0, c.cols - 1);
        // Values are joined with bars, one fewer than there are formulas: the points table has
        // three formula columns and so two bars.
        EXPECT_EQ(value.Freq('|'), table->formulaCols() - 1) << value;
        EXPECT_EQ(table->GetCellBackgroundColour(0, c.cols - 1), kGreen);
        EXPECT_FALSE(table->plainColours());
    }
    EXPECT_EQ(rowCells(m_page->getTable(2), 0)[3], "SP");
    ASSERT_EQ(m_page->getSegDisplay()->GetNumberRows(), 8);
    // Row 5 is the sixth segment of the bridge. With four segments in G_1 it is the second one of
    // G_2.
    EXPECT_EQ(rowCells(m_page->getSegDisplay(), 5), (std::vector<std::string>{"G_2", "SB_B1"}));
    // "Sync" follows the group entries; the display is no input, so the owner hears nothing of it.
    m_working.m_segGroupList.at(1)->m_segRenames.pop_back();
    // The entry was removed straight from the list the page points to, so the display still shows
    // the old state until this button reads the groups again: 8 - 1 = 7 rows, and 4 - 1 = 3
    // segments left in G_2.
    guiTest::pressButton(m_page, AiGlobalItems_Sync);
    EXPECT_EQ(m_page->getSegDisplay()->GetNumberRows(), 7);
    EXPECT_EQ(m_page->getAvailable()[1].m_segments.size(), 3u);
    EXPECT_TRUE(m_owner.changes.empty());
}

TEST_F(GlobalItemsTest, PasteTakesEveryColumnButValueAndOtherWidthsChangeNothing) {
    GlobGridTab* tab = m_page->getTab(0);
    AiGlobItemsGrid* table = tab->getTable();
    // Six columns for a table of seven: the Value column is computed and is not part of a paste.
    // The two lines also replace the 16 generated rows instead of being added to them.
    bridgesTest::setClipboard("P1\tG_1\tSB_B1\t1\t2\t3\nP2\tG_2\tSB_B1\t4\t5\t6\n");
    guiTest::pressButton(tab, GlobGridTab_Paste);
    ASSERT_EQ(table->GetNumberRows(), 2);
    const std::vector<std::string> cells = rowCells(table, 1);
    // The comparison stops before column 6, whose text is not settled until the next Resolve.
    EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.begin() + 6),
              (std::vector<std::string>{"P2", "G_2", "SB_B1", "4", "5", "6"}));
    // The colours are gone until the next resolution.
    EXPECT_TRUE(table->plainColours());
    EXPECT_EQ(table->GetCellBackgroundColour(0, 3), kWhite);
    // The order counts: the owner hears of the new row count first and of the new contents second.
    EXPECT_EQ(m_owner.changes, (std::vector<std::string>{"rows AiGlobalPointsGrid_Name", "AiGlobalPointsGrid_Name"}));

    // One text is too wide with nine columns and one too narrow with two. Both are refused with
    // the same log line, although it speaks of the maximum.
    const struct {
        const char* text;
        const char* log;
    } refused[] = {{"a\tb\tc\td\te\tf\tg\th\ti\n", "getTableFromClipboard: invalid size of max cols"},
                   {"a\tb\n", "getTableFromClipboard: invalid size of max cols"}};
    for (const auto& r : refused) {
        // Drops the entries of the accepted paste or of the previous case, so that the empty list
        // below speaks for this paste alone.
        m_owner.changes.clear();
        bridgesTest::setClipboard(r.text);
        guiTest::pressButton(tab, GlobGridTab_Paste);
        EXPECT_EQ(table->GetNumberRows(), 2);
        EXPECT_EQ(rowCells(table, 0)[0], "P1");
        EXPECT_EQ(lastLog(), r.log);
        EXPECT_TRUE(m_owner.changes.empty());
    }

    guiTest::pressButton(tab, GlobGridTab_Resolve);
    EXPECT_FALSE(table->plainColours());
    EXPECT_EQ(table->GetCellBackgroundColour(1, 6), kGreen);
    EXPECT_EQ(rowCells(table, 1)[6], "4.00000 | 5.00000 | 6.00000");
}

TEST_F(GlobalItemsTest, ResizeStoreAndClean) {
    GlobGridTab* tab = m_page->getTab(1);
    AiGlobItemsGrid* table = tab->getTable();
    {
        // The script has to exist before the button is pressed, because the prompt opens and wants
        // its answer inside that call. The block ends it before the table is examined.
        AiPromptScript script(tnTest::failTest);
        script.answerNumber(4);
        guiTest::pressButton(tab, GlobGridTab_Resize);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_STREQ(script.captions().first()->text.text(), "Resize Table");
    }
    ASSERT_EQ(table->GetNumberRows(), 4);
    EXPECT_TRUE(table->plainColours());
    // A row without a name stays in the list until "Clean".
    table->SetCellValue(3, 0, "L4");
    // Writes the grid to the list in m_working. The count of 4 shows that storing by itself
    // filters nothing.
    table->storeToList();
    EXPECT_EQ(m_working.m_globItems.m_globLines.count(), 4);
    guiTest::pressButton(tab, GlobGridTab_Clean);
    ASSERT_EQ(table->GetNumberRows(), 3);
    // The nameless row 2 is gone, so the named row moves up from index 3 to index 2.
    EXPECT_EQ(rowCells(table, 2)[0], "L4");
}

TEST_F(GlobalItemsTest, AFormulaNamingAMissingParameterIsRed) {
    AiGlobItemsGrid* table = m_page->getTable(1);
    // SetCellValue called from code raises no cell change event in wxGrid, so it is the Resolve
    // below that brings the table up to date.
    table->SetCellValue(0, 7, "noSuchParam * 2"); // P2Y
    guiTest::pressButton(m_page->getTab(1), GlobGridTab_Resolve);
    // Only the failing formula and the Value column turn red. The neighbour in column 6 stays
    // white, which leads the user to the cell at fault.
    EXPECT_EQ(table->GetCellBackgroundColour(0, 7), kRed);
    EXPECT_EQ(table->GetCellBackgroundColour(0, 6), kWhite);
    EXPECT_EQ(table->GetCellBackgroundColour(0, 9), kRed);
    wxArrayString parts = wxSplit(table->GetCellValue(0, 9), '|');
    // Formulas start at column 3, so column 7 is part 7 - 3 = 4 of the six. The split leaves the
    // blanks around the bars in place, hence the trimming on both sides.
    ASSERT_EQ(parts.size(), 6u);
    EXPECT_EQ(parts[4].Trim().Trim(false), tnParamStateName(TNParam_MissVarInFormula));
    // An edit whitens the table again.
    editTest::typeIntoCell(table, 0, 7, "1");
    EXPECT_TRUE(table->plainColours());
    EXPECT_EQ(table->GetCellBackgroundColour(0, 9), kWhite);
}

TEST_F(GlobalItemsTest, SelectOffersGroupsTheirSegmentsAndSetOutPoints) {
    const struct {
        int table;
        int col;
        const char* group;
        std::vector<std::string> offered;
        const char* choice;
    } cases[] = {
        {0, 1, "G_1", {"G_1", "G_2"}, "G_2"},
        {0, 2, "G_2", {"CSD_1_2", "SB_B1", "CSU_2_2", "CSU_2_3"}, "SB_B1"},
        {2, 3, "G_1", {"SP"}, "SP"},
    };
    for (const auto& c : cases) {
        AiGlobItemsGrid* table = m_page->getTable(c.table);
        // What is offered for a segment or a set-out point depends on the group in column 1, so
        // the group is set afresh for each case. The first case then replaces G_1 by G_2 through
        // the menu itself.
        table->SetCellValue(0, 1, c.group);
        AIStringList names;
        ASSERT_TRUE(table->selectNames(0, c.col, &names));
        std::vector<std::string> offered;
        for (const AIStringListItem* n = names.first(); n; n = n->next)
            offered.push_back(n->text.text());
        EXPECT_EQ(offered, c.offered) << c.col;
        m_owner.changes.clear();
        // Both scripts are armed before the click: the menu and the chooser it opens run inside
        // clickGridCell and would otherwise wait for a user.
        guiTest::MenuScript menus;
        menus.choose(GlobGrid_Select);
        AiPromptScript script(tnTest::failTest);
        script.answerText(AiPrompt_Choice, c.choice);
        guiTest::clickGridCell(table, 0, c.col, wxMOUSE_BTN_RIGHT);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(menus.lastLabels().back(), "Select");
        EXPECT_EQ(table->GetCellValue(0, c.col), c.choice);
        EXPECT_FALSE(m_owner.changes.empty());
    }
    // No menu entry on names and formulas.
    AIStringList names;
    EXPECT_FALSE(m_page->getTable(0)->selectNames(0, 0, &names));
    EXPECT_FALSE(m_page->getTable(0)->selectNames(0, 3, &names));
    // A group no entry has: the chooser finds nothing to offer.
    AiGlobItemsGrid* table = m_page->getTable(0);
    table->SetCellValue(1, 1, "nope");
    guiTest::MenuScript menus;
    menus.choose(GlobGrid_Select);
    AiPromptScript script(tnTest::failTest);
    // With nothing to offer, a message comes up in place of the chooser, so a message answer is
    // scripted here and no choice.
    script.answer(AiPrompt_Message, 5100);
    guiTest::clickGridCell(table, 1, 2, wxMOUSE_BTN_RIGHT);
    EXPECT_STREQ(script.shown().first()->text.text(), "No valid item available");
}

namespace {

class JointDirDialogTest : public BridgeHostTest {
protected:
    // The dialog is built but not run modally; the tests press its buttons and call acceptDialog()
    // themselves. m_rows is still empty, so the rows come from fillRow() or a paste.
    void open(int segments) {
        generate(segments, 4);
        m_dialog = new AiBridegJointDirDialog(m_host, "Align", nullptr, m_item->m_biBridges, m_rows);
        m_dialog->buildLayout();
    }
    void TearDown() override {
        // The pointer is null if a test ends before open() has built the dialog. The dialog goes
        // before the base class destroys the host frame that is its parent.
        if (m_dialog)
            m_dialog->Destroy();
        BridgeHostTest::TearDown();
    }
    // Grows the grid when the row is missing but does not shrink it. Cells beyond the given ones
    // keep their contents.
    void fillRow(int row, const std::vector<std::string>& cells) {
        AiSetJointDirGrid* grid = m_dialog->getInputGrid();
        if (grid->GetNumberRows() <= row)
            grid->setSize(row + 1, -1, false);
        for (size_t c = 0; c < cells.size(); ++c)
            grid->SetCellValue(row, static_cast<int>(c), cells[c]);
    }
    // A row that calculates without error: from the start face to the end face of the first
    // segment, applied to the joints with index 1 and 2. Face and joint names are taken from the
    // calculator, so they match what it looks up.
    std::vector<std::string> validRow() const {
        const AiJointDirCalc& calc = m_dialog->getCalc();
        return {calc.faceNames()[0].text(), "CPAs", calc.faceNames()[1].text(), "CPAe", calc.jointNames()[1].text(),
                calc.jointNames()[2].text()};
    }

    JointDirData m_rows;
    AiBridegJointDirDialog* m_dialog = nullptr;
};

} // namespace

TEST_F(JointDirDialogTest, OkOnlyAfterACalculationOfTheRowsAsTheyStand) {
    open(8);
    // One result row per joint, and 8 segments have 9 joints, both bridge ends included.
    EXPECT_EQ(m_dialog->getResultGrid()->GetNumberRows(), 9);
    fillRow(0, validRow());
    {
        AiPromptScript script(tnTest::failTest);
        script.answer(AiPrompt_Message, 5100);
        // The row is complete and valid, yet the dialog refuses it, because no calculation has
        // confirmed it.
        EXPECT_FALSE(m_dialog->acceptDialog());
        EXPECT_STREQ(script.captions().first()->text.text(), "No valid data available!");
        EXPECT_STREQ(script.shown().first()->text.text(), "Please calculate data befor accepting dialog!");
    }
    guiTest::pressButton(m_dialog, AiBridegJointDir_Calculate);
    EXPECT_EQ(m_dialog->getState(), AiBridegJointDir_Valid);
    // Column 6 lies past the six input names; the calculation fills it in the input grid itself.
    EXPECT_NE(m_dialog->getInputGrid()->GetCellValue(0, 6), "");
    EXPECT_NE(m_dialog->getResultGrid()->GetCellValue(1, 1), "");
    // An edit makes the results stale.
    editTest::typeIntoCell(m_dialog->getInputGrid(), 0, 5, m_dialog->getCalc().jointNames()[3].text());
    EXPECT_EQ(m_dialog->getState(), AiBridegJointDir_Stale);
    {
        AiPromptScript script(tnTest::failTest);
        script.answer(AiPrompt_Message, 5100);
        EXPECT_FALSE(m_dialog->acceptDialog());
    }
    guiTest::pressButton(m_dialog, AiBridegJointDir_Calculate);
    EXPECT_TRUE(m_dialog->acceptDialog());
    ASSERT_EQ(m_dialog->getJointDirData().m_count, 1);
    // The accepted data hold the edited joint name, not the one of the first calculation.
    EXPECT_STREQ(m_dialog->getJointDirData().m_records[0].m_text[5].text(), m_dialog->getCalc().jointNames()[3].text());
    EXPECT_EQ(m_dialog->getResultLines().count(-1), 9);
}

TEST_F(JointDirDialogTest, AFailedCalculationShowsItsErrorAndKeepsTheAngles) {
    open(8);
    fillRow(0, validRow());
    guiTest::pressButton(m_dialog, AiBridegJointDir_Calculate);
    const wxString before = m_dialog->getResultGrid()->GetCellValue(1, 1);
    std::vector<std::string> overlapping = validRow();
    // The same row twice covers joint indexes 1 and 2 twice. The message counts from one, so the
    // first clash, index 1, is reported as joint 2.
    fillRow(1, overlapping);
    AiPromptScript script(tnTest::failTest);
    script.answer(AiPrompt_Message, 5100);
    guiTest::pressButton(m_dialog, AiBridegJointDir_Calculate);
    EXPECT_STREQ(script.captions().first()->text.text(), "Error Occured!");
    EXPECT_STREQ(script.shown().first()->text.text(), "Ambigous input, joint 2 is to be set more than once!");
    EXPECT_EQ(m_dialog->getState(), AiBridegJointDir_Stale);
    EXPECT_EQ(m_dialog->getResultGrid()->GetCellValue(1, 1), before);
}

TEST_F(JointDirDialogTest, CellMenusOfferFacesPointsAndJoints) {
    // 15 segments: exactly 30 faces still end with "... all options".
    open(15);
    AiSetJointDirGrid* grid = m_dialog->getInputGrid();
    grid->setSize(1, -1, false);
    // With 15 segments there are 30 faces and 16 joints. Column 1 lists the control points of the
    // face in column 0, and column 6 has no names to choose from.
    const struct {
        int col;
        size_t names;
        bool allOptions;
    } cases[] = {{0, 30, true}, {1, 2, false}, {4, 16, false}, {6, 0, false}};
    // Column 1 needs a face beside it before it can list points. Index 2 is the start face of the
    // second segment.
    grid->SetCellValue(0, 0, m_dialog->getCalc().faceNames()[2].text());
    for (const auto& c : cases) {
        std::vector<AIString> names;
        grid->menuNames(0, c.col, &names);
        EXPECT_EQ(names.size(), c.names) << c.col;
        // createCellMenu() takes no arguments and builds the menu for the cell set here, so this
        // call has to come first.
        grid->setMenuCell(0, c.col);
        wxMenu* menu = grid->createCellMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->FindItem(AiSetJointDirGrid_AllOptions) != nullptr, c.allOptions) << c.col;
        EXPECT_EQ(menu->FindItem(AiSetJointDirGrid_FirstName) != nullptr, c.names > 0) << c.col;
        // The menu was neither attached to a menu bar nor shown, so the test owns it and must
        // delete it.
        delete menu;
    }
    // A name from the menu, and one through "... all options".
    {
        guiTest::MenuScript menus;
        // Name entries have consecutive ids from FirstName on, so + 1 picks the second of the two
        // points.
        menus.choose(AiSetJointDirGrid_FirstName + 1);
        guiTest::clickGridCell(grid, 0, 1, wxMOUSE_BTN_RIGHT);
        EXPECT_EQ(grid->GetCellValue(0, 1), "CPBs");
    }
    guiTest::MenuScript menus;
    // This entry leads on to a chooser, which takes the last of the 30 faces, index 29.
    menus.choose(AiSetJointDirGrid_AllOptions);
    AiPromptScript script(tnTest::failTest);
    script.answerText(AiPrompt_Choice, m_dialog->getCalc().faceNames()[29].text());
    guiTest::clickGridCell(grid, 0, 2, wxMOUSE_BTN_RIGHT);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(grid->GetCellValue(0, 2), m_dialog->getCalc().faceNames()[29].text());
    EXPECT_EQ(m_dialog->getState(), AiBridegJointDir_Stale);
}

TEST_F(JointDirDialogTest, PasteReplacesTheRowsAndPadsNarrowTables) {
    open(8);
    fillRow(0, validRow());
    guiTest::pressButton(m_dialog, AiBridegJointDir_Calculate);
    // Lines of two, one and three columns. Short lines are padded with empty cells to the grid's
    // nine columns, and the valid row filled in before is replaced.
    bridgesTest::setClipboard("a\tb\nc\nd\te\tf\n");
    guiTest::pressButton(m_dialog, AiBridegJointDir_Paste);
    AiSetJointDirGrid* grid = m_dialog->getInputGrid();
    ASSERT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(rowCells(grid, 0), (std::vector<std::string>{"a", "b", "", "", "", "", "", "", ""}));
    EXPECT_EQ(rowCells(grid, 2), (std::vector<std::string>{"d", "e", "f", "", "", "", "", "", ""}));
    EXPECT_EQ(m_dialog->getState(), AiBridegJointDir_Stale);
    {
        AiPromptScript script(tnTest::failTest);
        // A smaller number cuts rows off: three pasted rows become one.
        script.answerNumber(1);
        guiTest::pressButton(m_dialog, AiBridegJointDir_Resize);
        EXPECT_STREQ(script.captions().first()->text.text(), "Resize Rows");
    }
    EXPECT_EQ(grid->GetNumberRows(), 1);
}
