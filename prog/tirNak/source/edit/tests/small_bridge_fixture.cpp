/*
 * Turns an XML fixture into a project file on disk and starts the main frame on it, so that a test
 * begins with an opened and recalculated project. The text, edited on request, goes to m_folder,
 * is parsed into a TirNakProject, saved as lines and only then handed to startFrame. SetUp must
 * run before openFixture, and openFixture before invalidItems, which reads the project of m_frame.
 */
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

#include <fstream>
#include <memory>

namespace editTest {

void SmallBridgeFixture::SetUp() {
    FrameFixture::SetUp();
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

    startFrame(path, wxSize(1100, 800));
    // An ASSERT only leaves the function it stands in, so a fatal failure inside startFrame has to
    // be caught here before m_frame is used.
    ASSERT_FALSE(HasFatalFailure());
    m_frame->getProject()->preCalcProject(true);
    guiTest::flushEvents();
}

// Each name is followed by a blank; an empty result means that no item is invalid.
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
