// hastRove's keys from the display's keyboard through GTK, under a window manager as on a desktop: after a start, an
// open, a cancelled file dialog or a dialog, the focus is on a shown control of the frame and F6 works at once; a
// dialog opens with the keys in its first field.
#include "ai_panekeys.h"
#include "ai_prompt.h"
#include "ai_remotewindow.h"
#include "dialogs/hr_setoutdialog.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/tests/hr_frame_fixture.h"
#include "gui_harness.h"
#include "model/hr_data.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/textentry.h>
#include <wx/utils.h>

#include <functional>

#include <X11/keysym.h>

namespace {

class HRKeysTest : public HRFrameFixture {
protected:
    bool opensSample() const override { return true; }

    AiControlArea* area() { return dynamic_cast<AiControlArea*>(m_frame->data().ControlArea); }
    void key(unsigned long keysym) { guiTest::keyboardChord(m_frame, {keysym}); }
    // The window manager makes the frame the active window in its own time: after a start, after a dialog closed.
    void waitUntilActive() { ASSERT_TRUE(guiTest::becomesActive(m_frame)); }
    // A dialog's key: down in the dialog, up in the frame, which is there whether the dialog closed or not.
    void keyInDialog(wxDialog& d, unsigned long keysym) {
        guiTest::keyboardDown(&d, keysym);
        guiTest::keyboardUp(m_frame, keysym);
    }
};

using guiTest::onAShownControl;

} // namespace

// In the order a user meets them, each case after the one before: the focus lands on a shown control, and F6 moves
// it between the pane and the control area at once, no Tab or click first.
TEST_F(HRKeysTest, TheKeysGoToAShownControlAfterStartsOpensAndDialogs) {
    guiTest::WindowManager manager;
    const struct {
        const char* name;
        std::function<void()> action;
    } cases[] = {
        {"a start with a project",
         [&] {
             restart(m_sample);
             waitUntilActive();
         }},
        {"File > Open Project", [&] { openSample(); }},
        {"File > Open Project cancelled",
         [&] {
             AiPromptScript script(hrFailOnPrompt);
             script.answer(AiPrompt_File, 5101);
             ASSERT_TRUE(command(AiFrameId_OpenProject));
         }},
        {"File > Save dxf cancelled",
         [&] {
             AiPromptScript script(hrFailOnPrompt);
             script.answer(AiPrompt_File, 5101);
             ASSERT_TRUE(command(AiFrameId_SaveDxf));
         }},
        {"About closed with Return",
         [&] {
             guiTest::driveModal({[&](wxDialog& d) { keyInDialog(d, XK_Return); }}, [&] { command(AiFrameId_About); });
         }},
        {"a message box closed with Escape",
         [&] {
             guiTest::driveModal({[&](wxDialog& d) { keyInDialog(d, XK_Escape); }},
                                 [&] { command(AiFrameId_ReleaseInfo); });
         }},
        {"AutoSave settings closed with OK",
         [&] {
             guiTest::driveModal(
                 {[](wxDialog& d) { dynamic_cast<AiRemoteWindowBase&>(d).setIntValue("ASMinutes_Text", 3); },
                  hrPress(wxID_OK)},
                 [&] { command(AiFrameId_AutoSaveSettings); });
         }},
        {"AutoSave settings cancelled",
         [&] { guiTest::driveModal({hrPress(wxID_CANCEL)}, [&] { command(AiFrameId_AutoSaveSettings); }); }},
        {"an autosave",
         [&] {
             const std::string backup = m_folder + "/sample.hrbak";
             m_frame->setModified();
             m_frame->autoSaveTimer().Notify();
             EXPECT_TRUE(wxFileExists(wxString::FromUTF8(backup)));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.action();
        guiTest::flushEvents();
        ASSERT_NE(area(), nullptr);
        EXPECT_TRUE(onAShownControl(m_frame));
        const bool inArea = aiIsInside(wxWindow::FindFocus(), area());
        key(XK_F6);
        EXPECT_TRUE(onAShownControl(m_frame));
        EXPECT_NE(aiIsInside(wxWindow::FindFocus(), area()), inArea) << "F6";
    }
}

// Next on a component ready to be set out opens "Set Out" with the keys in its day: a "5" typed at once lands there.
TEST_F(HRKeysTest, SetOutOpensWithTheKeysInItsFirstField) {
    guiTest::WindowManager manager;
    ASSERT_EQ(m_frame->data().componentAt(0)->State, HRState_ConfJoint);
    waitUntilActive();
    wxString typed;
    bool setOut = false;
    guiTest::driveModal({[&](wxDialog& d) {
                            setOut = dynamic_cast<HrvSetOutDialog*>(&d) != nullptr;
                            guiTest::flushEvents();
                            guiTest::keyboardType(&d, "5");
                            wxWindow* focus = wxWindow::FindFocus();
                            if (auto* text = dynamic_cast<wxTextEntry*>(focus))
                                typed = text->GetValue();
                            int day = 0;
                            if (setOut)
                                EXPECT_TRUE(static_cast<HrvSetOutDialog&>(d).getIntValue("HRSetOutDay_Name", &day));
                            EXPECT_EQ(day % 10, 5) << "the day field";
                            guiTest::pressButton(&d, wxID_CANCEL);
                        }},
                        [&] { guiTest::pressButton(area(), AiControl_Next); });
    EXPECT_TRUE(setOut);
    EXPECT_TRUE(typed.EndsWith("5")) << typed.utf8_str();
}
