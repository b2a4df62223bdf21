// The cross-section editor opened from the tree of the sample project, on a section the test adds: pages, load,
// Accept with its order (parameters before points), undo, Reset, the result colours, domain Ids outside the
// outlines, clipboard pastes, and load-then-store round trips over random sections.
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "bridge/tests/tn_sectiontest.h"
#include "edit/ai_conpointtables.h"
#include "edit/ai_cswidgets.h"
#include "edit/ai_editcrosssec.h"
#include "edit/ai_editframe.h"
#include "edit/ai_paramswidget.h"
#include "edit/ai_projitemdata.h"
#include "edit/tests/edit_test_util.h"
#include "frame/ai_frame.h"
#include "frame/ai_projtree.h"
#include "gui_harness.h"
#include "model/tirnak_project.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/notebook.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A hollow box: outer A-D, inner E-H, a bottom slab A B F E; X on the crossing of the diagonals, M above the
// centre of gravity; two domains of the sample's concrete, the first with the inner box cut out.
void fillSection(BICrossSec& cs) {
    // These defaults make a 4 by 2 box with walls of 0.2, so G resolves to w-t = 3.8 and h-t =
    // 1.8. The expected texts in the tests below are worked out from these numbers.
    tnitem::fillRows(cs.m_defParams, {{"w", "4"}, {"h", "2"}});
    tnitem::fillRows(cs.m_locParams, {{"t", "0.2"}});
    // The columns here are name, reference, FY, FZ and Alph, while the points grid puts Alph in
    // column 2, before FY and FZ. The order of the rows matters too: the tests address B as row 1,
    // G as row 6, X as row 8 and M as row 9.
    tncs::fill(cs.m_csContPoints,
               {{"A", "", "0", "0", "0"},
                {"B", "", "w", "0", "0"},
                {"C", "", "w", "h", "0"},
                {"D", "", "0", "h", "0"},
                {"E", "", "t", "t", "0"},
                {"F", "", "w-t", "t", "0"},
                {"G", "", "w-t", "h-t", "0"},
                {"H", "", "t", "h-t", "0"},
                {"X", "L0#L1", "0", "0", "0"},
                {"M", "#CG", "0", "0.5", "0"}},
               {{"L0", 0, "A", "C", "0", "0"}, {"L1", 0, "B", "D", "0", "0"}});
    // Two different flags on two points give the round trip set flags to keep, not just zeros.
    cs.m_csContPoints.m_nodes[0].m_cp = 1;
    cs.m_csContPoints.m_nodes[2].m_tp = 1;
    // An outline is closed by naming its first point again, so four corners take five rows.
    tnsec::addOutline(cs, {"A", "B", "C", "D", "A"});
    tnsec::addOutline(cs, {"E", "F", "G", "H", "E"});
    tnsec::addOutline(cs, {"A", "B", "F", "E", "A"});
    // The current indexes are written to the XML that the tests compare, so they are set to a
    // known value here and for the domains below.
    cs.m_csOutlines.m_currentIndex = 0;
    // Each pair is a zero-based outline index and the cut-out flag. The first domain takes outline
    // 0 and cuts out outline 1; the grid shows these two as Ids 1 and 2.
    tnsec::addDomain(cs, "Concrete C50", {{0, 0}, {1, 1}});
    tnsec::addDomain(cs, "Concrete C50", {{2, 0}});
    cs.m_csDomains.m_currentIndex = 0;
    // The order gives the hint grid its rows: the Cent hint on X is row 2, the one a later test
    // moves to M.
    tnsec::addTopo(cs, "A", "F0");
    tnsec::addTopo(cs, "B", "F1");
    tnsec::addTopo(cs, "X", "Cent");
}

void setClipboard(const char* text) {
    // A failed ASSERT leaves only this helper. The calling test runs on, with the clipboard still
    // holding its earlier content.
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    // The search goes on one character after each hit, so overlapping matches count as well: "aa"
    // is found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        n++;
    return n;
}

// The text with the nth (0-based) occurrence of `from` replaced; a failure when there is none.
void replaceNth(std::string* text, const std::string& from, const std::string& to, int nth = 0) {
    // With nth = 0 the first hit is used and the loop does not run; each further step looks for
    // the next hit from one character on.
    size_t at = text->find(from);
    for (int i = 0; i < nth && at != std::string::npos; i++)
        at = text->find(from, at + 1);
    // The check comes before the replacement because replace() throws when the position is npos.
    // On a failure the text stays as it was.
    ASSERT_NE(at, std::string::npos) << from << " #" << nth;
    text->replace(at, from.size(), to);
}

// Each test gets its own project with one valid section "CS" in the tree. Tests open its editor
// with open(), change the widgets, and compare the item through xml() or itemSection().
class CrossSecEditorTest : public editTest::ProjectFixture {
protected:
    void SetUp() override {
        // The base class has to run first, as the lines below use the m_frame it provides.
        ProjectFixture::SetUp();
        ProjBaseItem* cs = m_frame->getProject()->appendProjItem(ProjBaseItem_CrossSec);
        cs->m_name = "CS";
        fillSection(*cs->m_biCrossSec);
        // The item needs its tree node before it can be recalculated, since the recalculation is
        // started from that node. Without it the section would not have the valid state the tests
        // begin with.
        m_frame->getTree()->putItemNode(cs);
        m_frame->getTree()->findNodeOfItem(cs)->recalcItem(true);
        guiTest::flushEvents();
    }
    // Returns null when no frame opened or its editor is of another type, so callers assert on the
    // result before using it. The frame is handed out even in that case.
    AiEditCrossSec* open(AiEditFrame** frameOut = nullptr) {
        AiEditFrame* frame = openFrame("CS");
        if (frameOut)
            *frameOut = frame;
        return frame ? dynamic_cast<AiEditCrossSec*>(frame->getEditor()) : nullptr;
    }
    // The item is looked up by name at each call, so nothing here depends on a pointer taken
    // before an Accept or an undo.
    ProjBaseItem* section() { return item("CS"); }
    BICrossSec& itemSection() { return *section()->m_biCrossSec; }
    std::string xml() { return editTest::itemXml(section()); }
};

} // namespace

TEST_F(CrossSecEditorTest, OpensFromTheTreeWithItsPagesAndAcceptsUnchanged) {
    // The comparison at the end means little unless the section resolved at the start, so this is
    // an ASSERT with the log as its message.
    ASSERT_EQ(section()->m_validState, BIValidState_Valid) << logText();
    const std::string original = xml();
    AiEditFrame* frame = nullptr;
    AiEditCrossSec* editor = open(&frame);
    ASSERT_NE(editor, nullptr);
    wxNotebook* notebook = editor->getNotebook();
    ASSERT_EQ(notebook->GetPageCount(), 2u);
    EXPECT_EQ(notebook->GetPageText(0), "General");
    EXPECT_EQ(notebook->GetPageText(1), "Domains");
    // Filling the widgets must not count as an edit.
    EXPECT_FALSE(frame->isChanged());

    EXPECT_EQ(tnTest::column(editor->getDefParamTable()->getGrid(), 0), (std::vector<std::string>{"w", "h"}));
    // Column 2 holds the result, written with five decimals, and not the formula "0.2" as it was
    // entered.
    EXPECT_EQ(tnTest::column(editor->getLocalParamTable()->getGrid(), 2), (std::vector<std::string>{"0.20000"}));
    wxGrid* points = editor->getPointsTable()->getGrid();
    // Column 10 lists the results in the order Alph, FY, FZ. For G that is 0, then 4 - 0.2 = 3.8,
    // then 2 - 0.2 = 1.8.
    ASSERT_EQ(points->GetNumberRows(), 10);
    EXPECT_EQ(points->GetCellValue(6, 10).ToStdString(),
              "0.00000 | 3.80000 | 1.80000"); // G against the local t and the default w, h
    EXPECT_EQ(points->GetCellValue(8, 1), "L0#L1");
    EXPECT_EQ(tnTest::column(editor->getLinesTable()->getGrid(), 0), (std::vector<std::string>{"L0", "L1"}));
    EXPECT_EQ(tnTest::column(editor->getOutlineWidget()->getGrid(), 0),
              (std::vector<std::string>{"A", "B", "C", "D", "A"}));
    // Ids are the stored outline index plus one, so the indexes 0 and 1 read "1" and "2". Column 1
    // is the cut-out flag, unchanged.
    EXPECT_EQ(tnTest::column(editor->getDomainWidget()->getGrid(), 0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(tnTest::column(editor->getDomainWidget()->getGrid(), 1), (std::vector<std::string>{"0", "1"}));
    EXPECT_STREQ(editor->getDomainWidget()->materialName().text(), "Concrete C50");
    EXPECT_EQ(tnTest::column(editor->getTopoWidget()->getGrid(), 1), (std::vector<std::string>{"F0", "F1", "Cent"}));
    AiComboBoxCtrl* outlines = editor->getOutlineWidget()->findComboBoxCtrl("AiOutlineCBName");
    ASSERT_NE(outlines, nullptr);
    // The combo text is made of the position counted from one and the total.
    EXPECT_EQ(outlines->GetValue(), "Outline 1/3");

    m_frame->SetSize(1270, 900);
    frame->SetSize(1200, 760);
    guiTest::flushEvents();
    // A page has to be selected and its events handled before the screenshot, or the picture would
    // show the page that was there before.
    notebook->SetSelection(1);
    guiTest::flushEvents();
    guiTest::saveScreenshot(frame, "tirnak_crosssec_domains.png");
    notebook->SetSelection(0);
    guiTest::flushEvents();
    guiTest::saveScreenshot(frame, "tirnak_crosssec_general.png");

    // The item goes through the widgets and back with nothing edited. Equal XML means that no
    // formula text, flag, name or current index was lost or rewritten on the way.
    frame->acceptChangesConduct();
    EXPECT_EQ(xml(), original);
    EXPECT_EQ(section()->m_validState, BIValidState_Valid);
}

TEST_F(CrossSecEditorTest, EditsReachTheItemOnAcceptAndUndoRestoresIt) {
    const std::string original = xml();
    AiEditFrame* frame = nullptr;
    AiEditCrossSec* editor = open(&frame);
    ASSERT_NE(editor, nullptr);

    // A point formula.
    editTest::typeIntoCell(editor->getPointsTable()->getGrid(), 1, 3, "4");
    // Typing into the cell goes through the grid's edit events, which is what marks the frame as
    // changed.
    EXPECT_TRUE(frame->isChanged());

    // The grids on the second page can only be clicked while that page is showing.
    editor->getNotebook()->SetSelection(1);
    guiTest::flushEvents();
    // An outline name through the name menu: points with a '#' reference are not offered.
    AiOutlineWidget* outlineWidget = editor->getOutlineWidget();
    // Index 1 is the inner outline E F G H E, so row 4 below is its closing E.
    guiTest::selectComboItem(outlineWidget->findComboBoxCtrl("AiOutlineCBName"), 1);
    {
        guiTest::MenuScript menus;
        // The entry ids start at 6011 and go up with the row of the point in the points grid; G is
        // row 6. The choice is queued before the click, because the menu is answered while the
        // click is being handled.
        menus.choose(6011 + 6);
        guiTest::clickGridCell(outlineWidget->getGrid(), 4, 0, wxMOUSE_BTN_RIGHT);
        const std::vector<std::string>& labels = menus.lastLabels();
        // Guards the iterator arithmetic below, which would start before the first label if the
        // menu were shorter.
        ASSERT_GE(labels.size(), 10u);
        // Nine names follow the separator. M is left out because its reference "#CG" begins with
        // '#', while X stays in although its reference "L0#L1" has one in the middle.
        EXPECT_EQ(std::vector<std::string>(labels.end() - 10, labels.end()),
                  (std::vector<std::string>{"-", "A", "B", "C", "D", "E", "F", "G", "H", "X"}));
    }
    EXPECT_EQ(outlineWidget->getGrid()->GetCellValue(4, 0), "G");

    // A domain entry and its material.
    AiCsDomainWidget* domains = editor->getDomainWidget();
    // The second domain has a single row with outline index 2. Typing Id 1 there must store index
    // 0.
    guiTest::selectComboItem(domains->findComboBoxCtrl("AiDomainCBName"), 1);
    editTest::typeIntoCell(domains->getGrid(), 0, 0, "1");
    {
        // The script has to exist before the button is pressed, since the prompt is answered
        // during the press. Nothing remaining afterwards shows that the prompt really came up.
        AiPromptScript script(tnTest::failTest);
        script.answerText(AiPrompt_Choice, "Concrete old");
        guiTest::pressButton(domains, AiCs_Material);
        EXPECT_EQ(script.remaining(), 0);
    }
    // The domain takes the name only when it is stored.
    EXPECT_STREQ(domains->materialName().text(), "Concrete old");
    EXPECT_STREQ(editor->getWorkingCopy().m_csDomains.m_domains[1]->m_matName.text(), "Concrete C50");
    // A hint.
    editTest::typeIntoCell(editor->getTopoWidget()->getGrid(), 2, 0, "M");
    EXPECT_EQ(xml(), original); // only the working copy changed

    // Earlier calculations may have logged the same sentence, so only the increase over this count
    // is checked.
    const size_t summaries = count(logText(), "Formulas resolved without error");
    guiTest::pressButton(frame, AiEditFrame_Accept);
    EXPECT_FALSE(frame->isChanged());
    EXPECT_EQ(count(logText(), "Formulas resolved without error"), summaries + 4); // all four formula tables
    // The expected text is the original with just the edits applied, so a change anywhere else in
    // the item fails the comparison too.
    std::string expected = original;
    replaceNth(&expected, "Name='B' RefName='' Alph='0' FY='w'", "Name='B' RefName='' Alph='0' FY='4'");
    // The closing E is the second such node in the XML: the first one opens the same outline, and
    // the slab outline with its own E comes later.
    replaceNth(&expected, "<TNCSNode Name='E'/>", "<TNCSNode Name='G'/>", 1);
    // Both domains have the same material, so the outline count picks the right one: the second
    // domain has one outline, the first has two.
    replaceNth(&expected, "MatName='Concrete C50' OutlineCount='1'", "MatName='Concrete old' OutlineCount='1'");
    replaceNth(&expected, "OLIndex='2'", "OLIndex='0'");
    // The hint on X shows up twice in the XML, as a node of its own and as the Cent attribute, and
    // both have to follow the edit.
    replaceNth(&expected, "TypeName='Cent' Name='X'", "TypeName='Cent' Name='M'");
    replaceNth(&expected, "Cent='X'", "Cent='M'");
    // The outline and domain shown are the current ones of the item.
    replaceNth(&expected, "CountNodeLists='3' CurrentIndex='0'", "CountNodeLists='3' CurrentIndex='1'");
    replaceNth(&expected, "CountDomain='2' CurrentIndex='0'", "CountDomain='2' CurrentIndex='1'");
    EXPECT_EQ(xml(), expected);
    EXPECT_EQ(section()->m_validState, BIValidState_Valid) << logText();

    // A single undo takes back all the edits of the Accept together, including the current outline
    // and domain.
    undo();
    EXPECT_EQ(xml(), original);
}

TEST_F(CrossSecEditorTest, ALocalParameterAddedAndUsedByAPointResolvesInTheSameAccept) {
    AiEditFrame* frame = nullptr;
    AiEditCrossSec* editor = open(&frame);
    ASSERT_NE(editor, nullptr);
    // The local u is new and uses the SOL-dependent h, whose value changes in the same Accept.
    editor->getLocalParamTable()->pasteTable("t\t0.2\r\nu\th/4\r\n");
    // With the new h = 4 the local u is 4/4 = 1. With the old h = 2 it would be 0.5, the same as
    // M's former offset, so a result of 1 proves that the new value was used.
    editTest::typeIntoCell(editor->getDefParamTable()->getGrid(), 1, 1, "4");
    AiConPointNodeWidget* points = editor->getPointsTable();
    editTest::typeIntoCell(points->getGrid(), 9, 4, "u");
    // An edited formula stays white until it has been resolved; only the Accept below turns it
    // green.
    EXPECT_EQ(points->getGrid()->GetCellBackgroundColour(9, 4), *wxWHITE);
    guiTest::pressButton(frame, AiEditFrame_Accept);

    EXPECT_EQ(points->getGrid()->GetCellValue(9, 10).ToStdString(), "0.00000 | 0.00000 | 1.00000");
    EXPECT_EQ(points->getGrid()->GetCellBackgroundColour(9, 4), kAiFormulaGreen);
    // The reference is taken after the Accept, so it reads the points as they were stored.
    const TNConPointNode& m = itemSection().m_csContPoints.m_nodes[9];
    EXPECT_STREQ(m.m_fz.m_text.text(), "u");
    EXPECT_EQ(m.m_fz.m_state, TNParam_Ok);
    EXPECT_EQ(section()->m_validState, BIValidState_Valid) << logText();
}

TEST_F(CrossSecEditorTest, DomainIdsOutsideTheOutlinesAreStoredAndFailTheSection) {
    AiEditFrame* frame = nullptr;
    AiEditCrossSec* editor = open(&frame);
    ASSERT_NE(editor, nullptr);
    editor->getNotebook()->SetSelection(1);
    AiGrid* grid = editor->getDomainWidget()->getGrid();
    // SetCellValue called from code sends no grid event, so the frame is told about the change by
    // hand below.
    grid->SetCellValue(0, 0, "0");
    grid->SetCellValue(1, 0, "4");
    frame->setChanged(true);
    guiTest::pressButton(frame, AiEditFrame_Accept);

    const TNCSCsDomain& domain = *itemSection().m_csDomains.m_domains[0];
    // Id 0 becomes index -1 and Id 4 becomes index 3, while three outlines allow 0 to 2. The
    // values are kept as entered and not clamped, so the user finds them again.
    EXPECT_EQ(domain.m_items[0].m_olIndex, -1);
    EXPECT_EQ(domain.m_items[1].m_olIndex, 3);
    EXPECT_EQ(section()->m_validState, BIValidState_Error);
    const std::string log = logText();
    // The first two messages name the row as the user sees it, counted from one. The third comes
    // from the calculation, which stops at the bad index and puts the section into the error
    // state.
    for (const char* line : {"Domain 1, row 1: outline Id 0 is not between 1 and 3",
                             "Domain 1, row 2: outline Id 4 is not between 1 and 3",
                             "calculateCenterOfGravity olIndex < 0 || olIndex >= outlines.m_countNodeLists"})
        EXPECT_NE(log.find(line), std::string::npos) << line;

    // Ids back inside: the section resolves again.
    grid->SetCellValue(0, 0, "1");
    grid->SetCellValue(1, 0, "2");
    frame->setChanged(true);
    guiTest::pressButton(frame, AiEditFrame_Accept);
    EXPECT_EQ(section()->m_validState, BIValidState_Valid) << logText();
}

TEST_F(CrossSecEditorTest, ResetShowsTheItemAgainAndClearResultsTouchesTheParameterTablesOnly) {
    AiEditFrame* frame = nullptr;
    AiEditCrossSec* editor = open(&frame);
    ASSERT_NE(editor, nullptr);
    editTest::typeIntoCell(editor->getPointsTable()->getGrid(), 0, 0, "Q");
    guiTest::selectComboItem(editor->getOutlineWidget()->findComboBoxCtrl("AiOutlineCBName"), 2);
    guiTest::selectComboItem(editor->getDomainWidget()->findComboBoxCtrl("AiDomainCBName"), 1);
    // Choosing an outline moves the current index in the working copy at once, which gives Reset
    // something to take back besides the typed name.
    EXPECT_EQ(editor->getWorkingCopy().m_csOutlines.m_currentIndex, 2);
    guiTest::pressButton(frame, AiEditFrame_Reset);
    EXPECT_FALSE(frame->isChanged());
    EXPECT_EQ(editor->getPointsTable()->getGrid()->GetCellValue(0, 0), "A");
    // The indexes come back from the item too, so grid, combo text and working copy agree on the
    // first outline again.
    EXPECT_EQ(editor->getWorkingCopy().m_csOutlines.m_currentIndex, 0);
    EXPECT_EQ(editor->getOutlineWidget()->findComboBoxCtrl("AiOutlineCBName")->GetValue(), "Outline 1/3");
    EXPECT_EQ(tnTest::column(editor->getOutlineWidget()->getGrid(), 0),
              (std::vector<std::string>{"A", "B", "C", "D", "A"}));
    EXPECT_EQ(editor->getDomainWidget()->findComboBoxCtrl("AiDomainCBName")->GetValue(), "Domain 1/2");
    // Two rows belong to the first domain; the second one, shown before the Reset, has only one.
    EXPECT_EQ(editor->getDomainWidget()->getGrid()->GetNumberRows(), 2);

    AiFormulaWidget* tables[] = {editor->getDefParamTable(), editor->getLocalParamTable(), editor->getPointsTable(),
                                 editor->getLinesTable()};
    // All four tables start out with their result colours, so the checks after clearResults() show
    // its effect and not an earlier state.
    for (AiFormulaWidget* table : tables)
        EXPECT_FALSE(table->areColoursReset());
    frame->clearResults();
    EXPECT_TRUE(tables[0]->areColoursReset());
    EXPECT_TRUE(tables[1]->areColoursReset());
    EXPECT_FALSE(tables[2]->areColoursReset());
    EXPECT_FALSE(tables[3]->areColoursReset());
}

TEST_F(CrossSecEditorTest, ClipboardPastesNeedTheirWidths) {
    AiEditFrame* frame = nullptr;
    AiEditCrossSec* editor = open(&frame);
    ASSERT_NE(editor, nullptr);
    editor->getNotebook()->SetSelection(1);
    guiTest::flushEvents();
    // The widget is kept as a plain window because it is only needed for the button press; the
    // grid is what gets compared.
    struct Case {
        wxWindow* widget;
        AiGrid* grid;
        const char* text;
        std::vector<std::string> first; // column 0 afterwards; the rows before when refused
    };
    AiOutlineWidget* outlines = editor->getOutlineWidget();
    AiCsDomainWidget* domains = editor->getDomainWidget();
    AiTopoHintWidget* topo = editor->getTopoWidget();
    // The cases run in this order on one editor, so a refused paste has to leave the rows of the
    // case before. Outlines take exactly one column, domains and hints exactly two, and the blanks
    // around " E " are dropped.
    const Case cases[] = {
        {outlines, outlines->getGrid(), "A\tB\r\n", {"A", "B", "C", "D", "A"}},
        {outlines, outlines->getGrid(), " E \r\nF\r\nG\r\n", {"E", "F", "G"}},
        {domains, domains->getGrid(), "3\r\n", {"1", "2"}},
        {domains, domains->getGrid(), "3\t1\r\n1\t0\r\n2\t0\r\n", {"3", "1", "2"}},
        {topo, topo->getGrid(), "A\tF0\tx\r\n", {"A", "B", "X"}},
        {topo, topo->getGrid(), "C\tCent\r\n", {"C"}},
    };
    for (const Case& c : cases) {
        setClipboard(c.text);
        guiTest::pressButton(c.widget, AiCs_Paste);
        EXPECT_EQ(tnTest::column(c.grid, 0), c.first) << c.text;
    }
    EXPECT_TRUE(frame->isChanged());
    // The clipboard outlives this test, so it is emptied again before going on.
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
    guiTest::pressButton(frame, AiEditFrame_Accept);
    const BICrossSec& cs = itemSection();
    // Only the pastes that were taken reach the item: three outline names, three domain rows with
    // the first of them cut out ("3\t1"), and one hint.
    EXPECT_EQ(cs.m_csOutlines.m_nodeLists[0]->m_countNodes, 3);
    EXPECT_EQ(cs.m_csDomains.m_domains[0]->m_outlineCount, 3);
    EXPECT_EQ(cs.m_csDomains.m_domains[0]->m_items[0].m_isCutOut, 1);
    ASSERT_EQ(cs.m_topoNodes.m_items.count(), 1);
}

// ---- round trips over random sections ----

namespace {

struct Picker {
    std::mt19937 random;
    // Taking the array by reference lets N follow from its length, so a list can grow without a
    // count to keep up.
    template <size_t N> const char* operator()(const char* const (&texts)[N]) { return texts[random() % N]; }
    // Gives 0 to n-1, and 0 for n = 0. The current index of an empty list relies on that.
    int below(int n) { return n > 0 ? static_cast<int>(random() % static_cast<unsigned>(n)) : 0; }
};

void randomSection(BICrossSec& cs, Picker& pick) {
    // The formulas mix valid ones with empty and incomplete text and with names that may not
    // exist, because the editor has to keep a text whether it resolves or not.
    static const char* const formulas[] = {"1", "2.5", "a0*2", "", "x+", "G_Span", "b1-a1"};
    // Five texts for up to seven points, so names can repeat or be empty. None has blanks around
    // it: outline names are trimmed when stored, and such a name would not survive the round trip.
    static const char* const points[] = {"P0", "P1", "P2", "Q", ""};
    static const char* const refs[] = {"", "P0", "L0#L1", "#CG", "#CG1", "Q"};
    static const char* const lines[] = {"L0", "L1", ""};
    static const char* const materials[] = {"", "Concrete C50", "Nope"};
    static const char* const hintNames[] = {"T1", " T2 ", ""}; // never a point: hints stay unresolved
    static const char* const hintTypes[] = {"Cent", "F0", "bogus", "", "Out1"};
    TNParamTable* tables[] = {&cs.m_defParams, &cs.m_locParams};
    for (int t = 0; t < 2; t++) {
        tables[t]->resize(pick.below(4));
        for (int i = 0; i < tables[t]->m_countParams; i++) {
            TNParam& p = tables[t]->m_params[i];
            // appendFormat adds to the text that is there, so the name is cleared first. The
            // letter keeps the two tables apart: a0, a1, a2 and b0, b1, b2.
            p.m_name.clear();
            p.m_name.appendFormat("%c%d", t ? 'b' : 'a', i);
            p.m_formula.m_text = pick(formulas);
            p.m_comment = pick.below(2) ? "note" : "";
        }
    }
    TNConPoints& cp = cs.m_csContPoints;
    cp.resizeNodes(pick.below(8));
    for (int i = 0; i < cp.m_countNodes; i++) {
        TNConPointNode& n = cp.m_nodes[i];
        n.m_name = pick(points);
        n.m_refName = pick(refs);
        for (TNFormula* f : {&n.m_alph, &n.m_fy, &n.m_fz})
            f->m_text = pick(formulas);
        for (int* flag : {&n.m_cp, &n.m_xp, &n.m_rp, &n.m_sp, &n.m_tp})
            *flag = pick.below(2);
    }
    cp.resizeLines(pick.below(4));
    for (int i = 0; i < cp.m_countLines; i++) {
        TNCSAuxLine& l = cp.m_lines[i];
        l.m_nameLine = pick(lines);
        l.m_type = pick.below(3);
        l.m_end[0].m_name = pick(points);
        l.m_end[1].m_name = pick(lines);
        l.m_alph.m_text = pick(formulas);
        l.m_dist.m_text = pick(formulas);
    }
    const int outlines = pick.below(4);
    for (int i = 0; i < outlines; i++) {
        TNCSNodeList* outline = cs.m_csOutlines.appendNew();
        outline->resize(pick.below(6));
        for (int k = 0; k < outline->m_countNodes; k++)
            outline->m_nodes[k].m_name = pick(points);
    }
    // With no outlines this is 0, the index an empty list has after its last outline is deleted.
    cs.m_csOutlines.m_currentIndex = pick.below(outlines);
    const int domains = pick.below(4);
    for (int i = 0; i < domains; i++) {
        TNCSCsDomain* domain = cs.m_csDomains.appendNew();
        domain->m_name = pick.below(2) ? "D" : "";
        domain->m_matName = pick(materials);
        domain->resizeItems(pick.below(4));
        for (int k = 0; k < domain->m_outlineCount; k++) {
            // With three outlines, below(5) - 1 gives -1 to 3, of which 0 to 2 exist.
            domain->m_items[k].m_olIndex = pick.below(outlines + 2) - 1; // one outside at each end
            domain->m_items[k].m_isCutOut = pick.below(2);
        }
    }
    cs.m_csDomains.m_currentIndex = pick.below(domains);
    const int hints = pick.below(4);
    for (int i = 0; i < hints; i++)
        tnsec::addTopo(cs, pick(hintNames), pick(hintTypes));
}

} // namespace

TEST_F(CrossSecEditorTest, LoadThenStoreKeepsRandomSectionsAndSwitchingStoresTheOneLeft) {
    AiEditFrame* frame = nullptr;
    AiEditCrossSec* editor = open(&frame);
    ASSERT_NE(editor, nullptr);
    // The fixed seed repeats the same sections in each run, so a round number in a failure message
    // can be reproduced.
    Picker pick{std::mt19937(51)};
    for (int round = 0; round < 16; round++) {
        {
            BICrossSec generated;
            randomSection(generated, pick);
            // The section is written straight into the item, behind the editor's back, so the
            // frame has to reload before the widgets show it.
            itemSection() = generated;
        }
        frame->reloadFromItem();
        const std::string before = xml();
        frame->acceptChangesConduct();
        EXPECT_EQ(xml(), before) << "round " << round;

        // Switching stores the grid of the outline and of the domain left, in the working copy only.
        const BICrossSec& copy = editor->getWorkingCopy();
        const int outlines = copy.m_csOutlines.m_countNodeLists;
        AiGrid* outlineGrid = editor->getOutlineWidget()->getGrid();
        // Switching needs a second outline to go to, and the edit needs a row to write into.
        if (outlines > 1 && outlineGrid->GetNumberRows() > 0) {
            // The index is read before the selection, because choosing another outline moves
            // m_currentIndex.
            const int left = copy.m_csOutlines.m_currentIndex;
            outlineGrid->SetCellValue(0, 0, " Z ");
            guiTest::selectComboItem(editor->getOutlineWidget()->findComboBoxCtrl("AiOutlineCBName"),
                                     (left + 1) % outlines);
            EXPECT_STREQ(copy.m_csOutlines.m_nodeLists[left]->m_nodes[0].m_name.text(), "Z") << "round " << round;
        }
        const int domains = copy.m_csDomains.m_countDomain;
        AiGrid* domainGrid = editor->getDomainWidget()->getGrid();
        if (domains > 1 && domainGrid->GetNumberRows() > 0) {
            const int left = copy.m_csDomains.m_currentIndex;
            domainGrid->SetCellValue(0, 0, "7");
            guiTest::selectComboItem(editor->getDomainWidget()->findComboBoxCtrl("AiDomainCBName"),
                                     (left + 1) % domains);
            // Id 7 is beyond the three outlines a section can have here. It is stored as index 6
            // all the same, since switching does not refuse an Id out of range.
            EXPECT_EQ(copy.m_csDomains.m_domains[left]->m_items[0].m_olIndex, 6) << "round " << round;
        }
        // The edits made by switching stay in the working copy, and the reload at the start of the
        // next round drops them.
        EXPECT_EQ(xml(), before) << "round " << round;
    }
}

TEST(CrossSecEditorAlone, WithoutAnItemShowsAnEmptySectionAndStoresIntoItsCopy) {
    wxWindow* host = new wxWindow(guiTest::hostFrame(), wxID_ANY);
    host->SetSize(1000, 700);
    // Neither an item nor an owner is passed, so the editor has just its own working copy to load
    // from and store into.
    AiEditCrossSec* editor = new AiEditCrossSec(nullptr, host, nullptr);
    editor->SetSize(1000, 700);
    EXPECT_EQ(editor->getPointsTable()->getGrid()->GetNumberRows(), 0);
    EXPECT_EQ(editor->getOutlineWidget()->currentOutline(), nullptr);
    // Without a current domain there is nothing to store rows into, so the grid is disabled.
    EXPECT_FALSE(editor->getDomainWidget()->getGrid()->IsEnabled());
    editor->getLocalParamTable()->pasteTable("k\t2\r\n");
    // The k in the fourth column is the FY formula and refers to the local parameter pasted above.
    editor->getPointsTable()->pasteTable("A\t\t0\tk\t0\t1\t0\t0\t0\r\n");
    guiTest::pressButton(editor->getOutlineWidget(), AiCs_Append);
    editor->getTopoWidget()->pasteTable("A\tF0\r\n");
    // Pasting fills the grids; storeData() brings them into the working copy that is checked
    // below.
    editor->storeData();
    const BICrossSec& copy = editor->getWorkingCopy();
    EXPECT_EQ(copy.m_locParams.m_countParams, 1);
    EXPECT_STREQ(copy.m_csContPoints.m_nodes[0].m_fy.m_text.text(), "k");
    EXPECT_EQ(copy.m_csOutlines.m_countNodeLists, 1);
    EXPECT_EQ(copy.m_topoNodes.m_items.count(), 1);
    // No project values: the points cannot resolve.
    EXPECT_EQ(editor->getPointsTable()->getGrid()->GetCellValue(0, 10), "error | error | error");
    // Destroying the host takes the editor with it as its child window.
    host->Destroy();
    guiTest::flushEvents();
}
