// The point and aux-line tables of the cross-section editor in real windows under Xvfb: load and store, the
// reference menu of the points grid with its chooser, message and intercept dialog, line types and pastes.
#include "ai_prompt.h"
#include "ai_wxstring.h"
#include "bridge/tn_conpoints.h"
#include "edit/ai_conpointtables.h"
#include "edit/tests/edit_test_util.h"
#include "gui_harness.h"
#include "model/tests/tn_logcapture.h"
#include "model/tests/tn_xmltest.h"
#include "model/tn_log.h"
#include "model/tn_paramtrees.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>

#include <string>
#include <vector>

namespace {

// Counts the grid callbacks, which is how a table tells its editor that the content changed. The
// names are ignored because a test needs just the number.
class Owner : public AiRemoteWindowBase {
public:
    void gridChanged(const char*) override { ++changes; }
    int changes = 0;
};

// The node must already exist, so resizeNodes comes first. Values are set as formula texts, not as
// numbers; the flags such as m_cp are left alone.
void setNode(TNConPoints& points, int i, const char* name, const char* ref, const char* fy, const char* fz) {
    TNConPointNode& node = points.m_nodes[i];
    node.m_name = name;
    node.m_refName = ref;
    node.m_alph.m_text = "0";
    node.m_fy.m_text = fy;
    node.m_fz.m_text = fz;
}

// Type 0 is the one that the table shows as "Points". As with the nodes, the line must exist
// before it is filled.
void setLine(TNConPoints& points, int i, const char* name, int type, const char* a, const char* b) {
    TNCSAuxLine& line = points.m_lines[i];
    line.m_nameLine = name;
    line.m_type = type;
    line.m_end[0].m_name = a;
    line.m_end[1].m_name = b;
    line.m_alph.m_text = "0";
    line.m_dist.m_text = "0";
}

// Gives all that saveToXml writes as one text, so a round trip is checked without naming each
// field.
std::string xmlOf(const TNConPoints& points) {
    tnxml::Doc doc("TNConPoints");
    points.saveToXml(doc.element);
    return doc.text();
}

// Walks the children depth first, so combos nested in panels are found too, in the order of the
// child lists. It appends without clearing: callers pass an empty vector.
void collectCombos(wxWindow* window, std::vector<wxComboBox*>* out) {
    for (wxWindow* child : window->GetChildren()) {
        if (wxComboBox* combo = dynamic_cast<wxComboBox*>(child))
            out->push_back(combo);
        collectCombos(child, out);
    }
}

using tnTest::column;

// Both tables work on the same m_points and m_values through pointers. A test that needs other
// data changes it before it calls pointsTable or linesTable, since these load the grid at once.
class ConPointTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_host = new wxWindow(guiTest::hostFrame(), wxID_ANY);
        m_host->SetSize(900, 500);
        // Without this flag the formula results are shown as errors, which
        // InvalidValueTreeLogsAndFailsEveryFormula checks.
        m_values.m_validParamValueTree = true;
        // P0 at the origin, P1 beside it, L0 and L1 through them crossing in X, C on a centre of gravity.
        m_points.resizeNodes(5);
        setNode(m_points, 0, "P0", "", "0", "0");
        setNode(m_points, 1, "P1", "P0", "2", "0");
        setNode(m_points, 2, "P2", "P0", "0", "2");
        // An intercept is stored in the reference text itself, as two line names joined by '#'. A
        // text that begins with '#', as the one of C below, is treated as a node.
        setNode(m_points, 3, "X", "L0#L1", "0", "0");
        setNode(m_points, 4, "C", "#cog", "0", "0");
        // One flag each on two different nodes, so that a store that mixes up flag columns or rows
        // shows in the XML.
        m_points.m_nodes[1].m_cp = 1;
        m_points.m_nodes[2].m_tp = 1;
        m_points.resizeLines(2);
        setLine(m_points, 0, "L0", 0, "P0", "P1");
        setLine(m_points, 1, "L1", 0, "P1", "P2");
    }
    void TearDown() override {
        m_host->Destroy();
        guiTest::flushEvents();
    }
    AiConPointNodeWidget* pointsTable() {
        // A child of m_host and deleted with it, so the tests never delete the tables they get.
        AiConPointNodeWidget* widget = new AiConPointNodeWidget(m_host, &m_owner, &m_points, &m_values, nullptr);
        widget->SetSize(880, 480);
        widget->loadGrid();
        return widget;
    }
    AiConPointLineWidget* linesTable() {
        AiConPointLineWidget* widget = new AiConPointLineWidget(m_host, &m_owner, &m_points, &m_values, nullptr);
        widget->SetSize(880, 480);
        widget->loadGrid();
        return widget;
    }
    // The labels of the reference menu of a row, after the grid's own entries.
    std::vector<std::string> referenceMenu(AiGrid* grid, int row) {
        guiTest::MenuScript menus;
        guiTest::clickGridCell(grid, row, 1, wxMOUSE_BTN_RIGHT);
        std::vector<std::string> labels = menus.lastLabels();
        const size_t n = labels.size();
        // A menu with fewer than four entries is returned whole. The comparison then fails with
        // its labels, instead of the range starting before the vector does.
        return n >= 4 ? std::vector<std::string>(labels.end() - 4, labels.end()) : labels;
    }
    void runReferenceCommand(AiGrid* grid, int row, int id) {
        guiTest::MenuScript menus;
        menus.choose(id);
        guiTest::clickGridCell(grid, row, 1, wxMOUSE_BTN_RIGHT);
        // If no menu opened, the queued command would never run; this tells that apart from a
        // command that does nothing.
        EXPECT_EQ(menus.shown(), 1);
    }

    TNLogCapture m_log;
    Owner m_owner;
    wxWindow* m_host = nullptr;
    TNConPoints m_points;
    TirNakParamTrees m_values;
};

} // namespace

TEST_F(ConPointTablesTest, LoadShowsRowsAndStoreKeepsTheXml) {
    // Taken before the tables exist, so loading as well as storing has to leave the points
    // untouched.
    const std::string before = xmlOf(m_points);
    AiConPointNodeWidget* nodes = pointsTable();
    AiConPointLineWidget* lines = linesTable();
    AiGrid* grid = nodes->getGrid();
    ASSERT_EQ(grid->GetNumberCols(), 11);
    ASSERT_EQ(grid->GetNumberRows(), 5);
    EXPECT_EQ(grid->GetColLabelValue(1), "Refer");
    EXPECT_EQ(grid->GetCellValue(3, 1), "L0#L1");
    EXPECT_EQ(grid->GetCellValue(1, 5), "1");
    EXPECT_EQ(grid->GetCellValue(1, 6), "0");
    // P1 refers to P0, which is at 0, and has "2" as fy and 0 otherwise, so the read-only result
    // column shows 0, 2 and 0.
    EXPECT_EQ(grid->GetCellValue(1, 10), "0 | 2 | 0");
    EXPECT_TRUE(grid->IsReadOnly(1, 10));
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 3), kAiFormulaGreen);
    EXPECT_EQ(lines->getGrid()->GetCellValue(1, 1), "Points");
    // A line's result has two parts, not three: its angle text and its distance text are both "0"
    // here.
    EXPECT_EQ(lines->getGrid()->GetCellValue(0, 6), "0 | 0");
    nodes->storeGrid();
    lines->storeGrid();
    EXPECT_EQ(xmlOf(m_points), before);
}

TEST_F(ConPointTablesTest, StoreTrimsAndReadsFlagsAndTypes) {
    AiConPointNodeWidget* nodes = pointsTable();
    AiConPointLineWidget* lines = linesTable();
    AiGrid* grid = nodes->getGrid();
    grid->SetCellValue(0, 0, "  Q ");
    grid->SetCellValue(0, 1, " P1 ");
    grid->SetCellValue(0, 3, " 1+1 ");
    // Column 8 belongs to m_sp and column 9 to m_tp. The flag is set by "1"; another text such as
    // "yes" is stored as 0 and not rejected.
    grid->SetCellValue(0, 9, "yes");
    grid->SetCellValue(0, 8, "1");
    nodes->storeGrid();
    EXPECT_STREQ(m_points.m_nodes[0].m_name.text(), "Q");
    EXPECT_STREQ(m_points.m_nodes[0].m_refName.text(), "P1");
    EXPECT_STREQ(m_points.m_nodes[0].m_fy.m_text.text(), "1+1");
    EXPECT_EQ(m_points.m_nodes[0].m_tp, 0);
    EXPECT_EQ(m_points.m_nodes[0].m_sp, 1);

    // Each text with the type it must be stored as. "bogus" comes right after "LinePoint", so its
    // 0 replaces a stored 2 and is not just a value that was never written.
    const char* types[][2] = {{"Line", "1"}, {"LinePoint", "2"}, {"bogus", "0"}, {"", "0"}};
    for (const auto& t : types) {
        lines->getGrid()->SetCellValue(0, 1, t[0]);
        lines->getGrid()->SetCellValue(0, 2, " P2 ");
        lines->storeGrid();
        EXPECT_EQ(m_points.m_lines[0].m_type, atoi(t[1])) << t[0];
        EXPECT_STREQ(m_points.m_lines[0].m_end[0].m_name.text(), "P2");
    }
}

TEST_F(ConPointTablesTest, NewLineRowsArePointsLines) {
    AiConPointLineWidget* lines = linesTable();
    AiGrid* grid = lines->getGrid();
    grid->setSize(5, -1, false);
    // Two lines were loaded, so rows 2 to 4 are new. Both bounds are included, as the check of row
    // 4 shows.
    lines->initRows(2, 4);
    EXPECT_EQ(grid->GetCellValue(2, 1), "Points");
    EXPECT_EQ(grid->GetCellValue(4, 1), "Points");
    // A type without a name of its own is shown as "unknown" and does not stop the load.
    m_points.m_lines[0].m_type = 7;
    lines->loadGrid();
    EXPECT_EQ(grid->GetCellValue(0, 1), "unknown");
}

TEST_F(ConPointTablesTest, PastesNeedTheirWidths) {
    AiConPointNodeWidget* nodes = pointsTable();
    AiConPointLineWidget* lines = linesTable();
    nodes->pasteTable("a\tb\t1\t2\t3\t1\t0\t0\t0\t1\r\n");
    EXPECT_EQ(nodes->getGrid()->GetNumberRows(), 5); // 10 columns: refused
    // Nine columns are accepted, and the paste replaces the whole table: five rows become one. The
    // empty second field is kept as a field, so "3" still lands in column 4.
    nodes->pasteTable("a\t\t1\t2\t3\t1\t0\t0\t0\r\n");
    EXPECT_EQ(nodes->getGrid()->GetNumberRows(), 1);
    EXPECT_EQ(nodes->getGrid()->GetCellValue(0, 4), "3");
    // The lines take six columns, those before the result column 6.
    lines->pasteTable("M\tLine\tP0\tP1\t0\t1\r\nN\tPoints\tP1\tP2\t0\t2\r\n");
    EXPECT_EQ(lines->getGrid()->GetNumberRows(), 2);
    EXPECT_EQ(lines->getGrid()->GetCellValue(1, 0), "N");
}

TEST_F(ConPointTablesTest, ReferenceMenuLabels) {
    AiGrid* grid = pointsTable()->getGrid();
    struct Case {
        int row;
        const char* node;
        const char* cut;
    };
    // The label tells what the reference is now. "P0" is named in the node entry, while "L0#L1" is
    // split at '#' and named in the intercept entry. "#cog" has no line name before its '#' and
    // counts as a node. Without a reference both labels are plain.
    const Case cases[] = {{0, "Set node", "Set line intercept"},
                          {1, "Set node ('P0')", "Set line intercept"},
                          {3, "Set node", "Set line intercept ('L0' and 'L1')"},
                          {4, "Set node ('#cog')", "Set line intercept"}};
    for (const Case& c : cases)
        EXPECT_EQ(referenceMenu(grid, c.row), (std::vector<std::string>{"-", "Clear reference", c.node, c.cut}))
            << c.row;
    // Other columns have no reference entries.
    guiTest::MenuScript menus;
    guiTest::clickGridCell(grid, 1, 0, wxMOUSE_BTN_RIGHT);
    for (const std::string& label : menus.lastLabels())
        EXPECT_EQ(label.find("reference"), std::string::npos);
}

TEST_F(ConPointTablesTest, ClearAndSetNode) {
    AiGrid* grid = pointsTable()->getGrid();
    // Clearing a reference is an edit, so the owner hears of it once.
    runReferenceCommand(grid, 1, AiConPoint_ClearRef);
    EXPECT_EQ(grid->GetCellValue(1, 1), "");
    EXPECT_EQ(m_owner.changes, 1);
    {
        AiPromptScript script(tnTest::failTest);
        script.answerText(AiPrompt_Choice, "P2");
        runReferenceCommand(grid, 1, AiConPoint_SetNode);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_EQ(grid->GetCellValue(1, 1), "P2");
    // Only blank names elsewhere: the chooser has nothing to offer and nothing changes.
    for (int r = 0; r < grid->GetNumberRows(); r++)
        if (r != 1)
            grid->SetCellValue(r, 0, "  ");
    {
        // Row 1 still has its own name P1, yet nothing is offered: a point cannot be chosen as its
        // own reference. The blanks were set in the grid alone, so the chooser takes its names
        // from there and not from m_points.
        AiPromptScript script(tnTest::failTest);
        script.answer(AiPrompt_Message, 5100);
        runReferenceCommand(grid, 1, AiConPoint_SetNode);
        EXPECT_EQ(script.remaining(), 0);
        // The tail is null when nothing was shown, so it is checked before it is read.
        ASSERT_TRUE(script.shown().tail);
        EXPECT_STREQ(script.shown().tail->text.text(), "No valid item available");
    }
    EXPECT_EQ(grid->GetCellValue(1, 1), "P2");
}

TEST_F(ConPointTablesTest, InterceptNeedsTwoStoredLines) {
    // Reduced before the table is built; an intercept needs two lines, so the command has to end
    // in the message and leave the reference P0 as it is.
    m_points.resizeLines(1);
    setLine(m_points, 0, "L0", 0, "P0", "P1");
    AiGrid* grid = pointsTable()->getGrid();
    AiPromptScript script(tnTest::failTest);
    script.answer(AiPrompt_Message, 5100);
    runReferenceCommand(grid, 1, AiConPoint_SetIntercept);
    EXPECT_EQ(script.remaining(), 0);
    ASSERT_TRUE(script.shown().tail);
    EXPECT_STREQ(script.shown().tail->text.text(), "Please provide at least 2 lines to intercept!");
    EXPECT_EQ(grid->GetCellValue(1, 1), "P0");
}

TEST_F(ConPointTablesTest, InterceptDialogRefusesOneLineTwice) {
    AiGrid* grid = pointsTable()->getGrid();
    AiPromptScript script(tnTest::failTest);
    // One answer for the one refusal expected. A second message would find no answer left.
    script.answer(AiPrompt_Message, 5100);
    // The two line combos in layout order: "line1" first.
    auto select = [](wxDialog& dialog, const char* name, int index) {
        std::vector<wxComboBox*> combos;
        collectCombos(&dialog, &combos);
        ASSERT_EQ(combos.size(), 2u);
        guiTest::selectComboItem(combos[std::string(name) == "line1" ? 0 : 1], index);
    };
    guiTest::driveModal({[&](wxDialog& dialog) {
                            // Index 1 is L1 in both combos, so the first attempt is refused. The
                            // message is checked within the step, while the dialog is still open,
                            // and then index 0 in the second combo gives L0.
                            EXPECT_EQ(dialog.GetTitle(), "Select lines to intercept");
                            select(dialog, "line1", 1);
                            select(dialog, "line2", 1);
                            guiTest::pressButton(&dialog, 5100); // same line: stays open
                            EXPECT_EQ(script.shown().tail ? std::string(script.shown().tail->text.text()) : "",
                                      "Please select two different lines!");
                            select(dialog, "line2", 0);
                            guiTest::pressButton(&dialog, 5100);
                        }},
                        [&] { runReferenceCommand(grid, 1, AiConPoint_SetIntercept); });
    // The order of the combos is the order in the text: L1 from the first, then L0.
    EXPECT_EQ(grid->GetCellValue(1, 1), "L1#L0");
}

TEST_F(ConPointTablesTest, InvalidValueTreeLogsAndFailsEveryFormula) {
    // Set before the tables are built, because they resolve their formulas while loading. Even the
    // plain "0" of the origin then gives an error in each part of the result.
    m_values.m_validParamValueTree = false;
    AiConPointNodeWidget* nodes = pointsTable();
    AiConPointLineWidget* lines = linesTable();
    EXPECT_EQ(nodes->getGrid()->GetCellValue(0, 10), "error | error | error");
    EXPECT_EQ(lines->getGrid()->GetCellValue(0, 6), "error | error");
    EXPECT_TRUE(m_log.has(TNLogLevel_Error, "AiConPointNodeWidget::resolveAndLogErrors invalid paramValueTree!"));
}

TEST_F(ConPointTablesTest, ResizedAndInsertedLineRowsArePointsLines) {
    // All three lines get type 1, shown as "Line", so a "Points" in the column can come from
    // nothing but a new row.
    m_points.resizeLines(3);
    for (int i = 0; i < 3; i++)
        setLine(m_points, i, i == 2 ? "L2" : i ? "L1" : "L0", 1, "P0", "P1");
    AiConPointLineWidget* lines = linesTable();
    AiGrid* grid = lines->getGrid();
    {
        AiPromptScript script(tnTest::failTest);
        // From 3 to 5 rows: rows 3 and 4 are new and start as "Points", the old ones keep their
        // type.
        script.answerNumber(5);
        guiTest::pressButton(lines, AiFormula_Resize);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"Line", "Line", "Line", "Points", "Points"}));
    guiTest::MenuScript menus;
    // Inserting at the label of row 1 puts the new row there and moves the former rows 1 to 4
    // down, giving six.
    menus.choose(AiGridMenu_InsertRow);
    guiTest::clickGridLabel(grid, 1, -1, wxMOUSE_BTN_RIGHT);
    EXPECT_EQ(column(grid, 1), (std::vector<std::string>{"Line", "Points", "Line", "Line", "Points", "Points"}));
}

TEST_F(ConPointTablesTest, InterceptOffersLinesOnlyOnceStored) {
    m_points.resizeLines(1);
    setLine(m_points, 0, "L0", 0, "P0", "P1");
    AiConPointNodeWidget* nodes = pointsTable();
    AiConPointLineWidget* lines = linesTable();
    // The paste fills the grid with two lines, but m_points still has one. The intercept command
    // of the other table looks at the stored lines, so it refuses at first.
    lines->pasteTable("L0\tPoints\tP0\tP1\t0\t0\r\nL9\tPoints\tP1\tP2\t0\t0\r\n");
    {
        AiPromptScript script(tnTest::failTest);
        script.answer(AiPrompt_Message, 5100);
        runReferenceCommand(nodes->getGrid(), 1, AiConPoint_SetIntercept);
        EXPECT_EQ(script.remaining(), 0); // one stored line: refused
    }
    // Resolving stores the grid of the lines first, and from then on L9 is known to the points
    // table too.
    guiTest::pressButton(lines, AiFormula_Resolve);
    std::vector<std::string> offered;
    guiTest::driveModal({[&](wxDialog& dialog) {
                            std::vector<wxComboBox*> combos;
                            collectCombos(&dialog, &combos);
                            ASSERT_EQ(combos.size(), 2u);
                            // Read from the first combo while the dialog is open, since its
                            // windows are gone after the loop. The expected order is that of the
                            // stored lines.
                            for (unsigned i = 0; i < combos[0]->GetCount(); i++)
                                offered.push_back(combos[0]->GetString(i).ToStdString());
                            guiTest::pressButton(&dialog, 5101);
                        }},
                        [&] { runReferenceCommand(nodes->getGrid(), 1, AiConPoint_SetIntercept); });
    EXPECT_EQ(offered, (std::vector<std::string>{"L0", "L9"}));
    EXPECT_EQ(nodes->getGrid()->GetCellValue(1, 1), "P0"); // Cancel changes nothing
}
