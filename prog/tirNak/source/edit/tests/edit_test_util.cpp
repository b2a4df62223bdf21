#include "edit/tests/edit_test_util.h"

#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "edit/ai_editframe.h"
#include "edit/ai_projitemdata.h"
#include "frame/ai_projtree.h"
#include "gui_harness.h"
#include "model/tirnak_project.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace editTest {

void failTest(const char* text) {
    ADD_FAILURE() << "prompt script: " << text;
}

std::string itemXml(const ProjBaseItem* item) {
    AIXmlDomTag document;
    item->saveToXml(document.addChildTag(tnItemTypeTag(item->m_itemType), nullptr));
    AIString text;
    writeAIXmlDomObjectToString(&text, &document, nullptr, nullptr, nullptr);
    return text.text();
}

void openCellEditor(wxGrid* grid, int row, int col, const wxString& text) {
    grid->SetGridCursor(row, col);
    grid->EnableCellEditControl();
    wxTextCtrl* ctrl = dynamic_cast<wxTextCtrl*>(guiTest::gridEditorControl(grid));
    ASSERT_NE(ctrl, nullptr);
    guiTest::setText(ctrl, text);
}

void typeIntoCell(wxGrid* grid, int row, int col, const wxString& text) {
    openCellEditor(grid, row, col, text);
    guiTest::pressGridKey(grid, WXK_RETURN);
    guiTest::flushEvents();
}

void ProjectFixture::SetUp() {
    makeFolder();
    const char* root = std::getenv("VT_TESTDATA");
    const std::string sample = m_folder + "/sample.tnb";
    fs::copy_file(std::string(root ? root : "testdata") + "/tirnak/frame-fixture.tnb", sample);
    openProjectFile(sample);
}

void ProjectFixture::makeFolder() {
    char pattern[] = "/tmp/tirnak_edit_XXXXXX";
    m_folder = mkdtemp(pattern);
    setenv("XDG_CONFIG_HOME", (m_folder + "/config").c_str(), 1);
}

void ProjectFixture::openProjectFile(const std::string& path) {
    m_frame = new AiFrame(aiTirNakStartTitle());
    m_frame->SetSize(1000, 750);
    m_frame->Show();
    ASSERT_TRUE(m_frame->openProject(path));
    m_frame->openProjectByName(path);
    guiTest::flushEvents();
}

void ProjectFixture::TearDown() {
    if (m_frame)
        m_frame->Destroy();
    guiTest::flushEvents();
    fs::remove_all(m_folder);
}

ProjBaseItem* ProjectFixture::item(const char* name) const {
    return m_frame->getProject()->getBaseItemByName(name);
}

AiEditFrame* openItemFrame(AiFrame* frame, ProjBaseItem* item) {
    AiProjItemData* node = frame->getTree()->findNodeOfItem(item);
    if (!node)
        return nullptr;
    frame->getTree()->editItem(node->GetId());
    guiTest::flushEvents();
    return node->m_frame;
}

AiEditFrame* ProjectFixture::openFrame(const char* name) {
    return openItemFrame(m_frame, item(name));
}

std::string ProjectFixture::logText() const {
    return m_frame->getLogCtrl(AiLogPage_General)->GetValue().ToStdString();
}

} // namespace editTest
