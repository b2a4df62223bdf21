// minTorp's frame, its four dialogs and an item's casting report, opened through the real frame on the sample
// project, lie within a 1280 x 1024 screen with their buttons reachable; a screenshot of each for a reviewer.
// The test program's environment (settings folder, working directory) is the frame test's.
#include "gui_fit.h"
#include "gui_harness.h"
#include "mt_frame.h"
#include "mt_grids.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<guiTest::Step> fitsThenPress(const char* shot, int button) {
    return {[shot](wxDialog& d) {
                EXPECT_TRUE(guiTest::fitsScreenWithButtons(&d)) << shot;
                guiTest::saveScreenPart(&d, shot);
            },
            [button](wxDialog& d) { guiTest::pressButton(&d, button); }};
}

} // namespace

TEST(MinTorpScreenFit, FrameDialogsAndCastingReportOpenOnTheScreen) {
    const char* root = std::getenv("VT_TESTDATA");
    const std::string sample = std::string(root ? root : "testdata") + "/mintorp/sample.l2c";
    AiFrame* frame = new AiFrame(mtStartTitle());
    frame->Show();
    frame->openFromCommandLine(sample);
    EXPECT_TRUE(guiTest::fitsScreenWithTheseButtons(frame, {frame->FindWindow(MtButton_Evaluate)}));
    EXPECT_LE(frame->GetMinSize().x, 1280);

    const struct {
        int button;
        const char* shot;
    } dialogs[] = {{MtButton_Input, "mintorp_fit_input.png"},
                   {MtButton_Columns, "mintorp_fit_columns.png"},
                   {MtButton_Filter, "mintorp_fit_filter.png"},
                   {MtButton_Evaluate, "mintorp_fit_evaluate.png"}};
    for (const auto& d : dialogs)
        guiTest::driveModal(fitsThenPress(d.shot, wxID_CANCEL), [&] { guiTest::pressButton(frame, d.button); });

    guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                        [&] { guiTest::pressButton(frame, MtButton_Evaluate); });
    guiTest::driveModal(fitsThenPress("mintorp_fit_casting_report.png", wxID_OK),
                        [&] { guiTest::doubleClickGridCell(frame->itemGrid(), 0, 1); });
    frame->SetSize(0, 0, 1280, 1024);
    guiTest::saveScreenPart(frame, "mintorp_fit_frame.png");
    frame->Destroy();
    guiTest::flushEvents();
}
