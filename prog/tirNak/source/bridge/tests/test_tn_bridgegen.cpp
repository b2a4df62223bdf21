// The generated bridge project that tests and benchmarks share: its items calculate and the tendons name
// points that exist.
#include "bridge/bibridges.h"
#include "bridge/biseggroup.h"
#include "bridge/tests/tn_bridgegen.h"
#include "model/tests/tn_logcapture.h"
#include "model/tirnak_project.h"

#include <gtest/gtest.h>

#include <string>

// Builds the shared 30-segment project and checks it from the outside: every item list below the
// bridges must be valid, then spot checks follow on the bridge, on G25 and on the tendons. The log
// capture stands before the generator call, so errors logged while the items are built reach the
// count at the end.
TEST(BridgeGenerator, ItemsCalculateBelowTheBridge) {
    TirNakProject project;
    TNBridgeGenLayout layout;
    layout.segments = 30;
    TNLogCapture log;
    ProjBaseItem* item = tnGenBridgeItems(project, layout);
    ASSERT_NE(item, nullptr);
    // The list types are walked as consecutive numbers; the end is exclusive, so the bridge item
    // is not checked here.
    for (int type = ProjBaseItem_Axis; type < ProjBaseItem_Bridges; ++type)
        for (TNProjItemNode* node = project.m_itemLists[type].m_head; node; node = node->m_next)
            EXPECT_EQ(node->m_item->m_validState, BIValidState_Valid) << node->m_item->m_name.text();
    const BIBridges& bridge = *item->m_biBridges;
    ASSERT_EQ(bridge.m_segGroupList.m_count, 2);
    EXPECT_EQ(std::string(bridge.m_segGroupList.m_items[1]->m_refName.text()), "G5");
    const ProjBaseItem* g25 = project.getBaseItem(ProjBaseItem_SegGroup, AIString("G25"));
    ASSERT_NE(g25, nullptr);
    EXPECT_EQ(g25->m_biSegGroup->m_segGroupSketch3D.m_maxSegment, 25);
    const AiTendonList& intern = g25->m_biSegGroup->m_tendonContent.m_intern;
    ASSERT_EQ(intern.m_count, 1);
    for (int j = 0; j < intern.m_tendons[0]->m_count; ++j)
        EXPECT_FALSE(intern.m_tendons[0]->m_points[j].m_name.isBlank()) << j;
    const AiTendonList& external = bridge.m_tendonContent.m_extern;
    ASSERT_EQ(external.m_count, 2);
    // rfind with start position 0 is a prefix test: it yields 0 if the name begins with "G_2|",
    // else npos.
    EXPECT_EQ(std::string(external.m_tendons[1]->m_points[0].m_name.text()).rfind("G_2|", 0), 0u);
    EXPECT_EQ(log.count(TNLogLevel_Error), 0);
}
