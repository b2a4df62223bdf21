/*
 * Computes the geometry of segments and their states: carries positions between states, applies
 * and removes precamber deflections, and looks up points, systems and joint values. Most of it
 * rests on one idea: a position is read as local coordinates in both end systems of the source,
 * placed in both end systems of the target, and blended by its station. A state's SysStart and
 * SysEnd therefore have to be set before its items are carried; the copy operations keep to that
 * order, and rebuildStateFromAsCast expects it of the state it is given. AsCast is the source for
 * rebuilding, with BaseUCC supplying the global items of some states.
 */
#include "model/hr_geometry.h"

#include "ai_apphooks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>

namespace {

constexpr double kRadiansPerDegree = kCpPi / 180.0;

bool beginsWith(const AIString& text, const char* prefix) {
    return std::strncmp(text.text(), prefix, std::strlen(prefix)) == 0;
}

// The shim positions of one end, each through f.
template <typename F> void mapShims(HRShimPositions& s, F f) {
    AiPoint3D* all[6] = {&s.Pos0St, &s.Pos0En, &s.Pos1St, &s.Pos1En, &s.Pos2St, &s.Pos2En};
    for (AiPoint3D* p : all)
        *p = f(*p);
}

// The carry of one state's positions from the source systems to the target systems.
struct Carrier {
    const HRSegState& src;
    const HRSegState& dst;
    const double* stations;
    AiPoint3D operator()(const AiPoint3D& p, double station) const {
        // Without stations t is 0 and the start systems alone decide. That is exact when both ends
        // undergo the same rigid motion, as in setMovedCopyOf.
        double t = stations ? stationParameter(station, stations) : 0.0;
        return carryPointSemiLocal(src.SysStart, src.SysEnd, p, dst.SysStart, dst.SysEnd, t);
    }
};

} // namespace

// ---- primitives ------------------------------------------------------------------------------------------------

AiPoint3D cpVecInterpolate(const AiPoint3D& a, const AiPoint3D& b, double t) {
    return a * (1.0 - t) + b * t;
}

// Maps a station to 0..1 along the segment, held at the ends: between 10 and 14, station 11 gives
// 0.25, 9 gives 0 and 15 gives 1. The 0.5 is reached when both stations and s coincide, since the
// two tests before it catch every other s.
double stationParameter(double s, const double* stations) {
    if (!stations || s < stations[0])
        return 0.0;
    if (s > stations[1])
        return 1.0;
    if (stations[0] >= stations[1])
        return 0.5;
    return (s - stations[0]) / std::max(stations[1] - stations[0], kHRMinDivisor);
}

// The point keeps its local coordinates at each end, which gives two images, and t blends them. If
// the start system stays and the end system rises by 0.04 m, a point at t = 0.25 rises by 0.01 m.
// Clamping t rules out extrapolation beyond the ends.
AiPoint3D carryPointSemiLocal(const CPLocSystem3D& a0, const CPLocSystem3D& a1, const AiPoint3D& p,
                              const CPLocSystem3D& b0, const CPLocSystem3D& b1, double t) {
    t = std::min(1.0, std::max(0.0, t));
    AiPoint3D atStart = cpLocalToGlobal(cpGlobalToLocal(p, a0), b0);
    AiPoint3D atEnd = cpLocalToGlobal(cpGlobalToLocal(p, a1), b1);
    return cpVecInterpolate(atStart, atEnd, t);
}

double semiLocalTransfer(const CPLocSystem3D& a0, const CPLocSystem3D& a1, const AiPoint3D& p, const CPLocSystem3D& b0,
                         const CPLocSystem3D& b1, double t, const AiPoint3D& pointOfB) {
    return cpDistance(carryPointSemiLocal(a0, a1, p, b0, b1, t), pointOfB);
}

CPLocSystem3D deflectionRotation(const HRPreCamInfo& d) {
    double a = d.alf * kRadiansPerDegree;
    double c = std::cos(a), s = std::sin(a);
    CPLocSystem3D r;
    // The turn is about the local x axis through the pivot (y, z), so the origin is the pivot
    // minus the turned pivot. For alf = 90, y = 1, z = 0 it is (0, 1, -1); the turned pivot (0, 0,
    // 1) added to it gives (0, 1, 0), the pivot itself.
    r.origin.set(0.0, d.y * (1.0 - c) + d.z * s, d.z * (1.0 - c) - d.y * s);
    r.dirY.set(0.0, c, s);
    r.dirZ.set(0.0, -s, c);
    return r;
}

bool deflectionTurns(const HRPreCamInfo& d) {
    return std::fabs(d.alf) > kHRMinDeflectionDegrees;
}

// The turn acts in the local coordinates of S, hence the composition with the rotation first; Vec
// is then added in global coordinates. deflectPoint follows the same order, so points and systems
// stay together.
CPLocSystem3D applyDeflectionToSystem(const CPLocSystem3D& S, const HRPreCamInfo& d) {
    CPLocSystem3D out = deflectionTurns(d) ? cpComposeSystems(deflectionRotation(d), S) : S;
    cpVecAddTo(out.origin, d.Vec);
    return out;
}

AiPoint3D deflectPoint(const AiPoint3D& p, const HRPreCamInfo& d, const CPLocSystem3D& S) {
    AiPoint3D q = p;
    if (deflectionTurns(d))
        q = cpLocalToGlobal(cpLocalToGlobal(cpGlobalToLocal(p, S), deflectionRotation(d)), S);
    return q + d.Vec;
}

AiPoint3D deflectPointBlended(const AiPoint3D& p, const HRPreCamInfo& d0, const HRPreCamInfo& d1, double t,
                              const CPLocSystem3D& S0, const CPLocSystem3D& S1) {
    if (deflectionTurns(d0) || deflectionTurns(d1))
        return cpVecInterpolate(deflectPoint(p, d0, S0), deflectPoint(p, d1, S1), t);
    return p + cpVecInterpolate(d0.Vec, d1.Vec, t);
}

// S has to be the deflected system, as applyDeflectionToSystem returns it. Its origin already
// contains Vec, so the turn is undone about the shifted place and Vec comes off last. With the
// undeflected S a turning deflection would not be reversed exactly.
AiPoint3D undeflectPoint(const AiPoint3D& p, const HRPreCamInfo& d, const CPLocSystem3D& S) {
    AiPoint3D q = p;
    if (deflectionTurns(d))
        q = cpLocalToGlobal(cpGlobalToLocal(cpGlobalToLocal(p, S), deflectionRotation(d)), S);
    return q - d.Vec;
}

double cosSquareWindow(double x, double amplitude, double start, double peak, double end) {
    if (x < start || x > end || amplitude <= 0.0)
        return 0.0;
    double u = x < peak ? (peak - x) / std::max(peak - start, kHRMinDivisor)
                        : (x - peak) / std::max(end - peak, kHRMinDivisor);
    double c = std::cos(kCpPi / 2.0 * u);
    return amplitude * c * c;
}

// d0 and d1 are signed distances from the end planes, whose normals are dirY x dirZ, pointing from
// start to end. With stations 10 and 14, d0 = 1 and d1 = -3 the result is 10 + 1 / 4 * 4 = 11. A
// point outside gets the station of the nearer end.
double stationOfPointBetweenPlanes(const AiPoint3D& P, double s0, double s1, const CPLocSystem3D& S0,
                                   const CPLocSystem3D& S1) {
    double d0 = cpVecDot(cpVecSub(P, S0.origin), cpVecCross(S0.dirY, S0.dirZ));
    double d1 = cpVecDot(cpVecSub(P, S1.origin), cpVecCross(S1.dirY, S1.dirZ));
    if (d0 <= 0.0)
        return s0;
    if (d1 > 0.0)
        return s1;
    return s0 + d0 / std::max(d0 - d1, kHRMinDivisor) * (s1 - s0);
}

CPLocSystem3D cpSystemFromDirection(const AiPoint3D& d) {
    CPLocSystem3D sys;
    const AiPoint3D up(0, 0, 1);
    // d is taken as a unit vector, so 0.7071 separates directions steeper than 45 degrees. Close
    // to the vertical the product of up and d would shrink to nothing, so the y axis replaces up
    // there. In both cases dirY x dirZ points along d.
    if (std::fabs(cpVecDot(d, up)) < 0.7071) {
        sys.dirY = cpVecCross(up, d);
        cpVecNormalize(sys.dirY);
        sys.dirZ = cpVecCross(d, sys.dirY);
        cpVecNormalize(sys.dirZ);
    } else {
        sys.dirZ = cpVecCross(d, AiPoint3D(0, 1, 0));
        cpVecNormalize(sys.dirZ);
        sys.dirY = cpVecCross(sys.dirZ, d);
        cpVecNormalize(sys.dirY);
    }
    return sys;
}

// Spreads the error evenly over both directions instead of trusting one: at 80 degrees apart, each
// turns by 5. The sum and difference of two vectors are perpendicular if the lengths are equal, so
// the first normalising must come before them; s + d and s - d are then perpendicular too, with
// length root 2, hence the last one. The directions must be neither zero nor parallel.
void hrMakeOrthonormal(CPLocSystem3D* sys) {
    if (!sys)
        return;
    cpVecNormalize(sys->dirY);
    cpVecNormalize(sys->dirZ);
    AiPoint3D s = sys->dirY + sys->dirZ;
    AiPoint3D d = sys->dirY - sys->dirZ;
    cpVecNormalize(s);
    cpVecNormalize(d);
    sys->dirY = s + d;
    sys->dirZ = s - d;
    cpVecNormalize(sys->dirY);
    cpVecNormalize(sys->dirZ);
}

CPLocSystem3D hrOrthonormalCopy(const CPLocSystem3D& sys) {
    CPLocSystem3D copy = sys;
    hrMakeOrthonormal(&copy);
    return copy;
}

// SetOut has to match in full, the other three are prefixes, so "Preview 2" is derived and "SetOut
// 2" is not. Null counts as an empty name and gives false.
bool isDerivedStateName(const char* name) {
    AIString n = name ? name : "";
    return n == "SetOut" || beginsWith(n, "ConstrSeq") || beginsWith(n, "Preview") || beginsWith(n, "AsBuilt");
}

// The zero system stands for "no action here". The comparison is exact, which works because
// hrZeroSystem sets the marker and a usable system has directions of length 1.
bool hrIsZeroSystem(const CPLocSystem3D& sys) {
    const double v[9] = {sys.origin.x, sys.origin.y, sys.origin.z, sys.dirY.x, sys.dirY.y,
                         sys.dirY.z,   sys.dirZ.x,   sys.dirZ.y,   sys.dirZ.z};
    for (double x : v)
        if (x != 0.0)
            return false;
    return true;
}

// The zero system comes back when there is no step, no build set, or, with several sets, no window
// that covers the station. A single set applies everywhere, whatever its window says. Several are
// averaged by their window values: 0.6 and 0.2 give shares of 0.75 and 0.25.
CPLocSystem3D stepActionSystemAt(double station, const HRBuildStep* step) {
    CPLocSystem3D out = hrZeroSystem();
    if (!step || step->BuildSets.empty())
        return out;
    if (step->BuildSets.size() == 1)
        return step->BuildSets[0].LocSystem3D;
    std::vector<double> w;
    double sum = 0.0;
    for (const HRBuildSet& b : step->BuildSets) {
        w.push_back(cosSquareWindow(station, b.Weight, b.StationSt, b.StationMi, b.StationEn));
        sum += w.back();
    }
    sum = std::max(sum, kHRMinDivisor);
    for (size_t i = 0; i < w.size(); ++i) {
        if (w[i] <= 0.0)
            continue;
        double f = w[i] / sum;
        const CPLocSystem3D& s = step->BuildSets[i].LocSystem3D;
        cpVecAddScaledTo(out.origin, s.origin, f);
        cpVecAddScaledTo(out.dirY, s.dirY, f);
        cpVecAddScaledTo(out.dirZ, s.dirZ, f);
    }
    // Averaged directions are neither of unit length nor at right angles, so they are repaired.
    // The zero system is passed by, so that callers can still recognise it.
    if (!hrIsZeroSystem(out))
        hrMakeOrthonormal(&out);
    return out;
}

// ---- state operations ------------------------------------------------------------------------------------------

// The lists are assigned in place (their names and vectors keep their storage when a state is rebuilt); a state
// carried from itself goes through a copy.
void HRSegState::carryPointsFrom(const HRSegState& source, const double* stations) {
    if (&source == this) {
        const HRSegState copy = source;
        carryPointsFrom(copy, stations);
        return;
    }
    Carrier carry{source, *this, stations};
    if (!Points.empty() || source.Points.empty()) {
        Points = source.Points;
        for (HRSegPoint& p : Points)
            p.Pos = carry(p.Pos, p.Station);
        return;
    }
    // A state carried for the first time (each derived state as a project is read) puts its names in one block.
    size_t bytes = 0;
    // Each name needs its length plus 1 in the block: "A1" and "B10" take 3 + 4 = 7 bytes. The
    // loop below advances by the same amount, and the two have to change together.
    for (const HRSegPoint& p : source.Points)
        bytes += static_cast<size_t>(p.Name.getLength()) + 1;
    char* at = PointNames.renew(bytes);
    Points.resize(source.Points.size());
    for (size_t i = 0; i < Points.size(); ++i) {
        const HRSegPoint& from = source.Points[i];
        HRSegPoint& p = Points[i];
        p.Name.borrow(at, from.Name.text(), from.Name.getLength());
        at += from.Name.getLength() + 1;
        p.Pos = carry(from.Pos, from.Station);
        // Fields are copied one by one here, while the branch above copies whole points. A new
        // field of HRSegPoint has to be added here, or it is lost the first time a state is
        // carried.
        p.Station = from.Station;
        p.AddState = from.AddState;
    }
}

void HRSegState::carryGlobalItemsFrom(const HRSegState& source, const double* stations) {
    if (&source == this) {
        const HRSegState copy = source;
        carryGlobalItemsFrom(copy, stations);
        return;
    }
    Carrier carry{source, *this, stations};
    GlobPoints = source.GlobPoints;
    for (HRGlobPoint& p : GlobPoints)
        p.Pos = carry(p.Pos, p.Station);
    GlobLines = source.GlobLines;
    for (HRGlobLine& l : GlobLines) {
        l.Pos0 = carry(l.Pos0, l.Station0);
        l.Pos1 = carry(l.Pos1, l.Station1);
    }
}

void HRSegState::carrySubSegmentsFrom(const HRSegState& source, const double* stations) {
    if (&source == this) {
        const HRSegState copy = source;
        carrySubSegmentsFrom(copy, stations);
        return;
    }
    Carrier carry{source, *this, stations};
    Outlines = source.Outlines;
    for (HRSubSegment& sub : Outlines)
        for (auto& boundary : sub.Boundaries)
            for (HROutlinePair& pair : boundary) {
                pair.Start = carry(pair.Start, sub.StationSt);
                pair.End = carry(pair.End, sub.StationEn);
            }
}

void HRSegState::carryItemsFrom(const HRSegState& source, const double* stations) {
    carryPointsFrom(source, stations);
    carryGlobalItemsFrom(source, stations);
    carrySubSegmentsFrom(source, stations);
}

void HRSegState::setMovedCopyOf(const HRSegState& source, const CPLocSystem3D& M) {
    if (this == &source) {
        HRSegState copy = source;
        setMovedCopyOf(copy, M);
        return;
    }
    SysStart = cpComposeSystems(source.SysStart, M);
    SysEnd = cpComposeSystems(source.SysEnd, M);
    const HRShimPositions* from[2] = {&source.ShimStart, &source.ShimEnd};
    HRShimPositions* to[2] = {&ShimStart, &ShimEnd};
    for (int k = 0; k < 2; ++k) {
        *to[k] = *from[k];
        if (from[k]->Present)
            mapShims(*to[k], [&](const AiPoint3D& p) { return cpLocalToGlobal(p, M); });
        else
            to[k]->Present = 0;
    }
    carryItemsFrom(source, nullptr);
}

// Reverses applyDeflectionToSystem in the opposite order: Vec comes off first, then the inverse
// rotation is composed in. Relating the identity to the rotation yields that inverse. The items
// follow from the new end systems.
void HRSegState::setUndeflectedCopyOf(const HRSegState& source, const HRPreCamInfo deflections[2],
                                      const double* stations) {
    if (this == &source) {
        const HRSegState copy = source;
        setUndeflectedCopyOf(copy, deflections, stations);
        return;
    }
    CPLocSystem3D* ends[2] = {&SysStart, &SysEnd};
    const CPLocSystem3D* from[2] = {&source.SysStart, &source.SysEnd};
    for (int k = 0; k < 2; ++k) {
        CPLocSystem3D S = *from[k];
        S.origin = S.origin - deflections[k].Vec;
        if (deflectionTurns(deflections[k]))
            S = cpComposeSystems(cpRelativeSystem(CPLocSystem3D(), deflectionRotation(deflections[k])), S);
        *ends[k] = S;
    }
    carryItemsFrom(source, stations);
}

bool HRSegState::setStationSystemCopyOf(const double stations[2], const HRSegState& source, const HRBuildStep* step) {
    CPLocSystem3D atStart = stepActionSystemAt(stations[0], step);
    CPLocSystem3D atEnd = stepActionSystemAt(stations[1], step);
    // Both ends must have an action. The test comes before the first assignment, so a false result
    // leaves this state as it was.
    if (hrIsZeroSystem(atStart) || hrIsZeroSystem(atEnd))
        return false;
    if (this == &source) {
        const HRSegState copy = source;
        return setStationSystemCopyOf(stations, copy, step);
    }
    SysStart = cpComposeSystems(source.SysStart, atStart);
    SysEnd = cpComposeSystems(source.SysEnd, atEnd);
    ShimStart = source.ShimStart;
    ShimEnd = source.ShimEnd;
    mapShims(ShimStart, [&](const AiPoint3D& p) { return cpLocalToGlobal(p, atStart); });
    mapShims(ShimEnd, [&](const AiPoint3D& p) { return cpLocalToGlobal(p, atEnd); });
    // The two ends may have moved differently, so the stations are needed to blend the items
    // between them.
    carryItemsFrom(source, stations);
    return true;
}

void HRSegState::translate(const AiPoint3D& v) {
    for (HRSegPoint& p : Points)
        p.Pos += v;
    for (HRGlobPoint& p : GlobPoints)
        p.Pos += v;
    for (HRGlobLine& l : GlobLines) {
        l.Pos0 += v;
        l.Pos1 += v;
    }
    SysStart.origin += v;
    SysEnd.origin += v;
    for (HRSubSegment& sub : Outlines)
        for (auto& boundary : sub.Boundaries)
            for (HROutlinePair& pair : boundary) {
                pair.Start += v;
                pair.End += v;
            }
    HRShimPositions* shims[2] = {&ShimStart, &ShimEnd};
    for (HRShimPositions* s : shims)
        if (s->Present)
            mapShims(*s, [&](const AiPoint3D& p) { return p + v; });
}

AiPoint3D HRSegState::meanOfPoints() const {
    AiPoint3D sum;
    for (const HRSegPoint& p : Points)
        sum += p.Pos;
    return Points.empty() ? sum : sum * (1.0 / static_cast<double>(Points.size()));
}

// Takes the points within 1 % of the segment length around the end: for stations 10 and 14 the
// start collects those between 9.96 and 10.04, bounds excluded. Without such a point, or with
// another side, the result is the zero point, as the divisor is kept at 1 or more.
AiPoint3D HRSegState::meanPointAtEnd(int side, double stationSt, double stationEn) const {
    AiPoint3D sum;
    if (side != 0 && side != 1)
        return sum;
    double c = (stationEn - stationSt) * 0.01;
    double at = side == 0 ? stationSt : stationEn;
    int count = 0;
    for (const HRSegPoint& p : Points)
        if (p.Station > at - c && p.Station < at + c) {
            sum += p.Pos;
            ++count;
        }
    return sum * (1.0 / (count < 2 ? 1 : count));
}

double HRSegState::stationRange(int i) const {
    if (Points.empty())
        return 0.0;
    double lo = 1e60, hi = -1e60;
    for (const HRSegPoint& p : Points) {
        lo = std::min(lo, p.Station);
        hi = std::max(hi, p.Station);
    }
    return i == 0 ? lo : hi;
}

// ---- segment ---------------------------------------------------------------------------------------------------

bool HRSegment::getStateSystems(const char* name, CPLocSystem3D& start, CPLocSystem3D& end) const {
    // The directions come from the segment's own DirY and DirZ at each end, which are given in the
    // AsCast position, and the origins from the named state. For a derived name the directions are
    // first carried along from the AsCast system to the SetOut system, so "Preview 2" gets its
    // directions through SetOut but its origins from itself. start and end are written on success
    // only.
    const HRSegState* cast = findSegState("AsCast");
    const HRSegState* named = findSegState(name);
    if (!cast || !named)
        return false;
    CPLocSystem3D s0, s1;
    s0.origin = cast->SysStart.origin;
    s0.dirY = DirYStart;
    s0.dirZ = DirZStart;
    s1.origin = cast->SysEnd.origin;
    s1.dirY = DirYEnd;
    s1.dirZ = DirZEnd;
    if (AIString(name) != "AsCast") {
        if (isDerivedStateName(name)) {
            const HRSegState* setOut = findSegState("SetOut");
            if (!setOut)
                return false;
            s0 = cpComposeSystems(cpRelativeSystem(s0, cast->SysStart), setOut->SysStart);
            s1 = cpComposeSystems(cpRelativeSystem(s1, cast->SysEnd), setOut->SysEnd);
        }
        s0.origin = named->SysStart.origin;
        s1.origin = named->SysEnd.origin;
    }
    start = s0;
    end = s1;
    return true;
}

// The state's end systems are input and stay as they are. BaseUCC keeps its global items, and
// since neither those nor its systems change here, rebuildStatesFromAsCast can go through the
// states in any order. AsCast itself is left untouched and counts as done.
bool HRSegment::rebuildStateFromAsCast(HRSegState* state) {
    const HRSegState* cast = findSegState("AsCast");
    if (!cast || !state)
        return false;
    if (state == cast)
        return true;
    const double stations[2] = {StationSt, StationEn};
    state->carryPointsFrom(*cast, stations);
    if (state->StateName != "BaseUCC") {
        const HRSegState* ucc = findSegState("BaseUCC");
        bool fromUcc = ucc && (state->StateName == "AsPlanned" || beginsWith(state->StateName, "UCC"));
        state->carryGlobalItemsFrom(fromUcc ? *ucc : *cast, stations);
    }
    state->carrySubSegmentsFrom(*cast, stations);
    return true;
}

bool HRSegment::rebuildStatesFromAsCast() {
    if (!findSegState("AsCast"))
        return false;
    for (const auto& s : m_states)
        rebuildStateFromAsCast(s.get());
    return true;
}

AiPoint3D HRSegment::precamberDisplacement(double station, const AiPoint3D& point) const {
    const double stations[2] = {StationSt, StationEn};
    double t = stationParameter(station, stations);
    const HRSegState* cast = findSegState("AsCast");
    // The pivots of the turns are local to the AsCast end systems; without that state just the
    // shifts can be blended.
    if (!cast)
        return cpVecInterpolate(PreCamStart.Vec, PreCamEnd.Vec, t);
    AiPoint3D moved = deflectPointBlended(point, PreCamStart, PreCamEnd, t, cast->SysStart, cast->SysEnd);
    return moved - point;
}

bool HRSegment::isTopoHintComplete(int side) const {
    if (side != 0 && side != 1)
        return false;
    const HRTopoHint& h = side == 0 ? TopoHintStart : TopoHintEnd;
    return h.HasCent && h.HasF0 && h.HasF1;
}

CPLocSystem3D HRSegment::getTopoHintSystem(int side) const {
    CPLocSystem3D sys;
    if (!isTopoHintComplete(side))
        return sys;
    const HRTopoHint& h = side == 0 ? TopoHintStart : TopoHintEnd;
    sys.origin.set(0.0, h.CentLocYZ.x, h.CentLocYZ.y);
    AiPoint3D y(0.0, h.F1LocYZ.x - h.F0LocYZ.x, h.F1LocYZ.y - h.F0LocYZ.y);
    // The flip makes the axis point towards positive y, so swapping F0 and F1 gives the same
    // system. With F0 at (2, 0) and F1 at (-2, 0), y is -4 and becomes 4, which leads to dirY (0,
    // 1, 0) and dirZ (0, 0, 1).
    if (y.y < 0.0)
        y = cpVecNegate(y);
    cpVecNormalize(y);
    sys.dirY = y;
    sys.dirZ = cpVecCross(AiPoint3D(1, 0, 0), y);
    return sys;
}

// A new state gets just its name; the caller fills in the rest. It goes in front of the first
// state whose name begins with before, or to the end without a match. The segment owns it, and the
// pointer stays good when m_states grows, as the list holds pointers.
HRSegState* HRSegment::getOrCreateState(const char* name, const char* before) {
    if (HRSegState* found = findSegState(name))
        return found;
    auto state = std::make_unique<HRSegState>();
    state->StateName = name;
    HRSegState* made = state.get();
    auto at = m_states.end();
    if (before)
        at = std::find_if(m_states.begin(), m_states.end(),
                          [&](const std::unique_ptr<HRSegState>& s) { return beginsWith(s->StateName, before); });
    m_states.insert(at, std::move(state));
    return made;
}

HRSegState* AComponent::getOrCreateSegState(int i, const char* name) {
    HRSegment* seg = segment(i);
    return seg ? seg->getOrCreateState(name, nullptr) : nullptr;
}

int AComponent::makeSegmentNamesUnique(std::vector<AIString>& names) {
    // Looked up in a set: a component of thousands of segments was thousands of times through the list. An empty
    // name equals none (as AIString compares), so it is never taken. The set holds views of the names given and of
    // the segments' names, which stay as they are while it lives (the list has its room before the first view).
    names.reserve(names.size() + m_segments.size());
    std::unordered_set<std::string_view> known;
    known.reserve(names.size() + m_segments.size());
    auto view = [](const AIString& n) { return std::string_view(n.text(), static_cast<size_t>(n.getLength())); };
    for (const AIString& n : names)
        known.insert(view(n));
    auto taken = [&](const AIString& n) { return !n.isEmpty() && known.count(view(n)) != 0; };
    int renamed = 0;
    for (HRSegment& seg : m_segments) {
        if (taken(seg.Name)) {
            const AIString original = seg.Name;
            // Each try starts again from the unsuffixed name, so suffixes do not pile up: with "S"
            // and "S (1)" taken, the next "S" becomes "S (2)". The final name joins names and
            // known, so later segments and later calls with the same list avoid it.
            for (int n = 1; taken(seg.Name); ++n) {
                seg.Name = original;
                seg.Name.appendFormat(" (%d)", n);
            }
            ++renamed;
        }
        names.push_back(seg.Name);
        known.insert(view(seg.Name));
    }
    return renamed;
}

// ---- look-ups --------------------------------------------------------------------------------------------------

bool HRSegState::findPointPos(const char* name, AiPoint3D& out) const {
    for (const HRSegPoint& p : Points)
        if (p.Name == name) {
            out = p.Pos;
            return true;
        }
    return false;
}

const HRGlobPoint* HRSegState::findGlobPoint(const char* name) const {
    for (const HRGlobPoint& p : GlobPoints)
        if (p.Name == name)
            return &p;
    return nullptr;
}

const HRGlobLine* HRSegState::findGlobLine(const char* name) const {
    for (const HRGlobLine& l : GlobLines)
        if (l.Name == name)
            return &l;
    return nullptr;
}

std::vector<std::vector<HROutlinePair>> HRSegState::copyEndBoundary(int side) const {
    // The first outline supplies the start and the last one the end, so Outlines has to be ordered
    // along the segment.
    if (Outlines.empty() || (side != 0 && side != 1))
        return {};
    return side == 0 ? Outlines.front().Boundaries : Outlines.back().Boundaries;
}

void HRSegState::setShimFromJoint(int side, const HRShimPositions& joint) {
    if (side != 0 && side != 1)
        return;
    HRShimPositions& s = side == 0 ? ShimStart : ShimEnd;
    const CPLocSystem3D& sys = side == 0 ? SysStart : SysEnd;
    // The joint's positions are local to the end system, so SysStart or SysEnd must be set first.
    // Starting from joint at each call means that repeated calls do not add up.
    s = joint;
    mapShims(s, [&](const AiPoint3D& p) { return cpLocalToGlobal(p, sys); });
}

HRStateListItem* AComponent::findStateItem(const char* name) const {
    for (const auto& item : StateList)
        if (item->Name == name)
            return item.get();
    return nullptr;
}

bool AComponent::findPointPos(const char* segmentName, const char* point, const char* state, AiPoint3D& out) const {
    const HRSegment* seg = segment(findSegment(segmentName));
    const HRSegState* st = seg ? seg->findSegState(state) : nullptr;
    return st && st->findPointPos(point, out);
}

bool AComponent::findPointWithPrecamber(AiPoint3D& displacement, const char* segmentName, const char* point,
                                        const char* state, AiPoint3D& out) const {
    const HRSegment* seg = segment(findSegment(segmentName));
    const HRSegState* st = seg ? seg->findSegState(state) : nullptr;
    const HRSegPoint* cp = st ? st->findPoint(point) : nullptr;
    if (!cp)
        return false;
    // The position is returned as stored and the precamber separately; a caller that wants the
    // deflected point adds them.
    out = cp->Pos;
    displacement = seg->precamberDisplacement(cp->Station, cp->Pos);
    return true;
}

bool HRSegment::getTopoHintPositions(const char* state, HRTopoHintPositions& out) const {
    out = HRTopoHintPositions();
    CPLocSystem3D sys[2];
    if (!getStateSystems(state, sys[0], sys[1]))
        return false;
    const HRTopoHint* hints[2] = {&TopoHintStart, &TopoHintEnd};
    for (int k = 0; k < 2; ++k) {
        const HRTopoHint& h = *hints[k];
        const unsigned char has[3] = {h.HasCent, h.HasF0, h.HasF1};
        // x holds the local y, y the local z.
        const AiPoint2D* yz[3] = {&h.CentLocYZ, &h.F0LocYZ, &h.F1LocYZ};
        for (int i = 0; i < 3; ++i) {
            out.Has[k][i] = has[i];
            // A position is computed for hint points that are not set as well, so Pos has a
            // meaning only where Has is not 0.
            out.Pos[k][i] = cpVecAddScaled(cpVecAddScaled(sys[k].origin, sys[k].dirY, yz[i]->x), sys[k].dirZ, yz[i]->y);
        }
    }
    return true;
}

// The stored values are in out even when the result is false, and getSetOutPreCamberAtJoints uses
// them without asking. For derived states Vec alone is turned, from the AsCast to the SetOut
// directions; alf, y and z are handed on as stored.
bool HRSegment::getPreCamberInState(HRPreCamInfo out[2], const char* name) const {
    out[0] = PreCamStart;
    out[1] = PreCamEnd;
    if (!isDerivedStateName(name))
        return true;
    const HRSegState* cast = findSegState("AsCast");
    const HRSegState* setOut = findSegState("SetOut");
    if (!cast || !setOut)
        return false;
    const CPLocSystem3D* from[2] = {&cast->SysStart, &cast->SysEnd};
    const CPLocSystem3D* to[2] = {&setOut->SysStart, &setOut->SysEnd};
    for (int k = 0; k < 2; ++k) {
        // Directions only: both systems taken with origin 0.
        CPLocSystem3D a = *from[k], b = *to[k];
        a.origin = AiPoint3D();
        b.origin = AiPoint3D();
        out[k].Vec = cpLocalToGlobal(cpGlobalToLocal(out[k].Vec, a), b);
    }
    return true;
}

std::vector<HRPreCamInfo> AComponent::getSetOutPreCamberAtJoints() const {
    int n = segmentCount();
    std::vector<HRPreCamInfo> joints(static_cast<size_t>(n > 0 ? n + 1 : 0));
    if (n <= 0)
        return joints;
    // Segment i fills entries 2i (start) and 2i + 1 (end). Three segments make 6 ends and 4
    // joints, and joint 1 is the mean of entries 1 and 2. The outer joints have one end each,
    // which is averaged with itself. Only Vec and alf are taken over.
    std::vector<HRPreCamInfo> ends(static_cast<size_t>(2 * n));
    for (int i = 0; i < n; ++i)
        m_segments[static_cast<size_t>(i)].getPreCamberInState(&ends[static_cast<size_t>(2 * i)], "SetOut");
    auto take = [](HRPreCamInfo& j, const HRPreCamInfo& a, const HRPreCamInfo& b) {
        j.Vec = cpVecInterpolate(a.Vec, b.Vec, 0.5);
        j.alf = (a.alf + b.alf) / 2.0;
    };
    take(joints.front(), ends.front(), ends.front());
    take(joints.back(), ends.back(), ends.back());
    for (int i = 1; i < n; ++i)
        take(joints[static_cast<size_t>(i)], ends[static_cast<size_t>(2 * i - 1)], ends[static_cast<size_t>(2 * i)]);
    return joints;
}

// ---- table layout and joint precamber ----------------------------------------------------------------------------

int HRTableLayout::countInputColumns() const {
    return (InputX != 0) + (InputY != 0) + (InputZ != 0) + (InputA != 0);
}

// n counts from 0 and goes down at set flags only: with X, Z and A set, n = 1 gives 2, the Z
// column. An n out of range gives 0 just like the X column, so it has to be checked against
// countInputColumns.
int HRTableLayout::nthInputColumn(int n) const {
    const int flags[4] = {InputX, InputY, InputZ, InputA};
    for (int i = 0; i < 4; ++i)
        if (flags[i] && n-- == 0)
            return i;
    return 0;
}

std::vector<HRPreCamInfo> AComponent::getPreCamInfoJoints() const {
    int n = segmentCount();
    std::vector<HRPreCamInfo> joints(static_cast<size_t>(n > 0 ? n + 1 : 0));
    if (n <= 0)
        return joints;
    joints.front() = m_segments.front().PreCamStart;
    joints.back() = m_segments.back().PreCamEnd;
    // An inner joint is shared by two segments, whose values may differ, and takes their mean: 1
    // and 2 degrees give 1.5.
    for (int i = 1; i < n; ++i) {
        const HRPreCamInfo& a = m_segments[static_cast<size_t>(i - 1)].PreCamEnd;
        const HRPreCamInfo& b = m_segments[static_cast<size_t>(i)].PreCamStart;
        HRPreCamInfo& j = joints[static_cast<size_t>(i)];
        j.Vec = cpVecInterpolate(a.Vec, b.Vec, 0.5);
        j.alf = (a.alf + b.alf) / 2.0;
        j.y = (a.y + b.y) / 2.0;
        j.z = (a.z + b.z) / 2.0;
    }
    return joints;
}

// Writes each inner joint to both segments that meet there. After a round trip through
// getPreCamInfoJoints the two sides are equal, and a former difference between them is gone. The
// list needs one entry more than there are segments, otherwise it is refused before anything is
// written.
bool AComponent::setSegmentsPreCamInfo(const std::vector<HRPreCamInfo>& joints) {
    int infoSegments = static_cast<int>(joints.size()) - 1;
    if (infoSegments != segmentCount()) {
        aiLog("AComponent::setSegmentsPreCamInfo preCamInfoGlob.m_countSeg(%d) != m_countSeg(%d)", infoSegments,
              segmentCount());
        return false;
    }
    for (int i = 0; i < segmentCount(); ++i) {
        m_segments[static_cast<size_t>(i)].PreCamStart = joints[static_cast<size_t>(i)];
        m_segments[static_cast<size_t>(i)].PreCamEnd = joints[static_cast<size_t>(i + 1)];
    }
    return true;
}
