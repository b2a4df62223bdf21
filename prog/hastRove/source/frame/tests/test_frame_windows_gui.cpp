// Every window of hastRove, opened from its commands on the sample project and checked for its keys (see
// vt_windowwalk.h): the menu bar and the buttons of the main frame's panes. The manual and the home page are
// recorded, not started.
#include "ai_prompt.h"
#include "dialogs/hr_help.h"
#include "frame/ai_frame.h"
#include "frame/tests/hr_frame_fixture.h"
#include "frame/tests/hr_frame_test_util.h"
#include "gui_harness.h"
#include "model/hr_data.h"
#include "model/hr_records.h"
#include "vt_layout_check.h"
#include "vt_windowwalk.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// On the sample, under a window manager from the start, as on a desktop.
class HRWindowsTest : public HRFrameFixture {
protected:
    bool opensSample() const override { return true; }
    void SetUp() override {
        m_manager = vtLayout::startWindowManager();
        HRFrameFixture::SetUp();
        m_launch = setHRLaunchFunction([this](HRLaunchKind, const wxString&) {
            ++m_launches;
            return true;
        });
    }
    void TearDown() override {
        setHRLaunchFunction(m_launch);
        HRFrameFixture::TearDown();
        m_manager.reset();
    }

    std::unique_ptr<guiTest::WindowManager> m_manager;
    HRLaunchFunction m_launch;
    int m_launches = 0;
};

TEST_F(HRWindowsTest, EveryWindowOpensWithItsKeysInPlaceAndGivesThemBack) {
    // A lumVar transfer file for the choosers of one, where the user types its name: lower case letters only.
    const std::string folder = "/tmp/vt-walk-" + std::to_string(getpid());
    fs::create_directories(folder);
    const std::string transfer = folder + "/golden.hrbt";
    fs::copy_file(testdataPath("assembly/golden.hrbt"), transfer, fs::copy_options::overwrite_existing);
    vtWalk::Walk walk(m_frame, {{"Exit", "ends the program"}});
    // The components of a transfer file are imported, added and updated through windows of their own.
    walk.answerFileChoosers([&transfer](const wxFileDialog& chooser) {
        return chooser.GetWildcard().Contains("hrbt") ? transfer : std::string();
    });
    // A project a command replaced (New, Open of another) is the sample again; one a command changed is saved, so
    // that the next command goes on without the question whether to save first (met once it is enough).
    walk.afterEach = [this] {
        if (m_frame->currentFile() == wxString(m_sample)) {
            if (m_frame->isModified() && m_frame->saveToFile(m_sample))
                m_frame->updateTitle(false, true);
            return;
        }
        AiPromptScript script(hrFailOnPrompt);
        if (m_frame->isModified())
            script.answer(AiPrompt_SaveClose, 5104);
        script.answerText(AiPrompt_File, m_sample.c_str());
        guiTest::chooseMenu(m_frame, AiFrameId_OpenProject);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(m_frame->currentFile(), wxString(m_sample));
    };
    std::vector<vtWalk::Command> commands = vtWalk::buttonCommands(m_frame, "pane");
    // The panes' buttons once more with the component past its setting out: the report shows its steps.
    commands.push_back({"the component's setting out done", [this] {
                            m_frame->data().getAssembleComponent()->State = HRState_SettingOut;
                            m_frame->refreshAfterModelChange();
                        }});
    const std::vector<vtWalk::Command> setOut = vtWalk::buttonCommands(m_frame, "pane, set out");
    commands.insert(commands.end(), setOut.begin(), setOut.end());
    const std::vector<vtWalk::Command> menus = vtWalk::menuBarCommands(m_frame);
    commands.insert(commands.end(), menus.begin(), menus.end());
    walk.runAll(commands);
    EXPECT_GE(walk.visited(), 20);
    fs::remove_all(folder);
}

} // namespace
