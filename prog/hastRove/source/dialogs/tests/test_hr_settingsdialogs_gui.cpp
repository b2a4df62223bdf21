/*
 * Runs dialogs modally through guiTest::runModal and checks what they leave in the data they were
 * given. A run builds the dialog and its layout, then passes steps that act on the open dialog,
 * the last one pressing OK or Cancel; the caller's list, settings or items are compared once the
 * modal loop has returned. The options test also opens a time list table afterwards, to see the
 * new units and decimals in use.
 */
#include "ai_grid.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "dialogs/hr_optionsdialog.h"
#include "dialogs/hr_showcompodialog.h"
#include "dialogs/hr_timelistdialog.h"
#include "dialogs/tests/hr_dialog_fixture.h"
#include "frame/ai_frame.h"
#include "gui_harness.h"
#include "model/hr_data.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>

#include <string>
#include <vector>

namespace {

// Walks the linked list from its head and collects the tags in order, so one vector comparison
// checks both the values and the length.
std::vector<int> tags(const AIStringList& list) {
    std::vector<int> out;
    for (const AIStringListItem* i = list.first(); i; i = i->next)
        out.push_back(i->tag);
    return out;
}

class HRSettingsDialogsTest : public HRDialogFixture {
protected:
    // Passed by address to the dialogs, so it lives in the fixture and outlasts them; the dialogs
    // of one test share it.
    AiSizePos m_place;
};

} // namespace

TEST_F(HRSettingsDialogsTest, ShowCompoTakesTheShowCellsOnOkOnly) {
    AIStringList names;
    names.append("A", 1);
    names.append("B", 0);
    names.append("C", 1);
    // Round 0 presses Cancel and round 1 OK after the same three clicks. The cancelled round must
    // leave 1, 0, 1, which is also what lets round 1 start from the same cells and end at 0, 1, 0.
    for (int round = 0; round < 2; ++round) {
        HrvShowCompoDialog dialog(m_frame, &names, &m_place);
        dialog.buildLayout();
        const int result = guiTest::runModal(dialog, {[](wxDialog& d) {
                                                          AiGrid* grid = static_cast<HrvShowCompoDialog&>(d).grid();
                                                          // Row 1 is the second name, B. Column 0 holds the
                                                          // show mark and column 1 the read-only name.
                                                          EXPECT_EQ(grid->GetCellValue(1, 1), "B");
                                                          EXPECT_TRUE(grid->IsReadOnly(1, 1));
                                                          // All three clicked: A and C hidden, B shown.
                                                          for (int r = 0; r < 3; ++r)
                                                              guiTest::clickGridCell(grid, r, 0);
                                                          EXPECT_EQ(grid->GetCellValue(1, 0), "1");
                                                      },
                                                      hrPress(round == 0 ? wxID_CANCEL : wxID_OK)});
        EXPECT_EQ(result, round == 0 ? wxID_CANCEL : wxID_OK);
        EXPECT_EQ(tags(names), round == 0 ? (std::vector<int>{1, 0, 1}) : (std::vector<int>{0, 1, 0}));
    }
}

TEST_F(HRSettingsDialogsTest, OptionsHoldDecimalsInRangeAndMillimetresShowInLaterTables) {
    HRSettings& settings = data().Settings;
    settings.NumberOfDigits = 4;
    settings.TypeOfUnits = HRUnits_Metres;
    struct Case {
        const char* typed;
        int unit;
        int button;
        // Expected settings once the dialog has closed. Out-of-range input goes to the nearest
        // bound instead of being refused: a typed 20 is stored as 16 and -3 as 0.
        int digits;
        int units;
    } cases[] = {
        {"20", 1, wxID_CANCEL, 4, HRUnits_Metres},
        {"20", 1, wxID_OK, 16, HRUnits_Millimetres},
        {"-3", 0, wxID_OK, 0, HRUnits_Metres},
        {"2", 1, wxID_OK, 2, HRUnits_Millimetres},
    };
    // The cases build on each other, since the settings are not reset in between: the second still
    // starts from 4 digits in metres because the first was cancelled. The last one must leave 2
    // digits and millimetres for the table check below.
    for (const Case& c : cases) {
        HROptionsDialog dialog(m_frame, &settings, &m_place);
        dialog.buildLayout();
        guiTest::runModal(dialog, {[&](wxDialog& d) {
                                       HROptionsDialog& o = static_cast<HROptionsDialog&>(d);
                                       // The controls start from the settings.
                                       int shown = -1;
                                       EXPECT_TRUE(o.getComboSelection("HROpt_Units", &shown));
                                       EXPECT_EQ(shown, settings.TypeOfUnits);
                                       guiTest::setText(static_cast<AiIntTxtCtrl*>(o.findCtrl("HROpt_DecPlaces")),
                                                        c.typed);
                                       guiTest::selectComboItem(o.findComboBoxCtrl("HROpt_Units"), c.unit);
                                   },
                                   hrPress(c.button)});
        EXPECT_EQ(settings.NumberOfDigits, c.digits) << c.typed;
        EXPECT_EQ(settings.TypeOfUnits, c.units) << c.typed;
    }
    // A stored 1.5 m shows as 1500 in a table opened afterwards.
    data().TimeList.clear();
    HRTimeHistItem item;
    item.Name = "t";
    item.setStageCount(1);
    // Stored in metres: 1.5 times 1000 gives 1500 mm, and the 2 digits left by the last case match
    // the expected "1500.00".
    item.Stages[0].Values.set(1.5, 0.0, 0.0);
    data().TimeList.push_back(item);
    HrvTimeListDialog timeList(m_frame, &data(), &m_place);
    timeList.buildLayout();
    guiTest::runModal(timeList,
                      {[](wxDialog& d) {
                           EXPECT_EQ(static_cast<HrvTimeListDialog&>(d).grid()->GetCellValue(0, HRTimeCol_Values),
                                     "1500.00");
                       },
                       hrPress(wxID_CANCEL)});
}

TEST_F(HRSettingsDialogsTest, DefaultDiagramOffersOneChoicePerItem) {
    HRDefDiagramItem items[2];
    items[0].Label = "State";
    items[0].ToolTip = "Select state";
    items[0].Choices.append("AsCast", -1);
    items[0].Choices.append("SetOut", -1);
    items[0].Chosen = "AsCast";
    items[1].Label = "Value";
    items[1].ToolTip = "Select value";
    for (const char* v : {"sta", "x", "y", "z", "len"})
        items[1].Choices.append(v, -1);
    items[1].Chosen = "z";
    DefDiagramDialog dialog(m_frame, &m_place, items, 2);
    dialog.buildLayout();
    EXPECT_EQ(guiTest::runModal(dialog, {[](wxDialog& d) {
                                             DefDiagramDialog& dd = static_cast<DefDiagramDialog&>(d);
                                             // The combo boxes are found by "Item" plus the index
                                             // in the array, counted from 0.
                                             EXPECT_EQ(dd.findComboBoxCtrl("Item0")->GetValue(), "AsCast");
                                             EXPECT_EQ(dd.findComboBoxCtrl("Item1")->GetValue(), "z");
                                             EXPECT_EQ(dd.findComboBoxCtrl("Item1")->GetToolTipText(), "Select value");
                                             guiTest::selectComboItem(dd.findComboBoxCtrl("Item0"), 1);
                                         },
                                         hrPress(wxID_OK)}),
              wxID_OK);
    EXPECT_STREQ(items[0].Chosen.text(), "SetOut");
    // The second choice was not touched, so OK must write back the value it started with.
    EXPECT_STREQ(items[1].Chosen.text(), "z");

    // No items: only the OK and Cancel buttons.
    DefDiagramDialog empty(m_frame, &m_place, nullptr, 0);
    empty.buildLayout();
    EXPECT_EQ(empty.firstCtrl(), nullptr);
    // Counts the direct child windows. Sizers are no windows and do not appear here, so a stray
    // label or combo box would show up in others.
    int buttons = 0, others = 0;
    for (wxWindow* child : empty.GetChildren())
        (dynamic_cast<wxButton*>(child) ? buttons : others)++;
    EXPECT_EQ(buttons, 2);
    EXPECT_EQ(others, 0);
    EXPECT_EQ(guiTest::runModal(empty, {hrPress(wxID_CANCEL)}), wxID_CANCEL);
}
