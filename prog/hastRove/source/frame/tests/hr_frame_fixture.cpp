#include "frame/tests/hr_frame_fixture.h"

#include "ai_layouthelpers.h"
#include "ai_prompt.h"
#include "frame/ai_frame.h"
#include "frame/tests/hr_frame_test_util.h"
#include "gui_harness.h"
#include "views/hr_mainglwidget.h"

#include <GL/gl.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Once per test program that links the fixture.
::testing::Environment* const s_config = ::testing::AddGlobalTestEnvironment(new HRConfigEnvironment);

// As HastRoveApp::OnInit makes it, given the project on the command line (none when empty).
AiFrame* startFrame(const std::string& project) {
    // A start asks nothing: a message (a sample that does not open) fails the test instead of waiting for a click.
    AiPromptScript noQuestion(hrFailOnPrompt);
    initAiLocale();
    AiFrame* frame = new AiFrame(hrStartTitle());
    if (!project.empty())
        frame->openFromCommandLine(guiTest::commandLinePath(project));
    frame->Show(true);
    return frame;
}

} // namespace

void hrFailOnPrompt(const char* text) {
    ADD_FAILURE() << "prompt script: " << text;
}

guiTest::Step hrPress(int id) {
    return [id](wxDialog& d) { guiTest::pressButton(&d, id); };
}

void HRFrameFixture::SetUp() {
    // Nothing stored by an earlier test.
    fs::remove_all(HRConfigEnvironment::s_folder + "/config");
    storeSettings();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    m_folder = HRConfigEnvironment::s_folder + "/" + test->test_suite_name() + "/" + test->name();
    fs::create_directories(m_folder);
    m_sample = m_folder + "/" + fs::path(sampleName()).filename().string();
    fs::copy_file(testdataPath(sampleName()), m_sample, fs::copy_options::overwrite_existing);
    m_frame = startFrame(opensSample() ? m_sample : std::string());
    if (opensSample()) {
        ASSERT_EQ(m_frame->currentFile(), m_sample) << "the sample did not open";
    }
}

void HRFrameFixture::TearDown() {
    // Forced, as when the program quits: no question, then every window the frames opened goes with them.
    // The latest first: each frame's log window hands the log back to the one before it.
    for (auto other = m_others.rbegin(); other != m_others.rend(); ++other)
        (*other)->Close(true);
    m_others.clear();
    if (m_frame)
        m_frame->Close(true);
    m_frame = nullptr;
    guiTest::flushEvents();
    for (wxWindow* window : wxTopLevelWindows)
        EXPECT_TRUE(window == guiTest::hostFrame() || window->GetParent() == guiTest::hostFrame())
            << "left open: " << window->GetLabel().utf8_str() << " ("
            << wxString(window->GetClassInfo()->GetClassName()).utf8_str() << ")";
}

AiFrame* HRFrameFixture::startAnother() {
    m_others.push_back(startFrame(std::string()));
    return m_others.back();
}

void HRFrameFixture::restart(const std::string& project) {
    m_frame->Close(true);
    guiTest::flushEvents();
    m_frame = startFrame(project);
}

bool HRFrameFixture::command(int id) {
    return guiTest::chooseMenu(m_frame, id);
}

void HRFrameFixture::openThroughMenu(const std::string& path, AiFrame* frame) {
    if (!frame)
        frame = m_frame;
    AiPromptScript script(hrFailOnPrompt);
    script.answerText(AiPrompt_File, path.c_str());
    ASSERT_TRUE(guiTest::chooseMenu(frame, AiFrameId_OpenProject));
    ASSERT_EQ(script.remaining(), 0);
    ASSERT_EQ(frame->currentFile(), path) << "not opened";
}

std::vector<std::string> HRFrameFixture::componentNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < m_frame->data().componentCount(); ++i)
        names.push_back(m_frame->data().componentAt(i)->Name.text());
    return names;
}

std::vector<unsigned char> hrViewPixels(MainGlWidget* view) {
    EXPECT_TRUE(view->renderFrame());
    const wxSize size = view->GetClientSize();
    std::vector<unsigned char> rgb(static_cast<size_t>(size.x) * size.y * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}
