/*
 * Checks plan axes given as a polygon of intersection points whose corners are rounded by
 * transitions and arcs. The geometry tests mostly fill nodes through setNodes, call
 * resolveGeometry and compare its return value with the expected number of errors. They then read
 * the knees, the plan length stored in the station data, and positions from evalAtLength, which
 * depend on that call having run first. KneeRefusals goes straight to buildKnee for a single
 * corner, and the formula tests start from resolveFormulas. Where messages matter, a log capture
 * is created before the call that writes them.
 */
#include "ai_stringlist.h"
#include "axis/biaxis_planknees.h"
#include "axis/tests/tn_plan_fixture.h"
#include "model/ai_point2d.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tnplan;

namespace {

// IPs of a single knee at (2000, 0) with legs of 2000 m and the deflection u (radians, positive to the left).
std::vector<Node> singleKnee(double u, Node knee) {
    // The position passed in is overwritten, so callers write 0, 0 there and only the types,
    // parameters, radius and name of the knee count. A negative u puts the last node to the right
    // of the first leg: u = -0.3 gives y = 2000 sin(-0.3) = -591.04.
    knee.x = 2000.0;
    knee.y = 0.0;
    return {{0.0, 0.0}, knee, {2000.0 + 2000.0 * std::cos(u), 2000.0 * std::sin(u)}};
}

// The lengths where pieces meet: both tangent points, and the arc ends of a Regular knee.
std::vector<double> joints(const BIAxisPlanKnees& knees) {
    // The lengths are collected knee by knee along the axis. A knee starting at 100 with a first
    // transition of 40 and an arc of 60 gives 100, 140 and 200, then its end. Without a curve
    // there is nothing to add up, and only start and end are taken.
    std::vector<double> at;
    for (int k = 0; k < knees.m_countKnees; ++k) {
        const AxisPlanKneeItem& knee = knees.m_knees[k];
        at.push_back(knee.m_startLength);
        if (knee.hasCurve()) {
            at.push_back(knee.m_startLength + knee.m_trans1.m_length);
            at.push_back(knee.m_startLength + knee.m_trans1.m_length + knee.arcLength());
        }
        at.push_back(knee.m_endLength);
    }
    return at;
}

// Bundles an axis with the station data and settings it needs. stations is declared before knees
// because knees gets its address on construction; members are destroyed in reverse order, so the
// station data also outlives the axis.
struct Resolved {
    Resolved() : knees(&stations) {}
    BIAxisStationData stations;
    TNProjSetting settings;
    BIAxisPlanKnees knees;
    // Returns what resolveGeometry returns, 0 meaning success. The name "Ax" reappears in the
    // messages that other tests search for.
    int resolve(const std::vector<Node>& nodes) {
        setNodes(knees, nodes);
        return knees.resolveGeometry(settings, "Ax");
    }
};

} // namespace

// Every transition type, both turning directions and several deflections: the plan is continuous in position
// and tangent at every joint, the arc has curvature 1/R, and the knee ends on its legs along their directions.
TEST(BIAxisPlanKnees, KneesAreContinuousAtEveryJoint) {
    struct Case {
        int t1;
        double p1;
        int t2;
        double p2;
    } cases[] = {
        {AxisPlanTransType_A, 0.0, AxisPlanTransType_A, 0.0},
        {AxisPlanTransType_A, 120.0, AxisPlanTransType_A, 90.0},
        {AxisPlanTransType_Len, 40.0, AxisPlanTransType_Len, 25.0},
        {AxisPlanTransType_A, 100.0, AxisPlanTransType_Len, 30.0},
        {AxisPlanTransType_ParA, 100.0, AxisPlanTransType_ParLen, 30.0},
        {AxisPlanTransType_SinusL, 40.0, AxisPlanTransType_SinLApr, 35.0},
        {AxisPlanTransType_SinLApr, 30.0, AxisPlanTransType_A, 0.0},
        {99, 80.0, AxisPlanTransType_A, 80.0}, // an unknown type reads as a clothoid by parameter
    };
    TNLogCapture log;
    for (const Case& c : cases)
        for (double u : {0.3, -0.3, 1.2, -2.5}) {
            // A fresh plan for each combination keeps the result of one deflection from leaking
            // into the next.
            Resolved plan;
            // The radius of 250 leaves room for an arc even at the smallest deflection. With A 120
            // and 90, L = A^2/R gives 57.6 and 32.4, which turn L/(2R) = 0.115 and 0.065; the sum
            // 0.18 stays below 0.3. At the other end, 2.5 rad is about 143 degrees, below the 175
            // degrees named in KneeRefusals. ASSERT stops here because the checks below need a
            // resolved knee.
            ASSERT_EQ(plan.resolve(singleKnee(u, {0, 0, c.t1, c.p1, 250.0, c.t2, c.p2, "K"})), 0) << c.t1 << " " << u;
            const AxisPlanKneeItem& knee = plan.knees.m_knees[0];
            ASSERT_EQ(knee.m_state, AxisKneeSystem_Regular);
            const std::string what = std::string(tnAxisPlanTransTypeName(c.t1)) + "/" + tnAxisPlanTransTypeName(c.t2) +
                                     " u=" + std::to_string(u);
            for (double l : joints(plan.knees))
                expectContinuousAt(plan.knees, l, what);
            // on the legs, along them
            AiPoint2D t;
            AiPoint2D q1 = plan.knees.evalAtLength(knee.m_startLength, &t);
            EXPECT_NEAR(q1.y, 0.0, 1e-9) << what;
            EXPECT_NEAR(aiAngleBetween2D(AiPoint2D(1, 0), t), 0.0, 1e-9) << what;
            AiPoint2D q2 = plan.knees.evalAtLength(knee.m_endLength, &t);
            // The cross product with the leg's unit vector is the distance from the leg's line, so
            // this holds wherever on the leg the knee ends. The tangent check after it adds the
            // direction.
            EXPECT_NEAR((q2 - AiPoint2D(2000, 0)).cross(AiPoint2D(std::cos(u), std::sin(u))), 0.0, 1e-9) << what;
            EXPECT_NEAR(aiAngleBetween2D(AiPoint2D(std::cos(u), std::sin(u)), t), 0.0, 1e-9) << what;
            // the arc's curvature, to the inside of the turn
            AiPoint2D k;
            // Half the arc length past the first transition is the middle of the arc, far from
            // both joints, where the curvature is purely that of the circle.
            plan.knees.evalAtLength(knee.m_startLength + knee.m_trans1.m_length + knee.arcLength() / 2, &t, &k);
            EXPECT_NEAR(k.length(), 1.0 / 250.0, 1e-12) << what;
            // For a left turn the cross product of tangent and curvature is positive, for a right
            // turn negative. Multiplying by u makes both cases positive, so one check covers both
            // signs.
            EXPECT_GT(t.cross(k) * u, 0.0) << what;
            // The plan length runs through the knee to its end and then straight on to the last
            // node, hence the rest of the second leg is added.
            EXPECT_NEAR(plan.stations.m_planLength,
                        knee.m_endLength + (plan.knees.m_points.m_points2D[2] - q2).length(), 1e-9);
        }
}

TEST(BIAxisPlanKnees, WorkedKnees) {
    TNLogCapture log;
    const double u = AI_PI / 3.0, r = 50.0;
    {
        // A pure arc: each tangent point lies R tan(u/2) from the IP.
        Resolved plan;
        ASSERT_EQ(plan.resolve(singleKnee(u, {0, 0, AxisPlanTransType_A, 0.0, r, AxisPlanTransType_A, 0.0})), 0);
        const AxisPlanKneeItem& knee = plan.knees.m_knees[0];
        // With u = 60 degrees and R = 50 this is 50 tan(30 degrees) = 28.868. The arc is 52.360
        // long, so the plan length below is 4000 - 57.735 + 52.360 = 3994.625, and the middle of
        // the knee lies at 1997.312.
        const double tangentLength = r * std::tan(u / 2.0);
        EXPECT_NEAR(knee.m_trans1.m_origin.distanceTo(AiPoint2D(2000, 0)), tangentLength, 1e-9);
        EXPECT_NEAR(knee.m_trans2.m_origin.distanceTo(AiPoint2D(2000, 0)), tangentLength, 1e-9);
        EXPECT_NEAR(knee.m_arcAngle, u, 1e-12);
        EXPECT_NEAR(plan.stations.m_planLength, 4000.0 - 2.0 * tangentLength + r * u, 1e-9);
        EXPECT_NEAR(plan.knees.getKneeMidLength(0), 2000.0 - tangentLength + r * u / 2.0, 1e-9);
        // Without transitions the end tangents of the arc are the legs themselves, so they meet in
        // the intersection point.
        EXPECT_NEAR(knee.getArcTangentPoint().distanceTo(AiPoint2D(2000, 0)), 0.0, 1e-9);
    }
    {
        // Transitions that alone turn further than the deflection: Reduced, with R' = sqrt((A1^2 + A2^2)/(2u)).
        Resolved plan;
        // At R = 50 the clothoids would be 200 and 98 long and turn 2.0 and 0.98 rad, far more
        // than the 1.047 available. No room is left for an arc, and the radius where they meet
        // grows to sqrt(14900 / 2.0944) = 84.35.
        ASSERT_EQ(plan.resolve(singleKnee(u, {0, 0, AxisPlanTransType_A, 100.0, r, AxisPlanTransType_A, 70.0})), 0);
        const AxisPlanKneeItem& knee = plan.knees.m_knees[0];
        EXPECT_EQ(knee.m_state, AxisKneeSystem_Reduced);
        const double reduced = std::sqrt((100.0 * 100.0 + 70.0 * 70.0) / (2.0 * u));
        EXPECT_NEAR(knee.m_trans1.endRadius(), reduced, 1e-9);
        EXPECT_NEAR(knee.m_trans2.endRadius(), reduced, 1e-9);
        EXPECT_EQ(knee.arcLength(), 0.0);
        // m_radius keeps the radius asked for; the reduced one is found only in endRadius() of the
        // two transitions.
        EXPECT_EQ(knee.m_radius, r);
        AiPoint2D ta, tb;
        // Each transition is evaluated from its own tangent point, so its full length leads to the
        // inner end. With no arc between them, both inner ends must be the same point.
        AiPoint2D ja = knee.m_trans1.pointAt(knee.m_trans1.m_length, nullptr);
        AiPoint2D jb = knee.m_trans2.pointAt(knee.m_trans2.m_length, nullptr);
        EXPECT_LT(ja.distanceTo(jb), 1e-9);
        for (double l : joints(plan.knees))
            expectContinuousAt(plan.knees, l, "reduced");
    }
    {
        // Both by length: R' = (L1 + L2)/(2u); by length and by parameter mixed.
        struct Mixed {
            int t1;
            double p1;
            int t2;
            double p2;
        } mixed[] = {{AxisPlanTransType_Len, 60.0, AxisPlanTransType_Len, 50.0},
                     {AxisPlanTransType_Len, 60.0, AxisPlanTransType_A, 90.0},
                     {AxisPlanTransType_A, 90.0, AxisPlanTransType_Len, 60.0}};
        for (const Mixed& m : mixed) {
            Resolved plan;
            // The first pair only just needs the reduction: 60/100 + 50/100 = 1.1 rad against
            // 1.047, giving R' = 110/2.0944 = 52.52. For length 60 with parameter 90, R' solves
            // 60/(2R') + 8100/(2R'^2) = u, which gives 78.14; the third pair is the same with the
            // sides swapped.
            ASSERT_EQ(plan.resolve(singleKnee(u, {0, 0, m.t1, m.p1, r, m.t2, m.p2})), 0);
            const AxisPlanKneeItem& knee = plan.knees.m_knees[0];
            EXPECT_EQ(knee.m_state, AxisKneeSystem_Reduced);
            // the two clothoids turn through the deflection together and meet at one radius
            const double turn = knee.m_trans1.turnAngle(knee.m_trans1.m_param, knee.m_trans1.endRadius()) +
                                knee.m_trans2.turnAngle(knee.m_trans2.m_param, knee.m_trans2.endRadius());
            EXPECT_NEAR(turn, u, 1e-12);
            EXPECT_NEAR(knee.m_trans1.endRadius(), knee.m_trans2.endRadius(), 1e-9);
            // A transition given by length keeps that length when the radius is reduced, and its
            // parameter follows. One given by parameter changes its length instead, so p1 can be
            // compared only for this type.
            if (m.t1 == AxisPlanTransType_Len) {
                EXPECT_NEAR(knee.m_trans1.m_length, m.p1, 1e-9);
            }
            for (double l : joints(plan.knees))
                expectContinuousAt(plan.knees, l, "reduced mixed");
        }
    }
}

// Solves the same polygon twice, the second time with all y negated, and compares both plans point
// by point. Angles and y components must change sign, while x and lengths stay the same.
TEST(BIAxisPlanKnees, RightTurnMirrorsTheLeftTurn) {
    Resolved left, right;
    std::vector<Node> nodes = singleKnee(0.8, {0, 0, AxisPlanTransType_A, 90.0, 120.0, AxisPlanTransType_Len, 40.0});
    ASSERT_EQ(left.resolve(nodes), 0);
    for (Node& n : nodes)
        n.y = -n.y;
    ASSERT_EQ(right.resolve(nodes), 0);
    EXPECT_NEAR(right.knees.m_knees[0].m_arcAngle, -left.knees.m_knees[0].m_arcAngle, 1e-15);
    // The second transition runs from the far tangent point back towards the arc. Seen in that
    // direction a right turn bends to the left, so only the first transition is mirrored here.
    EXPECT_TRUE(right.knees.m_knees[0].m_trans1.m_mirrored);
    EXPECT_FALSE(right.knees.m_knees[0].m_trans2.m_mirrored);
    EXPECT_NEAR(right.stations.m_planLength, left.stations.m_planLength, 1e-12);
    // The range starts 10 m before the axis and ends 10 m after it, so the straight extensions at
    // both ends are compared too.
    for (double l = -10.0; l < left.stations.m_planLength + 10.0; l += 3.7) {
        AiPoint2D tl, tr, kl, kr;
        AiPoint2D pl = left.knees.evalAtLength(l, &tl, &kl);
        AiPoint2D pr = right.knees.evalAtLength(l, &tr, &kr);
        EXPECT_NEAR(pr.x, pl.x, 1e-9);
        EXPECT_NEAR(pr.y, -pl.y, 1e-9);
        EXPECT_NEAR(tr.y, -tl.y, 1e-12);
        EXPECT_NEAR(kr.y, -kl.y, 1e-12);
    }
}

// Calls buildKnee on single corners that it must reject, each with a return value of 1, one logged
// error and a given piece of message text. The three points are the previous node, the corner and
// the next node. prevRadius matters for the compound types: in the last case it equals the own
// radius of 50, so the radius does not decrease. The two reduced cases turn 60 degrees, while a
// parameter of 100 at R 50 alone already asks for about 2 rad.
TEST(BIAxisPlanKnees, KneeRefusals) {
    struct Case {
        const char* what;
        AiPoint2D prev, own, next;
        int t1;
        double p1, r;
        int t2;
        double p2, prevRadius;
        const char* message;
    } cases[] = {
        {"zero radius",
         {0, 0},
         {100, 0},
         {200, 50},
         0,
         0,
         0.0,
         0,
         0,
         0,
         "AxisPlanKneeItem::buildKnee invalid input: R(0) < 1.0E-10 (Node 'N')"},
        {"176 degrees",
         {0, 0},
         {100, 0},
         {100 + 100 * std::cos(176 * AI_PI / 180), 100 * std::sin(176 * AI_PI / 180)},
         0,
         0,
         50,
         0,
         0,
         0,
         "(deg 175.000000) (Node 'N')"},
        {"leg 0",
         {100, 1e-6},
         {100, 0},
         {200, 50},
         0,
         0,
         50,
         0,
         0,
         0,
         "AxisPlanKneeItem::buildKnee leg0.length 1e-06 < limit 1e-05, singulariy (Node 'N')"},
        {"reduced cubic",
         {0, 0},
         {100, 0},
         {150, 86.6},
         AxisPlanTransType_ParA,
         100,
         50,
         AxisPlanTransType_A,
         100,
         0,
         "AxisPlanKneeItem::buildKnee 'reduced' system only with clothoide implemented, (Node 'N')"},
        {"reduced compound",
         {0, 0},
         {100, 0},
         {150, 86.6},
         AxisPlanTransType_CCA,
         100,
         50,
         AxisPlanTransType_A,
         100,
         500,
         "AxisPlanKneeItem::buildKnee type CC no 'reduced' system implemented, (Node 'N')"},
        {"compound radius",
         {0, 0},
         {100, 0},
         {150, 86.6},
         AxisPlanTransType_CCLen,
         20,
         50,
         0,
         0,
         50,
         "AxisPlanKneeItem::buildKnee type CCLen only R decreasing with Cl 1 implemented yet, (Node 'N')"},
    };
    for (const Case& c : cases) {
        // A capture for each case keeps the count of one error from including messages of the
        // cases before.
        TNLogCapture log;
        AxisPlanKneeItem knee;
        EXPECT_EQ(knee.buildKnee(c.prev, c.own, c.next, c.t1, c.t2, c.p1, c.r, c.p2, "N", c.prevRadius, 0.0), 1)
            << c.what;
        EXPECT_EQ(log.count(TNLogLevel_Error), 1) << c.what;
        EXPECT_TRUE(log.contains(c.message)) << c.what;
    }
}

TEST(BIAxisPlanKnees, StraightPlans) {
    {
        Resolved plan; // two nodes: the straight between them
        // The leg is a 3-4-5 triangle of length 50 with direction (0.6, 0.8). Lengths outside 0 to
        // 50 continue along the same line: 60 gives (36, 48) and -5 gives x = -3.
        ASSERT_EQ(plan.resolve({{0, 0}, {30, 40}}), 0);
        EXPECT_EQ(plan.knees.m_countKnees, 0);
        EXPECT_DOUBLE_EQ(plan.stations.m_planLength, 50.0);
        AiPoint2D t;
        AiPoint2D p = plan.knees.evalAtLength(60.0, &t);
        EXPECT_NEAR(p.x, 36.0, 1e-12);
        EXPECT_NEAR(p.y, 48.0, 1e-12);
        p = plan.knees.evalAtLength(-5.0, &t);
        EXPECT_NEAR(p.x, -3.0, 1e-12);
        EXPECT_NEAR(t.y, 0.8, 1e-12);
    }
    {
        Resolved plan; // collinear: a Linear knee, plan length = polygon length
        // The last node is off the line by 0.0001 over 70 m, a deflection of about 1.4e-6 rad.
        // That counts as straight, and the radius of 100 and the parameters of 30 leave no trace
        // in the length.
        ASSERT_EQ(plan.resolve({{0, 0}, {50, 0, 0, 30, 100, 0, 30}, {120, 0.0001}}), 0);
        EXPECT_EQ(plan.knees.m_knees[0].m_state, AxisKneeSystem_Linear);
        EXPECT_NEAR(plan.stations.m_planLength, 50.0 + std::hypot(70.0, 0.0001), 1e-12);
        AiPoint2D p = plan.knees.evalAtLength(50.0);
        EXPECT_NEAR(p.x, 50.0, 1e-12);
    }
    {
        Resolved plan;
        // One node gives no leg at all: this is reported as one error, and the plan length is 0.
        EXPECT_EQ(plan.resolve({{0, 0}}), 1);
        EXPECT_EQ(plan.stations.m_planLength, 0.0);
    }
}

// Covers the rules for compound transitions between neighbouring knees, then errors in single
// nodes. A compound side needs a neighbour whose facing parameter is 0, so that it can attach
// directly to that neighbour's arc; the first knee has no such neighbour before it and the last
// none after it.
TEST(BIAxisPlanKnees, CompoundChecksAndFormulaErrors) {
    struct Case {
        const char* what;
        std::vector<Node> nodes;
        int errors;
        const char* message;
    } cases[] = {
        {"cc at the beginning",
         {{0, 0}, {200, 0, AxisPlanTransType_CCLen, 30, 300}, {400, 150}},
         2, // the check, and the knee that has no larger radius before it
         "BIAxisPlanKnees::resolveGeometry (axis 'Ax') cc at cl1 not allowed in beginning, knee 0 (NodeName '')"},
        {"cc after a P2",
         {{0, 0}, {200, 0, 0, 0, 200, 0, 20, "B"}, {400, 150, AxisPlanTransType_CCLen, 30, 100, 0, 0, "C"}, {700, 150}},
         1,
         "cc needs pre-clothoide P2 0.0 in knee 1 (NodeName 'C')"},
        {"cc at the end",
         {{0, 0}, {200, 0, 0, 0, 300, AxisPlanTransType_CCA, 50, "B"}, {400, 150}},
         2,
         "cc at cl1 not allowed in ending,  knee 0 (NodeName 'B')"},
        {"cc before a P1",
         {{0, 0}, {200, 0, 0, 0, 300, AxisPlanTransType_CCLen, 30, "B"}, {400, 150, 0, 20, 400, 0, 0, "C"}, {700, 150}},
         1,
         "cc needs post-clothoide P1 0.0 in knee 0 (NodeName 'B')"},
    };
    for (const Case& c : cases) {
        TNLogCapture log;
        Resolved plan;
        EXPECT_EQ(plan.resolve(c.nodes), c.errors) << c.what;
        EXPECT_TRUE(log.contains(c.message)) << c.what;
        // After an error the plan length is 0, even when part of the knees could have been built.
        EXPECT_EQ(plan.stations.m_planLength, 0.0) << c.what;
    }
    // A node whose R is not resolved: one error, its knee is not built, the others are.
    TNLogCapture log;
    Resolved plan;
    setNodes(plan.knees, {{0, 0}, {200, 0, 0, 0, 300}, {400, 150, 0, 0, 0}, {600, 150, 0, 0, 1e-11}, {800, 300}});
    // The state is overwritten after setNodes, so the number in m_value no longer counts for this
    // node. Node 2 belongs to knee 1, because the first node has no knee. The second error comes
    // from node 3, whose radius 1e-11 is below the limit of 1e-10.
    plan.knees.m_nodes[2].m_r.m_state = TNParam_ErrFormula;
    EXPECT_EQ(plan.knees.resolveGeometry(plan.settings, "Ax"), 2);
    EXPECT_EQ(plan.knees.m_knees[0].m_state, AxisKneeSystem_Regular);
    EXPECT_EQ(plan.knees.m_knees[1].m_state, AxisKneeSystem_Unresolved);
    EXPECT_TRUE(log.contains("invalid input: R(1e-11)"));
}

// A compound clothoid leaves the previous knee's arc at its radius and reaches its own: the curvature runs
// on without a jump, and the compound transition's length is what CCLen asks (CCA: from the start offset to R).
TEST(BIAxisPlanKnees, CompoundTransitions) {
    for (int type : {AxisPlanTransType_CCLen, AxisPlanTransType_CCA}) {
        Resolved plan;
        // knee 1 ends with its arc (no second transition); knee 2 starts at R 600 and tightens to 250
        const double p1 = type == AxisPlanTransType_CCLen ? 60.0 : 150.0;
        // The legs have the directions 0, 0.3 and 0.8 rad, so the knees turn 0.3 and 0.5 rad to
        // the left. Both turn the same way, as a curvature running on from 1/600 to 1/250
        // requires.
        const AiPoint2D b(1000, 0), c = b + AiPoint2D(std::cos(0.3), std::sin(0.3)) * 1000.0,
                                    d = c + AiPoint2D(std::cos(0.8), std::sin(0.8)) * 1000.0;
        ASSERT_EQ(plan.resolve(
                      {{0, 0}, {b.x, b.y, 0, 100, 600, 0, 0, "B"}, {c.x, c.y, type, p1, 250, 0, 90, "C"}, {d.x, d.y}}),
                  0)
            << type;
        const AxisPlanKneeItem& kb = plan.knees.m_knees[0];
        const AxisPlanKneeItem& kc = plan.knees.m_knees[1];
        // Checked before the lengths, because the formulas below hold only for a transition built
        // as a compound one.
        ASSERT_EQ(kc.m_trans1.m_state, AxisPlanKneeTransition::State_Compound);
        // For CCA the piece of the clothoid between the two radii is what remains: 150^2/250 -
        // 150^2/600 = 90 - 37.5 = 52.5. For CCLen it is simply the 60 given.
        const double expected = type == AxisPlanTransType_CCLen ? p1 : p1 * p1 / 250.0 - p1 * p1 / 600.0;
        EXPECT_NEAR(kc.m_trans1.m_length, expected, 1e-9);
        EXPECT_NEAR(kc.m_trans1.endRadius(), 250.0, 1e-9);
        // the compound clothoid starts at the previous radius and ends at its own
        AiPoint2D k;
        // The sample lies 1e-9 inside the transition, so that the curvature read is the
        // transition's own and not that of the piece before the joint. Over this distance the
        // curvature changes far less than the tolerance.
        plan.knees.evalAtLength(kc.m_startLength + 1e-9, nullptr, &k);
        EXPECT_NEAR(k.length(), 1.0 / 600.0, 1e-9);
        plan.knees.evalAtLength(kc.m_startLength + kc.m_trans1.m_length - 1e-9, nullptr, &k);
        EXPECT_NEAR(k.length(), 1.0 / 250.0, 1e-9);
        for (double l : joints(plan.knees))
            expectContinuousAt(plan.knees, l, "compound");
        EXPECT_GE(kc.m_startLength, kb.m_endLength);
    }
}

// Knees whose curves overlap: more than 1 mm is an error; up to 1 mm (the limit itself included) only warns,
// and the overlap then counts positively in the plan length. Along the overlap the tangent keeps the leg's
// direction.
TEST(BIAxisPlanKnees, OverlappingKnees) {
    // Two pure arcs on a leg of 100 m: each tangent length R tan(u/2) is set to 50 m + overlap/2.
    const double u = AI_PI / 2.0;
    struct Case {
        double overlap;
        int errors;
        int warnings;
    } cases[] = {{1.0, 1, 0}, {0.0005, 0, 1}, {0.001, 0, 1}, {0.0, 0, 0}};
    for (const Case& c : cases) {
        TNLogCapture log;
        Resolved plan;
        // Each knee turns by u/2 = 45 degrees, so its tangent length is r tan(u/4), with tan(22.5
        // degrees) = 0.41421. An overlap of 1.0 needs r = 50.5/0.41421 = 121.92; the two tangent
        // lengths then add up to 101 on the leg of 100.
        const double r = (50.0 + c.overlap / 2.0) / std::tan(u / 4.0);
        // a zig-zag: left by u/2, then right by u/2
        std::vector<Node> nodes = {{-100, 0},
                                   {0, 0, 0, 0, r},
                                   {100 * std::cos(u / 2), 100 * std::sin(u / 2), 0, 0, r},
                                   {100 * std::cos(u / 2) + 100, 100 * std::sin(u / 2)}};
        EXPECT_EQ(plan.resolve(nodes), c.errors) << c.overlap;
        EXPECT_EQ(log.count(TNLogLevel_Warning), c.warnings) << c.overlap;
        if (c.errors) {
            EXPECT_TRUE(log.contains("BIAxisPlanKnees::resolveGeometry (axis 'Ax') geom. invalid knee points in knee "
                                     "1 (NodeName '')"));
            // A rejected plan has no lengths worth comparing, so the checks below are left to the
            // accepted cases.
            continue;
        }
        if (c.warnings) {
            EXPECT_TRUE(log.contains("geom. invalid knee points in knee 1 (NodeName ''), but tiny!"));
        }
        const AxisPlanKneeItem& a = plan.knees.m_knees[0];
        const AxisPlanKneeItem& b = plan.knees.m_knees[1];
        // The second knee starts behind the end of the first one on the leg, yet its start length
        // is larger by the overlap. Lengths along the axis therefore never run backwards.
        EXPECT_NEAR(b.m_startLength - a.m_endLength, c.overlap, 1e-9);
        if (c.overlap > 0.0) {
            AiPoint2D t;
            // The middle of the overlap is where a tangent taken from the two knee points would
            // face backwards, since the second point lies behind the first. The leg's own
            // direction is expected instead.
            plan.knees.evalAtLength((a.m_endLength + b.m_startLength) / 2.0, &t);
            AiPoint2D leg(std::cos(u / 2), std::sin(u / 2));
            EXPECT_NEAR(angleBetween(t, leg), 0.0, 1e-9) << c.overlap;
        }
    }
}

// Follows a project parameter from resolveFormulas into the sine transitions. Without it the size
// is 200; a given value loses its decimals (350.7 becomes 350) and is held between 0 and 100000,
// so -5 becomes 0.
TEST(BIAxisPlanKnees, SineTableSizeFromTheProjectParameters) {
    struct Case {
        bool present;
        double value;
        int expected;
    } cases[] = {{false, 0, 200}, {true, 250000, 100000}, {true, 350.7, 350}, {true, -5, 0}, {true, 0.4, 0}};
    for (const Case& c : cases) {
        TNLogCapture log;
        BIAxisStationData stations;
        BIAxisPlanKnees knees(&stations);
        setNodes(knees,
                 {{0, 0}, {200, 0, AxisPlanTransType_SinusL, 40, 300, AxisPlanTransType_SinusL, 40}, {400, 150}});
        TNValueTree values;
        if (c.present)
            values.insertItem("PP1_AxSinusApproxSize", AiValue(AiValue_Float, c.value, 0));
        EXPECT_EQ(knees.resolveFormulas(&values), 0);
        EXPECT_EQ(knees.m_maxIterDef, c.expected);
        // The message depends only on the parameter being present, not on whether its value had to
        // be limited.
        EXPECT_EQ(log.contains("Info: BIAxisPlanKEKnees::resolveFormulas reset maxIterDef"), c.present);
        TNProjSetting settings;
        ASSERT_EQ(knees.resolveGeometry(settings, "Ax"), 0);
        // The transition itself takes at least 2 entries, so -5 and 0.4, which leave m_maxIterDef
        // at 0, still give a usable table and a resolved plan.
        EXPECT_EQ(knees.m_knees[0].m_trans1.m_tableSize, c.expected < 2 ? 2 : c.expected);
    }
}

// Only one error is counted: the radius of node 1 names a variable that does not exist. The
// unreadable text in the first node is not evaluated, so its state stays TNParam_UnknownErr, and
// fields left empty add no error. With w = 50, "2*w" gives 100 although another field of the same
// node fails, and w is recorded in the set of used names.
TEST(BIAxisPlanKnees, FormulaResolution) {
    BIAxisStationData stations;
    BIAxisPlanKnees knees(&stations);
    knees.setCountNodes(3);
    knees.m_nodes[0].m_fx.m_text = "w";
    knees.m_nodes[0].m_a1.m_text = "nonsense("; // not used in the first node
    knees.m_nodes[1].m_fx.m_text = "2*w";
    knees.m_nodes[1].m_r.m_text = "missing";
    TNValueTree values;
    values.insertItem("w", AiValue(AiValue_Float, 50, 0));
    TNNameSet used;
    AIStringList log;
    EXPECT_EQ(knees.resolveFormulas(&values, &log, &used), 1);
    EXPECT_FALSE(knees.m_validFormulas);
    EXPECT_EQ(knees.m_nodes[1].m_fx.m_value, 100.0);
    EXPECT_EQ(knees.m_nodes[1].m_r.m_state, TNParam_MissVarInFormula);
    EXPECT_EQ(knees.m_nodes[0].m_a1.m_state, TNParam_UnknownErr);
    ASSERT_NE(used.getObjectByLabel("w"), nullptr);
    EXPECT_NE(log.first(), nullptr);
}

// The binary search answers what a walk along the knees does, on a long polygon of all kinds of knees.
TEST(BIAxisPlanKnees, PositionsOfALongPolygon) {
    TNLogCapture log;
    Resolved plan;
    std::vector<Node> nodes;
    const int types[] = {AxisPlanTransType_A, AxisPlanTransType_Len, AxisPlanTransType_ParLen, AxisPlanTransType_SinusL,
                         AxisPlanTransType_SinLApr};
    // The 42 nodes give 40 knees. The height repeats every three nodes, so the turns change
    // direction, while the types repeat every five; this mixes the types with different
    // deflections. The second type is two places further on, so the two sides of a knee differ.
    for (int i = 0; i < 42; ++i) {
        Node n;
        n.x = 300.0 * i;
        n.y = (i % 3 == 1) ? 150.0 : (i % 3 == 2 ? -60.0 : 0.0);
        n.t1 = types[i % 5];
        n.t2 = types[(i + 2) % 5];
        n.p1 = 30.0;
        n.p2 = 25.0;
        n.r = 100.0 + 2.0 * i;
        nodes.push_back(n);
    }
    nodes[7].p1 = nodes[7].p2 = 0.0; // a pure arc among them
    ASSERT_EQ(plan.resolve(nodes), 0);
    for (double l : joints(plan.knees))
        expectContinuousAt(plan.knees, l, "long polygon");
    // a walk along the knees
    auto walk = [&plan](double l, AiPoint2D* t) {
        const BIAxisPlanKnees& k = plan.knees;
        AiPoint2D r = k.m_points.m_points2D[0];
        double b = 0.0;
        for (int i = 0; i < k.m_countKnees; ++i) {
            const AxisPlanKneeItem& knee = k.m_knees[i];
            if (l < knee.m_startLength) {
                AiPoint2D d = knee.m_trans1.m_origin - r;
                *t = d;
                t->normalize();
                return r + d * ((l - b) / (knee.m_startLength - b));
            }
            b = knee.m_endLength;
            // evalAt counts from the start of its own knee, so the start length is subtracted.
            if (l < b)
                return knee.evalAt(l - knee.m_startLength, t, nullptr);
            r = knee.m_trans2.m_origin;
        }
        AiPoint2D d = k.m_points.m_points2D[k.m_countNodes - 1] - k.m_points.m_points2D[k.m_countNodes - 2];
        d.normalize();
        *t = d;
        return r + d * (l - b);
    };
    for (double l = 0.01; l < plan.stations.m_planLength + 50.0; l += 7.3) {
        AiPoint2D t1, t2;
        AiPoint2D p1 = plan.knees.evalAtLength(l, &t1);
        AiPoint2D p2 = walk(l, &t2);
        // The coordinates are compared exactly, without a tolerance. A change in the order of the
        // arithmetic in walk or in evalAtLength can break this check although the geometry is
        // still right.
        ASSERT_EQ(p1.x, p2.x) << l;
        ASSERT_EQ(p1.y, p2.y) << l;
        ASSERT_NEAR(angleBetween(t1, t2), 0.0, 1e-15) << l;
    }
}
