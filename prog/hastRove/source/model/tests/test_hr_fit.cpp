/*
 * Checks the rigid fit that finds the local system carrying reference points onto their targets.
 * Targets are made from a known system, with or without noise, and conductFit must find that
 * system again or agree with Eigen's closed-form solution. Below it, limitFitResult is checked as
 * a single step and fitSystem as the loop that repeats steps until it converges or runs out of
 * them. Refused input must leave the caller's system as it was and say why in the report.
 */
#include "model/hr_fit.h"

#include <Eigen/Geometry>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace {

HRSetOutItem item(const char* seg, const char* cp, const AiPoint3D& ref, const AiPoint3D& target) {
    HRSetOutItem it;
    it.SegName = seg;
    it.CpName = cp;
    it.RefPos = ref;
    it.TargetPos = target;
    return it;
}

// Twelve reference points of a segment-like box, 3 m long.
std::vector<AiPoint3D> boxPoints() {
    // The y values cycle through -1.5, 0 and 1.5 and z alternates between 0 and 0.8, so the points
    // spread in all three directions and fix every turn. Point 3, for example, is (0.75, -1.5,
    // 0.8).
    std::vector<AiPoint3D> pts;
    for (int i = 0; i < 12; ++i)
        pts.emplace_back(0.25 * i, (i % 3) * 1.5 - 1.5, (i % 2) * 0.8);
    return pts;
}

// The system turned by angle about the axis and shifted.
CPLocSystem3D turnedSystem(const AiPoint3D& axis, double angle, const AiPoint3D& shift) {
    CPLocSystem3D sys;
    // A system stores only y, z and the origin; x follows as their cross product, so turning these
    // two axes turns the whole system.
    sys.dirY = cpVecRotateAboutAxis(AiPoint3D(0, 1, 0), axis, angle);
    sys.dirZ = cpVecRotateAboutAxis(AiPoint3D(0, 0, 1), axis, angle);
    sys.origin = shift;
    return sys;
}

// Points are named by their index within segment S1, which is how the report's item names such as
// S13 come about. The seed makes the noise the same on each run with the same library.
HRSetOutList listFor(const CPLocSystem3D& sys, double noise, unsigned seed) {
    std::mt19937 rng(seed);
    std::normal_distribution<double> n(0.0, noise);
    HRSetOutList list;
    int i = 0;
    for (const AiPoint3D& p : boxPoints()) {
        AiPoint3D t = cpLocalToGlobal(p, sys);
        if (noise > 0)
            t = t + AiPoint3D(n(rng), n(rng), n(rng));
        list.push_back(item("S1", std::to_string(i++).c_str(), p, t));
    }
    return list;
}

void expectSystemNear(const CPLocSystem3D& a, const CPLocSystem3D& b, double tol) {
    EXPECT_NEAR(a.origin.x, b.origin.x, tol);
    EXPECT_NEAR(a.origin.y, b.origin.y, tol);
    EXPECT_NEAR(a.origin.z, b.origin.z, tol);
    EXPECT_NEAR(cpDistance(a.dirY, b.dirY), 0.0, tol);
    EXPECT_NEAR(cpDistance(a.dirZ, b.dirZ), 0.0, tol);
}

// Eigen's closed-form rigid fit (no scaling), as a system.
CPLocSystem3D umeyamaSystem(const HRSetOutList& list) {
    // Points go in as columns. In the 4 x 4 result, column 3 is the shift and columns 1 and 2 are
    // the turned y and z axes; column 0 is the x axis, which a system does not store.
    Eigen::Matrix3Xd src(3, list.size()), dst(3, list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        src.col(static_cast<Eigen::Index>(i)) << list[i].RefPos.x, list[i].RefPos.y, list[i].RefPos.z;
        dst.col(static_cast<Eigen::Index>(i)) << list[i].TargetPos.x, list[i].TargetPos.y, list[i].TargetPos.z;
    }
    Eigen::Matrix4d T = Eigen::umeyama(src, dst, false);
    CPLocSystem3D sys;
    sys.origin.set(T(0, 3), T(1, 3), T(2, 3));
    sys.dirY.set(T(0, 1), T(1, 1), T(2, 1));
    sys.dirZ.set(T(0, 2), T(1, 2), T(2, 2));
    return sys;
}

} // namespace

TEST(HRFit, RefusedInputsLeaveTheSystem) {
    const AiPoint3D o(0, 0, 0);
    // The targets coincide in all three cases, yet the last one is expected to be refused for its
    // straight line. The spread is therefore judged by the reference points: (0, 0), (1, 1) and
    // (3, 3) are far apart but in line.
    const struct {
        HRSetOutList list;
        const char* text;
    } cases[] = {
        {{item("S", "a", o, o), item("S", "b", AiPoint3D(1, 0, 0), o)}, "Number of fitting-points(2) < 3"},
        {{item("S", "a", o, o), item("S", "b", AiPoint3D(0.01, 0, 0), o), item("S", "c", AiPoint3D(0, 0.02, 0), o)},
         "All fitting points are within 0.05 [m]"},
        {{item("S", "a", o, o), item("S", "b", AiPoint3D(1, 1, 0), o), item("S", "c", AiPoint3D(3, 3, 0), o)},
         "All fitting points are within a straight line, less than 0.05 [m]"},
    };
    for (const auto& c : cases) {
        // A start system that is easy to recognise: its origin x of 7 must still be there after
        // the refusal.
        CPLocSystem3D sys = turnedSystem(AiPoint3D(0, 0, 1), 0.3, AiPoint3D(7, 8, 9));
        AIString report;
        double disp[4] = {0, 0, 0, 0};
        EXPECT_FALSE(conductFit(c.list, sys, report, disp));
        EXPECT_NE(std::string(report.text()).find(c.text), std::string::npos) << report.text();
        EXPECT_DOUBLE_EQ(sys.origin.x, 7.0);
    }
}

TEST(HRFit, ExactCases) {
    const struct {
        const char* name;
        CPLocSystem3D truth;
        // The number of steps the report must show; 0 means that it is not checked for this case.
        int steps;
    } cases[] = {
        {"identity", CPLocSystem3D(), 1},
        // Found by the coarse search (iCoarse 1, iTurn 0) exactly.
        {"quarter turn", turnedSystem(AiPoint3D(0, 0, 1), kCpPi / 2, AiPoint3D(100, -20, 3)), 1},
        {"oblique", turnedSystem(AiPoint3D(1, 2, 3), 0.5, AiPoint3D(1000, 2000, 30)), 0},
    };
    for (const auto& c : cases) {
        HRSetOutList list = listFor(c.truth, 0.0, 1);
        // The fit starts from a default system and not from the truth, so a right result has to
        // come from the search and the steps.
        CPLocSystem3D sys;
        AIString report;
        double disp[4] = {0, 0, 0, 0};
        ASSERT_TRUE(conductFit(list, sys, report, disp)) << c.name << report.text();
        expectSystemNear(sys, c.truth, 1e-9);
        if (c.steps > 0) {
            EXPECT_NE(std::string(report.text()).find("Max fit loops 1/20"), std::string::npos) << c.name;
        }
    }
    // With no residual above zero there is no worst point to name, and the report has to say so
    // instead of giving a control point.
    HRSetOutList same = listFor(CPLocSystem3D(), 0.0, 1);
    CPLocSystem3D sys;
    AIString report;
    double disp[4] = {0, 0, 0, 0};
    ASSERT_TRUE(conductFit(same, sys, report, disp));
    EXPECT_NE(std::string(report.text()).find("ex 0.00000 ey 0.00000 ez 0.00000"), std::string::npos);
    EXPECT_NE(std::string(report.text()).find("max at control-point: No error found"), std::string::npos);
}

TEST(HRFit, NoisyFitsEqualTheClosedForm) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        CPLocSystem3D truth =
            turnedSystem(AiPoint3D(0.3, -1, 2), 0.52, AiPoint3D(12.5, -30, 4.2)); // stored coordinates: offset removed
        // Noise of 3 mm moves the best fit away from the truth, so the result is compared with the
        // closed form. Both minimise the same sum of squared distances and can agree to 1e-9,
        // which the truth could not.
        HRSetOutList list = listFor(truth, 0.003, seed);
        CPLocSystem3D sys;
        AIString report;
        double disp[4] = {0, 0, 0, 0};
        ASSERT_TRUE(conductFit(list, sys, report, disp)) << report.text();
        CPLocSystem3D ref = umeyamaSystem(list);
        // The images of the points agree, and so do the axes.
        for (const HRSetOutItem& it : list)
            EXPECT_NEAR(cpDistance(cpLocalToGlobal(it.RefPos, sys), cpLocalToGlobal(it.RefPos, ref)), 0.0, 1e-9);
        EXPECT_NEAR(cpDistance(sys.dirY, ref.dirY), 0.0, 1e-9);
        EXPECT_NEAR(cpDistance(sys.dirZ, ref.dirZ), 0.0, 1e-9);
        // The axes stay orthonormal.
        EXPECT_NEAR(cpVecDot(sys.dirY, sys.dirZ), 0.0, 1e-12);
        EXPECT_NEAR(cpVecLength(sys.dirY), 1.0, 1e-12);
    }
}

TEST(HRFit, WeightsChooseCoordinates) {
    CPLocSystem3D truth = turnedSystem(AiPoint3D(0, 0, 1), 0.1, AiPoint3D(1, 2, 3));
    HRSetOutList list = listFor(truth, 0.0, 1);
    // With all three weights zero the point drops out. If any of it counted, the target set below
    // would drag the fit far off.
    list[3].WeightX = list[3].WeightY = list[3].WeightZ = 0.0;
    list[3].TargetPos.set(1e6, 1e6, 1e6); // ignored entirely
    list[5].WeightX = list[5].WeightY = 0.0;
    list[5].TargetPos.x += 10.0; // only z counts
    CPLocSystem3D sys;
    AIString report;
    double disp[4] = {0, 0, 0, 0};
    ASSERT_TRUE(conductFit(list, sys, report, disp)) << report.text();
    expectSystemNear(sys, truth, 1e-9);
    std::string text = report.text();
    // Item names join segment and point: S1 and 3 give S13. The dropped point must not be listed.
    EXPECT_EQ(text.find("of ItemName 'S13'"), std::string::npos);
    size_t at = text.find("of ItemName 'S15'");
    ASSERT_NE(at, std::string::npos);
    // Goes back to the start of the line that names S15. Should that be the first line, rfind
    // yields npos and adding 1 wraps to 0, the start of the text. The line must begin with Dz, the
    // one coordinate that still has a weight.
    size_t lineStart = text.rfind('\n', at) + 1;
    EXPECT_EQ(text.substr(lineStart, 3), "Dz ");
}

TEST(HRFit, LimitFitResultHalvesAFortyDegreeTurn) {
    std::vector<HRFitPoint> pts;
    CPLocSystem3D truth = turnedSystem(AiPoint3D(0, 0, 1), 40.0 * kCpPi / 180.0, AiPoint3D());
    for (const AiPoint3D& p : boxPoints()) {
        HRFitPoint f;
        f.local = p;
        f.target = cpLocalToGlobal(p, truth);
        f.mode = CPFitPointMode_XYZ;
        pts.push_back(f);
    }
    // The linearised step for a 40 degree turn asks for less than 40 degrees; the limit applies above 20.
    AiPoint3D o, x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    double c[6];
    ASSERT_EQ(limitFitResult(o, x, y, z, static_cast<int>(pts.size()), pts.data(), c, 0), 0);
    // The turn is about z, and c[5] holds that part of the step. Only its size is compared, so the
    // test does not depend on the sign convention.
    EXPECT_NEAR(std::fabs(c[5]), kHRFitMaxTurn, 1e-12);
    EXPECT_NEAR(cpVecDot(x, y), 0.0, 1e-12);

    // Damping after step 10: the same step at index 11 is 0.7 of the one at index 0 (below the limit).
    CPLocSystem3D small = turnedSystem(AiPoint3D(0, 0, 1), 0.01, AiPoint3D(0.1, 0, 0));
    for (size_t i = 0; i < pts.size(); ++i)
        pts[i].target = cpLocalToGlobal(pts[i].local, small);
    double c0[6], c11[6];
    // Each call changes the pose it is given, so both start from a fresh copy; otherwise the
    // second would only see what the first left over.
    AiPoint3D o0, x0(1, 0, 0), y0(0, 1, 0), z0(0, 0, 1);
    AiPoint3D o1, x1(1, 0, 0), y1(0, 1, 0), z1(0, 0, 1);
    limitFitResult(o0, x0, y0, z0, static_cast<int>(pts.size()), pts.data(), c0, 0);
    limitFitResult(o1, x1, y1, z1, static_cast<int>(pts.size()), pts.data(), c11, 11);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(c11[i], 0.7 * c0[i], 1e-15);

    // Coincident points: singular, the pose stays.
    std::vector<HRFitPoint> same(3, pts[0]);
    // Three equal points fix no turn. The origin starts away from zero so that a change would
    // show, and the null pointer tells that the step values are optional.
    AiPoint3D os(5, 5, 5);
    EXPECT_EQ(limitFitResult(os, x0, y0, z0, 3, same.data(), nullptr, 0), CPFit_Singular);
    EXPECT_DOUBLE_EQ(os.x, 5.0);
}

TEST(HRFit, FitSystemResults) {
    std::vector<HRFitPoint> pts;
    CPLocSystem3D truth = turnedSystem(AiPoint3D(1, 1, 0), 0.35, AiPoint3D(3, 4, 5));
    for (const AiPoint3D& p : boxPoints()) {
        HRFitPoint f;
        f.local = p;
        f.target = cpLocalToGlobal(p, truth);
        f.mode = CPFitPointMode_XYZ;
        pts.push_back(f);
    }
    int n = static_cast<int>(pts.size());
    double maxDist = 0, meanDist = 0;
    int worst = 0;
    // Starts as true so that the later checks for false prove that the call wrote it.
    bool converged = true;
    AiPoint3D o, x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    EXPECT_EQ(fitSystem(o, x, y, z, 2, pts.data(), 20, maxDist, meanDist, worst, 1e-10, &converged),
              CPFit_TooFewPoints);
    // With no steps allowed the loop returns 0 and reports no convergence; it is not an error
    // code.
    EXPECT_EQ(fitSystem(o, x, y, z, n, pts.data(), 0, maxDist, meanDist, worst, 1e-10, &converged), 0);
    EXPECT_FALSE(converged);

    int needed = fitSystem(o, x, y, z, n, pts.data(), 50, maxDist, meanDist, worst, 1e-10, &converged);
    ASSERT_TRUE(converged);
    // More than one step is required here because the last run is given needed - 1 steps and must
    // still have at least one to take.
    ASSERT_GT(needed, 1);
    // Given exactly the steps it needs, a fit that stops in its last allowed step has converged.
    AiPoint3D o2, x2(1, 0, 0), y2(0, 1, 0), z2(0, 0, 1);
    EXPECT_EQ(fitSystem(o2, x2, y2, z2, n, pts.data(), needed, maxDist, meanDist, worst, 1e-10, &converged), needed);
    EXPECT_TRUE(converged);
    // One step fewer runs out.
    AiPoint3D o3, x3(1, 0, 0), y3(0, 1, 0), z3(0, 0, 1);
    EXPECT_EQ(fitSystem(o3, x3, y3, z3, n, pts.data(), needed - 1, maxDist, meanDist, worst, 1e-10, &converged),
              needed - 1);
    EXPECT_FALSE(converged);

    CPLocSystem3D fitted;
    fitted.origin = o2;
    fitted.dirY = y2;
    fitted.dirZ = z2;
    // The square sum of the fitted system is practically zero, while the default system, left
    // unmoved by the shift of (3, 4, 5), stays above 1.
    EXPECT_LT(fitErrorSquareSum(pts.data(), n, fitted), 1e-20);
    EXPECT_GT(fitErrorSquareSum(pts.data(), n, CPLocSystem3D()), 1.0);
}

// A non-number compares false in every test of the fit: without a check it "converges" to a system of non-numbers.
TEST(HRFit, ValuesThatAreNotFiniteRefuseTheFit) {
    const double huge = std::strtod("1e999", nullptr); // overflows to inf, as a typed cell would
    const double values[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, huge};
    enum Field { Target, Reference, Weight };
    for (double v : values) {
        // A single bad number in one of twelve points must be enough, whether it sits in a target,
        // a reference or a weight.
        for (Field field : {Target, Reference, Weight}) {
            SCOPED_TRACE(testing::Message() << "value " << v << " field " << field);
            HRSetOutList list = listFor(turnedSystem(AiPoint3D(0, 0, 1), 0.1, AiPoint3D(1, 2, 3)), 0.0, 1);
            if (field == Target)
                list[4].TargetPos.y = v;
            else if (field == Reference)
                list[4].RefPos.z = v;
            else
                list[4].WeightX = v;
            CPLocSystem3D sys = turnedSystem(AiPoint3D(0, 0, 1), 0.3, AiPoint3D(7, 8, 9));
            AIString report;
            double disp[4] = {0, 0, 0, 0};
            EXPECT_FALSE(conductFit(list, sys, report, disp));
            EXPECT_NE(std::string(report.text()).find("conductFit: Unknown inconvenience!"), std::string::npos)
                << report.text();
            // The report must not print the bad value; the refusal comes before any result
            // computed from it could be written.
            EXPECT_EQ(std::string(report.text()).find("nan"), std::string::npos) << report.text();
            EXPECT_DOUBLE_EQ(sys.origin.x, 7.0);
        }
    }
    // The steps themselves stop at the first residual that is not finite.
    std::vector<HRFitPoint> pts;
    for (const AiPoint3D& p : boxPoints()) {
        HRFitPoint f;
        f.local = p;
        // A plain shift of 0.5 that would be easy to fit, so the refusal can only come from the
        // one target coordinate set to NaN below.
        f.target = p + AiPoint3D(0.5, 0, 0);
        f.mode = CPFitPointMode_XYZ;
        pts.push_back(f);
    }
    pts[2].target.y = std::nan("");
    double maxDist = 0, meanDist = 0;
    int worst = 0;
    bool converged = true;
    AiPoint3D o, x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    EXPECT_EQ(fitSystem(o, x, y, z, static_cast<int>(pts.size()), pts.data(), 20, maxDist, meanDist, worst, 1e-10,
                        &converged),
              HRFit_NotFinite);
    EXPECT_FALSE(converged);
}
