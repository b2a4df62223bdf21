// The fixture of lumVar's GUI tests over the main frame. The frame starts as the program starts it (first-start
// size, shown, its settings and dump queue in the temporary home of the test program), each test gets a folder of
// its own and no settings of earlier tests, and the frame is closed after the test. Menu bar commands go out as
// the user picks them; a project opens through File > Open with the file dialog answered through the prompt seam.
//
// The library that holds the fixture sets up the temporary home and GLUT once per program: a test program that
// links it starts neither itself.
#ifndef LUMVAR_TESTS_LV_FRAMETEST_H
#define LUMVAR_TESTS_LV_FRAMETEST_H

#include "frame/ai_frame.h"
#include "gui_harness.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>
#include <wx/weakref.h>

#include <functional>
#include <string>
#include <vector>

class AIStringList;
class AiControlArea;
class AiPromptScript;

class LvFrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The running frame, started with no arguments on first use.
    AiFrame* frame();
    // Starts the program's frame anew (a running one is closed first): a project or release test named in `args`
    // (the arguments after the program's name) is opened while the frame is hidden, then it shows.
    AiFrame* startFrame(const std::vector<std::string>& args = {});
    // Closes the frame now, so that its settings are written; the next frame() starts a new one.
    void closeFrame();

    // File > Open with `path` answered to the file dialog; a modified project is not saved first (the question is
    // answered "No"). True when the project opened and is the frame's file.
    bool openProject(const std::string& path);
    // The test's copy of the sample project (made on first use), opened through File > Open.
    bool openSample();
    // File > New Project through every step of the wizard (transfer file, all casting sequences, casting yard,
    // settings), each step checked done, then OK. The caller's prompt script answers the file dialogs: the transfer
    // file, the yard and the project to save. `beforeOk` (when given) sees the wizard before OK.
    void newProjectThroughWizard(const std::function<void(wxDialog&)>& beforeOk = nullptr);
    // The first casting sequence chosen in the control area, as the panes need it; false when the project has none.
    bool chooseFirstSequence();
    // A command of the frame's menu bar, as the user picks it: a missing or greyed-out entry fails the test and
    // sends nothing (false).
    bool command(int id);
    // The pane shown in the pane area, laid out.
    wxWindow* showPane(int index);

    CYCumulData& model() { return frame()->model(); }
    AiControlArea* controlPane() { return frame()->controlPane(); }
    // The project's history as text.
    std::string history();
    // The test's copy of the sample project, made on first use.
    const std::string& sampleCopy();
    // The project that `make` builds, written as `name` into the test's folder; its path.
    std::string writeProject(const std::string& name, const std::function<void(CYCumulData&)>& make);
    // A file of the test's folder.
    std::string path(const std::string& name) const { return m_folder + "/" + name; }

    // The size given to the frame after it started (as a user sizes it); empty: the first-start size.
    wxSize m_startSize;
    // The frame stays hidden once started (the program shows it): for tests of the frame as it is made.
    bool m_hiddenAtStart = false;
    // The test's own folder in the temporary home.
    std::string m_folder;

private:
    // Null once the frame closed, also when it closed itself (Close, the release-test engine's quit).
    wxWeakRef<AiFrame> m_frame;
    std::string m_sample;
};

// The temporary home of the test program (settings, data, test folders).
const std::string& lvTestHome();
// A file of the shared test data.
std::string lvTestdata(const std::string& name);
// A prompt that the script did not expect fails the test.
void lvFailPrompt(const char* text);
// The last line of a prompt script's record (shown(), captions()); empty when there is none.
std::string lvLastLine(const AIStringList& lines);
// The last prompt the script met told that saving `what` ("the project", "the casting yard" ...) to `target`
// failed: caption "Error writing data!", the text begins with "Unable to save <what> to '<target>'!".
void lvExpectSaveFailure(const AiPromptScript& script, const std::string& what, const std::string& target);
// Runs `action` on the next modal dialog, once it runs its loop (a dialog that a button of another opens).
void lvInNextModal(const std::function<void(wxDialog&)>& action);

#endif
