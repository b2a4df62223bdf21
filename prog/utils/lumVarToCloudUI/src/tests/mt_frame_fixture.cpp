/*
 * Puts a real main window under gtest and drives it by menu commands, button presses and scripted
 * answers to its prompts. A global environment prepares the process once: temporary folder,
 * configuration path, working directory and GLUT. Each test then starts from cleared settings, a
 * new copy of the sample and a new frame, which closeFrame takes down through the Exit command.
 * The two static paths are empty until the environment has run, so nothing may use them during
 * static initialisation.
 */
#include "tests/mt_frame_fixture.h"

#include "ai_pathtext.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "mt_frame.h"
#include "shared/ai_logframe.h"

#include <GL/freeglut.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace mtTest {

namespace {

std::string s_temp;
std::string s_repo;

class MinTorpEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        char pattern[] = "/tmp/mintorp_gui_XXXXXX";
        // mkdtemp writes the folder's name over the X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        s_temp = mkdtemp(pattern);
        setenv("XDG_CONFIG_HOME", (s_temp + "/config").c_str(), 1);
        const char* root = std::getenv("VT_TESTDATA");
        // Made absolute before the chdir below, which would change the meaning of a relative
        // VT_TESTDATA. Started in /r without the variable, this gives /r/testdata/.. and,
        // normalised, /r/.
        s_repo = fs::absolute(fs::path(root ? root : "testdata") / "..").lexically_normal().string();
        ASSERT_EQ(0, chdir(s_repo.c_str()));
        // The casting sketch's fonts, as the program's start does.
        int argc = 1;
        char name[] = "minTorpGuiTests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
    }
    void TearDown() override { fs::remove_all(s_temp); }
};
::testing::Environment* const s_env = ::testing::AddGlobalTestEnvironment(new MinTorpEnvironment);

} // namespace

const std::string& repoRoot() {
    return s_repo;
}

std::string gridText(wxGrid* grid) {
    std::string text;
    for (int c = 0; c < grid->GetNumberCols(); ++c)
        text += grid->GetColLabelValue(c).ToStdString() + "|";
    text += "\n";
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
        for (int c = 0; c < grid->GetNumberCols(); ++c)
            text += grid->GetCellValue(r, c).ToStdString() + "|";
        text += "\n";
    }
    return text;
}

void failTest(const char* text) {
    ADD_FAILURE() << "prompt script: " << text;
}

AiRemoteWindowBase* remote(wxDialog& d) {
    return dynamic_cast<AiRemoteWindowBase*>(&d);
}

void pressOk(wxDialog& d) {
    guiTest::pressButton(&d, 5100);
}

void pressCancel(wxDialog& d) {
    guiTest::pressButton(&d, 5101);
}

// Clicks just the boxes whose state differs, since a click toggles. The dialog must be an
// AiRemoteWindowBase: remote() gives null for another class.
void setEveryCheckBox(wxDialog& d, bool ticked) {
    for (AiRemoteCtrl* c = remote(d)->firstCtrl(); c; c = c->getNext())
        if (AiCheckCtrl* box = c->asCheckCtrl())
            if (box->GetValue() != ticked)
                guiTest::clickCheckBox(box);
}

void FrameFixture::SetUp() {
    fs::remove_all(s_temp + "/config");
    m_folder = s_temp + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(m_folder);
    m_sample = m_folder + "/sample.l2c";
    fs::copy_file(s_repo + "/testdata/mintorp/sample.l2c", m_sample, fs::copy_options::overwrite_existing);
    startFrame();
}

void FrameFixture::TearDown() {
    if (m_frame)
        closeFrame();
}

void FrameFixture::startFrame(const std::string& commandLine) {
    ASSERT_EQ(m_frame, nullptr);
    // The argument's bytes, as main() hands them on.
    m_frame = mtStartFrame(guiTest::commandLinePath(commandLine));
    guiTest::flushEvents();
}

void FrameFixture::closeFrame() {
    ASSERT_NE(m_frame, nullptr);
    // The weak reference turns null when the window is destroyed, which m_frame itself would not
    // show.
    wxWeakRef<wxFrame> frame(m_frame);
    AiPromptScript script(failTest);
    // The answer is queued for a changed project only; an answer left over would fail the
    // remaining() check below.
    if (m_frame->isChanged())
        script.answer(AiPrompt_SaveClose, 5104);
    chooseMenu(MtFrame_Exit);
    EXPECT_EQ(script.remaining(), 0);
    guiTest::flushEvents();
    EXPECT_FALSE(frame) << "File > Exit left the frame open";
    // Keeps a window that ignored Exit from living on into the next test.
    if (frame)
        frame->Destroy();
    m_frame = nullptr;
    guiTest::flushEvents();
}

void FrameFixture::openProject(const std::string& path) {
    AiPromptScript script(failTest);
    script.answerText(AiPrompt_File, path.c_str());
    chooseMenu(MtFrame_Open);
    EXPECT_EQ(script.remaining(), 0);
    ASSERT_EQ(aiPathBytes(m_frame->projectPath()).text(), path);
}

bool FrameFixture::chooseMenu(int id) {
    return guiTest::chooseMenu(m_frame, id);
}

void FrameFixture::runDialog(int button, const std::vector<guiTest::Step>& steps) {
    // The press is handed over as a callable because a modal dialog holds it until a step closes
    // the dialog.
    guiTest::driveModal(steps, [&] { guiTest::pressButton(m_frame, button); });
}

std::string FrameFixture::logText() const {
    return m_frame->logFrame()->textCtrl()->GetValue().ToStdString();
}

} // namespace mtTest
