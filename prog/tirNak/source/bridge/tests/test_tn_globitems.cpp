// Global items of a bridge (reference system, design and precambered points, the errors that skip an item), the
// group tendons added to the bridge sketch, and the cuts of tendon polylines with the segment faces.
#include "bridge/bibridges.h"
#include "bridge/biseggroup.h"
#include "bridge/tests/tn_bridgegen.h"
#include "bridge/tests/tn_sketchtest.h"
#include "bridge/tn_tendoncuts.h"
#include "model/tests/tn_logcapture.h"
#include "model/tirnak_project.h"
#include "model/tn_projsetting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using tnsketch::Seg;

namespace {

// Sets the formula texts alone; the numbers exist once BridgeGlobItems::resolve has run. There
// must be three entries from f on. Callers pass m_point + 3 for the far end of a line, whose six
// coordinates lie in one row: x, y, z of the first point, then of the second.
void setXyz(TNFormula* f, const char* x, const char* y, const char* z) {
    f[0].m_text = x;
    f[1].m_text = y;
    f[2].m_text = z;
}

// The returned pointer leads to the item inside the list, not to a copy, so callers go on to set
// its points and m_spName through it.
BridgeGlobItem* addItem(BridgeGlobItemList& list, const char* name, const char* group, const char* segment) {
    BridgeGlobItem* item = list.appendNew();
    item->m_name = name;
    item->m_group = group;
    item->m_segment = segment;
    return item;
}

// Keeps the order and any duplicates, so one comparison checks the number, the names and the
// sequence of the points.
std::vector<std::string> names(const AiNamedPoint3DList& list) {
    std::vector<std::string> out;
    for (const AiNamedPoint3D& p : list)
        out.push_back(p.m_name.text());
    return out;
}

} // namespace

// At most one angle differs from zero in a case, so the axis and sense of the angles are pinned
// but not the order in which several combine. The first two turn right-handed about z and x. The
// third goes the other way about y: 90 takes x to +z, where a right-handed turn would take it to
// -z.
TEST(BridgeGlobItems, ReferenceAnglesTurnTheSystem) {
    struct Case {
        const char* ang[3];
        AiPoint3D x, y, z;
    };
    const std::vector<Case> cases = {
        {{"0", "0", "0"}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{"90", "0", "0"}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, // about z
        {{"0", "90", "0"}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}}, // y and z about x
        {{"0", "0", "90"}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}, // about y
    };
    for (const Case& c : cases) {
        BridgeGlobItems items;
        setXyz(items.m_refPos, "1", "2", "3");
        setXyz(items.m_refAng, c.ang[0], c.ang[1], c.ang[2]);
        const std::string what = std::string(c.ang[0]) + " " + c.ang[1] + " " + c.ang[2];
        // Plain numbers need no value tree, and the log and the set of used names may be null too.
        // The return value is the number of formulas that failed.
        EXPECT_EQ(items.resolve(nullptr, nullptr, nullptr), 0) << what;
        EXPECT_TRUE(items.m_valid);
        // The origin is the same for all cases: the angles turn the directions and leave m_refPos
        // where it is.
        tnsketch::expectNear(items.m_refSys.m_origin, AiPoint3D(1, 2, 3), 1e-12, what);
        tnsketch::expectNear(items.m_refSys.getDirX(), c.x, 1e-12, what + " x");
        tnsketch::expectNear(items.m_refSys.getDirY(), c.y, 1e-12, what + " y");
        tnsketch::expectNear(items.m_refSys.getDirZ(), c.z, 1e-12, what + " z");
    }
}

// A coordinate computed beyond 1e9 m is an error of its formula naming the element and attribute it is stored in,
// for each kind of item and the reference position.
TEST(BridgeGlobItems, ACoordinateComputedBeyondTheLimitIsAnError) {
    // kind picks a formula array and coordinate an entry in it. For the line, 5 is 3 + 2, the z of
    // the second point, which the message calls P2Z.
    const struct {
        int kind; // 0 point, 1 line, 2 target line, 3 reference position
        int coordinate;
        const char* named;
    } cases[] = {
        {0, 1, "'2e9 + 0' in the attribute 'Y' of the element 'GPItem' comes to 2000000000, beyond 1e9 m"},
        {1, 5, "'2e9 + 0' in the attribute 'P2Z' of the element 'GLItem' comes to 2000000000, beyond 1e9 m"},
        {2, 0, "'2e9 + 0' in the attribute 'X' of the element 'TLItem' comes to 2000000000, beyond 1e9 m"},
        {3, 2, "'2e9 + 0' in the attribute 'FZ' of the element 'RefPos' comes to 2000000000, beyond 1e9 m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        BridgeGlobItems items;
        // This 1e9 and the -1e9 of the line lie exactly on the limit. Both must pass, or resolve
        // would count more than the one planted error.
        setXyz(addItem(items.m_globPoints, "P", "G1", "S1")->m_point, "1", "1e9", "0");
        BridgeGlobItem* line = addItem(items.m_globLines, "L", "G1", "S1");
        setXyz(line->m_point, "0", "0", "0");
        setXyz(line->m_point + 3, "0", "-1e9", "0");
        setXyz(addItem(items.m_targLines, "T", "G1", "S1")->m_point, "0", "0", "0");
        setXyz(items.m_refPos, "0", "0", "0");
        setXyz(items.m_refAng, "0", "0", "0");
        // In the order of the kind numbers, which index it. The pointers lead into the listed
        // items, so the text changed below is the one resolve reads.
        TNFormula* formulas[] = {items.m_globPoints.first()->item.m_point, line->m_point,
                                 items.m_targLines.first()->item.m_point, items.m_refPos};
        // A sum and not a bare number, to show that the limit applies to the computed value; the
        // message quotes both the text and the result.
        formulas[c.kind][c.coordinate].m_text = "2e9 + 0";
        AIStringList log;
        EXPECT_EQ(items.resolve(nullptr, &log, nullptr), 1);
        EXPECT_FALSE(items.m_valid);
        // If the head is also the tail, the list has exactly one entry. The assertion also guards
        // the use of log.first() that follows.
        ASSERT_TRUE(log.first() && log.first() == log.tail) << "one line";
        EXPECT_NE(std::string(log.first()->text.text()).find(c.named), std::string::npos) << log.first()->text.text();
    }
}

// The names a to d sit in a point, the far end of a line, a target line and a reference angle. A
// count of three shows that resolve goes on after a failure and covers these kinds alike.
TEST(BridgeGlobItems, ResolveCountsEveryFormula) {
    BridgeGlobItems items;
    setXyz(addItem(items.m_globPoints, "P", "G1", "S1")->m_point, "a", "0", "0");
    BridgeGlobItem* line = addItem(items.m_globLines, "L", "G1", "S1");
    setXyz(line->m_point, "0", "0", "0");
    setXyz(line->m_point + 3, "0", "b", "0");
    setXyz(addItem(items.m_targLines, "T", "G1", "S1")->m_point, "0", "0", "c");
    setXyz(items.m_refPos, "0", "0", "0");
    setXyz(items.m_refAng, "0", "d", "0");
    TNValueTree values;
    AiValue v;
    v.setFloat(2);
    values.insertItem(AIString("b"), v);
    TNNameSet used;
    EXPECT_EQ(items.resolve(&values, nullptr, &used), 3) << "a, c and d are unknown";
    EXPECT_FALSE(items.m_valid);
    // Index 4 is 3 + 1, the y of the second point. It has its value although the set as a whole is
    // invalid, so a failure elsewhere does not undo the formulas that worked.
    EXPECT_EQ(items.m_globLines.first()->item.m_point[4].m_value, 2);
    EXPECT_TRUE(tnTreeContains(used, AIString("b")));
}

namespace {

// Groups G1 (S1, S2 of two sub-segments) and G2 (S1); a global point, two global lines and a target line on
// G1|S2; every face displaced by the same vector when a precamber is applied.
struct GlobFixture {
    explicit GlobFixture(bool preCamber, int inputWithPrecamber = 0) {
        tnsketch::build(bridge.m_bridgeSketch3D, {{{0, 2}, {2, 4, 2}}, {{6, 2}}});
        bridge.m_considerPreCamber = preCamber ? 1 : 0;
        // The rows are filled in both modes, but applyPreCamberTranslation runs for the precamber
        // alone. The callback gives 0.02 for k = 0, 0.1 for k = 2 and zero for every other k.
        tnsketch::setRows(bridge, [&](int, int k) { return k < 3 ? shift.x * (k == 0) + shift.z * (k == 2) : 0.0; });
        if (preCamber)
            bridge.applyPreCamberTranslation(nullptr, nullptr);
        BridgeGlobItems& items = bridge.m_globItems;
        items.m_inputWithPrecamber = inputWithPrecamber;
        setXyz(addItem(items.m_globPoints, "P", "G1", "S2")->m_point, "3", "1", "1");
        // Two equal lines under different names, so that the order of their points in the sketch
        // can be checked by name.
        for (const char* name : {"L1", "L2"}) {
            BridgeGlobItem* line = addItem(items.m_globLines, name, "G1", "S2");
            setXyz(line->m_point, "2", "0", "0");
            setXyz(line->m_point + 3, "5", "0", "1");
        }
        BridgeGlobItem* target = addItem(items.m_targLines, "T", "G1", "S2");
        // a setting-out point only at the end face of the second sub-segment
        seg(0, 1).m_subSegs[1].m_facePoints[1][3].first()->item.m_name = "END";
        // A target line starts at the setting-out point of this name and ends at the given
        // coordinates, so three entries of m_point are enough for it.
        target->m_spName = "END";
        setXyz(target->m_point, "10", "10", "10");
        setXyz(items.m_refPos, "0", "0", "0");
        setXyz(items.m_refAng, "0", "0", "0");
        // This comes after all formula texts are set, because the sketch is built from the
        // resolved values. EXPECT is used since the ASSERT macros return from the function, which
        // a constructor does not allow.
        EXPECT_EQ(items.resolve(nullptr, nullptr, nullptr), 0);
    }
    SegmentSketch3D& seg(int g, int s) { return bridge.m_bridgeSketch3D.m_segGroupSketches[g].m_segmentSketches[s]; }
    // y is zero, and the callback in the constructor leaves it out. A shift with a y part needs
    // the callback to return it for k = 1, or the expected points no longer agree.
    const AiPoint3D shift = AiPoint3D(0.02, 0, 0.1);
    BIBridges bridge;
};

} // namespace

TEST(BridgeGlobItems, PlacedDesignAndPrecamberedByInputKind) {
    struct Case {
        const char* what;
        bool preCamber;
        int input;
        double designShift; // of the given points, in multiples of the precamber shift
        double precamberedShift;
    };
    // For the point (3, 1, 1), input without precamber stays as it is in the design set and
    // becomes (3.02, 1, 1.1) in the precambered one. Input with precamber already lies at its
    // precambered place, so there the design set gets (2.98, 1, 0.9).
    const std::vector<Case> cases = {
        {"no precamber", false, 0, 0, 0},
        {"input without precamber", true, 0, 0, 1},
        {"input with precamber", true, 1, -1, 0},
    };
    for (const Case& c : cases) {
        GlobFixture f(c.preCamber, c.input);
        TNLogCapture log;
        EXPECT_EQ(f.bridge.buildGlobalItemsToSketch(), 0) << c.what;
        EXPECT_TRUE(log.m_lines.empty()) << c.what;
        const SegmentSketch3D& seg = f.seg(0, 1);
        // The index is the kind of item: 0 for points, 1 for lines, 2 for target lines. The
        // precambered lists are laid out in the same way.
        ASSERT_EQ(seg.m_globalItems[0].count(), 1) << c.what;
        tnsketch::expectNear(seg.m_globalItems[0].first()->item, AiPoint3D(3, 1, 1) + f.shift * c.designShift, 1e-12,
                             c.what);
        tnsketch::expectNear(seg.m_preCamberGlobalItems[0].first()->item,
                             AiPoint3D(3, 1, 1) + f.shift * c.precamberedShift, 1e-12, c.what);
        const std::vector<std::string> lineNames = {"L1_1", "L1_2", "L2_1", "L2_2"};
        EXPECT_EQ(names(seg.m_globalItems[1]), lineNames) << c.what;
        EXPECT_EQ(names(seg.m_preCamberGlobalItems[1]), lineNames) << c.what;
        // The last entry is L2_2, so the shift is seen to reach the far end of a line as well.
        tnsketch::expectNear(seg.m_globalItems[1].last()->item, AiPoint3D(5, 0, 1) + f.shift * c.designShift, 1e-12,
                             c.what);
        // target line: the setting-out point as the sketch holds it, less the precamber in the design set
        const std::vector<std::string> targetNames = {"T_1", "T_2"};
        ASSERT_EQ(names(seg.m_globalItems[2]), targetNames) << c.what;
        // Read from the sketch itself, where the precamber has already moved it. So the
        // precambered set takes it unchanged and the design set takes the shift off, however the
        // coordinates were input.
        const AiPoint3D sp = seg.m_subSegs[1].m_facePoints[1][3].first()->item;
        tnsketch::expectNear(seg.m_preCamberGlobalItems[2].first()->item, sp, 1e-12, c.what);
        tnsketch::expectNear(seg.m_globalItems[2].first()->item, sp - f.shift * (c.preCamber ? 1 : 0), 1e-12, c.what);
        // Neither the precamber nor the kind of input moves the far end; a target line shifts at
        // its setting-out point alone.
        tnsketch::expectNear(seg.m_globalItems[2].last()->item, AiPoint3D(10, 10, 10), 1e-12, c.what);
        tnsketch::expectNear(seg.m_preCamberGlobalItems[2].last()->item, AiPoint3D(10, 10, 10), 1e-12, c.what);
        // The items name S2, so its neighbour in the same group must get none.
        EXPECT_EQ(f.seg(0, 0).m_globalItems[0].count(), 0);
    }
}

// Global items are given in the coordinates of the axis input: the project's basis point comes off them as it does
// off the axis, so they lie at their segments; the target line's setting-out point is in the sketch already.
TEST(BridgeGlobItems, TheBasisPointComesOffLikeOffTheAxisInput) {
    const AiPoint3D basis(100, -20, 5);
    // With 0 the same basis is set but must change nothing: the flag decides, not the presence of
    // a basis.
    for (int onInput : {0, 1}) {
        SCOPED_TRACE(onInput);
        // Without precamber the design and precambered sets must agree, and the basis is the one
        // thing that can move a point.
        GlobFixture f(false);
        TirNakProject project;
        TNProjSetting& settings = project.m_projSetting;
        settings.m_basis[0] = basis.x;
        settings.m_basis[1] = basis.y;
        settings.m_basis[2] = basis.z;
        settings.m_basisOnInput = onInput;
        EXPECT_EQ(f.bridge.buildGlobalItemsToSketch(&settings), 0);
        const SegmentSketch3D& seg = f.seg(0, 1);
        // With the flag set, the design point (3, 1, 1) is expected at (3 - 100, 1 + 20, 1 - 5) =
        // (-97, 21, -4).
        const AiPoint3D off = onInput ? basis : AiPoint3D();
        tnsketch::expectNear(seg.m_globalItems[0].first()->item, AiPoint3D(3, 1, 1) - off, 1e-12, "design point");
        tnsketch::expectNear(seg.m_preCamberGlobalItems[0].first()->item, AiPoint3D(3, 1, 1) - off, 1e-12,
                             "precambered point");
        tnsketch::expectNear(seg.m_globalItems[1].last()->item, AiPoint3D(5, 0, 1) - off, 1e-12, "line");
        const AiPoint3D sp = seg.m_subSegs[1].m_facePoints[1][3].first()->item;
        // Nothing comes off this end, while the far end of the same target line goes from (10, 10,
        // 10) to (-90, 30, 5).
        tnsketch::expectNear(seg.m_globalItems[2].first()->item, sp, 1e-12, "setting-out point");
        tnsketch::expectNear(seg.m_globalItems[2].last()->item, AiPoint3D(10, 10, 10) - off, 1e-12, "target");
    }
}

TEST(BridgeGlobItems, ItemsNamingNothingAreSkippedWithAnError) {
    struct Case {
        int list;
        const char* group;
        const char* segment;
        const char* spName;
        const char* error;
    };
    // S2 exists in G1 but not in G2, so the second case shows that a segment is looked up within
    // its group. The last case gets as far as the setting-out point because its group and segment
    // both exist.
    const std::vector<Case> cases = {
        {0, "GX", "S1", "", "unable to find group 'GX' needed with global point 'E'"},
        {0, "G2", "S2", "", "unable to find segment 'S2' of group 'G2' needed with global point 'E'"},
        {1, "GX", "S1", "", "unable to find group 'GX' needed with global line 'E'"},
        {1, "G1", "S9", "", "unable to find segment 'S9' of group 'G1' needed with global line 'E'"},
        {2, "", "S1", "", "unable to find group '' needed with target line 'E'"},
        {2, "G1", "S1", "XS",
         "unable to find setOutPoint 'XS' of segment 'S1' of group 'G1' needed with target line 'E'"},
    };
    for (const Case& c : cases) {
        GlobFixture f(false);
        // The same order as in m_globalItems, so c.list can index both.
        BridgeGlobItemList* lists[3] = {&f.bridge.m_globItems.m_globPoints, &f.bridge.m_globItems.m_globLines,
                                        &f.bridge.m_globItems.m_targLines};
        // Added after the fixture has called resolve, so this item has no resolved coordinates. It
        // needs none, as it is skipped.
        addItem(*lists[c.list], "E", c.group, c.segment)->m_spName = c.spName;
        TNLogCapture log;
        EXPECT_EQ(f.bridge.buildGlobalItemsToSketch(), 1) << c.error;
        ASSERT_EQ(log.m_lines.size(), 1u) << c.error;
        EXPECT_EQ(log.m_lines[0].text, std::string("Error: BIBridges::buildGlobalItemsToSketch ") + c.error);
        // The fixture's own items must still be placed: one point, 2 * 2 = 4 line ends, or 4 - 2 =
        // 2 ends of the single target line. The skipped item adds nothing.
        EXPECT_EQ(f.seg(0, 1).m_globalItems[c.list].count(), c.list == 0 ? 1 : 4 - 2 * (c.list == 2));
    }
}

TEST(BridgeGroupTendons, AddedUnderTheGroupName) {
    TirNakProject project;
    TNBridgeGenLayout layout;
    layout.segments = 25;
    tnGenBridgeItems(project, layout);
    project.preCalcProject(true);
    const ProjBaseItem* group = project.getBaseItem(ProjBaseItem_SegGroup, AIString("G25"));
    ASSERT_NE(group, nullptr);
    BIBridges bridge;
    // Two groups, with the work done on the second, so that a wrong group index would show. The
    // resize comes before a reference into the array is taken.
    bridge.m_bridgeSketch3D.resize(2);
    SegGroupSketch3D& sketch = bridge.m_bridgeSketch3D.m_segGroupSketches[1];
    sketch = group->m_biSegGroup->m_segGroupSketch3D;
    // Set after the copy, which would overwrite them. m_refName finds the group in the project;
    // m_name goes in front of the tendon's name and gives "G_2|TI".
    sketch.m_name = "G_2";
    sketch.m_refName = "G25";
    // A leftover entry, for the counts below to show what becomes of the group's own list.
    sketch.m_polylines.appendNew()->m_name = "old";
    TNLogCapture log;
    EXPECT_EQ(bridge.addGroupTendons(&project, &sketch, 1), 0);
    ASSERT_EQ(bridge.m_bridgeSketch3D.m_polylines.count(), 1);
    const AiNamedChain3D& tendon = bridge.m_bridgeSketch3D.m_polylines.first()->item;
    EXPECT_EQ(std::string(tendon.m_name.text()), "G_2|TI");
    // Both end faces carry the group index passed as the last argument.
    EXPECT_EQ(tendon.m_startFace.m_group, 1);
    EXPECT_EQ(tendon.m_endFace.m_group, 1);
    EXPECT_EQ(sketch.m_polylines.count(), 1);

    // With the lookup failing, the call returns 1 and still empties the group's list, so no
    // polylines outlive a failed call.
    sketch.m_refName = "G9";
    EXPECT_EQ(bridge.addGroupTendons(&project, &sketch, 1), 1);
    EXPECT_TRUE(log.contains("Error: addGroupTendons !segGroupBaseItem with name 'G9'"));
    EXPECT_EQ(sketch.m_polylines.count(), 0);
}

namespace {

// A polyline of the points, from face `start` to face `end`.
AiNamedChain3D polyline(const std::vector<AiPoint3D>& points, SketchFacePos start, SketchFacePos end) {
    // The cuts take the name T1, and the log messages quote it. A face position is group, segment,
    // sub-segment and face, counted from 0; a default one means that the face is not set.
    AiNamedChain3D chain;
    chain.m_name = "T1";
    AiPoint3DList list;
    for (const AiPoint3D& p : points)
        list.append(p);
    chain.m_chain.setFromPointList(list);
    chain.m_startFace = start;
    chain.m_endFace = end;
    return chain;
}

// A gently curved tendon along the three segments of 2, 3 and 4 m (two sub-segments each).
std::vector<AiPoint3D> curvedTendon() {
    std::vector<AiPoint3D> points;
    // x runs from -1 to 10 while the segments cover 0 to 2 + 3 + 4 = 9. The tendon thus sticks out
    // at both ends and crosses the first and last faces within its length.
    for (int i = -1; i <= 10; ++i)
        points.push_back(AiPoint3D(i, 0.5 + 0.01 * i * i, -0.5 - 0.02 * i));
    return points;
}

// Looks at the first group alone. A joint between two sub-segments counts twice, once for each
// neighbour, so three segments of two sub-segments give 3 * 2 * 2 = 12.
int cutCount(const BridgeSketch3D& sketch) {
    int n = 0;
    for (int s = 0; s < sketch.m_segGroupSketches[0].m_maxSegment; ++s) {
        const SegmentSketch3D& seg = sketch.m_segGroupSketches[0].m_segmentSketches[s];
        for (int j = 0; j < seg.m_countSubSegs; ++j)
            n += seg.m_subSegs[j].m_tendonCuts[0].count() + seg.m_subSegs[j].m_tendonCuts[1].count();
    }
    return n;
}

} // namespace

TEST(TendonFaceCuts, EveryCutLiesInItsFacePlane) {
    BridgeSketch3D sketch;
    tnsketch::build(sketch, tnsketch::chain({2, 3, 4}, 2));
    // the middle segment turned a little, so that inner faces take its chord as normal
    sketch.m_segGroupSketches[0].m_segmentSketches[1].m_faceSys[1].m_origin.y = 0.3;
    TNLogCapture log;
    EXPECT_EQ(makeTendonCutsWithFaces(&sketch, polyline(curvedTendon(), {0, 0, 0, 0}, {0, 2, 1, 1})), 0);
    EXPECT_TRUE(log.m_lines.empty());
    EXPECT_EQ(cutCount(sketch), 12);
    for (int s = 0; s < 3; ++s) {
        const SegmentSketch3D& seg = sketch.m_segGroupSketches[0].m_segmentSketches[s];
        for (int j = 0; j < 2; ++j)
            for (int f = 0; f < 2; ++f) {
                const SubSegSketch3D& sub = seg.m_subSegs[j];
                ASSERT_EQ(sub.m_tendonCuts[f].count(), 1);
                const AiNamedPoint3D& cut = sub.m_tendonCuts[f].first()->item;
                EXPECT_EQ(std::string(cut.m_name.text()), "T1");
                // The outer faces of a segment are cut square to their own x direction, the faces
                // between its sub-segments square to the chord from start to end.
                AiPoint3D n = (j == 0 && f == 0)   ? seg.m_faceSys[0].getDirX()
                              : (j == 1 && f == 1) ? seg.m_faceSys[1].getDirX()
                                                   : seg.m_faceSys[1].m_origin - seg.m_faceSys[0].m_origin;
                // The chord is metres long; without this the product below would be the distance
                // from the plane times that length.
                aiNormalize3D(n);
                EXPECT_LT(std::fabs((cut - sub.m_facePoint[f]).dot(n)), 1e-5) << s << j << f;
            }
    }
}

TEST(TendonFaceCuts, WalkFromTheStartFaceToTheEndFace) {
    struct Case {
        const char* what;
        SketchFacePos start, end;
        int result, cuts;
        const char* log; // null: nothing logged
    };
    // Cuts made before an error stay: with the end face beyond, the walk cuts the 2 * 2 = 4 faces
    // of the last segment and then runs out. A start in group 1, which this sketch lacks, gives no
    // cut and another message. An unset start means the first face.
    const std::vector<Case> cases = {
        {"middle segment only", {0, 1, 0, 0}, {0, 1, 1, 1}, 0, 4, nullptr},
        {"start face not set", {}, {0, 0, 1, 1}, 0, 4, nullptr},
        {"end face beyond",
         {0, 2, 0, 0},
         {0, 5, 0, 0},
         1,
         4,
         "makeTendonCutsWithFaces: endface not found with tendon T1"},
        {"start face beyond",
         {1, 0, 0, 0},
         {1, 0, 0, 1},
         1,
         0,
         "makeTendonCutsWithFaces: no valid cut done with tendon T1"},
    };
    for (const Case& c : cases) {
        BridgeSketch3D sketch;
        tnsketch::build(sketch, tnsketch::chain({2, 3, 4}, 2));
        TNLogCapture log;
        EXPECT_EQ(makeTendonCutsWithFaces(&sketch, polyline(curvedTendon(), c.start, c.end)), c.result) << c.what;
        EXPECT_EQ(cutCount(sketch), c.cuts) << c.what;
        if (c.log) {
            EXPECT_TRUE(log.contains(c.log)) << c.what;
        } else {
            EXPECT_TRUE(log.m_lines.empty()) << c.what;
        }
    }
}

// Searches that cannot find a cut end with one error per face; the walk goes on to the end face.
TEST(TendonFaceCuts, FailedSearchesEndAndCount) {
    struct Case {
        const char* what;
        std::vector<AiPoint3D> points;
        int errors; // of the whole walk over the six faces
        std::vector<const char*> log;
    };
    const double nan = std::nan("");
    // One point makes no chord to search along. The third tendon runs along y, so its direction
    // has no part along the face normals. For the NaN just the function name is checked, not which
    // of its messages comes.
    const std::vector<Case> cases = {
        {"one point", {{1, 0, 0}}, 6, {"getChordOfClosestPoint: !chord", "getFaceCutTendonPos: !chord"}},
        {"NaN point", {{-1, 0, 0}, {2, 0, 0}, {nan, 0, 0}, {9, 0, 0}}, 6, {"getFaceCutTendonPos: "}},
        {"parallel to the faces",
         {{-1, -5, 0}, {-1, 0, 0}, {-1, 5, 0}},
         6,
         {"getFaceCutTendonPos: pFabs(scalDirVec) < 1.0E-3"}},
    };
    for (const Case& c : cases) {
        BridgeSketch3D sketch;
        tnsketch::build(sketch, tnsketch::chain({2, 3, 4}));
        TNLogCapture log;
        EXPECT_EQ(makeTendonCutsWithFaces(&sketch, polyline(c.points, {0, 0, 0, 0}, {0, 2, 0, 1})), c.errors) << c.what;
        // A failed search still leaves an entry on its face, so a cut being there is no sign that
        // it was found.
        EXPECT_EQ(cutCount(sketch), 6) << c.what;
        for (const char* line : c.log)
            EXPECT_TRUE(log.contains(line)) << c.what << ": " << line;
        EXPECT_TRUE(log.contains("makeTendonCutsWithFaces: countErr 6")) << c.what;
    }
}

TEST(TendonFaceCuts, ASearchThatDoesNotSettleEndsWithOneError) {
    // a parabola in x over the chain's length that never reaches the face plane x = 0: Newton steps wander
    std::vector<AiPoint3D> points;
    // x is smallest at i = 10, where it is 1, and rises to 1 + 100 * 0.05 = 6 at both ends, so the
    // plane stays at least 1 m away.
    for (int i = 0; i <= 20; ++i)
        points.push_back(AiPoint3D(1 + (i - 10) * (i - 10) * 0.05, i, 0));
    const AiNamedChain3D chain = polyline(points, {}, {});
    for (double start : {0.0, 3.0, 9.5, 17.0}) {
        double length = start;
        int errors = 0;
        TNLogCapture log;
        // length goes in as the place on the tendon where the search starts and comes out as the
        // place of the cut. The two points after it are a point of the plane and its normal.
        getFaceCutTendonPos(chain, &length, AiPoint3D(0, 0, 0), AiPoint3D(1, 0, 0), &errors);
        EXPECT_EQ(errors, 1) << start;
        EXPECT_EQ(log.count(TNLogLevel_Error), 1) << start;
        // The search may also stop where the tendon runs nearly parallel to the plane; for that
        // exit nothing is asked of length.
        if (!log.contains("scalDirVec")) {
            EXPECT_EQ(length, start) << "the next face starts where this one did";
        }
    }
    // x = 0.2 (t^3 - 2t + 2) over the length t + 0.5: Newton's steps from t = 0 cycle between 0 and 1
    std::vector<AiPoint3D> cubic;
    double y = 0;
    // Each step is 0.01 long, y taking what x leaves of it, so the length along the points is t +
    // 0.5. The factor 0.2 keeps the root real: the steepest slope, at t = 1.5, is 0.2 * (3 * 2.25
    // - 2) = 0.95, below 1.
    for (int i = 0; i <= 200; ++i) {
        const double t = -0.5 + 0.01 * i;
        // At t = 0 the bracket is 2 with slope -2, so Newton goes to 1; there it is 1 with slope
        // 1, and Newton goes back to 0. Its real zero lies left of t = -0.5, off this curve.
        const double x = 0.2 * (t * t * t - 2 * t + 2);
        if (i > 0) {
            const double dx = x - cubic.back().x;
            y += std::sqrt(0.0001 - dx * dx);
        }
        cubic.push_back(AiPoint3D(x, y, 0));
    }
    {
        // Length 0.5 is t = 0, where the cycle starts.
        double length = 0.5;
        int errors = 0;
        TNLogCapture log;
        getFaceCutTendonPos(polyline(cubic, {}, {}), &length, AiPoint3D(0, 0, 0), AiPoint3D(1, 0, 0), &errors);
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(log.contains("getFaceCutTendonPos: no cut found within the step limit with tendon T1"));
        EXPECT_EQ(length, 0.5);
    }
    double length = 5.0;
    int errors = 0;
    // The counter-check on the parabola: it passes x = 3 near y = 3.7 and y = 16.3. As x alone is
    // compared, either crossing would do.
    const AiPoint3D p = getFaceCutTendonPos(chain, &length, AiPoint3D(3, 0, 0), AiPoint3D(1, 0, 0), &errors);
    EXPECT_EQ(errors, 0);
    EXPECT_NEAR(p.x, 3.0, 1e-5);
}
