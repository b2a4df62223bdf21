// Test-aware windows and dialogs on a display (Xvfb), with an engine double that lists every call: what a dialog
// reports and when, the value texts of its controls, size and place across openings, and the grid side of
// release-test tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ai_gtegrid.h"
#include "ai_prompt.h"
#include "ai_reltestengifa.h"
#include "ai_selectonechoice.h"
#include "ai_techoicedlg.h"
#include "ai_tedialog.h"
#include "ai_valuectrls.h"
#include "gui_harness.h"

namespace {

// Drives modal dialogs through lists of steps, then compares what the engine heard, the returned
// id and the bound variables with the expected ones. The engine double writes its calls as text
// into one vector, so a single comparison covers both content and order. A dialog reports its push
// on construction and its pop by the time it is destroyed, so tests that expect "pop" compare
// after the dialog's scope has ended. Dialogs run directly need buildLayout() first; the run and
// show functions are called without it. The grid tests use a frame that notes the grids'
// notifications in the same list type.
typedef std::vector<std::string> Calls;

// Lists every call as a line; answers as an engine in the given mode.
class EngineDouble : public GuiRelTestEngIFA {
public:
    // Id and name share one line, such as "button 5100 OK", so a press with the right id but the
    // wrong name still fails the comparison.
    void buttonPressed(int id, const char* name) override { add("button " + std::to_string(id) + " " + name); }
    void paramAltered(const char* name, const char* value) override {
        // The quotes make an empty value visible: a control without a value text gives "param bar
        // ''". The value is appended as a C string, so it must not be null.
        add(std::string("param ") + name + " '" + value + "'");
    }
    void registerWindow(wxWindow*, AiTERemoteWindowBase*, const char* name) override {
        add(std::string("register ") + name);
    }
    void pushWindow(wxWindow* window, AiTERemoteWindowBase* remote, const char* name) override {
        add(std::string("push ") + name);
        // Kept so that a test can check which object was announced, which the text line alone
        // cannot show.
        lastPushed = remote;
    }
    void popWindow() override { add("pop"); }
    void miscAction(int type, const char* key, const char* data, const AiGTETable*) override {
        // Only type and key go into the line, as in "misc 4 ShimTable"; data and table are left
        // out, so a test that cares about them has to look elsewhere.
        add("misc " + std::to_string(type) + " " + key);
    }
    // The "buffer" prefix keeps a buffered call apart from a direct one in the same list.
    void bufferButtonPressed(int id, const char*) override { add("buffer button " + std::to_string(id)); }
    void bufferPushWindow(wxWindow*, AiTERemoteWindowBase*, const char* name) override {
        add(std::string("buffer push ") + name);
    }
    void bufferAction(int type, const char* key, const char*, const AiGTETable*) override {
        add("buffer " + std::to_string(type) + " " + key);
    }
    void flushBufferAction() override { add("flush"); }
    bool isRecording() override { return recording; }
    bool isRunning() override { return running; }
    void breakRun(const char* reason) override { add(std::string("break ") + reason); }
    void pushTab(const char* name) override { add(std::string("push tab ") + name); }
    void popTab() override { add("pop tab"); }

    void add(const std::string& line) { calls.push_back(line); }

    Calls calls;
    // The double answers as an engine that records and does not replay. Both flags are plain
    // fields, so a test can switch the mode before it builds its dialog.
    bool recording = true;
    bool running = false;
    // Not owned and not reset by popWindow(), so it may be used only while the pushed dialog is
    // alive.
    AiTERemoteWindowBase* lastPushed = nullptr;
};

using guiTest::closeBoxStep;
using guiTest::pressStep;

// A test-aware dialog whose answers the test sets, holding one control of every kind.
class ProbeDlg : public AiTEModalSizePosDlg {
public:
    // Without a record the dialog has no place to remember beyond its own life. It has both
    // buttons, whose results are 5100 for OK and 5101 for Cancel.
    ProbeDlg(GuiRelTestEngIFA* engine, AiSizePos* record = nullptr)
        : AiTEModalSizePosDlg(guiTest::hostFrame(), engine, "Probe", record, AI_DIALOG_OK | AI_DIALOG_CANCEL) {}

    // The count goes up on each call, because it stands left of the ||. With refuseFirstOk set,
    // the first call tests 0 > 0 and refuses, the second tests 1 > 0 and accepts.
    bool acceptDialog() override { return accepts++ > 0 || !refuseFirstOk; }
    // Agrees to close and counts the request, so a test can see that the close box comes through
    // here as well as the Cancel button.
    bool cancelDialog() override {
        cancels++;
        return true;
    }
    // The controls get the addresses of the fields below, which is how a test reads the outcome
    // from the dialog after the run. The short names passed here ("label", "int", "check") are the
    // ones that appear in the engine's "param" lines.
    void createControls(wxSizer* sizer) override {
        // Static, so the array outlives this call. The count 2 passed with it below must match its
        // length.
        static const wxString items[] = {"short", "long"};
        sizer->Add(label = new AiLabelCtrl(this, this, "label", &text, true, -1));
        sizer->Add(integer = new AiIntTxtCtrl(this, this, "int", &number, AiLimit_None, 0, 0, -1));
        sizer->Add(real = new AiDoubleTxtCtrl(this, this, "double", &value, 1.0, AiLimit_None, 0, 0, -1));
        sizer->Add(check = new AiCheckCtrl(this, this, "Check", "check", &checked, -1));
        sizer->Add(combo = new AiComboBoxCtrl(this, this, 2, items, "combo", &index, -1));
        sizer->Add(bar = new AiLogBarCtrl(this, this, nullptr, "bar", &barValue, &barPos, 10, 1.0, 100.0, 0.0));
    }

    // To be set before the dialog runs, since acceptDialog() reads it at the first OK.
    bool refuseFirstOk = false;
    int accepts = 0;
    int cancels = 0;
    AIString text{"abc"};
    int number = 3;
    double value = 2.5;
    int checked = 0;
    int index = 0;
    double barValue = 1.0;
    int barPos = 0;
    // These are null until createControls() has run. The steps use them unchecked, so the layout
    // has to be built before the first step.
    AiLabelCtrl* label = nullptr;
    AiIntTxtCtrl* integer = nullptr;
    AiDoubleTxtCtrl* real = nullptr;
    AiCheckCtrl* check = nullptr;
    AiComboBoxCtrl* combo = nullptr;
    AiLogBarCtrl* bar = nullptr;
};

} // namespace

// A refused OK leaves no line: two presses give one "button 5100 OK". The close box gives 5101
// like Cancel, but without a button line, so the engine can tell the two apart.
TEST(TEDialogTest, ButtonsAndCloseBoxAsTheEngineHearsThem) {
    struct Case {
        const char* what;
        bool refuseFirstOk;
        std::vector<guiTest::Step> steps;
        int result;
        Calls calls;
    } cases[] = {
        {"OK", false, {pressStep(wxID_OK)}, 5100, {"push Probe", "button 5100 OK", "pop"}},
        {"refused OK, then OK",
         true,
         {pressStep(wxID_OK), pressStep(wxID_OK)},
         5100,
         {"push Probe", "button 5100 OK", "pop"}},
        {"Cancel", false, {pressStep(wxID_CANCEL)}, 5101, {"push Probe", "button 5101 CANCEL", "pop"}},
        {"close box", false, {closeBoxStep()}, 5101, {"push Probe", "pop"}},
    };
    for (const Case& c : cases) {
        EngineDouble engine;
        // Copied out of the dialog, which is gone by the time the calls are compared.
        int cancels = 0;
        {
            ProbeDlg dialog(&engine);
            // Checked before the layout, so the push has to come from the constructor. The cast
            // gives the address of the base part, which is what the engine was handed.
            EXPECT_EQ(engine.lastPushed, static_cast<AiTERemoteWindowBase*>(&dialog));
            dialog.refuseFirstOk = c.refuseFirstOk;
            dialog.buildLayout();
            EXPECT_EQ(guiTest::runModal(dialog, c.steps), c.result) << c.what;
            // Holds after OK and after Cancel alike: the size is remembered however the dialog
            // ends.
            EXPECT_EQ(dialog.getRememberedSize(), dialog.GetSize()) << c.what;
            cancels = dialog.cancels;
        }
        EXPECT_EQ(engine.calls, c.calls) << c.what;
        // The close box also ends in 5101, so it too must have asked cancelDialog() exactly once.
        EXPECT_EQ(cancels, c.result == 5101 ? 1 : 0) << c.what;
    }

    // Without an engine the dialog works the same and reports nothing.
    ProbeDlg dialog(nullptr);
    dialog.buildLayout();
    EXPECT_EQ(guiTest::runModal(dialog, {[](wxDialog& d) { guiTest::clickCheckBox(static_cast<ProbeDlg&>(d).check); },
                                         pressStep(wxID_OK)}),
              5100);
    EXPECT_EQ(dialog.checked, 1);
}

TEST(TEDialogTest, ControlsReportTheirValueTexts) {
    EngineDouble engine;
    ProbeDlg dialog(&engine);
    dialog.buildLayout();
    // Drops "push Probe" and whatever the layout reported, so the expected list starts with the
    // first step.
    engine.calls.clear();
    guiTest::runModal(dialog,
                      {
                          [](wxDialog& d) { guiTest::setText(static_cast<ProbeDlg&>(d).label, "x y"); },
                          [](wxDialog& d) { guiTest::setText(static_cast<ProbeDlg&>(d).integer, "42"); },
                          [](wxDialog& d) { guiTest::setText(static_cast<ProbeDlg&>(d).real, "0.125"); },
                          [](wxDialog& d) { guiTest::clickCheckBox(static_cast<ProbeDlg&>(d).check); },
                          [](wxDialog& d) { guiTest::clickCheckBox(static_cast<ProbeDlg&>(d).check); },
                          [](wxDialog& d) { guiTest::selectComboItem(static_cast<ProbeDlg&>(d).combo, 1); },
                          [](wxDialog& d) { guiTest::moveSlider(static_cast<ProbeDlg&>(d).bar->getSlider(), 4); },
                          [](wxDialog& d) { static_cast<ProbeDlg&>(d).paramChanged("nothing"); },
                          pressStep(wxID_CANCEL),
                      });
    // Values are reported as they change, not at OK: the lines are there although the dialog is
    // cancelled. The two clicks give '1' and then '0', the combo box reports the item's text and
    // not its index, and the bar and an unknown name give an empty text. There is no "pop", as the
    // dialog still exists here.
    EXPECT_EQ(engine.calls, (Calls{"param label 'x y'", "param int '42'", "param double '0.125'", "param check '1'",
                                   "param check '0'", "param combo 'long'", "param bar ''", "param nothing ''",
                                   "button 5101 CANCEL"}));
    // No control gives an empty text, not a null pointer, so the result can go straight into a
    // report line.
    EXPECT_STREQ(aiRemoteCtrlValueText(nullptr).text(), "");
}

TEST(TEDialogTest, RecordCentresFirstAndReopensWhereTheUserLeftIt) {
    EngineDouble engine;
    AiSizePos place;
    wxPoint centredAt;
    {
        ProbeDlg dialog(&engine, &place);
        // The dialog's own loop blocks inside the run function, so the steps are handed over first
        // and the call that opens the dialog comes last.
        guiTest::driveModal({[&](wxDialog& d) {
                                 centredAt = d.GetPosition();
                                 // Moves the window by (10, 20) and resizes it as a user would;
                                 // the record must take up this size when OK closes the dialog.
                                 d.SetSize(d.GetPosition().x + 10, d.GetPosition().y + 20, 400, 300);
                             },
                             pressStep(wxID_OK)},
                            [&] { EXPECT_EQ(runAiTEModalDialogCentred(dialog), 5100); });
    }
    EXPECT_EQ(place.width, 400);
    EXPECT_EQ(place.height, 300);
    wxRect parent = guiTest::hostFrame()->GetRect();
    // The 200 is half of the width set after this position was read, so the check allows a range
    // and not an exact place.
    EXPECT_NEAR(centredAt.x, parent.x + parent.width / 2 - 200, 400); // somewhere about the middle, not unset
    // A copy, because the second run gets the record itself and may write to it.
    AiSizePos expected = place;
    {
        ProbeDlg dialog(&engine, &place);
        // The size is read in the first step, before anything else touches the window, so it is
        // the size the dialog opened with.
        guiTest::driveModal({[&](wxDialog& d) { EXPECT_EQ(d.GetSize(), wxSize(400, 300)); }, pressStep(wxID_CANCEL)},
                            [&] { EXPECT_EQ(runAiTEModalDialogCentred(dialog), 5101); });
    }
    EXPECT_EQ(place.width, expected.width);
    EXPECT_EQ(place.height, expected.height);

    // Without a window the record holds -1, a width no real window has.
    AiSizePos none = aiSizePosOfWindow(nullptr);
    EXPECT_EQ(none.width, -1);
    EXPECT_EQ(none.x, -1);
}

TEST(TEDialogTest, ButtonTextsCanBeReplacedBeforeTheLayout) {
    ProbeDlg dialog(nullptr);
    dialog.setOkButtonTexts("Store", "Store the values");
    dialog.setCancelButtonTexts("Leave", "Leave unchanged");
    dialog.buildLayout();
    // The ids stay wxID_OK and wxID_CANCEL whatever the texts say, so the buttons can still be
    // found and pressed by id.
    wxButton* ok = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
    wxButton* cancel = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL));
    ASSERT_TRUE(ok && cancel);
    // GetLabelText() leaves out mnemonic markers, so this compares the visible words.
    EXPECT_EQ(ok->GetLabelText(), "Store");
    EXPECT_EQ(ok->GetToolTipText(), "Store the values");
    EXPECT_EQ(cancel->GetLabelText(), "Leave");
}

// ---- grids and tables ----------------------------------------------------------------------------------------------

namespace {

// Parent window and receiver of the grids' notifications in one. The two kinds go into separate
// lists, so a test can tell a changed row count from a changed content. It is a top-level window:
// create it with new and end it with Destroy().
class GridOwner : public wxFrame, public AiTERemoteWindowBase {
public:
    GridOwner() : wxFrame(guiTest::hostFrame(), wxID_ANY, "Grids"), AiTERemoteWindowBase(nullptr) {}
    void gridRowsChanged(const char* name) override { rowsChanged.push_back(name); }
    void gridChanged(const char* name) override { changed.push_back(name); }

    Calls rowsChanged;
    Calls changed;
};

// Fills each cell with its row and column between blanks, so cell (3, 8) holds " 3.8 ". The blanks
// show whether a reader trims the text. The grid belongs to its parent window and goes with it.
AiGrid* filledGrid(GridOwner* owner, const wxString& name, int rows, int cols) {
    AiGrid* grid = new AiGrid(owner, wxID_ANY, owner, rows, cols, name);
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < cols; c++)
            grid->SetCellValue(r, c, wxString::Format(" %d.%d ", r, c));
    return grid;
}

} // namespace

TEST(GTEGridTest, ReadSetAndCompareAGrid) {
    GridOwner* owner = new GridOwner;
    AiGrid* grid = filledGrid(owner, "points", 4, 13);

    AiGTETable table;
    // The text lists grid columns, separated by blanks. Five numbers make five table columns, so
    // table column 0 is grid column 8 and table column 4 is grid column 12.
    EXPECT_EQ(readFromGrid(table, grid, "8 9 10 11 12"), 0);
    EXPECT_EQ(table.getMaxRow(), 4);
    EXPECT_EQ(table.getMaxCol(), 5);
    EXPECT_EQ(table.colMap(4), 12);
    // Table cell (3, 0) comes from grid cell (3, 8), without the blanks around it.
    EXPECT_STREQ(table.cell(3, 0).text(), "3.8");
    EXPECT_EQ(readFromGrid(table, grid, "3 x"), 1);
    EXPECT_EQ(readFromGrid(table, grid, ""), 1);
    EXPECT_EQ(readFromGrid(table, nullptr, nullptr), 1);
    // Still the five columns of the first read: the failed reads did not resize the table.
    EXPECT_EQ(table.getMaxCol(), 5);

    // A match, then a grid that differs in one cell.
    AIStringList errors;
    AiGTETable corrected(table);
    EXPECT_EQ(compareAiGridWithTable(errors, grid, table, corrected), 0);
    // Grid column 9 is table column 1. "2.50" and "2.5" count as equal although the texts differ.
    grid->SetCellValue(1, 9, "2.50");
    table.setCell(1, 1, "2.5");
    EXPECT_EQ(compareAiGridWithTable(errors, grid, table, corrected), 0);
    grid->SetCellValue(1, 9, "7");
    EXPECT_EQ(compareAiGridWithTable(errors, grid, table, corrected), 1);
    // The message names both columns, 1 in the table and 9 in the grid, and the corrected table
    // takes the grid's value.
    EXPECT_STREQ(errors.first()->text.text(), "cell row 1 col 1 colAi 9 aiGrid( 7 ) != rtTable( 2.5)");
    EXPECT_STREQ(corrected.cell(1, 1).text(), "7");
    // Emptied so that the next check can show that a missing grid fails with 1 but adds no
    // message.
    errors.clear();
    EXPECT_EQ(compareAiGridWithTable(errors, nullptr, table, corrected), 1);
    EXPECT_EQ(errors.first(), nullptr);

    // Setting: fixed rows must agree; otherwise the grid takes the table's rows and the owner hears of it.
    AiGTETable three;
    three.resize(3, 2);
    // Table column 1 goes to grid column 5; column 0 keeps its default, grid column 0.
    three.setColMap(1, 5);
    three.setCell(2, 1, "new");
    // The table has 3 rows and the grid 4. While the row count is fixed this is refused, and the
    // grid keeps its rows.
    EXPECT_EQ(setAiGridByGTETable(grid, three), 1);
    EXPECT_EQ(grid->GetNumberRows(), 4);
    three.setRowSizeFixed(0);
    EXPECT_EQ(setAiGridByGTETable(grid, three), 0);
    EXPECT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(grid->GetCellValue(2, 5), "new");
    EXPECT_EQ(grid->GetCellValue(2, 0), "");      // from the table
    EXPECT_EQ(grid->GetCellValue(2, 1), " 2.1 "); // no table column
    // One notification for two calls: the refused one told the owner nothing.
    EXPECT_EQ(owner->rowsChanged, (Calls{"points"}));
    EXPECT_TRUE(owner->changed.empty());
    // The grid has columns 0 to 12, so 13 is just past the end and -1 before the start. With both
    // table columns outside, the result is 2.
    three.setColMap(0, 13);
    three.setColMap(1, -1);
    EXPECT_EQ(setAiGridByGTETable(grid, three), 2);
    EXPECT_EQ(setAiGridByGTETable(nullptr, three), 1);
    owner->Destroy();
}

TEST(GTEGridTest, FindingAGridByName) {
    GridOwner* owner = new GridOwner;
    AiGrid* first = filledGrid(owner, "input", 1, 1);
    filledGrid(owner, "twice", 1, 1);
    filledGrid(owner, "twice", 1, 1);
    struct Case {
        const char* name;
        AiGridFind found;
    } cases[] = {{"input", AiGridFind_One},
                 {"Input", AiGridFind_None},
                 {"", AiGridFind_None},
                 {"twice", AiGridFind_Several},
                 {"other", AiGridFind_None}};
    for (const Case& c : cases) {
        // Starts as null, so the check below also shows that no pointer is handed out for a
        // missing or an ambiguous name. Upper and lower case count: "Input" does not find "input".
        AiGrid* grid = nullptr;
        EXPECT_EQ(findAiGridByName(owner, c.name, &grid), c.found) << c.name;
        EXPECT_EQ(grid, c.found == AiGridFind_One ? first : nullptr) << c.name;
    }
    owner->Destroy();
}

// ---- choice and information dialogs --------------------------------------------------------------------------------

namespace {

AIStringList threeRows() {
    AIStringList rows;
    for (const char* text : {"Mould 1", "Mould 2", "Mould 3"})
        rows.append(text, -1);
    return rows;
}

wxListBox* listOf(wxDialog& dialog) {
    // The cast is unchecked, so these steps may be used only on the data row dialog.
    return static_cast<AiTEModalChoiceOfDataRowDlg&>(dialog).getListBox();
}

guiTest::Step select(int index) {
    // SetSelection() sends no event, so the "param listBox" line cannot come from here. It appears
    // with OK, and a selection that is then cancelled leaves none.
    return [index](wxDialog& d) { listOf(d)->SetSelection(index); };
}

guiTest::Step doubleClick(int index) {
    return [index](wxDialog& d) {
        wxListBox* list = listOf(d);
        // The event goes straight to the list's handler and carries the row itself; the step does
        // not select the row first.
        wxCommandEvent event(wxEVT_LISTBOX_DCLICK, list->GetId());
        event.SetEventObject(list);
        event.SetInt(index);
        list->GetEventHandler()->ProcessEvent(event);
    };
}

guiTest::Step expectSelection(int index) {
    return [index](wxDialog& d) { EXPECT_EQ(listOf(d)->GetSelection(), index); };
}

// The lambda copies the pointers, not the texts, so pass string literals. The flag tells whether
// the parameter name is known, not whether the value fits: "listBox" with "Mould 7" gives true and
// leaves the selection as it was, while "ListBox" gives false.
guiTest::Step replay(const char* name, const char* value, bool known) {
    return [=](wxDialog& d) {
        EXPECT_EQ(static_cast<AiTEModalChoiceOfDataRowDlg&>(d).setGeneralParamToValue(name, value), known) << name;
    };
}

using guiTest::failOnPrompt;

} // namespace

// A preselection that is not among the rows falls back to the first row. A double click reports
// the same lines as selecting the row and pressing OK.
TEST(TEChoiceTest, ChoosingARowAsTheUserAndTheReplayDoIt) {
    struct Case {
        const char* what;
        const char* preselected;
        std::vector<guiTest::Step> steps;
        bool chosen;
        const char* result;
        Calls calls;
    } cases[] = {
        {"OK on the second row",
         "Mould 1",
         {expectSelection(0), select(1), [](wxDialog& d) { guiTest::saveScreenshot(&d, "te_choice_dialog.png"); },
          pressStep(wxID_OK)},
         true,
         "Mould 2",
         {"push Pick", "param listBox 'Mould 2'", "button 5100 OK", "pop"}},
        {"preselected row",
         "Mould 3",
         {expectSelection(2), pressStep(wxID_OK)},
         true,
         "Mould 3",
         {"push Pick", "param listBox 'Mould 3'", "button 5100 OK", "pop"}},
        {"preselection not among the rows",
         "Mould 9",
         {expectSelection(0), pressStep(wxID_OK)},
         true,
         "Mould 1",
         {"push Pick", "param listBox 'Mould 1'", "button 5100 OK", "pop"}},
        {"Cancel",
         "",
         {select(2), pressStep(wxID_CANCEL)},
         false,
         "before",
         {"push Pick", "button 5101 CANCEL", "pop"}},
        {"close box", "", {closeBoxStep()}, false, "before", {"push Pick", "pop"}},
        {"double click",
         "",
         {doubleClick(2)},
         true,
         "Mould 3",
         {"push Pick", "param listBox 'Mould 3'", "button 5100 OK", "pop"}},
        {"replayed choice",
         "",
         {replay("listBox", "Mould 2", true), expectSelection(1), replay("listBox", "Mould 7", true),
          expectSelection(1), replay("listBox", "", true), expectSelection(1), replay("ListBox", "Mould 3", false),
          expectSelection(1), pressStep(wxID_OK)},
         true,
         "Mould 2",
         {"push Pick", "param listBox 'Mould 2'", "button 5100 OK", "pop"}},
    };
    const AIStringList rows = threeRows();
    for (const Case& c : cases) {
        EngineDouble engine;
        // A text that is no row, so the cases that end without a choice show that the result was
        // left alone.
        AIString result("before");
        bool chosen = false;
        guiTest::driveModal(c.steps, [&] {
            chosen = chooseAiTEDataRow(guiTest::hostFrame(), &engine, &result, rows, c.preselected, "Pick",
                                       "Choose a mould");
        });
        EXPECT_EQ(chosen, c.chosen) << c.what;
        EXPECT_STREQ(result.text(), c.result) << c.what;
        EXPECT_EQ(engine.calls, c.calls) << c.what;
    }
}

TEST(TEChoiceTest, WithoutRowsOrUnderAScriptNoDialogOpens) {
    EngineDouble engine;
    AIString result("before");
    AIStringList none;
    {
        // The script answers in place of a window while it is in scope. The block ends it before
        // the next one is set up.
        AiPromptScript script(failOnPrompt);
        script.answer(AiPrompt_Message, 5100);
        // With no rows to choose from, the user gets a message and the answer is false.
        EXPECT_FALSE(chooseAiTEDataRow(guiTest::hostFrame(), &engine, &result, none, "", "Pick", "Choose"));
        ASSERT_EQ(script.captions().first() != nullptr, true);
        EXPECT_STREQ(script.captions().first()->text.text(), "Attention");
        EXPECT_NE(std::string(script.shown().first()->text.text()).find("No valid item available"), std::string::npos);
    }
    {
        AiPromptScript script(failOnPrompt);
        // Answers are used up in order: the first choice takes the row's text, the second is
        // cancelled with 5101.
        script.answerText(AiPrompt_Choice, "Mould 2").answer(AiPrompt_Choice, 5101);
        EXPECT_TRUE(chooseAiTEDataRow(nullptr, &engine, &result, threeRows(), "", "Pick", "Choose"));
        EXPECT_STREQ(result.text(), "Mould 2");
        EXPECT_FALSE(chooseAiTEDataRow(nullptr, &engine, &result, threeRows(), "", "Pick", "Choose"));
        // Both answers were taken, so each of the two calls asked once.
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_TRUE(engine.calls.empty());

    // Without a result text the choice reports nothing but still ends with OK.
    AiTEModalChoiceOfDataRowDlg dialog(guiTest::hostFrame(), &engine, nullptr, threeRows(), "", "Pick", "Choose");
    dialog.buildLayout();
    EXPECT_EQ(guiTest::runModal(dialog, {pressStep(wxID_OK)}), 5100);
    // No "param" line without a result to fill, and no "pop" because the dialog is still alive.
    EXPECT_EQ(engine.calls, (Calls{"push Pick", "button 5100 OK"}));
}

TEST(TEInfoTest, ShowsTheTextReadOnlyInTheGivenSize) {
    struct Case {
        wxSize size;
    } cases[] = {{wxDefaultSize}, {wxSize(500, 420)}};
    for (const Case& c : cases) {
        EngineDouble engine;
        wxSize shown;
        // Starts as true, so the check after the run also fails if no text control was found.
        bool editable = true;
        wxString text;
        guiTest::driveModal({[&](wxDialog& d) {
                                 shown = d.GetSize();
                                 wxWindowList& children = d.GetChildren();
                                 for (wxWindow* child : children)
                                     if (wxTextCtrl* ctrl = dynamic_cast<wxTextCtrl*>(child)) {
                                         editable = ctrl->IsEditable();
                                         text = ctrl->GetValue();
                                     }
                                 EXPECT_EQ(d.FindWindow(wxID_CANCEL), nullptr);
                             },
                             pressStep(wxID_OK)},
                            [&] {
                                showAiTEInfoText(guiTest::hostFrame(), &engine, "Note",
                                                 "Match-cast sequence:\nthe first segment is cast against the "
                                                 "bulkhead.",
                                                 c.size);
                            });
        // The default size leaves the size to the dialog, so only a scaled minimum is checked. A
        // given size is taken as it is, without scaling.
        if (c.size == wxDefaultSize) {
            EXPECT_GE(shown.GetWidth(), aiScale(300));
            EXPECT_GE(shown.GetHeight(), aiScale(300));
        } else {
            EXPECT_EQ(shown, c.size);
        }
        EXPECT_FALSE(editable);
        EXPECT_TRUE(text.StartsWith("Match-cast sequence:\n"));
        EXPECT_EQ(engine.calls, (Calls{"push Note", "button 5100 OK", "pop"}));
    }
}

TEST(SelectOneChoiceTest, APressedButtonAnswersItsIndexCancelAndCloseBoxLeaveTheResult) {
    const wxString choices[] = {"Show Segment Info", "Add CP to Segment"};
    struct Case {
        const char* what;
        guiTest::Step step;
        bool answer;
        int result;
    };
    const Case cases[] = {
        {"second button", pressStep(kAiChoiceButtonBase + 1), true, 1},
        {"first button", pressStep(kAiChoiceButtonBase), true, 0},
        {"Cancel", pressStep(wxID_CANCEL), false, -7},
        {"close box", closeBoxStep(), false, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An index no button can give, so an untouched result can be told from an answer.
        int result = -7;
        bool answer = true;
        guiTest::driveModal({c.step}, [&] {
            answer = aiSelectOneChoice(guiTest::hostFrame(), "Segment", "Choose", &result, 2, choices);
        });
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(result, c.result);
    }

    // An empty message shows no text line: only the buttons.
    AiSelectOneChoiceDialog dialog(guiTest::hostFrame(), "Segment", "", nullptr, 2, choices);
    int texts = 0;
    for (wxWindow* child : dialog.GetChildren())
        texts += dynamic_cast<wxStaticText*>(child) ? 1 : 0;
    EXPECT_EQ(texts, 0);
    EXPECT_NE(dialog.FindWindow(kAiChoiceButtonBase + 1), nullptr);

    AiPromptScript script;
    script.answerText(AiPrompt_Choice, "Add CP to Segment");
    int scripted = -1;
    EXPECT_TRUE(aiSelectOneChoice(nullptr, "Segment", "Choose", &scripted, 2, choices));
    // The scripted text is turned into its index among the choices; the second one gives 1.
    EXPECT_EQ(scripted, 1);
}

TEST(GridRteDisplayTest, ShowsTheTableRecordsItAndKeepsTheLastPlace) {
    EngineDouble engine;
    AiGTETable table;
    table.resize(2, 3);
    table.setCell(1, 2, AIString("7.5"));
    AiSizePos place;
    wxSize shownSize;
    wxString cell;
    guiTest::driveModal(
        {[&](wxDialog& d) {
             shownSize = d.GetSize();
             auto* shown = dynamic_cast<AiGridRteDisplayDialog*>(&d);
             // A failing ASSERT leaves only this lambda, not the test: the steps after it and the
             // checks below still run.
             ASSERT_NE(shown, nullptr);
             AiGrid* grid = shown->getGrid();
             AiGrid* named = nullptr;
             EXPECT_EQ(findAiGridByName(shown, "ShimTable", &named), AiGridFind_One);
             EXPECT_EQ(named, grid);
             EXPECT_EQ(grid->GetNumberRows(), 2);
             EXPECT_EQ(grid->GetNumberCols(), 3);
             cell = grid->GetCellValue(1, 2);
             // Done after the opening size was read. The record must end up with these plain
             // numbers, while the opening size is a scaled one.
             d.SetSize(222, 111);
         },
         pressStep(wxID_OK)},
        [&] { showAiGridRteDisplayDialog(guiTest::hostFrame(), &engine, "Shims", table, &place, "ShimTable"); });
    EXPECT_EQ(shownSize, aiScaledSize(300, 300));
    EXPECT_EQ(cell, "7.5");
    EXPECT_EQ(place.width, 222);
    EXPECT_EQ(place.height, 111);
    const Calls& calls = engine.calls;
    // Looks for single lines and not the whole list, so other calls between them do not matter.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "misc 4 ShimTable"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "button 5100 OK"), calls.end());
}

TEST(TEDialogTest, TheNonCentringRunKeepsTheRememberedPlace) {
    EngineDouble engine;
    AiSizePos place;
    place.width = 333;
    place.height = 222;
    place.x = 17;
    place.y = 19;
    ProbeDlg dialog(&engine, &place);
    wxSize shown;
    guiTest::driveModal({[&](wxDialog& d) { shown = d.GetSize(); }, pressStep(wxID_CANCEL)},
                        [&] { EXPECT_EQ(runAiTEModalDialog(dialog), 5101); });
    // The remembered width and height decide the opening size, with no layout call from the test.
    // Cancel then leaves the remembered width as it was.
    EXPECT_EQ(shown, wxSize(333, 222));
    EXPECT_EQ(place.width, 333);
}
