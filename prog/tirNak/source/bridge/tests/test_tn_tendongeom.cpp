// The 3D course of tendons: point lookup, external deviators, internal splines and the chains they leave.
#include "bridge/tn_tendon.h"
#include "bridge/tn_tendongeom.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// A named point for makeGroup to place. Face 0 of segment s lies at x = 10 * s and face 1 at 10 *
// (s + 1). The position is stored as given and isn't tied to that face, so a test can put a point
// elsewhere.
struct TP {
    int segment;
    int face;
    const char* name;
    AiPoint3D pos;
};

// Segments of one sub-segment each, 10 long along x from x = 10 * index, faces square to x.
void makeGroup(SegGroupSketch3D& sketch, int segments, const std::vector<TP>& points, const char* name = "G") {
    sketch.m_name = name;
    sketch.resize(segments);
    for (int s = 0; s < segments; ++s) {
        SegmentSketch3D& segment = sketch.m_segmentSketches[s];
        segment.resizeSubSegs(1);
        for (int f = 0; f < 2; ++f) {
            // Neighbours meet without a gap: face 1 of segment 0 and face 0 of segment 1 both lie
            // at x = 10.
            segment.m_faceSys[f].m_origin = AiPoint3D(10.0 * (s + f), 0, 0);
            // With y and z given as the face's axes, its normal runs along x, which is the
            // direction in which the offsets of points move them.
            segment.m_faceSys[f].setDirYZ(AiPoint3D(0, 1, 0), AiPoint3D(0, 0, 1));
            segment.m_subSegs[0].m_facePoint[f] = segment.m_faceSys[f].m_origin;
        }
    }
    // Points are appended in the order given.
    for (const TP& p : points)
        sketch.m_segmentSketches[p.segment].m_subSegs[0].m_facePoints[p.face][4].append(AiNamedPoint3D(p.pos, p.name));
}

// The list owns the tendon and gives it its kind; the returned pointer is for setting details. No
// formulas are resolved in this file, so the tests write m_value and m_state directly, and radii
// not set stay 0.
AiTendon* addTendon(AiTendonList& list, const char* name, const std::vector<const char*>& points) {
    AiTendon* tendon = list.insertNewTendon(-1);
    tendon->m_name = name;
    tendon->m_tendonPropName = "Prop";
    tendon->resizePoints(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        tendon->m_points[i].m_name = points[i];
    return tendon;
}

// Besides collecting the texts it checks that each line was logged as an error, so a change of
// level fails here too.
std::vector<std::string> messages(const TNLogCapture& log) {
    std::vector<std::string> out;
    for (const TNLogCapture::Line& line : log.m_lines) {
        EXPECT_EQ(line.level, TNLogLevel_Error);
        out.push_back(line.text);
    }
    return out;
}

// Returns a reference into the sketch, so the sketch must outlive its use.
const AiNamedChain3D& onlyChain(const SegGroupSketch3D& sketch) {
    EXPECT_EQ(sketch.m_polylines.count(), 1);
    return sketch.m_polylines.first()->item;
}

// An empty chain counts as finite, so tests that care about the number of points check it
// separately.
bool allFinite(const AiPointChain& chain) {
    for (int i = 0; i < chain.count(); ++i) {
        const AiPoint3D& p = chain.m_points3D[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
    }
    return true;
}

// An external work record of three points at these positions, stations set, radii on the middle point.
AiTendonExternGeom3D threePointRecord(const AiPoint3D& a, const AiPoint3D& b, const AiPoint3D& c) {
    AiTendonExternGeom3D record;
    record.m_name = "T";
    record.m_points.resize(3);
    const AiPoint3D at[] = {a, b, c};
    double station = 0.0;
    for (int i = 0; i < 3; ++i) {
        AiTendonExternPt3D& p = record.m_points[i];
        p.m_pos = at[i];
        // Stations are measured in plan, without the height: from (-20, 0, 0) to (0, 0, 1) the
        // station grows by 20.
        if (i > 0)
            station += std::hypot(at[i].x - at[i - 1].x, at[i].y - at[i - 1].y);
        // All ranges start with no length, at the station of the point itself. calcDeviation
        // widens those in which the tendon bends.
        p.m_station = p.m_curveStart = p.m_curveEnd = p.m_pvStart = p.m_pvEnd = p.m_evStart = p.m_evEnd = station;
    }
    return record;
}

// Passes the radii as already evaluated values. A radius of 0 means no bend in that view.
AiTendonPt radii(double plan, double elevation) {
    AiTendonPt point;
    point.m_pvRadiusVal.m_value = plan;
    point.m_evRadiusVal.m_value = elevation;
    return point;
}

} // namespace

TEST(TNTendonLookup, GroupAndBridgeSketches) {
    SegGroupSketch3D group;
    makeGroup(group, 3,
              {{0, 0, "A", {0, 1, 0}}, {1, 1, "B", {20, 1, 0}}, {2, 0, "B", {20, 2, 0}}, {2, 1, "C", {30, 0, 1}}});
    struct Case {
        // The offset moves a point along x, the normal of its face: B at x = 20 with 0.5 gives
        // 20.5, and C at 30 with -2 gives 28. B exists on face 1 of segment 1 and on face 0 of
        // segment 2, and the lower segment wins.
        const char* name;
        double offset;
        bool found;
        AiPoint3D pos;
        int segment, face;
    } cases[] = {
        {"A", 0, true, {0, 1, 0}, 0, 0},   {"B", 0.5, true, {20.5, 1, 0}, 1, 1}, // the first match in search order
        {"C", -2, true, {28, 0, 1}, 2, 1}, {"", 0, false, {}, 0, 0},
        {" ", 0, false, {}, 0, 0},         {"D", 0, false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        AiTendonPt point;
        point.m_name = c.name;
        AiPoint3D pos;
        // The group is preset to 7 because a lookup within a group doesn't know the group's index.
        // It must fill in the other three parts and leave this one.
        TNTendonLocation location(7, -1, -1, 0);
        const SubSegSketch3D* sub = nullptr;
        ASSERT_EQ(tnGetSketchTPInGroup(pos, location, point, group, c.offset, &sub), c.found) << c.name;
        if (!c.found)
            continue;
        EXPECT_EQ(pos, c.pos) << c.name;
        EXPECT_EQ(location, TNTendonLocation(7, c.segment, 0, c.face)) << c.name;
        // The sub-segment comes back as a pointer into the sketch, not as a copy.
        EXPECT_EQ(sub, &group.m_segmentSketches[c.segment].m_subSegs[0]);
    }

    BridgeSketch3D bridge;
    bridge.resize(3);
    // Two groups share the name "G", and P is in the second of them only. "G|P" isn't found,
    // because the search stops at the first group of that name. A name without a group, or with
    // either side of the bar empty, finds nothing.
    makeGroup(bridge.m_segGroupSketches[0], 1, {{0, 0, "P", {1, 0, 0}}}, "H");
    makeGroup(bridge.m_segGroupSketches[1], 1, {{0, 1, "Q", {2, 0, 0}}}, "G");
    makeGroup(bridge.m_segGroupSketches[2], 1, {{0, 0, "P", {3, 0, 0}}}, "G");
    struct BridgeCase {
        const char* name;
        bool found;
        double x;
        int group;
    } bridgeCases[] = {{"G|Q", true, 2, 1}, {"G|P", false, 0, 0}, {"H|P", true, 1, 0}, {"P", false, 0, 0},
                       {"G|", false, 0, 0}, {"|P", false, 0, 0},  {"X|P", false, 0, 0}};
    TNBridgeTPIndex index(bridge);
    for (const BridgeCase& c : bridgeCases) {
        AiTendonPt point;
        point.m_name = c.name;
        // Each name is looked up once by searching the sketch and once through the index. Both
        // must agree, including on the doubled group name.
        for (TNBridgeTPIndex* with : {static_cast<TNBridgeTPIndex*>(nullptr), &index}) {
            AiPoint3D pos;
            TNTendonLocation location;
            ASSERT_EQ(tnGetSketchTPInBridge(pos, location, point, bridge, 0.0, nullptr, with), c.found) << c.name;
            if (c.found) {
                EXPECT_EQ(pos.x, c.x) << c.name;
                EXPECT_EQ(location.m_group, c.group) << c.name;
            }
        }
    }
}

TEST(TNTendonExtern, StraightTendonHasNoDeviators) {
    SegGroupSketch3D group;
    makeGroup(group, 2, {{0, 0, "A", {0, 0, 0}}, {0, 1, "B", {10, 0, 1}}, {1, 1, "C", {20, 0, 2}}});
    AiTendonList list(AiTendon_Extern);
    AiTendon* t = addTendon(list, "T", {"A", "B", "C"});
    // The radii are set, but the three points lie on one straight in plan and in elevation (1 up
    // per 10 along), so there is no angle to round off.
    t->m_points[1].m_pvRadiusVal.m_value = 5;
    t->m_points[1].m_evRadiusVal.m_value = 5;
    TNLogCapture log;
    EXPECT_EQ(list.buildSketch3DTendonsExtern(&group, nullptr), 0);
    EXPECT_TRUE(log.m_lines.empty());
    const AiNamedChain3D& chain = onlyChain(group);
    EXPECT_STREQ(chain.m_name.text(), "T");
    EXPECT_STREQ(chain.m_tendonProp.text(), "Prop");
    EXPECT_EQ(chain.m_external, 1);
    // Without deviators each leg still gets two extra points, 1 % of its length from either end:
    // 0.1 and 9.9 on the first leg, 10.1 and 19.9 on the second. With the three points themselves
    // that makes 7.
    ASSERT_EQ(chain.m_chain.count(), 7);
    const double xs[] = {0, 0.1, 9.9, 10, 10.1, 19.9, 20};
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(chain.m_chain.m_points3D[i].x, xs[i], 1e-12) << i;
        // Height follows x at one in ten, so the extra points lie on the legs and don't change the
        // course.
        EXPECT_NEAR(chain.m_chain.m_points3D[i].z, xs[i] / 10, 1e-12) << i;
    }
    EXPECT_EQ(chain.m_namedPoints.count(), 3);
    // The group part is -1 because the points were looked up in a group sketch and not in a
    // bridge.
    EXPECT_EQ(chain.m_startFace, TNTendonLocation(-1, 0, 0, 0));
    EXPECT_EQ(chain.m_endFace, TNTendonLocation(-1, 1, 0, 1));
}

TEST(TNTendonExtern, RightAngleInPlan) {
    // east 10, then north 10; the chain enters at (0,0) and leaves at (10,10)
    SegGroupSketch3D group;
    makeGroup(group, 2, {{0, 0, "A", {0, 0, 3}}, {0, 1, "B", {10, 0, 3}}, {1, 1, "C", {10, 10, 3}}});
    AiTendonList list(AiTendon_Extern);
    AiTendon* t = addTendon(list, "T", {"A", "B", "C"});
    // The tangent length is T = R * tan(angle / 2) = 2 * tan(45 degrees) = 2, so the arc starts at
    // (8, 0) and ends at (10, 2).
    t->m_points[1].m_pvRadiusVal.m_value = 2;
    TNLogCapture log;
    EXPECT_EQ(list.buildSketch3DTendonsExtern(&group, nullptr), 0);
    const AiNamedChain3D& chain = onlyChain(group);
    // The sum follows the chain: the first point, two points on the first leg, 38 of the deviator,
    // two on the second leg and the last point. The deviator thus takes the indices 3 to 40.
    ASSERT_EQ(chain.m_chain.count(), 1 + 2 + 38 + 2 + 1);
    const AiPoint3D* p = chain.m_chain.m_points3D;
    // the centre lies sqrt(8) from the corner, into the bend; T = 2
    const AiPoint2D centre(8, 2);
    EXPECT_NEAR(AiPoint2D(8, 2).distanceTo(AiPoint2D(10, 0)), std::sqrt(8.0), 1e-12);
    // Of the 38 deviator points the first and last lie just outside the arc, so only the 36
    // between them, 4 to 39, are on the circle.
    for (int i = 4; i <= 39; ++i) {
        EXPECT_NEAR(std::hypot(p[i].x - centre.x, p[i].y - centre.y), 2.0, 1e-9) << i;
        EXPECT_NEAR(p[i].z, 3.0, 1e-12);
    }
    EXPECT_NEAR(p[4].x, 8, 1e-12);
    EXPECT_NEAR(p[4].y, 0, 1e-12);
    EXPECT_NEAR(p[39].x, 10, 1e-12);
    EXPECT_NEAR(p[39].y, 2, 1e-12);
    // the points just outside the arc, and the straights to them
    EXPECT_NEAR(p[3].x, 8 - 0.001 * 8, 1e-12);
    EXPECT_NEAR(p[40].y, 2 + 0.001 * 8, 1e-12);
    // The points near the ends of a leg are taken on the shortened leg, up to the deviator and not
    // up to the corner: p[3].x is 7.992, so p[2].x is 0.99 * 7.992 = 7.91208.
    EXPECT_NEAR(p[2].x, 0.99 * p[3].x, 1e-12);
    EXPECT_NEAR(p[41].y, p[40].y + 0.01 * (10 - p[40].y), 1e-12);
    EXPECT_EQ(p[43].y, 10.0);
}

TEST(TNTendonExtern, PlanBendsLieOnTheirCircle) {
    // corners of many angles and radii, turning left and right, with the legs rising
    struct Case {
        double angleDeg;
        double radius;
    } cases[] = {{90, 2}, {-90, 2}, {30, 10}, {-15, 40}, {150, 0.5}, {-170, 0.2}, {1, 100}, {0.2, 500}};
    for (const Case& c : cases) {
        const double a = c.angleDeg * AI_DEG_TO_RAD;
        // The corner is at the origin and both legs are 20 long in plan. The tangent lengths in
        // the table reach about 5.3 at most (15 degrees with radius 40), so each arc fits on its
        // legs.
        AiTendonExternGeom3D record = threePointRecord({-20, 0, 0}, {0, 0, 1}, {20 * std::cos(a), 20 * std::sin(a), 2});
        EXPECT_EQ(AiTendonExternGeom3D::calcDeviation(record, 1, radii(c.radius, 0)), 0) << c.angleDeg;
        const AiTendonExternPt3D& p = record.m_points[1];
        ASSERT_EQ(p.m_deviator.size(), 38u) << c.angleDeg;
        EXPECT_EQ(p.m_hasPv, 1);
        // Both legs rise by 1 over 20, so there is no bend in elevation, and the elevation radius
        // is 0 as well.
        EXPECT_EQ(p.m_hasEv, 0);
        const double t = c.radius * std::tan(std::fabs(a) / 2);
        // The arc takes up one tangent length on each side of the corner, measured along the two
        // straight legs, hence 2 * t and not the length of the arc.
        EXPECT_NEAR(p.m_pvEnd - p.m_pvStart, 2 * t, 1e-9);
        // Tangent length and radius meet at a right angle where the arc begins, which gives the
        // distance from corner to centre: for 90 degrees and radius 2 it is sqrt(4 + 4).
        EXPECT_NEAR(p.m_pvCentre.distanceTo(AiPoint2D(0, 0)), std::sqrt(t * t + c.radius * c.radius), 1e-9);
        for (int i = 1; i <= 36; ++i)
            EXPECT_NEAR(std::hypot(p.m_deviator[i].x - p.m_pvCentre.x, p.m_deviator[i].y - p.m_pvCentre.y), c.radius,
                        1e-9)
                << c.angleDeg << " " << i;
    }
}

TEST(TNTendonExtern, ElevationBendsLieOnTheirCircle) {
    // straight or bent in plan, a crest or a sag in elevation
    struct Case {
        double planDeg;
        double rise;
        double fall;
        double radius;
        double planRadius;
    } cases[] = {{0, 2, -2, 30, 0}, {0, -1, 3, 50, 0}, {20, 1, -1, 40, 5}, {-45, 0.5, -3, 10, 3}};
    for (const Case& c : cases) {
        const double a = c.planDeg * AI_DEG_TO_RAD;
        AiTendonExternGeom3D record =
            threePointRecord({-20, 0, 0}, {0, 0, c.rise}, {20 * std::cos(a), 20 * std::sin(a), c.rise + c.fall});
        EXPECT_EQ(AiTendonExternGeom3D::calcDeviation(record, 1, radii(c.planRadius, c.radius)), 0) << c.planDeg;
        const AiTendonExternPt3D& p = record.m_points[1];
        ASSERT_EQ(p.m_hasEv, 1) << c.planDeg;
        ASSERT_EQ(p.m_deviator.size(), 38u);
        // t is m_n turned by 90 degrees in plan. The radius is checked in the upright plane along
        // t, since a tendon that bends in plan as well doesn't keep to one upright plane.
        const AiPoint2D t(p.m_n.y, -p.m_n.x);
        for (int i = 1; i <= 36; ++i) {
            const AiPoint3D& d = p.m_deviator[i];
            // The 36 inner points are spread evenly over the curve range, with 35 steps between
            // them: i = 1 is its start and i = 36 its end.
            const double q = p.m_curveStart + (i - 1) / 35.0 * (p.m_curveEnd - p.m_curveStart);
            // The curve range covers the plan bend too and can be longer than the elevation bend.
            // Points outside the latter lie on a straight in elevation and have no distance to its
            // centre to check.
            if (!(q > p.m_evStart && q < p.m_evEnd))
                continue;
            const AiPoint3D rel = p.m_evCentre - d;
            // Only the part of the distance along t counts; the part across it comes from the plan
            // bend and would make the radius look too large.
            const double j = rel.x * t.x + rel.y * t.y;
            EXPECT_NEAR(j * j + rel.z * rel.z, c.radius * c.radius, 1e-7) << c.planDeg << " " << i;
        }
        // the arc bends towards its centre: below a crest, above a sag
        EXPECT_EQ(p.m_evCentre.z < c.rise, c.fall < 0) << c.planDeg;
    }
}

TEST(TNTendonExtern, OverlappingDeviatorsLeaveTheTendonInvalid) {
    SegGroupSketch3D group;
    makeGroup(group, 2,
              {{0, 0, "A", {0, 0, 0}}, {0, 1, "B", {10, 0, 0}}, {1, 0, "C", {11, 5, 0}}, {1, 1, "D", {20, 5, 0}}});
    AiTendonList list(AiTendon_Extern);
    AiTendon* t = addTendon(list, "T", {"A", "B", "C", "D"});
    // Both corners turn by about 78.7 degrees, so with radius 4 each needs a tangent length of
    // about 3.28. Together that is 6.56, more than the 5.10 between B and C.
    t->m_points[1].m_pvRadiusVal.m_value = 4;
    t->m_points[2].m_pvRadiusVal.m_value = 4;
    TNLogCapture log;
    EXPECT_EQ(list.buildSketch3DTendonsExtern(&group, nullptr), 1);
    EXPECT_EQ(messages(log),
              (std::vector<std::string>{"Error: buildSketch3DTendonsExtern tendon T deviators at B and C overlap"}));
    // The overlap is reported and counted, but the chain is still made: the first point, then two
    // leg points and 38 deviator points for B and again for C, and last two leg points with the
    // end point.
    EXPECT_EQ(onlyChain(group).m_chain.count(), 1 + 40 + 40 + 3);
}

TEST(TNTendonExtern, NumericGuards) {
    struct Case {
        AiPoint3D a, b, c;
        double planRadius, elevationRadius;
        int errors;
    } cases[] = {
        // an interior point over its predecessor in plan: no leg to bend
        {{0, 0, 0}, {0, 0, 5}, {10, 0, 0}, 2, 2, 1},
        // a reversal in plan: the arc is far away but finite
        {{0, 0, 0}, {10, 0, 0}, {0, 1e-13, 0}, 2, 0, 0},
        // radii beyond all measure give no deviator rather than infinite points
        {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, 1e300, 0, 1},
        {{0, 0, 0}, {10, 0, 1}, {20, 0, 0}, 0, 1e300, 1},
        // a NaN radius bends nothing
        {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, std::numeric_limits<double>::quiet_NaN(), 0, 0},
        // almost straight legs
        {{0, 0, 0}, {10, 0, 0}, {20, 1e-9, 1e-9}, 5, 5, 0},
    };
    int index = 0;
    for (const Case& c : cases) {
        TNLogCapture log;
        AiTendonExternGeom3D record = threePointRecord(c.a, c.b, c.c);
        // Called on the record directly, so the extreme values reach the calculation without the
        // checks made while building a tendon.
        EXPECT_EQ(AiTendonExternGeom3D::calcDeviation(record, 1, radii(c.planRadius, c.elevationRadius)), c.errors)
            << index;
        const AiTendonExternPt3D& p = record.m_points[1];
        // Holds for the failing cases too: an error must not leave infinite or NaN points behind,
        // as the chain is built from them.
        for (const AiPoint3D& d : p.m_deviator)
            EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z)) << index;
        EXPECT_TRUE(std::isfinite(p.m_curveStart) && std::isfinite(p.m_curveEnd)) << index;
        ++index;
    }
    AiTendonExternGeom3D record = threePointRecord({0, 0, 0}, {1, 0, 0}, {2, 0, 0});
    TNLogCapture log;
    // Only interior points can bend, since both legs are needed. The indices 0 and 2 are the ends
    // of this record and are refused with an error each.
    EXPECT_EQ(AiTendonExternGeom3D::calcDeviation(record, 0, radii(1, 1)), 1);
    EXPECT_EQ(AiTendonExternGeom3D::calcDeviation(record, 2, radii(1, 1)), 1);
}

TEST(TNTendonIntern, SplinesThroughThePoints) {
    SegGroupSketch3D group;
    makeGroup(
        group, 2,
        {{0, 0, "A", {0, 0, 1}}, {0, 1, "B", {10, 1, 0.5}}, {1, 0, "C", {10.5, 1.2, 0.4}}, {1, 1, "D", {20, 0, 1.5}}});
    AiTendonList list(AiTendon_Intern);
    AiTendon* t = addTendon(list, "T", {"A", "B", "C", "D"});
    t->m_points[1].m_pvTang = 1; // the plan tangent follows the sub-segment's axis at B
    // The state must be Ok for the value to count as evaluated. The value itself stays 0, so the
    // tangent isn't turned away from the axis.
    t->m_points[1].m_pvTangentVal.m_state = TNParam_Ok;
    t->m_points[0].m_evTang = 1;
    t->m_points[0].m_evTangentVal.m_state = TNParam_Ok;
    t->m_points[0].m_evTangentVal.m_value = -5; // percent
    TNLogCapture log;
    EXPECT_EQ(list.buildSketch3DTendonsIntern(&group, nullptr), 0);
    EXPECT_TRUE(log.m_lines.empty());
    const AiNamedChain3D& chain = onlyChain(group);
    EXPECT_EQ(chain.m_external, 0);
    // The first span gives 33 points and each further one 32, as it shares its start with the span
    // before. Three spans make 33 + 2 * 32 = 97.
    ASSERT_EQ(chain.m_chain.count(), 33 + 64);
    const AiPoint3D* p = chain.m_chain.m_points3D;
    int k = 0;
    for (const AiNamedPoint3D& named : chain.m_namedPoints) {
        // With 32 steps per span, point k of the tendon is sample 32 * k, even on the short span
        // between B and C.
        const AiPoint3D& at = p[32 * k];
        EXPECT_NEAR(at.x, named.x, 1e-9) << k;
        EXPECT_NEAR(at.y, named.y, 1e-9) << k;
        EXPECT_NEAR(at.z, named.z, 1e-9) << k;
        ++k;
    }
    EXPECT_EQ(k, 4);
    // the prescribed elevation tangent: 5 % down at A
    EXPECT_NEAR((p[1].z - p[0].z) / std::hypot(p[1].x - p[0].x, p[1].y - p[0].y), -0.05, 1e-3);
    EXPECT_EQ(chain.m_startFace, TNTendonLocation(-1, 0, 0, 0));
    EXPECT_EQ(chain.m_endFace, TNTendonLocation(-1, 1, 0, 1));
}

TEST(TNTendonIntern, PiecesBreakAtPrescribedInteriorTangents) {
    AiTendon tendon(AiTendon_Intern);
    // The tangent prescribed at the interior point 1 splits the plan spline into the points 0 to 1
    // and 1 to 3, hence pieces of 2 and 3 points. In elevation only the start has one, which
    // leaves a single piece.
    tendon.resizePoints(4);
    tendon.m_points[1].m_pvTang = 1;
    tendon.m_points[3].m_pvTang = 1; // at the ends a tangent breaks nothing
    tendon.m_points[0].m_evTang = 1;
    // the tangents given are turned: 90 degrees in plan at the break, 100 % up at the start in elevation
    tendon.m_points[1].m_pvTangentVal.m_state = TNParam_Ok;
    tendon.m_points[1].m_pvTangentVal.m_value = 90;
    tendon.m_points[0].m_evTangentVal.m_state = TNParam_Ok;
    tendon.m_points[0].m_evTangentVal.m_value = 100;
    AiTendonInternGeom3D record;
    const AiPoint3D at[] = {{0, 0, 0}, {4, 1, 1}, {8, 0, 0}, {12, 1, 0}};
    for (const AiPoint3D& a : at)
        record.m_namedPoints.append(AiNamedPoint3D(a, "P"));
    // The directions before turning, one for each point and all along x. Used for plan and
    // elevation alike, so the results below show the turning alone.
    std::vector<AiPoint2D> tangents(4, AiPoint2D(1, 0));
    EXPECT_EQ(AiTendonInternGeom3D::calcEntireSpline(record, tendon, tangents.data(), tangents.data()), 0);
    EXPECT_EQ(record.m_cubeSplArrPV.m_count, 2);
    EXPECT_EQ(record.m_cubeSplArrEV.m_count, 1);
    EXPECT_EQ(record.m_cubeSplArrPV.m_pieces[0].m_points.count(), 2);
    EXPECT_EQ(record.m_cubeSplArrPV.m_pieces[1].m_points.count(), 3);
    // Both pieces get the same direction at the break, (1, 0) turned by 90 degrees to (0, 1), so
    // the curve passes it without a kink.
    const AiPoint2D breakEnd = record.m_cubeSplArrPV.m_pieces[0].m_derivatives.m_points2D[1];
    const AiPoint2D breakStart = record.m_cubeSplArrPV.m_pieces[1].m_derivatives.m_points2D[0];
    EXPECT_NEAR(breakEnd.x, 0, 1e-12);
    EXPECT_NEAR(breakEnd.y, 1, 1e-12);
    EXPECT_NEAR(breakStart.y, 1, 1e-12);
    // 100 % means as much up as along, a slope of 45 degrees, and the direction is of unit length:
    // sqrt(0.5) in each part.
    const AiPoint2D rise = record.m_cubeSplArrEV.m_pieces[0].m_derivatives.m_points2D[0];
    EXPECT_NEAR(rise.x, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(rise.y, std::sqrt(0.5), 1e-12);
    AiPoint3DList chain;
    AiTendonInternGeom3D::sampleChain(record, chain);
    // Sampling goes by the spans between points, so the number is the same whether or not a view
    // is split into pieces.
    EXPECT_EQ(chain.count(), 33 + 64);

    // One point in the record doesn't match the tendon's four, so the calculation stops with a
    // single error.
    AiTendonInternGeom3D wrong;
    wrong.m_namedPoints.append(AiNamedPoint3D());
    TNLogCapture log;
    EXPECT_EQ(AiTendonInternGeom3D::calcEntireSpline(wrong, tendon, tangents.data(), tangents.data()), 1);
}

TEST(TNTendonIntern, ChainsPassThroughEveryPoint) {
    // The fixed seed repeats the same tendons on each run, so a failing round can be looked at
    // again.
    std::mt19937 random(223);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int round = 0; round < 50; ++round) {
        // Runs through 2 to 8 points, which includes the shortest tendon, where no interior point
        // exists.
        const int n = 2 + round % 7;
        AiTendon tendon(AiTendon_Intern);
        tendon.resizePoints(n);
        AiTendonInternGeom3D record;
        std::vector<AiPoint2D> plan(n), elevation(n);
        double x = 0.0;
        for (int i = 0; i < n; ++i) {
            // Each step along x is at least 1.5, so no two points coincide in plan, which would
            // make the splines fail.
            x += 1.5 + 2 * std::fabs(unit(random));
            record.m_namedPoints.append(AiNamedPoint3D(AiPoint3D(x, 2 * unit(random), unit(random)), "P"));
            AiTendonPt& p = tendon.m_points[i];
            // Each point gets its tangents by chance, so the breaks fall in different places in
            // plan and elevation, and also at the ends.
            p.m_pvTang = unit(random) > 0 ? 1 : 0;
            p.m_evTang = unit(random) > 0 ? 1 : 0;
            p.m_pvTangentVal.m_state = p.m_evTangentVal.m_state = TNParam_Ok;
            p.m_pvTangentVal.m_value = 30 * unit(random);
            p.m_evTangentVal.m_value = 10 * unit(random);
            // The directions passed in are normalized, like the constant ones in the test above.
            // They stay near x, and the turns are at most 30 degrees in plan and 10 % in
            // elevation.
            plan[i].set(1, 0.3 * unit(random));
            plan[i].normalize();
            elevation[i].set(1, 0.1 * unit(random));
            elevation[i].normalize();
        }
        ASSERT_EQ(AiTendonInternGeom3D::calcEntireSpline(record, tendon, plan.data(), elevation.data()), 0) << round;
        AiPoint3DList chain;
        AiTendonInternGeom3D::sampleChain(record, chain);
        ASSERT_EQ(chain.count(), 33 + 32 * (n - 2)) << round;
        // Copied to a vector so that samples can be reached by index.
        std::vector<AiPoint3D> points;
        for (const AiPoint3D& p : chain)
            points.push_back(p);
        int k = 0;
        for (const AiNamedPoint3D& p : record.m_namedPoints) {
            EXPECT_NEAR(points[32 * k].x, p.x, 1e-9) << round << " " << k;
            EXPECT_NEAR(points[32 * k].y, p.y, 1e-9) << round << " " << k;
            EXPECT_NEAR(points[32 * k].z, p.z, 1e-9) << round << " " << k;
            ++k;
        }
    }
}

TEST(TNTendonIntern, CoincidingPlanPointsFailBothSplines) {
    SegGroupSketch3D group;
    // A and B lie one above the other. In plan their distance is 0, so there is no length over
    // which to run a spline, and the elevation fails as well although the heights differ.
    makeGroup(group, 1, {{0, 0, "A", {0, 0, 0}}, {0, 1, "B", {0, 0, 1}}});
    AiTendonList list(AiTendon_Intern);
    addTendon(list, "T", {"A", "B"});
    TNLogCapture log;
    EXPECT_EQ(list.buildSketch3DTendonsIntern(&group, nullptr), 2);
    EXPECT_EQ(messages(log),
              (std::vector<std::string>{
                  "Error: AiTendonInternGeom3D::calcEntireSpline cubeSplArrPV not ok! (overlapping points?)",
                  "Error: AiTendonInternGeom3D::calcEntireSpline cubeSplArrEV not ok! (overlapping points?)"}));
    // A chain is still added to the sketch. It has no points to draw but keeps the two named
    // points.
    const AiNamedChain3D& chain = onlyChain(group);
    EXPECT_EQ(chain.m_chain.count(), 0);
    EXPECT_EQ(chain.m_namedPoints.count(), 2);
}

TEST(TNTendonBuild, FailuresAreCountedAndLogged) {
    SegGroupSketch3D group;
    makeGroup(group, 1, {{0, 0, "A", {0, 0, 0}}, {0, 1, "B", {10, 0, 0}}});
    // The line gives a tangent its direction when its name stands in m_pvCp; the cases below name
    // it once correctly and once wrongly.
    group.m_segmentSketches[0].m_subSegs[0].m_lines.append(AiNamedLine3D{"Pair", {0, 0, 0}, {1, 1, 0}});
    // Fewer than two points give no chain at all. With an unknown point the external tendon still
    // gets its full 7 points, while an internal one ends with an empty chain. There the unknown
    // point also costs a second error, as its tangent has no sub-segment to refer to.
    struct Case {
        int kind;
        std::vector<const char*> points;
        int pvTangAt; // -1: none
        const char* pvCp;
        int errors;
        int chainPoints; // -1: no chain
        std::vector<std::string> log;
    } cases[] = {
        {AiTendon_Extern, {"A"}, -1, "", 1, -1, {"Error: buildSketch3DTendonsExtern tendon T countNumber(1) < 2"}},
        {AiTendon_Intern, {}, -1, "", 1, -1, {"Error:buildSketch3DTendonsIntern tendon T countNumber(0) < 2"}},
        {AiTendon_Extern,
         {"A", "X", "B"},
         -1,
         "",
         1,
         7,
         {"Error: buildSketch3DTendonsExtern tendon T unknown point X"}},
        {AiTendon_Intern,
         {"A", "X"},
         1,
         "",
         2,
         0,
         {"Error: buildSketch3DTendonsExtern tendon T unknown point X", "getTangentVec !crossSecSketch3D"}},
        {AiTendon_Intern, {"A", "B"}, 0, "Missing", 1, 0, {"getTangentVec unknown point 'Missing'"}},
        {AiTendon_Intern, {"A", "B"}, 0, "Pair", 0, 33, {}},
    };
    for (const Case& c : cases) {
        // Each case works on its own copy, since building adds a chain to the sketch and the next
        // case would count it.
        SegGroupSketch3D sketch = group;
        AiTendonList list(c.kind);
        AiTendon* t = addTendon(list, "T", c.points);
        if (c.pvTangAt >= 0) {
            t->m_points[c.pvTangAt].m_pvTang = 1;
            t->m_points[c.pvTangAt].m_pvCp = c.pvCp;
        }
        TNLogCapture log;
        const int errors = c.kind == AiTendon_Extern ? list.buildSketch3DTendonsExtern(&sketch, nullptr)
                                                     : list.buildSketch3DTendonsIntern(&sketch, nullptr);
        EXPECT_EQ(errors, c.errors) << c.points.size() << c.pvCp;
        EXPECT_EQ(messages(log), c.log);
        ASSERT_EQ(sketch.m_polylines.count(), c.chainPoints < 0 ? 0 : 1);
        if (c.chainPoints < 0)
            continue;
        const AiNamedChain3D& chain = sketch.m_polylines.first()->item;
        EXPECT_EQ(chain.m_chain.count(), c.chainPoints);
        // Unknown points are kept in the named points, so these still match the points of the
        // tendon by index.
        EXPECT_EQ(chain.m_namedPoints.count(), static_cast<int>(c.points.size()));
        EXPECT_TRUE(allFinite(chain.m_chain));
    }
}

TEST(TNTendonBuild, WithoutASketch) {
    AiTendonList list(AiTendon_Extern);
    addTendon(list, "T", {"A", "B"});
    TNLogCapture log;
    // Two of the errors are the unknown points. The third comes on top of them and has no message
    // of its own.
    EXPECT_EQ(list.buildSketch3DTendonsExtern(nullptr, nullptr), 3);
    EXPECT_EQ(messages(log), (std::vector<std::string>{"getSketchTP neither group or bridge defined!",
                                                       "Error: buildSketch3DTendonsExtern tendon T unknown point A",
                                                       "getSketchTP neither group or bridge defined!",
                                                       "Error: buildSketch3DTendonsExtern tendon T unknown point B"}));
}

TEST(TNTendonBuild, BridgeTendonsGoToTheBridgeSketch) {
    BridgeSketch3D bridge;
    bridge.resize(2);
    makeGroup(bridge.m_segGroupSketches[0], 1, {{0, 0, "A", {0, 0, 0}}}, "G1");
    makeGroup(bridge.m_segGroupSketches[1], 2, {{1, 1, "B", {30, 0, 0}}, {0, 0, "A", {10, 0, 0}}}, "G2");
    AiTendonList list(AiTendon_Extern);
    // The tendon runs against the order of the groups: it starts in G2, goes back to G1 and ends
    // in G2.
    AiTendon* t = addTendon(list, "T", {"G2|B", "G1|A", "G2|A"});
    t->m_points[0].m_offset.m_value = -1;
    TNLogCapture log;
    EXPECT_EQ(list.buildSketch3DTendonsExtern(nullptr, &bridge), 0);
    ASSERT_EQ(bridge.m_polylines.count(), 1);
    EXPECT_EQ(bridge.m_segGroupSketches[1].m_polylines.count(), 0);
    const AiNamedChain3D& chain = bridge.m_polylines.first()->item;
    EXPECT_EQ(chain.m_chain.m_points3D[0].x, 29.0);
    // The start and end faces are the lowest and highest locations and not the first and last
    // points. G1|A comes second in the tendon but gives the start, and G2|B comes first but gives
    // the end. The chain itself keeps the tendon's order and begins at 30 - 1 = 29.
    EXPECT_EQ(chain.m_startFace, TNTendonLocation(0, 0, 0, 0));
    EXPECT_EQ(chain.m_endFace, TNTendonLocation(1, 1, 0, 1));
    // a group sketch given as well is where points are looked for; the chain still goes to the bridge
    SegGroupSketch3D& group = bridge.m_segGroupSketches[1];
    TNLogCapture again;
    // Inside a group the points have plain names, so "G2|B" and the others aren't found there:
    // three points, three errors.
    EXPECT_EQ(list.buildSketch3DTendonsExtern(&group, &bridge), 3);
    EXPECT_EQ(bridge.m_polylines.count(), 2);
}

TEST(TNTendonBuild, AnOffsetBeyondMeasureLeavesNoNaN) {
    SegGroupSketch3D group;
    makeGroup(group, 1, {{0, 0, "A", {0, 0, 0}}, {0, 1, "B", {10, 0, 0}}});
    // Both kinds must catch the bad position, as a NaN would spread from one point into its
    // neighbours through the deviators or the spline.
    for (int kind : {AiTendon_Extern, AiTendon_Intern}) {
        SegGroupSketch3D sketch = group;
        AiTendonList list(kind);
        AiTendon* t = addTendon(list, "T", {"A", "B"});
        t->m_points[1].m_offset.m_value = std::numeric_limits<double>::quiet_NaN();
        TNLogCapture log;
        const int errors = kind == AiTendon_Extern ? list.buildSketch3DTendonsExtern(&sketch, nullptr)
                                                   : list.buildSketch3DTendonsIntern(&sketch, nullptr);
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(messages(log), (std::vector<std::string>{"Error: tendon T point B has no finite position"}));
        const AiNamedChain3D& chain = onlyChain(sketch);
        EXPECT_TRUE(allFinite(chain.m_chain));
        // The named points are stored apart from the chain, so they are checked as well.
        for (const AiNamedPoint3D& p : chain.m_namedPoints)
            EXPECT_TRUE(std::isfinite(p.x));
    }
}

TEST(TNSplineArray, PieceByStation) {
    AiSplineArray array;
    // An array without pieces can be evaluated and gives 0, so callers needn't test for it first.
    EXPECT_EQ(array.evaluate(3).x, 0.0);
    EXPECT_FALSE(array.isBuilt());
    array.resize(3);
    // The pieces follow one another without gaps: each begins at the parameter where the one
    // before ends.
    const double params[][3] = {{0, 1, 2}, {2, 3, 4}, {4, 5, 6}};
    for (int i = 0; i < 3; ++i) {
        AiPoint2DList points;
        for (double t : params[i])
            points.append(AiPoint2D(t, 10 * i));
        // No end tangents are given. The points of a piece lie on a straight, so its spline is
        // that straight and the expected values are exact.
        array.m_pieces[i].build(points, params[i], nullptr, nullptr);
    }
    EXPECT_TRUE(array.isBuilt());
    // each piece is its own straight at height 10 * i: before, inside and beyond
    struct Case {
        double station;
        double y;
    } cases[] = {{-1, 0}, {0, 0}, {1.5, 0}, {2, 10}, {3.9, 10}, {4, 20}, {6, 20}, {7, 20}};
    for (const Case& c : cases) {
        EXPECT_NEAR(array.evaluate(c.station).x, c.station, 1e-9) << c.station;
        EXPECT_NEAR(array.evaluate(c.station).y, c.y, 1e-9) << c.station;
    }
    // One empty piece is enough for the whole array not to count as built.
    array.m_pieces[1].clear();
    EXPECT_FALSE(array.isBuilt());
    array.resize(3);
    EXPECT_EQ(array.m_pieces[1].getState(), AiCubeSpline_Empty);
    // Size 0 releases the pieces, and the pointer is null again.
    array.resize(0);
    EXPECT_EQ(array.m_pieces, nullptr);
}
