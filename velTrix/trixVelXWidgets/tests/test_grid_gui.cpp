// Grids, their editors, the table dialog and the item lists on a display (Xvfb), driven by real mouse, key,
// menu and clipboard events; the owner window records every notification.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <X11/keysym.h>

#include "ai_grid.h"
#include "ai_griddialog.h"
#include "ai_grideditors.h"
#include "ai_itemslist.h"
#include "ai_modaldialog.h"
#include "ai_prompt.h"
#include "gui_fit.h"
#include "gui_harness.h"

namespace {

// Comparing two of these checks the order of the notifications as well as their content.
typedef std::vector<std::string> Log;

// Passed to the prompt scripts as their complaint handler: the complaint is added as a failure
// that does not stop the test.
void failPrompt(const char* text) {
    ADD_FAILURE() << text;
}

std::string cellText(int row, int col) {
    return std::to_string(row) + "," + std::to_string(col);
}

// A window owning grids; it writes every notification into its log.
class Owner : public wxFrame, public AiGridRemoteWindowBase {
public:
    Owner() : wxFrame(guiTest::hostFrame(), wxID_ANY, "Grid owner", wxPoint(0, 0), wxSize(700, 500)) {}

    void gridChanged(const char* name) override { add(std::string("changed ") + name); }
    void gridRowsChanged(const char* name) override { add(std::string("rows ") + name); }
    // Off unless a test asks for it, so that the expected logs need not list every cursor move.
    void gridCellSelected(const char* name, int row, int col) override {
        if (logSelections)
            add("selected " + cellText(row, col));
    }
    void gridCheckCellToggled(const char* name, int row, int col, bool state) override {
        add("toggled " + cellText(row, col) + (state ? " 1" : " 0"));
    }
    void gridDoubleCellChanged(const char* name, int row, int col, double value) override {
        // The format %g drops trailing zeros, so a cell text such as "2.50000" and the number 2.5
        // give the same log line.
        add("double " + wxString::Format("%g", value).ToStdString());
    }
    void gridIntCellChanged(const char* name, int row, int col, int value) override {
        add("int " + std::to_string(value));
    }
    void gridComboCellChanged(const char* name, int row, int col, int index) override {
        add("index " + std::to_string(index));
    }
    void gridComboCellTextChanged(const char* name, int row, int col, const wxString& text) override {
        add("text " + text.ToStdString());
    }
    // The result tells the grid whether the owner has dealt with the click. With handleLabels set,
    // the grid leaves its selection alone; otherwise it goes on to select the column or row.
    bool gridColLabelClicked(const char* name, int col) override {
        add("col label " + std::to_string(col));
        return handleLabels;
    }
    bool gridRowLabelClicked(const char* name, int row) override {
        add("row label " + std::to_string(row));
        return handleLabels;
    }
    bool gridColLabelDClicked(const char* name, int col) override {
        add("col label twice " + std::to_string(col));
        return handleLabels;
    }
    bool gridRowLabelDClicked(const char* name, int row) override {
        add("row label twice " + std::to_string(row));
        return handleLabels;
    }

    void add(const std::string& line) { log.push_back(line); }
    // Hands over the log and leaves an empty one, so each check sees just what happened since the
    // call before it. Tests also call it without using the result, to drop the noise of their
    // preparation.
    Log take() {
        Log taken;
        taken.swap(log);
        return taken;
    }

    Log log;
    bool logSelections = false;
    bool handleLabels = false;
};

// A derived grid that records the hooks the grid calls.
class ProbeGrid : public AiGrid {
public:
    // The owner is both the parent window and the receiver of the notifications. The name "G" is
    // what comes back in log lines such as "rows G".
    ProbeGrid(Owner* owner, int rows, int cols) : AiGrid(owner, wxID_ANY, owner, rows, cols, "G") {}

    // The hooks write into the owner's log and not into one of their own. That way a test can pin
    // down the order between a hook of the grid and a notification to its window, for example
    // "inserted 1..1" before "rows G".
    void dataChanged() override { owner()->add("data"); }
    void rowsInserted(int first, int last) override {
        owner()->add("inserted " + std::to_string(first) + ".." + std::to_string(last));
    }
    void colsChanged() override { owner()->add("cols"); }
    void appendCellMenuItems(wxMenu* menu) override {
        if (extraItem)
            menu->Append(AiGridMenu_FirstDerived, "Extra");
    }
    // Returning false passes the command on to the grid's own handling, so the built-in entries
    // keep working in the derived grid.
    bool handleMenuCommand(wxCommandEvent& event) override {
        if (event.GetId() != AiGridMenu_FirstDerived)
            return false;
        owner()->add("extra");
        return true;
    }

    // The cast holds because the constructor accepts nothing but an Owner.
    Owner* owner() { return static_cast<Owner*>(getOwner()); }
    bool extraItem = false;
};

// Gives each test a fresh, shown and focused grid of 4 rows and 3 columns in its own window. The
// log is emptied at the end of the set-up, so expected logs begin with the test's own actions.
// Both pointers belong to wx: the frame takes the grid with it when it goes.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = new Owner;
        grid = new ProbeGrid(owner, 4, 3);
        setupAiGrid(grid, true, true, false);
        owner->Show();
        grid->SetFocus();
        guiTest::flushEvents();
        owner->take();
    }
    void TearDown() override {
        owner->Destroy();
        // Destroying a frame is put off until the event loop is idle. Running the pending events
        // here finishes it before the next test opens its window.
        guiTest::flushEvents();
    }

    // Rows as "a|b|c".
    void fill(const std::vector<std::string>& rows) {
        // Rows and cells that are not mentioned keep their text, so a test that needs a clean grid
        // has to pass "||" for them. Setting values this way leaves no entry in the log, which is
        // why many tests fill first and need no take() afterwards.
        for (size_t r = 0; r < rows.size(); r++) {
            // The third argument switches off wxSplit's escape character, so a backslash in a cell
            // would be kept as it is.
            wxArrayString cells = wxSplit(wxString::FromUTF8(rows[r]), '|', 0);
            for (size_t c = 0; c < cells.size(); c++)
                grid->SetCellValue(static_cast<int>(r), static_cast<int>(c), cells[c]);
        }
    }
    // The inverse of fill(), but for the whole grid: the result has one string a row, empty rows
    // included. A grid of 4 rows filled with two lines therefore compares with "||" twice at the
    // end.
    std::vector<std::string> cells() const {
        std::vector<std::string> rows;
        for (int r = 0; r < grid->GetNumberRows(); r++) {
            std::string line;
            for (int c = 0; c < grid->GetNumberCols(); c++)
                line += (c ? "|" : "") + std::string(grid->GetCellValue(r, c).utf8_str());
            rows.push_back(line);
        }
        return rows;
    }
    // Sends the menu command straight to the grid without opening a menu. The row and column it
    // acts on are those of the last setMenuCell, so that call has to come first where the position
    // matters.
    void command(int id) { guiTest::sendCommand(grid, id); }

    Owner* owner = nullptr;
    ProbeGrid* grid = nullptr;
};

typedef std::vector<std::string> Rows;

// ---- context menus ---------------------------------------------------------------------------------------------

TEST_F(GridTest, MenusOfferWhatTheGridAllows) {
    // The cases run one after another on the same grid. Every setting a case depends on is
    // therefore set again in the loop, not just the one that differs.
    struct Case {
        const char* where;
        int row, col; // the clicked label (-1) or cell
        bool readOnly, colMenu, extra;
        Log labels;
    } cases[] = {
        {"cell", 1, 1, false, false, true, {"Select All", "Copy", "Copy Table to Clipboard", "Paste", "Extra"}},
        {"cell read-only", 1, 1, true, false, false, {"Select All", "Copy", "Copy Table to Clipboard"}},
        {"column label", -1, 1, false, true, false, {"Fit size", "-", "Edit label", "-", "Insert", "Delete"}},
        {"column label read-only", -1, 1, true, false, false, {"Fit size"}},
        {"row label", 2, -1, false, false, false, {"Insert one row", "Insert rows", "Append one row", "Delete"}},
        {"corner", -1, -1, false, false, false, {"Insert one row", "Insert rows", "Append one row"}},
    };
    for (const Case& c : cases) {
        if (c.readOnly) {
            setupAiGridReadOnly(grid);
        } else {
            setupAiGrid(grid, true, true, false);
            // A read-only case before this one has switched editing off, so it is switched on
            // again together with the set-up.
            grid->EnableEditing(true);
        }
        grid->m_colMenu = c.colMenu;
        grid->extraItem = c.extra;
        // Made anew for each case, so shown() counts the menus of this click alone.
        guiTest::MenuScript menus;
        if (c.row >= 0 && c.col >= 0)
            guiTest::clickGridCell(grid, c.row, c.col, wxMOUSE_BTN_RIGHT);
        else
            guiTest::clickGridLabel(grid, c.row, c.col, wxMOUSE_BTN_RIGHT);
        EXPECT_EQ(menus.shown(), 1) << c.where;
        EXPECT_EQ(menus.lastLabels(), c.labels) << c.where;
        // The clicked position outlives the menu. The commands read it later, and a label is
        // stored as -1 in the direction it does not belong to.
        EXPECT_EQ(grid->getMenuRow(), c.row) << c.where;
        EXPECT_EQ(grid->getMenuCol(), c.col) << c.where;
    }
    // A read-only grid shows no row menu at all.
    setupAiGridReadOnly(grid);
    guiTest::MenuScript menus;
    guiTest::clickGridLabel(grid, 1, -1, wxMOUSE_BTN_RIGHT);
    // Compare the column label, which in a read-only grid still offers "Fit size": there the menu
    // is shorter, while for rows nothing is left to offer.
    EXPECT_EQ(menus.shown(), 0);

    // A derived grid's entry reaches its handler first.
    grid->EnableEditing(true);
    grid->extraItem = true;
    menus.choose(AiGridMenu_FirstDerived);
    guiTest::clickGridCell(grid, 0, 0, wxMOUSE_BTN_RIGHT);
    // The handler returned true, and no other entry follows in the log.
    EXPECT_EQ(owner->take(), (Log{"extra"}));
}

TEST_F(GridTest, RightClickKeepsASelectionItFallsIn) {
    // The block covers rows 0 to 2 and columns 0 to 1. A right click at 1,1 lies inside and leaves
    // it, so the menu can act on the block; one at 3,2 lies outside and makes that cell the
    // selection.
    grid->SelectBlock(0, 0, 2, 1);
    guiTest::MenuScript menus;
    guiTest::clickGridCell(grid, 1, 1, wxMOUSE_BTN_RIGHT);
    AiGridRange inside = grid->selectionRange();
    EXPECT_EQ((std::vector<int>{inside.top, inside.bottom, inside.left, inside.right}), (std::vector<int>{0, 2, 0, 1}));
    guiTest::clickGridCell(grid, 3, 2, wxMOUSE_BTN_RIGHT);
    AiGridRange outside = grid->selectionRange();
    EXPECT_EQ((std::vector<int>{outside.top, outside.bottom, outside.left, outside.right}),
              (std::vector<int>{3, 3, 2, 2}));
}

TEST_F(GridTest, RowCommandsInsertAppendAndDelete) {
    fill({"a", "b", "c", "d"});
    // Row 1 is the clicked row, so the new row takes index 1 and "b" moves down to 2. The hook of
    // the grid comes before the notification to the window.
    grid->setMenuCell(1, -1);
    command(AiGridMenu_InsertRow);
    EXPECT_EQ(cells(), (Rows{"a||", "||", "b||", "c||", "d||"}));
    EXPECT_EQ(owner->take(), (Log{"inserted 1..1", "rows G"}));

    grid->setMenuCell(9, -1); // beyond the table: clamped to the last row
    command(AiGridMenu_AppendRow);
    // The grid had five rows after the insertion, so row 9 is cut to 4 and the new row gets index
    // 5, behind "d".
    EXPECT_EQ(grid->GetNumberRows(), 6);
    EXPECT_EQ(grid->GetCellValue(4, 0), "d");
    EXPECT_EQ(owner->take(), (Log{"inserted 5..5", "rows G"}));

    {
        AiPromptScript script(failPrompt);
        // The answers are used up in the order they were queued, one for each prompt: 3 with OK, a
        // cancel, and 0 with OK. The three commands below must stay in step with them.
        script.answerNumber(3).answer(AiPrompt_Integer, 5101).answerNumber(0);
        grid->setMenuCell(0, -1);
        command(AiGridMenu_InsertRows);
        command(AiGridMenu_InsertRows); // cancelled
        command(AiGridMenu_InsertRows); // a count below 1 typed and OK pressed
        EXPECT_STREQ(script.captions().first()->text.text(), "Insert rows");
        EXPECT_STREQ(script.shown().first()->text.text(), "Number of rows to insert");
    }
    // Six rows and three new ones. The cancelled prompt and the count of 0 added nothing, and the
    // log shows a single insertion for the three rows together.
    EXPECT_EQ(grid->GetNumberRows(), 9);
    EXPECT_EQ(grid->GetCellValue(3, 0), "a");
    EXPECT_EQ(owner->take(), (Log{"inserted 0..2", "rows G"}));

    grid->setMenuCell(3, -1);
    command(AiGridMenu_DeleteRow);
    grid->setMenuCell(-1, -1); // the corner: no row to delete
    command(AiGridMenu_DeleteRow);
    EXPECT_EQ(grid->GetNumberRows(), 8);
    // Row 3 held "a". After the deletion the empty row that followed it has moved up. The single
    // log entry shows that the command at the corner neither deleted nor reported anything.
    EXPECT_EQ(grid->GetCellValue(3, 0), "");
    EXPECT_EQ(owner->take(), (Log{"rows G"}));
}

// With no rows there is nothing to insert before or append after. Both commands must still report
// the real index of the new row, 0, and not one worked out from the menu row of -1.
TEST_F(GridTest, RowCommandsOnAnEmptyGridReportTheRowTheyInsert) {
    struct Case {
        int id;
        Log log;
    } cases[] = {{AiGridMenu_InsertRow, {"inserted 0..0", "rows G"}},
                 {AiGridMenu_AppendRow, {"inserted 0..0", "rows G"}}};
    for (const Case& c : cases) {
        // A size of -1 leaves that direction as it is, and the last argument keeps the change
        // quiet, so the log starts with the command.
        AiGrid::setSize(grid, 0, -1, false);
        grid->setMenuCell(-1, -1);
        command(c.id);
        EXPECT_EQ(grid->GetNumberRows(), 1) << c.id;
        EXPECT_EQ(owner->take(), c.log) << c.id;
    }
}

TEST_F(GridTest, ColumnCommandsAndLabelEditing) {
    grid->SetColLabelValue(0, "X");
    grid->SetColLabelValue(1, "Y");
    fill({"x|y|z"});
    // A new column goes behind the clicked one, unlike a row, which goes before it. Column 0 keeps
    // "X" and "x", the new column 1 is empty, and "y" moves on to 2.
    grid->setMenuCell(-1, 0);
    command(AiGridMenu_InsertCol);
    EXPECT_EQ(grid->GetNumberCols(), 4);
    EXPECT_EQ(grid->GetColLabelValue(0), "X");
    EXPECT_EQ(grid->GetCellValue(0, 1), "");
    EXPECT_EQ(grid->GetCellValue(0, 2), "y");
    EXPECT_EQ(owner->take(), (Log{"rows G", "cols"}));

    grid->setMenuCell(-1, 2);
    // Column 2 is where "y" went after the insertion. One pair of log entries for the three
    // commands shows that the deletion outside the grid and the fitting of the size are not
    // reported.
    command(AiGridMenu_DeleteCol);
    grid->setMenuCell(-1, 7); // outside: ignored
    command(AiGridMenu_DeleteCol);
    command(AiGridMenu_FitSize);
    EXPECT_EQ(grid->GetNumberCols(), 3);
    EXPECT_EQ(owner->take(), (Log{"rows G", "cols"}));

    AiPromptScript script(failPrompt);
    // The second command gets the cancelling answer, so the label stays "Station" and "changed G"
    // appears once.
    script.answerText(AiPrompt_Text, "Station").answer(AiPrompt_Text, 5101);
    grid->setMenuCell(-1, 0);
    command(AiGridMenu_EditLabel);
    command(AiGridMenu_EditLabel);
    EXPECT_EQ(grid->GetColLabelValue(0), "Station");
    EXPECT_STREQ(script.captions().first()->text.text(), "Text input");
    EXPECT_EQ(owner->take(), (Log{"changed G"})); // reported whatever the grid's reporting flag says
}

// ---- check cells ---------------------------------------------------------------------------------------------------

TEST_F(GridTest, OneClickTogglesEditableCheckCells) {
    // Column 1 becomes a check column as a whole, and the cell at 3,2 is made one on its own. Cell
    // 2,1 is then locked, which leaves one cell of each sort for the table of cases.
    AiGrid::setCheckColumn(grid, 1, new AiGridCheckCellEditor(owner, "G", "skip"));
    grid->addCheckCell(3, 2);
    grid->SetReadOnly(2, 1);
    fill({"|1|", "||", "|0|"});
    grid->m_reportEdits = true;
    struct Case {
        const char* what;
        int row, col;
        const char* after;
        Log log;
    } cases[] = {
        {"checked cell", 0, 1, "0", {"toggled 0,1 0", "changed G", "data"}},
        {"empty cell", 1, 1, "1", {"toggled 1,1 1", "changed G", "data"}},
        {"read-only cell", 2, 1, "0", {}},
        {"single check cell", 3, 2, "1", {"toggled 3,2 1", "changed G", "data"}},
        {"plain cell", 3, 0, "", {}},
    };
    for (const Case& c : cases) {
        // The cursor goes back to 0,0 so that each click lands on a cell that is not the current
        // one. A click on the current cell takes another way, through its editor, and reports in
        // another form; a later test covers it.
        grid->SetGridCursor(0, 0);
        owner->take();
        guiTest::clickGridCell(grid, c.row, c.col);
        EXPECT_EQ(grid->GetCellValue(c.row, c.col), c.after) << c.what;
        EXPECT_EQ(owner->take(), c.log) << c.what;
        EXPECT_EQ(grid->GetGridCursorRow(), c.row) << c.what; // the cursor moves in every case
    }

    // A listing (editing off) neither toggles nor reports.
    grid->EnableEditing(false);
    grid->SetGridCursor(0, 0);
    owner->take();
    // Clicked twice on purpose: the first click moves the cursor there, the second meets the
    // current cell, and the space key is the third way to toggle. The "1" is what the "empty cell"
    // case above left behind.
    guiTest::clickGridCell(grid, 1, 1);
    guiTest::clickGridCell(grid, 1, 1);
    guiTest::pressGridKey(grid, ' ');
    EXPECT_EQ(grid->GetCellValue(1, 1), "1");
    EXPECT_EQ(owner->take(), Log{});
}

// A check column's boxes are drawn from pictures kept for each state: each cell shows its own value, and again after
// its value changes.
TEST_F(GridTest, CheckCellsShowTheirValue) {
    AiGrid::setCheckColumn(grid, 1, new AiGridCheckCellEditor(owner, "G", "skip"));
    fill({"|1|", "|0|", "|1|"});
    // The raw RGB bytes of one cell as a string, three bytes a pixel, so == compares whole
    // pictures. The rows and the two screenshots have to agree in cell size for this to work.
    auto cellPixels = [&](const wxImage& shot, int row) {
        const wxImage part = shot.GetSubImage(grid->CellToRect(row, 1));
        return std::string(reinterpret_cast<const char*>(part.GetData()),
                           static_cast<size_t>(part.GetWidth() * part.GetHeight() * 3));
    };
    grid->ForceRefresh();
    const wxImage before = guiTest::saveScreenshot(grid->GetGridWindow(), "grid_check_cells.png");
    ASSERT_TRUE(before.IsOk());
    // Equal values must look the same and different ones must not. Without the second check, cells
    // that draw no box at all would pass.
    EXPECT_EQ(cellPixels(before, 0), cellPixels(before, 2));
    EXPECT_NE(cellPixels(before, 0), cellPixels(before, 1));
    grid->SetCellValue(0, 1, "0");
    grid->SetCellValue(1, 1, "1");
    grid->ForceRefresh();
    const wxImage after = guiTest::saveScreenshot(grid->GetGridWindow(), "grid_check_cells_changed.png");
    ASSERT_TRUE(after.IsOk());
    // The new pictures are held against those of other rows from before the change. A cell that
    // went on showing its old picture would match its own earlier row and fail here.
    EXPECT_EQ(cellPixels(after, 0), cellPixels(before, 1));
    EXPECT_EQ(cellPixels(after, 1), cellPixels(before, 2));
}

TEST_F(GridTest, TheCurrentCheckCellTogglesThroughItsEditor) {
    AiGrid::setCheckColumn(grid, 1, new AiGridCheckCellEditor(owner, "G", "skip"));
    fill({"|1|", "|x|"});
    // Placing the cursor first makes this the current cell, so the click below goes through the
    // cell's editor.
    grid->SetGridCursor(0, 1);
    owner->take();
    // A click: the owner hears the toggle before the cell is written.
    guiTest::clickGridCell(grid, 0, 1);
    EXPECT_EQ(grid->GetCellValue(0, 1), "0");
    EXPECT_FALSE(grid->IsCellEditControlShown());
    // The toggle stands before "data" here, and there is no "changed G"; unlike the one-click
    // test, this one leaves m_reportEdits off.
    EXPECT_EQ(owner->take(), (Log{"toggled 0,1 0", "data"}));

    // Keys: the cell is written first. '+' and '-' set the state whatever it was.
    struct Case {
        // The cases build on each other, starting from the "0" the click left. Space gives 1, '+'
        // on a 1 changes nothing, '-' gives 0, and a second '-' again changes nothing. The toggle
        // is reported for each key, while "data" appears just when the cell's text changes.
        int key;
        const char* after;
        Log log;
    } keys[] = {{' ', "1", {"data", "toggled 0,1 1"}},
                {'+', "1", {"toggled 0,1 1"}},
                {'-', "0", {"data", "toggled 0,1 0"}},
                {'-', "0", {"toggled 0,1 0"}}};
    for (const Case& c : keys) {
        guiTest::pressGridKey(grid, c.key);
        EXPECT_EQ(grid->GetCellValue(0, 1), c.after) << static_cast<char>(c.key);
        EXPECT_EQ(owner->take(), c.log) << static_cast<char>(c.key);
    }

    // A text other than "1" and "0" reads as unchecked.
    grid->SetGridCursor(1, 1);
    guiTest::pressGridKey(grid, ' ');
    EXPECT_EQ(grid->GetCellValue(1, 1), "1");
}

// ---- keys -----------------------------------------------------------------------------------------------------------

TEST_F(GridTest, DeleteClearsEditableCellsOnceAndReports) {
    fill({"a|b|c", "d|e|f"});
    grid->SetReadOnly(0, 1);
    // The block holds "a", "b", "d" and "e", with "b" locked. The locked cell keeps its text
    // without stopping the others.
    grid->SelectBlock(0, 0, 1, 1);
    EXPECT_TRUE(guiTest::pressGridKey(grid, WXK_DELETE));
    EXPECT_EQ(cells(), (Rows{"|b|c", "||f", "||", "||"}));
    // One report for the whole block, not one for each cleared cell.
    EXPECT_EQ(owner->take(), (Log{"changed G", "data"}));
}

// Held down, Delete clears once: a second key-down of the key with no key-up between is a repeat and goes to wx,
// which leaves the cells alone. A key that went up, or went down before the focus moved away, presses afresh.
TEST_F(GridTest, HeldDeleteClearsOnce) {
    wxWindow* window = grid->GetGridWindow();
    // Each case presses Delete, does something, refills the cells and presses Delete again. Cell
    // 1,0 then tells whether the second press counted: it is empty after a fresh press and "d"
    // after a repeat.
    struct Case {
        const char* between;
        std::function<void()> act;
        bool clears;
    } cases[] = {
        {"nothing", [] {}, false},
        {"key-up", [&] { guiTest::keyUp(window, WXK_DELETE); }, true},
        {"focus moved away", [&] { guiTest::loseFocus(window); }, true},
        {"a menu opened",
         [&] {
             wxMenuEvent open(wxEVT_MENU_OPEN);
             grid->GetEventHandler()->ProcessEvent(open);
         },
         true},
    };
    for (const Case& c : cases) {
        fill({"a|b|c", "d|e|f"});
        grid->SelectBlock(0, 0, 1, 1);
        EXPECT_TRUE(guiTest::pressKey(window, WXK_DELETE)) << c.between;
        EXPECT_EQ(grid->GetCellValue(1, 0), "") << c.between;
        EXPECT_EQ(owner->take(), (Log{"changed G", "data"})) << c.between;

        c.act();
        fill({"a|b|c", "d|e|f"});
        grid->SelectBlock(0, 0, 1, 1);
        guiTest::pressKey(window, WXK_DELETE);
        EXPECT_EQ(grid->GetCellValue(1, 0), c.clears ? "" : "d") << c.between;
        EXPECT_EQ(owner->take(), c.clears ? (Log{"changed G", "data"}) : Log{}) << c.between;
        // Ends the last press of the case. Without this the key would still count as held, and the
        // first press of the next case would be taken for a repeat.
        guiTest::keyUp(window, WXK_DELETE);
    }
}

// Keys from the display's keyboard, through GTK: typed text reaches the cell whole, a letter typed twice included,
// and Delete pressed twice clears twice.
TEST_F(GridTest, KeyboardTypesIntoCellsAndDeleteClearsEachPress) {
    // The keys go to the inner window that draws the cells, since that is the one holding the
    // focus, not the grid around it.
    wxWindow* window = grid->GetGridWindow();
    grid->SetGridCursor(1, 1);
    // The text has doubled characters, "ll" and "11". A rule against repeated key-downs that
    // reached too far would swallow the second of each pair.
    guiTest::keyboardType(window, "all 11");
    guiTest::keyboardDown(window, XK_Return);
    guiTest::keyboardUp(window, XK_Return);
    EXPECT_EQ(grid->GetCellValue(1, 1), "all 11");
    // Drops what the typing reported, so that the loop can compare complete logs.
    owner->take();

    for (int press = 0; press < 2; press++) {
        fill({"a|b|c", "d|e|f"});
        grid->SelectBlock(0, 0, 1, 1);
        guiTest::keyboardDown(window, XK_Delete);
        guiTest::keyboardUp(window, XK_Delete);
        EXPECT_EQ(cells(), (Rows{"||c", "||f", "||", "||"})) << press;
        EXPECT_EQ(owner->take(), (Log{"changed G", "data"})) << press;
    }
}

// A dialog that takes Escape as Cancel around a grid: Escape in a cell editor ends that edit only, the dialog and
// the edits made before stay; Escape with no edit open still cancels the dialog. Tab at the end of a row goes on
// to the dialog's next control.
TEST(GridInDialogTest, EscapeInACellEndsThatEditOnlyAndTabLeavesAtTheRowsEnd) {
    // A shown parent, which takes the focus back when the dialog closes.
    wxFrame* parent = new wxFrame(guiTest::hostFrame(), wxID_ANY, "Parent", wxPoint(0, 0), wxSize(300, 200));
    // It has to be visible before the dialog opens, because key-ups are later sent to it whether
    // the dialog is still there or not.
    parent->Show();
    auto* dialog = new wxDialog(parent, wxID_ANY, "Grid dialog");
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    AiGrid* grid = new AiGrid(dialog, nullptr, wxID_ANY, 2, 2, "G");
    // This grid has no owner window to tell, which the edits below must cope with.
    setupAiGrid(grid, false, false, false);
    grid->SetCellValue(1, 0, "old");
    sizer->Add(grid, 1, wxEXPAND);
    sizer->Add(dialog->CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND);
    dialog->SetSizerAndFit(sizer);
    // A full press, down and up, on the same window. The Escape keys do not use it, as the window
    // that got the key-down may be gone before the key-up.
    auto key = [](wxWindow* window, unsigned long keysym) {
        guiTest::keyboardDown(window, keysym);
        guiTest::keyboardUp(window, keysym);
    };
    // Return stores "kept" in row 0 and moves the cursor down to row 1. The second text is
    // therefore typed over "old" in cell 1,0, and that edit is the one Escape has to throw away.
    const guiTest::Step editAndEscape = [&](wxDialog&) {
        guiTest::flushEvents();
        grid->SetFocus();
        grid->SetGridCursor(0, 0);
        guiTest::keyboardType(grid->GetGridWindow(), "kept");
        key(grid->GetGridWindow(), XK_Return);
        guiTest::keyboardType(grid->GetGridWindow(), "drop");
        ASSERT_TRUE(grid->IsCellEditControlShown());
        // Key-ups go to the parent, which is there whether the dialog closed or not.
        guiTest::keyboardDown(guiTest::gridEditorControl(grid), XK_Escape);
        guiTest::keyboardUp(parent, XK_Escape);
    };
    // That this step finds the dialog open is part of the check: the Escape before it closed the
    // editor and nothing more. The cell of the first edit holds its new text, the second its old
    // one.
    const guiTest::Step tabOutAndEscape = [&](wxDialog& d) {
        EXPECT_FALSE(grid->IsCellEditControlShown());
        EXPECT_EQ(grid->GetCellValue(0, 0), "kept");
        EXPECT_EQ(grid->GetCellValue(1, 0), "old");
        key(grid->GetGridWindow(), XK_Tab);
        EXPECT_EQ(grid->GetGridCursorCol(), 1) << "Tab within the row moves to the next cell";
        // The cursor is now in the last of the two columns. A further Tab must leave the grid and
        // not wrap to another row, or a user could not reach the buttons by keyboard.
        key(grid->GetGridWindow(), XK_Tab);
        EXPECT_EQ(wxWindow::FindFocus(), d.FindWindow(wxID_CANCEL)) << "the first button in reading order";
        guiTest::keyboardDown(&d, XK_Escape);
        guiTest::keyboardUp(parent, XK_Escape);
    };
    const int result = guiTest::runModal(*dialog, {editAndEscape, tabOutAndEscape});
    EXPECT_EQ(result, wxID_CANCEL) << "Escape with no edit open is the dialog's Cancel";
    parent->Destroy(); // the dialog with it
    guiTest::flushEvents();
}

TEST_F(GridTest, ReadOnlyGridCopiesButNeitherPastesNorClears) {
    fill({"a|b|c", "d|e|f"});
    setupAiGridReadOnly(grid);
    grid->SelectBlock(0, 0, 1, 1);
    struct Case {
        // The keys are expected to count as handled although they do nothing. Handled here means
        // they do not travel on to some other receiver.
        int key, modifiers;
    } keys[] = {{'V', wxMOD_CONTROL}, {'X', wxMOD_CONTROL}, {WXK_DELETE, 0}, {WXK_NUMPAD_DELETE, 0}};
    for (const Case& c : keys)
        EXPECT_TRUE(guiTest::pressGridKey(grid, c.key, c.modifiers)) << c.key;
    // The menu of a read-only grid has no such entry, so the command is sent by its id to reach
    // the handler itself.
    command(AiGridMenu_Paste);
    EXPECT_EQ(cells(), (Rows{"a|b|c", "d|e|f", "||", "||"}));
    EXPECT_EQ(owner->take(), Log{});
    EXPECT_STREQ(grid->selectionText().text(), "a\tb\r\nd\te");
    EXPECT_TRUE(guiTest::pressGridKey(grid, 'A', wxMOD_CONTROL));
    // Ctrl+A takes the whole 4 x 3 grid. The two empty rows are copied as two TABs each, so the
    // shape of the table survives.
    EXPECT_STREQ(grid->selectionText().text(), "a\tb\tc\r\nd\te\tf\r\n\t\t\r\n\t\t");
}

// The one test that goes through the real clipboard: copy a block with Ctrl+C, paste it elsewhere with Ctrl+V,
// and read it back as a table; then a text that another program put there.
TEST_F(GridTest, ClipboardRoundTrip) {
    fill({"1.5|x\xc3\xa9|", "2|y|"});
    grid->SelectBlock(0, 0, 1, 1);
    EXPECT_TRUE(guiTest::pressGridKey(grid, 'C', wxMOD_CONTROL));
    guiTest::flushEvents();

    grid->ClearSelection();
    // Two rows and two columns starting at 2,1 end exactly at the last row and the last column, so
    // nothing is cut off.
    grid->SetGridCursor(2, 1);
    EXPECT_TRUE(guiTest::pressGridKey(grid, 'V', wxMOD_CONTROL));
    EXPECT_EQ(cells(), (Rows{"1.5|x\xc3\xa9|", "2|y|", "|1.5|x\xc3\xa9", "|2|y"}));
    EXPECT_EQ(owner->take(), (Log{"changed G", "data"}));

    // Ctrl+X: copied and cleared.
    grid->SelectBlock(2, 1, 3, 2);
    EXPECT_TRUE(guiTest::pressGridKey(grid, 'X', wxMOD_CONTROL));
    // The first two rows still hold the text of the first copy; just the block taken with Ctrl+X
    // is empty.
    EXPECT_EQ(cells(), (Rows{"1.5|x\xc3\xa9|", "2|y|", "||", "||"}));
    grid->ClearSelection();
    grid->SetGridCursor(2, 0);
    EXPECT_TRUE(guiTest::pressGridKey(grid, 'V', wxMOD_CONTROL));
    // The text from Ctrl+X is still on the clipboard after its cells were cleared, and it can be
    // put down at another place.
    EXPECT_EQ(cells(), (Rows{"1.5|x\xc3\xa9|", "2|y|", "1.5|x\xc3\xa9|", "2|y|"}));
    owner->take();

    int rows = 0, cols = 0;
    AIString** table = nullptr;
    // The cells come back as an array the caller has to free with the row count, which the end of
    // this part does. The asserts on both sizes guard the indexing that follows.
    ASSERT_TRUE(readAiClipboardTable(&rows, &cols, &table));
    ASSERT_EQ(rows, 2);
    ASSERT_EQ(cols, 2);
    // In the grid the letter is two bytes of UTF-8; in this table it is the one byte E9.
    EXPECT_STREQ(table[0][1].text(), "x\xe9");
    EXPECT_STREQ(table[1][0].text(), "2");
    freeAiClipCells(rows, table);

    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes over the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(" 7 \t8\t\r\n\r\n9\r\n"));
    wxTheClipboard->Close();
    grid->SetGridCursor(0, 0);
    grid->ClearSelection();
    command(AiGridMenu_Paste);
    // The outside text reads as 3 rows of 2 cells: the blanks around "7" and the TAB behind "8"
    // go, while the empty line in the middle stays a row and clears row 1. The last row lies below
    // the block and is untouched.
    EXPECT_EQ(cells(), (Rows{"7|8|", "||", "9||", "2|y|"}));
    EXPECT_EQ(owner->take(), (Log{"changed G", "data"}));

    // The whole table is copied with its labels, whichever cell the menu was opened on. An empty
    // cell still gets its TAB, as at the end of "1\t7\t8\t".
    grid->setMenuCell(0, 0);
    command(AiGridMenu_CopyTable);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject data;
    EXPECT_TRUE(wxTheClipboard->GetData(data));
    wxTheClipboard->Close();
    EXPECT_EQ(data.GetText(), wxString::FromUTF8("\tA\tB\tC\r\n1\t7\t8\t\r\n2\t\t\t\r\n3\t9\t\t\r\n4\t2\ty\t\r\n"));
}

TEST_F(GridTest, PasteFillsWhatFits) {
    // Mind the two orders: the block to paste into is given as top, left, bottom, right, but
    // "selected" lists top, bottom, left, right.
    struct Case {
        const char* what;
        int top, left, bottom, right; // bottom -1: the cursor cell alone
        const char* text;
        Rows after;
        std::vector<int> selected;
    } cases[] = {
        {"2 x 2 at one cell", 1, 0, -1, -1, "a\tb\r\nc\td\r\n", {"||", "a|b|", "c|d|", "||"}, {1, 2, 0, 1}},
        {"clipped at the last column", 0, 2, -1, -1, "a\tb\r\nc\td", {"||a", "||c", "||", "||"}, {0, 1, 2, 2}},
        {"clipped at the last row", 3, 0, -1, -1, "a\nb\nc", {"||", "||", "||", "a||"}, {3, 3, 0, 0}},
        {"one value tiled", 0, 0, 2, 2, "v", {"v|v|v", "v|v|v", "v|v|v", "||"}, {0, 2, 0, 2}},
        {"2 x 2 tiled", 0, 0, 2, 2, "a\tb\nc\td", {"a|b|a", "c|d|c", "a|b|a", "||"}, {0, 2, 0, 2}},
        {"ragged rows", 0, 0, -1, -1, "a\tb\tc\nd\n\ne\t\tf", {"a|b|c", "d||", "||", "e||f"}, {0, 3, 0, 2}},
        {"wider than the grid", 0, 1, -1, -1, "1\t2\t3\t4\t5", {"|1|2", "||", "||", "||"}, {0, 0, 1, 2}},
        {"empty text", 0, 0, 1, 1, "", {"||", "||", "||", "||"}, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        fill({"||", "||", "||", "||"});
        grid->ClearSelection();
        grid->SetGridCursor(c.top, c.left);
        // Without a block the pasted table sets the size, cut at the edges of the grid. With one
        // the block sets it and the table is repeated: for 2 x 2 in 3 x 3, cell 2,2 takes source
        // cell 0,0, because 2 modulo 2 is 0. An empty text counts as one empty cell and so clears
        // the block.
        if (c.bottom >= 0)
            grid->SelectBlock(c.top, c.left, c.bottom, c.right);
        grid->pasteText(c.text);
        EXPECT_EQ(cells(), c.after) << c.what;
        // The cells written become the selection. For "clipped at the last column" this is rows 0
        // to 1 in column 2 alone, not the two columns of the text.
        AiGridRange r = grid->selectionRange();
        EXPECT_EQ((std::vector<int>{r.top, r.bottom, r.left, r.right}), c.selected) << c.what;
    }
    // Read-only cells keep their text but take their place in the pattern.
    fill({"||", "|r|", "||", "||"});
    grid->SetReadOnly(1, 1);
    grid->SelectBlock(0, 0, 1, 1);
    owner->take();
    grid->pasteText("a\tb\nc\td");
    // The "d" meant for the locked cell is dropped. It is not moved to the next free cell, and the
    // three others still get their own values.
    EXPECT_EQ(cells(), (Rows{"a|b|", "c|r|", "||", "||"}));
    EXPECT_EQ(owner->take(), (Log{"changed G", "data"}));
}

// A pasted text passes the check a typed one passes: a number cell takes one number (a decimal comma becomes '.'), a
// choice cell one of its choices; any other text is named and no cell of the block changes.
TEST_F(GridTest, PasteChecksEachCellAsTypingDoes) {
    wxArrayString items;
    items.Add("Alpha");
    items.Add("beta");
    grid->SetColLabelValue(0, "X");
    grid->SetColLabelValue(1, "N");
    grid->SetColLabelValue(2, "Kind");
    // Each cell gets an editor object of its own. The grid takes them over, so the test frees none
    // of them.
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        grid->SetCellEditor(row, 0, new AiGridDoubleCellEditor(owner, "G", 0.1, 0, 0.0, 1.0));
        grid->SetCellEditor(row, 1, new AiGridIntCellEditor(owner, "G", 0, 0, 0));
        grid->SetCellEditor(row, 2, new AiGridComboCellEditor(owner, "G", items));
    }
    // "2\n12 5" is the case that matters for the order of work: its first row is good and its
    // second is not, and still the first row keeps its 10. Checking has to be finished for the
    // whole block before anything is written.
    struct Case {
        const char* text;
        int col;
        Rows after;
        const char* refused; // the start of the message, when there is one
    } const cases[] = {
        {"12,5", 0, {"12.5|7|Alpha", "10|7|Alpha", "||", "||"}, nullptr},
        {"12,5\t3\tbeta", 0, {"12.5|3|beta", "10|7|Alpha", "||", "||"}, nullptr},
        {"12a", 0, {"10|7|Alpha", "10|7|Alpha", "||", "||"}, "Row 1, X: '12a' is not a number."},
        {"1\t12,5", 0, {"10|7|Alpha", "10|7|Alpha", "||", "||"}, "Row 1, N: '12,5' is not a whole number."},
        {"2\n12 5", 0, {"10|7|Alpha", "10|7|Alpha", "||", "||"}, "Row 2, X: '12 5' is not a number."},
        {"gamma", 2, {"10|7|Alpha", "10|7|Alpha", "||", "||"}, "Row 1, Kind: 'gamma' is not one of"},
        {"", 0, {"10|7|Alpha", "10|7|Alpha", "||", "||"}, "Row 1, X: '' is not a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AiPromptScript script(failPrompt);
        // An answer is queued just for the refused cases. An accepted paste that asked something
        // would find the script empty, and a refusal without a message would leave an answer over,
        // which remaining() shows.
        if (c.refused)
            script.answer(AiPrompt_Message, 5100);
        fill({"10|7|Alpha", "10|7|Alpha", "||", "||"});
        grid->ClearSelection();
        grid->SetGridCursor(0, c.col);
        owner->take();
        grid->pasteText(c.text);
        EXPECT_EQ(cells(), c.after);
        // The owner must hear of a paste that changed cells and must hear nothing of a refused
        // one.
        EXPECT_EQ(owner->take().empty(), c.refused != nullptr);
        EXPECT_EQ(script.remaining(), 0);
        if (c.refused) {
            ASSERT_TRUE(script.shown().first());
            // Compares the beginning alone, so the rest of the message can be worded freely.
            EXPECT_TRUE(isPrefixOf(c.refused, script.shown().first()->text.text()))
                << script.shown().first()->text.text();
        }
    }

    // Ctrl+V from the display's keyboard with a text on the clipboard, the cell's editor not open.
    AiPromptScript script(failPrompt);
    // The loop's script is gone with its scope, so this part brings its own answer for the one
    // message it expects.
    script.answer(AiPrompt_Message, 5100);
    fill({"10|7|Alpha", "10|7|Alpha", "||", "||"});
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("12a"));
    wxTheClipboard->Close();
    grid->ClearSelection();
    grid->SetGridCursor(0, 0);
    grid->SetFocus();
    guiTest::flushEvents();
    guiTest::keyboardChord(grid->GetGridWindow(), {XK_Control_L, 'v'});
    EXPECT_EQ(grid->GetCellValue(0, 0), "10");
    // The letter of the shortcut must not be taken as the first typed key, which would open the
    // editor with a "v" in it.
    EXPECT_FALSE(grid->IsCellEditControlShown());
    ASSERT_TRUE(script.shown().first());
    EXPECT_TRUE(isPrefixOf("Row 1, X: '12a' is not a number.", script.shown().first()->text.text()));
}

// ---- labels ---------------------------------------------------------------------------------------------------------

TEST_F(GridTest, LabelClicksSelectUnlessTheOwnerTakesThem) {
    // A label click selects the full length of the grid: column 1 over rows 0 to 3, then row 2
    // over columns 0 to 2. The owner is asked both times and returns false, so the grid goes on.
    guiTest::clickGridLabel(grid, -1, 1);
    AiGridRange col = grid->selectionRange();
    EXPECT_EQ((std::vector<int>{col.top, col.bottom, col.left, col.right}), (std::vector<int>{0, 3, 1, 1}));
    guiTest::clickGridLabel(grid, 2, -1);
    AiGridRange row = grid->selectionRange();
    EXPECT_EQ((std::vector<int>{row.top, row.bottom, row.left, row.right}), (std::vector<int>{2, 2, 0, 2}));
    EXPECT_EQ(owner->take(), (Log{"col label 1", "row label 2"}));

    // From here on the owner answers true, and the clicks are reported but select nothing.
    owner->handleLabels = true;
    grid->ClearSelection();
    guiTest::clickGridLabel(grid, -1, 0);
    guiTest::clickGridLabel(grid, -1, -1); // the corner does nothing
    EXPECT_FALSE(grid->IsSelection());
    guiTest::doubleClickGridLabel(grid, 3, -1);
    // A double click arrives as the single click first and then as the double one. The corner has
    // left no entry.
    EXPECT_EQ(owner->take(), (Log{"col label 0", "row label 3", "row label twice 3"}));
}

TEST_F(GridTest, SetSizeKeepsLabelsAndTellsOnlyChanges) {
    grid->SetColLabelValue(0, "P");
    grid->SetColLabelValue(2, "R");
    // Rows stay at 4 because of the -1. Growing from 3 to 5 columns must carry the labels "P" and
    // "R" along.
    AiGrid::setSize(grid, -1, 5, true);
    EXPECT_EQ(grid->GetNumberRows(), 4);
    EXPECT_EQ(grid->GetColLabelValue(0), "P");
    EXPECT_EQ(grid->GetColLabelValue(2), "R");
    AiGrid::setSize(grid, 4, 5, true);
    // The remembered menu cell 2,2 falls outside the grid when it shrinks to 2 x 1, so it is reset
    // and a later command cannot act on a row that is gone.
    grid->setMenuCell(2, 2);
    grid->setSize(2, 1, false);
    EXPECT_EQ(grid->getMenuRow(), 0);
    EXPECT_EQ(grid->GetNumberCols(), 1);
    EXPECT_EQ(grid->GetColLabelValue(0), "P");
    // Three calls and one notification: the second asked for the size the grid already had, and
    // the third was told to be quiet.
    EXPECT_EQ(owner->take(), (Log{"rows G"}));
    AiGrid::setSize(nullptr, 1, 1, true);
}

TEST(GridOwnerTest, GridsJoinTheirWindowsListAndLeaveIt) {
    Owner* owner = new Owner;
    AiGrid* first = new AiGrid(owner, wxID_ANY, owner, 1, 1, "first");
    // The order of the arguments decides: with the owner as last window argument a grid joins the
    // window's list, while with the owner before the id, as here, it stays out but can still
    // notify.
    AiGrid* unlisted = new AiGrid(owner, owner, wxID_ANY, 1, 1, "unlisted");
    AiGrid* second = new AiGrid(owner, wxID_ANY, owner, 1, 1, "second");
    EXPECT_EQ(owner->firstGrid(), first);
    EXPECT_EQ(first->getNext(), second);
    EXPECT_EQ(owner->m_lastGrid, second);
    // Child windows are deleted at once, so "first" must not be used after this. The list has to
    // close the gap and begin with "second".
    first->Destroy();
    EXPECT_EQ(owner->firstGrid(), second);
    // Both grids still tell the window.
    AiGrid::notifyRowsChanged(unlisted);
    AiGrid::notifyRowsChanged(second);
    EXPECT_EQ(owner->take(), (Log{"rows unlisted", "rows second"}));
    owner->Destroy();
    guiTest::flushEvents();
}

// A grid as high as its labels and one row, in a pane that scrolls both ways: the row shows whole; the wheel over
// the grid scrolls the grid to its end, then the pane, and a turn past both ends is kept from the platform, which
// would scroll the pane sideways instead.
TEST(GridInPaneTest, OneRowShowsWholeAndTheWheelGoesOnToThePaneNeverSideways) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "pane", wxPoint(0, 0), wxSize(300, 200));
    wxScrolledWindow* pane = new wxScrolledWindow(frame, wxID_ANY);
    pane->SetScrollRate(5, 5);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    AiGrid* grid = new AiGrid(pane, static_cast<AiRemoteWindowBase*>(nullptr), wxID_ANY, 30, 3, "tall");
    setupAiGridReadOnly(grid);
    // Thirty rows in a height for one, so the grid has plenty to scroll before the pane gets its
    // turn.
    grid->SetMinSize(wxSize(aiScale(200), aiGridRowsHeight(grid, 1)));
    sizer->Add(grid, 0);
    // Wider and taller than the frame: the pane scrolls both ways.
    sizer->Add(new wxWindow(pane, wxID_ANY, wxDefaultPosition, wxSize(500, 400)), 0);
    pane->SetSizer(sizer);
    pane->FitInside();
    frame->Show();
    guiTest::flushEvents();
    // A scroll bar inside the grid would take its height from the row. The visible parts are
    // therefore measured, not the outer size.
    EXPECT_GE(grid->GetGridWindow()->GetClientSize().y, grid->GetRowSize(0));
    EXPECT_GE(grid->GetGridColLabelWindow()->GetClientSize().y, grid->GetColLabelSize());

    wxPoint gridAt(-1, -1), paneAt(-1, -1);
    bool kept = false;
    // Each turn notes both positions, sends one notch and looks whether either moved. The first
    // turn that moves neither ends the loop; 200 is just a limit against running on for ever.
    for (int turn = 0; turn < 200 && !kept; ++turn) {
        gridAt = grid->GetViewStart();
        paneAt = pane->GetViewStart();
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.SetEventObject(grid->GetGridWindow());
        // One notch downwards: the rotation is one full delta, and the minus sign turns it towards
        // the user.
        event.m_wheelRotation = -120;
        event.m_wheelDelta = 120;
        event.m_linesPerAction = 3;
        const bool processed = grid->GetGridWindow()->GetEventHandler()->ProcessEvent(event);
        kept = grid->GetViewStart() == gridAt && pane->GetViewStart() == paneAt;
        // Also holds for the last turn, which scrolls nothing. An event left unprocessed there
        // would go to the platform's own handling.
        EXPECT_TRUE(processed) << "turn " << turn;
    }
    EXPECT_TRUE(kept);
    EXPECT_GT(gridAt.y, 0) << "the grid scrolled";
    EXPECT_GT(paneAt.y, 0) << "the pane scrolled";
    // Both positions were read before the last turn, and neither window has moved sideways on the
    // whole way.
    EXPECT_EQ(paneAt.x, 0);
    EXPECT_EQ(gridAt.x, 0);
    frame->Destroy();
    guiTest::flushEvents();
}

// ---- cell editors ----------------------------------------------------------------------------------------------

class EditorTest : public GridTest {
protected:
    // Null when no editor is open or when it is of the other kind, so the tests assert on it
    // before they use the control.
    wxTextCtrl* textEditor() { return dynamic_cast<wxTextCtrl*>(guiTest::gridEditorControl(grid)); }
    wxComboBox* comboEditor() { return dynamic_cast<wxComboBox*>(guiTest::gridEditorControl(grid)); }
    // The log is emptied after the cursor move and before the key. What the opening of the editor
    // reports is thus the first entry the tests see, for example the "double 2.5" of a cell
    // holding 2.5.
    void open(int row, int col, int key = WXK_F2) {
        grid->SetGridCursor(row, col);
        owner->take();
        guiTest::pressGridKey(grid, key);
    }
};

TEST_F(EditorTest, NumberCellShowsClampsAndReports) {
    // Set up with a step of 0.1 and the range 0 to 1 switched on.
    AiGridDoubleCellEditor* editor = new AiGridDoubleCellEditor(owner, "G", 0.1, 3, 0.0, 1.0);
    grid->SetCellEditor(0, 0, editor);
    grid->SetCellValue(0, 0, "2.50000");
    open(0, 0);
    ASSERT_TRUE(textEditor());
    EXPECT_EQ(textEditor()->GetValue(), "1"); // clamped into 0..1
    EXPECT_EQ(textEditor()->GetStringSelection(), "1");
    guiTest::pressGridKey(grid, WXK_RETURN);
    EXPECT_EQ(grid->GetCellValue(0, 0), "1");
    // The clamped value is reported when the editor opens, and "data" follows when Return writes
    // it. Merely opening and confirming the cell thus changed 2.50000 to 1.
    EXPECT_EQ(owner->take(), (Log{"double 1", "data"}));

    // No clamping while typing; the wheel steps and clamps.
    grid->SetCellValue(0, 0, "0.95");
    open(0, 0);
    // 0.95 and one step of 0.1 make 1.05, which the wheel cuts to 1. The 5 typed afterwards is
    // outside the range as well but is taken as it stands.
    guiTest::turnWheel(textEditor(), 1);
    EXPECT_EQ(textEditor()->GetValue(), "1");
    // ChangeValue sends no text event, so the emptied field causes no report and the log goes
    // straight from 1 to 5.
    textEditor()->ChangeValue("");
    guiTest::typeText(textEditor(), "5");
    guiTest::pressGridKey(grid, WXK_RETURN);
    EXPECT_EQ(grid->GetCellValue(0, 0), "5");
    EXPECT_EQ(owner->take(), (Log{"double 0.95", "double 1", "double 5", "data"}));

    // A tiny value shows as 0.0; a text that is no number opens with the lower limit.
    grid->SetCellValue(0, 0, "1e-9");
    open(0, 0);
    EXPECT_EQ(textEditor()->GetValue(), "0.0");
    guiTest::pressGridKey(grid, WXK_ESCAPE);
    grid->SetCellValue(1, 0, "abc");
    grid->SetCellEditor(1, 0, new AiGridDoubleCellEditor(owner, "G", 1.0, 0, 0.0, 1.0));
    open(1, 0);
    // This editor enforces no limits, yet its lower one still serves as the start value for a text
    // that cannot be read.
    EXPECT_EQ(textEditor()->GetValue(), "0.0");
}

// A typed ',' is the decimal point. A text that is not one number never leaves its leading part or the number typed
// before in the cell: the cell keeps its text, the owner hears its value again (as after Escape) and a message names
// the cell.
TEST_F(EditorTest, NumberCellTakesADecimalCommaAndKeepsItsTextForANonNumber) {
    grid->SetColAttr(0, nullptr);
    // Column 0 has just lost its attribute, and this call must still return one, as the next line
    // uses it without asking. Setting it back is what gives the column its editor.
    wxGridCellAttr* attr = AiGrid::getColAttr(grid, 0);
    attr->SetEditor(new AiGridDoubleCellEditor(owner, "G", 0.1, 0, 0.0, 1.0));
    grid->SetColAttr(0, attr);
    grid->SetColAttr(1, nullptr);
    // Each report in a log is one step of the edit. For "typed over" they are 2.5 on opening, 1
    // for the key, 1 again for "1,", 1.5 for "1,5", and then the cell's change. A state that is no
    // number, such as "2.5,", is not reported.
    struct Case {
        const char* what;
        const char* start;
        int key;           // opens the editor
        const char* typed; // appended afterwards
        const char* cell;
        Log log;
        const char* refused; // the start of the message, when there is one
    } cases[] = {
        {"two decimal separators",
         "2.5",
         WXK_F2,
         ",5",
         "2.5",
         {"double 2.5", "double 2.5"},
         "Row 3, A is not a number: '2.5,5'"},
        {"typed over", "2.5", '1', ",5", "1.5", {"double 2.5", "double 1", "double 1", "double 1.5", "data"}, nullptr},
        {"a letter opens it", "2.5", 'x', "", "2.5", {"double 2.5", "double 2.5"}, "Row 3, A is not a number: 'x'"},
        {"emptied", "3", WXK_BACK, "", "0.0", {"double 3", "double 0", "data"}, nullptr},
        {"a number",
         "2.5",
         '4',
         ".25",
         "4.25",
         {"double 2.5", "double 4", "double 4", "double 4.2", "double 4.25", "data"},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AiPromptScript script(failPrompt);
        if (c.refused)
            script.answer(AiPrompt_Message, 5100);
        grid->SetCellValue(2, 0, c.start);
        open(2, 0, c.key);
        ASSERT_TRUE(textEditor());
        // The characters arrive one at a time behind what the editor holds, so every state in
        // between passes through the check too.
        guiTest::typeText(textEditor(), c.typed);
        guiTest::pressGridKey(grid, WXK_RETURN);
        guiTest::flushEvents();
        EXPECT_EQ(grid->GetCellValue(2, 0), c.cell);
        // After a refusal the last entry repeats the old value and there is no "data". A window
        // that follows the typed values is thereby brought back to what the cell really holds.
        EXPECT_EQ(owner->take(), c.log);
        EXPECT_EQ(script.remaining(), 0);
        if (c.refused) {
            ASSERT_TRUE(script.shown().first());
            EXPECT_TRUE(isPrefixOf(c.refused, script.shown().first()->text.text()))
                << script.shown().first()->text.text();
        }
    }
}

// The whole text typed into a number cell, as one text change: the cell's text and what the owner last heard.
TEST_F(EditorTest, TypedNumberTextsTable) {
    grid->SetCellEditor(1, 0, new AiGridDoubleCellEditor(owner, "G", 1.0, 0, 0.0, 0.0));
    grid->SetCellEditor(1, 1, new AiGridIntCellEditor(owner, "G", 0, 0, 0));
    struct Case {
        // Some pairs show where the line is drawn. "12,0" is a whole number and "12,5" is not; "
        // 12.5 " loses its outer blanks, while "12,5 3" is refused for its inner one; 3000000000
        // does not fit a 32-bit int. "1,5e3" is stored as typed, with a point, and reported as
        // 1500.
        int col;
        const char* typed;
        const char* cell;  // "7" as before when the text is not a number
        const char* heard; // the owner's last value
        bool refused;
    } const cases[] = {
        {0, "12,5", "12.5", "double 12.5", false},
        {0, "-0,125", "-0.125", "double -0.125", false},
        {0, "1,5e3", "1.5e3", "double 1500", false},
        {0, " 12.5 ", "12.5", "double 12.5", false},
        {0, "12,5,3", "7", "double 7", true},
        {0, "1.2,5", "7", "double 7", true},
        {0, "12a", "7", "double 7", true},
        {0, "", "7", "double 7", true},
        {0, "nan", "7", "double 7", true},
        {0, "1e999", "7", "double 7", true},
        {1, "12,0", "12", "int 12", false},
        {1, "12,5", "7", "int 7", true},
        {1, "3000000000", "7", "int 7", true},
        {0, "12,5 3", "7", "double 7", true},
        {1, "12 5", "7", "int 7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.col ? "int '" : "double '") + c.typed + "'");
        AiPromptScript script(failPrompt);
        if (c.refused)
            script.answer(AiPrompt_Message, 5100);
        grid->SetCellValue(1, c.col, "7");
        open(1, c.col);
        ASSERT_TRUE(textEditor());
        // One change for the whole text, so no valid beginning such as "12" of "12a" is reported
        // on the way.
        guiTest::setText(textEditor(), c.typed);
        // The field turns light red as soon as its text is no number, before Return is pressed.
        EXPECT_EQ(textEditor()->GetBackgroundColour() == wxColour(255, 190, 190), c.refused);
        guiTest::pressGridKey(grid, WXK_RETURN);
        guiTest::flushEvents();
        EXPECT_EQ(grid->GetCellValue(1, c.col), c.cell);
        // The last report: after a number the cell's change follows it.
        const Log log = owner->take();
        // A refused edit ends with the old value, the last entry. An accepted one ends with the
        // value and then "data", so the value is the last but one. The size check below keeps a
        // short log from being indexed before its start.
        const size_t last = c.refused ? 1 : 2;
        EXPECT_EQ(log.size() >= last ? log[log.size() - last] : std::string(), c.heard);
        EXPECT_EQ(script.remaining(), 0);
        if (c.refused) {
            const AIStringListItem* shown = script.shown().first();
            const std::string expected = std::string("Row 2, ") +
                                         (c.col ? "B is not a whole number: '" : "A is not a number: '") + c.typed +
                                         "'";
            // An empty string stands in when no message was shown, so a missing message fails the
            // comparison and does not crash.
            EXPECT_EQ(shown ? std::string(shown->text.text()).substr(0, expected.size()) : std::string(), expected);
        }
    }
}

// Keys from the display's keyboard into each editor kind, each cell of a row entered in turn by a click and by the
// arrow keys, typed twice: every edit keeps every key, its first included (the in-cell control is reused).
TEST_F(EditorTest, DisplayKeysReachEveryEditOfEveryEditorKind) {
    wxArrayString items;
    items.Add("Alpha");
    items.Add("beta");
    // "typed" and "cells" differ where the editor changes the text: a comma becomes a point, and
    // in the choice cell the letter "b" picks "beta". The editors come from a function because
    // each cell needs a new one.
    struct Kind {
        const char* what;
        std::function<wxGridCellEditor*()> make;
        std::vector<std::string> typed; // one a column
        std::vector<std::string> cells;
    } const kinds[] = {
        {"number",
         [&] { return new AiGridDoubleCellEditor(owner, "G", 0.1, 0, 0.0, 1.0); },
         {"345", "2.5", "678"},
         {"345", "2.5", "678"}},
        {"decimal comma",
         [&] { return new AiGridDoubleCellEditor(owner, "G", 0.1, 0, 0.0, 1.0); },
         {"2,5", "-12,25", "10"},
         {"2.5", "-12.25", "10"}},
        {"whole number",
         [&] { return new AiGridIntCellEditor(owner, "G", 0, 0, 0); },
         {"345", "12", "678"},
         {"345", "12", "678"}},
        {"text", [&] { return new wxGridCellTextEditor; }, {"ab c", "xyz", "12a"}, {"ab c", "xyz", "12a"}},
        {"choice",
         [&] { return new AiGridComboCellEditor(owner, "G", items); },
         {"b", "a", "b"},
         {"beta", "Alpha", "beta"}},
    };
    wxWindow* window = grid->GetGridWindow();
    // The window has the display's keyboard before the user clicks into it, as a user's window has.
    guiTest::keyboardChord(window, {XK_Shift_L});
    for (const Kind& k : kinds) {
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 2; ++row)
                grid->SetCellEditor(row, col, k.make());
        // In the second round the editors already have their controls from the first. An edit that
        // lost its first key because of a reused control would show up there.
        for (int round = 0; round < 2; ++round) {
            for (bool byKeys : {false, true}) {
                SCOPED_TRACE(std::string(k.what) + (byKeys ? " by keys" : " by clicks") + " round " +
                             std::to_string(round));
                // Row 0 is entered by clicks and row 1 by the arrow keys, so neither way can
                // profit from the state the other left.
                const int row = byKeys ? 1 : 0;
                fill({"0.0|0.0|0.0", "0.0|0.0|0.0"});
                grid->SetGridCursor(row, 0);
                grid->SetFocus();
                guiTest::flushEvents();
                for (int col = 0; col < 3; ++col) {
                    if (!byKeys)
                        guiTest::clickGridCell(grid, row, col);
                    else if (col > 0) {
                        guiTest::keyboardDown(window, XK_Right);
                        guiTest::keyboardUp(window, XK_Right);
                    }
                    guiTest::keyboardType(window, k.typed[col]);
                    // The first key opens the editor, and its control takes the focus. Return has
                    // to go to that control, with the grid's window as a fallback when nothing has
                    // the focus.
                    wxWindow* typedInto = wxWindow::FindFocus();
                    guiTest::keyboardDown(typedInto ? typedInto : window, XK_Return);
                    guiTest::keyboardUp(typedInto ? typedInto : window, XK_Return);
                    guiTest::flushEvents();
                    EXPECT_EQ(grid->GetCellValue(row, col), k.cells[col]) << "column " << col;
                    // Return moves the cursor down a row. It is put back so that the next Right
                    // arrow reaches the next column of the same row.
                    if (byKeys && grid->GetGridCursorRow() != row)
                        grid->SetGridCursor(row, col);
                }
            }
        }
    }

    // Nothing typed is dropped on the way: a blank or a separator inside a number is named, never joined.
    struct Refused {
        int col;
        const char* typed;
        const char* message;
    } const refused[] = {{0, "12,5 3", "Row 1, A is not a number: '12,5 3'"},
                         {0, "1a2", "Row 1, A is not a number: '1a2'"},
                         {1, "12,5", "Row 1, B is not a whole number: '12,5'"}};
    grid->SetCellEditor(0, 0, new AiGridDoubleCellEditor(owner, "G", 0.1, 0, 0.0, 1.0));
    grid->SetCellEditor(0, 1, new AiGridIntCellEditor(owner, "G", 0, 0, 0));
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.typed);
        AiPromptScript script(failPrompt);
        script.answer(AiPrompt_Message, 5100);
        grid->SetCellValue(0, r.col, "7");
        grid->SetGridCursor(0, r.col);
        grid->SetFocus();
        guiTest::flushEvents();
        guiTest::keyboardType(window, r.typed);
        guiTest::keyboardDown(wxWindow::FindFocus(), XK_Return);
        guiTest::keyboardUp(wxWindow::FindFocus(), XK_Return);
        guiTest::flushEvents();
        // The "7" proves that neither the leading 12 nor digits joined across the blank reached
        // the cell.
        EXPECT_EQ(grid->GetCellValue(0, r.col), "7");
        ASSERT_TRUE(script.shown().first());
        EXPECT_TRUE(isPrefixOf(r.message, script.shown().first()->text.text())) << script.shown().first()->text.text();
    }
}

// A dialog with a grid of number cells; OK counts.
class CellDialog : public AiModalDialogBase {
public:
    CellDialog() : AiModalDialogBase(guiTest::hostFrame(), "Cells", AI_DIALOG_OK | AI_DIALOG_CANCEL) {}
    // The grid exists from here on, not from the constructor, so the test calls buildLayout()
    // before it touches the pointer.
    void createControls(wxSizer* sizer) override {
        grid = new AiGrid(this, this, wxID_ANY, 2, 2, "Cells");
        setupAiGrid(grid, false, false, false);
        grid->SetColLabelValue(0, "Height");
        grid->SetCellEditor(0, 0, new AiGridDoubleCellEditor(this, "Cells", 1.0, 0, 0.0, 0.0));
        grid->SetCellValue(0, 0, "7");
        sizer->Add(grid, 1, wxEXPAND);
    }
    // Counts the calls, which is how the test sees whether OK got past the check of the open cell.
    bool acceptDialog() override {
        accepts++;
        return true;
    }

    AiGrid* grid = nullptr;
    int accepts = 0;
};

// OK while a cell's editor holds a text that is not a number names the cell once and leaves the dialog open; the
// editor closing as the notice takes the keys names it no second time.
TEST(GridInDialogTest, OkNamesAnOpenCellThatHoldsNoNumber) {
    // The dialog goes through four steps: type a bad text, press OK, look at what happened, and
    // leave with Cancel. The third step can find the dialog running just because OK was refused.
    CellDialog dialog;
    dialog.buildLayout();
    AiPromptScript script(failPrompt);
    script.answer(AiPrompt_Message, 5100);
    const int result = guiTest::runModal(
        dialog,
        {[&](wxDialog&) {
             dialog.grid->SetGridCursor(0, 0);
             guiTest::pressGridKey(dialog.grid, WXK_F2);
             wxTextCtrl* editor = dynamic_cast<wxTextCtrl*>(guiTest::gridEditorControl(dialog.grid));
             ASSERT_TRUE(editor);
             guiTest::setText(editor, "12,5,3");
         },
         guiTest::pressStep(wxID_OK),
         [&](wxDialog& d) {
             EXPECT_TRUE(d.IsModal());
             // The refusal came before acceptDialog(), so a dialog's own code does not see the
             // values of a half-finished edit.
             EXPECT_EQ(dialog.accepts, 0);
             ASSERT_TRUE(script.shown().first());
             EXPECT_TRUE(isPrefixOf("Row 1, Height is not a number: '12,5,3'", script.shown().first()->text.text()))
                 << script.shown().first()->text.text();
             EXPECT_EQ(dialog.grid->GetCellValue(0, 0), "7");
             // What a notice shown for real does: it takes the keys, and the grid closes the cell's editor.
             dialog.grid->DisableCellEditControl();
             guiTest::flushEvents();
             // Closing the editor checks its text once more. The list of messages must still have
             // one entry then, and the cell its 7.
             EXPECT_EQ(script.shown().first()->next, nullptr) << "a second notice";
             EXPECT_EQ(dialog.grid->GetCellValue(0, 0), "7");
         },
         guiTest::pressStep(wxID_CANCEL)});
    EXPECT_EQ(result, wxID_CANCEL);
}

TEST_F(EditorTest, IntegerCellTruncatesAndSteps) {
    // The lower limit of 2 is in force. The editor cuts 7.9 to 7, and six notches down would give
    // 1, which is raised to 2.
    grid->SetCellEditor(0, 1, new AiGridIntCellEditor(owner, "G", 1, 2, 0));
    grid->SetCellValue(0, 1, "7.9");
    open(0, 1);
    EXPECT_EQ(textEditor()->GetValue(), "7");
    guiTest::turnWheel(textEditor(), -6);
    EXPECT_EQ(textEditor()->GetValue(), "2");
    guiTest::pressGridKey(grid, WXK_RETURN);
    EXPECT_EQ(grid->GetCellValue(0, 1), "2");
    EXPECT_EQ(owner->take(), (Log{"int 7", "int 2", "data"}));

    // "2x" is no number: the cell keeps its text and the owner hears its value again.
    AiPromptScript script(failPrompt);
    script.answer(AiPrompt_Message, 5100);
    open(0, 1);
    // The editor opened with "2", and the typed letter makes it "2x".
    guiTest::typeText(textEditor(), "x");
    guiTest::pressGridKey(grid, WXK_RETURN);
    guiTest::flushEvents();
    EXPECT_EQ(grid->GetCellValue(0, 1), "2");
    // The first entry comes from opening the editor, the second from giving the text up. With no
    // "data" between or after them, the cell was not written.
    EXPECT_EQ(owner->take(), (Log{"int 2", "int 2"}));
    EXPECT_EQ(script.remaining(), 0);
}

TEST_F(EditorTest, IntegerCellFallsBackToItsLowerLimit) {
    // The lower limit has two uses here. With mode 1 it also bounds a number, so "0" shows as 1.
    // With mode 0 it is just the value for a text that cannot be read: "abc" shows as 5 in the
    // third case. Backspace empties the cell and gives the limit as well, 3 in the last case.
    struct Case {
        int limitMode;
        int low;
        const char* cell;
        int key;
        int notches;
        const char* shown;
    } cases[] = {
        {1, 1, "0", WXK_F2, 0, "1"},     {1, 1, "abc", WXK_F2, 0, "1"},
        {0, 5, "abc", WXK_F2, 0, "5"},                                   // the first edit of a fresh editor
        {1, 1, "2.7", WXK_F2, 0, "2"},   {1, 1, "1e30", WXK_F2, 0, "1"}, // beyond int: not a number
        {0, 0, "-1e30", WXK_F2, 0, "0"}, {1, 1, "1", WXK_F2, -1, "1"},
        {1, 1, "1", WXK_F2, 1, "2"},     {1, 1, "9", '7', 0, "7"},
        {1, 3, "9", WXK_BACK, 0, "3"},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        // Cycles through the rows 0 to 2. Each case sets a new editor, so no state is carried over
        // from an earlier one.
        const int r = row++ % 3;
        grid->SetCellEditor(r, 1, new AiGridIntCellEditor(owner, "G", c.limitMode, c.low, 100));
        grid->SetCellValue(r, 1, c.cell);
        open(r, 1, c.key);
        ASSERT_TRUE(textEditor());
        if (c.notches)
            guiTest::turnWheel(textEditor(), c.notches);
        EXPECT_EQ(textEditor()->GetValue(), c.shown);
        guiTest::pressGridKey(grid, WXK_RETURN);
        EXPECT_EQ(grid->GetCellValue(r, 1), c.shown);
        if (c.key == '7')
            EXPECT_EQ(owner->take(), (Log{"int 9", "int 7", "data"})); // the typed key is reported at once
    }
}

TEST_F(EditorTest, ChoiceCellPicksByFirstLetterAndReports) {
    wxArrayString items;
    items.Add("Alpha");
    items.Add("beta");
    items.Add("Beta");
    // The editor is kept for the change of items further down; the column uses this same object.
    AiGridComboCellEditor* editor = AiGrid::setComboColumn(grid, 2, new AiGridComboCellEditor(owner, "G", items));
    grid->SetCellValue(0, 2, "Alpha");
    open(0, 2, 'B');
    ASSERT_TRUE(comboEditor());
    // Capital 'B' finds "beta" and not "Beta": the first match in the list counts, and case does
    // not.
    EXPECT_EQ(comboEditor()->GetValue(), "beta");
    guiTest::pressGridKey(grid, WXK_RETURN);
    EXPECT_EQ(grid->GetCellValue(0, 2), "beta");
    // The choice is reported twice, as its index and as its text, before the cell itself changes.
    EXPECT_EQ(owner->take(), (Log{"index 1", "text beta", "data"}));

    // Backspace takes the first item; a choice from the drop-down is reported.
    open(0, 2, WXK_BACK);
    EXPECT_EQ(comboEditor()->GetValue(), "Alpha");
    guiTest::selectComboItem(comboEditor(), 2);
    guiTest::pressGridKey(grid, WXK_RETURN);
    EXPECT_EQ(grid->GetCellValue(0, 2), "Beta");
    // The key that opens the editor already makes a choice and reports it. The later pick from the
    // list follows as a second pair, and the cell changes once.
    EXPECT_EQ(owner->take(), (Log{"index 0", "text Alpha", "index 2", "text Beta", "data"}));

    // A text outside the items survives opening and closing the editor.
    grid->SetCellValue(1, 2, "old kind");
    open(1, 2);
    guiTest::pressGridKey(grid, WXK_RETURN);
    EXPECT_EQ(grid->GetCellValue(1, 2), "old kind");

    // New items take effect with the next edit; without items Backspace reports -1 only.
    editor->setItems(wxArrayString());
    open(1, 2, WXK_BACK);
    EXPECT_EQ(comboEditor()->GetCount(), 0u);
    guiTest::pressGridKey(grid, WXK_RETURN);
    EXPECT_EQ(grid->GetCellValue(1, 2), "old kind");
    // The index of -1 comes without a text and without "data", so the cell keeps a text that no
    // item matches.
    EXPECT_EQ(owner->take(), (Log{"index -1"}));
}

// ---- table display dialog ------------------------------------------------------------------------------------------

TEST(GridDisplayTest, LinesBecomeARowPerLineWithTaggedLinesBold) {
    // The number beside each line is its tag: -1 means none, and the line tagged 0 is the one
    // shown bold. The second line has four parts and so sets the column count for the whole table.
    AIStringList lines;
    lines.append("a\tb", -1);
    lines.append("Total\t1\t2\t3", 0);
    lines.append("", -1);
    Owner* window = new Owner;
    AiGrid* grid = new AiGrid(window, wxID_ANY, window, 3, 1, "listing");
    for (int row = 0; row < 3; row++)
        grid->SetRowSize(row, 60);
    fillAiGridFromLines(window, grid, &lines);
    EXPECT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(grid->GetNumberCols(), 4);
    // The first line has two parts, and its missing cells are filled with empty text.
    EXPECT_EQ(grid->GetCellValue(0, 3), "");
    EXPECT_EQ(grid->GetCellValue(1, 3), "3");
    EXPECT_FALSE(grid->IsEditable());
    EXPECT_EQ(grid->GetCellFont(1, 0).GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_NE(grid->GetCellFont(0, 0).GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_LT(grid->GetRowSize(2), 60); // fitted

    // Filled again without tags: the heights stay.
    lines.first()->next->tag = -1;
    grid->SetRowSize(2, 60);
    fillAiGridFromLines(window, grid, &lines);
    EXPECT_EQ(grid->GetRowSize(2), 60);
    window->Destroy();
    guiTest::flushEvents();
}

// Rows are fitted kind by kind; each must end as high as wx fits it on its own.
TEST(GridDisplayTest, FittedHeightsAreWxsOwn) {
    AIStringList lines;
    // The rows mix plain and bold lines with empty ones and with texts of two and three lines. A
    // height taken from one kind and used for another would differ from the measured grid.
    const char* texts[] = {"a\tb", "Sum\t1", "", "two\nlines\tx", "\t\t", "c", "three\nline\ncell", "d"};
    int tags[] = {-1, 0, -1, -1, 0, -1, 0, 0};
    for (int i = 0; i < 8; i++)
        lines.append(texts[i], tags[i]);
    Owner* window = new Owner;
    AiGrid* fitted = new AiGrid(window, wxID_ANY, window, 0, 0, "fitted");
    AiGrid* measured = new AiGrid(window, wxID_ANY, window, 0, 0, "measured");
    fillAiGridFromLines(window, fitted, &lines);
    fillAiGridFromLines(window, measured, &lines);
    // The second grid gets the same content and is then fitted row by row by wx, which gives the
    // heights to compare with.
    measured->AutoSizeRows(false);
    for (int row = 0; row < 8; row++)
        EXPECT_EQ(fitted->GetRowSize(row), measured->GetRowSize(row)) << texts[row];
    // Three lines must be higher than two. Otherwise two grids that both ignored line breaks would
    // agree and pass.
    EXPECT_GT(fitted->GetRowSize(6), fitted->GetRowSize(3));
    window->Destroy();
    guiTest::flushEvents();
}

// A column is as wide as its longest text, bold lines measured bold; short columns keep wx's default width.
TEST(GridDisplayTest, ColumnsShowTheirLongestTextWhole) {
    AIStringList lines;
    lines.append("Index\tSegName\tType\tMatchType", 0);
    lines.append("1\tSB\tPrecast Segment\tBase Segment", -1);
    lines.append("2\tSMS\tCast in-situ\tMatch Start", -1);
    lines.append("Totals of the group\t\t\t", 0);
    // Filled inside the dialog and checked after it, since the grid is gone by then.
    std::vector<int> widths;
    std::vector<int> needed;
    int defaultWidth = 0;
    guiTest::driveModal({[&](wxDialog& d) {
                             AiGrid* grid = static_cast<AiGridDisplayDialog&>(d).getGrid();
                             ASSERT_TRUE(grid);
                             defaultWidth = grid->GetDefaultColSize();
                             wxClientDC dc(grid->GetGridWindow());
                             const struct {
                                 int col;
                                 const char* text;
                                 bool bold;
                             } longest[] = {{0, "Totals of the group", true},
                                            {1, "SegName", true},
                                            {2, "Precast Segment", false},
                                            {3, "Base Segment", false}};
                             for (const auto& c : longest) {
                                 // The text is measured in the font it is drawn with. "Totals of
                                 // the group" and "SegName" stand in tagged lines, and bold
                                 // letters are wider.
                                 dc.SetFont(c.bold ? grid->GetDefaultCellFont().Bold() : grid->GetDefaultCellFont());
                                 widths.push_back(grid->GetColSize(c.col));
                                 needed.push_back(dc.GetTextExtent(c.text).x);
                             }
                         },
                         [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                        [&] { showAiGridDisplayDialog(guiTest::hostFrame(), "Info", &lines, nullptr); });
    ASSERT_EQ(widths.size(), 4u);
    for (size_t col = 0; col < widths.size(); col++) {
        // Strictly greater, as the cell needs some room beside the text.
        EXPECT_GT(widths[col], needed[col]) << col;
        EXPECT_GE(widths[col], defaultWidth) << col;
    }
    EXPECT_GT(widths[2], defaultWidth) << "\"Precast Segment\" is wider than wx's default column";
}

TEST(GridDisplayTest, DialogOpensAtTheRecordAndOffersCopyOnly) {
    AIStringList lines;
    lines.append("x\ty", -1);
    AiSizePos record;
    wxSize first;
    guiTest::MenuScript menus;
    guiTest::driveModal({[&](wxDialog& d) {
                             first = d.GetSize();
                             AiGrid* grid = static_cast<AiGridDisplayDialog&>(d).getGrid();
                             ASSERT_TRUE(grid);
                             guiTest::clickGridCell(grid, 0, 0, wxMOUSE_BTN_RIGHT);
                             // Moves and resizes the dialog as a user would; closing it must then
                             // store this place in the record.
                             d.SetSize(20, 30, 420, 360);
                         },
                         [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                        [&] { showAiGridDisplayDialog(guiTest::hostFrame(), "Tabular data", &lines, &record); });
    EXPECT_EQ(first, aiScaledSize(300, 300));
    // No "Paste" in the menu, since the table is just for reading.
    EXPECT_EQ(menus.lastLabels(), (Log{"Select All", "Copy", "Copy Table to Clipboard"}));
    EXPECT_EQ(record.width, 420);
    EXPECT_EQ(record.height, 360);

    wxRect reopened;
    guiTest::driveModal({[&](wxDialog& d) { reopened = d.GetRect(); },
                         [](wxDialog& d) {
                             // Without lines the dialog opens but has no grid, so callers of
                             // getGrid() have to reckon with null.
                             EXPECT_EQ(static_cast<AiGridDisplayDialog&>(d).getGrid(), nullptr);
                             guiTest::pressButton(&d, wxID_OK);
                         }},
                        [&] { showAiGridDisplayDialog(guiTest::hostFrame(), "Empty", nullptr, &record); });
    // The stored place is used unchanged, position included.
    EXPECT_EQ(reopened, wxRect(20, 30, 420, 360));

    // A wide table opening for the first time shows all its columns, within the screen; a record that was
    // placed keeps its size.
    AIStringList wide;
    for (int row = 0; row < 40; row++) {
        AIString line;
        for (int col = 0; col < 9; col++)
            line.appendFormat("%s%d.%d", col ? "\t" : "", row, col);
        wide.append(line, -1);
    }
    AiSizePos fresh;
    // Width and height are set while x stays at -1, the mark of a record that was not placed yet.
    // The size alone must not count as a user's choice.
    fresh.width = aiScaledSize(300, 300).x;
    fresh.height = aiScaledSize(300, 300).y;
    // The same record twice: the first pass opens it unplaced and resizes the dialog, the second
    // finds the stored 400 x 300. The ninth column is visible at first and hidden in the second
    // pass, which shows that the dialog was not widened again.
    for (AiSizePos* place : {&fresh, &fresh}) {
        const bool first = place->x == -1;
        guiTest::driveModal({[&](wxDialog& d) {
                                 AiGrid* grid = static_cast<AiGridDisplayDialog&>(d).getGrid();
                                 EXPECT_EQ(grid->IsVisible(0, 8), first);
                                 EXPECT_TRUE(guiTest::fitsScreenWithButtons(&d)) << first;
                                 if (first)
                                     d.SetSize(10, 10, 400, 300);
                             },
                             [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                            [&] { showAiGridDisplayDialog(guiTest::hostFrame(), "Wide", &wide, place); });
    }
    EXPECT_EQ(wxRect(fresh.x, fresh.y, fresh.width, fresh.height), wxRect(10, 10, 400, 300));

    AiPromptScript script(failPrompt);
    // With an answer queued the call is settled by the script, so it needs neither a parent window
    // nor a step to close it.
    script.answer(AiPrompt_TableView, 5100);
    showAiGridDisplayDialog(nullptr, "Scripted", &lines, nullptr);
    EXPECT_STREQ(script.captions().first()->text.text(), "Scripted");
}

// ---- item lists -----------------------------------------------------------------------------------------------------

// An owner of both list kinds that keeps a list of names and records every call.
class ListOwner : public AiItemsListBoxInterface, public AiItemsListCtrlInterface {
public:
    // One object serves both kinds of list, so the same log can show which calls they have in
    // common and which not.
    void itemSelected(int index) override { add("selected " + std::to_string(index)); }
    void getItems(wxArrayString& list, int& index) override {
        for (const std::string& n : names)
            list.Add(n);
        index = current;
    }
    void appendMenuItems(wxMenu* menu, int firstId) override {
        // The entry's id is counted from the first free one the list hands over. The command test
        // sees this as 12 with a first id of 9.
        if (ownEntry)
            menu->Append(firstId + 3, "Own");
    }
    void menuCommand(int id, int firstId) override {
        add("command " + std::to_string(id) + " " + std::to_string(firstId));
    }
    void insertItem() override { add("insert"); }
    void deleteItem() override {
        add("delete");
        // Checks the range first, as the current index may be -1. Afterwards the first name
        // becomes current, or none when the list is empty.
        if (current >= 0 && current < static_cast<int>(names.size()))
            names.erase(names.begin() + current);
        current = names.empty() ? -1 : 0;
    }
    void appendItem() override {
        add("append");
        // Leaves the current index alone, so an appended item is not selected by the owner.
        names.push_back("new");
    }
    void cloneItem() override { add("clone"); }
    void editItem() override { add("edit"); }
    void renameItem() override { add("rename"); }
    void replaceItem() override { add("replace"); }
    void pushDownItem() override { add("push down"); }
    void pushUpItem() override { add("push up"); }
    int reorderCount() override { return reorder; }
    void getTable(AiItemsListCtrlTable& table) override {
        table.setRowCount(static_cast<int>(names.size()));
        for (size_t i = 0; i < names.size(); i++) {
            table.setCell(static_cast<int>(i), 0, names[i].c_str());
            table.setCell(static_cast<int>(i), 1, std::to_string(i).c_str());
        }
        // The value -2 stands for "say nothing" and leaves the table's own current row in place.
        if (current != -2)
            table.current = current;
    }

    void add(const std::string& line) { log.push_back(line); }
    Log take() {
        Log taken;
        taken.swap(log);
        return taken;
    }

    std::vector<std::string> names;
    int current = -1;
    int reorder = 0;
    bool ownEntry = false;
    Log log;
};

class ItemsListTest : public ::testing::Test {
protected:
    // The box is a child of the frame and refers to the fixture's owner.
    void SetUp() override {
        frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "Lists", wxPoint(0, 0), wxSize(400, 300));
        box = new AiItemsListBox(frame, &owner, wxSize(300, 250));
        frame->Show();
        guiTest::flushEvents();
    }
    void TearDown() override {
        frame->Destroy();
        // Finishes the frame's removal while the owner it refers to still exists.
        guiTest::flushEvents();
    }
    // A point on the item; the box must have laid its rows out (flushEvents after a refresh).
    wxPoint itemPoint(int index) {
        // Walks down the box pixel by pixel until the hit test names the item, so no row height is
        // assumed. The two extra pixels step off the edge between two rows.
        for (int y = 0; y < box->GetClientSize().GetHeight(); y++)
            if (box->HitTest(wxPoint(20, y)) == index)
                return wxPoint(20, y + 2);
        ADD_FAILURE() << "no item " << index << " on the screen";
        return wxPoint(0, 0);
    }

    ListOwner owner;
    wxFrame* frame = nullptr;
    AiItemsListBox* box = nullptr;
};

TEST_F(ItemsListTest, RefreshShowsTheOwnersItemsAndReportsASingleOne) {
    owner.names = {"D1", "D2"};
    owner.current = 1;
    box->refresh();
    EXPECT_EQ(box->GetCount(), 2u);
    EXPECT_EQ(box->GetSelection(), 1);
    // Showing two items with one selected is silent, but a list of one item reports it at each
    // refresh, as the two equal entries below show.
    EXPECT_EQ(owner.take(), Log{});
    owner.names = {"D1"};
    owner.current = 0;
    box->refresh();
    box->refresh();
    EXPECT_EQ(owner.take(), (Log{"selected 0", "selected 0"}));
    EXPECT_EQ(box->GetToolTipText(), "Use context menu to manage content!");
}

TEST_F(ItemsListTest, MenusFollowTheFlagsAndTheReorderCount) {
    owner.names = {"a", "b", "c"};
    owner.ownEntry = true;
    // The push entries depend on three things: the flag, a reorder count above 1, and the place of
    // the item. The first item cannot go up nor the last down, and with one to reorder the
    // separator is missing as well.
    struct Case {
        const char* what;
        int current, reorder;
        bool push, insert, replace;
        Log labels;
    } cases[] = {
        {"defaults", 1, 0, false, false, false, {"Rename", "Delete", "Clone", "Edit", "Append", "Own"}},
        {"all entries",
         1,
         3,
         true,
         true,
         true,
         {"Rename", "Replace", "Delete", "Insert", "Clone", "Edit", "Append", "-", "Push Up", "Push Down", "Own"}},
        {"first item",
         0,
         3,
         true,
         false,
         false,
         {"Rename", "Delete", "Clone", "Edit", "Append", "-", "Push Down", "Own"}},
        {"last item", 2, 3, true, false, false, {"Rename", "Delete", "Clone", "Edit", "Append", "-", "Push Up", "Own"}},
        {"one to reorder", 0, 1, true, false, false, {"Rename", "Delete", "Clone", "Edit", "Append", "Own"}},
    };
    for (const Case& c : cases) {
        owner.current = c.current;
        owner.reorder = c.reorder;
        box->canPushUpDown = c.push;
        box->canInsert = c.insert;
        box->canReplace = c.replace;
        box->refresh();
        guiTest::MenuScript menus;
        guiTest::requestContextMenu(box, wxDefaultPosition); // from the keyboard: the current item stays
        EXPECT_EQ(menus.lastLabels(), c.labels) << c.what;
    }
}

TEST_F(ItemsListTest, MouseMenuSelectsTheItemUnderItOrNone) {
    owner.names = {"a", "b", "c"};
    owner.current = 0;
    box->refresh();
    // The rows need to be laid out before itemPoint() can find them.
    guiTest::flushEvents();
    guiTest::MenuScript menus;
    guiTest::requestContextMenu(box, itemPoint(2));
    EXPECT_EQ(box->current, 2);
    EXPECT_EQ(box->GetSelection(), 2);
    // Asking again on the item that is already current opens the menu but reports no selection, as
    // the log at the end shows.
    guiTest::requestContextMenu(box, itemPoint(2));
    guiTest::requestContextMenu(box, wxPoint(20, 240)); // empty space
    EXPECT_EQ(box->current, -1);
    EXPECT_EQ(box->GetSelection(), wxNOT_FOUND);
    // A click below the items clears the selection, so what is left cannot hit an item the user
    // did not point at.
    EXPECT_EQ(menus.lastLabels(), (Log{"Append"}));
    EXPECT_EQ(owner.take(), (Log{"selected 2", "selected -1"}));
}

TEST_F(ItemsListTest, CommandsKeysAndClicksReachTheOwner) {
    owner.names = {"a", "b", "c"};
    owner.current = 1;
    owner.ownEntry = true;
    box->canPushUpDown = true;
    owner.reorder = 3;
    box->refresh();
    // The last case is the owner's own entry. It goes to menuCommand() with its id and the first
    // id, from which the owner can work out which entry it was.
    struct Case {
        int id;
        const char* call;
    } commands[] = {{AiItemsListMenu_Rename, "rename"},      {AiItemsListMenu_Clone, "clone"},
                    {AiItemsListMenu_Edit, "edit"},          {AiItemsListMenu_PushUp, "push up"},
                    {AiItemsListMenu_PushDown, "push down"}, {12, "command 12 9"}};
    for (const Case& c : commands) {
        guiTest::MenuScript menus;
        menus.choose(c.id);
        guiTest::requestContextMenu(box, wxDefaultPosition);
        EXPECT_EQ(owner.take(), (Log{c.call})) << c.id;
    }
    // Replace and Insert arrive by id even when the menu does not show them.
    for (int id : {static_cast<int>(AiItemsListMenu_Replace), static_cast<int>(AiItemsListMenu_Insert)}) {
        guiTest::sendCommand(box, id);
    }
    EXPECT_EQ(owner.take(), (Log{"replace", "insert"}));

    // Insert appends, Delete deletes; both refresh.
    EXPECT_TRUE(guiTest::pressKey(box, WXK_INSERT));
    // The box shows the fourth item without a refresh by the test.
    EXPECT_EQ(box->GetCount(), 4u);
    EXPECT_TRUE(guiTest::pressKey(box, WXK_DELETE));
    EXPECT_EQ(box->GetCount(), 3u);
    // The names were a, b, c and new with "b" current, so "c" moves up to index 1.
    EXPECT_EQ(box->GetString(1), "c"); // the owner's current item went
    EXPECT_EQ(owner.take(), (Log{"append", "delete"}));

    wxCommandEvent select(wxEVT_LISTBOX, box->GetId());
    select.SetInt(2);
    // wx marks a list box event as a selection with this value; 0 would mean that the item was
    // deselected.
    select.SetExtraLong(1);
    box->GetEventHandler()->ProcessEvent(select);
    EXPECT_EQ(box->current, 2);
    wxCommandEvent twice(wxEVT_LISTBOX_DCLICK, box->GetId());
    twice.SetInt(1);
    box->GetEventHandler()->ProcessEvent(twice);
    EXPECT_EQ(box->current, 1);
    // The double click made item 1 current and then asked for the edit. The change of the current
    // item is not reported separately.
    EXPECT_EQ(owner.take(), (Log{"selected 2", "edit"}));
}

TEST_F(ItemsListTest, ReportListShowsTheTableAndKeepsItsSelection) {
    AiItemsListCtrl* list = new AiItemsListCtrl(frame, &owner, wxLC_REPORT | wxLC_SINGLE_SEL);
    list->InsertColumn(0, "Name");
    list->InsertColumn(1, "Index");
    list->SetSize(0, 0, 300, 250);
    owner.names = {"x", "y", "z"};
    owner.current = 1;
    list->refresh();
    EXPECT_EQ(list->GetItemCount(), 3);
    // The second column holds the index, so this shows that both columns and the last row were
    // filled.
    EXPECT_EQ(list->GetItemText(2, 1), "2");
    EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);
    owner.take();

    // Same rows and current row: no selection changes, so no notification.
    owner.current = -2; // leaves the table's current as the selection
    list->refresh();
    EXPECT_EQ(owner.take(), Log{});

    guiTest::MenuScript menus;
    guiTest::requestContextMenu(list, wxDefaultPosition);
    // No reorder count is asked for here: the middle one of three rows offers both directions, and
    // the last row, clicked below, just "Push Up".
    EXPECT_EQ(menus.lastLabels(), (Log{"Delete", "Insert", "Clone", "Edit", "Append", "-", "Push Up", "Push Down"}));
    wxRect rect;
    ASSERT_TRUE(list->GetItemRect(2, rect));
    // A few pixels inside the row and at half its height, to be clear of its edges.
    guiTest::requestContextMenu(list, rect.GetPosition() + wxPoint(5, rect.height / 2));
    EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 2);
    EXPECT_EQ(menus.lastLabels(), (Log{"Delete", "Insert", "Clone", "Edit", "Append", "-", "Push Up"}));
    // Moving a selection may report more than one step, so the test looks at the last entry alone.
    Log log = owner.take();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "selected 2");

    // Replace (3) and Rename (5) have no meaning here: only the refresh runs.
    for (int id : {3, 5, static_cast<int>(AiItemsListMenu_Clone)}) {
        guiTest::sendCommand(list, id);
    }
    // One call for three commands: the ids 3 and 5 reached no owner method although the owner has
    // both.
    EXPECT_EQ(owner.take(), (Log{"clone"}));

    EXPECT_TRUE(guiTest::pressKey(list, WXK_INSERT));
    EXPECT_EQ(list->GetItemCount(), 4);
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    list->GetEventHandler()->ProcessEvent(activated);
    Log calls = owner.take();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "append");
    // Counted and not compared as a whole log, since refreshing may report selections in between.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "edit"), 1);
    // Must accept a null list without doing anything.
    setAiListCtrlFullRowSelect(nullptr);
}

} // namespace
