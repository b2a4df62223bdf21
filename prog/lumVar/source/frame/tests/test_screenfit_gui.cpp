// The largest dialogs of lumVar, opened through the real frame on the sample project, and the frame itself open
// within a 1280 x 1024 screen with their buttons reachable; a screenshot of each for a reviewer.
#include "ai_castyardtab.h"
#include "ai_controlarea.h"
#include "ai_frame.h"
#include "ai_prompt.h"
#include "ai_regkey.h"
#include "cy_finsegment.h"
#include "cy_precastsurvtab.h"
#include "cy_segstate.h"
#include "cy_stepseqitems.h"
#include "gui_fit.h"
#include "gui_harness.h"
#include "lv_settings.h"

#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

void failPrompt(const char* text) {
    ADD_FAILURE() << "prompt script: " << text;
}

std::string sampleProject() {
    const char* root = std::getenv("VT_TESTDATA");
    return std::string(root ? root : "testdata") + "/lumvar/sample.lvb";
}

// Checks the dialog that is open, leaves a screenshot and closes it with the button.
std::vector<guiTest::Step> fitsThenPress(const char* shot, int button) {
    return {[shot](wxDialog& d) {
                EXPECT_TRUE(guiTest::fitsScreenWithButtons(&d)) << shot;
                guiTest::saveScreenPart(&d, shot);
            },
            [button](wxDialog& d) { guiTest::pressButton(&d, button); }};
}

class LvScreenFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_frame = new AiFrame(lvStartTitle(), false);
        ASSERT_TRUE(m_frame->openFromFile(sampleProject()));
        m_frame->Show();
        m_frame->controlPane()->selectCastSeq(nullptr);
    }
    void TearDown() override {
        m_frame->Destroy();
        guiTest::flushEvents();
    }
    void command(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(event);
    }

    AiFrame* m_frame = nullptr;
};

} // namespace

TEST_F(LvScreenFitTest, LargestDialogsOpenOnTheScreenWithTheirButtons) {
    AiPromptScript script(failPrompt);
    AiControlArea* area = m_frame->controlPane();
    CYCumulData& model = m_frame->model();

    guiTest::driveModal(fitsThenPress("lumvar_fit_casting_sequence.png", wxID_CANCEL),
                        [&] { command(AiFrameId_CastingSequence); });

    m_frame->showPane(kLvPaneCastYard);
    wxListCtrl* moulds = m_frame->castYardTab()->list(AiCastYardList_Moulds);
    ASSERT_GT(moulds->GetItemCount(), 0);
    moulds->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    guiTest::driveModal(fitsThenPress("lumvar_fit_mould_setup.png", wxID_CANCEL),
                        [&] { m_frame->castYardTab()->onCommand(AiCastYard_EditMould); });

    guiTest::driveModal(fitsThenPress("lumvar_fit_all_data.png", wxID_OK),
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
    guiTest::pressButton(m_frame->stepSeqItems(), kCyStepSeqSetIdealId);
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
    guiTest::storeFramePlacement(kLumVarRegKey, 3000, 100, 700, 600);
    AiFrame* placed = new AiFrame(lvStartTitle(), false);
    EXPECT_TRUE(wxRect(0, 0, 1280, 1024).Contains(placed->GetRect()));
    EXPECT_EQ(placed->GetSize(), wxSize(500, 500)) << "the first-start size";
    placed->Destroy();
    AiRegKey key(kLumVarRegKey);
    key.deleteValue("MainFrameMaximized");
}
