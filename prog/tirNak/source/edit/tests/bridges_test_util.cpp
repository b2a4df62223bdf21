/*
 * Generates a bridge project in memory, saves it to a file and opens that file in the main frame,
 * so the tests work on a project that went through saving and loading. The helpers read the
 * frame's project, so they need a finished SetUp; the bridge is looked up anew by kind and name on
 * each use.
 */
#include "edit/tests/bridges_test_util.h"

#include "ai_container.h"
#include "edit/ai_editbridges.h"
#include "edit/ai_editframe.h"
#include "edit/ai_projitemdata.h"
#include "edit/tests/edit_test_util.h"
#include "frame/ai_projtree.h"
#include "gui_harness.h"
#include "model/bi_treenode.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"

namespace bridgesTest {

void BridgesFixture::SetUp() {
    FrameFixture::SetUp();

    const std::string path = m_folder + "/bridge.tnb";
    {
        TirNakProject project;
        TNBridgeGenLayout layout;
        layout.segments = 8;
        layout.groupSize = 4;
        layout.controlPoints = true;
        adjustLayout(layout);
        ASSERT_NE(tnGenBridgeProject(project, layout), nullptr);
        ProjBaseItem* axis2 = project.appendProjItem(ProjBaseItem_Axis);
        axis2->m_name = "Axis2";
        *axis2 = *project.getBaseItem(ProjBaseItem_Axis, AIString("Axis"));
        // The items were put straight into the project's lists, so each one gets a node of its
        // name under the folder root of its kind, in list order.
        for (int type = 0; type < ProjBaseItem_Max; ++type)
            for (TNProjItemNode* node = project.m_itemLists[type].m_head; node; node = node->m_next)
                project.m_folderRoots[type].appendChild(BITreeNode_Item)->m_name = node->m_item->m_name;
        project.preCalcProject(true);
        AIStringList lines;
        ASSERT_TRUE(tnSaveProjectToLines(project, &lines));
        ASSERT_TRUE(aiSaveContToFile(&lines, path.c_str(), kTirNakProjectTag, kTirNakProjectTag).isEmpty());
    }
    startFrame(path, wxSize(1270, 900));
    // A fatal assertion inside startFrame leaves only that function, so this check stops SetUp
    // before m_frame is used.
    ASSERT_FALSE(HasFatalFailure());
    m_frame->getProject()->preCalcProject(true);
    guiTest::flushEvents();
}

ProjBaseItem* BridgesFixture::bridgeItem() const {
    return m_frame->getProject()->getBaseItem(ProjBaseItem_Bridges, AIString("Bridge"));
}

std::string BridgesFixture::bridgeXml() const {
    return editTest::itemXml(bridgeItem());
}

std::string BridgesFixture::projectText() const {
    AIStringList lines;
    tnSaveProjectToLines(*m_frame->getProject(), &lines);
    AIString text;
    lines.joinTo(text);
    return text.text();
}

AiEditBridges* BridgesFixture::openEditor(AiEditFrame** frameOut) {
    AiProjItemData* node = m_frame->getTree()->findNodeOfItem(bridgeItem());
    // On this path frameOut is not written, so a caller that reads it must initialise it.
    if (!node)
        return nullptr;
    m_frame->getTree()->editItem(node->GetId());
    guiTest::flushEvents();
    AiEditFrame* frame = node->m_frame;
    if (frameOut)
        *frameOut = frame;
    return frame ? dynamic_cast<AiEditBridges*>(frame->getEditor()) : nullptr;
}

} // namespace bridgesTest
