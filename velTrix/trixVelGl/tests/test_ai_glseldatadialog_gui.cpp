// The data item dialog: the name, state and colour rows, the swatch and its text colour, the colour dialog through
// the prompt seam, and what OK and Cancel leave in the item.
#include "ai_apphooks.h"
#include "ai_glseldatadialog.h"
#include "ai_prompt.h"
#include "diadata_test_support.h"
#include "gui_harness.h"

#include "ai_valuectrls.h"
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/colourdata.h>

#include <memory>

namespace {

using guiTest::failOnPrompt;

// Finds a field by its control name, first through the dialog's remote interface, then by a cast
// to the text control. Null means that the dialog lacks the interface, the name is unknown or the
// control is of another type.
wxTextCtrl* textCtrl(wxDialog& d, const char* name) {
    AiRemoteWindowBase* w = dynamic_cast<AiRemoteWindowBase*>(&d);
    AiRemoteCtrl* c = w ? w->findCtrl(name) : nullptr;
    return c ? dynamic_cast<wxTextCtrl*>(c) : nullptr;
}

// Switches the default name button on and records the ids that reach the kindButton hook, so a
// test can see the presses without a real item kind acting on them.
class DefaultNameDialog : public AiSelDataItemDialog {
public:
    using AiSelDataItemDialog::AiSelDataItemDialog;
    std::vector<int> buttons;

protected:
    bool offersDefaultName(int) override { return true; }
    void kindButton(int id) override { buttons.push_back(id); }
};

// The caller owns the item, while the dialog gets a plain pointer. The tests therefore declare the
// item before the dialog, so that it lives longer.
std::unique_ptr<AiSelDataItem> newItem(float r, float g, float b) {
    std::unique_ptr<AiSelDataItem> item(aiCreateSelDataItem(diaTest::kLine2D));
    item->setName("Mould 1");
    item->colour[0] = r;
    item->colour[1] = g;
    item->colour[2] = b;
    return item;
}

} // namespace

// Bytes are cut, not rounded: 0.5 gives 127.5 and then 127. A stored float slightly below its
// byte's share could thus fall to the next lower byte, which is why all 256 values are tried.
TEST(AiSelDataItemDialog, ColourBytesSurviveTheRoundTrip) {
    for (int b = 0; b <= 255; ++b) {
        // The item keeps a float; the dialog starts again from its byte.
        const float stored = static_cast<float>(aiColourComponent(b));
        EXPECT_EQ(aiColourByte(stored), b) << b;
    }
    EXPECT_EQ(aiColourComponent(255), 1.0);
    // The colour counts as light when the three parts add up to more than 1.5: 0.6 + 0.5 + 0.5 =
    // 1.6 is light, 0.5 three times is not. Parts outside 0 to 1 are limited, so 1.2 gives 255 and
    // -0.1 gives 0.
    struct Case {
        float r, g, b;
        int br, bg, bb;
        bool light;
    } cases[] = {{0.9f, 0.9f, 0.2f, 229, 229, 51, true},  {0.9f, 0.9f, 0.1f, 229, 229, 25, true},
                 {0.2f, 0.4f, 0.7f, 51, 102, 178, false}, {0.5f, 0.5f, 0.5f, 127, 127, 127, false},
                 {0.6f, 0.5f, 0.5f, 153, 127, 127, true}, {1.2f, -0.1f, 0.0f, 255, 0, 0, false}};
    for (const Case& c : cases) {
        wxColour colour;
        // Starts with the wrong answer, so a call that left the flag alone would fail.
        bool light = !c.light;
        aiColourFromRgb(colour, light, c.r, c.g, c.b);
        EXPECT_EQ(colour, wxColour(c.br, c.bg, c.bb)) << c.r << " " << c.g << " " << c.b;
        EXPECT_EQ(light, c.light) << c.r << " " << c.g << " " << c.b;
    }
    AIStringList texts;
    aiFillVisStateTexts(texts);
    EXPECT_STREQ(texts.first()->text.text(), "0: invisible");
    aiFillLineTypeTexts(texts);
    EXPECT_EQ(texts.count(-1), 5);
    EXPECT_STREQ(texts.tail->text.text(), "dotdashed tight");
}

TEST(AiSelDataItemDialog, SwatchFollowsTypedColourAndOkStoresIt) {
    std::unique_ptr<AiSelDataItem> item = newItem(0.9f, 0.9f, 0.1f);
    AiSelDataItemDialog dialog(guiTest::hostFrame(), "AiSelDataItem: Line2D");
    // The item is set before the layout is built, as in the other dialog tests; the last argument
    // decides how the name row looks.
    dialog.setItem(item.get(), 1, true);
    dialog.buildLayout();
    const int result =
        guiTest::runModal(dialog, {[&](wxDialog&) {
                                       EXPECT_EQ(dialog.colourSwatch()->GetBackgroundColour(), wxColour(229, 229, 25));
                                       // 0.9 + 0.9 + 0.1 = 1.9 is a light colour, so the text on
                                       // the swatch is black.
                                       EXPECT_EQ(dialog.colourSwatch()->GetForegroundColour(), *wxBLACK);
                                   },
                                   [&](wxDialog& d) {
                                       // Typing alone must update the swatch; no button is pressed
                                       // between the fields and the check.
                                       guiTest::setText(textCtrl(d, "Red"), "0.5");
                                       guiTest::setText(textCtrl(d, "Green"), "0.5");
                                       guiTest::setText(textCtrl(d, "Blue"), "0.5");
                                       EXPECT_EQ(dialog.colourSwatch()->GetForegroundColour(), *wxWHITE)
                                           << "sum exactly 1.5";
                                       // The sum rises from 1.5 to 1.6 and passes the limit, so
                                       // the text turns black again.
                                       guiTest::setText(textCtrl(d, "Red"), "0.6");
                                       EXPECT_EQ(dialog.colourSwatch()->GetForegroundColour(), *wxBLACK);
                                       EXPECT_FLOAT_EQ(item->colour[0], 0.9f) << "the colour waits for OK";
                                   },
                                   [](wxDialog& d) { guiTest::saveScreenshot(&d, "seldata_item_dialog.png"); },
                                   [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_FLOAT_EQ(item->colour[0], 0.6f);
    EXPECT_FLOAT_EQ(item->colour[2], 0.5f);
}

// If opening and storing lost one byte step, white would get darker from round to round. Ten
// rounds, each with a new dialog that starts from the stored floats, would show the drift.
TEST(AiSelDataItemDialog, ChosenColourKeepsItsBytesOverReopenings) {
    std::unique_ptr<AiSelDataItem> item = newItem(0.0f, 0.0f, 0.0f);
    for (int round = 0; round < 10; ++round) {
        AiPromptScript script(failOnPrompt);
        // The first round picks white, the others pick what the dialog started from.
        const int start = aiColourByte(item->colour[0]);
        // The answer has to be queued before the dialog runs, because the colour button asks for
        // it during the modal loop. It replaces the real colour dialog.
        script.answerColour(round == 0 ? 255 : start, round == 0 ? 255 : start, round == 0 ? 255 : start);
        AiSelDataItemDialog dialog(guiTest::hostFrame(), "item");
        dialog.setItem(item.get(), 1, true);
        dialog.buildLayout();
        guiTest::runModal(dialog, {[](wxDialog& d) { guiTest::pressButton(&d, AiSelDataItemDialog::kColourButtonId); },
                                   [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }});
        // Nothing left over proves that the button did ask for a colour in this round.
        EXPECT_EQ(script.remaining(), 0);
        ASSERT_FLOAT_EQ(item->colour[0], 1.0f) << "round " << round;
    }
    EXPECT_EQ(aiSharedColourData().GetColour(), wxColour(255, 255, 255)) << "the dialog's data are shared";
}

// The name and the states go into the item as they are typed, so Cancel does not take them back.
// The colour stays in the dialog's working values until OK.
TEST(AiSelDataItemDialog, CancelKeepsColourButNotTypedNameAndStates) {
    std::unique_ptr<AiSelDataItem> item = newItem(0.2f, 0.4f, 0.7f);
    AiPromptScript script(failOnPrompt);
    script.answerColour(10, 20, 30);
    AiSelDataItemDialog dialog(guiTest::hostFrame(), "item");
    dialog.setItem(item.get(), 1, true);
    dialog.buildLayout();
    const int result = guiTest::runModal(dialog, {[](wxDialog& d) {
                                                      guiTest::setText(textCtrl(d, "SelDataItemName"), "Renamed");
                                                      guiTest::setText(textCtrl(d, "FlashState"), "1");
                                                      guiTest::pressButton(&d, AiSelDataItemDialog::kColourButtonId);
                                                  },
                                                  [&](wxDialog& d) {
                                                      // The narrow tolerance needs a working value in
                                                      // double precision; a float of 20 / 255 would not be
                                                      // this close.
                                                      EXPECT_NEAR(dialog.workingGreen(), 20 / 255.0, 1e-12);
                                                      // The chosen colour also reaches the text field, in
                                                      // the number format the control itself uses.
                                                      EXPECT_EQ(textCtrl(d, "Green")->GetValue().ToStdString(),
                                                                AIString(aiDoubleCtrlText(20 / 255.0, nullptr)).text());
                                                      guiTest::pressButton(&d, wxID_CANCEL);
                                                  }});
    EXPECT_EQ(result, wxID_CANCEL);
    // The item still has its green of 0.4, although the dialog was already working with 20 / 255.
    EXPECT_FLOAT_EQ(item->colour[1], 0.4f);
    EXPECT_STREQ(item->name().text(), "Renamed");
    EXPECT_EQ(item->flashState, 1);
}

TEST(AiSelDataItemDialog, NameRowByEditability) {
    std::unique_ptr<AiSelDataItem> item = newItem(0, 0, 0);
    {
        // The inner block ends this dialog before the second one is built for the same item.
        DefaultNameDialog dialog(guiTest::hostFrame(), "item");
        dialog.setItem(item.get(), 1, false);
        dialog.buildLayout();
        wxTextCtrl* name = dynamic_cast<wxTextCtrl*>(dialog.findCtrl("SelDataItemName"));
        ASSERT_NE(name, nullptr);
        EXPECT_FALSE(name->IsEditable());
        EXPECT_EQ(name->GetToolTipText(), "Change name by edit from table!");
        // The button is missing although the class offers a default name: a name that cannot be
        // edited overrules the offer.
        EXPECT_EQ(dialog.FindWindow(AiSelDataItemDialog::kDefaultNameButtonId), nullptr);
    }
    DefaultNameDialog dialog(guiTest::hostFrame(), "item");
    dialog.setItem(item.get(), 1, true);
    dialog.buildLayout();
    wxButton* def = dynamic_cast<wxButton*>(dialog.FindWindow(AiSelDataItemDialog::kDefaultNameButtonId));
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->GetLabel(), "Def.Name");
    // The default name button leaves the dialog open, so a second step has to close it with
    // Cancel.
    guiTest::runModal(dialog, {[](wxDialog& d) { guiTest::pressButton(&d, AiSelDataItemDialog::kDefaultNameButtonId); },
                               [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }});
    // One press must arrive at the hook exactly once, and the Cancel press must not arrive there.
    EXPECT_EQ(dialog.buttons, std::vector<int>{AiSelDataItemDialog::kDefaultNameButtonId});
}
