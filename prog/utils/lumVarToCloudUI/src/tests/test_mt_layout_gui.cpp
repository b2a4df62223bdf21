// minTorp's frame, its four dialogs and an item's casting report show every control whole or scroll to it, on the
// screen the test program runs on (ctest runs it on a laptop's 1366 x 768, on 1280 x 1024 and with fonts at 1.25):
// at the first-start size and maximised under a window manager.
#include "gui_fit.h"
#include "gui_harness.h"
#include "mt_frame.h"
#include "mt_grids.h"
#include "tests/mt_frame_fixture.h"
#include "vt_layout_check.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

void expectWhole(wxWindow* window, const std::string& what) {
    vtLayout::waitUntilShown(window);
    EXPECT_TRUE(vtLayout::opensInWorkArea(window)) << what;
    EXPECT_TRUE(vtLayout::showsEveryControl(window)) << what;
}

std::vector<guiTest::Step> wholeThenPress(const char* what, int button) {
    return {[what](wxDialog& d) { expectWhole(&d, what); },
            [button](wxDialog& d) { guiTest::pressButton(&d, button); }};
}

class MinTorpLayout : public mtTest::FrameFixture {
protected:
    static void SetUpTestSuite() { s_manager = vtLayout::startWindowManager(); }
    static void TearDownTestSuite() { s_manager.reset(); }
    static std::unique_ptr<guiTest::WindowManager> s_manager;
};

std::unique_ptr<guiTest::WindowManager> MinTorpLayout::s_manager;

} // namespace

TEST_F(MinTorpLayout, TheFrameItsDialogsAndACastingReportShowEveryControl) {
    openSample();
    expectWhole(m_frame, "first start");
    EXPECT_TRUE(guiTest::hasButtonMnemonics(m_frame));
    vtLayout::maximiseAndSettle(m_frame);
    expectWhole(m_frame, "maximised");

    const struct {
        int button;
        const char* what;
    } dialogs[] = {{MtButton_Input, "input"},
                   {MtButton_Columns, "columns"},
                   {MtButton_Filter, "filter"},
                   {MtButton_Evaluate, "evaluate"}};
    for (const auto& d : dialogs)
        runDialog(d.button, wholeThenPress(d.what, wxID_CANCEL));
    runDialog(MtButton_Evaluate, {[](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }});
    guiTest::driveModal(wholeThenPress("casting report", wxID_OK),
                        [&] { guiTest::doubleClickGridCell(m_frame->itemGrid(), 0, 1); });
}
