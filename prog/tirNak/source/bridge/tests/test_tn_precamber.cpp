// Precamber of a bridge sketch: the joint table from the sketch, its synchronisation, the displacement and turn
// of the segments, joint-face turns and longitudinal rotations.
#include "axis/tests/tn_axis_fixture.h"
#include "bridge/bibridges.h"
#include "bridge/tests/tn_sketchtest.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using tnsketch::Seg;

namespace {

// Builds small bridge sketches by hand, gives the joints rows of precamber values and checks how
// segments move and turn. The tests follow the data: rows are built from or synchronised with the
// sketch, formulas and offsets are resolved against value trees, then the values are applied and
// the faces rotated. PreCamberFixture carries out these last two steps in that order and keeps the
// earlier points for comparison. The sketch changes in place, so loops over cases build fresh
// objects. Rows are compared as text such as "G1_S1|2|G1_S2", where %g prints station 2.0 as "2".
std::string rowText(const PreCamberRow& row) {
    char station[32];
    snprintf(station, sizeof station, "%g", row.m_station);
    return std::string(row.m_segNamePre.text()) + "|" + station + "|" + row.m_segNamePost.text();
}

// Linear search that returns the first match as a pointer into the list itself, so it must not
// outlive the list or a change to it. A missing name gives nullptr, which callers assert against
// before they dereference.
const AiNamedPoint3D* findHint(const AiNamedPoint3DList& list, const char* name) {
    for (const AiNamedPoint3D& p : list)
        if (p.m_name == name)
            return &p;
    return nullptr;
}

// Indices start at zero while the names in the rows start at one: segmentAt(bridge, 1, 0) is the
// segment shown as G2_S1. The reference lets a test alter the sketch in place; nothing here checks
// the range.
SegmentSketch3D& segmentAt(BIBridges& bridge, int g, int s) {
    return bridge.m_bridgeSketch3D.m_segGroupSketches[g].m_segmentSketches[s];
}

} // namespace

// Three segments need four rows, since both outer ends count as joints. The stations are the
// segment starts 0, 2 and 5 plus the last end, 5 + 4 = 9, and "-" stands where there is no
// neighbour.
TEST(BridgePreCamberRows, BuiltFromTheSketchOnePerJoint) {
    BIBridges bridge;
    tnsketch::build(bridge.m_bridgeSketch3D, {{{0, 2}, {2, 3}}, {{5, 4}}});
    // The table already has the count that the build will need, so the formula set below has to be
    // emptied by the build itself and not by a change of size.
    bridge.m_preCamber.resize(4);
    bridge.m_preCamber.m_rows[1].m_formula[2].m_text = "7";
    TNLogCapture log;
    EXPECT_EQ(BIBridges::buildRefPreCamber(&bridge.m_preCamber, bridge.m_bridgeSketch3D), 0);
    ASSERT_EQ(bridge.m_preCamber.m_count, 4);
    const std::vector<std::string> expected = {"-|0|G1_S1", "G1_S1|2|G1_S2", "G1_S2|5|G2_S1", "G2_S1|9|-"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rowText(bridge.m_preCamber.m_rows[i]), expected[i]) << i;
    EXPECT_TRUE(bridge.m_preCamber.m_rows[1].m_formula[2].m_text.isEmpty()) << "same count empties the formulas";
    EXPECT_FALSE(bridge.m_preCamber.m_resolved);
    EXPECT_TRUE(log.m_lines.empty());
    EXPECT_FALSE(bridge.precamberNeedsSync(bridge.m_bridgeSketch3D));
}

TEST(BridgePreCamberRows, StepsBetweenGroupsAreWarnedAndMissingSubSegmentsRefused) {
    BIBridges bridge;
    // The first group ends at 0 + 2 = 2 and the second starts at 2.5. This step of 0.5 is only
    // warned about: the build still returns 0, and the shared row keeps the end station 2.
    tnsketch::build(bridge.m_bridgeSketch3D, {{{0, 2}}, {{2.5, 2}}});
    {
        // The inner block ends this capture before the second one starts, so each log holds only
        // the messages of its own call.
        TNLogCapture log;
        EXPECT_EQ(BIBridges::buildRefPreCamber(&bridge.m_preCamber, bridge.m_bridgeSketch3D), 0);
        ASSERT_EQ(log.m_lines.size(), 1u);
        EXPECT_EQ(log.m_lines[0].level, TNLogLevel_Warning);
        EXPECT_EQ(log.m_lines[0].text, "Warning: BIBridges::buildRefPreCamber at iSegGroup 1 iSeg 0 staSta 2.5 "
                                       "preCamPreSta 2, groups-setting with steps! Can not apply precamber!");
        EXPECT_EQ(rowText(bridge.m_preCamber.m_rows[1]), "G1_S1|2|G2_S1");
    }
    // A segment without sub-segments has no faces to take a station from, and this is an error
    // with result -1, unlike the step between groups.
    segmentAt(bridge, 1, 0).resizeSubSegs(0);
    TNLogCapture log;
    EXPECT_EQ(BIBridges::buildRefPreCamber(&bridge.m_preCamber, bridge.m_bridgeSketch3D), -1);
    EXPECT_TRUE(log.contains("Error: BIBridges::buildRefPreCamber countCS < 1, internal error!"));
}

// Each case starts from a table that fits its sketch and then alters one thing, in the table or in
// the sketch. Count, names and stations must all agree for the answer to be false.
TEST(BridgePreCamberRows, NeedsSyncWhenRowsNoLongerFit) {
    struct Case {
        const char* what;
        std::function<void(BIBridges&)> change;
        bool needsSync;
    };
    // Two segments give three rows, so a resize to 2 is one too few. Stations are compared with a
    // tolerance: a shift of 0.0005 still fits, one of 0.002 does not.
    const std::vector<Case> cases = {
        {"unchanged", [](BIBridges&) {}, false},
        {"one row fewer", [](BIBridges& b) { b.m_preCamber.resize(2); }, true},
        {"renamed segment", [](BIBridges& b) { segmentAt(b, 0, 1).m_name = "X"; }, true},
        {"station moved 0.002", [](BIBridges& b) { b.m_preCamber.m_rows[1].m_station += 0.002; }, true},
        {"station moved 0.0005", [](BIBridges& b) { b.m_preCamber.m_rows[1].m_station += 0.0005; }, false},
        {"name before changed", [](BIBridges& b) { b.m_preCamber.m_rows[0].m_segNamePre = "x"; }, true},
    };
    for (const Case& c : cases) {
        BIBridges bridge;
        tnsketch::build(bridge.m_bridgeSketch3D, tnsketch::chain({2, 3}));
        BIBridges::buildRefPreCamber(&bridge.m_preCamber, bridge.m_bridgeSketch3D);
        c.change(bridge);
        EXPECT_EQ(bridge.precamberNeedsSync(bridge.m_bridgeSketch3D), c.needsSync) << c.what;
    }
}

// Unlike buildRefPreCamber, which empties the formulas, synchronising keeps them by row index. The
// two old rows were given no names or stations here, so nothing else could match them; the third
// row is new and starts with empty formulas.
TEST(BridgePreCamberRows, SyncKeepsTheFormulasByPosition) {
    BIBridges bridge;
    tnsketch::build(bridge.m_bridgeSketch3D, tnsketch::chain({2, 3}));
    bridge.m_preCamber.resize(2);
    bridge.m_preCamber.m_rows[0].m_formula[0].m_text = "a";
    bridge.m_preCamber.m_rows[1].m_formula[5].m_text = "b";
    bridge.syncPreCamber(bridge.m_bridgeSketch3D);
    ASSERT_EQ(bridge.m_preCamber.m_count, 3);
    EXPECT_EQ(std::string(bridge.m_preCamber.m_rows[0].m_formula[0].m_text.text()), "a");
    EXPECT_EQ(std::string(bridge.m_preCamber.m_rows[1].m_formula[5].m_text.text()), "b");
    EXPECT_TRUE(bridge.m_preCamber.m_rows[2].m_formula[0].m_text.isEmpty());
    EXPECT_EQ(rowText(bridge.m_preCamber.m_rows[2]), "G1_S2|5|-");
    EXPECT_FALSE(bridge.precamberNeedsSync(bridge.m_bridgeSketch3D));
}

TEST(BridgePreCamberRows, JointRotationIsAlfAndBet) {
    struct Case {
        double alf, bet;
        bool turns;
    };
    // The limit for a turn lies between these values: 1e-5 does not count, 2e-5 does, and one
    // angle above it is enough.
    const std::vector<Case> cases = {{0, 0, false}, {1e-5, 0, false}, {0, 2e-5, true}, {0.3, -0.4, true}};
    for (const Case& c : cases) {
        PreCamberRow row;
        row.m_formula[4].m_value = c.alf;
        row.m_formula[5].m_value = c.bet;
        AiPoint2D turn;
        EXPECT_EQ(row.jointRotation(&turn), c.turns) << c.alf << " " << c.bet;
        // Both angles are written out even when the result is false, so a caller has to go by the
        // return value and not by a zero turn.
        EXPECT_EQ(turn.x, c.alf);
        EXPECT_EQ(turn.y, c.bet);
    }
}

TEST(BridgePreCamberFormulas, ResolvedAgainstTheirTreesAndCounted) {
    BridgePreCamber pc;
    pc.resize(2);
    for (int i = 0; i < 2; ++i)
        for (int f = 0; f < 6; ++f)
            pc.m_rows[i].m_formula[f].m_text = "k";
    // Row formulas and factors are looked up in the value tree, centre offsets in the offset tree.
    // That is why "k" goes into one tree and "off" into the other.
    for (TNFormula& f : pc.m_factor)
        f.m_text = "2";
    pc.m_centOffset[0].m_text = "off";
    pc.m_centOffset[1].m_text = "0";
    pc.m_pivotPreCa[0].m_text = "0";
    pc.m_pivotPreCa[1].m_text = "0";
    TNValueTree values;
    AiValue v;
    v.setFloat(3);
    values.insertItem(AIString("k"), v);
    TNValueTree offsets;
    v.setFloat(0.5);
    offsets.insertItem(AIString("off"), v);
    TNNameSet used;
    // The result counts the formulas that could not be resolved, and m_resolved is true only when
    // it is 0. The log may be left out, as here, while the names that were used are collected in
    // the set.
    EXPECT_EQ(pc.resolveFormulas(&values, &offsets, nullptr, &used), 0);
    EXPECT_TRUE(pc.m_resolved);
    EXPECT_EQ(pc.m_rows[1].m_formula[3].m_value, 3);
    EXPECT_EQ(pc.m_centOffset[0].m_value, 0.5);
    EXPECT_TRUE(tnTreeContains(used, AIString("k")));

    pc.m_rows[1].m_formula[3].m_text = "unknown";
    // The name is known, but not in the tree that factors use, so it fails like the unknown row
    // formula: 1 + 1 = 2. The centre offset with the same text still resolves and adds nothing.
    pc.m_factor[0].m_text = "off"; // only in the offset tree
    AIStringList log;
    EXPECT_EQ(pc.resolveFormulas(&values, &offsets, &log, &used), 2);
    EXPECT_FALSE(pc.m_resolved);
}

TEST(BridgePreCamberOffsets, StationValuesUnderProjectValues) {
    tnaxis::AxisProject ap;
    BIAxis& axis = ap.axis();
    tnaxis::setIps(axis, {{"0", "0"}, {"100", "0"}});
    tnaxis::setVerts(axis.m_shearPlan, {{"0", "0"}, {"100", "0"}});
    // Parameters run linearly between their points. At station 50 cy is therefore 0.5, and pz
    // would be 5 if the project did not hold its own pz of -4, which takes precedence.
    tnaxis::addParam(axis, "cy", {{"0", "0"}, {"100", "1"}});
    tnaxis::addParam(axis, "pz", {{"0", "0"}, {"100", "10"}});
    ASSERT_EQ(ap.calc(), BIValidState_Valid);
    AiValue v;
    v.setFloat(-4);
    TirNakParamTrees project;
    project.insertItem(AIString("pz"), v);

    TNValueTree tree;
    EXPECT_EQ(tnMakeStationValueTree(&tree, project, &axis, 50.0), 1) << "pz is kept";
    ASSERT_NE(tree.getObjectByLabel(AIString("cy")), nullptr);
    EXPECT_NEAR(tree.getObjectByLabel(AIString("cy"))->m_float, 0.5, 1e-9);
    EXPECT_EQ(tree.getObjectByLabel(AIString("pz"))->m_float, -4);
    // The cast picks the overload for a null pointer. Without an axis only the project values go
    // in, and cy from the call before is gone, so the tree is refilled and not merely added to.
    EXPECT_EQ(tnMakeStationValueTree(&tree, project, static_cast<const BIAxis*>(nullptr), 50.0), 1);
    EXPECT_EQ(tree.getObjectByLabel(AIString("cy")), nullptr);
    EXPECT_EQ(tnMakeStationValueTree(&tree, project, static_cast<const ProjBaseItem*>(nullptr), 50.0), 1);

    BIBridges bridge;
    bridge.m_preCamber.resize(3);
    // Uneven spacing shows that offsets go by each row's station and not by its index: cy becomes
    // 0, 0.2 and 1 for rows 0, 1 and 2.
    const double stations[3] = {0, 20, 100};
    for (int i = 0; i < 3; ++i)
        bridge.m_preCamber.m_rows[i].m_station = stations[i];
    bridge.m_preCamber.m_centOffset[0].m_text = "cy";
    bridge.m_preCamber.m_centOffset[1].m_text = "2";
    bridge.m_preCamber.m_pivotPreCa[0].m_text = "0";
    bridge.m_preCamber.m_pivotPreCa[1].m_text = "pz";
    // Fills one centre offset and one pivot offset per row, each resolved at that row's station.
    // The pivot's y is -4 in all three rows, since the project's pz hides the axis values 0, 2 and
    // 10.
    bridge.resolvePreCamberOffsets(&axis, project);
    ASSERT_EQ(bridge.m_centOffsets.size(), 3u);
    ASSERT_EQ(bridge.m_pivotOffsets.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(bridge.m_centOffsets[i].x, stations[i] / 100, 1e-9) << i;
        EXPECT_EQ(bridge.m_centOffsets[i].y, 2) << i;
        EXPECT_EQ(bridge.m_pivotOffsets[i].y, -4) << i;
    }
}

namespace {

// A bridge over the hand-built groups with rows from the function.
struct PreCamberFixture {
    // The function is called with the row index and the formula index: 0 to 2 are the displacement
    // in x, y and z, 3 is the longitudinal rotation in degrees, 4 and 5 are alf and bet. The
    // points have to be recorded here, before apply moves them.
    PreCamberFixture(const std::vector<std::vector<Seg>>& groups, const std::function<double(int, int)>& rows) {
        tnsketch::build(bridge.m_bridgeSketch3D, groups);
        tnsketch::setRows(bridge, rows);
        before = tnsketch::allPoints(bridge.m_bridgeSketch3D);
    }
    // Mode 1 takes the translation path, any other value the path that also turns faces by the
    // chords. makeJointRotate runs even when the first step failed, and the result reports that
    // first step alone.
    bool apply(int transRot) {
        bridge.m_preCamber.m_transRot = transRot;
        const bool ok = transRot == 1 ? bridge.applyPreCamberTranslation(nullptr, nullptr)
                                      : bridge.applyPreCamber(nullptr, nullptr);
        bridge.makeJointRotate();
        return ok;
    }
    SegmentSketch3D& seg(int g, int s) { return segmentAt(bridge, g, s); }
    BIBridges bridge;
    // Compared index by index with a later allPoints of the same sketch, so the number of points
    // must be checked first.
    std::vector<AiPoint3D> before;
};

} // namespace

TEST(BridgePreCamberApply, AllZeroRowsLeaveTheSketchButAddRotationCentres) {
    for (int transRot : {0, 1}) {
        PreCamberFixture f(tnsketch::chain({2, 3, 4}, 2), [](int, int) { return 0.0; });
        TNLogCapture log;
        ASSERT_TRUE(f.apply(transRot));
        EXPECT_TRUE(log.m_lines.empty());
        const std::vector<AiPoint3D> after = tnsketch::allPoints(f.bridge.m_bridgeSketch3D);
        ASSERT_EQ(after.size(), f.before.size());
        for (size_t i = 0; i < after.size(); ++i)
            tnsketch::expectNear(after[i], f.before[i], 1e-12, "point " + std::to_string(i));
        for (int s = 0; s < 3; ++s)
            for (int face = 0; face < 2; ++face) {
                SegmentSketch3D& seg = f.seg(0, s);
                // No pivot offsets were set, so the rotation centre falls on the origin of the
                // face. It is added even when the angle is zero.
                const AiNamedPoint3D* centre = findHint(seg.m_topoHints[face], "PCRotCent");
                ASSERT_NE(centre, nullptr) << s << face;
                tnsketch::expectNear(*centre, seg.m_faceSys[face].m_origin, 1e-12, "centre");
                EXPECT_EQ(seg.m_rotAngle[face], 0.0);
                for (int j = 0; j < seg.m_countSubSegs; ++j)
                    EXPECT_EQ(seg.m_subSegs[j].m_preCamberVec[face], AiPoint3D()) << s << j;
                EXPECT_NEAR(seg.m_faceSys[face].getDirX().x, 1.0, 1e-12);
            }
    }
}

TEST(BridgePreCamberApply, SameGlobalDisplacementMovesEveryPointAndTurnsNothing) {
    const AiPoint3D shift(0.01, -0.02, 0.03);
    for (int transRot : {0, 1}) {
        // The row index is ignored, so both ends of a segment shift alike and its chord keeps its
        // direction. This is why even mode 0 must not turn a face here, with or without bulkheads.
        PreCamberFixture f({{{0, 2, 2}, {2, 3, 1, 0, 1}}, {{5, 4, 3, 1, 0}}}, [&](int, int k) {
            return k == 0 ? shift.x : k == 1 ? shift.y : k == 2 ? shift.z : 0.0;
        });
        ASSERT_TRUE(f.apply(transRot));
        const std::vector<AiPoint3D> after = tnsketch::allPoints(f.bridge.m_bridgeSketch3D);
        ASSERT_EQ(after.size(), f.before.size());
        for (size_t i = 0; i < after.size(); ++i)
            tnsketch::expectNear(after[i], f.before[i] + shift, 1e-9,
                                 "TransRot " + std::to_string(transRot) + " point " + std::to_string(i));
        for (int s : {0, 1})
            for (int face = 0; face < 2; ++face) {
                const AiSys3D& sys = f.seg(0, s).m_faceSys[face];
                tnsketch::expectNear(sys.getDirY(), AiPoint3D(0, 1, 0), 1e-12, "y");
                tnsketch::expectNear(sys.getDirZ(), AiPoint3D(0, 0, 1), 1e-12, "z");
                tnsketch::expectNear(f.seg(0, s).m_subSegs[0].m_preCamberVec[face], shift, 1e-12, "vector");
                tnsketch::expectNear(f.seg(0, s).m_bulkDir[face], AiPoint3D(0, 1, 0), 1e-12, "bulkhead");
            }
    }
}

TEST(BridgePreCamberApply, TouchingSegmentsShareTheJointTurnAGapTurnsEachOnItsOwn) {
    struct Case {
        const char* what;
        double gap;
        int bulkEnd0; // the first segment cast against a bulkhead at its end
        bool sameDirections;
    };
    // Segments count as touching up to a gap between 0.04 and 0.06. Below that the two faces of
    // the joint share one direction; above it each follows its own chord, with slopes of 0.1 / 3
    // and -0.1 / 3.
    const std::vector<Case> cases = {
        {"touching", 0.0, 0, true},
        {"gap 0.04", 0.04, 0, true},
        {"gap 0.06", 0.06, 0, false},
        {"bulkhead end", 0.0, 1, true},
    };
    for (const Case& c : cases) {
        // the middle joint rises by 0.1
        PreCamberFixture f({{{0, 3, 1, 0, c.bulkEnd0}, {3 + c.gap, 3}}},
                           [](int i, int k) { return i == 1 && k == 2 ? 0.1 : 0.0; });
        ASSERT_TRUE(f.apply(0)) << c.what;
        const AiPoint3D a = f.seg(0, 0).m_faceSys[1].getDirX();
        const AiPoint3D b = f.seg(0, 1).m_faceSys[0].getDirX();
        EXPECT_EQ(a.distanceTo(b) < 1e-12, c.sameDirections) << c.what;
        // both joint faces moved up by the row's displacement
        EXPECT_NEAR(f.seg(0, 0).m_faceSys[1].m_origin.z, 0.1, 1e-9) << c.what;
        EXPECT_NEAR(f.seg(0, 1).m_faceSys[0].m_origin.z, 0.1, 1e-9) << c.what;
        // the free start face turns with its own segment's chord: rising by 0.1 over 3
        const AiPoint3D start = f.seg(0, 0).m_faceSys[0].getDirX();
        EXPECT_NEAR(start.z / start.x, 0.1 / 3, 1e-9) << c.what;
        if (c.bulkEnd0) {
            EXPECT_NEAR(a.z / a.x, 0.1 / 3, 1e-9) << "the first segment's chord governs";
        }
    }
}

TEST(BridgePreCamberApply, OneSegmentTurnsBothFreeFacesByItsChord) {
    // Row 0 stays at 0 and row 1 rises by 0.2 over a length of 4, a slope of 0.05. Neither end has
    // a neighbour, so both faces take this chord.
    PreCamberFixture f(tnsketch::chain({4}), [](int i, int k) { return k == 2 ? 0.2 * i : 0.0; });
    ASSERT_EQ(f.bridge.m_preCamber.m_count, 2);
    ASSERT_TRUE(f.apply(0));
    for (int face = 0; face < 2; ++face) {
        const AiPoint3D x = f.seg(0, 0).m_faceSys[face].getDirX();
        EXPECT_NEAR(x.z / x.x, 0.2 / 4, 1e-9) << face;
    }
    // the inner points follow the interpolated displacement
    tnsketch::expectNear(f.seg(0, 0).m_subSegs[0].m_preCamberVec[1], AiPoint3D(0, 0, 0.2), 1e-12, "end vector");
}

TEST(BridgePreCamberApply, RowsOutOfStepAreRefused) {
    const std::vector<std::pair<int, const char*>> cases = {
        {0, "Error: BIBridges::buildTNOBridge preCamber iPrecamSeg >= m_preCamber.m_count"},
        {1, "Error: BIBridges::buildTNOBridge preCamber preCamSegIndex >= m_preCamber.m_count"},
    };
    for (const auto& c : cases) {
        PreCamberFixture f(tnsketch::chain({2, 3, 4}), [](int, int) { return 0.01; });
        // Three segments need four rows, so the last joint has none. Both modes must notice this
        // and return false, each with its own message, instead of reading past the table.
        f.bridge.m_preCamber.resize(3); // four joints
        TNLogCapture log;
        EXPECT_FALSE(f.apply(c.first));
        EXPECT_TRUE(log.contains(c.second)) << c.first;
        // Logged by the rotation step, which apply still runs after the failure and which checks
        // the row count for itself.
        EXPECT_TRUE(log.contains("Error: BIBridges::makeJointRotate preCamber iPrecamSeg >= m_preCamber.m_count"));
    }
    // Without segments the two paths differ: mode 0 reports failure, translation counts as done.
    // The rotation only has to return without touching any row.
    BIBridges empty;
    EXPECT_FALSE(empty.applyPreCamber(nullptr, nullptr)) << "no segment";
    EXPECT_TRUE(empty.applyPreCamberTranslation(nullptr, nullptr));
    empty.makeJointRotate();
}

TEST(BridgeJointRotate, FaceTurnsAboveTheThreshold) {
    struct Case {
        double alf, bet;
        bool turned;
    };
    const std::vector<Case> cases = {{0.00001, 0, false}, {0.5, 0, true}, {0, -0.5, true}};
    for (const Case& c : cases) {
        // Only the middle joint, row 1, gets an angle. With zero displacements the chords stay
        // level, so any turn seen below comes from alf or bet.
        PreCamberFixture f(tnsketch::chain({2, 2}, 2), [&](int i, int k) {
            return i == 1 && k == 4 ? c.alf : i == 1 && k == 5 ? c.bet : 0.0;
        });
        ASSERT_TRUE(f.apply(0));
        SegmentSketch3D& first = f.seg(0, 0);
        SegmentSketch3D& second = f.seg(0, 1);
        const AiPoint3D x = first.m_faceSys[1].getDirX();
        // The face direction starts as (1, 0, 0), and a tilt either way makes its x part smaller
        // than 1. This one check therefore serves both angles and both signs.
        EXPECT_EQ(std::fabs(x.x - 1.0) > 1e-12, c.turned) << c.alf << " " << c.bet;
        // a turned face turns in both segments alike
        tnsketch::expectNear(x, second.m_faceSys[0].getDirX(), 1e-12, "joint directions");
        if (!c.turned)
            continue;
        // the face plane through the face point holds its point lists
        const SubSegSketch3D& last = first.m_subSegs[1];
        // A dot product of zero means that the point lies in the plane through the face point at
        // right angles to x, so the list was turned together with the face.
        for (const AiNamedPoint3D& p : last.m_facePoints[1][0])
            EXPECT_NEAR((p - last.m_facePoint[1]).dot(x), 0.0, 1e-12);
        // the start face governs a segment without bulkheads: the second segment's inner face turns too
        EXPECT_NE(second.m_subSegs[0].m_facePoints[1][4].first()->item.x, 3.0);
        EXPECT_EQ(first.m_subSegs[0].m_facePoints[1][4].first()->item.x, 1.0) << "end face does not govern";
    }
}

TEST(BridgeJointRotate, LongitudinalRotationAboutThePivot) {
    PreCamberFixture f(tnsketch::chain({4}, 2), [](int, int k) { return k == 3 ? 90.0 : 0.0; });
    // Set by hand because resolvePreCamberOffsets is not run here. There has to be one entry per
    // row, two for a single segment, and the first component becomes y in space, which puts the
    // pivot at (0, 1, 0).
    f.bridge.m_pivotOffsets.assign(2, AiPoint2D(1, 0));
    ASSERT_TRUE(f.apply(0));
    SegmentSketch3D& seg = f.seg(0, 0);
    EXPECT_EQ(seg.m_rotAngle[0], 90.0);
    EXPECT_EQ(seg.m_rotAngle[1], 90.0);
    EXPECT_EQ(seg.m_pivot[1].x, 1.0);
    const AiNamedPoint3D* centre = findHint(seg.m_topoHints[0], "PCRotCent");
    ASSERT_NE(centre, nullptr);
    tnsketch::expectNear(*centre, AiPoint3D(0, 1, 0), 1e-12, "pivot");
    // a face point on the axis turns a quarter about the pivot at y = 1: to (x, 1, -1) or (x, 1, 1)
    for (int j = 0; j < 2; ++j)
        for (int face = 0; face < 2; ++face) {
            const AiPoint3D p = seg.m_subSegs[j].m_facePoint[face];
            EXPECT_NEAR(p.y, 1.0, 1e-9);
            // Seen from the pivot the point lies at -1 in y, and a quarter turn moves that
            // distance into z. The absolute value leaves the sense of rotation open.
            EXPECT_NEAR(std::fabs(p.z), 1.0, 1e-9);
        }
}

TEST(BridgeJointRotate, EqualFaceStationsBlendHalfAndHalf) {
    SegmentSketch3D seg;
    tnsketch::fillSegment(seg, Seg{0, 2}, "S");
    seg.m_subSegs[0].m_station[1] = 0.0; // both faces at station 0
    seg.m_preCamberGlobalItems[0].append(AiNamedPoint3D(AiPoint3D(1, 0, 0), AIString("GP")));
    // The points are carried from the systems p to the systems r. Both are copies, so they keep
    // their values while the segment's own face systems are changed, and p can serve again for the
    // second segment.
    AiSys3D p[2] = {seg.m_faceSys[0], seg.m_faceSys[1]};
    AiSys3D r[2] = {p[0], p[1]};
    r[0].m_origin += AiPoint3D(0, 0, 1);
    r[1].m_origin += AiPoint3D(0, 0, 3);
    // Start and end station are equal, so there is no length to interpolate over. Both ends then
    // count half: (1 + 3) / 2 = 2, for the face points and the global item alike.
    tnRotateSegmentSketch(&seg, p, r, 0.0, 0.0);
    EXPECT_NEAR(seg.m_subSegs[0].m_facePoint[0].z, 2.0, 1e-12);
    EXPECT_NEAR(seg.m_subSegs[0].m_facePoint[1].z, 2.0, 1e-12);
    EXPECT_NEAR(seg.m_preCamberGlobalItems[0].first()->item.z, 2.0, 1e-12);
    // The face systems are not blended: each takes its own target, 1 and 3, even where the points
    // between them get the mean.
    EXPECT_NEAR(seg.m_faceSys[0].m_origin.z, 1.0, 1e-12);
    EXPECT_NEAR(seg.m_faceSys[1].m_origin.z, 3.0, 1e-12);

    SegmentSketch3D spread;
    tnsketch::fillSegment(spread, Seg{0, 2}, "S");
    // With stations 0 and 2 the blend follows the station again: the face at 0 takes the start
    // shift of 1 in full, the face at 2 the end shift of 3.
    tnRotateSegmentSketch(&spread, p, r, 0.0, 2.0);
    EXPECT_NEAR(spread.m_subSegs[0].m_facePoint[0].z, 1.0, 1e-12);
    EXPECT_NEAR(spread.m_subSegs[0].m_facePoint[1].z, 3.0, 1e-12);
}
