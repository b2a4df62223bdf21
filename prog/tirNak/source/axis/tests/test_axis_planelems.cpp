/*
 * Builds plans from short lists of rows and checks the resulting pieces, the plan length written
 * to the station record and the point, tangent and curvature at chosen lengths. A row gives the
 * end point and type of the piece leading to it, so n rows make n - 1 pieces, and row 0 adds the
 * start direction in degrees. Resolving the geometry returns the number of errors and comes before
 * evaluation. Further tests compare such a plan with one built from knees, and cover refused
 * input, formulas and the row count.
 */
#include "ai_stringlist.h"
#include "axis/axis_planelems.h"
#include "axis/tests/tn_plan_fixture.h"
#include "model/ai_point2d.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tnplan;

namespace {

// Declaration order matters: elems keeps a pointer to stations, so stations is constructed before
// it and destroyed after it. Resolving writes the plan length into that record, where the tests
// read it.
struct Elems {
    Elems() : elems(&stations) {}
    BIAxisStationData stations;
    TNProjSetting settings;
    KEElems elems;
    int resolve(const std::vector<Row>& rows) {
        setRows(elems, rows);
        return elems.resolveGeometry(settings);
    }
};

void expectContinuous(const KEElems& elems, const std::string& what) {
    for (int i = 1; i < elems.m_countItems; ++i)
        expectContinuousAt(elems, elems.m_items[i].m_startLength, what + " piece " + std::to_string(i));
}

} // namespace

TEST(KEElems, LinesAndArcs) {
    {
        Elems plan; // two rows of type Line: one straight, extrapolated at both ends
        plan.settings.m_basisOnInput = 1;
        plan.settings.m_basis[0] = 1000.0;
        plan.settings.m_basis[1] = 2000.0;
        // The basis (1000, 2000) is taken off the input, which leaves (0, 0) to (30, 40), a length
        // of 50 and the direction (0.6, 0.8). Ten units beyond either end the line goes on: l =
        // -10 gives (-6, -8), l = 60 gives (36, 48).
        ASSERT_EQ(plan.resolve({{1000, 2000}, {1030, 2040}}), 0);
        EXPECT_EQ(plan.elems.m_countItems, 1);
        EXPECT_DOUBLE_EQ(plan.stations.m_planLength, 50.0);
        struct Query {
            double l, x, y;
        } queries[] = {{-10, -6, -8}, {0, 0, 0}, {25, 15, 20}, {50, 30, 40}, {60, 36, 48}};
        for (const Query& q : queries) {
            AiPoint2D t(9, 9), k(9, 9);
            AiPoint2D p = plan.elems.evalAtLength(q.l, &t, &k);
            EXPECT_NEAR(p.x, q.x, 1e-12) << q.l;
            EXPECT_NEAR(p.y, q.y, 1e-12) << q.l;
            EXPECT_NEAR(t.x, 0.6, 1e-15);
            EXPECT_EQ(k.length(), 0.0);
        }
    }
    {
        // Leaving northwards to (10, 10): a right turn of radius 10 and angle -pi/2, length 5 pi.
        Elems plan;
        ASSERT_EQ(plan.resolve({{0, 0, 0, 90.0}, {10, 10, AxisPlanElemType_Arc}}), 0);
        const AxisPlanElemItem& arc = plan.elems.m_items[0];
        EXPECT_EQ(arc.m_type, AxisPlanElemType_Arc);
        EXPECT_NEAR(arc.m_radius, 10.0, 1e-12);
        EXPECT_NEAR(arc.m_angle, -AI_PI / 2.0, 1e-12);
        EXPECT_NEAR(plan.stations.m_planLength, 5.0 * AI_PI, 1e-12);
        AiPoint2D t, k;
        // Half of the arc is 45 degrees around the centre (10, 0), hence x = 10 - 10 / sqrt(2) and
        // y = 10 / sqrt(2); the curvature is 1 / 10.
        AiPoint2D p = plan.elems.evalAtLength(2.5 * AI_PI, &t, &k);
        EXPECT_NEAR(p.x, 10.0 - 10.0 / std::sqrt(2.0), 1e-12);
        EXPECT_NEAR(p.y, 10.0 / std::sqrt(2.0), 1e-12);
        EXPECT_NEAR(k.length(), 0.1, 1e-12);
        EXPECT_LT(t.cross(k), 0.0); // towards the right
        // The first flag selects the end of the arc and the second reverses the direction: the
        // same end gives x = 1 and then x = -1.
        AiPoint2D end = arc.getDirection(true, false);
        EXPECT_NEAR(end.x, 1.0, 1e-12);
        EXPECT_NEAR(arc.getDirection(true, true).x, -1.0, 1e-12);
        EXPECT_NEAR(arc.getTangentPoint().x, 0.0, 1e-12);
        EXPECT_NEAR(arc.getTangentPoint().y, 10.0, 1e-12);
    }
    {
        // An end point behind the start turns by more than pi: 3 pi / 2 to the left.
        Elems plan;
        // The centre is (0, 10) and the radius 10, so the length is 10 * 3 pi / 2 = 15 pi. The arc
        // ends heading south, and the last row lies straight below, which lets the next line join
        // without a kink.
        ASSERT_EQ(plan.resolve({{0, 0, 0, 0.0}, {-10, 10, AxisPlanElemType_Arc}, {-10, -30}}), 0);
        EXPECT_NEAR(plan.elems.m_items[0].m_angle, 1.5 * AI_PI, 1e-12);
        EXPECT_NEAR(plan.elems.m_items[0].m_endLength, 15.0 * AI_PI, 1e-12);
        EXPECT_EQ(plan.elems.m_items[0].getTangentPoint().y, plan.elems.m_items[0].m_centre.y); // the centre
        expectContinuous(plan.elems, "arc beyond pi");
    }
    {
        // A chord within 0.01 degree of the arriving direction: a Line.
        Elems plan;
        // The chord runs at 0 degrees and the arrival at 0.005, inside the limit, so no arc of
        // huge radius is built and the length is that of the chord, 100.
        ASSERT_EQ(plan.resolve({{0, 0, 0, 0.005}, {100, 0, AxisPlanElemType_Arc}}), 0);
        EXPECT_EQ(plan.elems.m_items[0].m_type, AxisPlanElemType_Line);
        EXPECT_DOUBLE_EQ(plan.stations.m_planLength, 100.0);
    }
}

// An element plan drawn through the tangent and arc points of knees follows the knees: the inversions find
// the transitions again, and the plan is continuous at every joint.
TEST(KEElems, ElementsThroughTheMainPointsOfKnees) {
    struct Case {
        int kneeType;
        int startType, endType;
        double positionTolerance;
    } cases[] = {
        {AxisPlanTransType_A, AxisPlanElemType_ClothS, AxisPlanElemType_ClothE, 1e-8},
        {AxisPlanTransType_ParA, AxisPlanElemType_CubePS, AxisPlanElemType_CubePE, 1e-3},
    };
    TNLogCapture log;
    for (const Case& c : cases)
        for (double u : {0.7, -0.4}) {
            PlanFixture f;
            // u is the turn at the middle node in radians, once to the left and once to the right.
            const AiPoint2D ip(500, 0), end = ip + AiPoint2D(std::cos(u), std::sin(u)) * 500.0;
            // The transitions get different parameters, 110 and 80, so mixing up the two sides
            // would move the main points.
            setNodes(f.view.m_knees, {{0, 0}, {ip.x, ip.y, c.kneeType, 110, 300, c.kneeType, 80}, {end.x, end.y}});
            ASSERT_EQ(f.view.m_knees.resolveGeometry(f.settings, "Ax"), 0);
            const AxisPlanKneeItem& knee = f.view.m_knees.m_knees[0];
            // The main points in order along the plan: start of the first transition, start of the
            // arc, its end found by turning the start around the centre, and the outer end of the
            // second transition, which is where that one has its origin.
            const AiPoint2D q1 = knee.m_trans1.m_origin, a = knee.m_arcStart,
                            b = aiRotate2DAround(knee.m_arcStart, knee.m_arcCentre, knee.m_arcAngle),
                            q2 = knee.m_trans2.m_origin;
            const double kneePlanLength = f.stations.m_planLength;

            BIAxisStationData stations;
            KEElems elems(&stations);
            setRows(elems, {{0, 0, 0, 0.0},
                            {q1.x, q1.y},
                            {a.x, a.y, c.startType},
                            {b.x, b.y, AxisPlanElemType_Arc},
                            {q2.x, q2.y, c.endType},
                            {end.x, end.y}});
            ASSERT_EQ(elems.resolveGeometry(f.settings), 0);
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(elems.m_items[i].m_type, i == 1   ? c.startType
                                                   : i == 2 ? AxisPlanElemType_Arc
                                                   : i == 3 ? c.endType
                                                            : AxisPlanElemType_Line);
            expectContinuous(elems, std::string(tnAxisPlanElemTypeName(c.startType)) + " u=" + std::to_string(u));
            EXPECT_NEAR(stations.m_planLength, kneePlanLength, c.positionTolerance);
            for (double l = 0.0; l < kneePlanLength; l += 13.1) {
                AiPoint2D pe = elems.evalAtLength(l);
                AiPoint2D pk = f.view.m_knees.evalAtLength(l);
                EXPECT_LT(pe.distanceTo(pk), c.positionTolerance) << l;
            }
            // the curvature vector of both transitions points to the inside of the turn
            for (int i : {1, 3}) {
                AiPoint2D t, k;
                elems.m_items[i].evalAt(elems.m_items[i].length() / 2, &t, &k);
                // For a left turn u and the cross product are both positive, for a right turn both
                // negative, so one test of the product serves both.
                EXPECT_GT(t.cross(k) * u, 0.0) << i;
            }
        }
}

TEST(KEElems, PiecesThatBecomeLines) {
    struct Case {
        const char* what;
        std::vector<Row> rows;
        // Expected type, where 0 is a Line. The last case keeps the type ClothR although it is
        // built like a ClothS, so its numbers are compared with those of a ClothS after the loop.
        int type; // of piece 0
    } cases[] = {
        {"clothoid along the arriving direction", {{0, 0, 0, 0.0}, {100, 0, AxisPlanElemType_ClothS}}, 0},
        {"clothoid shorter than 1e-5", {{0, 0, 0, 30.0}, {5e-6, 1e-6, AxisPlanElemType_ClothS}}, 0},
        {"cubic along the arriving direction", {{0, 0, 0, 180.0}, {-50, 0, AxisPlanElemType_CubePS}}, 0},
        {"type 9", {{0, 0}, {100, 10, 9}}, 0},
        {"clothoid end along the following line", {{0, 0, 0, 0.0}, {100, 0, AxisPlanElemType_ClothE}, {200, 0}}, 0},
        {"ClothR with P1 0 is a ClothS",
         {{0, 0, 0, 0.0}, {100, 5, AxisPlanElemType_ClothR, 0.0}},
         AxisPlanElemType_ClothR},
    };
    for (const Case& c : cases) {
        TNLogCapture log;
        Elems plan;
        ASSERT_EQ(plan.resolve(c.rows), 0) << c.what;
        EXPECT_EQ(plan.elems.m_items[0].m_type, c.type) << c.what;
        EXPECT_EQ(log.count(TNLogLevel_Error), 0) << c.what;
    }
    Elems clothS, clothR;
    ASSERT_EQ(clothS.resolve({{0, 0, 0, 0.0}, {100, 5, AxisPlanElemType_ClothS}}), 0);
    ASSERT_EQ(clothR.resolve({{0, 0, 0, 0.0}, {100, 5, AxisPlanElemType_ClothR, 0.0}}), 0);
    EXPECT_EQ(clothR.elems.m_items[0].m_transition.m_param, clothS.elems.m_items[0].m_transition.m_param);
    EXPECT_EQ(clothR.stations.m_planLength, clothS.stations.m_planLength);
}

// Every piece the plan cannot build counts as an error with a message naming the row; the plan is still
// built to its end.
TEST(KEElems, RefusedPieces) {
    struct Case {
        const char* what;
        std::vector<Row> rows;
        int errors;
        const char* message;
        // False only where the last piece needs a following line that does not exist; the end
        // position is then not checked.
        bool reachesTheEnd;
    } cases[] = {
        {"E type before an arc",
         {{0, 0, 0, 0.0}, {100, 10, AxisPlanElemType_ClothE}, {150, 40, AxisPlanElemType_Arc}},
         1,
         "KEElems::resolveGeometry ClothE requires successor 'Line'",
         true},
        {"E type at the end",
         {{0, 0, 0, 0.0}, {100, 10, AxisPlanElemType_CubePE}},
         1,
         "KEElems::resolveGeometry ClothE requires successor 'Line'",
         false},
        {"no clothoid reaches the point",
         {{0, 0, 0, 0.0, "A"}, {10, 20, AxisPlanElemType_ClothS, 0.0, "B"}, {10, 40}},
         1,
         "KEElems::resolveGeometry ClothS of row 2 (Name 'B') cannot reach its end point",
         true},
        {"no E clothoid reaches the point",
         {{0, 0}, {100, 0}, {120, 5, AxisPlanElemType_ClothE, 0.0, "C"}, {120, 50}},
         1,
         "KEElems::resolveGeometry ClothE of row 3 (Name 'C') cannot reach its end point",
         true},
        {"ClothR with a start value",
         {{0, 0, 0, 0.0}, {100, 5, AxisPlanElemType_ClothR, 0.002, "R1"}, {200, 20}},
         1,
         "KEElems::resolveGeometry ClothR with start value P1 0.002 not implemented, row 2 (Name 'R1')",
         true},
    };
    for (const Case& c : cases) {
        TNLogCapture log;
        Elems plan;
        EXPECT_EQ(plan.resolve(c.rows), c.errors) << c.what;
        EXPECT_TRUE(log.contains(c.message)) << c.what;
        // the plan was built to its end
        AiPoint2D last = plan.elems.evalAtLength(plan.stations.m_planLength);
        const Row& r = c.rows.back();
        if (c.reachesTheEnd) {
            EXPECT_LT(last.distanceTo(AiPoint2D(r.x, r.y)), 1e-9) << c.what;
        }
    }
    // A start direction that is not resolved while row 1 needs it.
    TNLogCapture log;
    Elems plan;
    setRows(plan.elems, {{0, 0}, {10, 10, AxisPlanElemType_Arc}});
    // Row 1 is an Arc and takes its direction of arrival from row 0, so the unresolved direction
    // counts as one error. As a Line the same row needs only the two points, and the count drops
    // to 0.
    plan.elems.m_elems[0].m_p1Phi0.m_state = TNParam_MissVarInFormula;
    EXPECT_EQ(plan.elems.resolveGeometry(plan.settings), 1);
    plan.elems.m_elems[1].m_type = AxisPlanElemType_Line;
    EXPECT_EQ(plan.elems.resolveGeometry(plan.settings), 0);
    // Coordinates in error stop before any piece is built.
    plan.elems.m_elems[1].m_northing.m_state = TNParam_ErrFormula;
    EXPECT_EQ(plan.elems.resolveGeometry(plan.settings), 1);
    // The Line resolved before had the length sqrt(200), about 14.14, so 0 shows that the failed
    // run has cleared the old value.
    EXPECT_EQ(plan.stations.m_planLength, 0.0);
    // One row has no second point to make a piece with: that is an error, and evaluating such a
    // plan still returns a point, with x = 0.
    setRows(plan.elems, {{0, 0}});
    EXPECT_EQ(plan.elems.resolveGeometry(plan.settings), 1);
    EXPECT_EQ(plan.elems.evalAtLength(3.0).x, 0.0);
}

TEST(KEElems, FormulaResolutionAndRowCount) {
    BIAxisStationData stations;
    KEElems elems(&stations);
    elems.setCountElems(2);
    elems.m_elems[0].m_easting.m_text = "x0";
    elems.m_elems[1].m_easting.m_text = "x0 + 10";
    elems.m_elems[1].m_p1Phi0.m_text = "(("; // resolved in every row, used or not
    TNValueTree values;
    values.insertItem("x0", AiValue(AiValue_Float, 5, 0));
    AIStringList log;
    // Only the unclosed text fails; the other formulas are still resolved, so x0 + 10 gives 5 + 10
    // = 15 although the valid flag is off.
    EXPECT_EQ(elems.resolveFormulas(&values, &log), 1);
    EXPECT_FALSE(elems.m_formulasValid);
    EXPECT_EQ(elems.m_elems[1].m_easting.m_value, 15.0);
    // the same count resets the rows; another count renews them
    elems.m_elems[1].m_type = AxisPlanElemType_Arc;
    elems.m_elems[1].m_name = "B";
    elems.setCountElems(2);
    EXPECT_EQ(elems.m_elems[1].m_type, AxisPlanElemType_Line);
    EXPECT_TRUE(elems.m_elems[1].m_name.isEmpty());
    EXPECT_EQ(elems.m_elems[1].m_easting.m_state, TNParam_UnknownErr);
    // A negative count means no rows, and a plan without rows has valid formulas.
    elems.setCountElems(-3);
    EXPECT_EQ(elems.m_countElems, 0);
    EXPECT_EQ(elems.resolveFormulas(&values), 0);
    EXPECT_TRUE(elems.m_formulasValid);
}
