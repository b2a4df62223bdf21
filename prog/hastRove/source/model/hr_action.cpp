/*
 * Computes the tilt and pivot that carry a target point onto a measured marker at a joint, logs
 * how well the states of a segment agree with each other, and derives end systems and stations
 * from as-cast points. The action is solved by a Newton iteration over two tilts, with the pivot
 * fixed beforehand. The joint estimation works from the inner joints outwards: a plane fitted to
 * the points near a joint settles each face, and the two outer ends then build on the joints
 * already found. Failures of the action go into an error text, while the estimation answers false.
 */
#include "model/hr_action.h"

#include "ai_apphooks.h"
#include "model/hr_geometry.h"
#include "model/hr_records.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The axes are rebuilt from the identity on each call, so the two tilts are absolute values and
// not increments on an earlier system. The origin stays that of the identity, which lets
// calcActionSystem use the result as a pure rotation.
CPLocSystem3D hrTiltedSystem(double dy, double dz) {
    CPLocSystem3D s;
    s.dirY.x = dy;
    s.dirZ.x = dz;
    hrMakeOrthonormal(&s);
    return s;
}

namespace {

AiPoint3D unit(AiPoint3D v) {
    cpVecNormalize(v);
    return v;
}

// The pivot on the x axis from which the marker lies at the target's length; false when the marker is too far
// from the axis.
bool isFinitePoint(const AiPoint3D& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Marker and pivot span a right triangle with the target's length as hypotenuse. For marker (5, 3,
// 0) and length 5, r is 3 and h is 4, so the pivot lies at x = 1 and the marker is (4, 3, 0) from
// it.
bool actionPivot(const AiPoint3D& m, double length, AiPoint3D& pivot) {
    double r = std::sqrt(m.y * m.y + m.z * m.z);
    // Equality is refused too, which also turns away a target of length zero before its direction
    // is needed.
    if (r >= length)
        return false;
    double h = std::sqrt(length * length - r * r);
    // Of the two possible pivots this takes the one on the origin's side of the marker, so the
    // vector from pivot to marker keeps the sign of m.x.
    pivot.set(m.x > 0 ? m.x - h : m.x + h, 0.0, 0.0);
    return true;
}

} // namespace

CPLocSystem3D calcActionSystem(const AiPoint3D& marker, const AiPoint3D& target, AIString& error) {
    CPLocSystem3D S;
    AiPoint3D P;
    // Lengths of vectors that are not numbers read as 0: such a marker would meet any target at once.
    if (!isFinitePoint(marker) || !isFinitePoint(target)) {
        error.append("No action possible to match marker!");
        return S;
    }
    if (!actionPivot(marker, cpVecLength(target), P)) {
        error.append("No action possible to match marker!\nMarker exceeds critical offset to action x-axis");
        return S;
    }
    // By the choice of P, v is as long as the target, so a rotation alone can bring the two
    // together.
    AiPoint3D v = cpVecSub(marker, P);
    AiPoint3D uT = unit(target), uv = unit(v);
    // The distance between two unit vectors is 2 sin(angle / 2), which is 1.0 at 60 degrees. The
    // test comes before the iteration, so S is still the identity on this return.
    if (cpDistance(uv, uT) > kHRActionMaxTwist) {
        error.append("Action would exceed 60 degree plane twist!");
        return S;
    }
    aiLog("calcActionSystem: limitFine %lg, limitCoarse %lg", kHRActionFineLimit, kHRActionCoarseLimit);
    double dy = 0.0, dz = 0.0;
    bool met = false;
    for (int i = 0; i < kHRActionMaxIterations && !met; ++i) {
        // S has no offset yet, so this compares pure directions times length. The pivot must not
        // enter S before the loop has ended.
        double dist = cpDistance(v, cpLocalToGlobal(target, S));
        aiLog("calcActionSystem: i %d/%d distGoal %lg, dy %lg dz %lg", i, kHRActionMaxIterations, dist, dy, dz);
        if (dist < kHRActionFineLimit) {
            met = true;
            break;
        }
        // One Newton step: U is the target's present direction and e what it lacks to the
        // marker's. w and A are two perpendicular directions across U, w towards the marker, and
        // they reduce the error to two equations for the two tilts.
        AiPoint3D U = cpLocalToGlobal(uT, S);
        AiPoint3D e = cpVecSub(uv, U);
        AiPoint3D w = unit(e);
        AiPoint3D A = unit(cpVecCross(U, w));
        w = unit(cpVecCross(A, U));
        // J1 and J2 are the plain changes of U for one step of each tilt, not divided by the step.
        // The update below multiplies by kHRActionStep to make up for it.
        AiPoint3D J1 = cpVecSub(cpLocalToGlobal(uT, hrTiltedSystem(dy + kHRActionStep, dz)), U);
        AiPoint3D J2 = cpVecSub(cpLocalToGlobal(uT, hrTiltedSystem(dy, dz + kHRActionStep)), U);
        double det = cpVecDot(w, J1) * cpVecDot(A, J2) - cpVecDot(A, J1) * cpVecDot(w, J2);
        // Near zero, the two tilts move the target in nearly the same way and the equations have
        // no usable solution. S then returns with the tilts reached so far but without the pivot
        // as origin.
        if (std::fabs(det) < kHRActionMinDet) {
            error.append("Singularity pFabs(det) < 1.0E-10, unable to calculate plane twist");
            return S;
        }
        // Cramer's rule for the 2 x 2 system, with e, J1 and J2 each projected on w and A.
        dy += kHRActionStep * (cpVecDot(w, e) * cpVecDot(A, J2) - cpVecDot(w, J2) * cpVecDot(A, e)) / det;
        dz += kHRActionStep * (cpVecDot(w, J1) * cpVecDot(A, e) - cpVecDot(A, J1) * cpVecDot(w, e)) / det;
        S = hrTiltedSystem(dy, dz);
    }
    if (!met) {
        // The last update has not been measured by the loop, so the distance is taken again. A
        // result between the fine and the coarse limit passes without a message; beyond it the
        // message is added and the system is still returned with its pivot.
        double dist = cpDistance(v, cpLocalToGlobal(target, S));
        if (dist >= kHRActionCoarseLimit)
            error.appendFormat("Singularity, iteration count %d exceeded distGoal %lg limitCoarse %lg",
                               kHRActionMaxIterations, dist, kHRActionCoarseLimit);
    }
    S.origin = P;
    return S;
}

// ---- semi-local position check ---------------------------------------------------------------------------------

namespace {

const char* const kCheck = "HRSegment::checkSemiLocalPositions";

} // namespace

// Changes nothing and reports through the log alone. Each state other than AsCast is compared with
// a reference state by carrying the reference's points from its end systems into those of the
// compared state; the largest deviation is logged per state.
void HRSegment::checkSemiLocalPositions() const {
    aiLog("%s segNamed %s", kCheck, Name.text());
    const HRSegState* cast = findSegState("AsCast");
    if (!cast) {
        aiLog("%s !segStateAsCast", kCheck);
        return;
    }
    const HRSegState* ucc = findSegState("BaseUCC");
    const double stations[2] = {StationSt, StationEn};
    for (const auto& state : m_states) {
        const HRSegState& C = *state;
        if (&C == cast)
            continue;
        double largest = 0.0;
        auto carry = [&](const HRSegState& ref, const AiPoint3D& p, double station, const AiPoint3D& atC) {
            double d = semiLocalTransfer(ref.SysStart, ref.SysEnd, p, C.SysStart, C.SysEnd,
                                         stationParameter(station, stations), atC);
            largest = std::max(largest, d);
        };
        if (C.Points.size() != cast->Points.size())
            aiLog("%s segStateCmp.m_segPointList.size() != segStateAsCast->m_segPointList.size()", kCheck);
        // Lists of different length are logged above and then compared over their common part,
        // pairing items by index.
        for (size_t i = 0; i < std::min(C.Points.size(), cast->Points.size()); ++i)
            carry(*cast, cast->Points[i].Pos, cast->Points[i].Station, C.Points[i].Pos);
        if (C.StateName != "BaseUCC") {
            // AsPlanned and states whose name begins with UCC take their global items from BaseUCC
            // when the segment has one; otherwise AsCast is the reference. BaseUCC itself skips
            // this part and is compared by its segment points only.
            bool fromUcc = ucc && (C.StateName == "AsPlanned" || std::strncmp(C.StateName.text(), "UCC", 3) == 0);
            const HRSegState& ref = fromUcc ? *ucc : *cast;
            if (C.GlobPoints.size() != ref.GlobPoints.size())
                aiLog("%s segStateCmp.m_globPointList.size() != segStateRefToGlobItms->m_globPointList.size()", kCheck);
            if (C.GlobLines.size() != ref.GlobLines.size())
                aiLog("%s segStateCmp.m_globLineList.size() != segStateRefToGlobItms->m_globLineList.size()", kCheck);
            for (size_t i = 0; i < std::min(C.GlobPoints.size(), ref.GlobPoints.size()); ++i)
                carry(ref, ref.GlobPoints[i].Pos, ref.GlobPoints[i].Station, C.GlobPoints[i].Pos);
            for (size_t i = 0; i < std::min(C.GlobLines.size(), ref.GlobLines.size()); ++i) {
                carry(ref, ref.GlobLines[i].Pos0, ref.GlobLines[i].Station0, C.GlobLines[i].Pos0);
                carry(ref, ref.GlobLines[i].Pos1, ref.GlobLines[i].Station1, C.GlobLines[i].Pos1);
            }
        }
        aiLog("%s maxDist to seg %s: %lg", kCheck, C.StateName.text(), largest);
    }
}

// ---- joint estimation ------------------------------------------------------------------------------------------

namespace {

// The index of the point farthest from p (first on ties); -1 for none.
int farthestFrom(const std::vector<AiPoint3D>& pts, const AiPoint3D& p) {
    int best = -1;
    double bestDist = -1.0;
    for (size_t i = 0; i < pts.size(); ++i) {
        double d = cpDistance(pts[i], p);
        if (d > bestDist) {
            bestDist = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Removes from p - on its part along u, so u must have unit length. With on at the origin, u = (1,
// 0, 0) and p = (3, 4, 0), what remains is (0, 4, 0) and the distance is 4.
double distanceFromLine(const AiPoint3D& p, const AiPoint3D& on, const AiPoint3D& u) {
    AiPoint3D v = cpVecSub(p, on);
    return cpVecLength(cpVecAddScaled(v, u, -cpVecDot(v, u)));
}

std::vector<AiPoint3D> facePoints(const std::vector<const HRSegState*>& states, double station) {
    std::vector<AiPoint3D> pts;
    for (const HRSegState* s : states)
        for (const HRSegPoint& p : s->Points)
            if (std::fabs(p.Station - station) < kHRFaceTolerance)
                pts.push_back(p.Pos);
    return pts;
}

AiPoint3D meanOf(const std::vector<AiPoint3D>& pts) {
    AiPoint3D sum;
    for (const AiPoint3D& p : pts)
        sum += p;
    return pts.empty() ? sum : sum * (1.0 / static_cast<double>(pts.size()));
}

// Smallest or largest (p - from) . d over the state's points.
double extent(const HRSegState& s, const AiPoint3D& from, const AiPoint3D& d, bool largest) {
    // A state without points returns this start value, so callers need at least one point for a
    // meaningful extent.
    double v = largest ? -1e60 : 1e60;
    for (const HRSegPoint& p : s.Points) {
        double x = cpVecDot(cpVecSub(p.Pos, from), d);
        v = largest ? std::max(v, x) : std::min(v, x);
    }
    return v;
}

CPLocSystem3D systemAt(const AiPoint3D& direction, const AiPoint3D& origin) {
    CPLocSystem3D s = cpSystemFromDirection(direction);
    s.origin = origin;
    return s;
}

// The end face of the outer segment ends: origin onto the mean of the face points, turned with two or more.
void settleOuterFace(CPLocSystem3D& sys, const HRSegState& state, double station) {
    std::vector<AiPoint3D> face = facePoints({&state}, station);
    if (!face.empty())
        sys.origin = meanOf(face);
    // A single point fixes only the position; the direction estimated before stays.
    if (face.size() >= 2)
        HRSegment::refineFaceSystem(sys, face, kHRFaceTolerance);
}

} // namespace

// Turns the axes so that their normal fits the points, leaving the origin alone. On false sys is
// unchanged, so a caller may ignore the result and keep its first estimate.
bool HRSegment::refineFaceSystem(CPLocSystem3D& sys, const std::vector<AiPoint3D>& pts, double minDist) {
    if (pts.size() < 2)
        return false;
    AiPoint3D X = unit(cpVecCross(sys.dirY, sys.dirZ));
    const AiPoint3D& O = sys.origin;
    AiPoint3D P1 = pts[static_cast<size_t>(farthestFrom(pts, O))];
    AiPoint3D P2 = pts[static_cast<size_t>(farthestFrom(pts, P1))];
    AiPoint3D u = unit(cpVecSub(P2, P1));
    int i3 = 0;
    double h = -1.0;
    for (size_t i = 0; i < pts.size(); ++i) {
        double d = distanceFromLine(pts[i], P1, u);
        if (d > h) {
            h = d;
            i3 = static_cast<int>(i);
        }
    }
    AiPoint3D n;
    // The points count as a line when their span exceeds ten times the largest offset h: a span of
    // 5 with h = 0.3 does, with h = 0.6 it does not. Two distinct points on their own line end up
    // here as well.
    if (cpDistance(P2, P1) > kHRCollinearRatio * h) {
        bool any = false;
        for (const AiPoint3D& p : pts) {
            AiPoint3D v = cpVecSub(p, O);
            if (cpVecLength(v) <= minDist)
                continue;
            // This double product is the part of X perpendicular to v, so the old normal is turned
            // just enough to contain the point's direction. For X = (1, 0, 0) and v = (1, 5, 0) it
            // gives about (0.98, -0.20, 0). Points lying almost along X from the origin are
            // dropped by the next test.
            AiPoint3D w = unit(cpVecCross(cpVecCross(v, X), v));
            if (cpVecDot(w, X) > kHRMinNormalX) {
                cpVecAddTo(n, w);
                any = true;
            }
        }
        if (!any)
            return false;
    } else {
        n = cpVecCross(u, unit(cpVecSub(pts[static_cast<size_t>(i3)], P1)));
        // The cross product may point either way; the normal must keep the side of the old one.
        if (cpVecDot(n, X) < 0.0)
            n = cpVecNegate(n);
    }
    if (cpVecLength(n) == 0.0)
        return false; // coincident face points span no plane
    n = unit(n);
    // Starting from the old dirZ keeps the roll about the normal close to what it was.
    AiPoint3D y = unit(cpVecCross(sys.dirZ, n));
    AiPoint3D z = unit(cpVecCross(n, y));
    sys.dirY = y;
    sys.dirZ = z;
    return true;
}

// Writes SysStart and SysEnd of the AsCast states and the stations of the segments, replacing
// earlier values.
bool AComponent::estimateJoints() {
    int n = segmentCount();
    if (n <= 0)
        return false;
    // Every segment is checked first: a refusal changes nothing.
    std::vector<HRSegState*> cast;
    for (int i = 0; i < n; ++i) {
        HRSegState* s = segment(i)->findSegState("AsCast");
        if (!s)
            return false;
        cast.push_back(s);
    }
    // A single segment has no neighbour to give a direction, so its ends are placed along the
    // global x axis with untilted axes.
    if (n == 1) {
        HRSegState& W = *cast[0];
        AiPoint3D m = W.meanOfPoints();
        const AiPoint3D ex(1, 0, 0);
        W.SysStart = CPLocSystem3D();
        W.SysEnd = CPLocSystem3D();
        W.SysStart.origin = cpVecAddScaled(m, ex, extent(W, m, ex, false));
        W.SysEnd.origin = cpVecAddScaled(m, ex, extent(W, m, ex, true));
        segment(0)->StationSt = W.stationRange(0);
        segment(0)->StationEn = W.stationRange(1);
        return true;
    }
    for (int i = 0; i + 1 < n; ++i) {
        HRSegState& A = *cast[static_cast<size_t>(i)];
        HRSegState& B = *cast[static_cast<size_t>(i + 1)];
        AiPoint3D mA = A.meanOfPoints(), mB = B.meanOfPoints();
        AiPoint3D d = unit(cpVecSub(mB, mA));
        // Both extents are measured from mA along d, so they can be averaged: 4.9 for the end of A
        // and 5.1 for the start of B put the joint at 5.0.
        double a = extent(A, mA, d, true);
        double b = extent(B, mA, d, false);
        AiPoint3D J = cpVecAddScaled(mA, d, (a + b) / 2.0);
        double F = (A.stationRange(1) + B.stationRange(0)) / 2.0;
        segment(i)->StationEn = F;
        segment(i + 1)->StationSt = F;
        A.SysEnd = systemAt(d, J);
        // Points of both segments count if they lie within the tolerance of the common station F.
        // Without such points the joint keeps the position and direction found from the extents.
        std::vector<AiPoint3D> face = facePoints({&A, &B}, F);
        if (!face.empty()) {
            A.SysEnd.origin = meanOf(face);
            HRSegment::refineFaceSystem(A.SysEnd, face, kHRFaceTolerance);
        }
        // Both sides of a joint share one system, so this copy must follow the refinement.
        B.SysStart = A.SysEnd;
    }
    // The outer ends need the inner joints: the first segment's direction runs from its mean to
    // its settled end, the last one's from its settled start to its mean. Both therefore point
    // from the first segment towards the last.
    HRSegState& W = *cast.front();
    AiPoint3D m = W.meanOfPoints();
    AiPoint3D s = unit(cpVecSub(W.SysEnd.origin, m));
    W.SysStart = systemAt(s, cpVecAddScaled(m, s, extent(W, m, s, false)));
    segment(0)->StationSt = W.stationRange(0);
    settleOuterFace(W.SysStart, W, segment(0)->StationSt);

    HRSegState& L = *cast.back();
    AiPoint3D o = L.SysStart.origin;
    AiPoint3D g = unit(cpVecSub(L.meanOfPoints(), o));
    L.SysEnd = systemAt(g, cpVecAddScaled(o, g, extent(L, o, g, true)));
    segment(n - 1)->StationEn = L.stationRange(1);
    settleOuterFace(L.SysEnd, L, segment(n - 1)->StationEn);
    return true;
}
