// The entry dialog over the sample project: rows by kind, fixed entries, the choosers and the colour dialog
// answered through the prompt seam, OK and Cancel on the working copy.
#include "ai_colour.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "diagram/ai_seldatadialog.h"
#include "edit/tests/edit_test_util.h"
#include "gui_harness.h"
#include "model/ai_seldata.h"

#include <wx/button.h>
#include <wx/colourdata.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Opens the entry dialog modally on entries that each test builds itself, and checks the controls
// as well as what the entry holds afterwards. Controls exist only while the dialog is open, so
// they are checked inside the steps given to edit(); the entry is checked after it returns. The
// last step presses OK or Cancel, which ends the modal loop and decides the result. The sample
// project supplies the names that the choosers offer, such as "Axis main" and "Survey table".
class EntryDialogTest : public editTest::ProjectFixture {
protected:
    TirNakProject* project() const { return m_frame->getProject(); }

    // Opens the entry's dialog, runs the steps on it and answers whether it was accepted.
    bool edit(AiSelDataItem& entry, int dimension, int nameEditable, std::vector<guiTest::Step> steps) {
        // Written through the reference capture when editByDialog returns, so the dialog must be
        // closed before driveModal comes back. It stays false if the dialog is never accepted.
        bool accepted = false;
        guiTest::driveModal(
            steps, [&] { accepted = entry.editByDialog(m_frame, project(), entry.m_kind, dimension, nameEditable); });
        return accepted;
    }
};

// Casting to a reference throws on a wrong dialog type, so a step never goes on with a null
// pointer.
AiSelDataItemDialog& asEntryDialog(wxDialog& d) {
    return dynamic_cast<AiSelDataItemDialog&>(d);
}

// Null if the dialog has no window of this id or it is no button. Tests rely on this to check that
// a button is absent.
wxButton* button(wxDialog& d, int id) {
    return dynamic_cast<wxButton*>(d.FindWindow(id));
}

// A missing window gives "(none)", so the comparison fails with a readable text instead of a null
// access.
std::string tip(wxWindow* window) {
    return window ? window->GetToolTipText().ToStdString() : std::string("(none)");
}

// The caller owns the entry. Its source goes into m_privString[0], the string that the
// "LabelItemNameName" field and the source button change on OK.
std::unique_ptr<AiSelDataItem> newEntry(int kind, const char* name, const char* source) {
    std::unique_ptr<AiSelDataItem> entry(aiCreateSelDataItem(kind));
    entry->m_name = name;
    entry->m_privString[0] = source;
    return entry;
}

} // namespace

// Only the controls are of interest, so the dialog is cancelled and the result of edit() ignored.
TEST_F(EntryDialogTest, TitleAndKindRowsOfASegmentEntry) {
    auto entry = newEntry(AiSelDataType_Segment3D, "Seg", "S1");
    edit(*entry, 2, 1,
         {[](wxDialog& d) {
              AiSelDataItemDialog& dialog = asEntryDialog(d);
              EXPECT_EQ(d.GetTitle(), "AiSelDataItem: Segment3D");
              for (const char* name : {"Item name", "FlashState", "ViewState", "Red", "Surface", "CentLine", "CrossSec",
                                       "CP", "SP", "GP", "ShowBulkHead", "LengthBulkHead", "LabelItemNameName"})
                  EXPECT_NE(dialog.findCtrl(name), nullptr) << name;
              // A single segment has no tendons.
              EXPECT_EQ(dialog.findCtrl("TendLine"), nullptr);
              EXPECT_EQ(tip(dialog.findCheckCtrl("GP")), "Show global points and lines");
              // GetLabelText gives the label without mnemonic characters, so an accelerator in it
              // would not matter.
              EXPECT_EQ(button(d, AiSelDataItemDialog_SetSource)->GetLabelText(), "Set Segment");
              guiTest::saveScreenshot(&d, "entry_dialog_segment.png");
          },
          [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }});
}

// The name is locked for all three kinds, the source only for the axis plan; drawings and tables
// keep both their source button and source field open.
TEST_F(EntryDialogTest, FixedEntryLocksNameAndSourceExceptDrawingsAndTables) {
    struct Case {
        int kind;
        bool sourceLocked;
    } cases[] = {{AiSelDataType_AxisPlan2D, true}, {AiSelDataType_Drawings2D, false}, {AiSelDataType_TableLine, false}};
    for (const Case& c : cases) {
        auto entry = newEntry(c.kind, "Fixed", "Axis main");
        entry->m_fixedByBaseItem = 1;
        // The last argument allows editing the name, so the lock found below comes from
        // m_fixedByBaseItem alone.
        edit(*entry, 1, 1,
             {[&](wxDialog& d) {
                  AiSelDataItemDialog& dialog = asEntryDialog(d);
                  AiLabelCtrl* name = dialog.findLabelCtrl("Item name");
                  // A failed ASSERT leaves only this step; the next one still cancels the dialog,
                  // so the modal loop ends.
                  ASSERT_NE(name, nullptr);
                  EXPECT_FALSE(name->IsEditable());
                  EXPECT_EQ(tip(name), "This is fixed (automatic build)");
                  EXPECT_EQ(button(d, AiSelDataItemDialog_SetSource)->IsEnabled(), !c.sourceLocked) << c.kind;
                  AiLabelCtrl* source = dialog.findLabelCtrl("LabelItemNameName");
                  ASSERT_NE(source, nullptr);
                  EXPECT_EQ(source->IsEditable(), !c.sourceLocked) << c.kind;
              },
              [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }});
    }
}

// The entry is not fixed here; the 0 passed as nameEditable locks the name. The tooltip differs
// from that of a fixed entry, so the user can tell the two reasons apart.
TEST_F(EntryDialogTest, NameFromACanvasIsReadOnly) {
    auto entry = newEntry(AiSelDataType_AxisPlan2D, "Plan", "Axis main");
    edit(*entry, 1, 0,
         {[](wxDialog& d) {
              AiLabelCtrl* name = asEntryDialog(d).findLabelCtrl("Item name");
              EXPECT_FALSE(name->IsEditable());
              EXPECT_EQ(tip(name), "Change name by edit from table!");
          },
          [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }});
}

// Answers are used in the order scripted: "Y" goes to the X column button, "Survey table" to the
// source button. The order of the two presses must match.
TEST_F(EntryDialogTest, TableColumnsByDimensionChosenAmongTheTablesLabels) {
    for (int dimension : {1, 2}) {
        auto entry = newEntry(AiSelDataType_TableLine, "Line", "Survey table");
        AiPromptScript script(editTest::failTest);
        script.answerText(AiPrompt_Choice, "Y").answerText(AiPrompt_Choice, "Survey table");
        const bool accepted = edit(*entry, dimension, 1,
                                   {[&](wxDialog& d) {
                                        EXPECT_NE(button(d, AiSelDataItemDialog_SetX), nullptr);
                                        EXPECT_NE(button(d, AiSelDataItemDialog_SetY), nullptr);
                                        // The Z column is offered for dimension 2 only; for
                                        // dimension 1 the button does not exist at all, rather
                                        // than being disabled.
                                        EXPECT_EQ(button(d, AiSelDataItemDialog_SetZ) != nullptr, dimension == 2);
                                        guiTest::pressButton(&d, AiSelDataItemDialog_SetX);
                                        EXPECT_EQ(asEntryDialog(d).findLabelCtrl("SubItemName0Name")->GetValue(), "Y");
                                        guiTest::pressButton(&d, AiSelDataItemDialog_SetSource);
                                    },
                                    [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }});
        EXPECT_TRUE(accepted);
        // The X column name is kept in m_privString[1], behind the table name in m_privString[0].
        EXPECT_EQ(std::string(entry->m_privString[1].text()), "Y");
        EXPECT_EQ(std::string(entry->m_privString[0].text()), "Survey table");
        EXPECT_EQ(script.remaining(), 0);
        const AIStringList& shown = script.shown();
        ASSERT_NE(shown.first(), nullptr);
    }
}

// A channel of 255 must become exactly 1.0, so it is divided by 255; dividing by 256 would give
// about 0.996 and fail the exact comparisons. The way back is checked too: 1.0 gives 255 again.
TEST_F(EntryDialogTest, WhiteFromTheColourDialogIsExactlyOne) {
    auto entry = newEntry(AiSelDataType_AxisPlan2D, "Plan", "Axis main");
    AiPromptScript script(editTest::failTest);
    script.answerColour(255, 255, 255);
    ASSERT_TRUE(edit(*entry, 1, 1,
                     {[](wxDialog& d) {
                          guiTest::pressButton(&d, AiSelDataItemDialog_Colour);
                          AiSelDataItemDialog& dialog = asEntryDialog(d);
                          EXPECT_EQ(dialog.rgb()[0], 1.0);
                          // The label's text colour follows the new colour at once: the sum is 3,
                          // well above 1.5, so the text turns black while the dialog is still
                          // open.
                          EXPECT_EQ(dialog.colourLabel()->GetForegroundColour(), *wxBLACK);
                      },
                      [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }}));
    for (float c : entry->m_colour)
        EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(aiColourByte(entry->m_colour[0]), 255);
    // The chosen colour is also left in the shared colour data, which outlives this dialog.
    EXPECT_EQ(aiSharedColourData().GetColour(), wxColour(255, 255, 255));
}

TEST_F(EntryDialogTest, CancelKeepsTheEntryOkTakesEveryChange) {
    auto entry = newEntry(AiSelDataType_CrossSec2D, "Section", "CS");
    // A value other than 0, so that the two ways out can be told apart: Cancel keeps the 7, OK
    // sets it back to 0.
    entry->m_pickNumber = 7;
    // The same changes are made in both runs, so only the closing button makes the difference.
    auto change = [](wxDialog& d) {
        AiSelDataItemDialog& dialog = asEntryDialog(d);
        guiTest::setText(dialog.findLabelCtrl("Item name"), "Renamed");
        guiTest::clickCheckBox(dialog.findCheckCtrl("CP"));
        guiTest::setText(dialog.findLabelCtrl("LabelItemNameName"), "Other");
    };
    EXPECT_FALSE(edit(*entry, 1, 1, {change, [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }}));
    EXPECT_EQ(std::string(entry->m_name.text()), "Section");
    // The click on "CP" toggled the dialog's working copy only. Since the entry still holds 1, the
    // second run starts from 1 again and its click ends at 0.
    EXPECT_EQ(entry->m_privInt[1], 1);
    EXPECT_EQ(entry->m_pickNumber, 7);

    EXPECT_TRUE(edit(*entry, 1, 1, {change, [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }}));
    EXPECT_EQ(std::string(entry->m_name.text()), "Renamed");
    EXPECT_EQ(entry->m_privInt[1], 0);
    EXPECT_EQ(std::string(entry->m_privString[0].text()), "Other");
    EXPECT_EQ(entry->m_pickNumber, 0);
    // Taking over the working copy must not change the entry's kind.
    EXPECT_EQ(entry->m_kind, AiSelDataType_CrossSec2D);
}

// Text is black only if red, green and blue add up to more than 1.5: three times 0.5 is exactly
// 1.5 and stays white, while 0.5 + 0.5 + 0.6 = 1.6 turns black.
TEST_F(EntryDialogTest, ColourLabelTextByLightness) {
    struct Case {
        float r, g, b;
        bool black;
    } cases[] = {{0.5f, 0.5f, 0.5f, false}, {0.5f, 0.5f, 0.6f, true}, {0.0f, 0.0f, 0.0f, false}, {1, 1, 0, true}};
    for (const Case& c : cases) {
        auto entry = newEntry(AiSelDataType_AxisPlan2D, "Plan", "Axis main");
        entry->m_colour[0] = c.r;
        entry->m_colour[1] = c.g;
        entry->m_colour[2] = c.b;
        edit(*entry, 1, 1,
             {[&](wxDialog& d) {
                  wxStaticText* label = asEntryDialog(d).colourLabel();
                  EXPECT_EQ(label->GetForegroundColour(), c.black ? *wxBLACK : *wxWHITE) << c.r << c.g << c.b;
                  // The background is compared through the same conversion the program uses, so
                  // rounding cannot make the two differ.
                  EXPECT_EQ(label->GetBackgroundColour().Red(), aiColourByte(c.r));
              },
              [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }});
    }
}

// Each case presses one button and looks at the one string it fills: index 0 for a source, index 1
// for the label. Dimension 2 is used for all kinds.
TEST_F(EntryDialogTest, SourceButtonsChooseAmongTheKindsNames) {
    struct Case {
        int kind;
        int button;
        const char* answer; // null: the project has none of these; the chooser says so and changes nothing
        int stringIndex;
    } const cases[] = {
        {AiSelDataType_AxisPlan2D, AiSelDataItemDialog_SetSource, "Axis main", 0},
        {AiSelDataType_Axis3D, AiSelDataItemDialog_SetSource, "Axis main", 0},
        {AiSelDataType_TableLine, AiSelDataItemDialog_SetSource, "Survey table", 0},
        {AiSelDataType_Drawings2D, AiSelDataItemDialog_SetSource, nullptr, 0},
        {AiSelDataType_Bridge3D, AiSelDataItemDialog_SetSource, nullptr, 0},
        // The label source offers the table's row texts.
        {AiSelDataType_TableLabel, AiSelDataItemDialog_SetLabel, "P2", 1},
    };
    for (const Case& c : cases) {
        // Every entry starts with the table as its source. The label case needs that, as its
        // choices come from this table's rows. For TableLine the answer equals this start value,
        // so there the used-up script is what shows that the chooser ran.
        auto entry = newEntry(c.kind, "Entry", "Survey table");
        const std::string before = entry->m_privString[c.stringIndex].text();
        AiPromptScript script(editTest::failTest);
        // With no names to offer, a message comes instead of a choice, so the script must hold the
        // matching kind of answer.
        if (c.answer)
            script.answerText(AiPrompt_Choice, c.answer);
        else
            script.answer(AiPrompt_Message, 5100);
        // OK is accepted even where the chooser had nothing to offer; the entry then keeps the
        // string it had before.
        EXPECT_TRUE(edit(*entry, 2, 1,
                         {[&](wxDialog& d) {
                              ASSERT_NE(button(d, c.button), nullptr) << c.kind;
                              guiTest::pressButton(&d, c.button);
                          },
                          [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }}));
        EXPECT_EQ(std::string(entry->m_privString[c.stringIndex].text()), c.answer ? c.answer : before) << c.kind;
        EXPECT_EQ(script.remaining(), 0) << c.kind;
    }
}
