// The bridge build around the engine: the checks before the groups are placed, and the steps after (global-item
// formulas, axis directions, precamber, tendons with their face cuts, global items) with the build state each
// outcome leaves.
#include "axis/biaxis.h"
#include "bridge/bibridges.h"
#include "bridge/biseggroup.h"
#include "bridge/tests/tn_bridgegen.h"
#include "bridge/tests/tn_sketchtest.h"
#include "bridge/tn_bridgebuild.h"
#include "model/tests/tn_logcapture.h"
#include "model/tirnak_project.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The generated items of a bridge of 30 segments (groups "G25" and "G5" on the axis "Axis").
struct BuildFixture {
    // The two item pointers are set in the body, once project has been constructed. They refer to
    // items of that project, so use them only while the fixture lives.
    BuildFixture() {
        TNBridgeGenLayout layout;
        layout.segments = 30;
        item = tnGenBridgeItems(project, layout);
        axisItem = project.getBaseItem(ProjBaseItem_Axis, AIString("Axis"));
    }
    BIBridges& bridge() { return *item->m_biBridges; }
    TirNakProject project;
    ProjBaseItem* item;
    ProjBaseItem* axisItem;
};

} // namespace

TEST(BridgeBuildPrepare, ChecksBeforeTheGroupsArePlaced) {
    struct Case {
        const char* what;
        std::function<void(BuildFixture&)> change;
        const char* error;
    };
    // Each change spoils one thing in a bridge that would otherwise pass. An axis name may carry a
    // secondary axis after a bar: "Axis|Q" is split into the axis "Axis" and the secondary axis
    // "Q", as the expected messages show.
    const std::vector<Case> cases = {
        {"no axis", [](BuildFixture& f) { f.bridge().m_axisName = "AX"; },
         "Error: BIBridges::buildTNOBridge !axisProjBaseItem with name 'AX'"},
        {"secondary axis on a polygon axis",
         [](BuildFixture& f) {
             f.axisItem->m_biAxis->m_axisType = BIAxisType_Polygon;
             // The side axis S really exists, so the polygon type is the sole reason left for
             // refusing "Axis|S".
             f.axisItem->m_biAxis->m_sideList.insertNewSideAxis(-1)->m_name = "S";
             f.bridge().m_axisName = "Axis|S";
         },
         "Error: BIBridges::buildTNOBridge no sec. axis allowed with axis of type 'Polygon' named 'Axis'"},
        {"unknown secondary axis", [](BuildFixture& f) { f.bridge().m_axisName = "Axis|Q"; },
         "Error: BIBridges::buildTNOBridge !axisSideItem with name 'Axis' sec.axis name 'Q'"},
        {"axis not valid", [](BuildFixture& f) { f.axisItem->m_validState = BIValidState_Outdated; },
         "Error: BIBridges::buildTNOBridge required axis named 'Axis' is not valid!"},
        {"no group", [](BuildFixture& f) { f.bridge().m_segGroupList.clear(); },
         "Error: BIBridges::buildTNOBridge m_segGroupList.m_count <= 0"},
        {"unknown group", [](BuildFixture& f) { f.bridge().m_segGroupList.m_items[1]->m_refName = "GX"; },
         "Error: BIBridges::buildTNOBridge !segGroupBaseItem with name 'GX'"},
    };
    // A fresh fixture for each case keeps one case's change from reaching the next.
    for (const Case& c : cases) {
        BuildFixture f;
        c.change(f);
        BridgeInfoData engine;
        BIAxis* axis = nullptr;
        const TNCSSideAxis* side = nullptr;
        // The capture starts after the items are generated and changed, so the single expected
        // line comes from prepareBuild alone.
        TNLogCapture log;
        EXPECT_FALSE(f.bridge().prepareBuild(&f.project, &engine, &axis, &side)) << c.what;
        ASSERT_EQ(log.m_lines.size(), 1u) << c.what;
        EXPECT_EQ(log.m_lines[0].text, c.error);
        EXPECT_EQ(log.m_lines[0].level, TNLogLevel_Error);
    }
}

TEST(BridgeBuildPrepare, EngineRecordsAndDependencies) {
    BuildFixture f;
    // The sketch starts with the wrong number of groups on purpose: prepareBuild has to bring it
    // from 5 to 2, one for each group entry of the bridge.
    f.bridge().m_bridgeSketch3D.resize(5);
    BridgeInfoData engine;
    BIAxis* axis = nullptr;
    const TNCSSideAxis* side = nullptr;
    ASSERT_TRUE(f.bridge().prepareBuild(&f.project, &engine, &axis, &side));
    EXPECT_EQ(axis, f.axisItem->m_biAxis);
    EXPECT_EQ(side, nullptr);
    ASSERT_EQ(engine.groupCount, 2);
    ASSERT_EQ(f.bridge().m_bridgeSketch3D.m_maxSegGroup, 2);
    // The reference is taken after prepareBuild, which resizes the sketch. The group's own name in
    // the bridge is "G_2", while "G5" is the project item it refers to. The engine record must
    // point at this very sketch entry, not at a copy.
    const SegGroupSketch3D& sketch = f.bridge().m_bridgeSketch3D.m_segGroupSketches[1];
    EXPECT_EQ(std::string(sketch.m_name.text()), "G_2");
    EXPECT_EQ(std::string(sketch.m_refName.text()), "G5");
    const BridgeGroupInfo& g = engine.groups[1];
    EXPECT_EQ(g.sketch, &sketch);
    EXPECT_EQ(g.groupEntry, f.bridge().m_segGroupList.m_items[1]);
    EXPECT_EQ(g.segGroup, f.project.getBaseItem(ProjBaseItem_SegGroup, AIString("G5"))->m_biSegGroup);
    EXPECT_EQ(g.considerPreCamber, 1);
    EXPECT_TRUE(g.isPlanAxis);
    EXPECT_EQ(f.bridge().m_segGroupList.m_items[1]->m_segRenames.size(), 5u) << "segment names taken from the group";
    // The dependencies mix parameter names with the axis and both groups.
    for (const char* name : {"PP1_limitErr", "PP1_linkSys", "PP1_loopCount", "Axis", "G25", "G5"})
        EXPECT_TRUE(tnTreeContains(f.item->m_dependItems, AIString(name))) << name;
}

namespace {

// The generated items with a hand-built sketch in place of the engine's: groups G1 (S1, S2) and G2 (S1) from
// station 100 on, which lies on the axis's first straight.
struct FinishFixture : BuildFixture {
    // Takes the place of the engine run, so that finishBuild can be tested on known stations. Each
    // pair is a start station and a length: 100 + 2 = 102 and 102 + 3 = 105 for G1, then 105 + 2 =
    // 107 for G2, so the segments adjoin without gaps. All formulas are set to neutral values, and
    // a test then changes just the one it is about.
    FinishFixture() {
        BIBridges& b = bridge();
        // Without the generated external tendons, the polylines and cuts counted later come only
        // from addTendon.
        b.m_tendonContent.m_extern.clear();
        tnsketch::build(b.m_bridgeSketch3D, {{{100, 2}, {102, 3}}, {{105, 2}}});
        // Both sketch groups refer to G25, so clearing the internal tendons of that one item,
        // further down, is enough.
        b.m_bridgeSketch3D.m_segGroupSketches[0].m_refName = "G25";
        b.m_bridgeSketch3D.m_segGroupSketches[1].m_refName = "G25";
        // The rows must match the sketch before finishBuild, which otherwise refuses with
        // "preCamber needs sync!". The call comes after the sketch is built and before the loop
        // that fills the rows.
        b.syncPreCamber(b.m_bridgeSketch3D);
        for (int i = 0; i < b.m_preCamber.m_count; ++i)
            for (TNFormula& formula : b.m_preCamber.m_rows[i].m_formula)
                formula.m_text = "0";
        for (TNFormula& formula : b.m_preCamber.m_factor)
            formula.m_text = "1";
        for (int k = 0; k < 2; ++k) {
            b.m_preCamber.m_centOffset[k].m_text = "0";
            b.m_preCamber.m_pivotPreCa[k].m_text = "0";
        }
        for (int k = 0; k < 3; ++k) {
            b.m_globItems.m_refPos[k].m_text = "0";
            b.m_globItems.m_refAng[k].m_text = "0";
        }
        // the group tendons of G25 name points the hand-built sketch does not have
        project.getBaseItem(ProjBaseItem_SegGroup, AIString("G25"))->m_biSegGroup->m_tendonContent.m_intern.clear();
    }
    // The tendon runs from the start of G1 to the start of G2. The offset is formula text for its
    // first point, so a text that cannot be resolved makes the tendon fail.
    AiTendon* addTendon(const char* offset) {
        AiTendon* tendon = bridge().m_tendonContent.m_extern.insertNewTendon(-1);
        tendon->m_name = "E";
        tendon->resizePoints(2);
        tendon->m_points[0].m_name = "G1|ST";
        tendon->m_points[1].m_name = "G2|ST";
        tendon->m_points[0].m_offset.m_text = offset;
        tendon->m_points[1].m_offset.m_text = "0";
        return tendon;
    }
    bool finish(bool engineValid = true) {
        return bridge().finishBuild(&project, axisItem->m_biAxis, nullptr, engineValid);
    }
    // Counts the cuts on both faces of each subsegment, so a tendon passing a joint is counted
    // once on either side of it.
    int cuts() {
        int n = 0;
        tnWalkFaces([&](const SubSegSketch3D& sub, int f) { n += sub.m_tendonCuts[f].count(); });
        return n;
    }
    // Calls visit with a subsegment and a face index, 0 for the start and 1 for the end, in order
    // along the bridge.
    template <class F> void tnWalkFaces(F&& visit) {
        const BridgeSketch3D& s = bridge().m_bridgeSketch3D;
        for (int g = 0; g < s.m_maxSegGroup; ++g)
            for (int i = 0; i < s.m_segGroupSketches[g].m_maxSegment; ++i) {
                const SegmentSketch3D& seg = s.m_segGroupSketches[g].m_segmentSketches[i];
                for (int j = 0; j < seg.m_countSubSegs; ++j)
                    for (int f = 0; f < 2; ++f)
                        visit(seg.m_subSegs[j], f);
            }
    }
};

} // namespace

TEST(BridgeBuildFinish, CompleteWithTendonCutsAndAxisDirections) {
    FinishFixture f;
    f.addTendon("0");
    TNLogCapture log;
    ASSERT_TRUE(f.finish());
    EXPECT_EQ(log.count(TNLogLevel_Error), 0) << (log.m_lines.empty() ? "" : log.m_lines[0].text);
    EXPECT_EQ(f.bridge().m_buildState, BIBridgesBuildState_Complete);
    EXPECT_TRUE(f.bridge().m_preCamber.m_resolved);
    EXPECT_EQ(f.bridge().m_bridgeSketch3D.m_polylines.count(), 1);
    // The tendon meets the start and end faces of both G1 segments, which makes 4, and the start
    // face of G2|S1 as the fifth. It stops there, so the end face of G2|S1 has no cut.
    EXPECT_EQ(f.cuts(), 5) << "from G1|S1 start face to G2|S1 start face";
    const SegmentSketch3D& seg = f.bridge().m_bridgeSketch3D.m_segGroupSketches[0].m_segmentSketches[1];
    tnsketch::expectNear(seg.m_axisDirY[0], AiPoint3D(0, 1, 0), 1e-9, "y at the start");
    // The axis rises by 1 %, so its direction is (1, 0, 0.01) and the normal is (-0.01, 0, 1)
    // before scaling. The unit vector's z is about 0.99995, which is why the tolerance is 1e-4
    // here.
    tnsketch::expectNear(seg.m_axisDirZ[1], AiPoint3D(-0.01, 0, 1), 1e-4, "z at the end, normal to the grade");
    // every face has its rotation centre
    for (int face = 0; face < 2; ++face)
        EXPECT_EQ(seg.m_topoHints[face].last()->item.m_name, "PCRotCent");
}

TEST(BridgeBuildFinish, OutcomesAndBuildStates) {
    struct Case {
        const char* what;
        std::function<void(FinishFixture&)> change;
        bool result;
        int buildState;
        const char* log; // null: no error logged
        int cuts;
    };
    // The state tells how far finishBuild came. Invalid project values or a bad global-item
    // formula end it with false and state None; a precamber failure also returns false but leaves
    // Geometry, with no tendon cut. A failing tendon or global point does not stop the build: the
    // result is true and only Complete is withheld. Global points come after the tendons, so their
    // failure still leaves the 5 cuts.
    const std::vector<Case> cases = {
        {"engine not valid", [](FinishFixture&) {}, true, BIBridgesBuildState_Geometry, nullptr, 5},
        {"invalid project values", [](FinishFixture& f) { f.project.m_paramTrees.m_validParamValueTree = false; },
         false, BIBridgesBuildState_None, "BIBridges::buildTNOBridge invalid paramValueTree", 0},
        {"global-item formula", [](FinishFixture& f) { f.bridge().m_globItems.m_refPos[1].m_text = "nix"; }, false,
         BIBridgesBuildState_None, "Error: BIBridges::buildTNOBridge error when resolving globItems!", 0},
        {"precamber formula", [](FinishFixture& f) { f.bridge().m_preCamber.m_rows[2].m_formula[1].m_text = "nix"; },
         false, BIBridgesBuildState_Geometry, "Error: BIBridges::buildTNOBridge error when resolving preCamber!", 0},
        {"precamber out of step", [](FinishFixture& f) { f.bridge().m_preCamber.resize(2); }, false,
         BIBridgesBuildState_Geometry, "Error: BIBridges::buildTNOBridge preCamber needs sync!", 0},
        {"precamber formula, no precamber",
         [](FinishFixture& f) {
             // The same bad formula as in the precamber case, but with precamber switched off it
             // is not resolved, so the build completes.
             f.bridge().m_preCamber.m_rows[2].m_formula[1].m_text = "nix";
             f.bridge().m_considerPreCamber = 0;
         },
         true, BIBridgesBuildState_Complete, nullptr, 5},
        {"tendon formula",
         [](FinishFixture& f) {
             // Index 0 is the tendon E, because the fixture cleared the generated ones and the
             // loop adds E before it applies the change.
             f.bridge().m_tendonContent.m_extern.m_tendons[0]->m_points[0].m_offset.m_text = "nix";
         },
         true, BIBridgesBuildState_Geometry, "Tendon E Point 1/2 Offset", 0},
        {"global point on an unknown group",
         [](FinishFixture& f) {
             // Segment and coordinates are filled in properly, so the group lookup is what fails:
             // the sketch has only G1 and G2.
             BridgeGlobItem* p = f.bridge().m_globItems.m_globPoints.appendNew();
             p->m_name = "P";
             p->m_group = "G9";
             p->m_segment = "S1";
             for (int k = 0; k < 3; ++k)
                 p->m_point[k].m_text = "0";
         },
         true, BIBridgesBuildState_Geometry, "unable to find group 'G9' needed with global point 'P'", 5},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        FinishFixture f;
        f.addTendon("0");
        c.change(f);
        TNLogCapture log;
        // Only the first row runs with an engine result that is not valid, so "engine not valid"
        // must stay at index 0.
        EXPECT_EQ(f.finish(i != 0), c.result) << c.what;
        EXPECT_EQ(f.bridge().m_buildState, c.buildState) << c.what;
        if (c.log)
            EXPECT_TRUE(log.contains(c.log)) << c.what;
        else
            EXPECT_EQ(log.count(TNLogLevel_Error), 0) << c.what;
        EXPECT_EQ(f.cuts(), c.cuts) << c.what;
    }
}

TEST(BridgeBuildFinish, WithoutPrecamberNothingOfItIsResolvedOrMoved) {
    FinishFixture f;
    f.bridge().m_considerPreCamber = 0;
    // A lift of 0.5 would visibly move points if it were applied, so unchanged points prove that
    // precamber was skipped.
    f.bridge().m_preCamber.m_rows[1].m_formula[2].m_text = "0.5";
    const std::vector<AiPoint3D> before = tnsketch::allPoints(f.bridge().m_bridgeSketch3D);
    ASSERT_TRUE(f.finish());
    EXPECT_FALSE(f.bridge().m_preCamber.m_resolved);
    // "0.5" would resolve without trouble, so the error state shows that the formula was not
    // evaluated at all.
    EXPECT_EQ(f.bridge().m_preCamber.m_rows[1].m_formula[2].m_state, TNParam_UnknownErr);
    // The comparison is exact, without a tolerance, since no arithmetic may touch the points.
    EXPECT_EQ(tnsketch::allPoints(f.bridge().m_bridgeSketch3D), before);
    f.tnWalkFaces([&](const SubSegSketch3D& sub, int face) { EXPECT_EQ(sub.m_preCamberVec[face], AiPoint3D()); });
}

TEST(BridgeBuildFinish, PrecamberRowsInTheAxisSystem) {
    struct Case {
        int typeSystem;
        AiPoint3D moved; // by DZ = 0.1 on the axis's first straight, which rises by 1 %
    };
    // In the 3D axis system DZ follows the normal of the rising axis: 0.1 times (-0.01, 0, 1)
    // gives (-0.001, 0, 0.1). The plan system ignores the grade, so its z stays vertical and the
    // result equals the global one.
    const std::vector<Case> cases = {
        {BridgePreCamberSystem_Global, {0, 0, 0.1}},
        {BridgePreCamberSystem_LocAx3D, {-0.001, 0, 0.1}},
        {BridgePreCamberSystem_LocAxPlan, {0, 0, 0.1}},
    };
    for (const Case& c : cases) {
        FinishFixture f;
        BridgePreCamber& pc = f.bridge().m_preCamber;
        pc.m_typeSystem = c.typeSystem;
        pc.m_transRot = 1;
        // All rows get the same DZ, so the whole bridge shifts evenly and the measured face moves
        // by exactly that value.
        for (int i = 0; i < pc.m_count; ++i)
            pc.m_rows[i].m_formula[2].m_text = "0.1";
        // A copy, not a reference: finishBuild moves the points in place, and a reference would
        // make the difference zero.
        const AiPoint3D before =
            f.bridge().m_bridgeSketch3D.m_segGroupSketches[0].m_segmentSketches[1].m_subSegs[0].m_facePoint[1];
        ASSERT_TRUE(f.finish());
        const AiPoint3D after =
            f.bridge().m_bridgeSketch3D.m_segGroupSketches[0].m_segmentSketches[1].m_subSegs[0].m_facePoint[1];
        // Scaling the normal to unit length changes the z shift to about 0.099995, a difference of
        // 5e-6 that stays within the tolerance of 1e-5.
        tnsketch::expectNear(after - before, c.moved, 1e-5, tnPreCamberSystemXmlName(c.typeSystem));
    }
}
