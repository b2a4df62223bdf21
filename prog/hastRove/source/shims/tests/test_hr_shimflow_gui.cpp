/*
 * Drives a shim page through its whole workflow in a live GUI: tick the joint active, choose the
 * reference system in its dialog, pick references, type wedges, add rows, run the check and open
 * the face info. The fixture keeps def pointing into the sample component, so what the page writes
 * can be read back from the model. References and cells have to be filled in before
 * checkShimSystem, whose result the geometry expectations then use. A second case opens the info
 * dialog for an inactive joint.
 */
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "dialogs/tests/hr_dialog_fixture.h"
#include "frame/ai_frame.h"
#include "gui_harness.h"
#include "model/hr_data.h"
#include "model/hr_shims.h"
#include "shims/hr_shimcsinfo.h"
#include "shims/tests/hr_shim_page_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The sample at its first build step; the page of the joint that the next step closes on the left: bridge segment
// step 0's SegA (side 0), new segment the one before. Its face gets two more control points for a crossfall.
class HRShimFlowTest : public HRDialogFixture {
protected:
    void SetUp() override {
        // The lines below dereference compo(), so a fatal failure in the base set-up has to end
        // this one too.
        ASSERT_NO_FATAL_FAILURE(HRDialogFixture::SetUp());
        bringToBuildSeq();
        bridgeIndex = compo()->BuildSteps[0].SegA;
        addFacePoints(bridgeIndex);
        // Joint k lies between segments k and k + 1, so the joint to the left of SegA has the
        // index SegA - 1, and SegA must be at least 1.
        def = compo()->joint(bridgeIndex - 1);
    }
    void TearDown() override {
        // GoogleTest calls TearDown even when SetUp failed, so host can still be null here. It
        // goes before the base tears down, because it was built on m_frame.
        if (host)
            host->Destroy();
        HRDialogFixture::TearDown();
    }

    HrvShimWidget* openPage() {
        host = new HRShimPageHost(m_frame);
        return host->addPage(compo()->segment(bridgeIndex), compo()->segment(bridgeIndex - 1), def, 0, &data(),
                             bridgeIndex);
    }

    void pick(HrvShimWidget* page, int row, const char* name) { pickShimReference(page, row, name); }

    int bridgeIndex = 0;
    HRShimDef* def = nullptr;
    HRShimPageHost* host = nullptr;
};

} // namespace

TEST_F(HRShimFlowTest, JointOfTheNextStepIsShimmedFromReferencesToACheckedSystem) {
    HrvShimWidget* page = openPage();
    guiTest::clickCheckBox(page->findCheckCtrl("KeyWord_Active"));
    guiTest::driveModal({[](wxDialog& d) {
                             auto* self = dynamic_cast<AiRemoteWindowBase*>(&d);
                             guiTest::clickCheckBox(self->findCheckCtrl("Active"));
                             // The index counts the face's points: 1 is J1 and 0 is S2.S, as the
                             // expectations after the dialog confirm.
                             guiTest::selectComboItem(self->findComboBoxCtrl("CustomCombo_Cp1"), 1);
                             guiTest::selectComboItem(self->findComboBoxCtrl("CustomCombo_Cp2"), 2);
                             guiTest::selectComboItem(self->findComboBoxCtrl("CustomCombo_Cp"), 0);
                         },
                         [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                        [&] { guiTest::pressButton(page, HRShim_References); });
    ASSERT_EQ(def->CustomSys.Active, 1);
    EXPECT_STREQ(def->CustomSys.HorizCp1.text(), "J1");
    EXPECT_STREQ(def->CustomSys.TransCp.text(), "S2.S");

    // Drops the reports of the tick and the dialog, so that the count of 3 below stands for one
    // report per pick.
    host->params.clear();
    pick(page, 0, "S2.S");
    pick(page, 1, "CustomSys");
    pick(page, 2, "J2");
    EXPECT_EQ(std::count(host->params.begin(), host->params.end(), "KeyWord_DataChanged"), 3);
    ActionGrid* table = page->table();
    const char* cells[3][4] = {{"", "0.010", "0", "0"}, {"", "0.012", "-1", "0"}, {"", "0.011", "0", "0"}};
    // Column 0 is left out: it holds the references just picked, and the empty strings in cells
    // only keep the column numbers aligned.
    for (int r = 0; r < 3; ++r)
        for (int c = 1; c < 4; ++c)
            table->SetCellValue(r, c, cells[r][c]);
    AiPromptScript script(hrFailOnPrompt);
    // The answer has to wait in the script before the button is pressed. 2 additional shims below
    // the 3 main ones give 5 rows, with the new ones at rows 3 and 4.
    script.answerNumber(2);
    guiTest::pressButton(page, HRShim_Add);
    ASSERT_EQ(table->GetNumberRows(), 5);
    pick(page, 3, "S2.S");
    pick(page, 4, "J1");

    AIString message;
    ASSERT_EQ(page->checkShimSystem(message), HRShimCheck_Passed) << message.text();
    EXPECT_EQ(def->ShimOnSeg.Present, 1);
    EXPECT_EQ(def->addShimCount(), 2);
    EXPECT_STREQ(def->Shims[1].CpName.text(), "CustomSys");
    EXPECT_EQ(table->GetCellValue(3, 1), "0.0100") << "an additional shim at a main shim's place";
    EXPECT_NE(table->GetCellValue(4, 1), "") << "computed";
    // The shim system's plane carries the three wedge tops (side 0: towards -x).
    const HRShimPositions& s = def->ShimOnSeg;
    for (const AiPoint3D& top : {s.Pos0En, s.Pos1En, s.Pos2En})
        EXPECT_NEAR(cpGlobalToLocal(top, def->LocSystem3D).x, 0.0, 1e-9);
    // Row 1 has the thickness 0.012, and on side 0 it counts towards -x from a joint at x = 0.
    EXPECT_DOUBLE_EQ(s.Pos1En.x, -0.012);
    guiTest::saveScreenshot(host, "hr_shimpage.png");

    // Info: the face of the shim segment with the table's five shims; the face's control point is used.
    wxString title;
    int shimRows = 0;
    wxString firstPoint;
    guiTest::driveModal({[&](wxDialog& d) {
                            auto& info = static_cast<HrvShimCSInfoDialog&>(d);
                            title = d.GetTitle();
                            for (int i = 1; i <= 5; ++i)
                                shimRows += info.findCheckCtrl(wxString::Format("Shim %d", i).c_str()) != nullptr;
                            firstPoint = info.findCheckCtrl("Key0")->GetLabel();
                            guiTest::pressButton(&d, wxID_OK);
                        }},
                        [&] { guiTest::pressButton(page, HRShim_Info); });
    EXPECT_EQ(title, "Cross section info for shims");
    EXPECT_EQ(shimRows, 5);
    EXPECT_EQ(firstPoint, "S2.S (used)");
    EXPECT_EQ(host->csInfoPlace.width > 0, true) << "the dialog's place is kept";
}

TEST_F(HRShimFlowTest, InactivePageShowsOnlyTheFace) {
    def->Active = 0;
    // The named shim matters: an empty list of locations then comes from Active being 0 and not
    // from a joint without shims.
    def->Shims[0].CpName = "S2.S";
    HrvShimWidget* page = openPage();
    // Starts at the value that fails, so that a dialog step that never ran cannot pass.
    bool anyShim = true;
    size_t points = 0;
    guiTest::driveModal({[&](wxDialog& d) {
                            auto& info = static_cast<HrvShimCSInfoDialog&>(d);
                            anyShim = !info.locations().empty();
                            points = info.points().size();
                            guiTest::pressButton(&d, wxID_OK);
                        }},
                        [&] { guiTest::pressButton(page, HRShim_Info); });
    EXPECT_FALSE(anyShim);
    EXPECT_EQ(points, 3u) << "S2.S, J1 and J2 on the joint";
}
