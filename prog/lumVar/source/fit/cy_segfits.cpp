/*
 * Turns control points with a fit mode into fit records and fits a secondary bulkhead to them.
 * cyFitPointCount and cyFitPointToRecords share one numbering of modes, and the first tells how
 * many records the second writes. cyFitBulkhead sizes its array with the one, fills it with the
 * other and runs the fit from the identity. On success it hands out the system and adds a check of
 * ideal against real positions to the cast report; on failure it adds only to the error text.
 */
#include "cy_segfits.h"

#include <vector>

#include "castyardlog.h"
#include "cy_finsegment.h"
#include "cy_report.h"

namespace {

// The order is fixed by fitFailureText: singular system, too few points, anything else.
const char* const kBulkheadFitFailure[] = {
    "fit secondary-bulkhead: Singularity, Fit system is weak defined. You must add more significant "
    "control-points!\n",
    "fit secondary-bulkhead: Not enough points to conduct a fit\n",
    "fit secondary-bulkhead: Unknown inconvenience!\n",
};

const char* fitFailureText(const char* const texts[3], int result) {
    if (result == CPFit_Singular)
        return texts[0];
    if (result == CPFit_TooFewPoints)
        return texts[1];
    return texts[2];
}

struct FitOutcome {
    // The number of loops when 1 or more, otherwise the failure code that fitFailureText turns
    // into words.
    int result = 0;
    double maxDist = 0.0;
    double meanDist = 0.0;
    int worstIndex = 0;
    bool ok() const { return result >= 1; }
};

// From the identity, then made orthonormal (or upright): the fitted system only on success.
FitOutcome runSystemFit(CPLocSystem3D& sys, std::vector<CPFitPoint>& points, bool fixedZ) {
    FitOutcome out;
    CPLocSystem3D fitted;
    // Matches the x axis of the identity start. No start search runs here as it does in
    // cyFitMouldPoints, so the fit relies on ideal and real positions being roughly aligned
    // already.
    AiPoint3D dirX(1.0, 0.0, 0.0);
    const int n = static_cast<int>(points.size());
    out.result = fixedZ ? fitted.fitToPointsFixedZ(dirX, n, points.data(), kCyFitMaxLoops, out.maxDist, out.meanDist,
                                                   out.worstIndex, kCpFitTolerance)
                        : fitted.fitToPoints(dirX, n, points.data(), kCyFitMaxLoops, out.maxDist, out.meanDist,
                                             out.worstIndex, kCpFitTolerance);
    if (out.ok()) {
        if (fixedZ)
            fitted.makeFixedZ();
        else
            fitted.orthonormalize();
        sys = fitted;
    }
    return out;
}

double degreesOf(double radians) {
    return radians * 180.0 / kCpPi;
}

// Angles between the fitted axes and the global ones, in degrees.
AiPoint3D angularError(const CPLocSystem3D& sys) {
    const AiPoint3D dirX = cpSystemDirX(sys);
    // The cosine between a fitted unit axis and its global one is simply that component: a system
    // turned by 90 degrees about z gives (90, 90, 0).
    return AiPoint3D(degreesOf(cpAcos(dirX.x)), degreesOf(cpAcos(sys.dirY.y)), degreesOf(cpAcos(sys.dirZ.z)));
}

void addPrePost(CYCastReport& report, const AIString& name, const AiPoint3D& pre, const AiPoint3D& post) {
    CpPrePost* entry = report.m_cpPrePost.appendNew();
    entry->m_name = name;
    entry->m_pre = pre;
    entry->m_post = post;
}

} // namespace

// Mode 1 and unknown numbers give no record. The counts must agree with the switch in
// cyFitPointToRecords, which loops up to them: too high a count would add records of mode None,
// too low a one would drop an axis.
int cyFitPointCount(int fitMode) {
    switch (fitMode) {
        case 0:
        case 2:
        case 3:
        case 4:
            return 1;
        case 5:
        case 6:
        case 7:
            return 2;
        default:
            return 0;
    }
}

// The caller provides room in out for cyFitPointCount(fitMode) records. A two-axis mode becomes
// two records with the same positions, each fixing one axis: mode 6 gives an X and a Z record.
int cyFitPointToRecords(CPFitPoint* out, int fitMode, const AiPoint3D& local, const AiPoint3D& target,
                        const void* source, const char* name) {
    int modes[2] = {CPFitPointMode_None, CPFitPointMode_None};
    switch (fitMode) {
        case 0:
            modes[0] = CPFitPointMode_XYZ;
            break;
        case 2:
            modes[0] = CPFitPointMode_X;
            break;
        case 3:
            modes[0] = CPFitPointMode_Y;
            break;
        case 4:
            modes[0] = CPFitPointMode_Z;
            break;
        case 5:
            modes[0] = CPFitPointMode_X;
            modes[1] = CPFitPointMode_Y;
            break;
        case 6:
            modes[0] = CPFitPointMode_X;
            modes[1] = CPFitPointMode_Z;
            break;
        case 7:
            modes[0] = CPFitPointMode_Y;
            modes[1] = CPFitPointMode_Z;
            break;
        default:
            break;
    }
    const int count = cyFitPointCount(fitMode);
    for (int i = 0; i < count; ++i) {
        CPFitPoint& p = out[i];
        // Resets the whole record, so nothing of an earlier use of the buffer remains; the weight
        // returns to its default too.
        p = CPFitPoint();
        p.local = local;
        p.target = target;
        p.mode = modes[i];
        // The name takes precedence: when one is given, source is not stored.
        if (name)
            p.name = name;
        else
            p.source = source;
    }
    return count;
}

bool cyFitBulkhead(CPLocSystem3D& sys, CYCastReport& report, AIString& errorText, const CpPosJointBHList& records,
                   bool fixedZ) {
    // Counts fit points, not records, so one record of mode 0 and one of mode 5 make 3 and pass
    // the check for a free fit. The fit itself may still report a singular system.
    int count = 0;
    for (const CpPosJointBH& r : records)
        count += cyFitPointCount(r.m_posRealSkipped);
    if (fixedZ && count < 2) {
        errorText.appendFormat("Fit bulkhead (Fixed Z): Number of fitting-points(%d) < 2, cannot fit propperly", count);
        return false;
    }
    if (!fixedZ && count < 3) {
        errorText.appendFormat("Fit bulkhead: Number of fitting-points(%d) < 3, cannot fit propperly", count);
        return false;
    }
    // Both loops take the same records with the same modes, so made ends exactly at count.
    std::vector<CPFitPoint> points(count);
    int made = 0;
    for (const CpPosJointBH& r : records)
        made += cyFitPointToRecords(&points[made], r.m_posRealSkipped, r.m_posIdeal, r.m_posReal, &r, r.m_name.text());

    CPLocSystem3D fitted;
    const FitOutcome fit = runSystemFit(fitted, points, fixedZ);
    cyLog("Fit bulkhead: maxLoops %d/%d maxDist %lg meanDist %lg indexMost %d", fit.result, kCyFitMaxLoops, fit.maxDist,
          fit.meanDist, fit.worstIndex);
    if (!fit.ok()) {
        errorText.append(fitFailureText(kBulkheadFitFailure, fit.result));
        return false;
    }
    const AiPoint3D angles = angularError(fitted);
    cyLog("System angular error [degree]");
    cyLog("ex %.5lf ey %.5lf ez %.5lf", angles.x, angles.y, angles.z);
    cyLog("Error of fitting conjugate segment to match segement system [m]: max %lg, mean %lg", fit.maxDist,
          fit.meanDist);
    cyLog("(Measure of joint-bulkhead deformation)");
    sys = fitted;

    AIString& text = report.m_texts[0];
    text.append("Checking the control-points error:\n");
    // Measures the distances between the positions as given, without the fitted system, and is
    // therefore a different figure from fit.maxDist.
    double maxDist = 0.0;
    double sum = 0.0;
    int n = 0;
    AIString worst("No error found");
    for (const CpPosJointBH& r : records) {
        // The field holds the fit mode, and 0 means all three axes. Other records are left out,
        // since a full distance would include axes that take no part.
        if (r.m_posRealSkipped != 0)
            continue;
        AIString name("Mould_");
        name.append(r.m_name);
        addPrePost(report, name, r.m_posIdeal, r.m_posReal);
        const double d = cpDistance(r.m_posIdeal, r.m_posReal);
        sum += d;
        ++n;
        if (d > maxDist) {
            maxDist = d;
            worst.clear();
            worst.appendFormat("Name '%s'", r.m_name.text());
        }
    }
    // Without a full record the mean is given as 0, which avoids a division by zero, and the worst
    // point keeps its initial text.
    text.appendFormat("Error: max %lg, mean %lg\n", maxDist, n > 0 ? sum / n : 0.0);
    text.appendFormat("max at control-point: %s\n", worst.text());
    return true;
}
