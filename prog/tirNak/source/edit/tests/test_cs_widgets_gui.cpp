// The "Domains" page widgets of the cross-section editor in real windows under Xvfb: the topology hints with
// their store, paste and name and type menus.
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "bridge/bicrosssec.h"
#include "bridge/tn_csoutlines.h"
#include "edit/ai_cswidgets.h"
#include "gui_harness.h"
#include "model/tests/tn_logcapture.h"
#include "model/tn_log.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notes the grid name of each change reported, so a test can check both that a widget told its
// owner and that it kept quiet.
class WidgetOwner : public AiRemoteWindowBase {
public:
    void gridChanged(const char* name) override { changes.push_back(name); }
    std::vector<std::string> changes;
};

// The widgets are built on plain data held by the fixture, with no editor or project around them.
// They get pointers to the hints, outlines and points grid below, so these have to live as long as
// the widgets do.
class CsWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_host = new wxWindow(guiTest::hostFrame(), wxID_ANY);
        m_host->SetSize(800, 500);
        // The points grid as the points table shows it: names in column 0, references in column 1.
        m_points = new wxGrid(m_host, wxID_ANY);
        m_points->CreateGrid(4, 2);
        // One row for each case of the name menus: a plain name, a blank name, a reference that
        // begins with '#', and one with '#' in the middle. Only P0 and X may be offered.
        const char* rows[][2] = {{"P0", ""}, {"  ", ""}, {"C", "#cog"}, {"X", "L0#L1"}};
        for (int r = 0; r < 4; r++) {
            m_points->SetCellValue(r, 0, rows[r][0]);
            m_points->SetCellValue(r, 1, rows[r][1]);
        }
        // The blanks around X are there to show that hint names are kept as typed.
        const char* hints[][2] = {{"P0", "F0"}, {" X ", "Cent"}};
        for (const auto& h : hints) {
            TopoNodeItem* item = m_hints.appendNew();
            item->m_name = h[0];
            item->m_typeName = h[1];
        }
    }
    void TearDown() override {
        // The host takes its child widgets with it here, before the fixture's members that they
        // point to are destroyed.
        m_host->Destroy();
        guiTest::flushEvents();
    }
    // The outlines have to be added before this is called, as the grid and the combo are filled
    // from them here. The size gives the grid room for cells that can be clicked.
    AiOutlineWidget* outlineWidget() {
        AiOutlineWidget* widget = new AiOutlineWidget(m_host, &m_owner, &m_outlines, m_points);
        widget->SetSize(300, 400);
        widget->showCurrentOutline();
        widget->fillOutlineCombo();
        return widget;
    }
    void addOutline(std::initializer_list<const char*> names) {
        TNCSNodeList* list = m_outlines.appendNew();
        list->resize(static_cast<int>(names.size()));
        int i = 0;
        for (const char* name : names)
            list->m_nodes[i++].m_name = name;
    }
    AiTopoHintWidget* topoWidget() {
        AiTopoHintWidget* widget = new AiTopoHintWidget(m_host, &m_owner, &m_hints, m_points);
        widget->SetSize(300, 400);
        widget->showHints();
        return widget;
    }
    // Joins name and type with a bar, so one comparison covers the number, order and exact blanks
    // of the hints.
    std::vector<std::string> hintTexts() const {
        std::vector<std::string> texts;
        for (const TopoNodeItem& item : m_hints.m_items)
            texts.push_back(std::string(item.m_name.text()) + "|" + item.m_typeName.text());
        return texts;
    }

    TNLogCapture m_log;
    WidgetOwner m_owner;
    wxWindow* m_host = nullptr;
    wxGrid* m_points = nullptr;
    TNTopoNode m_hints;
    TNOutlines m_outlines;
};

} // namespace

TEST_F(CsWidgetsTest, TopologyHintsShowAndStoreAsTyped) {
    AiTopoHintWidget* widget = topoWidget();
    AiGrid* grid = widget->getGrid();
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(grid->GetCellValue(1, 0), " X ");
    grid->SetCellValue(0, 1, " Out1 ");
    widget->storeHints();
    EXPECT_EQ(hintTexts(), (std::vector<std::string>{"P0| Out1 ", " X |Cent"}));
    // With no rows left, storing has to remove the old hints and not merely skip them.
    grid->setSize(0, -1, false);
    widget->storeHints();
    EXPECT_TRUE(hintTexts().empty());
}

TEST_F(CsWidgetsTest, TopologyMenusOfferNamedPointsAndTheFiveTypes) {
    AiTopoHintWidget* widget = topoWidget();
    AiGrid* grid = widget->getGrid();
    {
        guiTest::MenuScript menus;
        // The ids count rows of the points grid, not menu entries: X is the second name offered
        // but sits in row 3, so its id is 6011 + 3.
        menus.choose(6011 + 3);
        guiTest::clickGridCell(grid, 0, 0, wxMOUSE_BTN_RIGHT);
        const std::vector<std::string>& labels = menus.lastLabels();
        ASSERT_GE(labels.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(labels.end() - 3, labels.end()),
                  (std::vector<std::string>{"-", "P0", "X"})); // no blank name, no '#' reference
    }
    EXPECT_EQ(grid->GetCellValue(0, 0), "X");
    const char* types[] = {"Cent", "F0", "F1", "Out0", "Out1"};
    // Each type gets a fresh script, so lastLabels() belongs to the menu of this turn.
    for (int t = 0; t < 5; t++) {
        guiTest::MenuScript menus;
        menus.choose(6011 + t);
        guiTest::clickGridCell(grid, 1, 1, wxMOUSE_BTN_RIGHT);
        EXPECT_EQ(grid->GetCellValue(1, 1), types[t]);
        const std::vector<std::string>& labels = menus.lastLabels();
        // A separator and the five types close the menu, which puts "Cent" fifth from the end.
        ASSERT_GE(labels.size(), 6u);
        EXPECT_EQ(labels[labels.size() - 5], "Cent");
    }
    // One name and five types were chosen. The first type, "Cent", was already in the cell, so
    // choosing the value that is there counts as a change as well.
    EXPECT_EQ(m_owner.changes.size(), 6u);
    EXPECT_EQ(m_owner.changes[0], "AiTopoHintGridName");
    // Without points the name menu adds nothing, not even the separator.
    m_points->DeleteRows(0, m_points->GetNumberRows());
    // No choice is queued here; the menu is opened only to read its labels.
    guiTest::MenuScript menus;
    guiTest::clickGridCell(grid, 0, 0, wxMOUSE_BTN_RIGHT);
    ASSERT_FALSE(menus.lastLabels().empty());
    EXPECT_NE(menus.lastLabels().back(), "-");
    EXPECT_NE(menus.lastLabels().back(), "P0");
}

TEST_F(CsWidgetsTest, TopologyPasteNeedsTwoColumns) {
    AiTopoHintWidget* widget = topoWidget();
    AiGrid* grid = widget->getGrid();
    struct Case {
        const char* text;
        int rows; // -1: refused, the grid unchanged
    };
    // One column, three columns and empty text are refused. Only the last text, with two columns,
    // is taken and replaces the two rows by three.
    const Case cases[] = {{"A\r\nB\r\n", -1}, {"A\tF0\tx\r\n", -1}, {"", -1}, {"A\tF0\r\nB\tF1\r\nC\tCent\r\n", 3}};
    for (const Case& c : cases) {
        const int before = grid->GetNumberRows();
        const wxString first = before ? grid->GetCellValue(0, 0) : wxString();
        // Cleared for each case, so a report from an earlier paste cannot pass for one from this
        // paste.
        m_owner.changes.clear();
        widget->pasteTable(c.text);
        if (c.rows < 0) {
            EXPECT_EQ(grid->GetNumberRows(), before) << c.text;
            EXPECT_EQ(grid->GetCellValue(0, 0), first) << c.text;
            EXPECT_TRUE(m_owner.changes.empty()) << c.text;
        } else {
            EXPECT_EQ(grid->GetNumberRows(), c.rows);
            EXPECT_EQ(grid->GetCellValue(2, 1), "Cent");
            EXPECT_FALSE(m_owner.changes.empty());
        }
    }
    // A refused paste leaves no trace in the grid, so the warning in the log is what tells the
    // user.
    EXPECT_TRUE(m_log.has(TNLogLevel_Warning, "getTableFromClipboard: invalid size of max cols"));
}

TEST_F(CsWidgetsTest, OutlinesSwitchStoreAppendAndDelete) {
    addOutline({"P0", "X"});
    addOutline({"X", "P0", "P0"});
    // Set before the widget is built, since it shows the current outline at once.
    m_outlines.m_currentIndex = 0;
    AiOutlineWidget* widget = outlineWidget();
    AiGrid* grid = widget->getGrid();
    AiComboBoxCtrl* combo = widget->findComboBoxCtrl("AiOutlineCBName");
    ASSERT_TRUE(combo);
    ASSERT_EQ(combo->getItemCount(), 2);
    EXPECT_EQ(combo->GetString(1), "Outline 2/2");
    EXPECT_EQ(grid->GetNumberRows(), 2);
    // Switching stores the outline left and does not tell the owner.
    grid->SetCellValue(0, 0, " Q ");
    guiTest::selectComboItem(combo, 1);
    // The blanks around " Q " are dropped when an outline is stored, unlike those of the topology
    // hints.
    EXPECT_STREQ(m_outlines.m_nodeLists[0]->m_nodes[0].m_name.text(), "Q");
    EXPECT_EQ(m_outlines.m_currentIndex, 1);
    EXPECT_EQ(grid->GetNumberRows(), 3);
    EXPECT_TRUE(m_owner.changes.empty());
    // Append stores the current one, then shows the new empty outline.
    grid->SetCellValue(2, 0, "C");
    // The new outline goes to the end and becomes current, so the combo moves to index 2 of three.
    guiTest::pressButton(widget, AiCs_Append);
    EXPECT_STREQ(m_outlines.m_nodeLists[1]->m_nodes[2].m_name.text(), "C");
    EXPECT_EQ(m_outlines.m_countNodeLists, 3);
    EXPECT_EQ(grid->GetNumberRows(), 0);
    EXPECT_EQ(combo->getSelection(), 2);
    // Append changes the data and is reported under the grid's name, while the switch above only
    // changed what is shown.
    EXPECT_EQ(m_owner.changes.back(), "AiNodeListGridName");
    // Deleting down to none leaves an empty, disabled widget and an empty combo.
    for (int i = 0; i < 3; i++)
        guiTest::pressButton(widget, AiCs_Delete);
    EXPECT_EQ(m_outlines.m_countNodeLists, 0);
    // The index falls back to 0 and not to -1, so currentOutline() has to look at the count to
    // return null.
    EXPECT_EQ(m_outlines.m_currentIndex, 0);
    EXPECT_EQ(widget->currentOutline(), nullptr);
    EXPECT_EQ(combo->getItemCount(), 0);
    EXPECT_EQ(combo->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(grid->IsEnabled());
    guiTest::pressButton(widget, AiCs_Delete); // nothing to delete
    // With no outline to hold them, pasted names are ignored even though the text has the right
    // width.
    widget->pasteTable("A\r\n");
    EXPECT_EQ(grid->GetNumberRows(), 0);
}

TEST_F(CsWidgetsTest, OutlinePasteAndNameMenu) {
    addOutline({"P0"});
    AiOutlineWidget* widget = outlineWidget();
    AiGrid* grid = widget->getGrid();
    widget->pasteTable("A\tB\r\n");
    EXPECT_EQ(grid->GetNumberRows(), 1);
    widget->pasteTable("A\r\nB\r\n");
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(grid->GetCellValue(1, 0), "B");
    guiTest::MenuScript menus;
    // Id 6011 stands for row 0 of the points grid, which is P0.
    menus.choose(6011);
    guiTest::clickGridCell(grid, 1, 0, wxMOUSE_BTN_RIGHT);
    EXPECT_EQ(grid->GetCellValue(1, 0), "P0");
    // Storing brings the outline from its one node to the two rows of the grid, so node 1 exists
    // for the check below.
    widget->storeCurrentOutline();
    EXPECT_STREQ(m_outlines.m_nodeLists[0]->m_nodes[1].m_name.text(), "P0");
}

namespace {

// Each pair is a zero-based outline index and the cut-out flag; an empty list makes a domain
// without rows.
void addDomain(BICrossSec& section, const char* material, std::initializer_list<std::pair<int, int>> items) {
    TNCSCsDomain* domain = section.m_csDomains.appendNew();
    domain->m_matName = material;
    domain->resizeItems(static_cast<int>(items.size()));
    int i = 0;
    for (const auto& item : items) {
        domain->m_items[i].m_olIndex = item.first;
        domain->m_items[i].m_isCutOut = item.second;
        ++i;
    }
}

} // namespace

TEST_F(CsWidgetsTest, DomainIdsReadAsWholeIntsAndOutOfRangeIdsAreStoredWithAWarning) {
    BICrossSec section;
    // Two outlines make 1 and 2 the valid Ids.
    section.m_csOutlines.appendNew();
    section.m_csOutlines.appendNew();
    addDomain(section, "C50", {{0, 0}, {1, 1}});
    section.m_csDomains.m_currentIndex = 0;
    AiCsDomainWidget* widget = new AiCsDomainWidget(m_host, &m_owner, nullptr, &section);
    widget->SetSize(300, 400);
    widget->showCurrentDomain();
    widget->fillDomainCombo();
    AiGrid* grid = widget->getGrid();
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(grid->GetCellValue(1, 0), "2");
    EXPECT_EQ(grid->GetCellValue(1, 1), "1");
    EXPECT_STREQ(widget->materialName().text(), "C50");
    struct Case {
        const char* text;
        int index; // stored outline index of row 0
        bool warned;
    };
    // The order matters: "2" stores index 1, and the three texts after it cannot be read as an
    // int, so that index stays and no warning is given. "0" and "3" are numbers outside 1 to 2,
    // which are stored with a warning.
    const Case cases[] = {{"2", 1, false}, {"1e30", 1, false}, {"99999999999", 1, false}, {"x", 1, false},
                          {"0", -1, true}, {"3", 2, true},     {" 1 ", 0, false}};
    for (const Case& c : cases) {
        // Cleared for each case, so that the check sees only the warnings of this one store.
        m_log.m_lines.clear();
        grid->SetCellValue(0, 0, c.text);
        widget->storeCurrentDomain();
        EXPECT_EQ(section.m_csDomains.m_domains[0]->m_items[0].m_olIndex, c.index) << c.text;
        EXPECT_EQ(!m_log.m_lines.empty(), c.warned) << c.text;
    }
    grid->SetCellValue(0, 0, "0");
    m_log.m_lines.clear();
    widget->storeCurrentDomain();
    // Row 2 still holds the valid Id 2, so only row 1 is reported.
    ASSERT_EQ(m_log.m_lines.size(), 1u);
    EXPECT_TRUE(m_log.has(TNLogLevel_Warning, "Domain 1, row 1: outline Id 0 is not between 1 and 2"));
    // Indexes at the ends of int, as a file may hold them: shown and stored back without overflow.
    section.m_csDomains.m_domains[0]->m_items[0].m_olIndex = 2147483647;
    section.m_csDomains.m_domains[0]->m_items[1].m_olIndex = -2147483647 - 1;
    widget->showCurrentDomain();
    EXPECT_EQ(grid->GetCellValue(0, 0), "2147483648");
    EXPECT_EQ(grid->GetCellValue(1, 0), "-2147483647");
    widget->storeCurrentDomain();
    EXPECT_EQ(section.m_csDomains.m_domains[0]->m_items[0].m_olIndex, 2147483647);
    EXPECT_EQ(section.m_csDomains.m_domains[0]->m_items[1].m_olIndex, -2147483647 - 1);
    // This Id would need index -2147483649. Since that does not fit, the index stored before is
    // kept.
    grid->SetCellValue(1, 0, "-2147483648"); // no index below it: read as no number
    widget->storeCurrentDomain();
    EXPECT_EQ(section.m_csDomains.m_domains[0]->m_items[1].m_olIndex, -2147483647 - 1);
    // The widget works on the local section, so it is destroyed here, before the section goes;
    // TearDown would come too late.
    widget->Destroy();
}

// The Ids typed on the display's keyboard, each cell clicked in turn, Return after each, twice: every edit keeps its
// first key, and the domain stores what was typed.
TEST_F(CsWidgetsTest, DomainIdsTypedOnTheKeyboardAreStoredWhole) {
    BICrossSec section;
    // Twelve outlines make the two-digit Ids typed below valid ones.
    for (int i = 0; i < 12; ++i)
        section.m_csOutlines.appendNew();
    addDomain(section, "C50", {{0, 0}, {1, 1}});
    section.m_csDomains.m_currentIndex = 0;
    AiCsDomainWidget* widget = new AiCsDomainWidget(m_host, &m_owner, nullptr, &section);
    widget->SetSize(300, 400);
    // Real key presses only reach a window that is on the screen.
    guiTest::hostFrame()->Show();
    widget->showCurrentDomain();
    widget->fillDomainCombo();
    AiGrid* grid = widget->getGrid();
    // The window has the display's keyboard before the user clicks into it, as a user's window has.
    guiTest::keyboardChord(grid->GetGridWindow(), {XK_Shift_L});
    // Two-digit Ids show up a lost first key: "12" would arrive as "2". The second round types
    // over filled cells, where the old text has to be replaced and not extended.
    const char* const typed[2][2] = {{"12", "11"}, {"10", "3"}};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int row = 0; row < 2; ++row) {
            guiTest::clickGridCell(grid, row, 0);
            guiTest::keyboardType(grid->GetGridWindow(), typed[round][row]);
            // Return goes to whichever window has the focus, because the keys typed before it have
            // opened the cell's own edit control.
            guiTest::keyboardChord(wxWindow::FindFocus(), {XK_Return});
            EXPECT_EQ(grid->GetCellValue(row, 0), typed[round][row]);
        }
        widget->storeCurrentDomain();
        // The first round stores 12 - 1 = 11 and 11 - 1 = 10, the second 9 and 2.
        EXPECT_EQ(section.m_csDomains.m_domains[0]->m_items[0].m_olIndex, std::stoi(typed[round][0]) - 1);
        EXPECT_EQ(section.m_csDomains.m_domains[0]->m_items[1].m_olIndex, std::stoi(typed[round][1]) - 1);
    }
    widget->Destroy();
}

TEST_F(CsWidgetsTest, DomainsAppendDeleteAndIdMenu) {
    BICrossSec section;
    section.m_csOutlines.appendNew();
    section.m_csOutlines.appendNew();
    addDomain(section, "C50", {{0, 0}});
    addDomain(section, "C40", {{1, 1}});
    // The empty domain with its own material tells the domains apart by name after the deletions
    // below.
    addDomain(section, "S", {});
    section.m_csDomains.m_currentIndex = 0;
    AiCsDomainWidget* widget = new AiCsDomainWidget(m_host, &m_owner, nullptr, &section);
    widget->SetSize(300, 400);
    widget->showCurrentDomain();
    widget->fillDomainCombo();
    AiGrid* grid = widget->getGrid();
    {
        guiTest::MenuScript menus;
        // The ids start at 6011 for Id 1, so 6012 chooses Id 2, which is stored as index 1.
        menus.choose(6012);
        guiTest::clickGridCell(grid, 0, 0, wxMOUSE_BTN_RIGHT);
        const std::vector<std::string>& labels = menus.lastLabels();
        ASSERT_GE(labels.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(labels.end() - 3, labels.end()), (std::vector<std::string>{"-", "1", "2"}));
    }
    EXPECT_EQ(grid->GetCellValue(0, 0), "2");
    widget->pasteTable("1\t0\t1\r\n"); // three columns: refused
    EXPECT_EQ(grid->GetNumberRows(), 1);
    // Append stores the domain shown, then shows the new empty one.
    guiTest::pressButton(widget, AiCs_Append);
    EXPECT_EQ(section.m_csDomains.m_domains[0]->m_items[0].m_olIndex, 1);
    // The fourth domain is added at the end and becomes current.
    EXPECT_EQ(section.m_csDomains.m_currentIndex, 3);
    EXPECT_EQ(grid->GetNumberRows(), 0);
    EXPECT_STREQ(widget->materialName().text(), "");
    // Deleting the last while current makes the one before current.
    guiTest::pressButton(widget, AiCs_Delete);
    // Index 3 is gone, so the current index moves back to 2, the domain with material "S".
    EXPECT_EQ(section.m_csDomains.m_currentIndex, 2);
    EXPECT_STREQ(widget->materialName().text(), "S");
    for (int i = 0; i < 3; i++)
        guiTest::pressButton(widget, AiCs_Delete);
    EXPECT_EQ(section.m_csDomains.m_countDomain, 0);
    EXPECT_EQ(widget->currentDomain(), nullptr);
    AiComboBoxCtrl* combo = widget->findComboBoxCtrl("AiDomainCBName");
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->getItemCount(), 0);
    EXPECT_FALSE(grid->IsEnabled());
    widget->Destroy();
}

TEST_F(CsWidgetsTest, NameMenusReachEveryRowOfLongLists) {
    // Entries past the hundredth are beyond the ids a grid's own table dispatches.
    const int points = 150;
    // The fixture's grid has four rows already, so only the missing 146 are added.
    m_points->AppendRows(points - m_points->GetNumberRows());
    // The first four rows are overwritten too and their references cleared, so that no row is left
    // out of the menu.
    for (int r = 0; r < points; r++) {
        m_points->SetCellValue(r, 0, wxString::Format("N%d", r));
        m_points->SetCellValue(r, 1, "");
    }
    addOutline({"P0", "X"});
    AiOutlineWidget* outlines = outlineWidget();
    AiTopoHintWidget* topo = topoWidget();
    BICrossSec section;
    for (int i = 0; i < 120; i++)
        section.m_csOutlines.appendNew();
    addDomain(section, "C50", {{0, 0}});
    section.m_csDomains.m_currentIndex = 0;
    AiCsDomainWidget* domains = new AiCsDomainWidget(m_host, &m_owner, nullptr, &section);
    domains->SetSize(300, 400);
    domains->showCurrentDomain();
    struct Case {
        AiGrid* grid;
        int col;
        int id;
        const char* text;
    };
    // The entries lie past the hundredth, and N149 is the very last row. For the domain the id
    // counts outlines, so 6011 + 110 is Id 111.
    const Case cases[] = {{outlines->getGrid(), 0, 6011 + 140, "N140"},
                          {topo->getGrid(), 0, 6011 + 149, "N149"},
                          {domains->getGrid(), 0, 6011 + 110, "111"}};
    for (const Case& c : cases) {
        guiTest::MenuScript menus;
        menus.choose(c.id);
        guiTest::clickGridCell(c.grid, 0, c.col, wxMOUSE_BTN_RIGHT);
        // A choice that is not dispatched would leave the old text in the cell.
        EXPECT_EQ(c.grid->GetCellValue(0, c.col), c.text) << c.id;
    }
    domains->Destroy();
}

TEST_F(CsWidgetsTest, GridCommandsStillWorkFromTheTypeMenu) {
    AiTopoHintWidget* widget = topoWidget();
    AiGrid* grid = widget->getGrid();
    guiTest::MenuScript menus;
    // One choice is used up by each menu, so the two clicks below select all cells and then copy
    // them.
    menus.choose(AiGridMenu_SelectAll).choose(AiGridMenu_Copy);
    guiTest::clickGridCell(grid, 1, 1, wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(grid->IsInSelection(0, 0));
    // The second right click must keep the selection; otherwise only the clicked cell would be
    // copied.
    guiTest::clickGridCell(grid, 1, 1, wxMOUSE_BTN_RIGHT);
    AIString text;
    ASSERT_TRUE(readAiClipboardText(&text));
    // The eight characters are the whole first row with its line end, and then the blank that
    // begins " X " in the second row.
    EXPECT_EQ(std::string(text.text()).substr(0, 8), "P0\tF0\r\n ");
    EXPECT_EQ(grid->GetCellValue(1, 1), "Cent"); // no type written
}
