// minTorp's main window for the GUI tests, started as the program starts it. The test program runs from the
// repository root, as run.sh starts the program, so that the sample's input paths resolve; its settings live in a
// temporary folder, fresh for each test. Each test has a folder of its own with a copy of the sample project.
#ifndef MINTORP_TESTS_MT_FRAME_FIXTURE_H
#define MINTORP_TESTS_MT_FRAME_FIXTURE_H

#include "gui_harness.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class AiFrame;
class AiRemoteWindowBase;

namespace mtTest {

// The repository root.
const std::string& repoRoot();
using vtTest::fileBytes;
// Column labels, then a line per row; "|" after each text.
std::string gridText(wxGrid* grid);
// A prompt script's fault fails the running test.
void failTest(const char* text);

// Steps of the frame's dialogs.
AiRemoteWindowBase* remote(wxDialog& d);
void pressOk(wxDialog& d);
void pressCancel(wxDialog& d);
// Every check box of the dialog clicked into the state.
void setEveryCheckBox(wxDialog& d, bool ticked);

// The first child window of the type, depth first.
template <class T> T* findChild(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        if (T* found = dynamic_cast<T*>(child))
            return found;
        if (T* found = findChild<T>(child))
            return found;
    }
    return nullptr;
}

class FrameFixture : public ::testing::Test {
protected:
    // Fresh settings, the test's folder with the sample's copy, and the program started.
    void SetUp() override;
    // Closes the frame (see closeFrame) when the test left it open.
    void TearDown() override;

    // Starts the program again, with the project named on its command line (the file system's bytes; none when
    // empty); the settings of an earlier run are kept.
    void startFrame(const std::string& commandLine = std::string());
    // File > Exit, the save question of a changed project answered "No"; the frame is gone after.
    void closeFrame();
    // File > Open Project with the file dialog answered with the path (bytes); an unchanged project is replaced
    // without a question.
    void openProject(const std::string& path);
    void openSample() { openProject(m_sample); }
    // A command of the menu bar as the user picks it; a missing or greyed-out entry fails the test.
    bool chooseMenu(int id);
    // Presses one of the frame's buttons; the steps drive its dialog.
    void runDialog(int button, const std::vector<guiTest::Step>& steps);
    std::string logText() const;

    AiFrame* m_frame = nullptr;
    std::string m_folder;
    std::string m_sample;
};

} // namespace mtTest

#endif
