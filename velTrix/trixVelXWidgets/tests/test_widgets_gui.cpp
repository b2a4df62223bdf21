// The widget library on a display (Xvfb): bound controls in a form, the modal dialog base, message and input
// dialogs, pages, and a screenshot of a dialog with labelled edit rows for a reviewer.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <X11/keysym.h>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ai_colour.h"
#include "ai_diatab.h"
#include "ai_displayfit.h"
#include "ai_grid.h"
#include "ai_imagefile.h"
#include "ai_inputdialogs.h"
#include "ai_inputpolicy.h"
#include "ai_layouthelpers.h"
#include "ai_modaldialog.h"
#include "ai_msgdialog.h"
#include "ai_prompt.h"
#include "ai_textdialog.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "gui_fit.h"
#include "gui_harness.h"
#include "gui_progress.h"
#include "vt_test_files.h"

namespace {

using guiTest::closeBoxStep;
using guiTest::pressStep;

// A window with named controls that records what its controls report.
class Form : public wxDialog, public AiRemoteWindowBase {
public:
    Form() : wxDialog(guiTest::hostFrame(), wxID_ANY, "Form", wxDefaultPosition, wxDefaultSize) {}
    // Keeps the names in the order of the calls, repeats included, so a test can tell a change
    // that was reported from a silent one.
    void paramChanged(const char* name) override { reports.push_back(name); }

    std::vector<std::string> reports;
};

typedef std::vector<std::string> Names;

// A form with one row of each basic kind, bound to members of the fixture. A test changes a member
// or a control and looks at the other side.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new Form;
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new AiXmlLabelEdit(form, form, "Name", "name", &name));
        // Limited to 0 to 100. The tests go past both ends, with 150 typed and 500, 250 and -4 set
        // by program.
        sizer->Add(new AiXmlIntEdit(form, form, "Count", "count", &count, AiLimit_Both, 0, 100, -2, -2));
        // The 0.5 is the step of one wheel notch, and there is a lower limit of 0 but no upper
        // one.
        sizer->Add(new AiXmlDoubleEdit(form, form, "Length", "length", &length, 0.5, AiLimit_Lower, 0.0, 0.0, -2, -2));
        sizer->Add(new AiXmlCheckEdit(form, form, "Active", "active", &active, -2));
        // Three entries, so the index 7 that a later test sets has to be shown as the last one,
        // index 2.
        AIStringList kinds;
        kinds.append("Line", 0);
        kinds.append("Arc", 0);
        kinds.append("Clothoid", 0);
        sizer->Add(new AiXmlComboBoxEdit(form, form, "Kind", "kind", &kinds, &kind, -2, -2));
        form->SetSizerAndFit(sizer);
        form->Show();
        // Lets the events of showing the form run out before a test sends its own.
        guiTest::flushEvents();
        // The rows are found again by the names they were built with, the same names that
        // paramChanged receives.
        nameCtrl = form->findLabelCtrl("name");
        countCtrl = form->findCtrl("count")->asIntTxtCtrl();
        lengthCtrl = form->findCtrl("length")->asDoubleTxtCtrl();
        activeCtrl = form->findCheckCtrl("active");
        kindCtrl = form->findComboBoxCtrl("kind");
    }

    void TearDown() override {
        // Destroy only schedules the deletion of a top-level window. Flushing the events lets it
        // happen while the bound members below still exist.
        form->Destroy();
        guiTest::flushEvents();
    }

    // The start values that the expected results count from, such as 7 plus two wheel notches
    // giving 9.
    AIString name{"Pier 1"};
    int count = 7;
    double length = 12.5;
    int active = 1;
    int kind = 1;
    Form* form = nullptr;
    AiLabelCtrl* nameCtrl = nullptr;
    AiIntTxtCtrl* countCtrl = nullptr;
    AiDoubleTxtCtrl* lengthCtrl = nullptr;
    AiCheckCtrl* activeCtrl = nullptr;
    AiComboBoxCtrl* kindCtrl = nullptr;
};

TEST_F(FormTest, TypingWritesTheBoundVariableAndReportsTheControlName) {
    // Typed beyond the limit: taken over unclamped, clamped silently when the control loses the focus.
    countCtrl->ChangeValue("");
    // Records the bound variable after each key and not just at the end, which shows that every
    // digit is taken over at once, 150 included.
    std::vector<int> seen;
    for (const char* digit : {"1", "5", "0"}) {
        guiTest::typeText(countCtrl, digit);
        seen.push_back(count);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 15, 150}));
    EXPECT_EQ(form->reports, (Names{"count", "count", "count"}));
    guiTest::loseFocus(countCtrl);
    EXPECT_EQ(count, 100);
    EXPECT_EQ(countCtrl->GetValue(), "100");
    // Still three: bringing 150 down to 100 when the focus left did not call paramChanged.
    EXPECT_EQ(form->reports.size(), 3u);

    // Text that does not parse leaves the value as it was.
    form->reports.clear();
    guiTest::setText(countCtrl, "");
    EXPECT_EQ(count, 100);
    // ChangeValue raises no text event in wxWidgets, so emptying the field this way neither
    // touches the variable nor adds a report. SetValue would raise the event.
    lengthCtrl->ChangeValue("");
    // The keys pass through 1, 1. and 1.5, which are numbers, and end at 1.5e, which is not one;
    // the variable stays at 1.5. The 2 typed next completes 1.5e2, which is 150.
    guiTest::typeText(lengthCtrl, "1.5e");
    EXPECT_DOUBLE_EQ(length, 1.5);
    guiTest::typeText(lengthCtrl, "2");
    EXPECT_DOUBLE_EQ(length, 150.0);
    // That no "count" is in the list shows that emptying the count field above was not reported
    // either.
    EXPECT_EQ(form->reports, (Names{"length", "length", "length", "length"})); // 1, 1., 1.5, 1.5e2

    form->reports.clear();
    // The letter arrives from the toolkit as Unicode and is stored as the single Latin-1 byte E9,
    // which is how AIString holds it here.
    guiTest::typeText(nameCtrl, wxString::FromUTF8("\xc3\xa9"));
    EXPECT_STREQ(name.text(), "Pier 1\xe9");
    guiTest::clickCheckBox(activeCtrl);
    EXPECT_EQ(active, 0);
    guiTest::selectComboItem(kindCtrl, 2);
    EXPECT_EQ(kind, 2);
    // One report for each of the three actions, in the order in which they were made.
    EXPECT_EQ(form->reports, (Names{"name", "active", "kind"}));
}

// Values flow from the program to the controls here. Nothing in this test comes from a user, so
// the list of reports has to be empty at the end.
TEST_F(FormTest, UpdateCtrlsShowsProgramValuesAndAppliesLimitsWithoutReporting) {
    name = "Abutment \xe9";
    count = 500;
    length = 3e-9;
    active = 2; // only 1 is checked
    kind = 7;
    // With nullptr all five controls are reloaded; with a name, as further down, just that control
    // is.
    form->updateCtrls(nullptr);
    EXPECT_EQ(nameCtrl->GetValue(), wxString::FromUTF8("Abutment \xc3\xa9"));
    EXPECT_EQ(count, 100);
    EXPECT_EQ(countCtrl->GetValue(), "100");
    // 3e-9 is shown as 0.0 while the variable keeps it, so a reload cannot change a value merely
    // by showing it.
    EXPECT_EQ(lengthCtrl->GetValue(), "0.0");
    EXPECT_DOUBLE_EQ(length, 3e-9); // only the display rounds
    EXPECT_FALSE(activeCtrl->GetValue());
    EXPECT_EQ(kindCtrl->GetSelection(), 2); // clamped index shown; the bound index is not written
    EXPECT_EQ(kind, 7);

    count = -4;
    length = -1.0;
    // Both variables are out of range, but only the named control is reloaded. That is why length
    // stays at -1 until its own call below.
    form->updateCtrls("count");
    EXPECT_EQ(count, 0);
    EXPECT_DOUBLE_EQ(length, -1.0);
    form->updateCtrls("length");
    EXPECT_DOUBLE_EQ(length, 0.0);

    // Setters and getters by name: no report either; a setter reloads like updateCtrls.
    EXPECT_TRUE(form->setIntValue("count", 250));
    EXPECT_EQ(count, 100);
    int value = 0;
    EXPECT_TRUE(form->getIntValue("count", &value));
    EXPECT_EQ(value, 100);
    // "name" belongs to a text control, so asking it for an int gives false.
    EXPECT_FALSE(form->getIntValue("name", &value));
    EXPECT_TRUE(form->setLabelText("name", "Deck"));
    EXPECT_STREQ(name.text(), "Deck");
    EXPECT_EQ(nameCtrl->GetValue(), "Deck");
    // The format changes what is shown, not the value: 2.5 appears as 2.500.
    form->setDoubleFormat("length", "%.3lf");
    length = 2.5;
    form->updateCtrls("length");
    EXPECT_EQ(lengthCtrl->GetValue(), "2.500");
    EXPECT_TRUE(form->reports.empty());
}

TEST_F(FormTest, ReadOnlyControlsIgnoreTextAndWheel) {
    form->setCtrlsEditable("name", false);
    nameCtrl->SetValue("changed"); // a programmatic SetValue raises the text event
    EXPECT_STREQ(name.text(), "Pier 1");
    EXPECT_EQ(nameCtrl->GetBackgroundColour(), wxColour(245, 245, 245));

    // Two notches of the int field's step 1 lead from 7 to 9. One notch back on the length field
    // takes its step of 0.5 off 12.5.
    guiTest::turnWheel(countCtrl, 2);
    EXPECT_EQ(count, 9);
    EXPECT_EQ(countCtrl->GetValue(), "9");
    guiTest::turnWheel(lengthCtrl, -1);
    EXPECT_DOUBLE_EQ(length, 12.0);
    // A turn of two notches appears as one report, and the refused text change on "name" does not
    // appear at all.
    EXPECT_EQ(form->reports, (Names{"count", "length"}));
    form->setCtrlsEditable("count", false);
    guiTest::turnWheel(countCtrl, 2);
    EXPECT_EQ(count, 9);

    // Disabling by name reaches that control alone; its neighbour stays enabled.
    form->enableCtrls("kind", false);
    EXPECT_FALSE(kindCtrl->IsEnabled());
    EXPECT_TRUE(activeCtrl->IsEnabled());
}

TEST(ComboTest, SelectionFollowsBoundTextIndexAndItems) {
    Form* form = new Form;
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    // "A" stands in the list twice on purpose, because the ways of selecting a text differ in
    // which of the equal items they take.
    wxString items[] = {"A", "B", "A"};
    AIString text("A");
    int index = 1;
    AiComboBoxCtrl* byText = new AiComboBoxCtrl(form, form, 3, items, "byText", &text, -2);
    AiComboBoxCtrl* byIndex = new AiComboBoxCtrl(form, form, 3, items, "byIndex", &index, -2);
    EXPECT_EQ(byText->getSelection(), 2); // the last equal item
    EXPECT_EQ(byIndex->getSelection(), 1);
    byIndex->selectText("A"); // the first equal item
    EXPECT_EQ(byIndex->getSelection(), 0);
    EXPECT_EQ(index, 0);

    // The same texts again: the list stays, the line tagged 1 is selected and the bound index rewritten.
    AIStringList same;
    same.append("A", 0);
    same.append("B", 1);
    same.append("A", 0);
    // The tag 1 sits on "B", so the selection and the bound index move from 0 to 1 although the
    // texts are the same as before.
    byIndex->setItems(same);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(byIndex->GetSelection(), 1);

    // Without items the box stays disabled whatever enableCtrl asks, until it has items again.
    byIndex->setItems(AIStringList());
    // The request to enable is made while the list is empty and has to be refused; giving the box
    // items afterwards is enough to enable it.
    form->enableCtrls("byIndex", true);
    EXPECT_FALSE(byIndex->IsEnabled());
    byIndex->setItems(same);
    EXPECT_TRUE(byIndex->IsEnabled());

    // A row built from no list offers the one item "undefined" and leaves its bound index alone.
    int untouched = 5;
    AiXmlComboBoxEdit* row = new AiXmlComboBoxEdit(form, form, "Empty", "empty", nullptr, &untouched, -2, -2);
    // The controls were created as children of the form earlier; the sizer only arranges them and
    // does not own them.
    sizer->Add(byText);
    sizer->Add(byIndex);
    sizer->Add(row);
    form->SetSizerAndFit(sizer);
    ASSERT_EQ(row->ctrl()->GetCount(), 1u);
    EXPECT_EQ(row->ctrl()->GetString(0), "undefined");
    EXPECT_TRUE(row->ctrl()->IsEnabled());
    EXPECT_EQ(row->ctrl()->GetSelection(), 0);
    EXPECT_EQ(untouched, 5);
    // The controls hold pointers to local variables of this test, so the form has to be gone
    // before the function returns.
    form->Destroy();
    guiTest::flushEvents();
}

// Two bars with the same range and the same position differ only in their last argument. With 0
// the scale is straight: halfway between 0.1 and 1000 is 0.1 + 0.5 * 999.9 = 500.05. With 5 it is
// bent, and the expected value equals 0.1 + 999.9 * (e^2.5 - 1) / (e^5 - 1) = 75.9506.
TEST(LogBarTest, PositionValueAndValueText) {
    Form* form = new Form;
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    double linear = 0.0, curved = 0.0;
    int linearPos = 50, curvedPos = 50;
    AiLogBarEdit* linearRow = new AiLogBarEdit(form, form, "linear", &linear, &linearPos, 100, 0.1, 1000.0, 0.0);
    AiLogBarEdit* curvedRow = new AiLogBarEdit(form, form, "curved", &curved, &curvedPos, 100, 0.1, 1000.0, 5.0);
    sizer->Add(linearRow, 0, wxEXPAND);
    sizer->Add(curvedRow, 0, wxEXPAND);
    form->SetSizerAndFit(sizer);
    // The value text is the item at index 1 of the row. If the row were laid out differently the
    // cast would give null, which the assertion below catches.
    wxStaticText* linearText = dynamic_cast<wxStaticText*>(linearRow->GetItem(1)->GetWindow());
    wxStaticText* curvedText = dynamic_cast<wxStaticText*>(curvedRow->GetItem(1)->GetWindow());
    ASSERT_TRUE(linearText && curvedText);
    EXPECT_DOUBLE_EQ(linear, 500.05);
    // The text carries two significant digits: 500.05 becomes 5e+02 and 75.95 becomes 76.
    EXPECT_EQ(linearText->GetLabel(), "5e+02");
    EXPECT_NEAR(curved, 75.9506, 5e-5);
    EXPECT_EQ(curvedText->GetLabel(), "76");

    AiLogBarCtrl* bar = linearRow->ctrl();
    // Positions outside 0 to 100 are brought to the nearer end, and the value follows the
    // position. Set by program, the bar reports nothing.
    bar->setPosition(-3);
    EXPECT_EQ(linearPos, 0);
    bar->setPosition(110);
    EXPECT_EQ(linearPos, 100);
    EXPECT_DOUBLE_EQ(linear, 1000.0);
    EXPECT_TRUE(form->reports.empty());
    // This goes through the slider as a user's move does, so now there is a report.
    guiTest::moveSlider(bar->getSlider(), 25);
    EXPECT_EQ(linearPos, 25);
    EXPECT_EQ(form->reports, (Names{"linear"})); // the changed event at the same position reports nothing
    form->Destroy();
    guiTest::flushEvents();
}

// ---- modal dialogs ---------------------------------------------------------------------------------------------

class ProbeDialog : public AiModalSizePosDialog {
public:
    explicit ProbeDialog(AiSizePos* record) : AiModalSizePosDialog(guiTest::hostFrame(), "Probe", record, 3) {}
    // Asked when OK is pressed. The answer decides whether the dialog closes, and the counter
    // shows how often the question came.
    bool acceptDialog() override {
        accepts++;
        return acceptAnswer;
    }
    // Asked for Cancel and for the close box. A refusal holds back Cancel but not the close box.
    bool cancelDialog() override {
        cancels++;
        return cancelAnswer;
    }
    void createControls(wxSizer* sizer) override { sizer->Add(new AiXmlLabelEdit(this, this, "Name", "name", &text)); }
    // Buttons other than OK and Cancel arrive here; their ids are kept in order.
    void onOtherButton(wxCommandEvent& event) override { others.push_back(event.GetId()); }
    // Adds a button of the dialog's own to the row. The stretching space after it takes up the
    // free width, so what follows in the row moves to the right.
    bool createExtraButtons(wxSizer* row) override {
        row->Add(new wxButton(this, 6001, "Extra"));
        row->AddStretchSpacer(100);
        return true;
    }

    AIString text{"x"};
    bool acceptAnswer = true;
    bool cancelAnswer = true;
    int accepts = 0;
    int cancels = 0;
    std::vector<int> others;
};

// ---- typed numbers ---------------------------------------------------------------------------------------------

// A dialog with one double and one int field; OK stores them.
class NumberDialog : public AiModalSizePosDialog {
public:
    NumberDialog() : AiModalSizePosDialog(guiTest::hostFrame(), "Numbers", nullptr, 3) {}
    void createControls(wxSizer* sizer) override {
        // Both fields are built without limits, so no number typed in the tests is altered by
        // clamping.
        sizer->Add(new AiXmlDoubleEdit(this, this, "Low Limit", "low", &low, 1.0, AiLimit_None, 0.0, 0.0, -2, -2));
        sizer->Add(new AiXmlIntEdit(this, this, "Count", "count", &count, AiLimit_None, 0, 0, -2, -2));
    }
    // The bound variables change while typing, the stored ones only here. A stored value of -1
    // therefore means that OK was not accepted.
    bool acceptDialog() override {
        storedLow = low;
        storedCount = count;
        return true;
    }
    // The int and the double field share this base, so the tests can treat both alike. The result
    // is null for a control that is no number field.
    AiNumberFieldBase* field(const char* name) { return dynamic_cast<AiNumberFieldBase*>(findCtrl(name)); }

    double low = 7.0;
    int count = 7;
    double storedLow = -1.0;
    int storedCount = -1;
};

// The background of a field whose text is not a number. It has to match the colour that the
// library uses.
const wxColour kNotNumberLook(255, 190, 190);

// A decimal comma is the decimal point; a text that is not one number is never taken as its leading part: the value
// before stays, the field says so and keeps the text when the focus leaves, and OK names the field and stays open.
TEST(TypedNumberTest, FieldsTakeADecimalCommaAndOkNamesAFieldThatHoldsNoNumber) {
    struct Case {
        // Selects the field, and with it the bound variable and the caption that the notice has to
        // name.
        const char* field;
        const char* typed;
        bool number;
        double value; // the bound value after typing: 7 as before when the text set is not a number
        const char* shownAfterLeaving;
        // False sets the whole text at once, true types it key by key. Then each text on the way
        // that is a number is taken over: "12,5 3" passes 1, 12 and 12,5 and stops there, so 12.5
        // is left and not 7.
        bool byKeys = false;
    } const cases[] = {
        {"low", "12,5", true, 12.5, "12.5"},
        {"low", "-0,125", true, -0.125, "-0.125"},
        {"low", "0,125", true, 0.125, "0.125"},
        {"low", "-3,75", true, -3.75, "-3.75"},
        {"low", "1,5e3", true, 1500.0, "1500"},
        {"low", " 12.5 ", true, 12.5, "12.5"},
        {"low", "12,5,3", false, 7.0, "12,5,3"},
        {"low", "1.2,5", false, 7.0, "1.2,5"},
        {"low", "12a", false, 7.0, "12a"},
        {"low", "", false, 7.0, ""},
        {"low", "1e999", false, 7.0, "1e999"},
        {"count", "12,0", true, 12.0, "12"},
        {"count", "12,5", false, 7.0, "12,5"},
        {"count", "3000000000", false, 7.0, "3000000000"},
        // Typed by the display's keyboard: no character is dropped on the way, so none joins two numbers (the
        // value is the last text typed that was a number; OK stores nothing).
        {"low", "12,5 3", false, 12.5, "12,5 3", true},
        {"count", "12,5", false, 12.0, "12,5", true},
        {"count", "1 2", false, 1.0, "1 2", true},
        {"low", "2,5", true, 2.5, "2.5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " '" + c.typed + "'");
        const bool low = std::string(c.field) == "low";
        // A new dialog for each case, so both variables start at 7 again.
        NumberDialog dialog;
        dialog.buildLayout();
        // Prompts are answered from the script instead of being shown. A prompt without a scripted
        // answer goes to failOnPrompt, so a number that is accepted must not cause one.
        AiPromptScript script(guiTest::failOnPrompt);
        if (!c.number)
            script.answer(AiPrompt_Message, wxID_OK);
        // The steps refer to locals of this loop body, which works because runModal runs them
        // before the body ends.
        std::vector<guiTest::Step> steps = {[&](wxDialog&) {
            AiNumberFieldBase* field = dialog.field(c.field);
            if (c.byKeys) {
                // Everything is selected first so that the first key replaces the 7 in the field.
                field->SetFocus();
                field->SelectAll();
                guiTest::keyboardType(field, c.typed);
            } else {
                guiTest::setText(field, c.typed);
            }
            // The values in the table have exact binary forms, so they can be compared without a
            // tolerance.
            EXPECT_EQ(low ? dialog.low : dialog.count, c.value);
            EXPECT_EQ(field->holdsNumber(), c.number);
            if (c.number) {
                EXPECT_NE(field->GetBackgroundColour(), kNotNumberLook);
            } else {
                EXPECT_EQ(field->GetBackgroundColour(), kNotNumberLook);
                // The text colour is chosen to suit the changed background and so has to change
                // with it.
                EXPECT_EQ(field->GetForegroundColour(), aiTextColourOn(kNotNumberLook));
                EXPECT_TRUE(field->GetToolTipText().StartsWith("Not a number")) << field->GetToolTipText();
            }
            // Leaving shows a number as the program writes it, and keeps a text that is none.
            guiTest::loseFocus(field);
            EXPECT_EQ(field->GetValue(), c.shownAfterLeaving);
        }};
        steps.push_back(pressStep(wxID_OK));
        if (!c.number) {
            // Runs only for texts that are refused. It sees the dialog after OK was pressed and
            // the notice answered.
            steps.push_back([&](wxDialog& d) {
                EXPECT_TRUE(d.IsModal()) << "OK closed the dialog";
                const AIStringListItem* shown = script.shown().first();
                ASSERT_TRUE(shown);
                const std::string expected =
                    std::string(low ? "Low Limit is not a number: '" : "Count is not a whole number: '") + c.typed +
                    "'";
                // Only the start is compared, up to the closing quote, so the notice may go on
                // with an explanation.
                EXPECT_EQ(std::string(shown->text.text()).substr(0, expected.size()), expected);
                // The focus is put back into the field that has to be corrected.
                EXPECT_EQ(wxWindow::FindFocus(), dialog.field(c.field));
            });
            // Needed because OK left the dialog open; without this step nothing here would end the
            // modal loop.
            steps.push_back(pressStep(wxID_CANCEL));
        }
        EXPECT_EQ(guiTest::runModal(dialog, steps), c.number ? wxID_OK : wxID_CANCEL);
        if (c.number)
            EXPECT_EQ(low ? dialog.storedLow : dialog.storedCount, c.value);
        else
            EXPECT_EQ(dialog.storedLow, -1.0) << "nothing stored";
        // Zero shows that the scripted answer was really used, so the notice did appear for each
        // refused text.
        EXPECT_EQ(script.remaining(), 0);
    }
}

// A field that holds a number again looks as before; a program's reload replaces a text that is no number.
TEST(TypedNumberTest, AFieldGetsItsOwnLookBackAndAReloadShowsTheValue) {
    NumberDialog dialog;
    dialog.buildLayout();
    // Set before the field goes wrong, so the test can see that this text returns once the "Not a
    // number" tip is gone.
    dialog.setCtrlToolTip("low", "Lowest value");
    AiNumberFieldBase* field = dialog.field("low");
    // Asks whether the field has a background of its own set. Comparing this flag and not the
    // colour shows that the field returns to the default state and is not merely painted in the
    // same colour.
    const bool ownBackground = field->UseBackgroundColour();
    guiTest::setText(field, "12,5,3");
    EXPECT_FALSE(field->holdsNumber());
    guiTest::setText(field, "12,5");
    EXPECT_TRUE(field->holdsNumber());
    EXPECT_EQ(field->UseBackgroundColour(), ownBackground);
    EXPECT_EQ(field->GetToolTipText(), "Lowest value");
    guiTest::setText(field, "x");
    // A refused text is still in the field at this point. The reload by program replaces it with 4
    // and clears the mark.
    dialog.low = 4.0;
    dialog.updateCtrls("low");
    EXPECT_TRUE(field->holdsNumber());
    EXPECT_EQ(field->GetValue(), "4");
    // The check over the fields of the dialog passes because no refused text is left in them.
    EXPECT_TRUE(aiNumberFieldsAccepted(&dialog));
    dialog.Destroy();
}

TEST(NarrowButtonTest, KeepsItsWidthUnlessTheLabelNeedsMore) {
    // The toolkit pads a label on both sides: at 20 design units a "?" used to show as an empty button.
    wxWindow* host = guiTest::hostFrame();
    // The height that the buttons are expected to share, for short and for long labels.
    const int rowHeight = aiScaledRowSize(-1, -2).y;
    for (const char* label : {"?", "CC", "E.g.", "A much longer label than the width"}) {
        for (int width : {20, 30}) {
            wxButton* button = createAiNarrowButton(host, wxID_ANY, label, width, -2);
            // The least width has to satisfy both lower bounds: what the label needs with its
            // padding and the width asked for after scaling. For a long label the first decides.
            const wxSize least = button->GetMinSize();
            EXPECT_GE(least.x, button->GetBestSize().x) << label << " at " << width;
            EXPECT_GE(least.x, aiScale(width)) << label << " at " << width;
            EXPECT_EQ(least.y, rowHeight) << label;
            button->Destroy();
        }
    }
}

// 5100 and 5101 are the values of wxID_OK and wxID_CANCEL; the close box answers like Cancel.
TEST(ModalDialogTest, OkCancelAndCloseBoxGiveTheirIds) {
    struct Case {
        const char* how;
        guiTest::Step step;
        int result;
    } cases[] = {{"OK", pressStep(wxID_OK), 5100},
                 {"Cancel", pressStep(wxID_CANCEL), 5101},
                 {"close box", closeBoxStep(), 5101}};
    for (const Case& c : cases) {
        ProbeDialog dialog(nullptr);
        // The controls are created here and not in the constructor, so this has to come before the
        // dialog is run.
        dialog.buildLayout();
        EXPECT_EQ(guiTest::runModal(dialog, {c.step}), c.result) << c.how;
        // On closing, the dialog remembers the size it had, whichever way it was closed.
        EXPECT_EQ(dialog.getRememberedSize(), dialog.GetSize()) << c.how;
    }
}

TEST(ModalDialogTest, RefusedAnswersKeepTheDialogOpenExceptForTheCloseBox) {
    ProbeDialog dialog(nullptr);
    dialog.acceptAnswer = false;
    dialog.cancelAnswer = false;
    dialog.buildLayout();
    // One run in which each step relies on the dialog having stayed open after the one before: OK
    // is refused, the extra button reaches onOtherButton, Cancel is refused, and the close box
    // finally ends it.
    int result = guiTest::runModal(dialog, {pressStep(wxID_OK), pressStep(6001), pressStep(wxID_CANCEL),
                                            [](wxDialog& d) {
                                                ProbeDialog& probe = static_cast<ProbeDialog&>(d);
                                                // No size is remembered yet, because no attempt to
                                                // close has succeeded so far.
                                                EXPECT_EQ(probe.getRememberedSize(), wxSize(-1, -1));
                                            },
                                            closeBoxStep()});
    EXPECT_EQ(result, 5101);
    EXPECT_EQ(dialog.accepts, 1);
    EXPECT_EQ(dialog.cancels, 2); // the refused Cancel, then once for the close box
    EXPECT_EQ(dialog.others, (std::vector<int>{6001}));
}

TEST(ModalDialogTest, ADialogTakesNoInputWhileAWindowItOpenedIsUp) {
    struct Case {
        const char* what;
        // Opens a further modal window over the given one and returns when that window has closed.
        std::function<void(wxWindow*)> open;
    } cases[] = {{"text window", [](wxWindow* p) { showAiText(p, "Report", "the report", wxDefaultSize); }},
                 {"message", [](wxWindow* p) { showAiMessage(p, "Note", "a note"); }}};
    for (const Case& c : cases) {
        ProbeDialog dialog(nullptr);
        dialog.buildLayout();
        std::vector<bool> taken;
        // The outer step opens the second window from inside the dialog. While it is up, the inner
        // step tries OK, Cancel, the extra button and the close box of the dialog below, and none
        // of the four may be taken.
        const int result = guiTest::runModal(
            dialog, {[&](wxDialog& d) {
                         guiTest::driveModal({[&](wxDialog&) {
                                                  taken = {guiTest::pressButton(&d, wxID_OK),
                                                           guiTest::pressButton(&d, wxID_CANCEL),
                                                           guiTest::pressButton(&d, 6001), guiTest::pressCloseBox(&d)};
                                              },
                                              pressStep(wxID_OK)},
                                             [&] { c.open(&d); });
                         // Once the upper window has closed, the dialog must be modal and enabled
                         // again; the OK step after this shows that it really takes input.
                         guiTest::expectStillModal(d);
                         EXPECT_TRUE(d.IsEnabled()) << c.what;
                     },
                     pressStep(wxID_OK)});
        EXPECT_EQ(taken, std::vector<bool>(4, false)) << c.what;
        EXPECT_EQ(result, 5100) << c.what;
        // The single accept comes from the last step and none from the attempts made while the
        // other window was up.
        EXPECT_EQ(dialog.accepts, 1) << c.what;
        EXPECT_EQ(dialog.cancels, 0) << c.what;
        EXPECT_TRUE(dialog.others.empty()) << c.what;
    }
}

// A notice or a file chooser shown over a modal dialog and closed leaves the dialog modal: a click of the display's
// pointer on a window below it (a frame's button) reaches nothing until the dialog itself has closed.
TEST(ModalDialogTest, ANoticeOverADialogLeavesItModal) {
    // The frame covers the top left corner and the dialog is later put at (600, 400), so the
    // dialog does not lie over the button. A click that has no effect is then due to modality and
    // not to a window in the way.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(0, 0), wxSize(400, 300));
    wxButton* button = new wxButton(frame, wxID_ANY, "Main button", wxPoint(10, 10), wxSize(200, 60));
    int pressed = 0;
    button->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { pressed++; });
    frame->Show();
    EXPECT_TRUE(guiTest::becomesDrawable(frame));
    // First shows that a click of the pointer reaches the button at all; otherwise the zeros
    // expected below would prove nothing.
    guiTest::displayClick(button, wxPoint(100, 30));
    EXPECT_EQ(pressed, 1) << "the button takes a click while no dialog is up";
    ProbeDialog dialog(nullptr);
    dialog.buildLayout();
    dialog.SetPosition(wxPoint(600, 400));
    const struct {
        const char* what;
        guiTest::Step answer;
        std::function<void(wxDialog&)> open;
    } windows[] = {
        {"message", pressStep(wxID_OK), [](wxDialog& d) { showAiMessage(&d, "Note", "a note"); }},
        {"file chooser", [](wxDialog& chooser) { guiTest::keyboardChord(&chooser, {XK_Escape}); },
         [](wxDialog& d) { selectAiFile(&d, "Open", wxString(), wxString(), "*.*", nullptr, wxFD_OPEN); }},
    };
    for (const auto& w : windows) {
        // Each window is opened in two runs of the same dialog, so state left behind by the first
        // run would show in the second.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(std::string(w.what) + " " + std::to_string(round));
            pressed = 0;
            const int result = guiTest::runModal(dialog, {[&](wxDialog& d) {
                                                              // The message or the chooser is opened and answered
                                                              // within this step, so the click that follows falls
                                                              // just after it has closed.
                                                              guiTest::driveModal({w.answer}, [&] { w.open(d); });
                                                              guiTest::displayClick(button, wxPoint(100, 30));
                                                              guiTest::expectStillModal(d);
                                                          },
                                                          pressStep(wxID_CANCEL)});
            EXPECT_EQ(result, 5101);
            EXPECT_EQ(pressed, 0) << "a click under the dialog after the window closed";
        }
    }
    frame->Destroy();
    guiTest::flushEvents();
}

// Code that ends a dialog while a dialog it opened is up (a replayed step, a handler of a window above): the dialog
// closes with that id once every dialog above it has closed, and until then takes no input; two and three deep.
TEST(ModalDialogTest, ADialogEndedFromCodeUnderAnotherClosesOnceThoseAboveHave) {
    // No button has this id, so a result of 6002 can only come from endAiDialog.
    const int kEndedId = 6002;
    {
        ProbeDialog bottom(nullptr);
        ProbeDialog top(nullptr);
        bottom.buildLayout();
        top.buildLayout();
        int topResult = 0;
        // The step of the bottom dialog runs the top one, whose first step ends the bottom. That
        // one stays modal and shown until the top is cancelled, then closes with 6002 without a
        // further step.
        const int result = guiTest::runModal(bottom, {[&](wxDialog& b) {
                                                 topResult = guiTest::runModal(top, {[&](wxDialog&) {
                                                                                         endAiDialog(b, kEndedId);
                                                                                         EXPECT_TRUE(b.IsModal());
                                                                                         EXPECT_TRUE(b.IsShown());
                                                                                     },
                                                                                     pressStep(wxID_CANCEL)});
                                             }});
        EXPECT_EQ(topResult, 5101);
        EXPECT_EQ(result, kEndedId);
        EXPECT_FALSE(bottom.IsShown());
    }
    {
        ProbeDialog bottom(nullptr);
        ProbeDialog middle(nullptr);
        ProbeDialog top(nullptr);
        bottom.buildLayout();
        middle.buildLayout();
        top.buildLayout();
        int middleResult = 0;
        int topResult = 0;
        // Starts as true, so the test also fails if the press on the middle dialog is never tried.
        bool middleTookInput = true;
        const int result = guiTest::runModal(
            bottom, {[&](wxDialog& b) {
                         // Three levels: the top dialog's step ends the middle one. The top closes
                         // with OK, the middle then closes with 6002, and the bottom has to be
                         // usable again and ends by its own Cancel.
                         middleResult = guiTest::runModal(middle, {[&](wxDialog& m) {
                                                              topResult = guiTest::runModal(
                                                                  top, {[&](wxDialog&) {
                                                                            endAiDialog(m, kEndedId);
                                                                            EXPECT_TRUE(m.IsModal());
                                                                            middleTookInput =
                                                                                guiTest::pressButton(&m, wxID_CANCEL);
                                                                        },
                                                                        pressStep(wxID_OK)});
                                                          }});
                         // The bottom one is the top modal dialog again and takes input.
                         guiTest::expectStillModal(b);
                         EXPECT_TRUE(b.IsEnabled());
                     },
                     pressStep(wxID_CANCEL)});
        EXPECT_FALSE(middleTookInput);
        EXPECT_EQ(topResult, 5100);
        EXPECT_EQ(middleResult, kEndedId);
        EXPECT_EQ(result, 5101);
        // The press on Cancel was not taken, and ending the dialog from code does not ask
        // cancelDialog either.
        EXPECT_EQ(middle.cancels, 0);
    }
}

TEST(ModalDialogTest, RecordReopensTheDialogWhereTheUserLeftIt) {
    // A fresh record has no place in it yet, so the first dialog opens centred.
    AiSizePos record;
    wxRect first;
    {
        ProbeDialog dialog(&record);
        // The first step notes where the dialog opened and then moves and resizes it as a user
        // would. Closing writes that rectangle to the record, by Cancel too.
        guiTest::driveModal({[&first](wxDialog& d) {
                                 first = d.GetRect();
                                 d.SetSize(40, 30, 400, 250);
                             },
                             pressStep(wxID_CANCEL)},
                            [&dialog] { runAiModalDialogCentred(dialog); });
    }
    // Centred on the host frame (800 x 600 at the origin).
    EXPECT_NEAR(first.x + first.width / 2, 400, 2);
    // Two pixels are allowed because halving an odd width or height rounds.
    EXPECT_NEAR(first.y + first.height / 2, 300, 2);
    EXPECT_EQ(record.width, 400);
    EXPECT_EQ(record.height, 250);
    EXPECT_EQ(record.x, 40);
    EXPECT_EQ(record.y, 30);

    ProbeDialog again(&record);
    wxRect reopened;
    // The second dialog is run without centring and has to open at the rectangle in the record.
    guiTest::driveModal({[&reopened](wxDialog& d) { reopened = d.GetRect(); }, pressStep(wxID_OK)},
                        [&again] { runAiModalDialog(again); });
    EXPECT_EQ(reopened, wxRect(40, 30, 400, 250));
}

// A chooser of thousands of names (a year of survey sets) shows every one in its order, the current one chosen, and
// is as wide as its widest name; it is built under the busy cursor and takes input with its own.
TEST(ChooserTest, ALongListShowsEveryNameAndIsBuiltUnderTheBusyCursor) {
    // The widest name stands in the middle of the list, so a width measured from the first names
    // alone would come out too small.
    const int widest = 1234;
    std::vector<wxString> names;
    AIStringList items;
    for (int i = 0; i < 2000; ++i) {
        names.push_back(wxString::Format(i == widest ? "The survey set %d of the whole year" : "S%d", i));
        items.append(names.back().c_str().AsChar(), -1);
    }
    // Passed in as the current name and far down the list, so it has to be found and selected
    // among 2000 entries.
    const AIString current("S1500");
    AIString chosen;
    bool result = false;
    // The chooser's parent on the display: the probe looks at the cursor over it.
    wxFrame* host = guiTest::hostFrame();
    host->Show();
    guiTest::flushEvents();
    // Placed before the chooser is opened, so that it covers the time in which the chooser is
    // built.
    guiTest::SlowCommandProbe probe;
    guiTest::driveModal(
        {[&](wxDialog& d) {
             // Takes the first list box among the dialog's direct children.
             wxListBox* list = nullptr;
             for (wxWindow* child : d.GetChildren())
                 list = list ? list : dynamic_cast<wxListBox*>(child);
             ASSERT_NE(list, nullptr);
             std::vector<wxString> shown;
             for (unsigned i = 0; i < list->GetCount(); ++i)
                 shown.push_back(list->GetString(i));
             EXPECT_EQ(shown, names);
             EXPECT_EQ(list->GetStringSelection(), "S1500");
             EXPECT_GE(list->GetSize().x, list->GetTextExtent(names[widest]).x);
             // "watch" is the busy cursor. It belongs to the time of building and has to be gone
             // once the list takes input.
             EXPECT_NE(guiTest::cursorOver(list), "watch");
             // Chooses another entry than the current one, so the result S7 must come from the
             // list and not from the preset.
             list->SetSelection(7);
         },
         pressStep(wxID_OK)},
        [&] { result = chooseAiItem(guiTest::hostFrame(), &chosen, &items, &current, "Choose Name", "Choose Name"); });
    EXPECT_TRUE(result);
    EXPECT_STREQ(chosen.text(), "S7");
    probe.expectBusyEverywhere();
    host->Hide();
    // The pointer was put over the chooser, where the next test's window may come.
    guiTest::putPointerOutside();
}

TEST(MessageDialogTest, SaveQuestionAndQuestionAnswers) {
    struct Case {
        const char* how;
        guiTest::Step step;
        int result;
    } saves[] = {{"Yes", pressStep(wxID_OK), 5100},
                 {"No", pressStep(AI_ID_SAVE_NO), 5104},
                 {"Cancel", pressStep(wxID_CANCEL), 5101},
                 {"close box", closeBoxStep(), 5101}};
    // "No" has an id of its own, 5104, so the caller can tell closing without saving from not
    // closing. The close box counts as Cancel.
    for (const Case& c : saves) {
        int result = 0;
        guiTest::driveModal({c.step}, [&result] {
            result = askAiSaveClose(guiTest::hostFrame(), "Save", "'Cancel' does not open the project.",
                                    "Project data has been changed!\nSave data before 'Open' ?");
        });
        EXPECT_EQ(result, c.result) << c.how;
    }
    struct YesNo {
        const char* how;
        guiTest::Step step;
        bool yes;
    } questions[] = {
        {"Yes", pressStep(wxID_OK), true}, {"No", pressStep(wxID_CANCEL), false}, {"close box", closeBoxStep(), false}};
    for (const YesNo& c : questions) {
        // Starts as the opposite of the expected answer, so a call that sets nothing fails.
        bool yes = !c.yes;
        guiTest::driveModal({c.step}, [&yes] { yes = askAiYesNo(guiTest::hostFrame(), "Delete", "Delete item?"); });
        EXPECT_EQ(yes, c.yes) << c.how;
    }
}

// A name of 100,000 characters quoted from a file: the box opens within the screen with the start of its text, an
// ellipsis for the middle and the reason line whole.
TEST(MessageDialogTest, AHugeQuotedNameIsCutAndTheBoxFitsTheScreen) {
    // One word without a blank: nothing in it offers a place to wrap.
    const wxString name(100000, 'n');
    // Placed after the huge name, where cutting the end of the text would lose it. Hence the
    // middle has to go.
    const wxString reason = "line 2: the element '" + wxString(50, 'e') + "' is not closed";
    wxString shown;
    guiTest::driveModal(
        {[&](wxDialog& d) {
             EXPECT_TRUE(guiTest::fitsScreenWithButtons(&d, {wxID_OK}));
             EXPECT_LE(d.GetSize().y, 1024);
             for (wxWindow* child : d.GetChildren())
                 if (wxStaticText* text = dynamic_cast<wxStaticText*>(child))
                     shown = text->GetLabel();
         },
         pressStep(wxID_OK)},
        [&] { showAiMessage(guiTest::hostFrame(), "Error open file", "Unable to open '" + name + "'!\n" + reason); });
    // Compared without the breaks the wrap put in.
    const auto flat = [](wxString text) {
        // Takes out line breaks and blanks on both sides of the comparison, as wrapping may have
        // put a break in place of a blank.
        text.Replace("\n", "");
        text.Replace(" ", "");
        return text;
    };
    EXPECT_TRUE(flat(shown).StartsWith("Unabletoopen'nnn")) << shown.Left(40);
    EXPECT_TRUE(flat(shown).EndsWith(flat(reason))) << shown.Right(80);
    EXPECT_NE(shown.Find(wxString::FromUTF8("\u2026")), wxNOT_FOUND);
    // Less than 2000 characters remain of more than 100,000, so the cut reaches the text itself
    // and not only what is visible.
    EXPECT_LT(shown.length(), 2000u);
}

// A failed save of a file with a long name: the message box opens within the screen, its text wraps inside the
// dialog and the reason line after the path shows whole.
TEST(MessageDialogTest, LongPathWrapsAndTheReasonLineShowsWhole) {
    // 268 characters without a blank, so the wrap has to break inside the path.
    const std::string path = "/home/surveyor/" + std::string(253, 'n');
    wxString shown;
    wxRect label;
    wxSize client;
    int widest = 0;
    guiTest::driveModal({[&](wxDialog& d) {
                             EXPECT_TRUE(guiTest::fitsScreenWithButtons(&d, {wxID_OK}));
                             client = d.GetClientSize();
                             for (wxWindow* child : d.GetChildren())
                                 if (wxStaticText* text = dynamic_cast<wxStaticText*>(child)) {
                                     shown = text->GetLabel();
                                     label = text->GetRect();
                                     // Measures each wrapped line with the label's own font, which
                                     // shows whether a line is wider than the label that draws it.
                                     for (const wxString& line : wxSplit(shown, '\n', 0))
                                         widest = std::max(widest, text->GetTextExtent(line).x);
                                 }
                         },
                         pressStep(wxID_OK)},
                        [&] { showAiWriteFailure(guiTest::hostFrame(), path, "Permission denied", "the project"); });
    // The reason starts on a line of its own after the quoted path and is not broken.
    EXPECT_TRUE(shown.EndsWith("'!\nPermission denied")) << shown;
    wxString joined = shown;
    // With the breaks taken out the path has to be found in one piece, so wrapping neither drops
    // nor adds a character.
    joined.Replace("\n", "");
    EXPECT_NE(joined.Find(wxString(path)), wxNOT_FOUND) << "the whole path shows";
    EXPECT_GT(label.width, 0);
    // The checks go from the inside out: the lines fit the label, the label fits the dialog and
    // the dialog fits a screen 1280 wide.
    EXPECT_LE(widest, label.width);
    EXPECT_LE(label.GetRight(), client.x);
    EXPECT_LE(label.GetBottom(), client.y);
    EXPECT_LE(client.x, 1280);
}

TEST(InputDialogTest, IntegerIsPresetWithinLimitsAndStoredOnOk) {
    // Goes from wxDialog across to the other base class. The reference form of the cast throws if
    // the dialog is not such a window, so there is no null to test for.
    auto valueCtrl = [](wxDialog& d) {
        return dynamic_cast<AiRemoteWindowBase&>(d).findCtrl("AiIntegerDialog_Value")->asIntTxtCtrl();
    };
    int value = 0;
    bool ok = false;
    // The value comes in as 0 and the field shows 1, so the limits are applied before the user
    // sees it. OK without typing stores that 1.
    guiTest::driveModal({[&](wxDialog& d) { EXPECT_EQ(valueCtrl(d)->GetValue(), "1"); }, pressStep(wxID_OK)},
                        [&] { ok = enterAiInteger(guiTest::hostFrame(), "Insert", "Rows", &value, 1, 1, 0); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(value, 1);
    guiTest::driveModal({[&](wxDialog& d) { guiTest::setText(valueCtrl(d), "12"); }, pressStep(wxID_OK)},
                        [&] { ok = enterAiInteger(guiTest::hostFrame(), "Insert", "Rows", &value, 1, 1, 0); });
    EXPECT_EQ(value, 12);
    // 30 is typed but the close box discards it, so the 12 of the run before stays.
    guiTest::driveModal({[&](wxDialog& d) { guiTest::setText(valueCtrl(d), "30"); }, closeBoxStep()},
                        [&] { ok = enterAiInteger(guiTest::hostFrame(), "Insert", "Rows", &value, 1, 1, 0); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(value, 12);
}

TEST(TextDialogTest, EditKeepsTheTextOnCancelAndTheViewIsReadOnly) {
    AIString text("first line\nsecond \xe9");
    // The static cast relies on the text dialog being the one that is up in each step that uses
    // it.
    auto textCtrl = [](wxDialog& d) { return static_cast<AiTextEditDialog&>(d).getTextCtrl(); };
    struct Case {
        const char* how;
        guiTest::Step end;
        int result;
        const char* after;
    } cases[] = {{"Cancel", pressStep(wxID_CANCEL), 5101, "first line\nsecond \xe9"},
                 {"close box", closeBoxStep(), 5101, "first line\nsecond \xe9"},
                 {"OK", pressStep(wxID_OK), 5100, "first line\nsecond \xe9!"}};
    // All cases work on the same text, so OK comes last: the two before it have to leave the text
    // as it was, and OK alone adds the "!".
    for (const Case& c : cases) {
        int result = 0;
        guiTest::driveModal({[&](wxDialog& d) { guiTest::typeText(textCtrl(d), "!"); }, c.end}, [&] {
            result = editAiText(guiTest::hostFrame(), "Comment", "Comment of the item", &text);
        });
        EXPECT_EQ(result, c.result) << c.how;
        EXPECT_STREQ(text.text(), c.after) << c.how;
    }
    guiTest::driveModal(
        {[&](wxDialog& d) {
             EXPECT_FALSE(textCtrl(d)->IsEditable());
             // The viewing dialog has no Cancel button, since there is nothing to discard.
             EXPECT_EQ(d.FindWindow(wxID_CANCEL), nullptr);
             EXPECT_EQ(d.GetSize(), wxSize(500, 400));
         },
         pressStep(wxID_OK)},
        [] { showAiText(guiTest::hostFrame(), "Report", "a long line of the report", wxSize(500, 400)); });
}

// ---- typed names ----------------------------------------------------------------------------------------------

// The first control of the class at any depth below the window.
template <class Ctrl> Ctrl* firstCtrl(wxWindow* window) {
    // Depth first: a child is tested before its own children, and its whole subtree comes before
    // its next sibling. The result is null if nothing matches.
    for (wxWindow* child : window->GetChildren()) {
        if (Ctrl* ctrl = dynamic_cast<Ctrl*>(child))
            return ctrl;
        if (Ctrl* inner = firstCtrl<Ctrl>(child))
            return inner;
    }
    return nullptr;
}

// What a notice says: the texts of its labels.
wxString noticeText(wxWindow* notice) {
    // Each label ends with a line feed, so texts of two labels cannot run together into one match.
    // Labels nested deeper than the notice's direct children are not read.
    wxString text;
    for (wxWindow* child : notice->GetChildren())
        if (wxStaticText* label = dynamic_cast<wxStaticText*>(child))
            text += label->GetLabel() + "\n";
    return text;
}

// A dialog with one name field, as the programs' rename and "new item" dialogs have.
class NameFieldDialog : public AiModalSizePosDialog {
public:
    NameFieldDialog() : AiModalSizePosDialog(guiTest::hostFrame(), "Rename", nullptr, 3) {}
    void createControls(wxSizer* sizer) override {
        sizer->Add(new AiXmlLabelEdit(this, this, "New Name", "name", &name));
    }
    bool acceptDialog() override {
        // Reached only when OK is accepted, so "none" in stored shows that a refused name went no
        // further.
        stored = name;
        return true;
    }

    AIString name;
    AIString stored{"none"};
};

// Names typed on the display's keyboard keep their letters at both ends, in the library's name question and in a
// dialog's name field. A letter that the files' 8-bit text cannot hold is named with its field; the dialog stays
// open with the text as typed and nothing is stored.
TEST(TypedNameTest, LettersAtBothEndsStayAndALetterBeyondLatin1IsNamed) {
    // The host frame is shown for this test and hidden again at its end.
    wxFrame* host = guiTest::hostFrame();
    host->Show();
    guiTest::flushEvents();
    const struct {
        const char* typed; // UTF-8
        const char* stored;
    } cases[] = {
        {"Prüfung ä", "Prüfung ä"}, {"ö Anfang", "ö Anfang"}, {"ñandu ä", "ñandu ä"}, {" Lager ß ", "Lager ß"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        AIString name;
        bool ok = false;
        // The same texts go through the library's question first and through a dialog's name field
        // after it, because the two treat outer blanks differently.
        guiTest::driveModal(
            {[&](wxDialog& d) { guiTest::keyboardType(firstCtrl<wxTextCtrl>(&d), c.typed); }, pressStep(wxID_OK)},
            [&] { ok = enterUniqueName(host, &name, "", "Type item name", "Type item name", nullptr); });
        EXPECT_TRUE(ok);
        EXPECT_EQ(toWxString(name), wxString::FromUTF8(c.stored));

        NameFieldDialog dialog;
        dialog.buildLayout();
        guiTest::runModal(dialog, {[&](wxDialog& d) { guiTest::keyboardType(firstCtrl<AiLabelCtrl>(&d), c.typed); },
                                   pressStep(wxID_OK)});
        // Compared with the text as typed: the name field keeps outer blanks, so " Lager ß " stays
        // whole here, whereas the name question stored "Lager ß".
        EXPECT_EQ(toWxString(dialog.stored), wxString::FromUTF8(c.typed));
    }

    // The ł has no place in Latin-1, the ñ has. One name holds both, so the notice has to pick out
    // the right letter.
    const wxString refused = wxString::FromUTF8("Ab ł cd ñ");
    // One step types the name, presses OK and answers the notice; the next sees the dialog as the user does then.
    auto typeAndRefuse = [&](wxTextCtrl* (*field)(wxDialog&), wxString* said) {
        // Captures by value, because the step runs after the function that made it has returned.
        // The text itself goes out through the pointer, whose target outlives the run.
        return [=](wxDialog& d) {
            guiTest::keyboardType(field(d), "Ab ł cd ñ");
            // Pressing OK opens the notice and does not return until it is closed, so the notice
            // is driven from inside this step.
            guiTest::driveModal({[=](wxDialog& notice) { *said = noticeText(&notice); }, pressStep(wxID_OK)},
                                [&] { guiTest::pressButton(&d, wxID_OK); });
        };
    };
    auto stillOpen = [&](wxTextCtrl* (*field)(wxDialog&), const wxString* said, const char* fieldName) {
        return [=](wxDialog& d) {
            EXPECT_TRUE(d.IsModal()) << "OK closed the dialog";
            // The refused name is still in the field, ready to be corrected.
            EXPECT_EQ(field(d)->GetValue(), refused);
            EXPECT_NE(said->find(wxString::FromUTF8("'ł' (U+0142)")), wxString::npos) << *said;
            EXPECT_NE(said->find(fieldName), wxString::npos) << *said;
            EXPECT_EQ(said->find(wxString::FromUTF8("ñ")), wxString::npos) << "ñ can be stored: " << *said;
        };
    };
    // This helper and nameField below capture nothing, which is what lets them pass as plain
    // function pointers.
    auto entryField = [](wxDialog& d) { return firstCtrl<wxTextCtrl>(&d); };
    wxString said;
    AIString name("before");
    // Starts as true, so the false expected below must have been set by the cancelled question.
    bool ok = true;
    guiTest::driveModal(
        {typeAndRefuse(entryField, &said), stillOpen(entryField, &said, "Type item name"), pressStep(wxID_CANCEL)},
        [&] { ok = enterUniqueName(host, &name, "", "Type item name", "Type item name", nullptr); });
    EXPECT_FALSE(ok);
    EXPECT_STREQ(name.text(), "before");

    // The return type is spelled out because the function pointer returns wxTextCtrl*, while
    // firstCtrl yields the derived type here.
    auto nameField = [](wxDialog& d) -> wxTextCtrl* { return firstCtrl<AiLabelCtrl>(&d); };
    NameFieldDialog dialog;
    dialog.buildLayout();
    wxString saidByDialog;
    EXPECT_EQ(guiTest::runModal(dialog, {typeAndRefuse(nameField, &saidByDialog),
                                         stillOpen(nameField, &saidByDialog, "New Name"), pressStep(wxID_CANCEL)}),
              wxID_CANCEL);
    EXPECT_STREQ(dialog.stored.text(), "none") << "nothing stored";
    host->Hide();
}

// ---- pages and layout helpers ----------------------------------------------------------------------------------

TEST(PageTest, UnhandledButtonsTravelOnToTheParent) {
    struct Page : AiDiaTab {
        explicit Page(wxWindow* parent) : AiDiaTab(parent) {}
        // True means that the page has dealt with the button, and the event ends there.
        bool onCommand(int id) override { return id == 7001; }
    };
    Form* form = new Form;
    std::vector<int> reached;
    // Command events travel up the parent chain in wxWidgets, so this handler sees the buttons of
    // the page that the page leaves unhandled.
    form->Bind(wxEVT_BUTTON, [&reached](wxCommandEvent& e) { reached.push_back(e.GetId()); });
    Page* page = new Page(form);
    new wxButton(page, 7001, "handled");
    new wxButton(page, 7002, "passed on");
    guiTest::pressButton(page, 7001);
    guiTest::pressButton(page, 7002);
    EXPECT_EQ(reached, (std::vector<int>{7002}));
    form->Destroy();
    guiTest::flushEvents();
}

TEST(LayoutTest, HelpersOnTheScreen) {
    // Xvfb's single screen is 1280 x 1024.
    struct Case {
        // A rectangle counts only if it lies wholly on the screen and measures at least 10 by 10:
        // 9 x 10 fails, and so does one that runs from 1200 to 1600 on a screen 1280 wide.
        int x, y, w, h;
        bool on;
    } rects[] = {{0, 0, 10, 10, true},         {0, 0, 9, 10, false},        {-1, 0, 100, 100, false},
                 {1200, 100, 400, 100, false}, {1000, 900, 200, 100, true}, {1300, 0, 10, 10, false}};
    for (const Case& c : rects)
        EXPECT_EQ(isOnDisplay(c.x, c.y, c.w, c.h), c.on) << c.x << "," << c.y << " " << c.w << "x" << c.h;

    Form* form = new Form;
    AiBitmapWindow* blank = new AiBitmapWindow(form, wxNullBitmap);
    // An invalid bitmap gives a window that asks for no room.
    EXPECT_EQ(blank->GetMinSize(), wxSize(0, 0));
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    // Without a caption the helper adds the line as one window. With a caption it adds a nested
    // sizer of five items.
    addLabelledLine(form, sizer, "", 20, 2);
    addLabelledLine(form, sizer, "Caption", 20, 2);
    ASSERT_EQ(sizer->GetItemCount(), 2u);
    // The cast picks the overload that takes an index; a bare 0 could also stand for a null window
    // or sizer pointer.
    EXPECT_TRUE(sizer->GetItem(static_cast<size_t>(0))->IsWindow());
    ASSERT_TRUE(sizer->GetItem(1)->IsSizer());
    EXPECT_EQ(sizer->GetItem(1)->GetSizer()->GetItemCount(), 5u);
    form->SetSizer(sizer);

    // Rows read the window's settings when they are built.
    AIString text;
    int flag = 1;
    // Applies to rows built from here on. Rows that already exist keep their label width.
    form->setDefaultLabelWidth(70);
    AiXmlLabelEdit* narrow = new AiXmlLabelEdit(form, form, "Narrow", "narrow", &text);
    EXPECT_EQ(narrow->GetItem(static_cast<size_t>(0))->GetWindow()->GetMinSize().GetWidth(), 70);
    AiXmlCheckEdit* nativeCheck = new AiXmlCheckEdit(form, form, "Native", "native", &flag, -2);
    // With coloured labels off the check box is a direct child of the form. With them on, it sits
    // in a coloured window of its own.
    EXPECT_EQ(nativeCheck->ctrl()->GetParent(), form);
    form->setColourLabels(true);
    AiXmlCheckEdit* colouredCheck = new AiXmlCheckEdit(form, form, "Coloured", "coloured", &flag, -2);
    EXPECT_EQ(colouredCheck->ctrl()->GetParent()->GetBackgroundColour(), wxColour(255, 230, 255));
    sizer->Add(narrow);
    sizer->Add(nativeCheck);
    sizer->Add(colouredCheck);

    wxWindow* cyan = createAiBottomLabel(form, "Station");
    wxWindow* plain = createAiBottomLabel(form, "");
    EXPECT_EQ(cyan->GetBackgroundColour(), *wxCYAN);
    EXPECT_EQ(cyan->GetToolTipText(), "Station");
    // An empty text gives a label with neither colour nor tool tip, so it stays inconspicuous in
    // its row.
    EXPECT_NE(plain->GetBackgroundColour(), *wxCYAN);
    EXPECT_TRUE(plain->GetToolTipText().empty());
    form->Destroy();
    guiTest::flushEvents();
}

// A text control whose key handler counts the fresh presses and hands held keys' repeats on.
struct KeyProbe {
    KeyProbe() {
        frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "Keys", wxPoint(0, 0), wxSize(300, 100));
        ctrl = new wxTextCtrl(frame, wxID_ANY);
        // The handler sees each key-down before the text control does. A repeat leaves at the
        // return and is not counted.
        ctrl->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
            if (skipAutoRepeatKey(event, true))
                return;
            fresh++;
            // Without Skip the control would not receive the key and no character would appear.
            event.Skip();
        });
        frame->Show();
        // The focus goes to the control before the events are flushed, so it is in place when a
        // test starts typing.
        ctrl->SetFocus();
        guiTest::flushEvents();
    }
    ~KeyProbe() {
        frame->Destroy();
        guiTest::flushEvents();
    }

    wxFrame* frame;
    wxTextCtrl* ctrl;
    int fresh = 0;
};

// Typed on the display's keyboard (through GTK), the text arrives whole and every press counts, a key typed twice
// too; a second key-down with no key-up between is a repeat.
TEST(LayoutTest, HeldKeysAreToldFromFreshPresses) {
    KeyProbe probe;
    wxTextCtrl* ctrl = probe.ctrl;
    int& fresh = probe.fresh;

    // Holds two l and two 1 in a row, where a fresh press could be mistaken for a repeat of the
    // key before. Six characters make six presses.
    guiTest::keyboardType(ctrl, "all 11");
    EXPECT_EQ(ctrl->GetValue(), "all 11");
    EXPECT_EQ(fresh, 6);

    fresh = 0;
    // pressKey sends a key-down without a key-up, so the second call looks like a held key and the
    // count stays at 1.
    guiTest::pressKey(ctrl, 'x');
    guiTest::pressKey(ctrl, 'x');
    EXPECT_EQ(fresh, 1);
    guiTest::keyUp(ctrl, 'x');
    // After the key-up the same key is a fresh press again, which makes two.
    guiTest::pressKey(ctrl, 'x');
    guiTest::keyUp(ctrl, 'x');
    EXPECT_EQ(fresh, 2);
}

// wxGTK gives every letter beyond Latin-1 the key code 0: the keyboard's own key tells such keys apart. Cyrillic a,
// then b pressed before a is let go, are two fresh presses; a held down again repeats.
TEST(LayoutTest, OverlappingKeysWithoutAKeyCodeAreFreshPresses) {
    KeyProbe probe;
    wxTextCtrl* ctrl = probe.ctrl;
    // As wxGTK delivers them: no key code, the key symbol as the raw code, the hardware key in the raw flags, the
    // time of the press.
    const struct {
        unsigned long keysym;
        unsigned hardware;
    } cyrillicA = {0x6c1, 38}, cyrillicBe = {0x6c2, 56};
    long time = 1000;
    // The parameter is generic because the type of the two keys has no name.
    auto send = [ctrl, &time](wxEventType type, const auto& key) {
        wxKeyEvent event(type);
        // Time moves on by 10 with each event, so no two events carry the same time.
        event.SetTimestamp(time += 10);
        event.SetEventObject(ctrl);
        // Both letters arrive with this same code, so the raw code and the raw flags are all that
        // tells them apart.
        event.m_keyCode = WXK_NONE;
        event.m_rawCode = static_cast<wxUint32>(key.keysym);
        event.m_rawFlags = key.hardware;
        ctrl->GetEventHandler()->ProcessEvent(event);
    };
    send(wxEVT_KEY_DOWN, cyrillicA);
    // Pressed while the first key is still down, as happens in fast typing. Judged by the key code
    // alone, it would pass for a repeat of the first.
    send(wxEVT_KEY_DOWN, cyrillicBe);
    send(wxEVT_KEY_UP, cyrillicA);
    send(wxEVT_KEY_UP, cyrillicBe);
    EXPECT_EQ(probe.fresh, 2);
    send(wxEVT_KEY_DOWN, cyrillicA);
    // No key-up in between, so this one repeats. Of the three events sent here only the first
    // counts, and the total goes from 2 to 3.
    send(wxEVT_KEY_DOWN, cyrillicA);
    send(wxEVT_KEY_UP, cyrillicA);
    EXPECT_EQ(probe.fresh, 3);
}

// ---- the screen fit ---------------------------------------------------------------------------------------------

// A dialog around a grid of many rows and columns; asked to, the grid wants room for all of them, far beyond a
// 1280 x 1024 screen.
class WideTableDialog : public AiModalSizePosDialog {
public:
    WideTableDialog(AiSizePos* record, bool roomForAll, int cols = 40)
        : AiModalSizePosDialog(guiTest::hostFrame(), "Wide table", record, AI_DIALOG_OK | AI_DIALOG_CANCEL),
          roomForAll(roomForAll), cols(cols) {}
    void createControls(wxSizer* sizer) override {
        grid = new AiGrid(this, wxID_ANY, this, 120, cols, "Wide");
        // Only the first row gets texts. They are there to give the columns their widths when they
        // are sized below.
        for (int col = 0; col < cols; col++)
            grid->SetCellValue(0, col, wxString::Format("column %d of the table", col));
        grid->AutoSizeColumns();
        // The least size is set after the columns were sized, so it includes their full width. It
        // makes the layout ask for all 120 rows, while without it the grid is content with little.
        if (roomForAll)
            grid->SetMinSize(grid->GetBestSize());
        sizer->Add(new AiXmlLabelEdit(this, this, "Name", "name", &text), 0, wxEXPAND);
        // The grid takes the free height and the name row keeps its own, so when the dialog
        // shrinks it is the grid that gives way.
        sizer->Add(grid, 100, wxEXPAND | wxALL, 2);
    }

    bool roomForAll;
    int cols;
    AiGrid* grid = nullptr;
    AIString text{"x"};
};

TEST(DisplayFitTest, ADialogLargerThanTheScreenShrinksAndItsGridScrolls) {
    WideTableDialog dialog(nullptr, true);
    bool scrolls = false;
    guiTest::driveModal({[&scrolls](wxDialog& d) {
                             EXPECT_TRUE(guiTest::fitsScreenWithButtons(&d, {wxID_OK, wxID_CANCEL}));
                             const AiGrid* grid = static_cast<WideTableDialog&>(d).grid;
                             // The first cell is in view and the last one not even in part; false
                             // as third argument makes a partly visible cell count as visible. So
                             // the grid was made smaller and scrolls.
                             scrolls = grid->IsVisible(0, 0) && !grid->IsVisible(119, 39, false);
                             guiTest::saveScreenPart(&d, "widgets_fit_wide_table.png");
                         },
                         pressStep(wxID_OK)},
                        [&dialog] { runAiModalDialogCentred(dialog); });
    EXPECT_TRUE(scrolls);
}

// A form of more rows than a screen holds.
class TallFormDialog : public AiModalDialogBase {
public:
    TallFormDialog() : AiModalDialogBase(guiTest::hostFrame(), "Tall form", AI_DIALOG_OK | AI_DIALOG_CANCEL) {}
    void createControls(wxSizer* sizer) override {
        // Each row is bound to its own array element and named after its index, so the last one
        // can be found as row59.
        for (int i = 0; i < kRows; i++)
            sizer->Add(new AiXmlDoubleEdit(this, this, wxString::Format("Row %d", i), wxString::Format("row%d", i),
                                           &values[i], 0.001, AiLimit_None, 0.0, 0.0, 400, -2),
                       0, wxEXPAND);
    }
    // Rows report to the dialog although they may sit inside a scrolled part of it.
    void paramChanged(const char* name) override { changed = name; }

    static const int kRows = 60;
    double values[kRows] = {};
    std::string changed;
};

TEST(DisplayFitTest, RowsBeyondTheScreenScrollAboveTheButtons) {
    TallFormDialog dialog;
    dialog.buildLayout();
    int result = guiTest::runModal(dialog, {[](wxDialog& d) {
                                                EXPECT_TRUE(guiTest::fitsScreenWithButtons(&d, {wxID_OK, wxID_CANCEL}));
                                                guiTest::saveScreenPart(&d, "widgets_fit_tall_form.png");
                                                // The last row is there, below the visible part, and still
                                                // reports to the dialog.
                                                TallFormDialog& form = static_cast<TallFormDialog&>(d);
                                                wxTextCtrl* last = dynamic_cast<wxTextCtrl*>(form.findCtrl("row59"));
                                                ASSERT_TRUE(last);
                                                // The field's position lies below the lower edge of
                                                // the dialog, so it exists but has been scrolled out
                                                // of view.
                                                EXPECT_GT(last->GetScreenPosition().y, d.GetScreenRect().GetBottom());
                                                // The field can be set without being visible, and
                                                // both the report and the bound value have to
                                                // follow.
                                                guiTest::setText(last, "2.5");
                                                EXPECT_EQ(form.changed, "row59");
                                                EXPECT_EQ(form.values[59], 2.5);
                                            },
                                            pressStep(wxID_OK)});
    EXPECT_EQ(result, wxID_OK);
}

TEST(DisplayFitTest, WithoutASizeADialogOpensLargeEnoughForItsColumns) {
    // The grid itself asks for no more than a little room; the dialog still shows its five columns and first rows.
    WideTableDialog dialog(nullptr, false, 5);
    dialog.buildLayout();
    int result = guiTest::runModal(dialog, {[](wxDialog& d) {
                                                const AiGrid* grid = static_cast<WideTableDialog&>(d).grid;
                                                EXPECT_TRUE(guiTest::fitsScreenWithButtons(&d));
                                                // The last of the five columns is in view without
                                                // any scrolling, although the grid did not ask for
                                                // that width itself.
                                                EXPECT_TRUE(grid->IsVisible(0, 4));
                                            },
                                            pressStep(wxID_OK)});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_LT(dialog.grid->GetMinSize().x, dialog.grid->GetBestSize().x) << "the user may make it narrower";
}

TEST(DisplayFitTest, RecordsOutsideTheScreenOpenInsideAndFittingOnesAreKept) {
    struct Case {
        const char* what;
        AiSizePos record;
        wxRect expected; // an empty rectangle: only on the screen
    } cases[] = {
        {"beyond the right edge", {}, wxRect(1280 - 500, 40, 500, 400)},
        {"fits", {}, wxRect(100, 60, 640, 480)},
        {"larger than the screen", {}, wxRect()},
    };
    // The first record starts at x 3000 and is moved left until its 500 pixels end at the screen's
    // edge, at 1280 - 500 = 780, while its y of 40 stays. The second fits and opens unchanged.
    cases[0].record.width = 500, cases[0].record.height = 400, cases[0].record.x = 3000, cases[0].record.y = 40;
    cases[1].record.width = 640, cases[1].record.height = 480, cases[1].record.x = 100, cases[1].record.y = 60;
    // Wider and higher than the screen and partly to its left, so neither its size nor its place
    // can be kept.
    cases[2].record.width = 2400, cases[2].record.height = 1800, cases[2].record.x = -300, cases[2].record.y = 200;
    for (Case& c : cases) {
        WideTableDialog dialog(&c.record, false);
        wxRect opened;
        guiTest::driveModal({[&opened, &c](wxDialog& d) {
                                 opened = d.GetRect();
                                 EXPECT_TRUE(guiTest::fitsScreenWithButtons(&d)) << c.what;
                             },
                             pressStep(wxID_CANCEL)},
                            [&dialog] { runAiModalDialog(dialog); });
        // For the record that is too large no exact rectangle is expected; that the dialog fits
        // was checked while it was up.
        if (!c.expected.IsEmpty()) {
            EXPECT_EQ(opened, c.expected) << c.what;
        }
        // On closing, the record takes the rectangle that was really used, so a record that was
        // off the screen is put right by opening the dialog once.
        EXPECT_EQ(wxRect(c.record.x, c.record.y, c.record.width, c.record.height), opened) << c.what;
    }
}

// A dialog found to leave the work area once shown fits from the size it had then, not from one GTK passes through
// while it shows a new window (its decorations alone, its natural size): fitted from that, it stayed at its least
// size, a table dialog a hundred pixels wide.
TEST(DisplayFitTest, ADialogFoundOutsideFitsFromItsOwnSizeNotAPassingOne) {
    WideTableDialog dialog(nullptr, false, 5);
    dialog.buildLayout();
    const wxSize size = dialog.GetSize();
    // The dialog has to be well below the height of the screen, or moving it would not be enough
    // to make it fit.
    ASSERT_LT(size.y, 1024 - 200);
    // Starts 100 pixels above the lower edge of the screen, so most of the dialog hangs below it.
    dialog.SetSize(wxRect(wxPoint(100, 1024 - 100), size));
    // Tells the dialog of its size while it lies outside. This is the size that the fit has to
    // work from.
    wxSizeEvent found(size, dialog.GetId());
    found.SetEventObject(&dialog);
    dialog.GetEventHandler()->ProcessEvent(found);
    // Stands in for a size that a new window passes through. It comes after the event and before
    // the pending events are handled, so a fit that read the size then would get 4 x 26.
    dialog.SetSize(4, 26);
    guiTest::flushEvents();
    // The dialog keeps its size and its x and moves up just far enough for its lower edge to meet
    // the edge of the screen.
    EXPECT_EQ(dialog.GetRect(), wxRect(wxPoint(100, 1024 - size.y), size));
}

TEST(DisplayFitTest, PlainDialogsAndWindowsOpenedByOthersFitToo) {
    // A dialog of the programs' own, shown modally without the library's run functions.
    wxDialog plain(guiTest::hostFrame(), wxID_ANY, "Plain", wxPoint(900, 700), wxSize(600, 500),
                   wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxButton(&plain, wxID_OK, "OK"), 0, wxALL, 5);
    plain.SetSizer(sizer);
    // Placed at (900, 700) with 600 x 500 it would reach to (1500, 1200), beyond a screen of 1280
    // x 1024, so it has to be moved when it is shown.
    EXPECT_EQ(guiTest::runModal(
                  plain, {[](wxDialog& d) { EXPECT_TRUE(guiTest::fitsScreenWithButtons(&d)); }, pressStep(wxID_OK)}),
              wxID_OK);

    // A frame placed partly beyond the bottom right keeps its size and moves in; a child window is left alone.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Frame", wxPoint(1000, 900), wxSize(500, 500));
    aiFitToDisplay(frame);
    // The right edge gives 1280 - 500 = 780 and the lower edge 1024 - 500 = 524.
    EXPECT_EQ(frame->GetRect(), wxRect(780, 524, 500, 500));
    wxWindow* child = new wxWindow(frame, wxID_ANY, wxPoint(2000, 2000), wxSize(10, 10));
    aiFitToDisplay(child);
    EXPECT_EQ(child->GetPosition(), wxPoint(2000, 2000));
    // A null window is accepted and does nothing.
    aiFitToDisplay(nullptr);
    frame->Destroy();
    guiTest::flushEvents();
}

// ---- a dialog with labelled edit rows, for a reviewer's eyes --------------------------------------------------

class RowsDialog : public AiModalDialogBase {
public:
    RowsDialog() : AiModalDialogBase(guiTest::hostFrame(), "Segment settings", 3) {
        // Has to be set before the rows are built, since they read the setting then. buildLayout
        // creates them later, after this constructor has finished.
        setColourLabels(true);
        kinds.append("Short line", 0);
        kinds.append("Long line", 1);
    }
    void createControls(wxSizer* sizer) override {
        sizer->Add(createAiInfoWindow(this, "Values apply to the next cast segment.", 260), 0, wxALL, 4);
        addLabelledLine(this, sizer, "Segment", 20, 2);
        sizer->Add(new AiXmlLabelEdit(this, this, "Name", "name", &name), 0, wxEXPAND);
        sizer->Add(new AiXmlIntEdit(this, this, "Number", "number", &number, AiLimit_Both, 1, 999, -2, -2), 0,
                   wxEXPAND);
        sizer->Add(
            new AiXmlDoubleEdit(this, this, "Length [m]", "length", &length, 0.1, AiLimit_Lower, 0.0, 0.0, -2, -2), 0,
            wxEXPAND);
        sizer->Add(new AiXmlComboBoxEdit(this, this, "Mould", "mould", &kinds, &mould, -2, -2), 0, wxEXPAND);
        addLabelledLine(this, sizer, "Options", 20, 2);
        sizer->Add(new AiXmlCheckEdit(this, this, "Match cast against previous", "matchCast", &matchCast, 260), 0,
                   wxEXPAND);
        sizer->Add(new AiLogBarEdit(this, this, "tolerance", &tolerance, &tolerancePos, 100, 0.1, 10.0, 3.0), 0,
                   wxEXPAND);
    }

    // The literal is split because a hex escape takes in all hex digits that follow: "\xc43" would
    // be read as one number and not as the letter and a 3.
    AIString name{"Segment P2-\xc4"
                  "3"};
    int number = 17;
    double length = 3.25;
    int mould = 1;
    int matchCast = 1;
    // The 0 is replaced when the row is built; the value then follows from the position 40.
    double tolerance = 0.0;
    int tolerancePos = 40;
    AIStringList kinds;
};

TEST(ScreenshotTest, DialogWithLabelledEditRows) {
    RowsDialog dialog;
    dialog.buildLayout();
    wxImage shot;
    int result = guiTest::runModal(
        dialog,
        {[&shot](wxDialog& d) { shot = guiTest::saveScreenshot(&d, "widgets_edit_rows.png"); }, pressStep(wxID_OK)});
    EXPECT_EQ(result, 5100);
    ASSERT_TRUE(shot.IsOk()) << "could not write " << guiTest::outputPath("widgets_edit_rows.png").utf8_str();
    // The picture covers the client area only, without the title bar and the frame.
    EXPECT_EQ(wxSize(shot.GetWidth(), shot.GetHeight()), dialog.GetClientSize());
    // Something was drawn: the coloured row labels are there.
    bool labelColour = false;
    // Looks for one pixel in the colour of the row labels and stops at the first hit. A blank or
    // black picture has none.
    for (int y = 0; y < shot.GetHeight() && !labelColour; y++)
        for (int x = 0; x < shot.GetWidth() && !labelColour; x++)
            labelColour = shot.GetRed(x, y) == 255 && shot.GetGreen(x, y) == 230 && shot.GetBlue(x, y) == 255;
    EXPECT_TRUE(labelColour);
}

// A picture is written whole in the type its name asks for, or not at all: an unknown type writes nothing, and a
// write that fails half-way (a full disk) keeps the picture that was there and leaves no temporary file.
TEST(ImageFileTest, WritesWholePicturesOrKeepsTheFile) {
    namespace fs = std::filesystem;
    // The process id in the name keeps runs at the same time out of each other's folder. What an
    // earlier run with the same id left behind is removed first.
    const fs::path folder = fs::path(testing::TempDir()) / ("vt_images_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    wxImage picture(64, 48);
    // A plain area in one colour hardly changes in JPEG, so one tolerance of 8 serves the lossless
    // types and JPEG alike.
    picture.SetRGB(wxRect(0, 0, 64, 48), 200, 30, 40);
    struct Case {
        const char* name;
        bool written;
    } cases[] = {{"a.png", true}, {"a.jpg", true}, {"a.bmp", true}, {"a.xyz", false}, {"noextension", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder / c.name;
        // With the type left open, the extension of the name decides. An extension that is not
        // known, or none at all, gives false and no file.
        EXPECT_EQ(aiSaveImageFile(picture, wxString(path.string()), wxBITMAP_TYPE_ANY), c.written);
        EXPECT_EQ(fs::exists(path), c.written);
        if (c.written) {
            const wxImage back(wxString(path.string()));
            ASSERT_TRUE(back.IsOk());
            EXPECT_EQ(back.GetSize(), wxSize(64, 48));
            EXPECT_NEAR(back.GetRed(10, 10), 200, 8);
        }
    }
    // An image without data is refused even though the name is fine, and no empty file is left.
    EXPECT_FALSE(aiSaveImageFile(wxImage(), wxString((folder / "empty.png").string())));
    EXPECT_FALSE(fs::exists(folder / "empty.png"));

    const fs::path old = folder / "old.png";
    { std::ofstream(old, std::ios::binary) << "the picture that was there"; }
    // A pattern that changes from pixel to pixel compresses badly, so the PNG is far larger than
    // the limit of 1024 bytes set below and the write has to fail part of the way.
    wxImage large(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            large.SetRGB(x, y, (x * 7 + y) & 255, (x ^ y) & 255, (x * y) & 255);
    {
        // Holds for this block only, so the code after it can work with files as usual.
        vtTest::FileSizeLimit full(1024);
        EXPECT_FALSE(aiSaveImageFile(large, wxString(old.string()), wxBITMAP_TYPE_PNG));
        // The second way to save takes raw RGB bytes, 800 * 600 * 3 of them, and has to keep the
        // old file in the same way.
        EXPECT_FALSE(aiSaveRgbImageFile(800, 600,
                                        std::vector<unsigned char>(large.GetData(), large.GetData() + 800 * 600 * 3),
                                        wxString(old.string())));
    }
    EXPECT_EQ(vtTest::fileBytes(old.string()), "the picture that was there");
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The order in which a directory is listed is not fixed, so the names are sorted before they
    // are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.bmp", "a.jpg", "a.png", "old.png"})) << "no temporary file is left";
    fs::remove_all(folder);
}

} // namespace

// The harness's menu command refuses what a user could not pick, so a test of a greyed-out command fails.
TEST(HarnessMenuTest, ChoosesOnlyEnabledEntriesAndTogglesChecks) {
    wxFrame* frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "menus");
    wxMenu* menu = new wxMenu;
    menu->Append(101, "Run");
    menu->Append(102, "Greyed");
    menu->AppendCheckItem(103, "Show grid");
    // The bar takes over the menu and the frame takes over the bar, so destroying the frame at the
    // end frees all three.
    wxMenuBar* bar = new wxMenuBar;
    bar->Append(menu, "File");
    frame->SetMenuBar(bar);
    std::vector<std::pair<int, int>> got;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { got.emplace_back(e.GetId(), e.GetInt()); });
    // Greys the entry out through the update event, as programs do, and not by disabling the item
    // directly. chooseMenu therefore has to see the state that this handler gives.
    frame->Bind(
        wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, 102);

    EXPECT_TRUE(guiTest::chooseMenu(frame, 101));
    // Starts as true, so the false below has to come from chooseMenu.
    bool sent = true;
    // The harness reports a test failure for a greyed entry. The macro expects that failure with
    // this text, so it does not count against this test.
    EXPECT_NONFATAL_FAILURE(sent = guiTest::chooseMenu(frame, 102), "'Greyed' is disabled");
    EXPECT_FALSE(sent);
    EXPECT_NONFATAL_FAILURE(sent = guiTest::chooseMenu(frame, 999), "no menu entry with id 999");
    EXPECT_FALSE(sent);
    EXPECT_TRUE(guiTest::chooseMenu(frame, 103));
    EXPECT_TRUE(bar->IsChecked(103));
    // Sends a command for an id that no menu holds. Unlike chooseMenu it does not ask for an
    // entry, so 104 arrives.
    guiTest::sendCommand(frame, 104);

    // The second number is what the event carries: -1 for a plain entry, 1 for a check entry that
    // was just switched on and 0 for the command sent directly. 102 and 999 are absent because
    // nothing was sent for them.
    const std::vector<std::pair<int, int>> expected = {{101, -1}, {103, 1}, {104, 0}};
    EXPECT_EQ(got, expected);
    frame->Destroy();
}
