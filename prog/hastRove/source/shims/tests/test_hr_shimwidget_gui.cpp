/*
 * Tests the shim page on its own with a small component, and the sketch that marks the joints. The
 * page works directly on def, so the cases compare table cells with def in both directions.
 * HRShimPageHost plays the owner and collects the page's reports in params and rowChanges, which
 * show whether a change was announced and how often. Prompts, menus and modal dialogs are answered
 * by scripts that have to be set up before the click that needs them.
 */
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "gui_harness.h"
#include "model/hr_data.h"
#include "model/tests/hr_shim_line.h"
#include "shims/hr_shimwidget.h"
#include "shims/tests/hr_shim_page_host.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using guiTest::failOnPrompt;

bool has(const std::vector<std::string>& list, const char* text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// Pos holds the thickness in x, then y and z, in metres: 0.01 shows as 10.0000 on a page in
// millimetres.
void setShim(HRShimEntry& shim, const char* name, double t, double y = 0, double z = 0) {
    shim.CpName = name;
    shim.Pos.set(t, y, z);
}

// The page of joint S2 | S3 seen from S2 (side 1), main shims B1, B2, B3.
class HRShimWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        compo = hrshimtest::makeShimLine();
        setShim(def.Shims[0], "B1", 0.01);
        setShim(def.Shims[1], "B2", 0.01);
        setShim(def.Shims[2], "B3", 0.03);
    }
    void TearDown() override {
        if (host)
            host->Destroy();
        // wx may only queue a window for deletion in Destroy. Flushing the events lets that finish
        // while compo, def and model, to which the page has pointers, still exist.
        guiTest::flushEvents();
    }

    // To be called once per test: TearDown destroys the host stored last, so a second call would
    // lose the first one.
    HrvShimWidget* open(bool readOnly = false) {
        host = new HRShimPageHost(guiTest::hostFrame());
        return host->addPage(compo->segment(1), compo->segment(2), &def, 1, &model, 1, readOnly);
    }
    std::string cell(int r, int c) const { return host->page->table()->GetCellValue(r, c).ToStdString(); }

    std::unique_ptr<AComponent> compo;
    HRShimDef def;
    HrvData model;
    HRShimPageHost* host = nullptr;
};

} // namespace

TEST_F(HRShimWidgetTest, PageShowsTheTableAndTheJointsSettings) {
    def.Active = 1;
    def.setAddShimCount(1);
    // The 9 is not what the page shows: it works the thickness out from the plane of the main
    // shims, where 0.01, 0.01 and 0.03 lead to 0.05 at B4.
    setShim(def.AddShims[0], "B4", 9);
    HrvShimWidget* page = open();
    ActionGrid* table = page->table();
    EXPECT_EQ(table->getName(), "GridSeg01SideEn");
    EXPECT_EQ(table->GetColLabelValue(1), "t wedge");
    ASSERT_EQ(table->GetNumberRows(), 4);
    EXPECT_EQ(cell(1, 0), "B2");
    EXPECT_EQ(cell(2, 1), "0.0300");
    EXPECT_EQ(cell(3, 1), "0.0500") << "the additional thickness follows the main shims";
    EXPECT_TRUE(table->IsReadOnly(3, 1));
    EXPECT_FALSE(table->IsReadOnly(3, 2));
    EXPECT_EQ(table->GetCellBackgroundColour(3, 1), wxColour(230, 230, 230));
    EXPECT_EQ(table->GetCellBackgroundColour(3, 0), wxColour(230, 255, 255));
    EXPECT_EQ(host->firstGrid(), table) << "the owner keeps the table";
    EXPECT_TRUE(host->params.empty()) << "building the page reports nothing";

    // The two rows give each flag the opposite value, so each part of both texts has to change.
    // The first row also shows that an inactive CustomSys does not name its points although they
    // are set.
    const struct {
        int custom, onlyJoint, onBridge, view;
        const char *first, *second;
    } cases[] = {
        {0, 1, 1, 0, "Inactive CustomSys", "Joint CP only, Shim on bridge, Regular view direction"},
        {1, 0, 0, 1, "CustomSys: Crossfall: 'B1'-'B2', Trans 'B3'",
         "All CP, Shim on new segment, Reverse view direction"},
    };
    for (const auto& c : cases) {
        def.CustomSys.Active = c.custom;
        def.CustomSys.HorizCp1 = "B1";
        def.CustomSys.HorizCp2 = "B2";
        def.CustomSys.TransCp = "B3";
        def.OnlyJointCP = c.onlyJoint;
        def.ShimOnSegNewOrBridge = c.onBridge;
        def.ViewDirection = c.view;
        page->updateCustomInfo();
        EXPECT_STREQ(page->customInfo(0).text(), c.first);
        EXPECT_STREQ(page->customInfo(1).text(), c.second);
        EXPECT_EQ(page->findLabelCtrl("Custom_Info")->GetValue(), c.first) << "the labels show them";
    }
}

TEST_F(HRShimWidgetTest, ActiveEnablesTheTableAndTellsTheOwner) {
    HrvShimWidget* page = open();
    EXPECT_FALSE(page->table()->IsEnabled());
    guiTest::clickCheckBox(page->findCheckCtrl("KeyWord_Active"));
    EXPECT_EQ(def.Active, 1);
    EXPECT_TRUE(page->table()->IsEnabled());
    EXPECT_EQ(host->params, (std::vector<std::string>{"KeyWord_Active", "KeyWord_DataChanged"}));

    // The click above left the box ticked. Clearing Active and refreshing the controls gives
    // activate() something to do, and it has to bring both def and the box back to on.
    def.Active = 0;
    page->updateCtrls(nullptr);
    page->activate();
    EXPECT_EQ(def.Active, 1);
    EXPECT_TRUE(page->findCheckCtrl("KeyWord_Active")->GetValue());
}

// A reference picked from the menu changes the shims without a cell edit: the owner must hear of it, or it would
// go on with the shim system of the last check.
TEST_F(HRShimWidgetTest, ReferencePickedFromTheMenuIsWrittenAndReported) {
    def.Active = 1;
    def.CustomSys.Active = 1;
    HrvShimWidget* page = open();
    {
        guiTest::MenuScript menus;
        // Offset 0 is CustomSys and 1 is B1, so 2 is B2.
        menus.choose(AiGridMenu_FirstDerived + 2); // the second control point
        guiTest::clickGridCell(page->table(), 1, 0, wxMOUSE_BTN_RIGHT);
        const std::vector<std::string>& labels = menus.lastLabels();
        ASSERT_GE(labels.size(), 6u);
        EXPECT_EQ(std::vector<std::string>(labels.end() - 6, labels.end()),
                  (std::vector<std::string>{"-", "CustomSys", "B1 - Sta. 8.00", "B2 - Sta. 8.00", "B3 - Sta. 8.00",
                                            "B4 - Sta. 8.00"}));
    }
    EXPECT_EQ(cell(1, 0), "B2");
    EXPECT_TRUE(has(host->params, "KeyWord_DataChanged"));
    {
        guiTest::MenuScript menus;
        guiTest::clickGridCell(page->table(), 1, 2, wxMOUSE_BTN_RIGHT);
        EXPECT_FALSE(has(menus.lastLabels(), "CustomSys")) << "only the reference column offers references";
    }
}

TEST_F(HRShimWidgetTest, ReadOnlyPageOffersNoReferences) {
    // Active is on, so that the locked controls are due to readOnly alone.
    def.Active = 1;
    HrvShimWidget* page = open(true);
    EXPECT_FALSE(page->table()->IsEditable());
    EXPECT_FALSE(page->findCheckCtrl("KeyWord_Active")->IsEnabled());
    guiTest::MenuScript menus;
    guiTest::clickGridCell(page->table(), 0, 0, wxMOUSE_BTN_RIGHT);
    EXPECT_FALSE(has(menus.lastLabels(), "B1 - Sta. 8.00"));
}

TEST_F(HRShimWidgetTest, AddSetsTheNumberOfAdditionalRows) {
    def.Active = 1;
    HrvShimWidget* page = open();
    AiPromptScript script(failOnPrompt);
    // One answer for each press: 2 adds two rows, 5101 cancels, and the second 2 asks for the
    // number already there.
    script.answerNumber(2).answer(AiPrompt_Integer, 5101).answerNumber(2);
    for (int i = 0; i < 3; ++i)
        guiTest::pressButton(page, HRShim_Add);
    EXPECT_EQ(script.remaining(), 0);
    ActionGrid* table = page->table();
    ASSERT_EQ(table->GetNumberRows(), 5);
    for (int r = 3; r < 5; ++r) {
        EXPECT_TRUE(table->IsReadOnly(r, 1));
        EXPECT_EQ(table->GetCellBackgroundColour(r, 1), wxColour(230, 230, 230));
    }
    EXPECT_EQ(host->rowChanges, (std::vector<std::string>{"GridSeg01SideEn"})) << "once: cancel and 2 again do nothing";
    EXPECT_EQ(std::count(host->params.begin(), host->params.end(), "KeyWord_DataChanged"), 1);
}

TEST_F(HRShimWidgetTest, ContactShimKeepsTheDifferences) {
    def.Active = 1;
    setShim(def.Shims[0], "B1", 5);
    setShim(def.Shims[1], "B2", 7);
    setShim(def.Shims[2], "B3", 4);
    HrvShimWidget* page = open();
    // An unreadable y in another row must not stop the button, which works on the thickness
    // column.
    page->table()->SetCellValue(2, 2, "x");
    AiPromptScript script(failOnPrompt);
    // The choice lists a row as its number from 1 and its cell texts. Taking row 1 subtracts its
    // thickness from all three: 5 - 5 = 0, 7 - 5 = 2 and 4 - 5 = -1, so the differences stay and a
    // negative value is allowed.
    script.answerText(AiPrompt_Choice, "1  B1 5.0000 0.0000 0.0000");
    guiTest::pressButton(page, HRShim_Cont);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(cell(0, 1), "0.0000");
    EXPECT_EQ(cell(1, 1), "2.0000");
    EXPECT_EQ(cell(2, 1), "-1.0000");
    EXPECT_TRUE(has(host->params, "KeyWord_DataChanged"));

    host->params.clear();
    // SetCellValue itself reports nothing, so params stays empty unless the button reports a
    // change. The first press picks the unreadable row and the second cancels.
    page->table()->SetCellValue(1, 1, "thick");
    script.answerText(AiPrompt_Choice, "2  B2 thick 0.0000 0.0000").answer(AiPrompt_Choice, 5101);
    guiTest::pressButton(page, HRShim_Cont);
    guiTest::pressButton(page, HRShim_Cont);
    EXPECT_EQ(cell(0, 1), "0.0000") << "a thickness that does not read changes nothing";
    EXPECT_TRUE(host->params.empty());
}

TEST_F(HRShimWidgetTest, CheckReadsTheTableInTheShownUnits) {
    model.Settings.TypeOfUnits = HRUnits_Millimetres;
    model.Settings.GlobalOffset.set(1000, 2000, 0); // not applied to local values
    def.Active = 1;
    def.setAddShimCount(1);
    setShim(def.AddShims[0], "B4", 0);
    HrvShimWidget* page = open();
    EXPECT_EQ(cell(0, 1), "10.0000");
    // The check reads the table into def first, so 1 mm is stored as 0.001 m. After that it puts
    // the thickness from the plane, 50 mm, into the cell, while def keeps the value typed.
    page->table()->SetCellValue(3, 1, "1");
    AIString message;
    ASSERT_EQ(page->checkShimSystem(message), HRShimCheck_Passed) << message.text();
    EXPECT_EQ(def.ShimOnSeg.Present, 1);
    EXPECT_EQ(cell(3, 1), "50.0000");
    EXPECT_NEAR(def.AddShims[0].Pos.x, 0.001, 1e-12) << "stored as the table held it before the check";

    const AIString wedges[3] = {"10", "10", "10"};
    page->setMainWedges(wedges);
    // Row and column in the message count from 1, so cell (1, 3) becomes row 2 col 4. The failed
    // check also has to take back the Present that the successful one before it had set.
    page->table()->SetCellValue(1, 3, "x");
    message.clear();
    EXPECT_EQ(page->checkShimSystem(message), HRShimCheck_Failed);
    EXPECT_STREQ(message.text(), "Invalid number in table, see row 2 col 4 \n");
    EXPECT_EQ(def.ShimOnSeg.Present, 0);
    EXPECT_NEAR(def.Shims[0].Pos.x, 0.01, 1e-12);
    // Texts that read as numbers that are not finite are no numbers either.
    for (const char* text : {"nan", "inf", "-inf", "1e999"}) {
        page->table()->SetCellValue(1, 3, text);
        message.clear();
        EXPECT_EQ(page->checkShimSystem(message), HRShimCheck_Failed) << text;
        EXPECT_STREQ(message.text(), "Invalid number in table, see row 2 col 4 \n") << text;
    }
}

TEST_F(HRShimWidgetTest, ReferencesSetTheCustomSystemAndAskForANewCheck) {
    HrvShimWidget* page = open();
    guiTest::driveModal(
        {[](wxDialog& d) { guiTest::clickCheckBox(static_cast<AiTEModalDlg&>(d).findCheckCtrl("Active")); },
         [](wxDialog& d) {
             auto* self = dynamic_cast<AiRemoteWindowBase*>(&d);
             guiTest::selectComboItem(self->findComboBoxCtrl("CustomCombo_Cp1"), 0);
             guiTest::selectComboItem(self->findComboBoxCtrl("CustomCombo_Cp2"), 1);
             guiTest::selectComboItem(self->findComboBoxCtrl("CustomCombo_Cp"), 2);
         },
         [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
        [&] { guiTest::pressButton(page, HRShim_References); });
    EXPECT_EQ(def.CustomSys.Active, 1);
    EXPECT_STREQ(page->customInfo(0).text(), "CustomSys: Crossfall: 'B1'-'B2', Trans 'B3'");
    // choices[0] below needs a list that is not empty. An active CustomSys heads the references
    // offered in the table.
    ASSERT_FALSE(page->table()->choices.empty());
    EXPECT_STREQ(page->table()->choices[0].first.text(), "CustomSys");
    EXPECT_TRUE(has(host->params, "KeyWord_DataChanged"));
}

TEST_F(HRShimWidgetTest, InfoWithoutTheShimFaceSaysSo) {
    def.Active = 1;
    // 0 puts the shims on the new segment, here S3, so its SetOut state is the one needed, and the
    // next line removes it. Info and the check then stop with the same text.
    def.ShimOnSegNewOrBridge = 0;
    compo->segment(2)->removeSegState(compo->segment(2)->findSegState("SetOut"));
    HrvShimWidget* page = open();
    AiPromptScript script(failOnPrompt);
    script.answer(AiPrompt_Message, 5100);
    guiTest::pressButton(page, HRShim_Info);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_STREQ(script.shown().first()->text.text(), "Segment 'S3' has no SetOut state\n");
    AIString message;
    EXPECT_EQ(page->checkShimSystem(message), HRShimCheck_Failed);
    EXPECT_STREQ(message.text(), "Segment 'S3' has no SetOut state\n");
}

TEST_F(HRShimWidgetTest, LongSegmentNamesDoNotWidenThePage) {
    // The corrective action shows the page beside the calculation panel: a caption as wide as its names would push
    // the dialog beyond the screen.
    const int width = open()->GetBestSize().x;
    compo->segment(1)->Name = std::string(80, 'B').c_str();
    compo->segment(2)->Name = std::string(80, 'N').c_str();
    // A window of its own, as the dialog builds its pages before it shows: a page added to a shown notebook is
    // drawn before the notebook sizes it.
    HRShimPageHost* other = new HRShimPageHost(guiTest::hostFrame());
    HrvShimWidget* page = other->addPage(compo->segment(1), compo->segment(2), &def, 1, &model, 1);
    EXPECT_EQ(page->GetBestSize().x, width);
    // TearDown destroys only host, so this second window has to go here.
    other->Destroy();
    guiTest::flushEvents();
}

TEST(HRShimSketchTest, TrianglesMarkTheActiveJoints) {
    AComponent compo;
    compo.setSegmentCount(5);
    HRBuildStep step;
    step.SegA = 1;
    step.SegB = 2;
    // The step builds segments 1 to 2. Joint k lies between segments k and k + 1, so joint 1 is
    // inside the step and joint 3, between segments 3 and 4, is outside.
    compo.BuildSteps.push_back(step);
    compo.joint(1)->Active = 1; // inside the built range: fixed
    compo.joint(3)->Active = 1; // outside: shims to set
    wxFrame* frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "sketch");
    HrvShimSketch* sketch = new HrvShimSketch(frame, &compo, 0);
    sketch->SetSize(700, aiScale(HrvShimSketch::kMinHeight));
    // The same size as the sketch, so that jointX and jointY can be used as pixel positions in the
    // image.
    wxBitmap bitmap(700, aiScale(HrvShimSketch::kMinHeight));
    wxMemoryDC dc(bitmap);
    sketch->draw(dc);
    // wx requires a bitmap to be taken out of its DC before it is read or converted.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    auto colourAt = [&](int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    };
    const int y = sketch->jointY() + aiScale(6);
    EXPECT_EQ(colourAt(sketch->jointX(1), y), wxColour(100, 100, 100));
    EXPECT_EQ(colourAt(sketch->jointX(3), y), wxColour(255, 100, 100));
    EXPECT_NE(colourAt(sketch->jointX(0), y), wxColour(255, 100, 100)) << "inactive joint";
    EXPECT_EQ(sketch->jointX(0), sketch->boxLeft(1) - aiScale(2));
    image.SaveFile(guiTest::outputPath("hr_shimsketch.png"), wxBITMAP_TYPE_PNG);
    // Takes the sketch, its child, along. The flush completes this before compo, to which the
    // sketch has a pointer, goes out of scope.
    frame->Destroy();
    guiTest::flushEvents();
}
