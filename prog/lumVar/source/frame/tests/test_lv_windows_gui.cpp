// Every window of lumVar, opened from its commands on the sample project and checked for its keys (see
// vt_windowwalk.h): the menu bar, the buttons of the casting yard's pane (a row of each of its lists selected, as the
// edit buttons want one) and those of the control area.
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/tests/lv_frametest.h"
#include "gui_harness.h"
#include "setup/ai_castyardtab.h"
#include "vt_layout_check.h"
#include "vt_windowwalk.h"

#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include <memory>
#include <vector>

namespace {

// Under a window manager from the start, as on a desktop.
class LvWindowsTest : public LvFrameTest {
protected:
    void SetUp() override {
        LvFrameTest::SetUp();
        m_manager = vtLayout::startWindowManager();
    }
    void TearDown() override {
        LvFrameTest::TearDown();
        m_manager.reset();
    }

    // The casting yard's pane shown with the first row of each of its lists selected.
    AiCastYardTab* castYardWithRows() {
        frame()->showPane(kLvPaneCastYard);
        AiCastYardTab* yard = frame()->castYardTab();
        for (int id = AiCastYardList_Moulds; id <= AiCastYardList_Teams; ++id)
            if (wxListCtrl* rows = yard->list(id))
                if (rows->GetItemCount() > 0)
                    rows->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        guiTest::flushEvents();
        return yard;
    }

    std::unique_ptr<guiTest::WindowManager> m_manager;
};

TEST_F(LvWindowsTest, EveryWindowOpensWithItsKeysInPlaceAndGivesThemBack) {
    ASSERT_TRUE(openSample());
    ASSERT_TRUE(chooseFirstSequence());
    vtWalk::Walk walk(frame(),
                      {{"Exit", "ends the program"},
                       {"Print General", "sends the printout to a printer, through the toolkit's print dialog"},
                       {"Print CastInfo", "sends the printout to a printer, through the toolkit's print dialog"}});
    // A step a button opened is cancelled, and a project a command replaced (New, Open) is the sample again.
    walk.afterEach = [this] {
        AiControlArea* area = controlPane();
        if (area->isStepOpen())
            guiTest::pressButton(area, AiControl_Cancel);
        if (frame()->currentFile() != wxString(sampleCopy().c_str(), *wxConvFileName) || !model().m_currentBridge) {
            EXPECT_TRUE(openSample());
            EXPECT_TRUE(chooseFirstSequence());
        }
    };
    std::vector<vtWalk::Command> commands;
    for (vtWalk::Command c : vtWalk::buttonCommands(castYardWithRows(), "casting yard")) {
        const std::function<wxWindow*()> control = c.control;
        c.control = [this, control] {
            castYardWithRows();
            return control();
        };
        commands.push_back(c);
    }
    const std::vector<vtWalk::Command> control = vtWalk::buttonCommands(controlPane(), "control area");
    commands.insert(commands.end(), control.begin(), control.end());
    const std::vector<vtWalk::Command> menus = vtWalk::menuBarCommands(frame());
    commands.insert(commands.end(), menus.begin(), menus.end());
    walk.runAll(commands);
    EXPECT_GE(walk.visited(), 30);
}

} // namespace
