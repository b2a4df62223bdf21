#include "edit/tests/small_bridge_fixture.h"

#include "ai_container.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "edit/ai_editframe.h"
#include "edit/ai_projitemdata.h"
#include "edit/tests/edit_test_util.h"
#include "frame/ai_projtree.h"
#include "gui_harness.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <wx/grid.h>

namespace fs = std::filesystem;

namespace editTest {

std::string testdataPath(const char* relative) {
    const char* root = std::getenv("VT_TESTDATA");
    return std::string(root ? root : "testdata") + "/" + relative;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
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
        out.push_back(grid->GetCellValue(r, col).ToStdString());
    return out;
}

void SmallBridgeFixture::SetUp() {
    char pattern[] = "/tmp/tirnak_smallbridge_XXXXXX";
    m_folder = mkdtemp(pattern);
    setenv("XDG_CONFIG_HOME", (m_folder + "/config").c_str(), 1);
    // The transfer writer's layout of the golden files.
    setAIXmlWriteIndent(1, 0);
}

void SmallBridgeFixture::openFixture(const std::function<void(std::string&)>& edit) {
    std::string text = fileBytes(testdataPath("transfer/small-bridge-project.xml"));
    ASSERT_FALSE(text.empty());
    if (edit)
        edit(text);
    const std::string xmlPath = m_folder + "/fixture.xml";
    std::ofstream(xmlPath, std::ios::binary) << text;
    AIXmlDomTag* base = nullptr;
    std::unique_ptr<AIXmlDomTag> document(
        readAIXmlDomObjectFromFile(&base, xmlPath.c_str(), "TirNakProject", nullptr, nullptr, nullptr));
    ASSERT_TRUE(document && base);
    TirNakProject project;
    AIString message;
    ASSERT_TRUE(project.openFromXml(message, base)) << message.text();
    AIStringList lines;
    ASSERT_TRUE(tnSaveProjectToLines(project, &lines));
    const std::string path = m_folder + "/small-bridge.tnb";
    ASSERT_TRUE(aiSaveContToFile(&lines, path.c_str(), kTirNakProjectTag, kTirNakProjectTag).isEmpty());

    m_frame = new AiFrame(aiTirNakStartTitle());
    m_frame->SetSize(1100, 800);
    m_frame->Show();
    ASSERT_TRUE(m_frame->openProject(path));
    m_frame->getProject()->preCalcProject(true);
    guiTest::flushEvents();
}

void SmallBridgeFixture::TearDown() {
    if (m_frame)
        m_frame->Destroy();
    guiTest::flushEvents();
    fs::remove_all(m_folder);
}

ProjBaseItem* SmallBridgeFixture::item(const char* name) const {
    return m_frame->getProject()->getBaseItemByName(name);
}

AiEditFrame* SmallBridgeFixture::openFrame(const char* name) {
    return openItemFrame(m_frame, item(name));
}

std::string SmallBridgeFixture::invalidItems() const {
    std::string invalid;
    TirNakProject* project = m_frame->getProject();
    for (int type = 0; type <= ProjBaseItem_Drawings; ++type)
        for (TNProjItemNode* node = project->m_itemLists[type].m_head; node; node = node->m_next)
            if (node->m_item->m_validState != BIValidState_Valid)
                invalid += std::string(node->m_item->m_name.text()) + " ";
    return invalid;
}

} // namespace editTest
