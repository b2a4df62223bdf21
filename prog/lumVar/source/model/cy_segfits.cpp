/*
 * Turns measured control points into fit points, fits a local system to them and derives the
 * as-cast systems of a segment from the result. The fits count their points first, refuse too
 * small a set and then share runSystemFit. The set-out systems (m_sysCastSO, m_sysSOStart,
 * m_sysSOEnd) are input, the as-cast ones (m_sysCastAC, m_sysACStart, m_sysACEnd) output. Control
 * points are carried over after the as-cast systems are placed, because their local coordinates
 * refer to m_sysCastAC. In the two segment fits the report is optional, and a refused or failed
 * fit returns before the segment's systems change.
 */
#include "model/cy_segfits.h"

#include <vector>

#include "model/castyardlog.h"
#include "model/cy_alignment.h"
#include "model/cy_equipment.h"
#include "model/cy_finsegment.h"
#include "model/cy_report.h"
#include "model/cy_segstate.h"
#include "model/cy_setoutgeom.h"

namespace {

// fitFailureText relies on this order: singular first, too few points second, everything else
// third.
const char* const kBulkheadFitFailure[] = {
    ("fit secondary-bulkhead: Singularity, Fit system is weak defined. You must add more significant "
     "control-points!\n"),
    "fit secondary-bulkhead: Not enough points to conduct a fit\n",
    "fit secondary-bulkhead: Unknown inconvenience!\n",
};

// A code that is neither of the two named ones ends in the third text. A success would end there
// too, so callers ask for a text after ok() has answered false.
const char* fitFailureText(const char* const texts[3], int result) {
    if (result == CPFit_Singular)
        return texts[0];
    if (result == CPFit_TooFewPoints)
        return texts[1];
    return texts[2];
}

// Result and quality figures of one fit call. A result of 1 or more means success and is reported
// as the loops used out of kCyFitMaxLoops; zero and below count as failure. The default of 0
// therefore reads as a failed fit.
struct FitOutcome {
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
    // Start direction of the X axis, equal to that of the identity system. What the fit leaves in
    // it is not used afterwards: cpSystemDirX gives the X axis of the finished system.
    AiPoint3D dirX(1.0, 0.0, 0.0);
    const int n = static_cast<int>(points.size());
    out.result = fixedZ ? fitted.fitToPointsFixedZ(dirX, n, points.data(), kCyFitMaxLoops, out.maxDist, out.meanDist,
                                                   out.worstIndex, kCpFitTolerance)
                        : fitted.fitToPoints(dirX, n, points.data(), kCyFitMaxLoops, out.maxDist, out.meanDist,
                                             out.worstIndex, kCpFitTolerance);
    // angularError takes the arc cosine of axis components, which is an angle only for axes of
    // unit length, so the axes are put right before the system is handed out.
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
    // The component of a unit axis along its own global axis is the cosine of the angle between
    // them. A system turned by 0.5 degrees about Z gives ex 0.5, ey 0.5 and ez 0. The sense of the
    // turn is lost, as an arc cosine has no sign.
    const AiPoint3D dirX = cpSystemDirX(sys);
    return AiPoint3D(degreesOf(cpAcos(dirX.x)), degreesOf(cpAcos(sys.dirY.y)), degreesOf(cpAcos(sys.dirZ.z)));
}

void addPrePost(CYCastReport& report, const AIString& name, const AiPoint3D& pre, const AiPoint3D& post) {
    CpPrePost* entry = report.m_cpPrePost.appendNew();
    entry->m_name = name;
    entry->m_pre = pre;
    entry->m_post = post;
}

} // namespace

// Callers size their point vectors with this count and cyFitPointToRecords writes as many records,
// so a new mode needs a case in both switches. With a case here alone, its records would go into
// the fit with CPFitPointMode_None.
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
        // Mode 1 ends here together with unknown values: such a point takes no part in the fit and
        // does not help to reach the minimum count.
        default:
            return 0;
    }
}

int cyFitPointToRecords(CPFitPoint* out, int fitMode, const AiPoint3D& local, const AiPoint3D& target,
                        const void* source, const char* name) {
    // Slots that no case fills stay at None; the loop below reads just the first count entries.
    int modes[2] = {CPFitPointMode_None, CPFitPointMode_None};
    switch (fitMode) {
        // All three axes go into a single record, so a fully measured point counts as one, not
        // three, in the minimum checks. Three such points give a count of 3.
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
        // Two axes become two single-axis records with the same local and target position, so one
        // point in mode 5 adds 2 to the count.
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
        // The slot is reset before it is filled, so nothing from an earlier use of the buffer
        // stays in the fields not set below.
        p = CPFitPoint();
        p.local = local;
        p.target = target;
        p.mode = modes[i];
        // It is either the name or the source, not both. A caller that wants to get back to its
        // record through source, as fitToPreSystem does, must leave the name out.
        if (name)
            p.name = name;
        else
            p.source = source;
    }
    return count;
}

bool cyFitBulkhead(CPLocSystem3D& sys, CYCastReport& report, AIString& errorText, const CpPosJointBHList& records,
                   bool fixedZ) {
    // Counts fit points, not records: a skipped record adds nothing and one with two axes adds
    // two.
    int count = 0;
    for (const CpPosJointBH& r : records)
        count += cyFitPointCount(r.m_posRealSkipped);
    // With Z held fixed the system has fewer ways to turn, so two fit points are accepted where
    // the free fit asks for three. A single record in mode 5 makes two fit points and so passes
    // here, but not in the free case.
    if (fixedZ && count < 2) {
        errorText.appendFormat("Fit bulkhead (Fixed Z): Number of fitting-points(%d) < 2, cannot fit propperly", count);
        return false;
    }
    if (!fixedZ && count < 3) {
        errorText.appendFormat("Fit bulkhead: Number of fitting-points(%d) < 3, cannot fit propperly", count);
        return false;
    }
    // Sized by the same counting rule that fills it, so made ends up equal to count.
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
    // These angles describe the whole turn of the fitted system against the global axes, as the
    // fit started from the identity.
    const AiPoint3D angles = angularError(fitted);
    cyLog("System angular error [degree]");
    cyLog("ex %.5lf ey %.5lf ez %.5lf", angles.x, angles.y, angles.z);
    cyLog("Error of fitting conjugate segment to match segement system [m]: max %lg, mean %lg", fit.maxDist,
          fit.meanDist);
    cyLog("(Measure of joint-bulkhead deformation)");
    sys = fitted;

    // This check compares the ideal and measured positions as they were recorded. It does not use
    // the fitted system, so its figures are not the residuals of the fit, which have gone to the
    // log above.
    AIString& text = report.m_texts[0];
    text.append("Checking the control-points error:\n");
    double maxDist = 0.0;
    double sum = 0.0;
    int n = 0;
    AIString worst("No error found");
    for (const CpPosJointBH& r : records) {
        // The distance below uses all three axes, so just the points measured in full (mode 0) are
        // checked and listed. Points with a skipped axis still took part in the fit.
        if (r.m_posRealSkipped != 0)
            continue;
        AIString name("Mould_");
        name.append(r.m_name);
        addPrePost(report, name, r.m_posIdeal, r.m_posReal);
        const double d = cpDistance(r.m_posIdeal, r.m_posReal);
        sum += d;
        ++n;
        // Strictly larger, so the first of equal errors keeps the name and points without an error
        // leave the text at 'No error found'. Distances 0.002, 0.005 and 0.005 name the second
        // point and give a mean of 0.004.
        if (d > maxDist) {
            maxDist = d;
            worst.clear();
            worst.appendFormat("Name '%s'", r.m_name.text());
        }
    }
    // With no fully measured point n is 0, and the mean is given as 0 instead of dividing by it.
    text.appendFormat("Error: max %lg, mean %lg\n", maxDist, n > 0 ? sum / n : 0.0);
    text.appendFormat("max at control-point: %s\n", worst.text());
    return true;
}

namespace {

// Same order as kBulkheadFitFailure, for fitFailureText. Each text ends in a line break, which
// fitToPreSystem cuts off again for its log line.
const char* const kConjugateFitFailure[] = {
    "Singularity, Fit system is weak defined. You must add more significant displacements!\n",
    "Not enough points to conduct a fit\n",
    "Unknown inconvenience!\n",
};

// Places in the report's texts and parts used by fitToPreSystem. They differ from those of
// fitEndSystem (1 and 2) and from text 0 of cyFitBulkhead, so the fits do not mix their output in
// one report.
enum {
    kFitTextMatchCheck = 3,
    kFitTextConjugate = 4,
    kSlotMatchCast = 3,
    kSlotConjugate = 4,
};

// Largest (named) and mean of a series of errors; a value replaces the largest only when strictly larger.
struct ErrorStats {
    // The given text stays in worst for as long as no error above zero has been added.
    explicit ErrorStats(const char* none) : worst(none) {}
    // On true the old name is already cleared, so the caller has to append the new one to worst at
    // once. The value enters sum and count in either case, otherwise the mean would cover just the
    // record-breaking errors.
    bool add(double d) {
        sum += d;
        ++count;
        if (d <= max)
            return false;
        max = d;
        worst.clear();
        return true;
    }
    double mean() const { return count > 0 ? sum / count : 0.0; }

    double max = 0.0;
    double sum = 0.0;
    int count = 0;
    AIString worst;
};

// subSeg is printed as it comes; callers that loop over sub-segments from zero pass i + 1.
void nameControlPoint(AIString& text, int segIndex, int subSeg, const AIString& name, int segPos) {
    text.appendFormat("Seg %d SubSeg %d CPName '%s' Align '%s'", segIndex, subSeg, name.text(), cyStartEndText(segPos));
}

// The closing statistics of a system fit: component errors of the fit points, loops, the system's offset and
// turn from the identity and the residuals.
void appendFitStatistics(AIString& text, const ErrorStats& components, const char* title, const char* closing,
                         const CPLocSystem3D& sys, const FitOutcome& fit) {
    // The component errors are the offsets between the paired points before the fit, while maxDist
    // and meanDist further down are what remains after it. Comparing the two shows how much of the
    // error the moved system explains.
    text.appendFormat("Component error: max %lg, mean %lg\n", components.max, components.mean());
    text.appendFormat("max at control-point: %s\n\n", components.worst.text());
    text.append(title);
    // The result is printed as a number of loops, which holds only after a successful fit; both
    // callers have returned by then if it failed.
    text.appendFormat("Max fit loops %d/%d\n", fit.result, kCyFitMaxLoops);
    text.append("System error ");
    text.appendFormat("Dx %.5lf Dy %.5lf Dz %.5lf \n", sys.origin.x, sys.origin.y, sys.origin.z);
    const AiPoint3D angles = angularError(sys);
    text.append("System angular error [degree]");
    text.appendFormat(" ex %.5lf ey %.5lf ez %.5lf \n", angles.x, angles.y, angles.z);
    text.appendFormat("Error of fitting conjugate segment to match segement system [m]: max %lg, mean %lg\n",
                      fit.maxDist, fit.meanDist);
    text.append(closing);
}

// |target - local| of each axis the point's mode uses; true when one of them is a new largest.
bool addComponentErrors(ErrorStats& stats, const CPFitPoint& p) {
    const AiPoint3D d = cpVecAbsDiff(p.target, p.local);
    bool worse = false;
    // The add call has to stand to the left of the ||, as it must run for each axis in use. The
    // other way round, a new largest on X would keep Y and Z out of the sum and the count. Offsets
    // of 0.003, 0.001 and 0.004 in XYZ mode add three values, end with a largest of 0.004 and
    // answer true.
    if (p.mode == CPFitPointMode_XYZ || p.mode == CPFitPointMode_X)
        worse = stats.add(d.x) || worse;
    if (p.mode == CPFitPointMode_XYZ || p.mode == CPFitPointMode_Y)
        worse = stats.add(d.y) || worse;
    if (p.mode == CPFitPointMode_XYZ || p.mode == CPFitPointMode_Z)
        worse = stats.add(d.z) || worse;
    return worse;
}

} // namespace

// Fits the points measured on the previous segment, takes the as-cast casting system from that
// fit, moves the far joint with it and then derives the control points that were not measured. Up
// to the last false return the report alone has been written to, so a failed fit leaves the
// segment as it was.
bool FinSegment::fitToPreSystem(CYCastReport* report, const char* name) {
    if (!m_finSegPre) {
        if (report)
            report->m_text.append("Severe error, no preSegment available");
        return false;
    }
    cyLog("fitToPreSystem: segIndex %d  finSegPre->segIndex %d", m_segIndex, m_finSegPre->m_segIndex);

    // The records are only read: the fit points refer to them in place.
    std::vector<const CpPosPreSeg*> records;
    records.reserve(m_cpPosPreSegAll.count() + m_longLineCpPosPreSegAll.m_list.count());
    for (const CpPosPreSeg& r : m_cpPosPreSegAll)
        records.push_back(&r);
    for (const CpPosPreSeg& r : m_longLineCpPosPreSegAll.m_list)
        records.push_back(&r);
    // Points from the segment's own list and from the long-line list count together towards the
    // minimum of three.
    int count = 0;
    for (const CpPosPreSeg* r : records)
        count += cyFitPointCount(r->m_posRealSkipped);
    if (count < 3) {
        if (report)
            report->m_text.appendFormat("Number of fitting-points(%d) < 3, cannot fit propperly", count);
        return false;
    }
    std::vector<CPFitPoint> points(count);
    int made = 0;
    // No name is passed, so that each fit point keeps a pointer to its record; the report loop
    // below casts it back.
    for (const CpPosPreSeg* r : records)
        made += cyFitPointToRecords(&points[made], r->m_posRealSkipped, r->m_pos, r->m_posReal, r);

    CPLocSystem3D fitted;
    const FitOutcome fit = runSystemFit(fitted, points, false);
    cyLog("fitToPreSystem: maxLoops %d/%d maxDist %lg meanDist %lg indexMost %d", fit.result, kCyFitMaxLoops,
          fit.maxDist, fit.meanDist, fit.worstIndex);
    // Both parts are labelled before the result is looked at, so they carry their names in the
    // report of a failed fit too.
    if (report) {
        report->m_parts[kSlotMatchCast].setNameAndType(name, CYGenSegType_Empty);
        report->m_parts[kSlotConjugate].setNameAndType(
            m_finSegPre->m_name.isEmpty() ? "unknown" : m_finSegPre->m_name.text(), CYGenSegType_Conj);
    }
    if (!fit.ok()) {
        const char* failure = fitFailureText(kConjugateFitFailure, fit.result);
        if (report) {
            report->m_texts[kFitTextConjugate].append("Error on fit:\n");
            report->m_text.append(failure);
        }
        AIString line(failure);
        // Drops the line break at the end of the failure text.
        line.cutRight(1);
        cyLog("fitToPreSystem: %s", line.text());
        return false;
    }

    if (report) {
        AIString& matchText = report->m_texts[kFitTextMatchCheck];
        matchText.append("Checking the control-points setting error on the match cast segment:\n");
        ErrorStats setting("No error found");
        for (int i = 0; i < countSub(); ++i)
            for (const ControlPoint3D& cp : sub(i).m_cps) {
                // Points with m_fitTo set have their m_posReal worked out further down, so
                // comparing them here would not show a setting error. Points with a skipped axis
                // are left out because the distance needs all three.
                if (cp.m_posRealSkipped != 0 || cp.m_fitTo != 0)
                    continue;
                if (setting.add(cpDistance(cp.m_posLocal2, cp.m_posReal)))
                    nameControlPoint(setting.worst, m_segIndex, i + 1, cp.m_name, cp.m_segPos);
            }
        matchText.appendFormat("Error: max %lg, mean %lg\n", setting.max, setting.mean());
        matchText.appendFormat("max at control-point: %s\n", setting.worst.text());

        AIString& conjText = report->m_texts[kFitTextConjugate];
        conjText.append("\nChecking the control-points on the conjugate segment (Meas-Pre):\n");
        ErrorStats components("No displacement found");
        CYGenSegData& conjPart = report->m_parts[kSlotConjugate];
        for (const CPFitPoint& p : points) {
            // The cast is valid because the points were made without a name, with the CpPosPreSeg
            // record as their source.
            const CpPosPreSeg& r = *static_cast<const CpPosPreSeg*>(p.source);
            if (addComponentErrors(components, p))
                nameControlPoint(components.worst, r.m_segIndex, r.m_subSeg, r.m_name, r.m_segPos);
            // This runs once for each fit point, not for each record, so a record measured on two
            // axes appears twice, each time with its single-axis mode.
            conjPart.addCp(r.m_name, p.local, p.target, p.mode, 0);
            CpPrePost* entry = report->m_cpPrePost.appendNew();
            entry->m_name.appendFormat("Seg_%d_Sub_%d_%s", r.m_segIndex, r.m_subSeg, r.m_name.text());
            entry->m_pre = p.local;
            entry->m_post = p.target;
        }
        appendFitStatistics(conjText, components, "Statistics for fitting to conjugate segment:\n",
                            "(Measure of conjugate segment deformation)\n", fitted, fit);
    }

    // The relative system between the identity and the fitted one is composed with the set-out
    // casting system. This has to come before the joint and the control points, which are both
    // computed from m_sysCastAC.
    m_sysCastAC = cpComposeSystems(cpRelativeSystem(CPLocSystem3D(), fitted), m_sysCastSO);
    m_sysACStart = m_sysSOStart;
    m_sysACEnd = m_sysSOEnd;
    // Both joints start from their set-out place and just one is moved: the start joint of a
    // BuiltDown segment, the end joint for the other types. It makes the same move as the casting
    // system does from set-out to as-cast.
    CPLocSystem3D& farJoint = m_type == FinSegType_BuiltDown ? m_sysACStart : m_sysACEnd;
    farJoint = cpRebaseSystem(farJoint, m_sysCastSO, m_sysCastAC);

    for (int i = 0; i < countSub(); ++i)
        for (ControlPoint3D& cp : sub(i).m_cps) {
            // With 1 the point keeps its global set-out place and is expressed in the as-cast
            // system; with 2 it keeps its local coordinates and so moves with the segment. With
            // other values the measured position stays. If the fit finds no movement the two
            // systems agree and both cases give m_posLocal2.
            if (cp.m_fitTo == 1)
                cp.m_posReal = cpGlobalToLocal(cpLocalToGlobal(cp.m_posLocal2, m_sysCastSO), m_sysCastAC);
            else if (cp.m_fitTo == 2)
                cp.m_posReal = cp.m_posLocal2;
            // Stands after the derivation, so that m_posReal is also updated for skipped points
            // and for calls without a report.
            if (cp.m_posRealSkipped != 0 || !report)
                continue;
            CpPrePost* entry = report->m_cpPrePost.appendNew();
            entry->m_name.appendFormat("Seg_%d_Sub_%d_%s", m_segIndex, i + 1, cp.m_name.text());
            entry->m_pre = cp.m_posLocal2;
            entry->m_post = cp.m_posReal;
            report->m_parts[kSlotMatchCast].addCp(cp.m_name, cp.m_posLocal2, cp.m_posReal, 0,
                                                  cp.m_jointMarker == CYJointMarker_Joint1);
        }

    if (m_neighbourGap && m_postGapAlignToCastSys) {
        // For BuiltUp and BuiltDown this is the joint that was not moved above. The step comes
        // after the control points, which have to be derived from the casting system as the fit
        // gave it.
        const CPLocSystem3D& matchJoint = m_type == FinSegType_BuiltUp ? m_sysACStart : m_sysACEnd;
        cyRebaseSegSystems(*this, matchJoint.origin, m_sysCastAC.origin, m_sysCastSO.origin);
    }
    // Taken last, so that outlines and joints show the systems after the neighbour-gap step.
    if (report) {
        report->m_parts[kSlotMatchCast].setOutlines(this);
        report->m_parts[kSlotMatchCast].setJointSystems(*this);
    }
    return true;
}

namespace {

// Places in the report's texts and parts used by fitEndSystem: the bulkhead fit and the base
// segment itself.
enum {
    kFitTextSecBulkhead = 1,
    kFitTextBaseSegment = 2,
    kSlotSecBulkhead = 1,
    kSlotBaseSegment = 2,
};

// A joint system moved to the measured origin and turned by the measured angles (degrees).
CPLocSystem3D measuredJoint(const CPLocSystem3D& joint, const AiPoint3D& origin, const AiPoint3D& angles, int type) {
    CPLocSystem3D c = joint;
    c.origin = origin;
    cyRotateSystemByAngles(&c, angles.x, angles.y, angles.z, type);
    return c;
}

// How a base segment is held after casting: the end it was cast from (up: the start joint measured) and the joint
// that BaseFixedType keeps, as a face only or aligned too.
struct BaseHold {
    // Reduces the fixed type to flags. DownAlign sets alignLower, UpAlign sets alignUpper and
    // atUpper, UpFace sets atUpper alone, and any other normalized value sets none, which means
    // the lower joint is held by its face. The two align flags are therefore never set together.
    explicit BaseHold(const FinSegment& seg) {
        const int fixedType = cyBaseFixedTypeNormalize(seg.m_baseFixedType);
        up = seg.m_type == FinSegType_BaseUp;
        alignLower = fixedType == CYBaseFixedType_DownAlign;
        alignUpper = fixedType == CYBaseFixedType_UpAlign;
        atUpper = alignUpper || fixedType == CYBaseFixedType_UpFace;
    }
    bool up;
    bool alignLower;
    bool alignUpper;
    bool atUpper;
};

// Without a secondary bulkhead: the measured end position and rotation place the measured joint, the held joint
// stays and the casting system follows the joint that moved.
void placeBaseByMeasuredEnd(FinSegment& seg, const BaseHold& hold) {
    const CPLocSystem3D& soCast = seg.m_sysCastSO;
    const CPLocSystem3D& soStart = seg.m_sysSOStart;
    const CPLocSystem3D& soEnd = seg.m_sysSOEnd;
    // The measured end position is stored in local coordinates of m_sysCastCC; the joints are
    // global, so it is converted first.
    const AiPoint3D p = cpLocalToGlobal(seg.m_cpPosBaseEndPostCastSeg, seg.m_sysCastCC);
    const AiPoint3D& r = seg.m_cpRotBaseEndPostCastSeg;
    // The held joint is the one opposite the measured start joint, so the measurement can be used
    // directly: the start joint moves, while the end joint and the casting system stay at set-out.
    if (hold.up && hold.atUpper) {
        seg.m_sysCastAC = soCast;
        seg.m_sysACEnd = soEnd;
        seg.m_sysACStart = measuredJoint(soStart, p, r, seg.m_type);
        if (hold.alignUpper)
            cyRebaseSegSystems(seg, soEnd.origin, seg.m_sysACStart.origin, soStart.origin);
    } else if (hold.up) {
        seg.m_sysACStart = soStart;
        // Here the measured joint is the one that has to stay. Its displacement is turned round:
        // the end joint and the casting system make the move that brings the measured joint c back
        // onto soStart. A start joint measured 0.005 too high, without a turn, puts the other two
        // 0.005 lower.
        const CPLocSystem3D c = measuredJoint(soStart, p, r, seg.m_type);
        seg.m_sysACEnd = cpRebaseSystem(soEnd, c, soStart);
        seg.m_sysCastAC = cpRebaseSystem(soCast, c, soStart);
        if (hold.alignLower)
            cyRebaseSegSystems(seg, soStart.origin, seg.m_sysACEnd.origin, soEnd.origin);
    } else if (!hold.atUpper) {
        // Mirror of the first case for a segment cast downwards: the end joint is measured, the
        // start joint is held, and the casting system stays.
        seg.m_sysCastAC = soCast;
        seg.m_sysACStart = soStart;
        seg.m_sysACEnd = measuredJoint(soEnd, p, r, seg.m_type);
        if (hold.alignLower)
            cyRebaseSegSystems(seg, soStart.origin, seg.m_sysACEnd.origin, soEnd.origin);
    } else {
        seg.m_sysACEnd = soEnd;
        // Mirror of the second case: the measured end joint is held, so the start joint and the
        // casting system move by the reverse of the measured displacement.
        const CPLocSystem3D c = measuredJoint(soEnd, p, r, seg.m_type);
        seg.m_sysACStart = cpRebaseSystem(soStart, c, seg.m_sysACEnd);
        seg.m_sysCastAC = cpRebaseSystem(soCast, c, seg.m_sysACEnd);
        if (hold.alignUpper)
            cyRebaseSegSystems(seg, soEnd.origin, seg.m_sysACStart.origin, soStart.origin);
    }
}

// Fit records (cyFitPointCount, a count of records, no unit) a secondary bulkhead needs before it is fitted: with a
// free system, and with the system turning about the fixed Z axis only.
const int kMinBulkheadFitPoints = 3;
const int kMinBulkheadFitPointsFixedZ = 2;

// The secondary bulkhead's measured points fitted onto their ideal positions. False with the reason in the report's
// error text; the bulkhead part and text of the report filled otherwise.
bool fitSecondaryBulkhead(const FinSegment& seg, CYCastReport* report, CPLocSystem3D& fitted) {
    // Any value other than 1 leaves the system free to turn about all axes and asks for three fit
    // points instead of two.
    const bool fixedZ = seg.m_secBHFixedSys == 1;
    int count = 0;
    for (const CpPosJointBH& rec : seg.m_cpPosJointBHAll)
        count += cyFitPointCount(rec.m_posRealSkipped);
    if (fixedZ && count < kMinBulkheadFitPointsFixedZ) {
        if (report)
            report->m_text.appendFormat(
                "Fit secondary-bulkhead (Fixed Z): Number of fitting-points(%d) < %d, cannot fit propperly", count,
                kMinBulkheadFitPointsFixedZ);
        return false;
    }
    if (!fixedZ && count < kMinBulkheadFitPoints) {
        if (report)
            report->m_text.appendFormat(
                "Fit secondary-bulkhead: Number of fitting-points(%d) < %d, cannot fit propperly", count,
                kMinBulkheadFitPoints);
        return false;
    }
    // Reached once the count is sufficient, so a refused fit leaves the bulkhead part without a
    // name.
    if (report)
        report->m_parts[kSlotSecBulkhead].setNameAndType(seg.m_jointBHName.text(), CYGenSegType_SecBH);
    std::vector<CPFitPoint> points(count);
    int made = 0;
    for (const CpPosJointBH& rec : seg.m_cpPosJointBHAll) {
        // Leaves out just the points skipped on all axes. Points with one or two measured axes are
        // listed, unlike in cyFitBulkhead, which lists fully measured points alone.
        if (report && rec.m_posRealSkipped != 1) {
            AIString entry("SecBH_");
            entry.append(rec.m_name);
            addPrePost(*report, entry, rec.m_posIdeal, rec.m_posReal);
        }
        made += cyFitPointToRecords(&points[made], rec.m_posRealSkipped, rec.m_posIdeal, rec.m_posReal, &rec,
                                    rec.m_name.text());
    }
    const FitOutcome fit = runSystemFit(fitted, points, fixedZ);
    cyLog("Fit sec.-bulkhead '%s': maxLoops %d/%d maxDist %lg meanDist %lg indexMost %d", seg.m_jointBHName.text(),
          fit.result, kCyFitMaxLoops, fit.maxDist, fit.meanDist, fit.worstIndex);
    if (!fit.ok()) {
        if (report)
            report->m_text.append(fitFailureText(kBulkheadFitFailure, fit.result));
        return false;
    }
    // The fitted system is already set at this point; the rest only fills the report.
    if (!report)
        return true;
    AIString& bhText = report->m_texts[kFitTextSecBulkhead];
    bhText.appendFormat("Fit secondary-bulkhead '%s'\n", seg.m_jointBHName.text());
    ErrorStats components("No displacement found");
    CYGenSegData& bhPart = report->m_parts[kSlotSecBulkhead];
    for (const CPFitPoint& pt : points) {
        if (addComponentErrors(components, pt))
            components.worst.appendFormat("CPName '%s'", pt.name.text());
        bhPart.addCp(pt.name, pt.local, pt.target, pt.mode, 0);
    }
    appendFitStatistics(bhText, components, "Fitting Statistics:\n", "(Measure of joint-bulkhead deformation)\n",
                        fitted, fit);
    return true;
}

// With a secondary bulkhead: the fit moves the joint at the bulkhead, the held joint stays.
void placeBaseByBulkheadFit(FinSegment& seg, const BaseHold& hold, const CPLocSystem3D& fitted) {
    const CPLocSystem3D& soCast = seg.m_sysCastSO;
    const CPLocSystem3D& soStart = seg.m_sysSOStart;
    const CPLocSystem3D& soEnd = seg.m_sysSOEnd;
    const CPLocSystem3D d = cpComposeSystems(fitted, soCast);
    // All three systems begin at set-out and the branches below overwrite those that move. With
    // the upper joint held by its face and casting upwards, only the start joint changes.
    seg.m_sysCastAC = soCast;
    seg.m_sysACStart = soStart;
    seg.m_sysACEnd = soEnd;
    if (hold.up) {
        seg.m_sysACStart = cpRebaseSystem(soStart, soCast, d);
        if (hold.alignUpper) {
            cyRebaseSegSystems(seg, soEnd.origin, seg.m_sysACStart.origin, soStart.origin);
        } else if (!hold.atUpper) {
            // m_sysACStart must still hold the moved joint here, as the casting system makes the
            // reverse move from it back to soStart. If the start joint were reset first, from and
            // to would be the same and the displacement would be lost.
            seg.m_sysCastAC = cpRebaseSystem(soCast, seg.m_sysACStart, soStart);
            // Casting upwards, the end joint is the casting system turned round; casting
            // downwards, the start joint is a plain copy of it.
            seg.m_sysACEnd = cpTurnedSystem(seg.m_sysCastAC);
            seg.m_sysACStart = soStart;
            if (hold.alignLower)
                cyRebaseSegSystems(seg, soStart.origin, seg.m_sysACEnd.origin, soEnd.origin);
        }
    } else {
        seg.m_sysACEnd = cpRebaseSystem(soEnd, soCast, d);
        if (hold.alignLower) {
            cyRebaseSegSystems(seg, soStart.origin, seg.m_sysACEnd.origin, soEnd.origin);
        } else if (hold.atUpper) {
            // Same order as in the upward case: the casting system is taken from the moved end
            // joint before that joint is put back to set-out.
            seg.m_sysCastAC = cpRebaseSystem(soCast, seg.m_sysACEnd, soEnd);
            seg.m_sysACStart = seg.m_sysCastAC;
            seg.m_sysACEnd = soEnd;
            if (hold.alignUpper)
                cyRebaseSegSystems(seg, soEnd.origin, seg.m_sysACStart.origin, soStart.origin);
        }
    }
}

// The control points fitted to the segment carried with the measured joint into the as-cast casting system.
// Answers how far the measured edge and the base bulkhead moved.
void carryBaseControlPoints(FinSegment& seg, bool up, double& edge, double& bulkhead) {
    // The first pair is the measured joint at set-out and as cast, the second pair the opposite
    // joint at the base bulkhead.
    const CPLocSystem3D& a = up ? seg.m_sysSOStart : seg.m_sysSOEnd;
    const CPLocSystem3D& b = up ? seg.m_sysACStart : seg.m_sysACEnd;
    const CPLocSystem3D& f0 = up ? seg.m_sysSOEnd : seg.m_sysSOStart;
    const CPLocSystem3D& f1 = up ? seg.m_sysACEnd : seg.m_sysACStart;
    for (int i = 0; i < seg.countSub(); ++i)
        for (ControlPoint3D& cp : seg.sub(i).m_cps) {
            // The point goes from the set-out casting system to global, then into the set-out
            // joint, out of the as-cast joint and into the as-cast casting system. It thus keeps
            // its place relative to the measured joint. If that joint moves by 0.004 without a
            // turn, the point moves by 0.004 globally.
            if (cp.m_fitTo == 1)
                cp.m_posReal = cpGlobalToLocal(
                    cpLocalToGlobal(cpGlobalToLocal(cpLocalToGlobal(cp.m_posLocal2, seg.m_sysCastSO), a), b),
                    seg.m_sysCastAC);
            else if (cp.m_fitTo == 2)
                cp.m_posReal = cp.m_posLocal2;
        }
    // Distances between origins, so a joint that merely turned about its origin gives 0.
    edge = cpDistance(a.origin, b.origin);
    bulkhead = cpDistance(f0.origin, f1.origin);
}

// The base-segment part and text of the report: the displacements and every control point before and after.
void reportBaseSegmentFit(FinSegment& seg, CYCastReport& report, const char* name, double edge, double bulkhead) {
    CYGenSegData& part = report.m_parts[kSlotBaseSegment];
    part.setNameAndType(name, CYGenSegType_Empty);
    AIString& text = report.m_texts[kFitTextBaseSegment];
    text.append("Statistics for fitting a base segement\n");
    text.appendFormat("past alignement '%s'\n", cyBaseFixedTypeDescription(seg.m_baseFixedType));
    text.appendFormat("Displacement of opposite edge: %lg\n", edge);
    text.appendFormat("Displacement of base bulkhead: %lg\n", bulkhead);
    text.append("Checking the control-points:\n");
    part.setOutlines(&seg);
    part.setJointSystems(seg);

    ErrorStats displaced("No displaced point found");
    for (int i = 0; i < seg.countSub(); ++i)
        for (const ControlPoint3D& cp : seg.sub(i).m_cps) {
            // Like the other point checks, this takes just points without a skipped axis, since
            // whole distances are compared.
            if (cp.m_posRealSkipped != 0)
                continue;
            AIString entry;
            entry.appendFormat("Seg_%d_Sub_%d_%s", seg.m_segIndex, i + 1, cp.m_name.text());
            addPrePost(report, entry, cp.m_posLocal2, cp.m_posReal);
            part.addCp(cp.m_name, cp.m_posLocal2, cp.m_posReal, 0, cp.m_jointMarker == CYJointMarker_Joint1);
            // m_posLocal2 belongs to the set-out casting system and m_posReal to the as-cast one.
            // Bringing the as-cast point into the set-out system makes them comparable and lets
            // the movement of the casting system count as displacement.
            const AiPoint3D asCast = cpGlobalToLocal(cpLocalToGlobal(cp.m_posReal, seg.m_sysCastAC), seg.m_sysCastSO);
            if (displaced.add(cpDistance(cp.m_posLocal2, asCast)))
                nameControlPoint(displaced.worst, seg.m_segIndex, i + 1, cp.m_name, cp.m_segPos);
        }
    text.appendFormat("Error: max %lg mean %lg\n", displaced.max, displaced.mean());
    text.appendFormat("at control-point: %s", displaced.worst.text());
}

} // namespace

// Places a base segment as cast, either from the measured end or, with a secondary bulkhead, from
// the fit of its points. False means no sub-segments or a failed bulkhead fit, and the segment's
// systems are then unchanged.
bool FinSegment::fitEndSystem(CYCastReport* report, const char* name) {
    if (countSub() <= 0)
        return false;
    const BaseHold hold(*this);
    if (!hasSecBulkhead()) {
        placeBaseByMeasuredEnd(*this, hold);
    } else {
        CPLocSystem3D fitted;
        if (!fitSecondaryBulkhead(*this, report, fitted))
            return false;
        placeBaseByBulkheadFit(*this, hold, fitted);
    }
    double edge = 0.0, bulkhead = 0.0;
    // Needs the as-cast systems, so it follows either way of placing them. It also runs without a
    // report, because it updates m_posReal of the control points.
    carryBaseControlPoints(*this, hold.up, edge, bulkhead);
    cyLog("fitEndSystem: segIndex %d", m_segIndex);
    cyLog("fitEndSystem: maxDistOppEnd %lg maxDistOppEnd %lg ", edge, bulkhead);
    if (report)
        reportBaseSegmentFit(*this, *report, name, edge, bulkhead);
    return true;
}
