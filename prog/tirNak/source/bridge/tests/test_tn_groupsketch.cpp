// The whole bridge build on project items and the group sketch it leaves: sections carried onto the placed
// faces, the points the group publishes, and the errors that stop a sketch.
#include "bridge/bibridges.h"
#include "bridge/bicrosssec.h"
#include "bridge/tests/tn_buildtest.h"
#include "bridge/tests/tn_grouptest.h"
#include "bridge/tn_groupsketch.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace tnaxis;
using namespace tngroup;

namespace {

// Matches the end of the name, so whatever stands in front of the report point's own name does not
// matter. The first match wins and null means none. The pointer leads into the array, so marks set
// through it change the record itself.
SegGroupPointRecord* recordEndingIn(SegGroupPointArray& records, const char* suffix) {
    const std::string end(suffix);
    for (int i = 0; i < records.m_count; ++i) {
        const std::string name(records.m_records[i].m_name.text());
        // The length test has to come first: the subtraction is unsigned, and for a shorter name
        // it would wrap to a huge position at which compare throws.
        if (name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0)
            return &records.m_records[i];
    }
    return nullptr;
}

// Segment group "G": S1 (2 m, published at its start as "GS"), block SB of S2 (3 m, variable) and S3 (4 m,
// published at its end as "GE"); every segment uses its report point B on its end face. The group takes S1's
// and S2's report points; the bridge hangs `groups` copies of G between the stations 10 + 20 i and 20 + 20 i of a
// straight axis at height 5, 1 m longer than G.
struct SketchProject {
    // The stages build on each other: the axis with its named stations, the calculated project
    // items, the group's choice of report points, and last the build data pointing to all of
    // these.
    explicit SketchProject(int groups = 1) {
        BIAxis& axis = ap.axis();
        setIps(axis, {{"0", "0"}, {"1000", "0"}});
        setVerts(axis.m_shearPlan, {{"0", "5"}, {"3000", "5"}});
        axis.m_stationData.m_offset.m_text = "0";
        tnitem::Rows rows;
        // Group i gets the stations Ai and Bi; for i = 1 these are A1 at 30 and B1 at 40.
        for (int i = 0; i < groups; ++i) {
            names.push_back("A" + std::to_string(i));
            names.push_back("B" + std::to_string(i));
            stations.push_back(std::to_string(10 + 20 * i));
            stations.push_back(std::to_string(20 + 20 * i));
        }
        // The rows hold bare c_str pointers, so they are made after both vectors have stopped
        // growing. A later push_back could move the strings and leave the pointers dangling.
        for (size_t i = 0; i < names.size(); ++i)
            rows.push_back(std::make_pair(names[i].c_str(), stations[i].c_str()));
        tnitem::fillRows(axis.m_stationData.m_stationPositions, rows);
        TirNakProject& project = ap.project;
        addSection(project);
        segs[0] = addSegment(project, "S1", TNPrecastType_Base, "2");
        segs[1] = addSegment(project, "S2", TNPrecastType_MatchStart, "3");
        segs[2] = addSegment(project, "S3", TNPrecastType_MatchStart, "4");
        // The one piece free to change its length. The parts add up to 2 + 3 + 4 = 9 m between
        // stations 10 m apart, so S2 is stretched from 3 to 4 m.
        segs[1]->m_biSegments->m_subSegs.m_items[0]->m_isVariableLength = 1;
        // Names are handed upwards: S3's DEF_END is BE in the block, and the group turns BE into
        // GE, the name the bridge connects to. The renames on both levels have to fit together.
        addBlock(project, "SB", {{"S2", "", ""}, {"S3", "DEF_END", "BE"}});
        group = addGroup(project, "G", {{"S1", "DEF_START", "GS"}, {"SB", "BE", "GE"}});
        project.preCalcProject(true);
        // The records searched below carry the names given here, so the second calculation has to
        // run after these lines and before that search.
        useReportPoint(segs[0], "RS1");
        useReportPoint(segs[1], "RS2");
        useReportPoint(segs[2], "RS3");
        project.preCalcProject(true);
        SegGroupItemList& g = *group->m_biSegGroup;
        // e = 0 is S1 itself, e = 1 the block, whose records include those of S2. RS3 stays
        // unmarked, so that a point the group does not take can be shown to be missing.
        for (int e = 0; e < 2; ++e) {
            SegGroupPointRecord* r = recordEndingIn(g.m_items[e]->m_rpRecords, e == 0 ? "RS1" : "RS2");
            EXPECT_NE(r, nullptr);
            // EXPECT_NE carries on after a failure, and ASSERT_NE cannot stand in a constructor,
            // so the pointer is tested again before use.
            if (r) {
                r->m_used = 1;
                r->m_reName = e == 0 ? "G_RS1" : "G_RS2";
            }
        }
        build.init(&project, &axis, nullptr, 0);
        // Has to come before the loop, which fills in build.groups by index.
        build.setGroupCount(groups);
        // Sized once, before any address is taken: info.sketch points to an element, and a later
        // resize could move it.
        sketches.resize(static_cast<size_t>(groups));
        for (int i = 0; i < groups; ++i) {
            // Held by pointer, so that an entry keeps its address while the vector grows;
            // info.groupEntry points to it.
            entries.push_back(std::unique_ptr<BridgesSegGroupItem>(new BridgesSegGroupItem));
            BridgesSegGroupItem& entry = *entries.back();
            entry.m_name = ("G_" + std::to_string(i)).c_str();
            entry.m_refName = "G";
            for (int c = 0; c < 2; ++c) {
                BridgeConnectInfo con;
                // For group 1 the index 2 * i + c gives names[2] = A1 for the start and names[3] =
                // B1 for the end.
                con.m_axisRefPosName = names[static_cast<size_t>(2 * i + c)].c_str();
                con.m_segGConPoiName = c == 0 ? "GS" : "GE";
                entry.m_connections.push_back(con);
            }
            // One rename per segment, with the two members of the block listed singly. The build
            // refuses a number that differs from the sketched segments.
            for (const char* seg : {"S1", "S2", "S3"}) {
                BridgeSegRename r;
                r.m_name = (std::string("B_") + seg).c_str();
                r.m_refName = seg;
                entry.m_segRenames.push_back(r);
            }
            BridgeGroupInfo& info = build.groups[static_cast<size_t>(i)];
            info.groupEntry = &entry;
            info.segGroup = group->m_biSegGroup;
            info.sketch = &sketches[static_cast<size_t>(i)];
        }
    }
    BIAxis& axis() { return ap.axis(); }
    AiPoint3D at(double station) { return axis().getSysAtStation(station, nullptr).m_origin; }

    AxisProject ap;
    std::vector<std::string> names;
    std::vector<std::string> stations;
    ProjBaseItem* segs[3];
    ProjBaseItem* group;
    std::vector<std::unique_ptr<BridgesSegGroupItem>> entries;
    std::vector<SegGroupSketch3D> sketches;
    // Declared last and so destroyed first, while the project, entries and sketches it points to
    // still exist.
    BridgeInfoData build;
};

// The start face belongs to the first sub-segment and the end face to the last, which also holds
// for a segment of several pieces. The result is null if that face has no point of the name.
const AiNamedPoint3D* onFace(const SegGroupSketch3D& sketch, int seg, int face, int kind, const char* name) {
    const SegmentSketch3D& s = sketch.m_segmentSketches[seg];
    return findPoint(s.m_subSegs[face == 0 ? 0 : s.m_countSubSegs - 1].m_facePoints[face][kind], name);
}

} // namespace

TEST(BridgeGroupSketch, WholeBuildPlacesTheGroupAndItsPoints) {
    SketchProject p;
    TNLogCapture log;
    ASSERT_TRUE(p.build.cunductBuild());
    EXPECT_TRUE(p.build.m_isValid);
    EXPECT_EQ(log.count(TNLogLevel_Error), 0);
    const SegGroupSketch3D& sketch = p.sketches[0];
    ASSERT_EQ(sketch.m_maxSegment, 3);
    // S1 ends at 10 + 2 = 12, the stretched S2 at 12 + 4 = 16 and S3 at 16 + 4 = 20, exactly on
    // the second station.
    const double starts[] = {10, 12, 16};
    const double ends[] = {12, 16, 20};
    for (int i = 0; i < 3; ++i) {
        const SegmentSketch3D& s = sketch.m_segmentSketches[i];
        const std::string what = "segment " + std::to_string(i);
        EXPECT_EQ(std::string(s.m_name.text()), "B_S" + std::to_string(i + 1)) << what;
        EXPECT_EQ(std::string(s.m_typeName.text()), "PreCast") << what;
        ASSERT_EQ(s.m_countSubSegs, 1) << what;
        const SubSegSketch3D& sub = s.m_subSegs[0];
        EXPECT_EQ(std::string(sub.m_name.text()), "CS") << what;
        EXPECT_NEAR(sub.m_station[0], starts[i], 1e-6) << what;
        EXPECT_NEAR(sub.m_station[1], ends[i], 1e-6) << what;
        expectNear(sub.m_facePoint[0], p.at(starts[i]), 1e-6, what.c_str());
        ASSERT_EQ(sub.m_countOutlines, 1) << what;
        ASSERT_EQ(sub.m_outlines[0].m_countEdges, 5) << what;
        // B (2, 0) of the rectangle: 2 m to the left of the axis on both faces.
        const AiSys3D axisSys = p.axis().getSysAtStation(ends[i], nullptr);
        // The last index of m_point is the face, so this is the corner on the end face, compared
        // with the axis at the end station.
        expectNear(sub.m_outlines[0].m_edges[1].m_point[1], axisSys.m_origin + axisSys.getDirY() * 2, 1e-6,
                   what.c_str());
        // A line joins the points of one name on the two faces, so the section has four named
        // points.
        EXPECT_EQ(sub.m_lines.count(), 4) << what;
        EXPECT_EQ(s.m_topoHints[0].count(), 0) << what;
    }
    // Bulkheads: S1 at both faces, the match-cast S2 and S3 at their ends only.
    const SegmentSketch3D& s1 = sketch.m_segmentSketches[0];
    EXPECT_EQ(s1.m_faceFlag[0], 1);
    expectNear(s1.m_bulkPoint[0], p.at(10), 1e-6, "bulkhead point");
    // Both directions look into the segment: +x at its start, -x at its end.
    expectNear(s1.m_bulkDir[0], AiPoint3D(1, 0, 0), 1e-9, "bulkhead direction");
    expectNear(s1.m_bulkDir[1], AiPoint3D(-1, 0, 0), 1e-9, "end bulkhead direction");
    EXPECT_EQ(sketch.m_segmentSketches[1].m_faceFlag[0], 0);
    // Connection points: S1's start as "GS", the block's published end as "GE".
    const AiNamedPoint3D* gs = onFace(sketch, 0, 0, TNPointKind_XP, "GS");
    ASSERT_NE(gs, nullptr);
    expectNear(*gs, p.at(10), 1e-6, "GS");
    const AiNamedPoint3D* ge = onFace(sketch, 2, 1, TNPointKind_XP, "GE");
    ASSERT_NE(ge, nullptr);
    expectNear(*ge, p.at(20), 1e-6, "GE");
    // Report points under the group's names, the block member's through the block's pairs; S3's is not taken.
    const AiNamedPoint3D* r1 = onFace(sketch, 0, 1, TNPointKind_RP, "G_RS1");
    ASSERT_NE(r1, nullptr);
    // The report point sits on section point B, 2 m to the left. On an axis along x that is +2 in
    // y, at station 12 where S1 ends.
    expectNear(*r1, p.at(12) + AiPoint3D(0, 2, 0), 1e-6, "G_RS1");
    EXPECT_NE(onFace(sketch, 1, 1, TNPointKind_RP, "G_RS2"), nullptr);
    EXPECT_EQ(sketch.m_segmentSketches[2].m_subSegs[0].m_facePoints[1][TNPointKind_RP].count(), 0);
    // The build finds the station through the name B0 and writes it back into the entry.
    EXPECT_EQ(p.entries[0]->m_connections[1].m_station, 20);
}

TEST(BridgeGroupSketch, StepsThatStopTheBuild) {
    struct Case {
        const char* what;
        // The lambdas capture nothing and so convert to a plain function pointer. They change a
        // project that is already calculated, so nothing computes the spoilt value anew before the
        // build.
        void (*spoil)(SketchProject&);
        // Two separate answers. In these cases a step that fails returns false and leaves
        // m_isValid true, while the missing length lets the build run through and clears
        // m_isValid. A caller has to look at both.
        bool result;
        bool valid;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"entry names nothing", [](SketchProject& p) { p.group->m_biSegGroup->m_items[0]->m_name = "Nope"; }, false,
         true, "Error: BridgeInfoData::cunductBuild !makePreset()"},
        {"station name unknown", [](SketchProject& p) { p.entries[0]->m_connections[0].m_axisRefPosName = "Z"; }, false,
         true, "Error: BridgeInfoData::cunductBuild !setConnectionPos()"},
        {"a sub-segment without length: placed, sketched without NaN, but not valid",
         [](SketchProject& p) { p.segs[0]->m_biSegments->m_subSegs.m_items[0]->m_lengthString.m_value = 0; }, true,
         false, "Error: BridgeInfoData::hasPositiveVarLength invalid length 0 of subSegment, gr 0 iSeg 0 iSubSeg 0"},
        {"segments and names differ in number", [](SketchProject& p) { p.entries[1]->m_segRenames.pop_back(); }, false,
         true, "Error: BridgeInfoData::cunductBuild !buildSegGroupSketch()"},
    };
    for (const Case& c : cases) {
        SketchProject p(4);
        c.spoil(p);
        TNLogCapture log;
        EXPECT_EQ(p.build.cunductBuild(), c.result) << c.what;
        EXPECT_EQ(p.build.m_isValid, c.valid) << c.what;
        EXPECT_TRUE(log.contains(c.error)) << c.what;
        // Joints that were laid out before a stop count as well. It matters most for the piece of
        // length 0, where the build goes on to the sketch.
        for (const BridgeGroupInfo& g : p.build.groups)
            for (const BridgeSegBlockInfo& b : g.blocks)
                for (const BridgeSegmentInfo& s : b.segments)
                    for (const BridgeJointPos& j : s.joints)
                        EXPECT_FALSE(tnbuild::hasNaN(j)) << c.what;
    }
    // The second of four groups fails after all its segment sketches are made: the third and fourth stay empty.
    SketchProject p(4);
    // Leaves two names for the three segments of the second group.
    p.entries[1]->m_segRenames.pop_back();
    TNLogCapture log;
    EXPECT_FALSE(p.build.cunductBuild());
    EXPECT_TRUE(log.contains("Error: BridgeGroupInfo::buildSegGroupSketch segGroupItem->m_segmentList.size() != "
                             "segGroupSketch.m_maxSegment, no valid segment names!"));
    EXPECT_EQ(p.sketches[0].m_maxSegment, 3);
    EXPECT_EQ(p.sketches[1].m_maxSegment, 3);
    // A filled sketch is no sign of success: the number of names is compared after the outlines
    // are made, and the call has returned false.
    EXPECT_EQ(p.sketches[1].m_segmentSketches[2].m_subSegs[0].m_countOutlines, 1);
    EXPECT_EQ(p.sketches[2].m_maxSegment, 0);
    EXPECT_EQ(p.sketches[3].m_maxSegment, 0);
    // A bridge without groups is built at once.
    BridgeInfoData empty;
    EXPECT_TRUE(empty.cunductBuild());
}

TEST(BridgeGroupSketch, AirGapsStandAsATriangle) {
    tnbuild::BuildAxis line(false);
    for (bool withRP : {false, true}) {
        // One group with one block, one segment and a single piece of 1.5 m that may not change
        // its length.
        tnbuild::Bridge b(line, {{{{{1.5, false}}}}});
        BridgeSegmentInfo& seg = b.seg(0, 0, 0);
        seg.subs[0].name = "AirGap";
        BISegments& data = b.data(0, 0, 0, TNSegmentType_AirGap);
        data.m_addAirGapRP = withRP ? 1 : 0;
        data.m_rpYOffset.m_value = 0.5;
        data.m_rpZOffset.m_value = 0.25;
        data.buildSketchAirGap(); // the sub-segment carrying its report point
        // The piece gets sub-segment data if the air gap made exactly one; otherwise the pointer
        // is null and the sketch has to do without.
        seg.subs[0].subSeg = data.m_subSegs.m_count == 1 ? data.m_subSegs.m_items[0] : nullptr;
        SegGroupItem entry;
        // The record is there in both runs, so with m_addAirGapRP at 0 it must not bring a point
        // into being. DEF_START_RP is the name it is found by, GAP_RP the one it is published
        // under.
        entry.m_rpRecords.resize(1);
        entry.m_rpRecords.m_records[0].m_name = "DEF_START_RP";
        entry.m_rpRecords.m_records[0].m_used = 1;
        entry.m_rpRecords.m_records[0].m_reName = "GAP_RP";
        SegGroupItemList list;
        // The build reads the item owned by the list; entry is just the place where the records
        // are put together.
        list.insertNew(-1)->m_rpRecords = entry.m_rpRecords;
        BridgesSegGroupItem bridgeEntry;
        // One rename for the one segment, which satisfies the check on their number.
        bridgeEntry.m_segRenames.resize(1);
        SegGroupSketch3D sketch;
        BridgeGroupInfo& g = b.build.groups[0];
        g.segGroup = &list;
        g.groupEntry = &bridgeEntry;
        g.sketch = &sketch;
        // Placing comes before sketching, since the faces are drawn at the joints this sets.
        b.block(0, 0).buildUpFrom(line.at(100));
        TNLogCapture log;
        ASSERT_TRUE(g.buildSegGroupSketch(nullptr, &line.ap.axis())) << withRP;
        const SubSegSketch3D& sub = sketch.m_segmentSketches[0].m_subSegs[0];
        EXPECT_EQ(std::string(sub.m_name.text()), "AirGap");
        ASSERT_EQ(sub.m_countOutlines, 1);
        // Four entries for three corners: the last repeats the first and closes the outline.
        ASSERT_EQ(sub.m_outlines[0].m_countEdges, 4);
        const AiSys3D s = seg.joints[0].sys;
        for (int j = 0; j < 4; ++j) {
            // The angles are 0, 120, 240 and 360 degrees, which gives (0, 0), (0.866, 1.5),
            // (-0.866, 1.5) and (0, 0) again in the plane of the face. The first corner lies on
            // the joint itself.
            const double a = j / 3.0 * 2.0 * tnbuild::Pi;
            expectNear(sub.m_outlines[0].m_edges[j].m_point[0], s.getPointInPlaneYZ(std::sin(a), 1 - std::cos(a)),
                       1e-12, "triangle");
        }
        // Without a section there are no named points to join by lines.
        EXPECT_EQ(sub.m_lines.count(), 0);
        EXPECT_EQ(sub.m_facePoints[1][TNPointKind_RP].count(), 0); // the end's name is not taken by the group
        const AiNamedPoint3D* rp = findPoint(sub.m_facePoints[0][TNPointKind_RP], "GAP_RP");
        EXPECT_EQ(rp != nullptr, withRP);
        // In the run without the flag rp is null, and rightly so.
        if (rp)
            expectNear(*rp, s.getPointInPlaneYZ(0.5, 0.25), 1e-12, "air gap report point");
        // A piece without a section that is no air gap cannot be drawn.
        seg.subs[0].name = "CS";
        EXPECT_FALSE(g.buildSegGroupSketch(nullptr, &line.ap.axis()));
        EXPECT_TRUE(log.contains("Error: BridgeGroupInfo::buildSegGroupSketch !cs and not an AirGap!"));
    }
}

namespace {

// Sections at the two faces of a sub-segment, built by hand.
struct Faces {
    // The faces stand at x = 0 and x = 10 with their y and z as in space. A section point (y, z)
    // thus comes out as (0, y, z) or (10, y, z), and expected values can be read off directly.
    Faces() {
        s.setDirYZ(AiPoint3D(0, 1, 0), AiPoint3D(0, 0, 1));
        e = s;
        e.m_origin = AiPoint3D(10, 0, 0);
        subSeg.m_name = "CS";
    }
    // The points are (0, 1), (1, 1), (2, 1) and so on. The cases that use them look at the counts
    // alone.
    static void chain(TNCrossSecAtStation& at, int points) {
        AiPoint2DList list;
        for (int i = 0; i < points; ++i)
            list.append(AiPoint2D(i, 1));
        at.m_chains.appendChain2D(list);
    }
    static void point(TNCrossSecAtStation& at, int kind, const char* name, double y, double z) {
        // Appends without looking for the name, so a node can be listed twice, as one test needs.
        at.m_kindPoints[kind].append(AiNamedPoint2D(AiPoint2D(y, z), AIString(name)));
    }
    // A point entry of the sub-segment used on both faces with these renames and distances.
    void use(int kind, const char* node, const char* startName, const char* endName, double dist = 0) {
        BiSegPointDataArray& list = subSeg.m_points[kind];
        const int n = list.m_count;
        // The old entries are saved and put back, so that resize is not relied on to keep them.
        // The reference to the new entry is taken after that.
        BiSegPointDataArray copy(list);
        list.resize(n + 1);
        for (int i = 0; i < n; ++i)
            list.m_points[i] = copy.m_points[i];
        BiSegPointData& p = list.m_points[n];
        p.m_name = node;
        for (int f = 0; f < 2; ++f) {
            p.m_face[f].m_used = 1;
            p.m_face[f].m_reName = f == 0 ? startName : endName;
            // Both faces get the same number, but it is measured into the piece: 0.2 gives x = 0.2
            // at the start and 10 - 0.2 = 9.8 at the end.
            p.m_face[f].m_dist.m_value = dist;
        }
    }
    // u is the index of the sub-segment and n their number in the segment. By default the piece
    // stands alone and holds both end faces of the segment.
    bool run(int u = 0, int n = 1) {
        return buildCSForSketch3D(sketch, atStart, atEnd, s, e, &entry, &subSeg, member, u, n, nullptr);
    }

    TNCrossSecAtStation atStart;
    TNCrossSecAtStation atEnd;
    AiSys3D s;
    AiSys3D e;
    BiSubSegItem subSeg;
    SegGroupItem entry;
    // Null because the segment stands in the group directly and not as a member of a block.
    const SegBlockSegItem* member = nullptr;
    SubSegSketch3D sketch;
};

} // namespace

TEST(BridgeGroupSketch, SectionsThatDoNotPairUp) {
    struct Case {
        const char* what;
        void (*setUp)(Faces&);
        bool result;
        const char* warning;
    };
    // The sections are paired by position and not searched by name. For named points the start
    // face leads: one missing or differently named at the end stops the sketch, while one left
    // over at the end does no harm.
    const std::vector<Case> cases = {
        {"outline counts differ",
         [](Faces& f) {
             Faces::chain(f.atStart, 3);
             Faces::chain(f.atStart, 3);
             Faces::chain(f.atEnd, 3);
         },
         false, "Warning: BIBridges::buildCSForSketch3D pcList2DS.size() != pcList2DE.size()"},
        {"point counts differ",
         [](Faces& f) {
             Faces::chain(f.atStart, 3);
             Faces::chain(f.atEnd, 4);
         },
         false, "Warning: BIBridges::buildCSForSketch3D pc2DS->imax() != pc2DE->imax()"},
        {"fewer named points at the end",
         [](Faces& f) {
             f.atStart.m_allPoints.append(AiNamedPoint2D(AiPoint2D(), AIString("A")));
             f.atStart.m_allPoints.append(AiNamedPoint2D(AiPoint2D(), AIString("B")));
             f.atEnd.m_allPoints.append(AiNamedPoint2D(AiPoint2D(), AIString("A")));
         },
         false, "Warning: BIBridges::buildCSForSketch3D !npE"},
        {"named points differ",
         [](Faces& f) {
             f.atStart.m_allPoints.append(AiNamedPoint2D(AiPoint2D(), AIString("A")));
             f.atEnd.m_allPoints.append(AiNamedPoint2D(AiPoint2D(), AIString("B")));
         },
         false, "Warning: BIBridges::buildCSForSketch3D npS->m_name != npE->m_name"},
        {"more named points at the end",
         [](Faces& f) {
             f.atStart.m_allPoints.append(AiNamedPoint2D(AiPoint2D(), AIString("A")));
             f.atEnd.m_allPoints.append(AiNamedPoint2D(AiPoint2D(), AIString("A")));
             f.atEnd.m_allPoints.append(AiNamedPoint2D(AiPoint2D(), AIString("B")));
         },
         true, nullptr},
    };
    for (const Case& c : cases) {
        Faces f;
        c.setUp(f);
        TNLogCapture log;
        EXPECT_EQ(f.run(), c.result) << c.what;
        if (c.warning) {
            // The fault is logged once and as a warning, so a caller learns of the failure from
            // the return value and not from an error line.
            ASSERT_EQ(log.m_lines.size(), 1u) << c.what;
            EXPECT_EQ(log.m_lines[0].level, TNLogLevel_Warning) << c.what;
            EXPECT_EQ(log.m_lines[0].text, c.warning) << c.what;
        } else {
            // A pairs with A and makes the one line; B has no partner and makes none.
            EXPECT_EQ(f.sketch.m_lines.count(), 1) << c.what;
        }
    }
}

TEST(BridgeGroupSketch, FacePointsOfTheSubSegmentAndTheGroup) {
    Faces f;
    // Two section nodes named N: both listed, set back 0.2 from their faces; the report point on N takes the
    // first of them.
    Faces::point(f.atStart, TNPointKind_CP, "N", 1, 2);
    Faces::point(f.atStart, TNPointKind_CP, "N", 5, 5);
    Faces::point(f.atEnd, TNPointKind_CP, "N", 1, 2);
    f.use(TNPointKind_CP, "N", "C1", "C1e", 0.2);
    Faces::point(f.atStart, TNPointKind_RP, "N", 1, 2);
    Faces::point(f.atStart, TNPointKind_RP, "M", 3, 0);
    // Given with distance 0 and still expected at x = 0.2: the report point takes the place of the
    // control point on the same node, setback included.
    f.use(TNPointKind_RP, "N", "RN", "RNe");
    f.use(TNPointKind_RP, "M", "RM", "RMe");
    f.entry.m_rpRecords.resize(2);
    // A name passes two levels: node N is RN in the sub-segment and G_RN in the group. The group's
    // record is found by the middle one.
    f.entry.m_rpRecords.m_records[0].m_name = "RN";
    f.entry.m_rpRecords.m_records[0].m_used = 1;
    f.entry.m_rpRecords.m_records[0].m_reName = "G_RN";
    f.entry.m_rpRecords.m_records[1].m_name = "RM"; // not used by the group
    f.entry.m_rpRecords.m_records[1].m_reName = "G_RM";
    // The connection point: published at DEF_MID1 of a segment of three sub-segments.
    f.entry.m_xpName = "DEF_MID1";
    f.entry.m_xpReName = "CON";
    TNLogCapture log;
    // This is piece 1 of 3, so its start face is the first inner joint of the segment, the place
    // that DEF_MID1 stands for.
    ASSERT_TRUE(f.run(1, 3));
    const AiNamedPoint3DList& cpStart = f.sketch.m_facePoints[0][TNPointKind_CP];
    // Control points keep the sub-segment's names and are listed although the entry has no record
    // for them.
    ASSERT_EQ(cpStart.count(), 2);
    expectNear(cpStart.first()->item, AiPoint3D(0.2, 1, 2), 1e-12, "C1");
    expectNear(cpStart.last()->item, AiPoint3D(0.2, 5, 5), 1e-12, "second C1");
    EXPECT_EQ(std::string(cpStart.last()->item.m_name.text()), "C1");
    const AiNamedPoint3D* c1e = findPoint(f.sketch.m_facePoints[1][TNPointKind_CP], "C1e");
    ASSERT_NE(c1e, nullptr);
    expectNear(*c1e, AiPoint3D(9.8, 1, 2), 1e-12, "C1e");
    const AiNamedPoint3DList& rp = f.sketch.m_facePoints[0][TNPointKind_RP];
    // RM is missing although the sub-segment uses it, because the group's record for it is not
    // marked as used.
    ASSERT_EQ(rp.count(), 1);
    EXPECT_EQ(std::string(rp.first()->item.m_name.text()), "G_RN");
    expectNear(rp.first()->item, AiPoint3D(0.2, 1, 2), 1e-12, "RP on the first control point");
    const AiNamedPoint3D* con = findPoint(f.sketch.m_facePoints[0][TNPointKind_XP], "CON");
    ASSERT_NE(con, nullptr);
    // The connection point lies on the origin of the start face, without the setback that the
    // control points have.
    expectNear(*con, f.s.m_origin, 1e-12, "DEF_MID1");
    EXPECT_TRUE(log.m_lines.empty());
}

TEST(BridgeGroupSketch, FacesStretchOntoTheChord) {
    for (double deg : {0.0, 30.0, -60.0}) {
        AiSys3D s;
        const double a = deg * tnbuild::Pi / 180.0;
        // Turns the face by a about z while the chord still runs along x. e is copied from the
        // turned s, so the two faces are parallel and both skew to the chord.
        s.setDirYZ(AiPoint3D(-std::sin(a), std::cos(a), 0), AiPoint3D(0, 0, 1));
        AiSys3D e = s;
        e.m_origin = AiPoint3D(10, 0, 0);
        AiSys3D inner = s;
        // This call comes first, because the next one changes s, which the copy is compared with.
        tnPrepareSketchFaces(inner, e, 1, 3, true); // an inner sub-segment keeps its faces
        // Compared bit for bit: an inner face must not even pass through a calculation that
        // rounds.
        EXPECT_TRUE(sameBits(inner, s)) << deg;
        // Index 0 of 1 is the first and the last piece at once, so both faces are adjusted.
        tnPrepareSketchFaces(s, e, 0, 1, true);
        // Seen along the chord (x), a section point keeps its y.
        EXPECT_NEAR(s.getDirY().y, 1.0, 1e-12) << deg;
        EXPECT_NEAR(e.getDirY().y, 1.0, 1e-12) << deg;
        EXPECT_NEAR(s.getDirY().x, -std::tan(a), 1e-12) << deg;
    }
}
