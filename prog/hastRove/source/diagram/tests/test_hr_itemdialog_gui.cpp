// hastRove's item dialog opened through AiSelDataItem::editByDialog over the sample project: the rows of each kind,
// the name choices through the prompt seam, the default names and the sigma tooltip.
#include "ai_glbaseproject.h"
#include "ai_glseldata.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "diagram/hr_itemdialog.h"
#include "gui_harness.h"
#include "model/hr_data.h"
#include "model/hr_files.h"
#include "model/hr_seldata.h"

#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include <cstdlib>
#include <string>

namespace {

// Records the failure without stopping, so the dialog under test can still be closed by its
// remaining steps.
void failOnPrompt(const char* text) {
    ADD_FAILURE() << text;
}

// A dialog of another type gives null instead of an exception, so callers can test for a present
// and an absent control alike.
AiRemoteCtrl* ctrl(wxDialog& d, const char* name) {
    AiRemoteWindowBase* w = dynamic_cast<AiRemoteWindowBase*>(&d);
    return w ? w->findCtrl(name) : nullptr;
}

// data points at the model in the same object, so a SampleDiagram must stay where it was built.
// The model is declared first and therefore outlives data on destruction.
struct SampleDiagram {
    explicit SampleDiagram(int kind) {
        const char* root = std::getenv("VT_TESTDATA");
        const std::string path = std::string(root ? root : "testdata") + "/hastrove/sample.hrb";
        AIString message;
        opened = hrOpenProjectFile(model, path.c_str(), message);
        data.diagramKind = kind;
        data.project = &model;
    }
    HrvData model;
    bool opened = false;
    AiSelDataAll data;
};

} // namespace

// Covers present, empty and blank texts. In the second case the control point is a single space
// and its "CP" part is dropped; in the last the blank third text gives "Undefined". The numbers
// pick words: a third int of 3 reads "z" and of 7 "loc z", while {1, 3} on a StdDev reads "3
// linear".
TEST(HrItemDialog, DefaultNames) {
    struct Case {
        int type;
        const char* texts[4];
        int ints[3];
        const char* name;
    } cases[] = {
        {HRSelData_Line2D, {"AsBuilt", "", "P1", ""}, {0, 0, 7}, "AsBuilt CP P1 (sta,loc z)"},
        {HRSelData_Line2D, {"AsCast", "AsBuilt", " ", ""}, {0, 0, 3}, "AsCast comp. AsBuilt (sta,z)"},
        {HRSelData_StdDev, {"M1"}, {1, 3}, "std.dev. 3 linear of M1"},
        {HRSelData_Mean2D, {""}, {0}, "mean const of "},
        {HRSelData_Line3D, {"X", "Y", "Z"}, {0}, "Z"},
        {HRSelData_Area3D, {"A", "X", "Y", "Z"}, {0}, "Y"},
        {HRSelData_Line3D, {"X", "Y", " "}, {0}, "Undefined"},
    };
    for (const Case& c : cases) {
        AiSelDataItem* item = hrCreateSelDataItem(c.type);
        // Entries left out of a table row are null pointers, so they are turned into empty texts
        // here.
        for (int i = 0; i < item->privTextCount; ++i)
            item->privText[i] = c.texts[i] ? c.texts[i] : "";
        for (int i = 0; i < item->privIntCount && i < 3; ++i)
            item->privInt[i] = c.ints[i];
        EXPECT_STREQ(hrDefaultItemName(*item).text(), c.name);
        // The test owns the created item. EXPECT_STREQ does not return on failure, so the deletion
        // is reached either way.
        delete item;
    }
}

// Base from the states, control point among "Mean_S", "Mean_E" and the base state's points, then the default name.
TEST(HrItemDialog, Line2DChoosesFromTheProjectAndNamesItself) {
    SampleDiagram diagram(1);
    ASSERT_TRUE(diagram.opened);
    AiSelDataItem* item = diagram.data.appendNewItem("L", 1, HRSelData_Line2D);
    item->privInt[2] = 3;
    // Set to a value the test can recognise, to check at the end that accepting the dialog leaves
    // it alone.
    item->pickName = 4;
    AiPromptScript script(failOnPrompt);
    // The two answers belong to buttons 1 and 3, in that order.
    script.answerText(AiPrompt_Choice, "AsCast").answerText(AiPrompt_Choice, "Mean_S");
    bool accepted = false;
    guiTest::driveModal({
                            [](wxDialog& d) {
                                EXPECT_EQ(d.GetTitle(), "AiSelDataItem: Line2D");
                                for (const char* name :
                                     {"LabelItemNameName1", "LabelItemNameName2", "LabelItemNameName3",
                                      "LabelItemNameName4", "Val_X", "Val_Y", "ExY", "LabelX", "LabelY", "Line type"})
                                    EXPECT_TRUE(ctrl(d, name)) << name;
                                EXPECT_FALSE(ctrl(d, "localRreference")) << "lumVar's row";
                                guiTest::pressButton(&d, 1);
                                guiTest::pressButton(&d, 3);
                                // Pressed last, because the default name is made from the base
                                // state and control point that the two presses before it chose.
                                guiTest::pressButton(&d, 0);
                            },
                            [](wxDialog& d) { guiTest::saveScreenshot(&d, "hastrove_item_dialog.png"); },
                            [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); },
                        },
                        [&] { accepted = item->editByDialog(guiTest::hostFrame(), &diagram.data, 1); });
    EXPECT_TRUE(accepted);
    EXPECT_STREQ(item->privText[0].text(), "AsCast");
    EXPECT_STREQ(item->privText[2].text(), "Mean_S");
    EXPECT_STREQ(item->name().text(), "AsCast CP Mean_S (sta,z)");
    EXPECT_EQ(item->pickName, 4);
    EXPECT_EQ(script.remaining(), 0);
}

// A mean in a diagram without lines and an area (the model has none) get only the "nothing to choose" message; the
// sigma tooltip carries real en dashes.
TEST(HrItemDialog, EmptyListsAndSigmaTooltip) {
    SampleDiagram diagram(1);
    AiSelDataItem* mean = diagram.data.appendNewItem("M", 1, HRSelData_Mean2D);
    AiSelDataItem* band = diagram.data.appendNewItem("S", 1, HRSelData_StdDev);
    AiPromptScript script(failOnPrompt);
    // One answer is for the mean and one for the area at the end; the StdDev dialog between them
    // uses none. That nothing remains at the end shows both messages came up.
    script.answer(AiPrompt_Message, 5100).answer(AiPrompt_Message, 5100);
    const auto pickAndAccept = [](wxDialog& d) {
        guiTest::pressButton(&d, 1);
        guiTest::pressButton(&d, wxID_OK);
    };
    guiTest::driveModal({pickAndAccept}, [&] { mean->editByDialog(guiTest::hostFrame(), &diagram.data, 1); });
    EXPECT_EQ(mean->privText[0].getLength(), 0);

    wxString tip;
    guiTest::driveModal(
        {
            [&](wxDialog& d) {
                // Casts across from the remote control to the window that is the same object. A
                // missing control gives null here too and is caught by the next line.
                wxWindow* sigma = dynamic_cast<wxWindow*>(ctrl(d, "devDomain"));
                ASSERT_TRUE(sigma);
                tip = sigma->GetToolTipText();
                guiTest::pressButton(&d, wxID_CANCEL);
            },
        },
        [&] { band->editByDialog(guiTest::hostFrame(), &diagram.data, 1); });
    // The dashes are written as escapes, so the comparison does not depend on the encoding of the
    // source.
    EXPECT_EQ(tip, wxString(L"Mind 68\u201395\u201399.7 rule, 1,2,3"));

    // The area needs a diagram of kind 2, so a second sample is opened beside the first.
    SampleDiagram threeD(2);
    AiSelDataItem* area = threeD.data.appendNewItem("A", 1, HRSelData_Area3D);
    guiTest::driveModal(
        {
            [](wxDialog& d) {
                EXPECT_EQ(d.GetTitle(), "AiSelDataItem: Area3D");
                guiTest::pressButton(&d, 11);
                guiTest::pressButton(&d, wxID_OK);
            },
        },
        [&] { area->editByDialog(guiTest::hostFrame(), &threeD.data, 1); });
    EXPECT_EQ(area->privText[0].getLength(), 0);
    EXPECT_EQ(script.remaining(), 0);
    // The last caption belongs to the area's message, the final prompt of the test.
    EXPECT_STREQ(script.captions().tail->text.text(), "Attention");
}
