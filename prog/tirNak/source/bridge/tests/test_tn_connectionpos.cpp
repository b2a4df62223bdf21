// Connections of a bridge group: the joints they pin to named stations, and the errors that stop the build.
#include "axis/tests/tn_axis_fixture.h"
#include "bridge/bibridges.h"
#include "bridge/tests/tn_grouptest.h"
#include "bridge/tn_bridgebuild.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tnaxis;
using namespace tngroup;

namespace {

// Group "G": S1 (2 m) published at its start as "GS", block SB of S2 (3 m) and S3 (4 m) published at its end
// as "GE"; a straight axis with the station positions P1 at 10 and P2 at 20.
struct ConnectionFixture {
    // Items are added from the bottom up, section, segments, block, group, so that each name
    // exists before a row refers to it. The project is then calculated, and the build gets its
    // presets from the calculated group. The entry has no connections at that time: a test adds
    // them with connect() and then calls setConnectionPos().
    explicit ConnectionFixture(int s1CenterType = TNSegCenterType_Secant) {
        BIAxis& axis = ap.axis();
        setIps(axis, {{"0", "0"}, {"1000", "0"}});
        setVerts(axis.m_shearPlan, {{"0", "5"}, {"3000", "5"}});
        axis.m_stationData.m_offset.m_text = "0";
        tnitem::fillRows(axis.m_stationData.m_stationPositions, {{"P1", "10"}, {"P2", "20"}});
        TirNakProject& project = ap.project;
        addSection(project);
        // The center type has to be set before preCalcProject(), since the calculation and the
        // presets follow from the segment data.
        addSegment(project, "S1", TNPrecastType_Base, "2")->m_biSegments->m_segCenterType = s1CenterType;
        addSegment(project, "S2", TNPrecastType_MatchStart, "3");
        addSegment(project, "S3", TNPrecastType_MatchStart, "4");
        addBlock(project, "SB", {{"S2", "", ""}, {"S3", "DEF_END", "BE"}});
        // Names are passed up level by level: GE of the group is BE of block SB, which is DEF_END
        // of S3. GS is directly DEF_START of S1.
        group = addGroup(project, "G", {{"S1", "DEF_START", "GS"}, {"SB", "BE", "GE"}});
        project.preCalcProject(true);
        entry.m_name = "G_1";
        entry.m_refName = "G";
        build.init(&project, &axis, nullptr, 0);
        build.setGroupCount(1);
        // The build keeps the address of the member entry, so a copied fixture would still point
        // into the one it was copied from.
        build.groups[0].groupEntry = &entry;
        build.groups[0].segGroup = group->m_biSegGroup;
        EXPECT_TRUE(build.makePreset());
    }
    // Each pair is a station name of the axis and a published point name of the group. The order
    // is kept, so pair i is m_connections[i] of the entry.
    void connect(const std::vector<std::pair<const char*, const char*>>& pairs) {
        for (const auto& p : pairs) {
            BridgeConnectInfo con;
            con.m_axisRefPosName = p.first;
            con.m_segGConPoiName = p.second;
            entry.m_connections.push_back(con);
        }
    }
    // Members are destroyed in reverse order: the build goes first, while the entry and the
    // project it points to still exist. Keep this order when adding members.
    AxisProject ap;
    ProjBaseItem* group;
    BridgesSegGroupItem entry;
    BridgeInfoData build;
};

} // namespace

TEST(BridgeConnectionPos, DefaultPointsArePinnedToTheirStations) {
    ConnectionFixture f;
    f.connect({{"P1", "GS"}, {"P2", "GE"}});
    TNLogCapture log;
    ASSERT_TRUE(f.build.setConnectionPos());
    EXPECT_EQ(log.count(TNLogLevel_Error), 0);
    const BridgeGroupInfo& g = f.build.groups[0];
    // Block 0 holds S1 and block 1 is SB, so GE is found at its second segment, S3. A segment of
    // one piece has joints 0 and 1, start and end.
    const BridgeJointPos& start = g.blocks[0].segments[0].joints[0];
    const BridgeJointPos& end = g.blocks[1].segments[1].joints[1];
    EXPECT_EQ(start.isFixed, 1);
    EXPECT_EQ(start.station, 10);
    // The axis runs along x at a constant height of 5 and its stations begin at 0, so station 10
    // is the point (10, 0, 5).
    expectNear(start.sys.m_origin, AiPoint3D(10, 0, 5), 1e-9, "start");
    EXPECT_EQ(end.isFixed, 1);
    EXPECT_EQ(end.station, 20);
    // Pinning the start of S1 does not pin its end: only joints named by a connection are fixed.
    EXPECT_EQ(g.blocks[0].segments[0].joints[1].isFixed, 0);
    // The stations found are also written back to the connections, seen here through the entry
    // that the build points to.
    EXPECT_EQ(f.entry.m_connections[0].m_station, 10);
    EXPECT_EQ(f.entry.m_connections[1].m_station, 20);
}

// Each case must return false and log its own error. The last part is the counterpart of the
// tangent case: the same segment type passes with exactly one connection.
TEST(BridgeConnectionPos, ConnectionsThatCannotBePlaced) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> connections;
        int s1CenterType;
        const char* error;
    };
    // In the first case P1 pins the start of S1 and P2 then meets a joint that is already fixed.
    // In the tangent case just the end of S3 is connected, which leaves S1 with 0 fixed joints
    // where exactly 1 is required.
    const std::vector<Case> cases = {
        {"same joint twice",
         {{"P1", "GS"}, {"P2", "GS"}},
         TNSegCenterType_Secant,
         "Error: BridgeInfoData::setConnectionPos xPos named 'GS' already fixed!"},
        {"unknown group point",
         {{"P1", "GX"}},
         TNSegCenterType_Secant,
         "Error: BridgeInfoData::setConnectionPos !biSegGroup->getXPosOnSeg named 'GX'"},
        {"unknown station name",
         {{"P9", "GS"}},
         TNSegCenterType_Secant,
         "Error: BridgeInfoData::setConnectionPos !biAxis->getSystemAtStation with station name 'P9'"},
        {"tangent segment without a connection",
         {{"P2", "GE"}},
         TNSegCenterType_Tangent,
         "Error: BridgeInfoData::setConnectionPos Tangent-type countFixed(0) !=1 of segBlock 'S1' in Group 'G_1' "},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, because setConnectionPos() leaves fixed joints in the build
        // and they would count in the next case.
        ConnectionFixture f(c.s1CenterType);
        f.connect(c.connections);
        TNLogCapture log;
        EXPECT_FALSE(f.build.setConnectionPos()) << c.what;
        EXPECT_TRUE(log.contains(c.error)) << c.what;
    }
    ConnectionFixture tangent(TNSegCenterType_Tangent);
    tangent.connect({{"P1", "GS"}});
    TNLogCapture log;
    EXPECT_TRUE(tangent.build.setConnectionPos()) << "tangent segment with one connection";
}

namespace {

// Must agree with the heights given to the axis in HeightFixture: (305 - 5) / 3000 = 0.1.
const double Grade = 0.1;

// One group "G" of one segment on a straight axis climbing at 10 %, published as "GX" by its point `xpName`;
// section point C (2, 1) is a connection point of the section, used on the segment's start face as "XC".
struct HeightFixture {
    // Unlike ConnectionFixture, the one connection, P1 to GX, is entered before makePreset(), so a
    // test can call setConnectionPos() at once.
    HeightFixture(int type, const char* xpName, const char* zOffset, int elevType, const char* elevDeg,
                  int subSegs = 1) {
        BIAxis& axis = ap.axis();
        setIps(axis, {{"0", "0"}, {"1000", "0"}});
        setVerts(axis.m_shearPlan, {{"0", "5"}, {"3000", "305"}});
        axis.m_stationData.m_offset.m_text = "0";
        tnitem::fillRows(axis.m_stationData.m_stationPositions, {{"P1", "10"}});
        TirNakProject& project = ap.project;
        ProjBaseItem* cs = tnsec::addRectangle(project, "CS");
        cs->m_biCrossSec->m_csContPoints.m_nodes[2].m_xp = 1;
        ProjBaseItem* s = addSegment(project, "S1", TNPrecastType_Base, "2", type);
        BISegments& data = *s->m_biSegments;
        // Starts at 1 because addSegment() has already made the first piece.
        for (int i = 1; i < subSegs; ++i)
            tnsec::addSubSeg(data, "CS", "2");
        data.m_xpZOffset.m_text = zOffset;
        data.m_jointAngleElevType = elevType;
        // Index 0 is the start joint; the lean of the other joints is left alone.
        data.m_jointElevDeg[0].m_text = elevDeg;
        if (type == TNSegmentType_AirGap)
            data.m_entireLength.m_text = "2";
        group = addGroup(project, "G", {{"S1", xpName, "GX"}});
        // Two calculations are needed: C can be looked up in the first piece once the first has
        // run, and its name XC, set after that, takes effect in the second.
        project.preCalcProject(true);
        if (type != TNSegmentType_AirGap) {
            BiSegPointData* c = data.m_subSegs.m_items[0]->m_points[TNPointKind_XP].find(AIString("C"));
            EXPECT_NE(c, nullptr);
            // A fatal ASSERT cannot be used in a constructor, so the pointer is tested again
            // before it is used.
            if (c) {
                c->m_face[0].m_used = 1;
                c->m_face[0].m_reName = "XC";
            }
            project.preCalcProject(true);
        }
        entry.m_name = "G_1";
        entry.m_refName = "G";
        BridgeConnectInfo con;
        con.m_axisRefPosName = "P1";
        con.m_segGConPoiName = "GX";
        entry.m_connections.push_back(con);
        build.init(&project, &axis, nullptr, 0);
        build.setGroupCount(1);
        build.groups[0].groupEntry = &entry;
        build.groups[0].segGroup = group->m_biSegGroup;
        EXPECT_TRUE(build.makePreset());
    }
    AxisProject ap;
    ProjBaseItem* group;
    BridgesSegGroupItem entry;
    BridgeInfoData build;
};

} // namespace

// The joint has to move so that the point, not the joint, lies above station 10. On the
// perpendicular face a point 1 m up is set back by Grade / n = 0.1 / 1.00499 = 0.0995, so the
// joint goes to 10.0995. A further lean of 5 degrees adds tan(e) along the axis: (0.1 + 0.0875) /
// 1.00499 = 0.1866. On the vertical face leaning 5 degrees the shift is 0.0872.
TEST(BridgeConnectionPos, PointsOffTheAxisLineShiftTheStation) {
    // Length along the slope for 1 m of horizontal distance; dividing by it turns slope lengths
    // into horizontal ones.
    const double n = std::sqrt(1 + Grade * Grade);
    const double e = 5 * 3.141592653589793 / 180;
    struct Case {
        const char* what;
        int type;
        const char* xpName;
        const char* zOffset;
        int elevType;
        const char* elevDeg;
        double station;
        bool searched; // went through the height search of a point on the section
    };
    const std::vector<Case> cases = {
        {"air gap at its start, no height", TNSegmentType_AirGap, "DEF_START", "0", TNJointElevType_Vertical, "0", 10,
         false},
        // The point 1 m up the tilted joint lies 1 m vertically above the joint's point on the axis.
        {"air gap at its start, 1 m up", TNSegmentType_AirGap, "DEF_START", "1", TNJointElevType_Vertical, "0",
         10 + Grade / n, false},
        {"precast, section point 1 m up", TNSegmentType_PreCast, "XC", "0", TNJointElevType_Vertical, "5",
         10 + Grade / n, true},
        {"in situ, vertical start face counts as default", TNSegmentType_InSitu, "XC", "0", TNJointElevType_Vertical,
         "0", 10, false},
        {"in situ, vertical start face leaning 5 degrees", TNSegmentType_InSitu, "XC", "0", TNJointElevType_Vertical,
         "5", 10 + std::sin(e) * n / (Grade * std::sin(e) + std::cos(e)), true},
        {"in situ, perpendicular start face", TNSegmentType_InSitu, "XC", "0", TNJointElevType_Perpendicular, "0",
         10 + Grade / n, true},
        {"in situ, perpendicular start face leaning 5 degrees", TNSegmentType_InSitu, "XC", "0",
         TNJointElevType_Perpendicular, "5", 10 + (Grade + std::tan(e)) / n, true},
    };
    for (const Case& c : cases) {
        HeightFixture f(c.type, c.xpName, c.zOffset, c.elevType, c.elevDeg);
        TNLogCapture log;
        ASSERT_TRUE(f.build.setConnectionPos()) << c.what;
        const BridgeJointPos& joint = f.build.groups[0].blocks[0].segments[0].joints[0];
        // The tolerance is wider than for the origin below, as a shifted station is the result of
        // a fit.
        EXPECT_NEAR(joint.station, c.station, 1e-5) << c.what;
        EXPECT_EQ(f.entry.m_connections[0].m_station, 10) << c.what; // the named station, as the reports show it
        // The expected system is taken at the station the joint really got, so the error of the
        // fit does not enter and 1e-9 can be asked for.
        expectNear(joint.sys.m_origin, f.ap.axis().getSysAtStation(joint.station, nullptr).m_origin, 1e-9, c.what);
        EXPECT_EQ(log.contains("Info: BridgeInfoData::setConnectionPos 'XC' is on CS named C"), c.searched) << c.what;
        // The exact comparison with 10 works because unshifted rows hold the literal 10; the fit
        // must be logged for the shifted rows and for no others.
        EXPECT_EQ(log.contains("fitStation"), c.station != 10) << c.what;
        EXPECT_EQ(log.count(TNLogLevel_Error), 0) << c.what;
    }
}

// The first part takes a default name at an inner joint, the second a section point whose name no
// longer matches the one the group publishes.
TEST(BridgeConnectionPos, DefaultNamesAndSectionPointsNotFound) {
    {
        // DEF_MID2 of three pieces is the default point at joint 2: pinned where its station is.
        HeightFixture f(TNSegmentType_PreCast, "DEF_MID2", "0", TNJointElevType_Vertical, "0", 3);
        TNLogCapture log;
        ASSERT_TRUE(f.build.setConnectionPos());
        const BridgeSegmentInfo& seg = f.build.groups[0].blocks[0].segments[0];
        EXPECT_EQ(seg.joints[2].isFixed, 1);
        // Exactly 10 in spite of the climbing axis: the point has no height above the axis, so no
        // shift arises.
        EXPECT_EQ(seg.joints[2].station, 10);
        EXPECT_FALSE(log.contains("is no default pos"));
    }
    {
        // The group still publishes a point the segment no longer has: the search goes on without a section
        // point and then fails.
        HeightFixture f(TNSegmentType_PreCast, "XC", "0", TNJointElevType_Vertical, "0");
        // Renamed after the last calculation of the fixture and not calculated again. That is what
        // keeps XC in the group while the segment knows only XD.
        f.ap.project.getBaseItem(ProjBaseItem_Segments, AIString("S1"))
            ->m_biSegments->m_subSegs.m_items[0]
            ->m_points[TNPointKind_XP]
            .find(AIString("C"))
            ->m_face[0]
            .m_reName = "XD";
        TNLogCapture log;
        EXPECT_FALSE(f.build.setConnectionPos());
        EXPECT_TRUE(
            log.contains("Error: BridgeInfoData::setConnectionPos !getNameOnCS with non default XPos with name XC"));
        EXPECT_EQ(log.count(TNLogLevel_Warning), 1);
        EXPECT_TRUE(log.contains("Error: BridgeGroupInfo::buildSegGroupSketch error when cs->getZOfXPoint"));
    }
}
