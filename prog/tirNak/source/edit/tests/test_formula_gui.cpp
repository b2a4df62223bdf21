// The formula tables, the parameter tables and the formula fields in real windows under Xvfb: paste, clean,
// resize, resolve with its log lines, the colouring and its reset, fixed names, kept comments and the fields.
#include "ai_prompt.h"
#include "ai_stringlist.h"
#include "ai_wxstring.h"
#include "edit/ai_formulafields.h"
#include "edit/ai_paramswidget.h"
#include "edit/tests/edit_test_util.h"
#include "gui_harness.h"
#include "model/tests/tn_logcapture.h"
#include "model/tn_log.h"
#include "model/tn_paramtable.h"
#include "model/tn_paramtrees.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace {

// The window that embeds a table: counts what the table tells it.
class OwnerRecorder : public AiRemoteWindowBase {
public:
    // Keeps the name of the control that changed, with the latest one at the end of the list.
    void paramChanged(const char* name) override { params.push_back(name); }
    void gridChanged(const char*) override { ++changes; }
    void gridRowsChanged(const char*) override { ++rowChanges; }
    std::vector<std::string> params;
    // Edits of cells and changes in the number of rows are counted apart, because the table
    // reports them through different calls.
    int changes = 0;
    int rowChanges = 0;
};

class InitRecordingWidget : public AiParamsWidget {
public:
    using AiParamsWidget::AiParamsWidget;
    // Takes the place of the base method without calling it, so new rows stay as the grid made
    // them. Both ends of the range belong to it: growing from 2 to 5 rows gives {2, 4}.
    void initRows(int first, int last) override { inits.push_back({first, last}); }
    std::vector<std::pair<int, int>> inits;
};

// Writes just the name and the formula text of each row. Comments are not part of the list, so a
// test that needs one sets it afterwards.
void setRows(TNParamTable& table, std::initializer_list<std::pair<const char*, const char*>> rows) {
    table.resize(static_cast<int>(rows.size()));
    int i = 0;
    for (const auto& row : rows) {
        table.m_params[i].m_name = row.first;
        table.m_params[i].m_formula.m_text = row.second;
        ++i;
    }
}

using tnTest::column;

class FormulaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The host is a child of the shared frame and the parent of the widgets a test makes.
        // Destroying it takes along those a test has not destroyed itself.
        m_host = new wxWindow(guiTest::hostFrame(), wxID_ANY);
        m_host->SetSize(800, 500);
    }
    void TearDown() override {
        // The widgets hold pointers to the owner, the table and the pre name of this fixture. They
        // have to be gone here, before those members are destroyed.
        m_host->Destroy();
        guiTest::flushEvents();
    }
    InitRecordingWidget* paramsWidget() {
        // The widget works directly on m_table and m_preName, so a resolve or a store can be
        // checked in these members. It belongs to m_host and must not be deleted by the test.
        InitRecordingWidget* widget = new InitRecordingWidget(m_host, &m_owner, &m_table, &m_preName, nullptr);
        widget->SetSize(780, 480);
        return widget;
    }

    TNLogCapture m_log;
    OwnerRecorder m_owner;
    wxWindow* m_host = nullptr;
    TNParamTable m_table;
    AIString m_preName;
};

} // namespace

TEST_F(FormulaTest, LoadResolvesColoursAndLogsOneLine) {
    m_preName = "G_";
    // The five rows cover a plain number, a reference, an unknown name, a repeated name and an
    // incomplete formula. The first "a" keeps the name, so "a*2" gives 3 from 1.5, and the second
    // "a" shows the ambiguity in place of its value 3.
    setRows(m_table, {{"a", "1.5"}, {"b", "a*2"}, {"c", "zz+1"}, {"a", "3"}, {"d", "1+"}});
    InitRecordingWidget* widget = paramsWidget();
    widget->loadGrid();
    AiGrid* grid = widget->getGrid();
    EXPECT_EQ(column(grid, 2), (std::vector<std::string>{"1.5", "3", "", "AmbigousName", ""}));
    EXPECT_EQ(column(grid, 3), (std::vector<std::string>{"G_a", "G_b", "G_c", "G_a", "G_d"}));
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 2), kAiFormulaGreen);
    // Red goes to the cell that holds the cause. A formula that fails is red in the formula column
    // while its empty value stays white; a repeated name is red in the name and the complete name.
    EXPECT_EQ(grid->GetCellBackgroundColour(2, 1), kAiFormulaRed); // unresolved formula
    EXPECT_EQ(grid->GetCellBackgroundColour(2, 2), *wxWHITE);
    EXPECT_EQ(grid->GetCellBackgroundColour(3, 0), kAiFormulaRed); // ambiguous name
    EXPECT_EQ(grid->GetCellBackgroundColour(3, 3), kAiFormulaRed);
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 3), kAiFormulaGreen);
    EXPECT_TRUE(grid->IsReadOnly(0, 2));
    EXPECT_TRUE(grid->IsReadOnly(0, 3));
    EXPECT_FALSE(grid->IsReadOnly(0, 1));
    // Loading logs the summary and nothing more, although three rows have an error. The single
    // lines come with the Resolve button.
    ASSERT_EQ(m_log.m_lines.size(), 1u);
    EXPECT_EQ(m_log.m_lines[0].level, TNLogLevel_Error);
    EXPECT_EQ(m_log.m_lines[0].text.rfind("Formulas resolved with ", 0), 0u);
    EXPECT_FALSE(widget->areColoursReset());
}

TEST_F(FormulaTest, PreNameDecidesTheCompleteNameColour) {
    struct Case {
        const char* preName;
        const char* complete;
        wxColour colour;
    };
    // Blanks around the pre name are cut off before it is joined, so "   " adds nothing and " P_ "
    // gives "P_a". With "1x" the result "1xa" starts with a digit and is no valid name, although
    // "a" alone is one.
    const Case cases[] = {
        {"   ", "a", kAiFormulaGreen}, {"1x", "1xa", kAiFormulaRed}, {" P_ ", "P_a", kAiFormulaGreen}};
    for (const Case& c : cases) {
        m_preName = c.preName;
        setRows(m_table, {{"a", "1"}});
        InitRecordingWidget* widget = paramsWidget();
        widget->loadGrid();
        EXPECT_EQ(widget->getGrid()->GetCellValue(0, 3), c.complete) << c.preName;
        EXPECT_EQ(widget->getGrid()->GetCellBackgroundColour(0, 3), c.colour) << c.preName;
        // The next case builds a new widget on the same table and host, so this one must go first.
        widget->Destroy();
    }
}

TEST_F(FormulaTest, ResolveButtonLogsSummaryThenErrorLines) {
    setRows(m_table, {{"a", "1"}, {"b", "2"}});
    InitRecordingWidget* widget = paramsWidget();
    widget->loadGrid();
    // Loading has already logged its own line, which would otherwise be counted with those of the
    // button.
    m_log.m_lines.clear();
    guiTest::pressButton(widget, AiFormula_Resolve);
    ASSERT_EQ(m_log.m_lines.size(), 1u);
    EXPECT_EQ(m_log.m_lines[0].level, TNLogLevel_Info);
    EXPECT_EQ(m_log.m_lines[0].text, "Formulas resolved without error");

    // The text is put into the cell without typing, so Resolve has to read the grid and cannot
    // rely on an edit event.
    widget->getGrid()->SetCellValue(1, 1, "1+");
    m_log.m_lines.clear();
    guiTest::pressButton(widget, AiFormula_Resolve);
    // The summary comes first and at least one line about the error follows. How many there are is
    // left open.
    ASSERT_GE(m_log.m_lines.size(), 2u);
    EXPECT_EQ(m_log.m_lines[0].level, TNLogLevel_Error);
    EXPECT_EQ(m_log.m_lines[0].text, "Formulas resolved with 1 error");
    for (const TNLogCapture::Line& l : m_log.m_lines)
        EXPECT_EQ(l.level, TNLogLevel_Error);
}

TEST_F(FormulaTest, EditsResetTheColouringOnceAndReachTheOwner) {
    setRows(m_table, {{"a", "1"}, {"b", "2"}});
    InitRecordingWidget* widget = paramsWidget();
    widget->loadGrid();
    AiGrid* grid = widget->getGrid();
    // Taken after loading, so that resets made while the grid was filled do not count.
    const int before = widget->colourResetCount();
    editTest::typeIntoCell(grid, 0, 1, "5");
    editTest::typeIntoCell(grid, 1, 1, "6");
    // Two edits and this direct call together reset the colours once, as the later ones find them
    // already reset. The call itself tells the owner nothing, which is why the owner ends with 2
    // changes.
    widget->clearResults();
    EXPECT_EQ(widget->colourResetCount(), before + 1);
    EXPECT_TRUE(widget->areColoursReset());
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 2), *wxWHITE);
    EXPECT_EQ(grid->GetCellValue(0, 2), "1"); // texts stay until the next resolve
    EXPECT_EQ(m_owner.changes, 2);
}

TEST_F(FormulaTest, PasteTables) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> names; // empty: the grid is unchanged
        const char* log;
    };
    // The length has to be given, since the text would otherwise end at the NUL after "c". The 9
    // counts the tabs, the line break and the NUL.
    const std::string nul("a\tb\nc\0d\te", 9);
    // The widest row decides whether a text is accepted: it must have 2 columns, so the short
    // second row of "ragged" passes and is filled up. An empty text counts as 1 column and is
    // refused. In "NUL" the name ends at the zero byte and becomes "c". Bytes above 127 must
    // arrive unchanged.
    const Case cases[] = {
        {"two columns", "x\t1\r\ny\t2\r\n", {"x", "y"}, nullptr},
        {"three columns", "x\t1\t2\n", {}, "getTableFromClipboard: invalid size of max cols, is 3 but must be 2"},
        {"one column", "x\ny\n", {}, "getTableFromClipboard: invalid size of max cols, is 1 but must be 2"},
        {"empty", "", {}, "getTableFromClipboard: invalid size of max cols, is 1 but must be 2"},
        {"ragged", "x\t1\ny\n", {"x", "y"}, nullptr},
        {"8-bit", "\xe4\xdf\t3\n", {"\xe4\xdf"}, nullptr},
        {"NUL", nul, {"a", "c"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setRows(m_table, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
        // Gives the first row a comment, so that the check of column 4 shows that a paste empties
        // it.
        m_table.m_params[0].m_comment = "kept";
        InitRecordingWidget* widget = paramsWidget();
        widget->loadGrid();
        m_log.m_lines.clear();
        m_owner.changes = 0;
        AIString text;
        // Appended with its length, because a plain C string would lose everything after the NUL.
        text.append(c.text.data(), static_cast<int>(c.text.size()));
        widget->pasteTable(text);
        AiGrid* grid = widget->getGrid();
        if (c.names.empty()) {
            // A refused text must leave the rows as they were: one error line, and no word to the
            // owner.
            EXPECT_EQ(column(grid, 0), (std::vector<std::string>{"a", "b", "c"}));
            ASSERT_EQ(m_log.m_lines.size(), 1u);
            EXPECT_EQ(m_log.m_lines[0].level, TNLogLevel_Error);
            EXPECT_EQ(m_log.m_lines[0].text, c.log);
            EXPECT_EQ(m_owner.changes, 0);
        } else {
            EXPECT_EQ(column(grid, 0), c.names);
            for (int col = 2; col < 5; col++)
                EXPECT_EQ(grid->GetCellValue(0, col), "") << col; // value, complete name, comment emptied
            EXPECT_TRUE(m_log.m_lines.empty());                   // not resolved
            EXPECT_EQ(m_owner.changes, 1);
            EXPECT_TRUE(widget->areColoursReset());
        }
        widget->Destroy();
    }
}

TEST_F(FormulaTest, PasteIsBoundedAndReadsTheClipboard) {
    setRows(m_table, {{"a", "1"}});
    InitRecordingWidget* widget = paramsWidget();
    widget->loadGrid();
    std::string huge;
    // The loop includes the limit and so makes one row more than allowed, which is the smallest
    // table that must be refused.
    for (int i = 0; i <= kAiFormulaMaxPasteRows; i++)
        huge += "n\t1\n";
    m_log.m_lines.clear();
    widget->pasteTable(AIString(huge.c_str()));
    EXPECT_EQ(widget->getGrid()->GetNumberRows(), 1);
    ASSERT_EQ(m_log.m_lines.size(), 1u);
    EXPECT_EQ(m_log.m_lines[0].text.rfind("getTableFromClipboard: too many rows", 0), 0u);

    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes over the data object, so it is not deleted here. Data can be set just
    // between Open and Close, and the widget opens the clipboard itself when the button is
    // pressed.
    wxTheClipboard->SetData(new wxTextDataObject("p\tq\nr\ts"));
    wxTheClipboard->Close();
    guiTest::pressButton(widget, AiFormula_Paste);
    EXPECT_EQ(column(widget->getGrid(), 1), (std::vector<std::string>{"q", "s"}));
    ASSERT_TRUE(wxTheClipboard->Open());
    // Empties the clipboard, which is shared with the tests that follow.
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
}

TEST_F(FormulaTest, CleanRemovesBlankRowsOnly) {
    struct Case {
        std::vector<const char*> names;
        std::vector<std::string> kept;
        int rowChanges;
    };
    // A name of blanks or tabs counts as empty. The owner hears of a change in the rows once for
    // the whole clean, not per row, and not at all when nothing was removed.
    const Case cases[] = {
        {{"a", "b"}, {"a", "b"}, 0},
        {{"", " \t", "  "}, {}, 1},
        {{"a", "", "b", " \t "}, {"a", "b"}, 1},
    };
    for (const Case& c : cases) {
        InitRecordingWidget* widget = paramsWidget();
        AiGrid* grid = widget->getGrid();
        grid->setSize(static_cast<int>(c.names.size()), -1, false);
        for (size_t i = 0; i < c.names.size(); i++) {
            grid->SetCellValue(static_cast<int>(i), 0, c.names[i]);
            // The comment carries the row's old number, which shows that a row moves up as a
            // whole. From "a", "", "b" and a blank name the second row left over must be the old
            // row 2 with "comment 2".
            grid->SetCellValue(static_cast<int>(i), 4, wxString::Format("comment %d", static_cast<int>(i)));
        }
        m_owner.rowChanges = 0;
        guiTest::pressButton(widget, AiFormula_Clean);
        EXPECT_EQ(column(grid, 0), c.kept);
        EXPECT_EQ(m_owner.rowChanges, c.rowChanges);
        if (c.kept.size() == 2)
            EXPECT_EQ(grid->GetCellValue(1, 4), wxString::Format("comment %d", c.names.size() == 2 ? 1 : 2));
        widget->Destroy();
    }
}

TEST_F(FormulaTest, ResizeAsksForTheRowCount) {
    setRows(m_table, {{"a", "1"}, {"b", "2"}});
    InitRecordingWidget* widget = paramsWidget();
    widget->loadGrid();
    AiPromptScript script(editTest::failTest);
    // The answers are used up in this order, one for each press of the button: the same count, a
    // larger one, zero, and finally a prompt that is given up.
    script.answerNumber(2).answerNumber(5).answerNumber(0).answer(AiPrompt_Integer, 5101);
    guiTest::pressButton(widget, AiFormula_Resize); // the same count
    // Entering the count the table already has must change nothing, so the colours from loading
    // are still there.
    EXPECT_FALSE(widget->areColoursReset());
    guiTest::pressButton(widget, AiFormula_Resize);
    EXPECT_EQ(widget->getGrid()->GetNumberRows(), 5);
    // Just the added rows are set up, here 2 to 4. The rows that were there before keep what they
    // hold.
    EXPECT_EQ(widget->inits, (std::vector<std::pair<int, int>>{{2, 4}}));
    EXPECT_TRUE(widget->areColoursReset());
    guiTest::pressButton(widget, AiFormula_Resize);
    EXPECT_EQ(widget->getGrid()->GetNumberRows(), 0);
    guiTest::pressButton(widget, AiFormula_Resize);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(std::string(script.captions().first()->text.text()), "Resize Params Table");
}

TEST_F(FormulaTest, StoreTrimsNamesFormulasAndComments) {
    InitRecordingWidget* widget = paramsWidget();
    AiGrid* grid = widget->getGrid();
    grid->setSize(1, -1, false);
    grid->SetCellValue(0, 0, "  w ");
    grid->SetCellValue(0, 1, "\t1+2 ");
    grid->SetCellValue(0, 4, " note ");
    // Resolving first stores the grid in m_table, which had no row until now, and calculates from
    // the trimmed texts. "\t1+2 " becomes "1+2" and gives 3.
    widget->resolveFormulas();
    ASSERT_EQ(m_table.m_countParams, 1);
    EXPECT_STREQ(m_table.m_params[0].m_name.text(), "w");
    EXPECT_STREQ(m_table.m_params[0].m_formula.m_text.text(), "1+2");
    EXPECT_STREQ(m_table.m_params[0].m_comment.text(), "note");
    EXPECT_EQ(grid->GetCellValue(0, 2), "3");
}

TEST_F(FormulaTest, LocalParametersWithFixedNamesAndKeptComments) {
    TirNakParamTrees project;
    TirNakParamTrees local;
    // A new tree counts as invalid until this is set, and local parameters are not resolved
    // against an invalid project tree.
    project.m_validParamValueTree = true;
    AiValue value;
    value.setFloat(2.0);
    project.insertItem(AIString("G_span"), value);
    // The first row takes its value from the project and the second from the first row: G_span is
    // 2, so x is 4 and y is 5.
    setRows(m_table, {{"x", "G_span*2"}, {"y", "x+1"}});
    m_table.m_params[0].m_comment = "first";
    m_table.m_params[1].m_comment = "second";
    const TNParamTable original(m_table);

    // The last argument fixes the names. It makes the name cells grey and read-only and leaves out
    // everything that could add, remove or rename rows: Paste, Clean and the row menu.
    AiParamsGeneralWidget* fixed =
        new AiParamsGeneralWidget(m_host, &m_owner, &m_table, &project, &local, nullptr, "paramsWidget", false, true);
    fixed->loadGrid();
    AiGrid* grid = fixed->getGrid();
    EXPECT_EQ(column(grid, 2), (std::vector<std::string>{"4", "5"}));
    EXPECT_TRUE(local.m_validParamValueTree);
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 0).GetAsString(), kAiFormulaGrey.GetAsString());
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 2), kAiFormulaGreen);
    EXPECT_TRUE(grid->IsReadOnly(0, 0));
    EXPECT_EQ(fixed->FindWindow(AiFormula_Paste), nullptr);
    EXPECT_EQ(fixed->FindWindow(AiFormula_Clean), nullptr);
    EXPECT_NE(fixed->FindWindow(AiFormula_Resolve), nullptr);
    EXPECT_FALSE(grid->m_rowMenu);

    // Storing an unedited table keeps the comments the grid does not show; a renamed row has none.
    fixed->resolveFormulas();
    EXPECT_STREQ(m_table.m_params[0].m_comment.text(), "first");
    EXPECT_STREQ(m_table.m_params[1].m_comment.text(), "second");
    // Works on the same table as the widget above, with the names open, so the comments kept there
    // are the starting point here.
    AiParamsGeneralWidget* open = new AiParamsGeneralWidget(m_host, &m_owner, &m_table, &project, &local, nullptr,
                                                            "AiParamsGeneralGridName", false, false);
    open->loadGrid();
    EXPECT_EQ(open->getGrid()->GetCellBackgroundColour(0, 0), *wxWHITE);
    EXPECT_NE(open->FindWindow(AiFormula_Paste), nullptr);
    // The kept comment belongs to the name and not just to the row. Renaming "y" to "z" loses
    // "second", while the untouched "x" keeps "first".
    open->getGrid()->SetCellValue(1, 0, "z");
    open->resolveFormulas();
    EXPECT_STREQ(m_table.m_params[0].m_comment.text(), "first");
    EXPECT_STREQ(m_table.m_params[1].m_comment.text(), "");

    // Without valid project values nothing resolves.
    project.m_validParamValueTree = false;
    m_log.m_lines.clear();
    guiTest::pressButton(open, AiFormula_Resolve);
    // The local tree was valid after the earlier resolve. It must be marked invalid again, so that
    // nobody goes on working with the old values.
    EXPECT_FALSE(local.m_validParamValueTree);
    EXPECT_EQ(m_log.texts(TNLogLevel_Error),
              (std::vector<std::string>{"AiParamsGeneralWidget::resolveAndLogErrors Project param tree is invalid! "
                                        "Local params are set to 'invalid'!",
                                        "Formulas resolved with 1 error"}));
}

TEST_F(FormulaTest, FormulaFields) {
    TNFormula xyz[3] = {TNFormula("1.5"), TNFormula("2"), TNFormula("0")};
    // The widget works on the formulas of the array itself, so the test can change a text there
    // and ask for a new result.
    AiFormulaXYZWidget* point = new AiFormulaXYZWidget(m_host, &m_owner, xyz, nullptr, nullptr, 0);
    point->reload();
    EXPECT_STREQ(point->getResultText().text(), "1.5|2|0");
    EXPECT_TRUE(m_log.m_lines.empty());

    // y fails: its messages are logged, its state's name stands in the middle.
    xyz[1].m_text = "nosuch*2";
    point->updateResult(true);
    EXPECT_STREQ(point->getResultText().text(), "1.5|MissVarInFormula|0");
    EXPECT_FALSE(m_log.texts(TNLogLevel_Error).empty());

    // An invalid value tree: every formula in state 4 and one line.
    TirNakParamTrees invalid;
    TNFormula yz[2] = {TNFormula("1"), TNFormula("2")};
    AiFormulaYZWidget* pair = new AiFormulaYZWidget(m_host, &m_owner, yz, &invalid, nullptr, 0);
    m_log.m_lines.clear();
    pair->updateResult(true);
    EXPECT_STREQ(pair->getResultText().text(), "UnknownErr|UnknownErr");
    EXPECT_EQ(m_log.texts(TNLogLevel_Error), (std::vector<std::string>{"Invalid paramValueTree!"}));

    // Typing empties the result and tells the owner.
    TNFormula single("3*2");
    AiFormulaDoubleWidget* field = new AiFormulaDoubleWidget(m_host, &m_owner, &single, nullptr, nullptr, "", 0);
    field->updateResult();
    EXPECT_STREQ(field->getResultText().text(), "6");
    wxTextCtrl* text = dynamic_cast<wxTextCtrl*>(field->findCtrl("AiFormulaDoubleWidgetValTxt"));
    ASSERT_NE(text, nullptr);
    guiTest::typeText(text, "1");
    // The typed digit makes the formula "3*21", but the result is emptied and not recalculated to
    // 63. An old 6 beside the new text would be misleading.
    EXPECT_STREQ(field->getResultText().text(), "");
    EXPECT_STREQ(single.m_text.text(), "3*21");
    ASSERT_FALSE(m_owner.params.empty());
    EXPECT_EQ(m_owner.params.back(), "AiFormulaDoubleWidgetValTxt");
    // No label for an empty text: the formula control comes first.
    EXPECT_EQ(field->GetChildren().GetFirst()->GetData(), text);

    // A read-only field shows the stored value without resolving.
    single.m_text = "100";
    field->setEditable(false);
    field->resolveAndShow(true);
    EXPECT_STREQ(field->getResultText().text(), "6");
}
