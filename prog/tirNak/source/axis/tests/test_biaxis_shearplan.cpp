/*
 * Checks elevations made of station and height nodes, where an inner node can be rounded by a
 * parabola or an arc. The first tests build single curves from three points and compare them with
 * closed formulas or a numerical integration. The later ones fill a whole plan with formula texts
 * and resolve it in two steps: resolveFormulas turns the texts into numbers, then resolveGeometry
 * builds the curves in m_knees, from which heights and drawing data are read. Knee k belongs to
 * node k + 1, so four nodes give two knees. Grades are plain ratios: -0.02 is a fall of 2 %.
 */
#include "ai_report.h"
#include "axis/axis_sketch2d.h"
#include "axis/biaxis_shearplan.h"
#include "axis/biaxis_stationdata.h"
#include "model/tests/tn_logcapture.h"
#include "model/tests/tn_xmltest.h"
#include "model/tn_projsetting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One node as the user would enter it. The form is 0 for a parabola and 1 for an arc; param says
// what p means: 0 radius, 1 length, 2 station length, 3 K-value. The end nodes carry no curve and
// leave p blank.
struct NodeText {
    const char* station;
    const char* height;
    const char* p;
    int form;
    int param;
};

// An elevation of the nodes (formula texts, form, param).
void fillShearPlan(BIAxisShearPlan& plan, std::initializer_list<NodeText> nodes) {
    // The count has to be set before the fields: it creates the nodes, and with an unchanged count
    // it clears them.
    plan.setCountNodes(static_cast<int>(nodes.size()));
    int i = 0;
    for (const NodeText& n : nodes) {
        plan.m_nodes[i].m_station.m_text = n.station;
        plan.m_nodes[i].m_height.m_text = n.height;
        plan.m_nodes[i].m_p.m_text = n.p;
        plan.m_nodes[i].m_form = n.form;
        plan.m_nodes[i].m_param = n.param;
        ++i;
    }
}

// Both resolutions against an empty value tree: the sum of their results.
int resolveShearPlan(BIAxisShearPlan& plan, const TNProjSetting* setting = nullptr) {
    // With no variables in the tree, a formula resolves only if it is made of constants. The tree
    // can go at the end of this function because the plan keeps the resolved numbers.
    TNValueTree values;
    int result = plan.resolveFormulas(&values, nullptr, nullptr);
    // The geometry is resolved even after a failure of the formulas, so tests see what the plan
    // does with incomplete input.
    return result + plan.resolveGeometry(setting);
}

// Numerical length of y = a t^2 + g0 t over [0, L].
double numericParabolaLength(double a, double g0, double L) {
    // Midpoint rule: the grade 2 a t + g0 is taken in the middle of each of the 20000 steps and
    // sqrt(1 + g^2) is summed. It doesn't use the closed formula, so it can serve as a check of
    // it.
    const int n = 20000;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = (i + 0.5) * L / n;
        const double g = 2.0 * a * t + g0;
        sum += std::sqrt(1.0 + g * g) * L / n;
    }
    return sum;
}

} // namespace

TEST(AxisShearKneeItem, CurvesByFormAndParameter) {
    // Legs from -2 % to +1 % around the knee (100, -2); every curve must leave and join the legs tangentially.
    const AiPoint2D legs[3] = {AiPoint2D(0, 0), AiPoint2D(100, -2), AiPoint2D(200, -1)};
    // The change of direction for the arc, as an angle and not as a difference of grades. Half of
    // it gives the tangent length along the legs, about 45.0, whose horizontal parts on both legs
    // add up to a station length of about 89.99.
    const double angle = std::atan(0.01) - std::atan(-0.02);
    const double arcTangent = 3000.0 * std::tan(angle / 2.0);
    const double arcStaLen = arcTangent * (std::cos(std::atan(-0.02)) + std::cos(std::atan(0.01)));
    // The parabola's station length is the radius times the change of grade, 3000 * 0.03 = 90. Its
    // quadratic factor is half the curvature, so the grade runs from -0.02 to -0.02 + 90 / 3000 =
    // 0.01.
    const double parabLength = aiParabolaArcLength(0.5 / 3000.0, -0.02, 90.0);
    // The eight rows describe just two curves, one for each form. Each is entered by its radius,
    // K-value, length and station length, and has to come out the same. The K-value is the station
    // length for one percent of grade change: 90 / 3 = 30, or radius 3000.
    struct Case {
        int form, param;
        double p;
        double radius, staLength, curveLength;
    } cases[] = {
        {TNVertCurveForm_Parab, TNVertCurveParam_KValue, 30, 3000, 90, parabLength},
        {TNVertCurveForm_Parab, TNVertCurveParam_Radius, 3000, 3000, 90, parabLength},
        {TNVertCurveForm_Parab, TNVertCurveParam_StaLen, 90, 3000, 90, parabLength},
        {TNVertCurveForm_Parab, TNVertCurveParam_Length, parabLength, 3000, 90, parabLength},
        {TNVertCurveForm_Arc, TNVertCurveParam_Radius, 3000, 3000, arcStaLen, angle * 3000},
        {TNVertCurveForm_Arc, TNVertCurveParam_KValue, 30, 3000, arcStaLen, angle * 3000},
        {TNVertCurveForm_Arc, TNVertCurveParam_Length, angle * 3000, 3000, arcStaLen, angle * 3000},
        {TNVertCurveForm_Arc, TNVertCurveParam_StaLen, arcStaLen, 3000, arcStaLen, angle * 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(tnVertCurveFormName(c.form)) + " " + tnVertCurveParamName(c.param));
        AxisShearKneeItem knee;
        ASSERT_EQ(knee.buildKnee(legs, c.p, c.form, c.param), 0);
        EXPECT_EQ(knee.m_state, AxisShearKneeState_Regular);
        EXPECT_NEAR(knee.m_radius, c.radius, 1e-6);
        EXPECT_NEAR(knee.m_staLength, c.staLength, 1e-8);
        EXPECT_NEAR(knee.m_curveLength, c.curveLength, 1e-8);
        const AiPoint2D start = knee.m_points[0], end = knee.m_points[1];
        EXPECT_NEAR(end.x - start.x, c.staLength, 1e-8);
        EXPECT_NEAR(start.y, -0.02 * start.x, 1e-9); // on the incoming leg
        // The outgoing leg, taken from the knee at (100, -2) with its grade of 0.01.
        EXPECT_NEAR(end.y, -2.0 + 0.01 * (end.x - 100.0), 1e-9);
        // A grade that can't occur here, so a call that leaves it unwritten fails the check.
        double grade = 99.0;
        AiPoint2D p = knee.getPointAtOffset(0.0, &grade);
        EXPECT_NEAR(p.y, start.y, 1e-9);
        EXPECT_NEAR(grade, -0.02, 1e-9);
        // The offset counts in station from the start of the curve, not along its length, so the
        // end is reached at staLength.
        p = knee.getPointAtOffset(c.staLength, &grade);
        EXPECT_NEAR(p.y, end.y, 1e-9);
        EXPECT_NEAR(grade, 0.01, 1e-9);
        EXPECT_NEAR(knee.endGrade(), 0.01, 1e-9);
    }
}

TEST(AxisShearKneeItem, KValueCurveHasTheKneeInItsMiddle) {
    const AiPoint2D legs[3] = {AiPoint2D(0, 0), AiPoint2D(100, -2), AiPoint2D(200, -1)};
    AxisShearKneeItem knee;
    ASSERT_EQ(knee.buildKnee(legs, 30, TNVertCurveForm_Parab, TNVertCurveParam_KValue), 0);
    EXPECT_DOUBLE_EQ(knee.m_radius, 3000);
    // The legs change by 3 %, so the curve takes 3 * 30 = 90 in station, half on each side of the
    // knee: from 100 - 45 to 100 + 45.
    EXPECT_NEAR(knee.m_staLength, 90, 1e-12);
    EXPECT_NEAR(knee.m_points[0].x, 55, 1e-12);
    EXPECT_NEAR(knee.m_points[1].x, 145, 1e-12);
    EXPECT_NEAR(knee.m_a, 0.5 / 3000, 1e-18);
    // At offset 45 the incoming leg has reached the knee height of -2. The parabola lies 45 * 45 /
    // 6000 = 0.3375 above it, at -1.6625.
    EXPECT_NEAR(knee.getPointAtOffset(45, nullptr).y, -2 + 45 * 45 / 6000.0, 1e-12);
}

// The crest is the sag turned upside down. The radius is entered as a positive number in both
// cases, so the direction of the bend has to come from the legs, while the lengths must not depend
// on it.
TEST(AxisShearKneeItem, CrestAndSagOfOneGradeChangeAreAlike) {
    const AiPoint2D sag[3] = {AiPoint2D(0, 0), AiPoint2D(100, -2), AiPoint2D(200, -1)};
    const AiPoint2D crest[3] = {AiPoint2D(0, 0), AiPoint2D(100, 2), AiPoint2D(200, 1)};
    // 0 is the parabola, 1 the arc.
    for (int form = 0; form < 2; ++form) {
        AxisShearKneeItem a, b;
        ASSERT_EQ(a.buildKnee(sag, 3000, form, TNVertCurveParam_Radius), 0);
        ASSERT_EQ(b.buildKnee(crest, 3000, form, TNVertCurveParam_Radius), 0);
        EXPECT_NEAR(a.m_staLength, b.m_staLength, 1e-9) << form;
        EXPECT_NEAR(a.m_curveLength, b.m_curveLength, 1e-9) << form;
        // The crest's middle lies below the knee, the sag's above it.
        EXPECT_LT(b.getPointAtOffset(b.m_staLength / 2, nullptr).y, 2.0) << form;
        EXPECT_GT(a.getPointAtOffset(a.m_staLength / 2, nullptr).y, -2.0) << form;
    }
}

TEST(AxisShearKneeItem, ParabolaLengthMatchesIntegration) {
    // Factor a, start grade and station length. The first two mirror each other; the other two are
    // much steeper, with grades running from -3 to 5 and from 0.7 to -1.3, so both pass through a
    // horizontal tangent. The tolerance below grows with the length.
    const double cases[][3] = {{1 / 6000.0, -0.02, 90}, {-1 / 6000.0, 0.02, 90}, {0.004, -3, 1000}, {-0.5, 0.7, 2}};
    for (const auto& c : cases)
        EXPECT_NEAR(aiParabolaArcLength(c[0], c[1], c[2]), numericParabolaLength(c[0], c[1], c[2]), 1e-9 * c[2] * 10)
            << c[0] << " " << c[1];
    // The usual closed formula divides by a, so a factor of 0 is a case of its own. It is checked
    // with a wider, fixed tolerance.
    EXPECT_NEAR(aiParabolaArcLength(0.0, 0.0, 10.0), 10.0, 1e-6); // a straight
}

TEST(AxisShearKneeItem, FailuresAndReducedKnee) {
    const int unresolved = AxisShearKneeState_Unresolved;
    // Result and state go together: 1 leaves the knee unresolved and logs the reason, 0 with
    // Reduced means that the legs are so nearly in line that there is no curve. In that row the
    // grades 0.01 and 0.01000001 differ by 1e-8, and nothing is logged. In the last row the P of
    // 1e308 is finite, but the radius of 100 times the K-value is not.
    struct Case {
        AiPoint2D p0, p1, p2;
        double p;
        int result, state;
        const char* message;
    } cases[] = {
        {{0, 0}, {100, -2}, {200, -1}, 0, 1, unresolved, "buildKnee invalid input: P 0"},
        {{100, -2}, {100, -2}, {200, -1}, 10, 1, unresolved, "buildKnee leg0.length 0 < limit 1e-05, singulariy"},
        {{0, 0}, {100, -2}, {100, -2}, 10, 1, unresolved, "buildKnee leg1.length 0 < limit 1e-05, singulariy"},
        {{100, 0}, {100, -2}, {200, -1}, 10, 1, unresolved, "buildKnee leg0.x 0 < limit 1e-05, reverse direction"},
        {{0, 0}, {100, -2}, {50, -1}, 10, 1, unresolved, "buildKnee leg1.x -50 < limit 1e-05, reverse direction"},
        {{0, 0}, {100, 1}, {200, 2.000001}, 10, 0, AxisShearKneeState_Reduced, nullptr},
        {{0, 0}, {100, -2}, {200, -1}, 1e308, 1, unresolved, "buildKnee invalid input: P 1e+308"}, // K-value overflows
    };
    for (const Case& c : cases) {
        // The capture has to exist before buildKnee runs, and a new one for each case keeps the
        // count of errors separate.
        TNLogCapture log;
        const AiPoint2D pts[3] = {c.p0, c.p1, c.p2};
        AxisShearKneeItem knee;
        EXPECT_EQ(knee.buildKnee(pts, c.p, TNVertCurveForm_Parab, TNVertCurveParam_KValue), c.result);
        EXPECT_EQ(knee.m_state, c.state);
        // Both ends of the curve lie at the station of the knee whenever there is no curve, after
        // a failure too, so their stations are defined in these cases.
        EXPECT_EQ(knee.m_points[0].x, c.p1.x);
        EXPECT_EQ(knee.m_points[1].x, c.p1.x);
        if (c.message) {
            EXPECT_TRUE(log.contains(std::string("AxisShearKneeItem::") + c.message)) << c.message;
            EXPECT_EQ(log.count(TNLogLevel_Error), 1);
        } else {
            EXPECT_TRUE(log.m_lines.empty());
        }
    }
}

// Reads heights before, on and after a curve, and then from plans of two, one and no nodes.
TEST(BIAxisShearPlan, HeightsAlongTheElevation) {
    BIAxisShearPlan plan;
    fillShearPlan(plan, {{"0", "0", "", 0, 0}, {"100", "-2", "30", 0, 3}, {"200", "-1", "", 0, 0}});
    ASSERT_EQ(resolveShearPlan(plan), 0);
    // The curve with K-value 30 runs from 55 to 145. Outside the nodes the end legs go on: at -50
    // the first gives 0 + 0.02 * 50 = 1, at 300 the last gives -1 + 0.01 * 100 = 0. In the middle
    // of the curve the grade is -0.02 + 45 / 3000 = -0.005.
    struct Case {
        double station, height, grade;
    } cases[] = {
        {-50, 1, -0.02},
        {0, 0, -0.02},
        {30, -0.6, -0.02},
        {55, -1.1, -0.02},
        {100, -2 + 45 * 45 / 6000.0, 0.015 - 0.02},
        {145, -1.55, 0.01},
        {200, -1, 0.01},
        {300, 0, 0.01},
    };
    for (const Case& c : cases) {
        double grade = 99;
        EXPECT_NEAR(plan.getHeightAtStation(c.station, &grade), c.height, 1e-9) << c.station;
        EXPECT_NEAR(grade, c.grade, 1e-9) << c.station;
    }

    // Two nodes have no knee between them, just one line of grade 0.2: 1 - 10 * 0.2 = -1 at
    // station 0 and 3 + 5 * 0.2 = 4 at 25.
    BIAxisShearPlan two;
    fillShearPlan(two, {{"10", "1", "", 0, 0}, {"20", "3", "", 0, 0}});
    ASSERT_EQ(resolveShearPlan(two), 0);
    EXPECT_DOUBLE_EQ(two.getHeightAtStation(0, nullptr), -1);
    EXPECT_DOUBLE_EQ(two.getHeightAtStation(25, nullptr), 4);

    BIAxisShearPlan one;
    fillShearPlan(one, {{"10", "7.5", "", 0, 0}});
    ASSERT_EQ(resolveShearPlan(one), 0);
    double grade = 99;
    // A single node gives a constant height at any distance on both sides.
    EXPECT_DOUBLE_EQ(one.getHeightAtStation(-1000, &grade), 7.5);
    EXPECT_DOUBLE_EQ(one.getHeightAtStation(1000, &grade), 7.5);
    EXPECT_EQ(grade, 99); // no grade for one node

    // An empty plan is no error: it resolves with 0 and answers height 0.
    BIAxisShearPlan none;
    EXPECT_EQ(resolveShearPlan(none), 0);
    EXPECT_EQ(none.getHeightAtStation(5, nullptr), 0);
}

TEST(BIAxisShearPlan, GradeGoesOnWhenTheLastNodeEndsTheLastCurve) {
    // Curves of station length 100 and 110 around the knee at 150: the first ends on the last node (within
    // rounding), the second beyond it. Either way the heights beyond follow the last leg.
    for (const char* staLen : {"100", "110"}) {
        BIAxisShearPlan plan;
        // The legs rise by 0.02 and then fall by (2 - 3) / 50 = -0.02. Station length 100 gives a
        // curve from 100 to 200, 110 one from 95 to 205, beyond the last node. Both are accepted.
        fillShearPlan(plan, {{"0", "0", "", 0, 0}, {"150", "3", staLen, 0, 2}, {"200", "2", "", 0, 0}});
        ASSERT_EQ(resolveShearPlan(plan), 0) << staLen;
        // 210 lies just behind both curves: 3 - 0.02 * 60 = 1.8.
        for (double x : {210.0, 250.0, 1000.0}) {
            double grade = 99;
            EXPECT_NEAR(plan.getHeightAtStation(x, &grade), 3 - 0.02 * (x - 150), 1e-9) << staLen << " " << x;
            EXPECT_NEAR(grade, -0.02, 1e-9);
        }
    }
}

TEST(BIAxisShearPlan, ResolutionErrors) {
    // In the overlap case the grades 0.02, -0.04 and 0.0133 with radius 2000 give curves from 40
    // to 160 and from about 96.7 to 203.3, so the second starts before the first has ended. With
    // two nodes there is no knee to find the wrong order, so the nodes themselves are compared.
    // Rows without a message fail in a formula.
    struct Case {
        const char* name;
        std::initializer_list<NodeText> nodes;
        int result;
        const char* message;
    } cases[] = {
        {"P zero", {{"0", "0", "", 0, 0}, {"100", "1", "0", 0, 0}, {"200", "0", "", 0, 0}}, 1, "invalid input: P 0"},
        {"reverse", {{"0", "0", "", 0, 0}, {"100", "1", "100", 0, 0}, {"90", "0", "", 0, 0}}, 1, "reverse direction"},
        {"overlap",
         {{"0", "0", "", 0, 0}, {"100", "2", "2000", 0, 0}, {"150", "0", "2000", 0, 0}, {"300", "2", "", 0, 0}},
         1,
         "BIAxisShearPlan::resolveGeometry no ascending input of kneepoints in knee 1"},
        {"two falling",
         {{"100", "0", "", 0, 0}, {"50", "1", "", 0, 0}},
         1,
         "no ascending input of kneepoints in node 0 to 1"},
        {"two equal",
         {{"100", "0", "", 0, 0}, {"100", "1", "", 0, 0}},
         1,
         "no ascending input of kneepoints in node 0 to 1"},
        {"bad formula", {{"0", "0", "", 0, 0}, {"1 +", "1", "", 0, 0}}, 1, nullptr},
        {"P not resolved", {{"0", "0", "", 0, 0}, {"100", "1", "(", 0, 0}, {"200", "0", "", 0, 0}}, 1, nullptr},
    };
    for (const Case& c : cases) {
        TNLogCapture log;
        BIAxisShearPlan plan;
        fillShearPlan(plan, c.nodes);
        EXPECT_EQ(resolveShearPlan(plan), c.result) << c.name;
        if (c.message) {
            EXPECT_TRUE(log.contains(c.message)) << c.name;
        }
        // The overlap case is left out because there each curve can be built by itself; it is
        // their sequence that fails. Cases without a message are skipped as well.
        for (int k = 0; k < plan.m_countKnees && c.message && std::string(c.name) != "overlap"; ++k)
            EXPECT_EQ(plan.m_knees[k].m_state, AxisShearKneeState_Unresolved) << c.name;
    }
}

TEST(BIAxisShearPlan, MissingVariableAndBasisHeight) {
    BIAxisShearPlan plan;
    fillShearPlan(plan, {{"0", "h0", "", 0, 0}, {"100", "h1", "", 0, 0}});
    TNValueTree values;
    // h0 is known and h1 is not, so the plan is half resolved at first. The geometry then refuses
    // to work on it.
    values.insertItem("h0", AiValue(AiValue_Float, 110, 0));
    EXPECT_EQ(plan.resolveFormulas(&values, nullptr, nullptr), 2);
    EXPECT_FALSE(plan.m_validFormulas);
    EXPECT_EQ(plan.resolveGeometry(nullptr), 1);

    // With the tree completed, the same plan is resolved again without being refilled: an earlier
    // failure leaves nothing behind that stops it.
    values.insertItem("h1", AiValue(AiValue_Float, 120, 0));
    TNNameSet used;
    EXPECT_EQ(plan.resolveFormulas(&values, nullptr, &used), 0);
    EXPECT_TRUE(plan.m_validFormulas);
    // Both variable names were collected, h0 and h1.
    EXPECT_EQ(used.count, 2);
    TNProjSetting setting;
    // The basis height is taken off the heights: halfway between 110 and 120 the elevation is 115,
    // and 115 - 100 = 15.
    setting.m_basisOnInput = 1;
    setting.m_basis[2] = 100;
    EXPECT_EQ(plan.resolveGeometry(&setting), 0);
    EXPECT_DOUBLE_EQ(plan.getHeightAtStation(50, nullptr), 15);
}

TEST(BIAxisShearPlan, NodeCountCopyAndNames) {
    BIAxisShearPlan plan;
    fillShearPlan(plan, {{"0", "0", "", 0, 0}, {"100", "1", "50", 1, 2}, {"200", "0", "", 0, 0}});
    plan.m_name = "Elev";
    plan.m_nodes[1].m_name = "K1";
    ASSERT_EQ(resolveShearPlan(plan), 0);

    // Assignment takes over names, formula texts, their resolved state and the curve settings, but
    // no knees. A copy needs resolveGeometry before it can be asked for heights on a curve.
    BIAxisShearPlan copy;
    copy = plan;
    EXPECT_STREQ(copy.m_name.text(), "Elev");
    ASSERT_EQ(copy.m_countNodes, 3);
    EXPECT_STREQ(copy.m_nodes[1].m_name.text(), "K1");
    EXPECT_EQ(copy.m_nodes[1].m_form, 1);
    EXPECT_EQ(copy.m_nodes[1].m_p.m_state, TNParam_Ok);
    EXPECT_EQ(copy.m_countKnees, 0); // derived data waits for the resolution

    plan.setCountNodes(3); // same count: cleared in place
    EXPECT_TRUE(plan.m_nodes[1].m_name.isEmpty());
    EXPECT_EQ(plan.m_nodes[1].m_p.m_state, TNParam_UnknownErr);
    EXPECT_EQ(plan.m_nodes[1].m_form, 0);
    // The number of knees goes with the number of nodes, and three nodes have one.
    EXPECT_EQ(plan.m_countKnees, 1);
    // A negative count is taken as 0.
    plan.setCountNodes(-4);
    EXPECT_EQ(plan.m_countNodes, 0);

    // The position in each list is the number that stands for the name. The order matters for
    // stored data, as the XML below writes Form and Param as numbers. Indexes outside the list
    // give "unknown".
    const char* forms[] = {"Parab", "Arc", "unknown"};
    const char* params[] = {"Radius", "Length", "StaLen", "KValue", "unknown"};
    const char* states[] = {"Regular", "Reduced", "Unresolved", "unknown"};
    const char* fields[] = {"Station", "Height", "P", "unknown"};
    for (int i = 0; i < 3; ++i)
        EXPECT_STREQ(tnVertCurveFormName(i), forms[i]);
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(tnVertCurveParamName(i), params[i]);
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(tnShearKneeStateName(i), states[i]);
        EXPECT_STREQ(tnShearNodeFieldName(i), fields[i]);
    }
    EXPECT_STREQ(tnVertCurveFormName(-1), "unknown");
}

TEST(BIAxisShearPlan, XmlRoundTripAndShortFiles) {
    BIAxisShearPlan plan;
    // The texts are chosen for the writing, not for resolving: blanks, an ampersand and, in the
    // node name, an apostrophe have to survive. The plan is saved without any resolution, as the
    // file holds formulas and not values.
    fillShearPlan(plan, {{"0", "h + 1", "", 0, 0}, {"100", "2", "30", 1, 3}, {"200", "1 & 2", "", 0, 0}});
    plan.m_name = "Main";
    plan.m_nodes[1].m_name = "K'1";
    tnxml::Doc doc("BIAxisShearPlan");
    plan.saveToXml(doc.element);
    const std::string text = doc.text();
    EXPECT_NE(text.find("<BIAxisShearPlan CountNodes='3' Name='Main'>"), std::string::npos) << text;
    // The attribute R holds the text of p whatever Param says, here a K-value. A node without a
    // name has no Name attribute, while an empty p is still written as R=''.
    EXPECT_NE(text.find("<BIAxisShearNode Name='K&apos;1' Station='100' Height='2' R='30' Form='1' Param='3'/>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<BIAxisShearNode Station='0' Height='h + 1' R='' Form='0' Param='0'/>"), std::string::npos);

    tnxml::Tree tree = tnxml::parse(text);
    BIAxisShearPlan back;
    back.openFromXml(tnxml::first(tree));
    tnxml::Doc again("BIAxisShearPlan");
    back.saveToXml(again.element);
    // Comparing the second text with the first covers each saved field at once.
    EXPECT_EQ(again.text(), text);

    // A count beyond the children present gives no more nodes than there are; surplus children are ignored;
    // absent attributes leave blank formulas.
    tnxml::Tree shortTree = tnxml::parse("<E CountNodes='2000000000'><BIAxisShearNode Station='5'/></E>");
    // The plan still held three nodes and a name from the round trip; reading replaces both, and
    // the absent name becomes empty.
    back.openFromXml(tnxml::first(shortTree));
    ASSERT_EQ(back.m_countNodes, 1);
    EXPECT_STREQ(back.m_nodes[0].m_station.m_text.text(), "5");
    EXPECT_TRUE(back.m_nodes[0].m_height.m_text.isEmpty());
    EXPECT_TRUE(back.m_name.isEmpty());
    tnxml::Tree surplus = tnxml::parse("<E CountNodes='1'><BIAxisShearNode Station='5'/><BIAxisShearNode/></E>");
    back.openFromXml(tnxml::first(surplus));
    EXPECT_EQ(back.m_countNodes, 1);
    tnxml::Tree notNumber = tnxml::parse("<E CountNodes='1'><BIAxisShearNode Form='x'/></E>");
    // A missing number is accepted, as in the nodes above, but a text in its place throws.
    EXPECT_THROW(back.openFromXml(tnxml::first(notNumber)), AIStringException);
}

TEST(BIAxisShearPlan, ReportTable) {
    BIAxisShearPlan plan;
    fillShearPlan(plan, {{"0", "0", "", 0, 0}, {"100", "-2", "30", 1, 3}, {"200", "x", "", 0, 0}});
    TNValueTree values;
    // The result is dropped because "x" is unknown and the call fails. The table needs just the
    // formulas, not the geometry.
    plan.resolveFormulas(&values, nullptr, nullptr);
    AiReport report;
    TNNumberFormat format(2, TNNumberFormat_Fixed);
    // The last argument is the caption of the height column, so the same table can serve for
    // values other than heights.
    plan.buildReport(&report, &format, "Offset");
    ASSERT_EQ(report.m_items.count(), 1);
    const AiReportTable& table = report.m_items.first()->item.m_table;
    ASSERT_EQ(table.m_rowCount, 3);
    ASSERT_EQ(table.m_columnCount, 6);
    const char* captions[] = {"No", "Station", "Offset", "Form", "Param", "P"};
    const int widths[] = {6, 16, 16, 10, 16, 16};
    const int aligns[] = {2, 1, 1, 2, 2, 1};
    for (int c = 0; c < 6; ++c) {
        EXPECT_STREQ(table.m_columns[c].m_caption.text(), captions[c]);
        EXPECT_EQ(table.m_columns[c].m_width, widths[c]);
        EXPECT_EQ(table.m_columns[c].m_align, aligns[c]);
    }
    // The first and last node can't carry a curve, so form, param and P show a dash although the
    // fields hold values. A formula that failed shows its state in place of a number. Rows are
    // numbered from 1, and there is no row of units.
    const char* rows[3][6] = {{"1", "0.00", "0.00", " - ", " - ", " - "},
                              {"2", "100.00", "-2.00", "Arc", "KValue", "30.00"},
                              {"3", "200.00", "MissVarInFormula", " - ", " - ", " - "}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_STREQ(table.m_rows[r][c].m_text.text(), rows[r][c]) << r << " " << c;
}

TEST(BIAxisShearPlan, DrawingData) {
    // Values and states are written directly, without a resolution, so that each state can be
    // chosen.
    BIAxisStationData stations;
    stations.m_stationPositions.resize(3);
    const char* names[] = {"P1", "P2", "P3"};
    const double at[] = {30, 100, 170};
    const int states[] = {TNParam_Ok, TNParam_AmbigousName, TNParam_ErrFormula};
    for (int i = 0; i < 3; ++i) {
        stations.m_stationPositions.m_params[i].m_name = names[i];
        stations.m_stationPositions.m_params[i].m_formula.m_value = at[i];
        stations.m_stationPositions.m_params[i].m_formula.m_state = states[i];
    }
    // The plan is given the address of the station data, from which the sketch takes its named
    // positions.
    BIAxisShearPlan plan(&stations);
    // The first knee is an arc of radius 3000 between grades -0.02 and 0. At the second the grades
    // differ by 1e-8, so it is reduced to its node and draws no curve.
    fillShearPlan(
        plan,
        {{"0", "0", "", 0, 0}, {"100", "-2", "3000", 1, 0}, {"200", "-2", "10", 0, 0}, {"300", "-2.000001", "", 0, 0}});
    plan.m_nodes[1].m_name = "Low";
    ASSERT_EQ(resolveShearPlan(plan), 0);
    ASSERT_EQ(plan.m_knees[1].m_state, AxisShearKneeState_Reduced);

    AxisSketch2D sketch;
    sketch.m_labels.append(AiNamedPoint2D(AiPoint2D(), "old")); // refilled, not appended to
    EXPECT_EQ(plan.buildSketch2D(&sketch, 0.001), 0);
    EXPECT_EQ(sketch.m_points.count(), 4);
    // One label for each node, with the entry put in before gone. A label is the node number,
    // followed by the name if there is one.
    ASSERT_EQ(sketch.m_labels.count(), 4);
    EXPECT_STREQ(sketch.m_labels.first()->next->item.m_name.text(), "2: Low");
    EXPECT_STREQ(sketch.m_labels.first()->item.m_name.text(), "1");
    // Arc, straight before it, straight to the reduced knee, straight to the end.
    EXPECT_EQ(sketch.m_polylines.count(), 4);
    // The arc comes first in the list, ahead of the straights.
    const AiPointChain& curve = sketch.m_polylines.first()->item;
    const double L = plan.m_knees[0].m_staLength, R = 3000;
    // The chord is sqrt(4 * 0.001 * 3000) = 3.464, where 0.001 is the value passed to
    // buildSketch2D. An arc bulges from a chord by about c^2 / (8 R), here 0.0005. The station
    // length of about 59.99 makes 17.3 chords, rounded to 17, and so 18 points.
    const int n = static_cast<int>(std::floor(L / std::sqrt(4 * 0.001 * R) + 0.5));
    EXPECT_EQ(curve.count(), n + 1);
    // One start, one end and one centre, all from the arc; the reduced knee adds none.
    EXPECT_EQ(sketch.m_curveStarts.count(), 1);
    EXPECT_EQ(sketch.m_curveEnds.count(), 1);
    EXPECT_EQ(sketch.m_arcCentres.count(), 1);
    // P1 and P2 are drawn, P3 is not: an ambiguous name still has a usable value, a faulty formula
    // has none.
    ASSERT_EQ(sketch.m_stationPoints.count(), 2);
    EXPECT_STREQ(sketch.m_stationPoints.first()->item.m_name.text(), "P1");
    EXPECT_NEAR(sketch.m_stationPoints.first()->item.y, plan.getHeightAtStation(30, nullptr), 1e-12);

    BIAxisShearPlan unresolved;
    // The node is filled in but never resolved, so the call answers -1.
    fillShearPlan(unresolved, {{"0", "0", "", 0, 0}});
    EXPECT_EQ(unresolved.buildSketch2D(&sketch, 0.001), -1);
}
