/*
 * Finds the rigid pose that lays reference points onto their targets by weighted least squares and
 * writes a readable account of the result. conductFit drives it: it refuses non-finite or badly
 * spread points, takes a rough pose from coarseStart, lets fitSystem refine that through
 * limitFitResult, and then appends displacements and fit quality to the report. Gauss-Newton steps
 * need a start near the solution, so the coarse search has to come first. The pose is refined in a
 * copy and reaches the caller after convergence, while the report and maxDisp can change even when
 * the fit fails.
 */
#include "model/hr_fit.h"

#include "model/castyardlog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr double kDegreesPerRadian = 180.0 / kCpPi;

AiPoint3D imageOf(const AiPoint3D& origin, const AiPoint3D& l, const AiPoint3D& x, const AiPoint3D& y,
                  const AiPoint3D& z) {
    return origin + x * l.x + y * l.y + z * l.z;
}

// A coordinate at or below the threshold is left out of distances and report lines.
// fitErrorSquareSum does not ask this: it multiplies by the raw weight, so a tiny weight still
// adds its share there.
bool isUsed(double weight) {
    return weight > kCpMinFitWeight;
}

bool isFinitePoint(const AiPoint3D& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// ---- conductFit phases -----------------------------------------------------------------------------------------

// A non-number compares false everywhere: the spread checks, the best-error search and the stop test would all let
// it through to a "converged" system of non-numbers.
bool checkFinite(const HRSetOutList& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        const HRSetOutItem& item = list[i];
        if (!isFinitePoint(item.RefPos) || !isFinitePoint(item.TargetPos) ||
            !isFinitePoint(AiPoint3D(item.WeightX, item.WeightY, item.WeightZ))) {
            cyLog("conductFit: control-point %s%s (index %d) holds a value that is not a finite number",
                  item.SegName.text(), item.CpName.text(), static_cast<int>(i));
            return false;
        }
    }
    return true;
}

// Judges the reference positions alone; targets and weights play no part. Three points off a
// common line are the least that fix a rotation in space. The distance from p0 is tested before
// the line, so that d below has a length to normalise.
bool checkSpread(const HRSetOutList& list, AIString& report) {
    int n = static_cast<int>(list.size());
    if (n < kHRFitMinPoints) {
        report.appendFormat("Number of fitting-points(%d) < 3, cannot fit propperly", n);
        return false;
    }
    const AiPoint3D& p0 = list[0].RefPos;
    double farthest = 0.0;
    AiPoint3D far = p0;
    for (int i = 1; i < n; ++i) {
        double d = cpDistance(p0, list[static_cast<size_t>(i)].RefPos);
        if (d > farthest) {
            farthest = d;
            far = list[static_cast<size_t>(i)].RefPos;
        }
    }
    if (farthest < kHRFitMinSpread) {
        report.appendFormat("All fitting points are within %lg [m], please select more significant nodes!",
                            kHRFitMinSpread);
        return false;
    }
    AiPoint3D d = cpVecSub(far, p0);
    cpVecNormalize(d);
    double fromLine = 0.0;
    for (const HRSetOutItem& item : list) {
        AiPoint3D v = cpVecSub(item.RefPos, p0);
        // Taking the share along d out of v leaves the part perpendicular to the line. For d = (1,
        // 0, 0) and v = (2, 0.06, 0.08) that is (0, 0.06, 0.08), a distance of 0.1 m, which
        // passes.
        double dist = cpVecLength(cpVecAddScaled(v, d, -cpVecDot(v, d)));
        if (dist > fromLine)
            fromLine = dist;
    }
    if (fromLine < kHRFitMinSpread) {
        report.appendFormat("All fitting points are within a straight line, less than %lg [m] distance to line, "
                            "please select more significant nodes!",
                            kHRFitMinSpread);
        return false;
    }
    return true;
}

// The best of the identity and the 24 axis-aligned poses, each placed so that the first point meets its target.
CPLocSystem3D coarseStart(const std::vector<HRFitPoint>& pts) {
    int n = static_cast<int>(pts.size());
    CPLocSystem3D best;
    double bestError = fitErrorSquareSum(pts.data(), n, best);
    cyLog("conductFit: iniError %lf", bestError);
    static const AiPoint3D dirs[6] = {AiPoint3D(1, 0, 0),  AiPoint3D(0, 1, 0), AiPoint3D(-1, 0, 0),
                                      AiPoint3D(0, -1, 0), AiPoint3D(0, 0, 1), AiPoint3D(0, 0, -1)};
    for (int iCoarse = 0; iCoarse < 6; ++iCoarse) {
        const AiPoint3D& a = dirs[iCoarse];
        // b has to be perpendicular to a: z serves the four directions in the xy plane, x the two
        // along z. Each pair below then has dirY x dirZ = a. For a = (1, 0, 0) and b = (0, 0, 1),
        // c is (0, 1, 0) and the first pair (c, b) gives c x b = a. That makes 6 * 4 = 24
        // right-handed poses.
        AiPoint3D b = iCoarse < 4 ? AiPoint3D(0, 0, 1) : AiPoint3D(1, 0, 0);
        AiPoint3D c = cpVecCross(b, a);
        const AiPoint3D turnsY[4] = {c, b, cpVecNegate(c), cpVecNegate(b)};
        const AiPoint3D turnsZ[4] = {b, cpVecNegate(c), cpVecNegate(b), c};
        for (int iTurn = 0; iTurn < 4; ++iTurn) {
            CPLocSystem3D trial;
            trial.dirY = turnsY[iTurn];
            trial.dirZ = turnsZ[iTurn];
            AiPoint3D x = cpVecCross(trial.dirY, trial.dirZ);
            // With a zero origin imageOf gives the turned first point; the difference to its
            // target is the origin that makes the two meet, so the other points decide between the
            // turns.
            trial.origin = cpVecSub(pts[0].target, imageOf(AiPoint3D(), pts[0].local, x, trial.dirY, trial.dirZ));
            double error = fitErrorSquareSum(pts.data(), n, trial);
            if (error < bestError) {
                bestError = error;
                best = trial;
                cyLog("conductFitMouldSystem: less error %lf with iCoarse %d iTurn %d", error, iCoarse, iTurn);
            }
        }
    }
    return best;
}

// Lists target against reference before any fitting. maxDisp[0..2] are compared with what the
// caller left in them, so they must hold numbers on entry and can gather maxima over several
// calls; maxDisp[3] is overwritten.
void reportDisplacements(const HRSetOutList& list, AIString& report, double maxDisp[4]) {
    report.append("\nChecking the control-points on (Target-AsCast):\n");
    double sum = 0.0, largest = 0.0;
    int count = 0;
    const HRSetOutItem* largestItem = nullptr;
    static const char* const labels[3] = {"Dx %.5lf ", "Dy %.5lf ", "Dz %.5lf "};
    for (const HRSetOutItem& item : list) {
        AiPoint3D e = cpVecAbsDiff(item.TargetPos, item.RefPos);
        const double comps[3] = {e.x, e.y, e.z};
        const double weights[3] = {item.WeightX, item.WeightY, item.WeightZ};
        char line[128]; // three "Dx %.5lf " of displacements below 1e90: a longer one is cut
        int used = 0;
        for (int k = 0; k < 3; ++k) {
            if (!isUsed(weights[k]))
                continue;
            int n = std::snprintf(line + used, sizeof(line) - static_cast<size_t>(used), labels[k], comps[k]);
            // snprintf returns the length it wanted, which may exceed the room left, or a negative
            // value on error. The clamp keeps used between 0 and 127, so the next write starts
            // inside line with a size of at least 1.
            used = std::min(used + std::max(n, 0), static_cast<int>(sizeof(line)) - 1);
            if (comps[k] > maxDisp[k])
                maxDisp[k] = comps[k];
            sum += comps[k];
            ++count;
            if (comps[k] > largest) {
                largest = comps[k];
                largestItem = &item;
            }
        }
        if (used > 0) {
            report.append(line, used);
            // The display name is the segment name followed directly by the point name.
            report.append(" of ItemName '");
            report.append(item.SegName);
            report.append(item.CpName);
            report.append("'\n");
        }
    }
    // The mean runs over coordinates, not points: one point with x and y in use and differences of
    // 0.002 and 0.004 gives 0.006 / 2 = 0.003. With a count of 0 nothing is divided.
    double mean = count > 1 ? sum / count : sum;
    maxDisp[3] = mean;
    report.appendFormat("Component displacement: max %lg, mean %lg\n", largest, mean);
    report.append("max at control-point: ");
    if (largestItem) {
        report.append(largestItem->SegName);
        report.append(largestItem->CpName);
    } else {
        report.append("No error found");
    }
    report.append("\n\n");
}

void reportSystem(const CPLocSystem3D& sys, const AiPoint3D& x, int steps, double maxDist, double meanDist,
                  AIString& report) {
    report.append("Statistics for fitting to conj. segment:\n");
    report.appendFormat("Max fit loops %d/%d\n", steps, kHRFitStepLimit);
    report.append("System displacement ");
    report.appendFormat("Dx %.5lf Dy %.5lf Dz %.5lf \n", sys.origin.x, sys.origin.y, sys.origin.z);
    report.append("System angular error [degree]");
    // The diagonal component of an axis is the cosine of its angle to the coordinate axis of the
    // same name. A pure turn of 1 degree about x therefore reads ex 0, ey 1, ez 1.
    report.appendFormat(" ex %.5lf ey %.5lf ez %.5lf \n", cpAcos(x.x) * kDegreesPerRadian,
                        cpAcos(sys.dirY.y) * kDegreesPerRadian, cpAcos(sys.dirZ.z) * kDegreesPerRadian);
    report.appendFormat("Error of fitting system [m]: max %lg, mean %lg\n", maxDist, meanDist);
    report.append("(Measure of deformation)\n");
}

} // namespace

double fitErrorSquareSum(const HRFitPoint* points, int n, const CPLocSystem3D& sys) {
    AiPoint3D x = cpVecCross(sys.dirY, sys.dirZ);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        AiPoint3D d = cpVecSub(points[i].target, imageOf(sys.origin, points[i].local, x, sys.dirY, sys.dirZ));
        sum += points[i].weight.x * d.x * d.x + points[i].weight.y * d.y * d.y + points[i].weight.z * d.z * d.z;
    }
    return sum;
}

int limitFitResult(AiPoint3D& origin, AiPoint3D& dirX, AiPoint3D& dirY, AiPoint3D& dirZ, int n,
                   const HRFitPoint* points, double* corrections, int stepIndex) {
    CPLocSystem3D at;
    at.origin = origin;
    double p[6];
    int result = at.fitStepSolve(dirX, dirY, dirZ, n, points, p);
    if (result != 0)
        return result;
    // stepIndex counts from 0, so the first damped step is index 11, the twelfth. Damping comes
    // before the turn limit: 25 degrees become 17.5 and then stay under the 20 allowed.
    if (stepIndex > kHRFitDampAfterStep)
        for (double& v : p)
            v *= kHRFitDamping;
    double turn = std::max(std::fabs(p[3]), std::max(std::fabs(p[4]), std::fabs(p[5])));
    if (turn >= kHRFitMaxTurn) {
        // All six corrections shrink by one factor, which keeps shift and turn in proportion: 40
        // degrees with a shift of 0.2 m become 20 degrees with 0.1 m.
        double f = kHRFitMaxTurn / turn;
        for (double& v : p)
            v *= f;
        cyLog("limitFitResult: limit to %lg Degree (original %lg Degree)", kHRFitMaxTurn * kDegreesPerRadian,
              turn * kDegreesPerRadian);
    }
    cpApplyFitTurns(origin, dirX, dirY, dirZ, p);
    // These are the corrections as applied, damped and limited; fitSystem's stop test works on
    // them.
    if (corrections)
        for (int i = 0; i < 6; ++i)
            corrections[i] = p[i];
    return 0;
}

// Each step changes the pose in place, and steps made before an error are not taken back, so a
// caller that needs its old pose has to pass a copy.
int fitSystem(AiPoint3D& origin, AiPoint3D& dirX, AiPoint3D& dirY, AiPoint3D& dirZ, int n, const HRFitPoint* points,
              int stepLimit, double& maxDist, double& meanDist, int& worstIndex, double tolerance, bool* converged) {
    if (converged)
        *converged = false;
    if (n < kHRFitMinPoints)
        return CPFit_TooFewPoints;
    if (stepLimit <= 0)
        return 0;
    double previous = 0.0;
    for (int k = 0; k < stepLimit; ++k) {
        double c[6];
        int result = limitFitResult(origin, dirX, dirY, dirZ, n, points, c, k);
        if (result != 0)
            return result;
        double sum = 0.0, largest = 0.0, criterion = 0.0;
        for (int i = 0; i < n; ++i) {
            const HRFitPoint& p = points[i];
            AiPoint3D d = cpVecSub(imageOf(origin, p.local, dirX, dirY, dirZ), p.target);
            double r = 0.0;
            // The straight distance has a meaning only with all three coordinates in use.
            // Otherwise the largest used difference counts: 0.004 for d = (0.003, 0.004, 0.1) with
            // z unused. A point without used weights yields 0 but still counts in n for the mean.
            if (isUsed(p.weight.x) && isUsed(p.weight.y) && isUsed(p.weight.z)) {
                r = cpVecLength(d);
            } else {
                if (isUsed(p.weight.x))
                    r = std::max(r, std::fabs(d.x));
                if (isUsed(p.weight.y))
                    r = std::max(r, std::fabs(d.y));
                if (isUsed(p.weight.z))
                    r = std::max(r, std::fabs(d.z));
            }
            // Tested beside r because it can fail alone: a non-number in an unused coordinate
            // stays one when multiplied by weight 0, and the square of a large finite difference
            // can overflow.
            const double weighted = p.weight.x * d.x * d.x + p.weight.y * d.y * d.y + p.weight.z * d.z * d.z;
            if (!std::isfinite(r) || !std::isfinite(weighted)) {
                cyLog("fitSystem: loop %d residual of point %d is not finite", k, i);
                return HRFit_NotFinite;
            }
            sum += r;
            if (r > largest) {
                largest = r;
                worstIndex = i;
            }
            criterion += weighted;
        }
        meanDist = sum / n;
        maxDist = largest;
        double delta = criterion - previous;
        previous = criterion;
        bool moving = false;
        for (int i = 0; i < 6; ++i)
            if (std::fabs(c[i]) > tolerance)
                moving = true;
        cyLog("fitSystem: loop %d limit %lg distMax %.2le krit %.2le (delta %.2le) SystemChange: Index 0\t%.2le\t"
              "Index 1\t%.2le\tIndex 2\t%.2le\tIndex 3\t%.2le\tIndex 4\t%.2le\tIndex 5\t%.2le\t",
              k, tolerance, largest, criterion, delta, c[0], c[1], c[2], c[3], c[4], c[5]);
        // The fit ends when the points meet their targets or when no correction exceeds the
        // tolerance. The second is the usual end for measured points, whose residuals do not
        // vanish under a rigid pose.
        if (largest < tolerance || !moving) {
            if (converged)
                *converged = true;
            return k + 1;
        }
    }
    // A stop in the last step returns the same number; converged tells the two apart.
    return stepLimit;
}

bool conductFit(const HRSetOutList& list, CPLocSystem3D& sys, AIString& report, double maxDisp[4]) {
    if (!checkFinite(list)) {
        report.append("conductFit: Unknown inconvenience!");
        return false;
    }
    if (!checkSpread(list, report))
        return false;
    std::vector<HRFitPoint> pts(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        pts[i].local = list[i].RefPos;
        pts[i].target = list[i].TargetPos;
        pts[i].weight.set(list[i].WeightX, list[i].WeightY, list[i].WeightZ);
        pts[i].mode = CPFitPointMode_XYZ;
    }
    CPLocSystem3D fit = coarseStart(pts);
    AiPoint3D x = cpVecCross(fit.dirY, fit.dirZ);
    double maxDist = 0.0, meanDist = 0.0;
    int worst = 0;
    bool converged = false;
    int n = static_cast<int>(pts.size());
    int steps = fitSystem(fit.origin, x, fit.dirY, fit.dirZ, n, pts.data(), kHRFitStepLimit, maxDist, meanDist, worst,
                          kHRFitTolerance, &converged);
    cyLog("conductFit: maxLoops %d/%d maxDist %lg meanDist %lg indexMost %d", steps, kHRFitStepLimit, maxDist, meanDist,
          worst);
    // The report's lines at once: a growing text would be copied many times.
    report.reserve(report.getLength() + 1024 + 160 * n);
    report.append("All displacement data is given in local system co-ordinates dimension [m]!\n\n");
    report.appendFormat("conductFit: maxLoops %d/%d maxDist %lg meanDist %lg indexMost %d\n", steps, kHRFitStepLimit,
                        maxDist, meanDist, worst);
    // Also runs when the steps ran out, so the user sees which points are off before the refusal
    // is added.
    if (steps > 0) {
        reportDisplacements(list, report, maxDisp);
        reportSystem(fit, x, steps, maxDist, meanDist, report);
    }
    if (steps == CPFit_Singular) {
        report.append("conductFit: Singularity, Fit system is weak defined. You must add more significant positions!");
        return false;
    }
    if (steps == CPFit_TooFewPoints) {
        report.append("conductFit: not enough points to conduct a fit");
        return false;
    }
    if (steps <= 0) {
        report.append("conductFit: Unknown inconvenience!");
        return false;
    }
    // A stop in the last allowed step is a converged fit; only running out of steps is not.
    if (!converged) {
        report.append("conductFit: fitting did not converge! See info. Bad selected control points?");
        report.append("conductFit: Unknown inconvenience!");
        return false;
    }
    sys = fit;
    return true;
}
