// Every step dialog of the control area and the main frame open within a 1280 x 1024 screen, their buttons
// reachable; a screenshot of each for a reviewer.
#include "ai_prompt.h"
#include "ai_regkey.h"
#include "ai_valuectrls.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/hr_framesettings.h"
#include "frame/tests/hr_controlarea_fixture.h"
#include "gui_fit.h"
#include "gui_harness.h"
#include "model/hr_data.h"
#include "shims/hr_actiondialog.h"
#include "shims/hr_shimcalc.h"
#include "shims/hr_shimwidget.h"

#include <gtest/gtest.h>

#include <wx/button.h>

#include <string>
#include <vector>

namespace {

// Checks the dialog that is open and leaves it a screenshot.
guiTest::Step fits(const char* shot) {
    return [shot](wxDialog& d) {
        EXPECT_TRUE(guiTest::fitsScreenWithButtons(&d)) << shot;
        EXPECT_TRUE(guiTest::showsWholeContent(&d)) << shot;
        guiTest::saveScreenPart(&d, shot);
    };
}

class HRScreenFitTest : public HRControlAreaFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HRControlAreaFixture::SetUp());
        m_area->updateAll();
    }

    // Next, with the steps driving the dialog it opens.
    void next(const std::vector<guiTest::Step>& steps) {
        SCOPED_TRACE(m_area->nextStateText().text());
        guiTest::driveModal(steps, [&] { m_area->onCommand(AiControl_Next); });
    }
};

} // namespace

TEST_F(HRScreenFitTest, StepDialogsOpenOnTheScreenWithTheirButtons) {
    AiPromptScript script(hrFailOnPrompt);
    next({fits("hastrove_fit_setout.png"), hrPress(wxID_CANCEL)});
    bringToSettingOut();
    m_area->updateAll();
    next({fits("hastrove_fit_construct.png"), hrPress(wxID_CANCEL)});
    bringToConstrSeq();
    m_area->updateAll();
    next({fits("hastrove_fit_asbuilt.png"), hrPress(wxID_CANCEL)});
    bringToBuildSeq();
    m_area->updateAll();
    // The corrective action with its shim pages, and the cross-section information of a joint's shims.
    next({fits("hastrove_fit_action.png"),
          [](wxDialog& d) {
              // At its first size everything shows without scrolling: both calculation panels beside their pages
              // with marker, target, buttons and tables, and the sketch below.
              HrvActionDialog& action = static_cast<HrvActionDialog&>(d);
              std::vector<wxWindow*> controls = {action.sketch()};
              for (int side = 0; side < 2; ++side) {
                  HrvShimCalcWidget* calc = action.calcWidget(side);
                  ASSERT_NE(calc, nullptr) << side;
                  for (wxWindow* w :
                       std::vector<wxWindow*>{calc->findLabelCtrl("HRShName_Marker"),
                                              calc->findLabelCtrl("HRShName_State"), calc->FindWindow(HRShimCalc_Calc),
                                              calc->FindWindow(HRShimCalc_Apply), calc->inputGrid(), calc->shimGrid()})
                      controls.push_back(w);
              }
              EXPECT_TRUE(guiTest::fitsScreenWithTheseButtons(&d, controls));
          },
          [](wxDialog& d) {
              HrvActionDialog& action = static_cast<HrvActionDialog&>(d);
              HrvShimWidget* page = nullptr;
              for (int side = 0; side < 2 && !page; ++side)
                  if (action.jointCount(side) > 0)
                      page = action.page(side, 0);
              ASSERT_NE(page, nullptr);
              guiTest::driveModal({fits("hastrove_fit_shim_info.png"), hrPress(wxID_OK)},
                                  [page] { guiTest::pressButton(page, HRShim_Info); });
          },
          hrPress(wxID_CANCEL)});
    EXPECT_EQ(script.remaining(), 0);
}

TEST_F(HRScreenFitTest, TheFrameWithTheSampleFitsAndAStoredPlaceBeyondTheScreenOpensInside) {
    // The general pane's row of view toggles, wider than the screen, scrolls instead of holding the frame wide.
    EXPECT_LE(m_frame->GetMinSize().x, 1280);
    EXPECT_LE(m_frame->GetBestSize().x, 1280);
    m_frame->SetSize(0, 0, 1280, 1024);
    guiTest::flushEvents();
    EXPECT_TRUE(guiTest::fitsScreenWithTheseButtons(m_frame, {m_area->button(AiControl_Next)}));
    guiTest::saveScreenPart(m_frame, "hastrove_fit_frame.png");

    guiTest::storeFramePlacement(kHastRoveRegKey, 3000, 100, 700, 600);
    AiFrame* placed = startAnother();
    EXPECT_TRUE(wxRect(0, 0, 1280, 1024).Contains(placed->GetRect()));
    AiRegKey key(kHastRoveRegKey);
    key.deleteValue("MainFrameMaximized");
}
