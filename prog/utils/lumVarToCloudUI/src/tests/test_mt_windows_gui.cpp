// Every window of minTorp, opened from its commands on the sample project and checked for its keys (see
// vt_windowwalk.h): the menu bar, the buttons of both panes and a double click on an item's row.
#include "ai_pathtext.h"
#include "ai_prompt.h"
#include "mt_frame.h"
#include "tests/mt_frame_fixture.h"
#include "vt_layout_check.h"
#include "vt_windowwalk.h"

#include <gtest/gtest.h>
#include <wx/grid.h>

#include <memory>

namespace {

using namespace mtTest;

// Under a window manager from the start, as on a desktop.
class MinTorpWindowsTest : public FrameFixture {
protected:
    void SetUp() override {
        m_manager = vtLayout::startWindowManager();
        FrameFixture::SetUp();
    }
    void TearDown() override {
        FrameFixture::TearDown();
        m_manager.reset();
    }
    std::unique_ptr<guiTest::WindowManager> m_manager;
};

TEST_F(MinTorpWindowsTest, EveryWindowOpensWithItsKeysInPlaceAndGivesThemBack) {
    openSample();
    // The items evaluated, as a user has them before looking into one.
    runDialog(MtButton_Evaluate, {pressOk});
    Lv2ItemGrid* items = m_frame->itemGrid();
    ASSERT_GT(items->GetNumberRows(), 0);

    vtWalk::Walk walk(m_frame, {{"Exit", "ends the program"}});
    // A command that replaced the project (New, Open of another) leaves the sample open again for the next.
    walk.afterEach = [this] {
        if (aiPathBytes(m_frame->projectPath()).text() == m_sample && m_frame->itemGrid()->GetNumberRows() > 0)
            return;
        AiPromptScript script(failTest);
        if (m_frame->isChanged())
            script.answer(AiPrompt_SaveClose, 5104);
        script.answerText(AiPrompt_File, m_sample.c_str());
        chooseMenu(MtFrame_Open);
        EXPECT_EQ(script.remaining(), 0);
    };
    std::vector<vtWalk::Command> commands = vtWalk::buttonCommands(m_frame->itemPane(), "items");
    const std::vector<vtWalk::Command> results = vtWalk::buttonCommands(m_frame->resultPane(), "results");
    commands.insert(commands.end(), results.begin(), results.end());
    commands.push_back({"items > double click on the first row",
                        [this] { guiTest::doubleClickGridCell(m_frame->itemGrid(), 0, 1); },
                        [this]() -> wxWindow* { return m_frame->itemGrid()->GetGridWindow(); }});
    const std::vector<vtWalk::Command> menus = vtWalk::menuBarCommands(m_frame);
    commands.insert(commands.end(), menus.begin(), menus.end());
    walk.runAll(commands);
    EXPECT_GE(walk.visited(), 8);
}

} // namespace
