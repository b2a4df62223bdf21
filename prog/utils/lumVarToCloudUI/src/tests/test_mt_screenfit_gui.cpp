// minTorp's frame, its four dialogs and an item's casting report, opened through the real frame on the sample
// project, lie within a 1280 x 1024 screen with their buttons reachable; a screenshot of each for a reviewer.
#include "gui_fit.h"
#include "gui_harness.h"
#include "mt_frame.h"
#include "mt_grids.h"
#include "tests/mt_frame_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<guiTest::Step> fitsThenPress(const char* shot, int button) {
    return {[shot](wxDialog& d) {
                EXPECT_TRUE(guiTest::fitsScreenWithButtons(&d)) << shot;
                EXPECT_TRUE(guiTest::showsWholeContent(&d)) << shot;
                EXPECT_TRUE(guiTest::showsReadOnlyTextsWhole(&d)) << shot;
                guiTest::saveScreenPart(&d, shot);
            },
            [button](wxDialog& d) { guiTest::pressButton(&d, button); }};
}

class MinTorpScreenFit : public mtTest::FrameFixture {};

} // namespace

TEST_F(MinTorpScreenFit, FrameDialogsAndCastingReportOpenOnTheScreen) {
    openSample();
    EXPECT_TRUE(guiTest::fitsScreenWithTheseButtons(m_frame, {m_frame->FindWindow(MtButton_Evaluate)}));
    EXPECT_LE(m_frame->GetMinSize().x, 1280);

    const struct {
        int button;
        const char* shot;
    } dialogs[] = {{MtButton_Input, "mintorp_fit_input.png"},
                   {MtButton_Columns, "mintorp_fit_columns.png"},
                   {MtButton_Filter, "mintorp_fit_filter.png"},
                   {MtButton_Evaluate, "mintorp_fit_evaluate.png"}};
    for (const auto& d : dialogs)
        runDialog(d.button, fitsThenPress(d.shot, wxID_CANCEL));

    runDialog(MtButton_Evaluate, {[](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }});
    guiTest::driveModal(fitsThenPress("mintorp_fit_casting_report.png", wxID_OK),
                        [&] { guiTest::doubleClickGridCell(m_frame->itemGrid(), 0, 1); });
    m_frame->SetSize(0, 0, 1280, 1024);
    guiTest::saveScreenPart(m_frame, "mintorp_fit_frame.png");
}
