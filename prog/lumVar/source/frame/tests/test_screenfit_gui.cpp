// The largest dialogs of lumVar, opened through the real frame on the sample project, and the frame itself open
// within a 1280 x 1024 screen with their buttons reachable; a screenshot of each for a reviewer.
#include "ai_prompt.h"
#include "ai_regkey.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/ai_generaltab.h"
#include "frame/lv_settings.h"
#include "frame/tests/lv_frametest.h"
#include "gui_fit.h"
#include "gui_harness.h"
#include "model/cy_finsegment.h"
#include "model/cy_segstate.h"
#include "setup/ai_castyardtab.h"
#include "setup/cy_stepseqitems.h"
#include "survey/cy_precastsurvtab.h"
#include "views/mainglwidget.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Checks the dialog that is open, leaves a screenshot and closes it with the button.
std::vector<guiTest::Step> fitsThenPress(const char* shot, int button) {
    return {[shot](wxDialog& d) {
                EXPECT_TRUE(guiTest::fitsScreenWithButtons(&d)) << shot;
                guiTest::saveScreenPart(&d, shot);
            },
            [button](wxDialog& d) { guiTest::pressButton(&d, button); }};
}

// The buttons under the window whose labels are given, in window order.
void collectButtons(wxWindow* window, const std::vector<wxString>& labels, std::vector<wxWindow*>& found) {
    for (wxWindow* child : window->GetChildren()) {
        if (auto* button = dynamic_cast<wxButton*>(child))
            if (std::find(labels.begin(), labels.end(), button->GetLabel()) != labels.end())
                found.push_back(button);
        collectButtons(child, labels, found);
    }
}

class LvScreenFitTest : public LvFrameTest {
protected:
    void SetUp() override {
        LvFrameTest::SetUp();
        ASSERT_TRUE(openSample());
        ASSERT_TRUE(chooseFirstSequence());
    }
};

} // namespace

TEST_F(LvScreenFitTest, LargestDialogsOpenOnTheScreenWithTheirButtons) {
    AiPromptScript script(lvFailPrompt);
    AiControlArea* area = frame()->controlPane();
    CYCumulData& model = frame()->model();

    guiTest::driveModal(fitsThenPress("lumvar_fit_casting_sequence.png", wxID_CANCEL),
                        [&] { command(AiFrameId_CastingSequence); });

    frame()->showPane(kLvPaneCastYard);
    wxListCtrl* moulds = frame()->castYardTab()->list(AiCastYardList_Moulds);
    ASSERT_GT(moulds->GetItemCount(), 0);
    moulds->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    guiTest::driveModal(fitsThenPress("lumvar_fit_mould_setup.png", wxID_CANCEL),
                        [&] { frame()->castYardTab()->onCommand(AiCastYard_EditMould); });

    // The items of every segment: the joint table's Info button is reachable too.
    guiTest::driveModal({[](wxDialog& d) {
                             std::vector<wxWindow*> buttons;
                             collectButtons(&d, {"Info", "OK"}, buttons);
                             EXPECT_EQ(buttons.size(), 2u);
                             EXPECT_TRUE(guiTest::fitsScreenWithTheseButtons(&d, buttons));
                             guiTest::saveScreenPart(&d, "lumvar_fit_all_data.png");
                         },
                         [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                        [&] { guiTest::pressButton(area, AiControl_AllData); });

    // The first segment's steps up to its as-cast report.
    ASSERT_GE(model.m_slotCount, 2);
    FinSegment* first = model.m_slots[0];
    for (int step = 0; step < 8 && first->m_state < FinSegState_AsCast; ++step) {
        guiTest::pressButton(area, AiControl_Next);
        ASSERT_TRUE(area->isStepOpen()) << "step " << step;
        if (area->openStepKind() == FinSegState_AsCast)
            break;
        guiTest::pressButton(area, AiControl_Accept);
    }
    ASSERT_EQ(area->openStepKind(), FinSegState_AsCast);
    guiTest::pressButton(frame()->stepSeqItems(), kCyStepSeqSetIdealId);
    guiTest::driveModal(fitsThenPress("lumvar_fit_casting_report.png", wxID_CANCEL),
                        [&] { guiTest::pressButton(area, AiControl_Accept); });
    ASSERT_TRUE(area->isStepOpen());
    guiTest::pressButton(area, AiControl_Cancel);

    // The pre-cast survey of the second segment, aligned in its mould.
    FinSegment* second = model.m_slots[1];
    first->m_state = FinSegState_AsCast;
    second->m_state = FinSegState_AlignMould;
    area->updateCurrentSegment();
    guiTest::driveModal(fitsThenPress("lumvar_fit_precast_survey.png", wxID_CANCEL),
                        [&] { guiTest::pressButton(area, AiControl_PreCastAdd); });
    EXPECT_EQ(script.remaining(), 0);
}

TEST_F(LvScreenFitTest, AStoredPlaceBeyondTheScreenOpensInside) {
    // The running frame stores its own place when it closes.
    closeFrame();
    guiTest::storeFramePlacement(kLumVarRegKey, 3000, 100, 700, 600);
    AiFrame* placed = frame();
    EXPECT_TRUE(wxRect(0, 0, 1280, 1024).Contains(placed->GetRect()));
    EXPECT_EQ(placed->GetSize(), wxSize(500, 500)) << "the first-start size";
    closeFrame();
    AiRegKey key(kLumVarRegKey);
    key.deleteValue("MainFrameMaximized");
}

// The global view is the size of what the pane shows, so its fit shows the whole sample bridge there: at the
// first-start size and on a 1280 x 1024 screen.
TEST_F(LvScreenFitTest, TheGlobalViewShowsTheWholeBridgeWhereThePaneIsVisible) {
    const struct {
        const char* shot;
        wxSize size;
    } cases[] = {{"lumvar_global_view_first_start.png", wxSize(500, 500)},
                 {"lumvar_global_view_1280.png", wxSize(1280, 1024)}};
    frame()->showPane(0);
    AiGeneralTab* pane = frame()->generalTab();
    MainGlWidget* view = pane->glView();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        frame()->SetSize(wxRect(wxPoint(0, 0), c.size));
        frame()->Layout();
        guiTest::flushEvents();
        pane->Scroll(0, 0);
        const wxRect visible(pane->GetScreenPosition(), pane->GetClientSize());
        const wxRect canvas(view->GetScreenPosition(), view->GetClientSize());
        ASSERT_GT(canvas.width, 20);
        EXPECT_TRUE(visible.Contains(canvas))
            << "pane " << visible.x << "+" << visible.width << ", view " << canvas.x << "+" << canvas.width;

        view->fitAll();
        ASSERT_TRUE(view->renderFrame());
        const int w = canvas.width, h = canvas.height;
        std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        int left = w, right = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
                if (p[0] + p[1] + p[2] < 3 * 250) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        // The bridge, its longest extent fitted to the view's width, spans most of it.
        EXPECT_GT(right - left, w / 2) << left << ".." << right << " of " << w;
        view->Refresh();
        guiTest::flushEvents();
        guiTest::saveScreenshot(frame(), c.shot);
    }
}
