// lumVar's item dialog opened through AiSelDataItem::editByDialog: the kind rows, the name choices through the
// prompt seam, the default name, and what OK and Cancel leave in the item.
#include "ai_apphooks.h"
#include "ai_glbaseproject.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "gui_harness.h"
#include "shared/ai_projseldata.h"
#include "shared/ai_projseldatadialog.h"

#include <gtest/gtest.h>

#include <wx/button.h>

namespace {

// Passed to the prompt scripts of these tests; it records a failure but lets the dialog steps go
// on, so the modal dialog still gets closed.
void failOnPrompt(const char* text) {
    ADD_FAILURE() << text;
}

// Just enough project for the dialog to fill its choices: series names for kind 1, one name for
// kind 4, nothing for other kinds, and a single control point. Diagram lookups find nothing and
// the modified mark is ignored.
class StateProject : public AiGlBaseProject {
public:
    void getItemNames(AIStringList* list, int kind) override {
        if (kind == 1)
            for (const char* n : {"Casting curve", "Updated casting curve", "Setting out", "As cast"})
                list->append(n, -1);
        if (kind == 4)
            list->append("Odd joints", -1);
    }
    void getControlPointNames(AIStringList* list) override { list->append("CP 1", -1); }
    void setModified(bool, int) override {}
    AiGlDiagramDef* findDiagram(int) override { return nullptr; }
    AiGlDiagramDef* findDiagramAlt(int, int) override { return nullptr; }
};

// The dialog's class derives from both bases, so the cast goes across from wxDialog to the remote
// window. It gives null for another sort of dialog as well as for an unknown name, so a caller
// can't tell the two apart.
AiRemoteCtrl* ctrl(wxDialog& d, const char* name) {
    AiRemoteWindowBase* w = dynamic_cast<AiRemoteWindowBase*>(&d);
    return w ? w->findCtrl(name) : nullptr;
}

// A diagram with its project. The data points into this same object, so a Diagram must not be
// copied; and project is declared first so that it outlives data, which is destroyed before it.
struct Diagram {
    Diagram(int kind) {
        data.diagramKind = kind;
        data.project = &project;
    }
    StateProject project;
    AiSelDataAll data;
};

} // namespace

TEST(AiProjSelDataItemDialog, Line2DTakesTheChosenBaseAndTheDefaultName) {
    Diagram diagram(1);
    AiSelDataItem* item = diagram.data.appendNewItem("L", 1, LVSelData_Line2D);
    // Value 3 is "z" while x stays at 0, "sta", which gives the "(sta,z)" at the end of the
    // expected name. The pick name is set to show that renaming leaves it alone.
    item->privInt[2] = 3;
    item->pickName = 4;
    AiPromptScript script(failOnPrompt);
    // Answers are used up in the order of the button presses: button 1 takes "As cast", button 2
    // "Casting curve".
    script.answerText(AiPrompt_Choice, "As cast").answerText(AiPrompt_Choice, "Casting curve");
    bool accepted = false;
    // The steps run in turn while editByDialog is inside its modal loop. The last one has to close
    // the dialog, or the call wouldn't return.
    guiTest::driveModal({
                            [](wxDialog& d) {
                                EXPECT_EQ(d.GetTitle(), "AiSelDataItem: Line2D");
                                for (const char* name : {"LabelItemNameName1", "LabelItemNameName2",
                                                         "LabelItemNameName3", "LabelItemNameName4", "Val_X", "Val_Y",
                                                         "localRreference", "ExY", "Label", "Line type"})
                                    EXPECT_TRUE(ctrl(d, name)) << name;
                                // The base row belongs to an area; the area test below expects it.
                                EXPECT_FALSE(ctrl(d, "LabelItemNameBase"));
                                guiTest::pressButton(&d, 1);
                                guiTest::pressButton(&d, 2);
                                // The default name is put together from the two names just chosen,
                                // so this press has to come after theirs.
                                guiTest::pressButton(&d, 0);
                            },
                            [](wxDialog& d) { guiTest::saveScreenshot(&d, "lumvar_item_dialog.png"); },
                            [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); },
                        },
                        [&] { accepted = item->editByDialog(guiTest::hostFrame(), &diagram.data, 1); });
    EXPECT_TRUE(accepted);
    EXPECT_STREQ(item->privText[0].text(), "As cast");
    EXPECT_STREQ(item->privText[1].text(), "Casting curve");
    EXPECT_STREQ(item->name().text(), "As cast comp. Casting curve (sta,z)");
    EXPECT_EQ(item->pickName, 4) << "the canvas still picks the item by its old pick name";
    // The lookup by name must follow the change: the item was appended as "L".
    EXPECT_EQ(diagram.data.findItemByName("As cast comp. Casting curve (sta,z)"), item);
    EXPECT_EQ(script.remaining(), 0);
}

TEST(AiProjSelDataItemDialog, CancelLeavesTheItemAndNoNameButtonWhenNotEditable) {
    Diagram diagram(1);
    AiSelDataItem* item = diagram.data.appendNewItem("L", 1, LVSelData_Line2D);
    AiPromptScript script(failOnPrompt);
    script.answerText(AiPrompt_Choice, "Setting out");
    // Starts as true, so that false can only come from the cancelled dialog.
    bool accepted = true;
    guiTest::driveModal(
        {
            [](wxDialog& d) {
                // The last argument of editByDialog, 0 here, makes the name fixed, and the dialog
                // then has no button for the default name.
                EXPECT_FALSE(d.FindWindow(AiSelDataItemDialog::kDefaultNameButtonId));
                // A name is chosen before Cancel, so the empty text checked below shows that the
                // dialog's edits were dropped, not that there were none.
                guiTest::pressButton(&d, 1);
                guiTest::pressButton(&d, wxID_CANCEL);
            },
        },
        [&] { accepted = item->editByDialog(guiTest::hostFrame(), &diagram.data, 0); });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(item->privText[0].getLength(), 0);
    EXPECT_STREQ(item->name().text(), "L");
}

// A mean is offered the diagram's lines, a band its means; an empty list only tells the user so.
TEST(AiProjSelDataItemDialog, ReferencesAndEmptyLists) {
    // Lines, mean and band are mixed on purpose: the mean must be offered L2 although that line
    // was added after it.
    Diagram diagram(1);
    diagram.data.appendNewItem("L1", 1, LVSelData_Line2D);
    AiSelDataItem* mean = diagram.data.appendNewItem("M1", 1, LVSelData_Mean2D);
    diagram.data.appendNewItem("L2", 1, LVSelData_Line2D);
    AiSelDataItem* band = diagram.data.appendNewItem("S1", 1, LVSelData_StdDev);
    AiPromptScript script(failOnPrompt);
    // The choice serves the mean's dialog; the message answer waits for the band further down that
    // finds no mean.
    script.answerText(AiPrompt_Choice, "L2").answer(AiPrompt_Message, 5100);
    const auto pickAndAccept = [](wxDialog& d) {
        guiTest::pressButton(&d, 1);
        guiTest::pressButton(&d, wxID_OK);
    };
    guiTest::driveModal({pickAndAccept}, [&] { mean->editByDialog(guiTest::hostFrame(), &diagram.data, 1); });
    EXPECT_STREQ(mean->privText[0].text(), "L2");
    // Counted before the second dialog opens, so the one prompt noted so far is the mean's choice.
    ASSERT_EQ(script.shown().count(-1), 1);
    EXPECT_NE(std::string(script.shown().head->text.text()).find("Choose Name"), std::string::npos);

    // The only item here is the band itself, which doesn't count as a mean, so button 1 brings a
    // message and the text stays empty.
    AiSelDataAll noMeans;
    noMeans.diagramKind = 1;
    AiSelDataItem* lonely = noMeans.appendNewItem("S", 1, LVSelData_StdDev);
    guiTest::driveModal({pickAndAccept}, [&] { lonely->editByDialog(guiTest::hostFrame(), &noMeans, 1); });
    EXPECT_EQ(lonely->privText[0].getLength(), 0);
    EXPECT_STREQ(script.captions().tail->text.text(), "Attention");
    EXPECT_EQ(script.remaining(), 0);
    (void)band;
}

TEST(AiProjSelDataItemDialog, AreaHasNoAreasAndSigmaIsClamped) {
    Diagram diagram(2);
    AiSelDataItem* area = diagram.data.appendNewItem("A", 1, LVSelData_Area3D);
    AiPromptScript script(failOnPrompt);
    // The message comes first because button 11, for the base, is pressed before button 3 and
    // finds no areas to offer.
    script.answer(AiPrompt_Message, 5100).answerText(AiPrompt_Choice, "CP 1");
    guiTest::driveModal(
        {
            [](wxDialog& d) {
                EXPECT_TRUE(ctrl(d, "LabelItemNameBase"));
                guiTest::pressButton(&d, 11);
                // An area's buttons are numbered like its text slots, 3 filling slot 3, because
                // slot 0 holds the base. In a line's dialog button 1 fills slot 0.
                guiTest::pressButton(&d, 3);
                guiTest::pressButton(&d, wxID_OK);
            },
        },
        [&] { area->editByDialog(guiTest::hostFrame(), &diagram.data, 1); });
    EXPECT_EQ(area->privText[0].getLength(), 0);
    EXPECT_STREQ(area->privText[3].text(), "CP 1") << "an area's series come from the control points";
    EXPECT_EQ(script.remaining(), 0);

    Diagram twoD(1);
    AiSelDataItem* band = twoD.data.appendNewItem("S", 1, LVSelData_StdDev);
    guiTest::driveModal(
        {
            [](wxDialog& d) {
                // Both entries lie outside their range: 7 ends as 3 and 0.00001 as 0.001. Each
                // field loses the focus after its text is set, as it does when a user moves on,
                // before OK is pressed.
                guiTest::setText(dynamic_cast<wxTextCtrl*>(ctrl(d, "devDomain")), "7");
                guiTest::loseFocus(dynamic_cast<wxWindow*>(ctrl(d, "devDomain")));
                guiTest::setText(dynamic_cast<wxTextCtrl*>(ctrl(d, "resErr")), "0.00001");
                guiTest::loseFocus(dynamic_cast<wxWindow*>(ctrl(d, "resErr")));
                guiTest::pressButton(&d, wxID_OK);
            },
        },
        [&] { band->editByDialog(guiTest::hostFrame(), &twoD.data, 1); });
    EXPECT_EQ(band->privInt[1], 3);
    EXPECT_DOUBLE_EQ(band->privDouble[0], 0.001);
}
