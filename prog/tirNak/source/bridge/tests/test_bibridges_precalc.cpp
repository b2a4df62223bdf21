// The bridge item's recalculation on the generated project: a complete bridge is valid, its tendon cuts lie in
// their faces and match-cast joints keep equal face directions under precamber; incomplete builds leave the item
// in state 0; a frozen bridge keeps what it had.
#include "ai_stringlist.h"
#include "axis/biaxis.h"
#include "bridge/baseitem_bridges.h"
#include "bridge/bibridges.h"
#include "bridge/biseggroup.h"
#include "bridge/bisegments.h"
#include "bridge/tests/tn_bridgegen.h"
#include "bridge/tn_sketchwalk.h"
#include "model/tests/tn_logcapture.h"
#include "model/tirnak_project.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Messages at error level, joined for a failure message.
std::string errors(const TNLogCapture& log) {
    std::string out;
    for (const TNLogCapture::Line& line : log.m_lines)
        if (line.level == TNLogLevel_Error)
            out += line.text + "\n";
    return out;
}

struct GeneratedBridge {
    explicit GeneratedBridge(int segments = 50, int transRot = 0) {
        TNBridgeGenLayout layout;
        layout.segments = segments;
        layout.transRot = transRot;
        item = tnGenBridgeProject(project, layout);
    }
    BIBridges& bridge() { return *item->m_biBridges; }
    TirNakProject project;
    ProjBaseItem* item;
};

} // namespace

TEST(BridgePreCalc, GeneratedBridgeIsComplete) {
    for (int transRot : {0, 1}) {
        GeneratedBridge f(50, transRot);
        TNLogCapture log;
        f.item->preCalc(&f.project);
        EXPECT_EQ(log.count(TNLogLevel_Error), 0) << errors(log);
        EXPECT_EQ(f.bridge().m_buildState, BIBridgesBuildState_Complete);
        EXPECT_EQ(f.item->m_validState, BIValidState_Valid);
        EXPECT_EQ(std::string(f.bridge().m_bridgeSketch3D.m_name.text()), "Bridge");
        // an internal tendon of each group and an external one of the bridge per group
        EXPECT_EQ(f.bridge().m_bridgeSketch3D.m_polylines.count(), 4);

        int cuts = 0;
        int globals = 0;
        tnWalkSegments(
            f.bridge().m_bridgeSketch3D, [&](int, int, int, const SegGroupSketch3D&, const SegmentSketch3D& seg) {
                globals += seg.m_preCamberGlobalItems[0].count();
                for (int j = 0; j < seg.m_countSubSegs; ++j)
                    for (int face = 0; face < 2; ++face) {
                        const SubSegSketch3D& sub = seg.m_subSegs[j];
                        AiPoint3D n = (j == 0 && face == 0) ? seg.m_faceSys[0].getDirX()
                                      : (j == seg.m_countSubSegs - 1 && face == 1)
                                          ? seg.m_faceSys[1].getDirX()
                                          : seg.m_faceSys[1].m_origin - seg.m_faceSys[0].m_origin;
                        aiNormalize3D(n);
                        for (const AiNamedPoint3D& cut : sub.m_tendonCuts[face]) {
                            EXPECT_LT(std::fabs((cut - sub.m_facePoint[face]).dot(n)), 1e-5) << cut.m_name.text();
                            ++cuts;
                        }
                    }
                return true;
            });
        EXPECT_GT(cuts, 100);
        EXPECT_EQ(globals, 100);
    }
}

// At a joint between segments cast against each other, both faces keep one direction under precamber
// (translation and rotation, joint turns, longitudinal rotations).
TEST(BridgePreCalc, MatchCastJointsKeepEqualFaceDirections) {
    GeneratedBridge f(50, 0);
    ASSERT_EQ(f.bridge().m_buildState, BIBridgesBuildState_Complete);
    int joints = 0;
    const BridgeSketch3D& sketch = f.bridge().m_bridgeSketch3D;
    for (int g = 0; g < sketch.m_maxSegGroup; ++g) {
        const SegGroupSketch3D& group = sketch.m_segGroupSketches[g];
        for (int s = 0; s + 1 < group.m_maxSegment; ++s) {
            const SegmentSketch3D& a = group.m_segmentSketches[s];
            const SegmentSketch3D& b = group.m_segmentSketches[s + 1];
            if (a.m_faceFlag[1] == b.m_faceFlag[0])
                continue; // not cast one against the other
            EXPECT_LT(a.m_faceSys[1].getDirY().distanceTo(b.m_faceSys[0].getDirY()), 1e-9) << g << " " << s;
            EXPECT_LT(a.m_faceSys[1].getDirZ().distanceTo(b.m_faceSys[0].getDirZ()), 1e-9) << g << " " << s;
            ++joints;
        }
    }
    EXPECT_GT(joints, 40);
}

TEST(BridgePreCalc, IncompleteBuildsLeaveTheItemInError) {
    {
        GeneratedBridge f(30);
        BridgeGlobItem* p = f.bridge().m_globItems.m_globPoints.appendNew();
        p->m_name = "P";
        p->m_group = "G_9";
        p->m_segment = "S";
        TNLogCapture log;
        f.item->preCalc(&f.project);
        EXPECT_EQ(f.bridge().m_buildState, BIBridgesBuildState_Geometry) << "geometry complete";
        EXPECT_EQ(f.item->m_validState, BIValidState_Error);
    }
    {
        GeneratedBridge f(30);
        f.bridge().m_axisName = "none";
        f.item->preCalc(&f.project);
        EXPECT_EQ(f.bridge().m_buildState, BIBridgesBuildState_None);
        EXPECT_EQ(f.item->m_validState, BIValidState_Error);
    }
}

TEST(BridgePreCalc, FrozenBridgeKeepsSketchAndState) {
    GeneratedBridge f(30);
    ASSERT_EQ(f.item->m_validState, BIValidState_Valid);
    const int segments = tnCountSegments(f.bridge().m_bridgeSketch3D);
    f.item->m_frozen = true;
    f.bridge().m_axisName = "none";
    TNLogCapture log;
    f.item->preCalc(&f.project);
    EXPECT_TRUE(log.contains("Frozen Item 'Bridge', calculation skipped!"));
    EXPECT_EQ(f.item->m_validState, BIValidState_Valid);
    EXPECT_EQ(f.bridge().m_buildState, BIBridgesBuildState_Complete);
    EXPECT_EQ(tnCountSegments(f.bridge().m_bridgeSketch3D), segments);
}

// A group fixed at both of its ends whose variable segment has no length to grow: the engine's fit does not close
// the gap, so the bridge is not built and its item stays in error.
TEST(BridgePreCalc, UnconvergedEngineLeavesTheItemInError) {
    GeneratedBridge f(30);
    ASSERT_EQ(f.item->m_validState, BIValidState_Valid);
    TirNakProject& project = f.project;
    ProjBaseItem* variable = project.appendProjItem(ProjBaseItem_Segments);
    variable->m_name = "SV";
    BiSubSegItem* sub = variable->m_biSegments->m_subSegs.insertNew(-1);
    sub->m_name = "CS";
    sub->m_lengthString.m_text = "0";
    sub->m_isVariableLength = 1;
    SegGroupItemList& group = *project.getBaseItem(ProjBaseItem_SegGroup, AIString("G5"))->m_biSegGroup;
    group.m_items[2]->m_name = "SV";
    group.m_items[4]->m_xpName = "DEF_END";
    group.m_items[4]->m_xpReName = "GE";
    BIAxis& axis = *project.getBaseItem(ProjBaseItem_Axis, AIString("Axis"))->m_biAxis;
    TNParamTable& positions = axis.m_stationData.m_stationPositions;
    const TNParamTable old = positions;
    positions.resize(old.m_countParams + 1);
    for (int i = 0; i < old.m_countParams; ++i)
        positions.m_params[i] = old.m_params[i];
    positions.m_params[old.m_countParams].m_name = "PE";
    positions.m_params[old.m_countParams].m_formula.m_text = "100 + 30 * 3 + 0.5";
    BridgeConnectInfo end;
    end.m_axisRefPosName = "PE";
    end.m_segGConPoiName = "GE";
    f.bridge().m_segGroupList.m_items[1]->m_connections.push_back(end);
    TNLogCapture log;
    project.preCalcProject(true);
    EXPECT_TRUE(log.contains("Error: BridgeInfoData::buildByBuildGroup iCount(101) > maxIter(100)")) << errors(log);
    EXPECT_TRUE(log.contains("Error: BIBridges::buildTNOBridge !bridgeInfoData.m_isValid")) << errors(log);
    EXPECT_EQ(f.bridge().m_buildState, BIBridgesBuildState_None);
    EXPECT_EQ(f.item->m_validState, BIValidState_Error);
}

// A project file whose bridge has fewer precamber rows than joints: the build refuses until the rows are
// synchronised, and the item stays in error.
TEST(BridgePreCalc, FileWithFewerPrecamberRowsThanJoints) {
    AIStringList lines;
    {
        GeneratedBridge f(30);
        BridgePreCamber& pc = f.bridge().m_preCamber;
        ASSERT_EQ(pc.m_count, 31);
        BridgePreCamber shorter;
        shorter = pc;
        shorter.resize(20);
        for (int i = 0; i < 20; ++i)
            shorter.m_rows[i] = pc.m_rows[i];
        pc = shorter;
        ASSERT_TRUE(tnSaveProjectToLines(f.project, &lines));
    }
    TirNakProject project;
    AIString message;
    ASSERT_TRUE(tnOpenProjectFromLines(project, &lines, message)) << message.text();
    TNLogCapture log;
    project.preCalcProject(true);
    ProjBaseItem* item = project.getBaseItem(ProjBaseItem_Bridges, AIString("Bridge"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(log.contains("Error: BIBridges::buildTNOBridge preCamber needs sync!"));
    EXPECT_EQ(item->m_biBridges->m_buildState, BIBridgesBuildState_Geometry);
    EXPECT_EQ(item->m_validState, BIValidState_Error);
    // synchronised, the kept rows' formulas stay and the bridge builds
    item->m_biBridges->syncPreCamber(item->m_biBridges->m_bridgeSketch3D);
    EXPECT_EQ(item->m_biBridges->m_preCamber.m_count, 31);
    item->preCalc(&project);
    EXPECT_EQ(item->m_validState, BIValidState_Valid);
}
