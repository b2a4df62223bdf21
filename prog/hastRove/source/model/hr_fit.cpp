#include "hr_fit.h"

#include "castyardlog.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kDegreesPerRadian = 180.0 / kCpPi;

AiPoint3D imageOf(const AiPoint3D& origin, const AiPoint3D& l, const AiPoint3D& x, const AiPoint3D& y,
                  const AiPoint3D& z) {
    return origin + x * l.x + y * l.y + z * l.z;
}

bool used(double weight) {
    return weight > kCpMinFitWeight;
}

// ---- conductFit phases -----------------------------------------------------------------------------------------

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
        AiPoint3D b = iCoarse < 4 ? AiPoint3D(0, 0, 1) : AiPoint3D(1, 0, 0);
        AiPoint3D c = cpVecCross(b, a);
        const AiPoint3D turnsY[4] = {c, b, cpVecNegate(c), cpVecNegate(b)};
        const AiPoint3D turnsZ[4] = {b, cpVecNegate(c), cpVecNegate(b), c};
        for (int iTurn = 0; iTurn < 4; ++iTurn) {
            CPLocSystem3D trial;
            trial.dirY = turnsY[iTurn];
            trial.dirZ = turnsZ[iTurn];
            AiPoint3D x = cpVecCross(trial.dirY, trial.dirZ);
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

void reportDisplacements(const HRSetOutList& list, const std::vector<AIString>& names, AIString& report,
                         double maxDisp[4]) {
    report.append("\nChecking the control-points on (Target-AsCast):\n");
    double sum = 0.0, largest = 0.0;
    int count = 0;
    const AIString* largestName = nullptr;
    for (size_t i = 0; i < list.size(); ++i) {
        const HRSetOutItem& item = list[i];
        AiPoint3D e = cpVecAbsDiff(item.TargetPos, item.RefPos);
        const double comps[3] = {e.x, e.y, e.z};
        const double weights[3] = {item.WeightX, item.WeightY, item.WeightZ};
        static const char* const labels[3] = {"Dx %.5lf ", "Dy %.5lf ", "Dz %.5lf "};
        AIString line;
        for (int k = 0; k < 3; ++k) {
            if (!used(weights[k]))
                continue;
            line.appendFormat(labels[k], comps[k]);
            if (comps[k] > maxDisp[k])
                maxDisp[k] = comps[k];
            sum += comps[k];
            ++count;
            if (comps[k] > largest) {
                largest = comps[k];
                largestName = &names[i];
            }
        }
        if (!line.isBlank())
            report.appendFormat("%s of ItemName '%s'\n", line.text(), names[i].text());
    }
    double mean = count > 1 ? sum / count : sum;
    maxDisp[3] = mean;
    report.appendFormat("Component displacement: max %lg, mean %lg\n", largest, mean);
    report.appendFormat("max at control-point: %s\n\n", largestName ? largestName->text() : "No error found");
}

void reportSystem(const CPLocSystem3D& sys, const AiPoint3D& x, int steps, double maxDist, double meanDist,
                  AIString& report) {
    report.append("Statistics for fitting to conj. segment:\n");
    report.appendFormat("Max fit loops %d/%d\n", steps, kHRFitStepLimit);
    report.append("System displacement ");
    report.appendFormat("Dx %.5lf Dy %.5lf Dz %.5lf \n", sys.origin.x, sys.origin.y, sys.origin.z);
    report.append("System angular error [degree]");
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
    if (stepIndex > kHRFitDampAfterStep)
        for (double& v : p)
            v *= kHRFitDamping;
    double turn = std::max(std::fabs(p[3]), std::max(std::fabs(p[4]), std::fabs(p[5])));
    if (turn >= kHRFitMaxTurn) {
        double f = kHRFitMaxTurn / turn;
        for (double& v : p)
            v *= f;
        cyLog("limitFitResult: limit to %lg Degree (original %lg Degree)", kHRFitMaxTurn * kDegreesPerRadian,
              turn * kDegreesPerRadian);
    }
    cpApplyFitTurns(origin, dirX, dirY, dirZ, p);
    if (corrections)
        for (int i = 0; i < 6; ++i)
            corrections[i] = p[i];
    return 0;
}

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
            if (used(p.weight.x) && used(p.weight.y) && used(p.weight.z)) {
                r = cpVecLength(d);
            } else {
                if (used(p.weight.x))
                    r = std::max(r, std::fabs(d.x));
                if (used(p.weight.y))
                    r = std::max(r, std::fabs(d.y));
                if (used(p.weight.z))
                    r = std::max(r, std::fabs(d.z));
            }
            sum += r;
            if (r > largest) {
                largest = r;
                worstIndex = i;
            }
            criterion += p.weight.x * d.x * d.x + p.weight.y * d.y * d.y + p.weight.z * d.z * d.z;
        }
        meanDist = sum / n;
        maxDist = largest;
        double delta = criterion - previous;
        previous = criterion;
        AIString changes;
        bool moving = false;
        for (int i = 0; i < 6; ++i) {
            changes.appendFormat("Index %d\t%.2le\t", i, c[i]);
            if (std::fabs(c[i]) > tolerance)
                moving = true;
        }
        cyLog("fitSystem: loop %d limit %lg distMax %.2le krit %.2le (delta %.2le) SystemChange: %s", k, tolerance,
              largest, criterion, delta, changes.text());
        if (largest < tolerance || !moving) {
            if (converged)
                *converged = true;
            return k + 1;
        }
    }
    return stepLimit;
}

bool conductFit(const HRSetOutList& list, CPLocSystem3D& sys, AIString& report, double maxDisp[4]) {
    if (!checkSpread(list, report))
        return false;
    std::vector<HRFitPoint> pts(list.size());
    std::vector<AIString> names(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        pts[i].local = list[i].RefPos;
        pts[i].target = list[i].TargetPos;
        pts[i].weight.set(list[i].WeightX, list[i].WeightY, list[i].WeightZ);
        pts[i].mode = CPFitPointMode_XYZ;
        names[i] = list[i].SegName;
        names[i].append(list[i].CpName);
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
    report.append("All displacement data is given in local system co-ordinates dimension [m]!\n\n");
    report.appendFormat("conductFit: maxLoops %d/%d maxDist %lg meanDist %lg indexMost %d\n", steps, kHRFitStepLimit,
                        maxDist, meanDist, worst);
    if (steps > 0) {
        reportDisplacements(list, names, report, maxDisp);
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
