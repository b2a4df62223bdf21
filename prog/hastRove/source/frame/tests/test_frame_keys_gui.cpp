// hastRove's keys from the display's keyboard through GTK, under a window manager as on a desktop: after a start, an
// open, a cancelled file dialog or a dialog, the focus is on a shown control of the frame and F6 works at once; a
// dialog opens with the keys in its first field.
#include "ai_panekeys.h"
#include "ai_prompt.h"
#include "ai_remotewindow.h"
#include "dialogs/hr_builddialog.h"
#include "dialogs/hr_constructdialog.h"
#include "dialogs/hr_setoutdialog.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/tests/hr_controlarea_fixture.h"
#include "frame/tests/hr_frame_fixture.h"
#include "gui_harness.h"
#include "model/hr_data.h"

#include <gtest/gtest.h>
#include <wx/button.h>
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
    // Started under the window manager, which gives a new window the keys; one that was there before it may keep none.
    restart(m_sample);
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

namespace {

// The control area's steps on the sample's first component, brought forward through the model, under a window
// manager as on a desktop.
class HRStepKeysTest : public HRControlAreaFixture {
protected:
    // Next, with the steps driving the dialog it opens.
    void next(const std::vector<guiTest::Step>& steps) {
        m_area->updateAll();
        guiTest::driveModal(steps, [&] { m_area->onCommand(AiControl_Next); });
    }
};

wxButton* buttonLabelled(wxWindow* window, const wxString& label) {
    for (wxWindow* child : window->GetChildren()) {
        wxButton* button = dynamic_cast<wxButton*>(child);
        if (button && button->GetLabelText() == label)
            return button;
        if (wxButton* inner = buttonLabelled(child, label))
            return inner;
    }
    return nullptr;
}

} // namespace

// Resize in the construction sequence clicked, its number of stages dialog closed with Return, with Escape or by its
// close box: the keys are back on Resize.
TEST_F(HRStepKeysTest, TheStagesDialogGivesTheKeysBackToResize) {
    guiTest::WindowManager manager;
    bringToSettingOut();
    const struct {
        const char* name;
        guiTest::Step close;
        int rows;
    } cases[] = {
        {"4 and Return",
         [](wxDialog& stages) {
             guiTest::keyboardType(&stages, "4");
             guiTest::keyboardDown(&stages, XK_Return);
             guiTest::keyboardUp(guiTest::hostFrame(), XK_Return);
         },
         4},
        {"Escape",
         [](wxDialog& stages) {
             guiTest::keyboardDown(&stages, XK_Escape);
             guiTest::keyboardUp(guiTest::hostFrame(), XK_Escape);
         },
         -1},
        {"close box", [](wxDialog& stages) { guiTest::sendWindowManagerClose(&stages); }, -1},
        {"OK",
         [](wxDialog& stages) {
             guiTest::setText(dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus()), "6");
             guiTest::pressButton(&stages, wxID_OK);
         },
         6},
    };
    next({[&](wxDialog& d) {
              ASSERT_NE(dynamic_cast<HrvConstructDialog*>(&d), nullptr);
              wxGrid* grid = static_cast<HrvConstructDialog&>(d).editorGrid();
              wxButton* resize = buttonLabelled(&d, "Resize");
              ASSERT_NE(resize, nullptr);
              for (const auto& c : cases) {
                  SCOPED_TRACE(c.name);
                  const int before = grid->GetNumberRows();
                  guiTest::flushEvents();
                  guiTest::driveModal({[&](wxDialog& stages) {
                                          guiTest::flushEvents();
                                          guiTest::setText(dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus()), "");
                                          c.close(stages);
                                      }},
                                      [&] {
                                          // A click gives the button the keys, as GTK does.
                                          resize->SetFocus();
                                          guiTest::pressButton(&d, HRConstruct_Resize);
                                      });
                  guiTest::flushEvents();
                  EXPECT_EQ(grid->GetNumberRows(), c.rows < 0 ? before : c.rows);
                  EXPECT_EQ(wxWindow::FindFocus(), resize) << "the keys are back on Resize";
              }
          },
          hrPress(wxID_CANCEL)});
}

// Tab out of the as-built survey's table goes on to the next input, never to the sketch, which shows no focus;
// Shift+Tab back into it and out again at its start goes to the input before it, past the information line.
TEST_F(HRStepKeysTest, TabOutOfTheSurveyTableGoesToTheNextInput) {
    guiTest::WindowManager manager;
    bringToConstrSeq();
    next({[&](wxDialog& d) {
              HrvBuildDialog& survey = static_cast<HrvBuildDialog&>(d);
              ASSERT_NE(dynamic_cast<HrvBuildDialog*>(&d), nullptr);
              wxGrid* grid = survey.page(0)->grid();
              guiTest::flushEvents();
              grid->SetFocus();
              grid->SetGridCursor(0, grid->GetNumberCols() - 1);
              guiTest::flushEvents();
              guiTest::keyboardChord(grid, {XK_Tab});
              wxWindow* focus = wxWindow::FindFocus();
              EXPECT_FALSE(aiIsInside(focus, survey.sketch())) << "the sketch shows no focus";
              EXPECT_NE(dynamic_cast<wxButton*>(focus), nullptr) << "the dialog's buttons come next";
              grid->SetFocus();
              grid->SetGridCursor(0, 0);
              guiTest::flushEvents();
              guiTest::keyboardChord(grid, {XK_Shift_L, XK_Tab});
              EXPECT_EQ(wxWindow::FindFocus(), survey.page(0)->FindWindow(HRBuild_Fit)) << "the input before the table";
          },
          hrPress(wxID_CANCEL)});
}
