// lumVar's casting steps with the keyboard only, from the display's keyboard through GTK: the step commands' keys
// named in their tips, the buttons' mnemonics, F6 between the step pane and the control area.
#include "ai_panekeys.h"
#include "align/cy_setaligntab.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/tests/lv_frametest.h"
#include "gui_harness.h"
#include "gui_progress.h"
#include "model/cy_finsegment.h"
#include "model/cy_segstate.h"
#include "survey/cy_precastsurvey.h"
#include "survey/cy_precastsurvtab.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/prntbase.h>

#include <functional>
#include <vector>

#include <X11/keysym.h>

namespace {

class KeysTest : public LvFrameTest {
protected:
    void SetUp() override {
        LvFrameTest::SetUp();
        ASSERT_TRUE(openSample());
        ASSERT_TRUE(chooseFirstSequence());
        frame()->SetSize(1100, 800);
        frame()->Layout();
        guiTest::flushEvents();
    }
    void key(unsigned long keysym) { guiTest::keyboardChord(frame(), {keysym}); }
    void chord(std::initializer_list<unsigned long> keys) { guiTest::keyboardChord(frame(), keys); }
};

// Each step command's tip names its key, and the key (or the button's mnemonic) does what the button does: open
// the next step, cancel it, open it again and accept it.
TEST_F(KeysTest, StepCommandsByTheirKeysAndMnemonics) {
    AiControlArea* area = controlPane();
    const struct {
        int id;
        const char* label;
        const char* key;
    } buttons[] = {{AiControl_Next, "&Next", "(Ctrl+Shift+N)"},
                   {AiControl_Accept, "&Accept", "(Ctrl+Shift+A)"},
                   {AiControl_Cancel, "&Cancel", "(Ctrl+Shift+C)"},
                   {AiControl_Correct, "Co&rrect", "(Ctrl+Shift+R)"},
                   {AiControl_Clear, "C&lear", "(Ctrl+Shift+L)"}};
    for (const auto& b : buttons) {
        EXPECT_EQ(area->button(b.id)->GetLabel(), b.label);
        EXPECT_TRUE(area->button(b.id)->GetToolTipText().EndsWith(b.key)) << b.label;
    }

    FinSegment* segment = area->currentSegment();
    ASSERT_NE(segment, nullptr);
    const int stateBefore = segment->m_state;
    chord({XK_Control_L, XK_Shift_L, 'n'});
    ASSERT_TRUE(area->isStepOpen()) << "Ctrl+Shift+N is Next";
    chord({XK_Alt_L, 'c'});
    EXPECT_FALSE(area->isStepOpen()) << "Alt+C is Cancel";
    EXPECT_EQ(segment->m_state, stateBefore);

    chord({XK_Alt_L, 'n'});
    ASSERT_TRUE(area->isStepOpen()) << "Alt+N is Next";
    const int kind = area->openStepKind();
    chord({XK_Control_L, XK_Shift_L, 'a'});
    EXPECT_FALSE(area->isStepOpen()) << "Ctrl+Shift+A is Accept";
    EXPECT_EQ(segment->m_state, kind) << "the step was accepted";
}

// F6 takes the keys into the control area, Tab walks it in reading order past the step widget to Cancel, F6 goes
// to the step pane and back to where the focus was; a button that the step disables hands the focus on.
TEST_F(KeysTest, TabAndPaneKeysReachTheStepButtons) {
    AiControlArea* area = controlPane();
    chord({XK_Control_L, XK_Shift_L, 'n'});
    ASSERT_TRUE(area->isStepOpen());
    for (int i = 0; i < 2 && !aiIsInside(wxWindow::FindFocus(), area); ++i)
        key(XK_F6);
    ASSERT_TRUE(aiIsInside(wxWindow::FindFocus(), area));
    wxWindow* cancel = area->button(AiControl_Cancel);
    for (int i = 0; i < 12 && wxWindow::FindFocus() != cancel; ++i)
        key(XK_Tab);
    ASSERT_EQ(wxWindow::FindFocus(), cancel);
    key(XK_F6);
    EXPECT_FALSE(aiIsInside(wxWindow::FindFocus(), area)) << "F6 leaves the control area";
    key(XK_F6);
    EXPECT_EQ(wxWindow::FindFocus(), cancel) << "and comes back where it was";
    key(XK_Return);
    EXPECT_FALSE(area->isStepOpen()) << "Return on Cancel";
    EXPECT_EQ(wxWindow::FindFocus(), area->button(AiControl_Next)) << "the disabled Cancel hands the focus on";
}

} // namespace

namespace {

std::vector<wxPreviewFrame*> previewFrames() {
    std::vector<wxPreviewFrame*> frames;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* f = dynamic_cast<wxPreviewFrame*>(w))
            if (!f->IsBeingDeleted())
                frames.push_back(f);
    return frames;
}

// The print preview of the general pages, once it shows, closed as the user closes it.
void previewThenClose(AiFrame* frame, const std::function<void(wxPreviewFrame*)>& close) {
    ASSERT_TRUE(guiTest::chooseMenu(frame, AiFrameId_PreviewGeneral));
    wxPreviewFrame* preview = nullptr;
    for (int round = 0; round < 100 && !preview; ++round) {
        guiTest::flushEvents();
        const std::vector<wxPreviewFrame*> frames = previewFrames();
        if (frames.size() == 1 && frames[0]->IsShownOnScreen())
            preview = frames[0];
        else
            wxMilliSleep(10);
    }
    ASSERT_NE(preview, nullptr);
    close(preview);
    for (int round = 0; round < 100 && !previewFrames().empty(); ++round) {
        guiTest::flushEvents();
        wxMilliSleep(10);
    }
    ASSERT_TRUE(previewFrames().empty());
}

using guiTest::onAShownControl;

} // namespace

// After a pane is hidden, a project opened (with and without its progress window), a print preview or a step's
// report dialog closed, the focus is on a shown control of the frame: the step key and F6 work at once, no Tab
// first. Under a window manager, as on a desktop.
TEST_F(KeysTest, TheKeysGoToAShownControlAfterPanesDialogsPreviewsAndOpens) {
    guiTest::WindowManager manager;
    AiControlArea* area = controlPane();
    CYCumulData& model = frame()->model();
    // The focus in the General pane's first control, which the next step hides.
    const auto focusGeneralPane = [&] {
        frame()->showPane(0);
        wxWindow* first = aiFirstFocusable(frame()->pane(0));
        ASSERT_NE(first, nullptr);
        first->SetFocus();
        guiTest::flushEvents();
    };
    const struct {
        const char* name;
        std::function<void()> action;
    } cases[] = {
        {"File > Open Project",
         [&] {
             ASSERT_TRUE(openSample());
             ASSERT_TRUE(chooseFirstSequence());
         }},
        {"File > Open Project with its progress window",
         [&] {
             guiTest::ProgressRecorder progress(frame());
             ASSERT_TRUE(openSample());
             ASSERT_TRUE(chooseFirstSequence());
             EXPECT_FALSE(progress.seen().empty());
         }},
        {"print preview closed by its Close button",
         [&] { previewThenClose(frame(), [](wxPreviewFrame* p) { guiTest::pressButton(p, wxID_PREVIEW_CLOSE); }); }},
        {"print preview closed by Escape",
         [&] {
             previewThenClose(frame(), [&](wxPreviewFrame* p) {
                 // The preview is gone once the key went down.
                 guiTest::keyboardDown(p, XK_Escape);
                 guiTest::keyboardUp(frame(), XK_Escape);
             });
         }},
        {"print preview closed by Alt+F4",
         [&] {
             previewThenClose(frame(), [&](wxPreviewFrame* p) {
                 guiTest::keyboardDown(p, XK_Alt_L);
                 guiTest::keyboardDown(p, XK_F4);
                 guiTest::keyboardUp(frame(), XK_F4);
                 guiTest::keyboardUp(frame(), XK_Alt_L);
             });
         }},
        {"Ctrl+Shift+N hiding the pane with the focus",
         [&] {
             chord({XK_Control_L, XK_Shift_L, 'n'});
             ASSERT_TRUE(area->isStepOpen());
             EXPECT_TRUE(onAShownControl(frame()));
             chord({XK_Control_L, XK_Shift_L, 'c'});
             ASSERT_FALSE(area->isStepOpen()) << "Ctrl+Shift+C cancels at once";
         }},
        {"OK in the pre-cast survey's report",
         [&] {
             FinSegment* segment = area->currentSegment();
             ASSERT_NE(segment, nullptr);
             segment->m_state = FinSegState_AlignMould;
             segment->m_reqSurvPreCast = 1;
             area->updateCurrentSegment();
             chord({XK_Control_L, XK_Shift_L, 'n'});
             ASSERT_EQ(area->openStepKind(), FinSegState_PreCastSurvey);
             PreCastSurvTab* pane = frame()->preCastSurvTab();
             if (!pane->skipInput()) {
                 guiTest::pressButton(pane, CYPreCastId_SetIdeal);
                 pane->FindWindow(CYPreCastId_SetIdeal)->SetFocus();
                 guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                                     [&] { guiTest::pressButton(area, AiControl_Accept); });
             } else {
                 guiTest::pressButton(area, AiControl_Accept);
             }
             ASSERT_FALSE(area->isStepOpen());
             segment->m_state = FinSegState_AlignMould;
             segment->m_reqSurvPreCast = 0;
             area->updateCurrentSegment();
         }},
        {"Return in \"Select Casting Yard Mould\"",
         [&] {
             FinSegment* segment = model.m_slots[0];
             const int state = segment->m_state;
             segment->m_state = FinSegState_SettingOut;
             area->updateCurrentSegment();
             chord({XK_Control_L, XK_Shift_L, 'n'});
             ASSERT_EQ(area->openStepKind(), FinSegState_AlignMould);
             wxWindow* setMould = frame()->setAlignTab()->FindWindow(SetAlignTab_SetMould);
             ASSERT_TRUE(setMould && setMould->IsEnabled());
             setMould->SetFocus();
             guiTest::flushEvents();
             guiTest::driveModal({[](wxDialog& d) {
                                     guiTest::keyboardDown(&d, XK_Return);
                                     guiTest::keyboardUp(guiTest::hostFrame(), XK_Return);
                                 }},
                                 [&] { guiTest::pressButton(frame()->setAlignTab(), SetAlignTab_SetMould); });
             guiTest::flushEvents();
             chord({XK_Control_L, XK_Shift_L, 'c'});
             ASSERT_FALSE(area->isStepOpen()) << "Ctrl+Shift+C cancels at once";
             segment->m_state = state;
             area->updateCurrentSegment();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        focusGeneralPane();
        c.action();
        guiTest::flushEvents();
        EXPECT_TRUE(onAShownControl(frame()));
        // The step key at once.
        chord({XK_Control_L, XK_Shift_L, 'n'});
        EXPECT_TRUE(area->isStepOpen()) << "Ctrl+Shift+N";
        if (area->isStepOpen())
            guiTest::pressButton(area, AiControl_Cancel);
        // And F6 between the panes.
        guiTest::flushEvents();
        const bool inArea = aiIsInside(wxWindow::FindFocus(), area);
        key(XK_F6);
        EXPECT_NE(aiIsInside(wxWindow::FindFocus(), area), inArea) << "F6";
    }
    (void)model;
}
