// Diagram items prepared from project items: names, titles, entries, colours and the rebuild.
#include "axis/biaxis.h"
#include "bridge/bibridges.h"
#include "bridge/tests/tn_bridgegen.h"
#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"
#include "model/bitransfer.h"
#include "model/tests/tn_logcapture.h"
#include "model/tirnak_project.h"
#include "model/tn_huecolour.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes the expected colour from aiColourByHue, so no RGB value is written into the tests. The
// null check comes before the colours are read; when it fails, it leaves just this helper and the
// calling test goes on.
void expectHue(const AiSelDataItem* entry, double hue) {
    ASSERT_NE(entry, nullptr);
    float rgb[3];
    aiColourByHue(hue, rgb);
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(entry->m_colour[k], rgb[k]) << entry->m_name.text();
}

// Gives each test a fresh project with a generated bridge of six segments in groups of three, plus
// its axis. The log capture lives until SetUp returns, so it covers the generation but not the
// test body.
struct SmallBridge : ::testing::Test {
    void SetUp() override {
        TNBridgeGenLayout layout;
        layout.segments = 6;
        layout.groupSize = 3;
        TNLogCapture quiet;
        bridge = tnGenBridgeProject(project, layout);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the bridge
        // without checking it again.
        ASSERT_EQ(bridge->m_validState, BIValidState_Valid);
        axis = project.getBaseItem(ProjBaseItem_Axis, AIString("Axis"));
    }
    // The elevation test relies on side axes staying in the order of these calls, because it
    // compares both entry order and colour with it.
    void addSide(const char* name) { axis->m_biAxis->m_sideList.insertNewSideAxis(-1)->m_name = name; }

    TirNakProject project;
    ProjBaseItem* bridge = nullptr;
    ProjBaseItem* axis = nullptr;
};

} // namespace

TEST_F(SmallBridge, ElevationWithSecondaryAxesAndRebuild) {
    addSide("S1");
    addSide("S2");
    addSide("S3");
    // Variant 2 selects the elevation here. The variant and the base name are read back from the
    // selection below, and rebuildAutoDiagram is later given the diagram alone.
    ProjBaseItem* d = project.newAutoDiagram2D(axis, 2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->m_itemType, ProjBaseItem_ViewGl2D);
    EXPECT_STREQ(d->m_name.text(), "Axis Elevation");
    EXPECT_STREQ(d->m_perspect2D->m_nameX.text(), "Station");
    EXPECT_STREQ(d->m_perspect2D->m_nameY.text(), "Height");
    // A reference into the diagram, so the checks after the rebuild see the changed list without
    // fetching it again.
    AiSelDataAll& list = *d->m_selData;
    EXPECT_STREQ(list.m_baseName.text(), "Axis");
    EXPECT_EQ(list.m_varIndex, 2);
    // One entry for the axis itself, then one for each of the three side axes.
    ASSERT_EQ(list.m_count, 4);
    EXPECT_EQ(list.m_items[0]->m_kind, AiSelDataType_AxisShear2D);
    EXPECT_STREQ(list.m_items[0]->m_name.text(), "Axis");
    const char* sides[] = {"S1", "S2", "S3"};
    for (int i = 0; i < 3; ++i) {
        const AiSelDataItem* e = list.m_items[i + 1];
        EXPECT_EQ(e->m_kind, AiSelDataType_AxisSideElevat2D);
        EXPECT_STREQ(e->m_name.text(), sides[i]);
        EXPECT_EQ(std::string(e->m_privString[0].text()), std::string("Axis|") + sides[i]);
        EXPECT_EQ(e->m_fixedByBaseItem, 1);
        // The hue steps by 0.3 per side axis, starting at the first: S1 gets 0, S2 0.3 and S3 0.6.
        expectHue(e, 0.3 * i);
    }

    // The user recolours an entry and removes another; a new secondary axis appears.
    list.m_items[1]->m_colour[0] = 0.123f;
    // Takes out S2, which leaves Axis, S1 and S3.
    list.removeItem(list.m_items[2]);
    d->m_name = "Renamed by the user";
    addSide("S4");
    project.rebuildAutoDiagram(d);
    // The rebuild keeps the three remaining entries in place and appends what is missing: Axis,
    // S1, S3, then S2 again and S4.
    ASSERT_EQ(list.m_count, 5);
    EXPECT_EQ(list.m_items[1]->m_colour[0], 0.123f);
    EXPECT_STREQ(list.m_items[3]->m_name.text(), "S2");
    EXPECT_STREQ(list.m_items[4]->m_name.text(), "S4");
    // The hue follows the position among the side axes, not the position in the list: S4 has index
    // 3 there, so 0.3 * 3 = 0.9, although its list index is 4.
    expectHue(list.m_items[4], 0.9); // the fourth secondary axis
    EXPECT_STREQ(d->m_name.text(), "Renamed by the user");

    // A source renamed or gone: nothing happens.
    axis->m_name = "Other";
    // The diagram finds its source by name. "Axis" no longer exists, and the list keeps its five
    // entries instead of being emptied.
    project.rebuildAutoDiagram(d);
    EXPECT_EQ(list.m_count, 5);
}

TEST_F(SmallBridge, PolygonAxisHasNoSecondaryEntries) {
    addSide("S1");
    // The type changes after S1 was added, so the side axis still exists and is left out because
    // of the axis type.
    axis->m_biAxis->m_axisType = BIAxisType_Polygon;
    for (int variant : {1, 2, 3, 4}) {
        ProjBaseItem* d = project.newAutoDiagram2D(axis, variant);
        for (int i = 0; i < d->m_selData->m_count; ++i)
            EXPECT_STREQ(d->m_selData->m_items[i]->m_name.text(), "Axis") << variant;
    }
    ProjBaseItem* d3 = project.newAutoDiagram3D(axis, 0);
    ASSERT_EQ(d3->m_selData->m_count, 1);
    EXPECT_EQ(d3->m_selData->m_items[0]->m_kind, AiSelDataType_Axis3D);
}

TEST_F(SmallBridge, WrongTypeOrVariantStaysEmpty) {
    ProjBaseItem* segments = project.m_itemLists[ProjBaseItem_Segments].m_head->m_item;
    ProjBaseItem* cs = project.getBaseItem(ProjBaseItem_CrossSec, AIString("CS"));
    // A combination that does not fit still returns a diagram, just with no entries, which is why
    // the result can be dereferenced directly.
    EXPECT_EQ(project.newAutoDiagram2D(segments, 0)->m_selData->m_count, 0);
    EXPECT_EQ(project.newAutoDiagram3D(cs, 0)->m_selData->m_count, 0);
    EXPECT_EQ(project.newAutoDiagram2D(cs, 1)->m_selData->m_count, 0);
    // The same section with variant 0 gets an entry, which shows that the variant alone emptied
    // the diagram before.
    ProjBaseItem* ok = project.newAutoDiagram2D(cs, 0);
    EXPECT_STREQ(ok->m_name.text(), "CS Cross section");
    ASSERT_EQ(ok->m_selData->m_count, 1);
    EXPECT_EQ(ok->m_selData->m_items[0]->m_kind, AiSelDataType_CrossSec2D);
}

TEST_F(SmallBridge, CompleteBridge3D) {
    addSide("S1");
    ProjBaseItem* d = project.newAutoDiagram3D(bridge, 2);
    EXPECT_STREQ(d->m_name.text(), "Bridge complete 3D");
    AiSelDataAll& list = *d->m_selData;
    // The m_group of an entry is an index into these names, so the 1 and 2 expected below stand
    // for "Cast.Seq" and "Segments".
    EXPECT_STREQ(list.m_groupNames[0].text(), "Main");
    EXPECT_STREQ(list.m_groupNames[1].text(), "Cast.Seq");
    EXPECT_STREQ(list.m_groupNames[2].text(), "Segments");
    EXPECT_STREQ(d->m_viewParam3D->m_nameX.text(), "Easting");
    EXPECT_STREQ(d->m_viewParam3D->m_nameZ.text(), "z");
    ASSERT_GE(list.m_count, 3);
    EXPECT_EQ(list.m_items[0]->m_kind, AiSelDataType_Bridge3D);
    EXPECT_EQ(list.m_items[0]->m_viewState, 0);
    EXPECT_EQ(list.m_items[0]->m_privInt[0], 1);
    EXPECT_EQ(list.m_items[1]->m_kind, AiSelDataType_Axis3D);
    expectHue(list.m_items[1], 0.0);
    // The axis takes hue 0 here, so S1 moves on to 0.3, while in the elevation S1 itself starts at
    // 0.
    expectHue(list.m_items[2], 0.3); // S1 after the offset colour of the axis
    // Casting sequences and segments count their hues separately, so both kinds start again at 0.
    int castSeq = 0, segments = 0;
    for (int i = 3; i < list.m_count; ++i) {
        const AiSelDataItem* e = list.m_items[i];
        if (e->m_kind == AiSelDataType_SegGroup3D) {
            EXPECT_EQ(e->m_group, 1);
            expectHue(e, 0.3 * castSeq++);
        } else {
            EXPECT_EQ(e->m_kind, AiSelDataType_Segment3D);
            EXPECT_EQ(e->m_group, 2);
            EXPECT_EQ(e->m_privInt[0], 1);  // surface
            EXPECT_EQ(e->m_privInt[2], 0);  // XP
            EXPECT_EQ(e->m_privInt[10], 1); // cross section
            // Searching backwards from position 0 can match at the very start only, so this tests
            // the prefix.
            EXPECT_EQ(std::string(e->m_name.text()).rfind("Bridge|G_", 0), 0u) << e->m_name.text();
            expectHue(e, 0.3 * segments++);
        }
    }
    EXPECT_GE(castSeq, 2);
    // Must agree with layout.segments in SetUp.
    EXPECT_EQ(segments, 6);
    const int count = list.m_count;
    // Nothing changed in the project, so a rebuild must not add entries a second time.
    project.rebuildAutoDiagram(d);
    EXPECT_EQ(list.m_count, count);
}

TEST_F(SmallBridge, TransferShowsItsSelectedCastingSequences) {
    ProjBaseItem* transfer = project.appendProjItem(ProjBaseItem_Transfer);
    transfer->m_name = "TR";
    TNBridgeCastSeqTripleList all;
    bridge->m_biBridges->appendCastSeqTriples(&all, bridge->m_name, 0);
    // With two or more sequences the loop below can also tell their order and the colour step.
    ASSERT_GE(all.count(), 2);
    for (const TNBridgeCastSeqTriple& t : all)
        transfer->m_biTransfer->m_castSeqs.append(t);
    ProjBaseItem* d = project.newAutoDiagram3D(transfer, 0);
    EXPECT_STREQ(d->m_name.text(), "TR default 3D");
    EXPECT_STREQ(d->m_viewParam3D->m_nameY.text(), "Northing");
    ASSERT_EQ(d->m_selData->m_count, all.count());
    int i = 0;
    for (const TNBridgeCastSeqTriple& t : all) {
        const AiSelDataItem* e = d->m_selData->m_items[i];
        // Entry names join bridge, group and casting sequence with a bar, in the order in which
        // the transfer holds them.
        const std::string name = std::string(t.m_bridge.text()) + "|" + t.m_group.text() + "|" + t.m_castSeq.text();
        EXPECT_EQ(e->m_name.text(), name);
        EXPECT_EQ(e->m_kind, AiSelDataType_SegGroup3D);
        EXPECT_EQ(e->m_group, 0);
        expectHue(e, 0.3 * i++);
    }
    EXPECT_EQ(project.newAutoDiagram3D(transfer, 1)->m_selData->m_count, 0);
}
