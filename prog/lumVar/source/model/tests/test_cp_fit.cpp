/*
 * Checks the fit of a local system to points, each pairing local coordinates with a global target
 * and a mode that says which differences count. Most tests build a known true system, derive exact
 * targets from it, start from a disturbed copy and expect the fit to return to the truth. The fit
 * is iterative and works in place on the system and on a separately passed X direction, which must
 * belong to the system at the start. The free fit and the fixed-Z fit are tested side by side, as
 * are their single steps, split into solving and applying.
 */
#include "model/cp_fit.h"

#include "model/cp_system3d.h"
#include "model/tests/cp_testsystems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

const double kDeg = kCpPi / 180.0;

// The weight is left at its default; the test of undetermined inputs sets it afterwards where it
// matters.
CPFitPoint fitPoint(const AiPoint3D& local, const AiPoint3D& target, int mode) {
    CPFitPoint p;
    p.local = local;
    p.target = target;
    p.mode = mode;
    return p;
}

// The true system moved by up to maxShift metres and turned by up to maxTurn radians about a random axis.
CPLocSystem3D perturbed(std::mt19937& rng, const CPLocSystem3D& truth, double maxShift, double maxTurn) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    CPLocSystem3D s = truth;
    AiPoint3D shift = randomUnit(rng) * (maxShift * unit(rng));
    cpVecAddTo(s.origin, shift);
    AiPoint3D axis = randomUnit(rng);
    double angle = maxTurn * unit(rng);
    // Both axes are turned from the truth about the same axis by the same angle, so they stay unit
    // length and perpendicular and the start is still a valid system.
    s.dirY = cpVecRotateAboutAxis(truth.dirY, axis, angle);
    s.dirZ = cpVecRotateAboutAxis(truth.dirZ, axis, angle);
    return s;
}

// n points with exact targets of the true system; the first three (two for the fixed-Z fit) are full points spread
// over a plane, the rest take random modes 0-3, so that all unknowns are fixed.
std::vector<CPFitPoint> exactPoints(std::mt19937& rng, const CPLocSystem3D& truth, int n, int fullPoints) {
    std::uniform_int_distribution<int> mode(0, 3);
    const AiPoint3D spread[3] = {AiPoint3D(-6, -3, 1), AiPoint3D(7, -2, -2), AiPoint3D(0.5, 5, 3)};
    std::vector<CPFitPoint> points;
    for (int i = 0; i < n; ++i) {
        // The spread table has three entries, so fullPoints must not exceed 3. Its points do not
        // lie on one line, which is what lets the full points alone fix every turn.
        AiPoint3D local = i < fullPoints ? cpVecAdd(spread[i], randomPoint(rng, 0.5)) : randomPoint(rng, 10.0);
        // Targets come from the true system itself, so the best possible residual is zero apart
        // from rounding, whatever the mode.
        points.push_back(fitPoint(local, cpLocalToGlobal(local, truth), i < fullPoints ? 0 : mode(rng)));
    }
    return points;
}

// Only origin and dirY are set; dirZ keeps its default (0, 0, 1). The heading turns dirY in the
// horizontal plane, so the system is orthonormal without further work: a heading of pi gives dirY
// (-1, 0, 0) and X (0, 1, 0).
CPLocSystem3D uprightSystem(std::mt19937& rng) {
    CPLocSystem3D s;
    s.origin = randomPoint(rng, 100.0);
    double heading = std::uniform_real_distribution<double>(-kCpPi, kCpPi)(rng);
    s.dirY = AiPoint3D(std::cos(heading), std::sin(heading), 0.0);
    return s;
}

} // namespace

// The seed is fixed, so a failing trial named by the trace can be repeated. Counts start at 3, the
// fewest points the free fit accepts, and all of these are then full points.
TEST(CpFit, RecoversKnownSystemsFromExactTargets) {
    std::mt19937 rng(27102);
    const int counts[] = {3, 4, 5, 8, 20, 60, 200};
    for (int n : counts) {
        for (int trial = 0; trial < 20; ++trial) {
            SCOPED_TRACE(testing::Message() << "n " << n << " trial " << trial);
            CPLocSystem3D truth = randomSystem(rng);
            CPLocSystem3D s = perturbed(rng, truth, 1.0, 20 * kDeg);
            std::vector<CPFitPoint> points = exactPoints(rng, truth, n, 3);
            // X is not stored in the system, so it is derived from the disturbed axes before the
            // fit, which then updates it along with them.
            AiPoint3D dirX = cpSystemDirX(s);
            double maxDist = -1, meanDist = -1;
            int worst = -1;
            int steps = s.fitToPoints(dirX, n, points.data(), 10, maxDist, meanDist, worst, kCpFitTolerance);
            EXPECT_GE(steps, 1);
            EXPECT_LT(steps, 10); // stopped by the tolerance test
            EXPECT_LT(maxDist, 1e-10);
            EXPECT_LE(meanDist, maxDist);
            expectSystemNear(s, truth, 1e-9);
            expectPointNear(dirX, cpSystemDirX(truth), 1e-9);
        }
    }
}

TEST(CpFit, FixedZRecoversATurnAboutTheVertical) {
    std::mt19937 rng(27103);
    const int counts[] = {2, 3, 10, 200};
    for (int n : counts) {
        for (int trial = 0; trial < 20; ++trial) {
            SCOPED_TRACE(testing::Message() << "n " << n << " trial " << trial);
            CPLocSystem3D truth = uprightSystem(rng);
            CPLocSystem3D s = truth;
            double turn = std::uniform_real_distribution<double>(-20 * kDeg, 20 * kDeg)(rng);
            // Only dirY is turned, and about the global vertical, so the start stays upright. The
            // truth is then reachable by a shift and one turn, the only motions the fixed-Z fit
            // can make; two full points are enough for that.
            s.dirY = cpVecRotateAboutAxis(truth.dirY, AiPoint3D(0, 0, 1), turn);
            cpVecAddTo(s.origin, randomPoint(rng, 0.5));
            std::vector<CPFitPoint> points = exactPoints(rng, truth, n, 2);
            AiPoint3D dirX = cpSystemDirX(s);
            double maxDist = -1, meanDist = -1;
            int worst = -1;
            int steps = s.fitToPointsFixedZ(dirX, n, points.data(), 10, maxDist, meanDist, worst, kCpFitTolerance);
            EXPECT_GE(steps, 1);
            EXPECT_LT(steps, 10);
            EXPECT_LT(maxDist, 1e-10);
            expectSystemNear(s, truth, 1e-9);
            expectPointNear(dirX, cpSystemDirX(truth), 1e-9);
        }
    }
}

// Each case lacks the information for a unique answer. Points on the local x axis say nothing
// about a turn around it, x-only points leave the shifts in y and z open, and zero weights or mode
// 4 leave no equations. Two points are too few for the free fit.
TEST(CpFit, UndeterminedOrDegenerateInputs) {
    struct Case {
        const char* what;
        std::vector<CPFitPoint> points;
        int fit;
        int fitFixedZ;
    };
    auto pts = [](std::initializer_list<AiPoint3D> locals, int mode, double weight) {
        std::vector<CPFitPoint> v;
        for (const AiPoint3D& l : locals) {
            // Each target is the local point moved by (0.01, 0.02, 0.03), so there is a residual
            // to remove and a step that went through would visibly move the system.
            CPFitPoint p = fitPoint(l, cpVecAdd(l, AiPoint3D(0.01, 0.02, 0.03)), mode);
            p.weight = AiPoint3D(weight, weight, weight);
            v.push_back(p);
        }
        return v;
    };
    const AiPoint3D onX[] = {AiPoint3D(0, 0, 0), AiPoint3D(1, 0, 0), AiPoint3D(5, 0, 0)};
    const AiPoint3D general[] = {AiPoint3D(0, 0, 0), AiPoint3D(3, 0, 1), AiPoint3D(0, 2, -1)};
    // A 0 in the last column means the fixed-Z fit is not run for that case, since only negative
    // expectations are checked below; it does not state a step count.
    Case cases[] = {
        {"collinear on the local x axis", pts({onX[0], onX[1], onX[2]}, 0, 1.0), CPFit_Singular, 0},
        {"x-only points", pts({general[0], general[1], general[2]}, 1, 1.0), CPFit_Singular, CPFit_Singular},
        {"all weights zero", pts({general[0], general[1], general[2]}, 0, 0.0), CPFit_Singular, CPFit_Singular},
        {"all modes none", pts({general[0], general[1], general[2]}, 4, 1.0), CPFit_Singular, CPFit_Singular},
        {"two points", pts({general[0], general[1]}, 0, 1.0), CPFit_TooFewPoints, 0},
        {"one point", pts({general[0]}, 0, 1.0), CPFit_TooFewPoints, CPFit_TooFewPoints},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        int n = static_cast<int>(c.points.size());
        CPLocSystem3D s;
        AiPoint3D dirX(1, 0, 0);
        double maxDist = 5, meanDist = 6;
        int worst = 7;
        EXPECT_EQ(s.fitToPoints(dirX, n, c.points.data(), 10, maxDist, meanDist, worst, kCpFitTolerance), c.fit);
        // Error codes are negative while step counts are zero or more, so the sign alone tells a
        // failure. On failure the outputs must keep the values preset above.
        if (c.fit < 0) {
            expectSystemNear(s, CPLocSystem3D(), 0); // the failing (first) step changed nothing
            expectPointNear(dirX, AiPoint3D(1, 0, 0), 0);
            EXPECT_EQ(maxDist, 5);
            EXPECT_EQ(worst, 7);
        }
        if (c.fitFixedZ < 0) {
            CPLocSystem3D f;
            EXPECT_EQ(f.fitToPointsFixedZ(dirX, n, c.points.data(), 10, maxDist, meanDist, worst, kCpFitTolerance),
                      c.fitFixedZ);
            expectSystemNear(f, CPLocSystem3D(), 0);
        }
    }
}

// Zero and negative loop limits both return 0 steps, even though the points are solvable. Callers
// then find their own preset values in the distances and the worst index, so a result of 0 must
// not be read as a measured fit.
TEST(CpFit, NoStepAllowedWritesNothing) {
    std::vector<CPFitPoint> points = {fitPoint(AiPoint3D(0, 0, 0), AiPoint3D(1, 0, 0), 0),
                                      fitPoint(AiPoint3D(1, 0, 0), AiPoint3D(2, 0, 0), 0),
                                      fitPoint(AiPoint3D(0, 1, 0), AiPoint3D(1, 1, 0), 0)};
    for (int maxLoops : {0, -3}) {
        CPLocSystem3D s;
        AiPoint3D dirX(1, 0, 0);
        double maxDist = 5, meanDist = 6;
        int worst = 7;
        EXPECT_EQ(s.fitToPoints(dirX, 3, points.data(), maxLoops, maxDist, meanDist, worst, kCpFitTolerance), 0);
        EXPECT_EQ(s.fitToPointsFixedZ(dirX, 3, points.data(), maxLoops, maxDist, meanDist, worst, kCpFitTolerance), 0);
        expectSystemNear(s, CPLocSystem3D(), 0);
        EXPECT_EQ(maxDist, 5);
        EXPECT_EQ(meanDist, 6);
        EXPECT_EQ(worst, 7);
    }
}

TEST(CpFit, ZeroResidualsLeaveTheWorstIndexAlone) {
    // The identity system with targets equal to the locals: every residual is exactly 0.
    std::vector<CPFitPoint> points = {
        fitPoint(AiPoint3D(0, 0, 0), AiPoint3D(0, 0, 0), 0), fitPoint(AiPoint3D(2, 0, 0), AiPoint3D(2, 0, 0), 1),
        fitPoint(AiPoint3D(0, 3, 0), AiPoint3D(0, 3, 0), 0), fitPoint(AiPoint3D(0, 0, 4), AiPoint3D(0, 0, 4), 0)};
    CPLocSystem3D s;
    AiPoint3D dirX(1, 0, 0);
    double maxDist = 5, meanDist = 6;
    int worst = 77;
    // One step is made and the tolerance ends the loop there. Both distances are overwritten with
    // 0, but no point is worse than another, so the preset index 77 survives.
    EXPECT_EQ(s.fitToPoints(dirX, 4, points.data(), 10, maxDist, meanDist, worst, kCpFitTolerance), 1);
    EXPECT_EQ(maxDist, 0.0);
    EXPECT_EQ(meanDist, 0.0);
    EXPECT_EQ(worst, 77);
}

TEST(CpFit, ResidualsByModeAndTheWorstPoint) {
    // Targets that no rigid motion meets: one point sits 0.1 off in y; the x-only point 0.3 off in y (unused).
    std::vector<CPFitPoint> points = {
        fitPoint(AiPoint3D(0, 0, 0), AiPoint3D(0, 0, 0), 0),   fitPoint(AiPoint3D(4, 0, 0), AiPoint3D(4, 0, 0), 0),
        fitPoint(AiPoint3D(0, 4, 0), AiPoint3D(0, 4, 0), 0),   fitPoint(AiPoint3D(0, 0, 4), AiPoint3D(0, 0.1, 4), 0),
        fitPoint(AiPoint3D(1, 1, 1), AiPoint3D(1, 1.3, 1), 1), fitPoint(AiPoint3D(2, 2, 2), AiPoint3D(9, 9, 9), 4)};
    CPLocSystem3D s;
    AiPoint3D dirX(1, 0, 0);
    double maxDist = -1, meanDist = -1;
    int worst = -1;
    int steps = s.fitToPoints(dirX, 6, points.data(), 10, maxDist, meanDist, worst, kCpFitTolerance);
    EXPECT_GE(steps, 1);
    // Mode 0 counts the whole distance, mode 1 the x difference only, mode 4 nothing.
    double residuals[6];
    // The expected residuals are rebuilt from the fitted system, so this checks that the reported
    // distances belong to the final position and not to the one before the last step.
    for (int i = 0; i < 4; ++i)
        residuals[i] = cpDistance(cpLocalToGlobal(points[i].local, s), points[i].target);
    residuals[4] = std::fabs(cpLocalToGlobal(points[4].local, s).x - points[4].target.x);
    residuals[5] = 0.0;
    int expectedWorst = 0;
    double sum = 0;
    for (int i = 0; i < 6; ++i) {
        sum += residuals[i];
        // The strict comparison keeps the lowest index when residuals are equal.
        if (residuals[i] > residuals[expectedWorst])
            expectedWorst = i;
    }
    EXPECT_EQ(worst, expectedWorst);
    EXPECT_NEAR(maxDist, residuals[expectedWorst], 1e-12);
    // Guards the test itself: the 0.1 offset in y cannot be fitted away, so a maximum near zero
    // would mean the residuals were not really measured.
    EXPECT_GT(maxDist, 0.01);
    EXPECT_NEAR(meanDist, sum / 6, 1e-12); // every point counts in the mean, also the mode-4 point
}

// A whole step must equal solving followed by applying the solution, bit for bit, hence the zero
// tolerances. Both paths start from identical copies, so a difference can only come from the split
// itself.
TEST(CpFit, SolveAndTurnsCallableApart) {
    std::mt19937 rng(27104);
    CPLocSystem3D truth = randomSystem(rng);
    CPLocSystem3D start = perturbed(rng, truth, 0.05, 5 * kDeg);
    std::vector<CPFitPoint> points = exactPoints(rng, truth, 12, 3);

    CPLocSystem3D whole = start;
    AiPoint3D wholeX = cpSystemDirX(start);
    double c1[6];
    ASSERT_EQ(whole.fitStep(wholeX, whole.dirY, whole.dirZ, 12, points.data(), c1), 0);

    CPLocSystem3D apart = start;
    AiPoint3D apartX = cpSystemDirX(start);
    double c2[6];
    ASSERT_EQ(apart.fitStepSolve(apartX, apart.dirY, apart.dirZ, 12, points.data(), c2), 0);
    expectSystemNear(apart, start, 0); // solving alone changes nothing
    // Origin and all three directions are updated from the six solved values. X is passed apart
    // because the system does not hold it.
    cpApplyFitTurns(apart.origin, apartX, apart.dirY, apart.dirZ, c2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(c1[i], c2[i]);
    expectSystemNear(apart, whole, 0);
    expectPointNear(apartX, wholeX, 0);

    // This system has nothing to do with the points' true one, so the step is not expected to fit
    // well. Only the agreement of the two paths counts, with four unknowns in place of six.
    CPLocSystem3D upright = uprightSystem(rng);
    double c4[4];
    AiPoint3D uX = cpSystemDirX(upright);
    ASSERT_EQ(upright.fitStepFixedZSolve(uX, upright.dirY, 12, points.data(), c4), 0);
    CPLocSystem3D stepped = upright;
    AiPoint3D sX = uX;
    double c4b[4];
    ASSERT_EQ(stepped.fitStepFixedZ(sX, stepped.dirY, 12, points.data(), c4b), 0);
    // The solution is applied to the original while the copy has taken the whole step, so the
    // comparison below covers c4b only through its effect on the system.
    cpApplyFitTurnsFixedZ(upright.origin, uX, upright.dirY, c4);
    expectSystemNear(upright, stepped, 0);
    expectPointNear(stepped.dirZ, AiPoint3D(0, 0, 1), 0); // the step leaves dirZ alone
}
