// lumVar's casting steps with the keyboard only, from the display's keyboard through GTK: the step commands' keys
// named in their tips, the buttons' mnemonics, F6 between the step pane and the control area.
#include "ai_panekeys.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/tests/lv_frametest.h"
#include "gui_harness.h"
#include "model/cy_finsegment.h"

#include <gtest/gtest.h>
#include <wx/button.h>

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
