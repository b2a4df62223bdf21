/*
 * Runs tirNak's main frame inside tests and turns items, lists, grids and the log into plain
 * strings that a test can compare. SetUp must come first, because it makes the test's own folder
 * and points XDG_CONFIG_HOME into it. startFrame then makes the frame, and m_frame serves the
 * other methods until closeFrame clears it. Lookups by name go through that frame's project or
 * tree, so they need a started frame. TearDown takes things down in turn: frame, diagram hooks,
 * folder.
 */
#include "frame/tests/tn_frame_fixture.h"

#include "ai_logview.h"
#include "ai_pathtext.h"
#include "ai_wxstring.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "diagram/ai_diagramframe.h"
#include "edit/ai_projitemdata.h"
#include "frame/ai_projtree.h"
#include "frame/tn_settings.h"
#include "gui_fit.h"
#include "gui_harness.h"
#include "model/tirnak_project.h"

#include <GL/freeglut.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/grid.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace tnTest {

namespace {

// The program starts GLUT once in main, before any window: diagram frames draw texts with its fonts.
class GlutEnvironment : public ::testing::Environment {
public:
    // googletest calls this before the first test: s_glut registers the object during static
    // initialization, ahead of RUN_ALL_TESTS.
    void SetUp() override {
        int argc = 1;
        char name[] = "tirNakGuiTests";
        // glutInit may rewrite the argument list, so it gets writable memory closed by a null
        // pointer, like main's own.
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
    }
};

::testing::Environment* const s_glut = ::testing::AddGlobalTestEnvironment(new GlutEnvironment);

} // namespace

void failTest(const char* text) {
    ADD_FAILURE() << "prompt script: " << text;
}

std::string testdataPath(const char* name) {
    const char* root = std::getenv("VT_TESTDATA");
    // Without VT_TESTDATA the path is relative to the working directory.
    return std::string(root ? root : "testdata") + "/" + name;
}

std::string frameFixturePath() {
    return testdataPath("tirnak/frame-fixture.tnb");
}

std::string samplePath() {
    return testdataPath("tirnak/sample.tnb");
}

std::string itemXml(const ProjBaseItem* item) {
    AIXmlDomTag document;
    item->saveToXml(document.addChildTag(tnItemTypeTag(item->m_itemType), nullptr));
    AIString text;
    writeAIXmlDomObjectToString(&text, &document, nullptr, nullptr, nullptr);
    return text.text();
}

std::vector<std::string> texts(const AIStringList& list) {
    std::vector<std::string> out;
    for (const AIStringListItem* line = list.first(); line; line = line->next)
        out.push_back(line->text.text());
    return out;
}

std::vector<std::string> column(wxGrid* grid, int col) {
    std::vector<std::string> out;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        out.push_back(toAIString(grid->GetCellValue(r, col)).text());
    return out;
}

std::vector<std::string> row(wxGrid* grid, int r) {
    std::vector<std::string> out;
    for (int c = 0; c < grid->GetNumberCols(); ++c)
        out.push_back(grid->GetCellValue(r, c).ToStdString());
    return out;
}

void setClipboard(const char* text) {
    // A failed ASSERT_TRUE leaves this function but not the calling test, which runs on with the
    // failure recorded.
    ASSERT_TRUE(wxTheClipboard->Open());
    // SetData takes ownership of the data object, so nothing deletes it here.
    if (text)
        wxTheClipboard->SetData(new wxTextDataObject(text));
    else
        wxTheClipboard->Clear();
    wxTheClipboard->Close();
}

AiEditFrame* openItemFrame(AiFrame* frame, ProjBaseItem* item) {
    AiProjItemData* node = frame->getTree()->findNodeOfItem(item);
    if (!node)
        return nullptr;
    frame->getTree()->editItem(node->GetId());
    guiTest::flushEvents();
    return node->m_frame;
}

void FrameFixture::SetUp() {
    const std::string pattern = (fs::temp_directory_path() / "tirnak_gui_XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern is copied into a writable
    // buffer with its own terminating null.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    m_folder = name.data();
    setenv("XDG_CONFIG_HOME", (m_folder + "/config").c_str(), 1);
}

void FrameFixture::TearDown() {
    // The frame goes first, while the folder is still there, because closing it writes its
    // settings. The folder name is empty when mkdtemp failed, and then nothing is removed.
    closeFrame();
    AiProjTree::setAutoDiagramBuilder(nullptr);
    aiSetAutoDiagramRebuild(nullptr);
    if (!m_folder.empty())
        fs::remove_all(m_folder);
}

void FrameFixture::startFrame(const std::string& project, const wxSize& size) {
    // Must come before the frame is made, which opens with the stored placement.
    if (size != wxDefaultSize)
        guiTest::storeFramePlacement(kTirNakRegKey, 0, 0, size.x, size.y);
    aiInstallAutoDiagrams();
    m_frame = new AiFrame(aiTirNakStartTitle());
    if (!project.empty())
        m_frame->openProjectByName(guiTest::commandLinePath(project));
    m_frame->Show(true);
    guiTest::flushEvents();
    if (!project.empty()) {
        // The frame's file name tells whether the opening worked. A failure ends startFrame alone,
        // not the caller.
        ASSERT_EQ(m_frame->getFileName(), aiPathText(project.c_str())) << "the project did not open";
    }
}

void FrameFixture::closeFrame() {
    // wxWidgets deletes a destroyed top-level window later, from its event handling, so the flush
    // below completes the close. Clearing the pointer lets TearDown call this again after a test
    // has closed the frame itself.
    if (m_frame)
        m_frame->Destroy();
    m_frame = nullptr;
    guiTest::flushEvents();
}

std::string FrameFixture::copyToFolder(const std::string& path, const char* name) {
    const std::string copy = m_folder + "/" + name;
    // A second copy under the same name replaces the first.
    fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
    return copy;
}

bool FrameFixture::chooseMenu(int id) {
    return guiTest::chooseMenu(m_frame, id);
}

void FrameFixture::sendCommand(int id) {
    guiTest::sendCommand(m_frame, id);
}

void FrameFixture::undo() {
    sendCommand(AiFrameTool_Undo);
    guiTest::flushEvents();
}

ProjBaseItem* FrameFixture::item(const char* name) const {
    return m_frame->getProject()->getBaseItemByName(name);
}

AiProjItemData* FrameFixture::node(const char* name) const {
    return m_frame->getTree()->findNodeByName(name);
}

AiEditFrame* FrameFixture::openFrame(const char* name) {
    return openItemFrame(m_frame, item(name));
}

std::vector<std::string> FrameFixture::children(const wxTreeItemId& parent) const {
    std::vector<std::string> names;
    AiProjTree* tree = m_frame->getTree();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
         child = tree->GetNextChild(parent, cookie))
        names.push_back(tree->GetItemText(child).ToStdString());
    return names;
}

std::string FrameFixture::logText(int page) const {
    return m_frame->getLogCtrl(page)->GetValue().ToStdString();
}

} // namespace tnTest
