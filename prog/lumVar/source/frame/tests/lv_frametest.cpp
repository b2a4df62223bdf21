/*
 * Supports the tests that drive lumVar's real main frame. A global environment sets up the
 * temporary home first; the fixture then gives each test its own folder and an empty configuration
 * and creates the frame on first use. Dialogs are handled either by a prompt script whose answers
 * are queued beforehand or by actions that run inside the modal loop, so both must be prepared
 * before the command that opens the dialog.
 */
#include "frame/tests/lv_frametest.h"

#include "ai_pathtext.h"
#include "ai_prompt.h"
#include "align/cy_setcastseqdialog.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_newprojectdialog.h"
#include "frame/lv_startargs.h"
#include "model/ai_history.h"
#include "model/cy_lvbfile.h"
#include "model/tests/cy_project_fixture.h"
#include "vt_test_files.h"

#include <GL/freeglut.h>
#include <wx/app.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Empty until the environment's SetUp has run, so paths may not be built from it during static
// initialisation.
std::string s_home;

// Settings and data of the test program live in a temporary home, removed after the last test, so that a run
// never reads or changes the user's; GLUT starts once, as the program starts it, for the views' fonts.
class LvTestHome : public ::testing::Environment {
public:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/lumvar_gui_XXXXXX";
        s_home = mkdtemp(pattern);
        setenv("XDG_CONFIG_HOME", (s_home + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (s_home + "/data").c_str(), 1);
        fs::create_directories(s_home + "/data");
        int argc = 1;
        char name[] = "lumVar";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
    }
    void TearDown() override { fs::remove_all(s_home); }
};
::testing::Environment* const s_environment = ::testing::AddGlobalTestEnvironment(new LvTestHome);

} // namespace

const std::string& lvTestHome() {
    return s_home;
}

std::string lvTestdata(const std::string& name) {
    const char* root = std::getenv("VT_TESTDATA");
    return std::string(root ? root : "testdata") + "/" + name;
}

// Records a failure without ending the test, so the remaining steps still run.
void lvFailPrompt(const char* text) {
    ADD_FAILURE() << "prompt script: " << text;
}

std::string lvLastLine(const AIStringList& lines) {
    return lines.tail ? lines.tail->text.text() : "";
}

void lvExpectSaveFailure(const AiPromptScript& script, const std::string& what, const std::string& target) {
    EXPECT_EQ(lvLastLine(script.captions()), "Error writing data!");
    const std::string shown = lvLastLine(script.shown());
    // Searching backwards from position 0 makes this a prefix test: a reason after the fixed text
    // is allowed.
    EXPECT_EQ(shown.rfind("Unable to save " + what + " to '" + target + "'!", 0), 0u) << shown;
}

// Call it before the step that opens the dialog: that step blocks in the modal loop, which then
// runs the queued call. The action is captured by value because it outlives this function's
// return.
void lvInNextModal(const std::function<void(wxDialog&)>& action) {
    wxTheApp->CallAfter([action]() {
        wxDialog* dialog = guiTest::currentModal();
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog opened";
            return;
        }
        action(*dialog);
    });
}

void LvFrameTest::SetUp() {
    // Settings saved by the previous test would otherwise be read by this one's frame.
    fs::remove_all(lvTestHome() + "/config");
    m_folder = lvTestHome() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(m_folder);
}

void LvFrameTest::TearDown() {
    if (m_frame)
        m_frame->Destroy();
    // Destroy only queues the deletion of a top-level window; handling the pending events carries
    // it out before the next test.
    guiTest::flushEvents();
}

AiFrame* LvFrameTest::frame() {
    return m_frame ? m_frame.get() : startFrame();
}

// Replaces a frame that is already open. The arguments are handled before the frame is shown, and
// a start size is applied only when the test has set one.
AiFrame* LvFrameTest::startFrame(const std::vector<std::string>& args) {
    closeFrame();
    // What the application does at start.
    const LVStartArgs start = lvParseStartArgs(args);
    m_frame = new AiFrame(lvStartTitle(), start.releaseTest);
    if (start.releaseTest)
        m_frame->startReleaseTest(aiPathText(start.rteProject.c_str()), aiPathText(start.rteParameters.c_str()));
    else if (!start.project.empty())
        m_frame->openFromCommandLine(aiPathText(start.project.c_str()));
    if (!m_hiddenAtStart)
        m_frame->Show(true);
    if (m_startSize != wxSize())
        m_frame->SetSize(wxRect(wxPoint(0, 0), m_startSize));
    return m_frame.get();
}

void LvFrameTest::closeFrame() {
    if (!m_frame)
        return;
    // Deleted at once, unlike in TearDown, so the old frame is gone before startFrame builds the
    // next.
    delete m_frame.get();
    guiTest::flushEvents();
}

bool LvFrameTest::openProject(const std::string& path) {
    AiFrame* f = frame();
    AiPromptScript script(lvFailPrompt);
    // A modified project asks about saving before the file prompt appears, so that answer is
    // queued first.
    if (f->fileState().modified())
        script.answer(AiPrompt_SaveClose, 5104);
    script.answerText(AiPrompt_File, path.c_str());
    if (!command(AiFrameId_OpenProject))
        return false;
    // An answer left over means that an expected prompt never came.
    EXPECT_EQ(script.remaining(), 0) << path;
    return f->currentFile() == wxString(path.c_str(), *wxConvFileName) && !f->fileState().modified();
}

bool LvFrameTest::openSample() {
    return openProject(sampleCopy());
}

void LvFrameTest::newProjectThroughWizard(const std::function<void(wxDialog&)>& beforeOk) {
    // The actions run one after another on the open wizard. The casting-sequence and settings
    // steps open a dialog of their own, so its handler is queued before the button is pressed.
    guiTest::driveModal({
                            [](wxDialog& d) { guiTest::pressButton(&d, NewProjectStep_Transfer); },
                            [](wxDialog& d) {
                                lvInNextModal([](wxDialog& c) {
                                    guiTest::pressButton(&c, CYSetCastSeq_AddAll);
                                    guiTest::pressButton(&c, wxID_OK);
                                });
                                guiTest::pressButton(&d, NewProjectStep_CastSeq);
                            },
                            [](wxDialog& d) { guiTest::pressButton(&d, NewProjectStep_CastYard); },
                            [](wxDialog& d) {
                                lvInNextModal([](wxDialog& o) { guiTest::pressButton(&o, wxID_OK); });
                                guiTest::pressButton(&d, NewProjectStep_Settings);
                            },
                            [beforeOk](wxDialog& d) {
                                // The cast relies on the command below opening this wizard and on
                                // the nested dialogs being closed by now.
                                auto& wizard = static_cast<NewProjectDialog&>(d);
                                for (int row = 0; row < kNewProjectStepCount; ++row)
                                    EXPECT_EQ(wizard.stepState(row), NewProjectStep_Done) << row;
                                // Runs with all steps done and the wizard still open, the last
                                // chance to look at it or change it.
                                if (beforeOk)
                                    beforeOk(d);
                            },
                            [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); },
                        },
                        [this]() { command(AiFrameId_NewProject); });
}

bool LvFrameTest::chooseFirstSequence() {
    frame()->controlPane()->selectCastSeq(nullptr);
    return frame()->model().m_currentBridge != nullptr;
}

bool LvFrameTest::command(int id) {
    return guiTest::chooseMenu(frame(), id);
}

wxWindow* LvFrameTest::showPane(int index) {
    frame()->showPane(index);
    guiTest::flushEvents();
    return frame()->pane(index);
}

std::string LvFrameTest::history() {
    return model().m_history->text().text();
}

// Tests work on a copy, so saving leaves the shared test data alone. It is made once per fixture
// object: a later call returns the same file with whatever the test has written to it.
const std::string& LvFrameTest::sampleCopy() {
    if (m_sample.empty()) {
        m_sample = path("sample.lvb");
        fs::copy_file(lvTestdata("lumvar/sample.lvb"), m_sample, fs::copy_options::overwrite_existing);
    }
    return m_sample;
}

std::string LvFrameTest::writeProject(const std::string& name, const std::function<void(CYCumulData&)>& make) {
    const std::string file = path(name);
    CYCumulData made;
    CYTestHistory history;
    // Attached before make runs, so make already finds a history in the data.
    made.m_history = &history;
    make(made);
    AIString error;
    // A failed save marks the test as failed, but the path is still returned.
    EXPECT_TRUE(cySaveProjectFile(made, file.c_str(), error)) << error.text();
    return file;
}
