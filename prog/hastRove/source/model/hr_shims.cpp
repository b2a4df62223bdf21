/*
 * Resolves the shims in the joint between a bridge segment and a new segment: each table row names
 * a reference and an offset, and the first three rows fix a tilted plane on the bridge's face.
 * HRShimJoint tells which segment and face carry the shims. hrCheckShimSystem stores the rows in
 * the joint's HRShimDef, checks them and derives the shim system, and ShimOnSeg.Present stays 0
 * unless that succeeds. The other functions offer references, build the custom system, interpolate
 * extra shims and gather what is shown of the face. Positions come from the segments' SetOut
 * states; x runs across the face.
 */
#include "model/hr_shims.h"

#include <algorithm>
#include <cmath>

#include "ai_stringlist.h"
#include "model/hr_data.h"
#include "model/hr_geometry.h"
#include "model/hr_settings.h"

// Reserved words of the reference column. They are compared before a segment point is looked up,
// so a point with one of these names cannot be referenced.
const char* const kHRShimRefSurface = "CSSurface";
const char* const kHRShimRefCustom = "CustomSys";

namespace {

const char kSetOut[] = "SetOut";
// Share of a segment's length around the joint station within which the custom system's points are offered.
const double kJointFaceShare = 0.01;

AIString trimmed(const AIString& text) {
    AIString t = text;
    t.trim();
    return t;
}

double endStation(const HRSegment& g, int end) {
    return end == 0 ? g.StationSt : g.StationEn;
}

void appendMissingSetOut(AIString& error, const HRSegment& seg) {
    error.appendFormat("Segment '%s' has no SetOut state\n", seg.Name.text());
}

// A system given in the local coordinates of face `from` expressed in those of face `to`: both faces meet at the
// joint, so the system keeps its place in space.
CPLocSystem3D carryFaceSystem(const CPLocSystem3D& sys, const CPLocSystem3D& from, const CPLocSystem3D& to) {
    // Composing with from lifts the system into global axes, and taking the result relative to the
    // other face brings it down again, so both faces must be given in the same global axes.
    return cpRelativeSystem(cpComposeSystems(sys, from), to);
}

void growBounds(HRShimCSBounds& b, const AiPoint3D& p) {
    b.Min.set(std::min(b.Min.x, p.x), std::min(b.Min.y, p.y), std::min(b.Min.z, p.z));
    b.Max.set(std::max(b.Max.x, p.x), std::max(b.Max.y, p.y), std::max(b.Max.z, p.z));
}

} // namespace

// With OnlyJointCP set, a point counts only when it lies strictly within the tolerance of the
// joint station; with 0 the station is ignored.
bool HRShimDef::acceptsCpStation(double station, double jointStation) const {
    return OnlyJointCP == 0 || std::fabs(station - jointStation) < kHRJointCpTolerance;
}

// The reference points into the state, so it must not outlive it.
const CPLocSystem3D& hrFaceSystem(const HRSegState& state, int end) {
    return end == 0 ? state.SysStart : state.SysEnd;
}

// The segments meet with opposite ends, hence 1 - side for the new one: at side 1 the bridge's end
// face (1) touches the new segment's start face (0). The returned segment may be null, and end is
// written even then.
const HRSegment* hrShimSegment(int onBridge, const HRSegment* bridge, const HRSegment* newSeg, int side, int* end) {
    if (end)
        *end = onBridge ? side : 1 - side;
    return onBridge ? bridge : newSeg;
}

const HRSegment* HRShimJoint::shimSegment() const {
    return hrShimSegment(Def->ShimOnSegNewOrBridge, Bridge, NewSeg, Side, nullptr);
}

int HRShimJoint::shimEnd() const {
    int end = 0;
    hrShimSegment(Def->ShimOnSegNewOrBridge, Bridge, NewSeg, Side, &end);
    return end;
}

// Taken from the bridge also when the shims sit on the new segment, so points of either one are
// tested against the same value. Without a bridge it is 0.
double HRShimJoint::jointStation() const {
    return Bridge ? endStation(*Bridge, Side) : 0.0;
}

const HRSegState* HRShimJoint::shimSetOut() const {
    const HRSegment* g = shimSegment();
    return g ? g->findSegState(kSetOut) : nullptr;
}

// Lists name and description in the order surface, custom system, points. Points go through the
// same station test as in checkMainRows, so with OnlyJointCP set just those at the joint are
// offered. joint.Def must not be null.
std::vector<std::pair<AIString, AIString>> hrShimReferenceChoices(const HRShimJoint& joint) {
    std::vector<std::pair<AIString, AIString>> choices;
    const HRSegment* g = joint.shimSegment();
    if (g && g->isTopoHintComplete(joint.shimEnd()))
        choices.emplace_back(AIString(kHRShimRefSurface), AIString());
    if (joint.Def->CustomSys.Active)
        choices.emplace_back(AIString(kHRShimRefCustom), AIString());
    if (const HRSegState* setOut = joint.shimSetOut())
        for (const HRSegPoint& p : setOut->Points)
            if (joint.Def->acceptsCpStation(p.Station, joint.jointStation())) {
                AIString description;
                description.appendFormat(" - Sta. %.2lf", p.Station);
                choices.emplace_back(p.Name, description);
            }
    return choices;
}

// Gives a row's place in the axes of the shim segment's own face, not the bridge's. A blank or
// unknown reference, or a point refused by the station test, returns the location as constructed,
// so callers have to look at Defined.
HRShimLocation hrShimRowLocation(const HRShimJoint& joint, const HRShimRow& row, bool thicknessAsX) {
    HRShimLocation location;
    const AIString ref = trimmed(row.Ref);
    const HRSegment* g = joint.shimSegment();
    const HRSegState* setOut = joint.shimSetOut();
    if (ref.isBlank() || !g || !setOut)
        return location;
    const int end = joint.shimEnd();
    const AiPoint3D tyz = row.Pos;
    if (ref == kHRShimRefSurface) {
        if (g->isTopoHintComplete(end)) {
            location.Pos = cpLocalToGlobal(tyz, g->getTopoHintSystem(end));
            location.Defined = true;
        }
    } else if (ref == kHRShimRefCustom) {
        location.Pos = cpLocalToGlobal(tyz, joint.Def->CustomSys.LocSystem3D);
        location.Defined = true;
    } else if (const HRSegPoint* p = setOut->findPoint(ref.text())) {
        if (joint.Def->acceptsCpStation(p->Station, joint.jointStation())) {
            // The row's offsets move y and z, while x stays the point's distance from the face:
            // local (0.002, 1.5, 0.3) with offsets 0.1 and -0.1 gives (0.002, 1.6, 0.2). With
            // thicknessAsX the row's x, the shim thickness, replaces that distance.
            location.Pos = cpGlobalToLocal(p->Pos, hrFaceSystem(*setOut, end)) + AiPoint3D(0.0, tyz.y, tyz.z);
            if (thicknessAsX)
                location.Pos.x = tyz.x;
            location.Defined = true;
        }
    }
    return location;
}

// Rows 0 to 2 go to the main shims and the rest to AddShims, so five rows give two additional
// ones. Main shims without a row keep their former content.
void hrStoreShimTable(HRShimDef& def, const std::vector<HRShimRow>& rows) {
    for (size_t r = 0; r < 3 && r < rows.size(); ++r) {
        def.Shims[r].CpName = rows[r].Ref;
        def.Shims[r].Pos = rows[r].Pos;
    }
    // The size is made signed before the subtraction: two rows give -1 and so 0, where unsigned
    // arithmetic would wrap to a huge count.
    const int extra = std::max(0, static_cast<int>(rows.size()) - 3);
    def.setAddShimCount(extra);
    for (int k = 0; k < extra; ++k) {
        def.AddShims[static_cast<size_t>(k)].CpName = rows[static_cast<size_t>(3 + k)].Ref;
        def.AddShims[static_cast<size_t>(k)].Pos = rows[static_cast<size_t>(3 + k)].Pos;
    }
}

namespace {

// The main rows' references: numbers that read and references that resolve on the shim segment.
bool checkMainRows(const HRShimJoint& joint, AIString& error) {
    // Reads the stored shims, so hrStoreShimTable has to run first. After success each point named
    // by a main row is known to exist in the shim segment's SetOut state, which hrCheckShimSystem
    // relies on when it uses findPoint without a test.
    const HRShimDef& def = *joint.Def;
    const HRSegment* g = joint.shimSegment();
    const int end = joint.shimEnd();
    for (int r = 0; r < 3; ++r) {
        const HRShimEntry& shim = def.Shims[r];
        const AIString& R = shim.CpName;
        if (R == kHRShimRefSurface) {
            if (!g || !g->isTopoHintComplete(end)) {
                error.appendFormat("Non existing CSSurface system required in table, see row %d col %d, CpName '%s'\n",
                                   r + 1, 1, R.text());
                return false;
            }
        } else if (R == kHRShimRefCustom) {
            if (def.CustomSys.Active != 1) {
                error.appendFormat("Non existing custom system required in table, see row %d col %d, CpName '%s'\n",
                                   r + 1, 1, R.text());
                return false;
            }
        } else {
            const HRSegState* setOut = joint.shimSetOut();
            // A missing state gets its own message. Without a shim segment setOut is null as well,
            // and the row ends in the invalid name error below.
            if (g && !setOut) {
                appendMissingSetOut(error, *g);
                return false;
            }
            const HRSegPoint* p = setOut ? setOut->findPoint(R.text()) : nullptr;
            if (!p || !def.acceptsCpStation(p->Station, joint.jointStation())) {
                error.appendFormat("Invalid CPName in table, see row %d col %d, CpName '%s'\n", r + 1, 1, R.text());
                return false;
            }
        }
    }
    return true;
}

// The shim system from the "St" (on the face) and "En" (wedge tops) positions of the three main shims.
bool makeShimSystem(HRShimDef& def, AIString& error) {
    const HRShimPositions& s = def.ShimOnSeg;
    // The St points have x = 0, so this length is twice the area of their triangle on the face.
    // The En points share their y and z, so passing here also keeps the next cross product from
    // being zero when it is normalised.
    if (cpVecLength(cpVecCross(s.Pos2St - s.Pos0St, s.Pos1St - s.Pos0St)) < kHRShimInLineLimit) {
        error.append("Singularity of shim system! The shim positions are all approx. in line!\n");
        return false;
    }
    AiPoint3D n = cpVecCross(s.Pos2En - s.Pos0En, s.Pos1En - s.Pos0En);
    cpVecNormalize(n);
    // The x of the unit normal is the cosine of the tilt between shim plane and face. It is also
    // the divisor for the origin, so steep planes must be refused before that step.
    if (std::fabs(n.x) < kHRShimMinNormalX) {
        error.append("Singularity of shim system! Shim angle limit (60 degree) exceeded!\n");
        return false;
    }
    // The origin is where the plane cuts the face's x axis: three shims with x = 0.01 put it at
    // 0.01. The y and z axes are projected onto the plane by removing their share along n; for n =
    // (0.8, 0.6, 0) y becomes (-0.48, 0.64, 0), of length 0.8, which is why hrMakeOrthonormal
    // follows. The sign of n cancels throughout, so the order of the shims does not matter.
    const double d = cpVecDot(n, s.Pos0En);
    CPLocSystem3D sys;
    sys.origin.set(d / n.x, 0.0, 0.0);
    sys.dirY = AiPoint3D(0, 1, 0) - n * n.y;
    sys.dirZ = AiPoint3D(0, 0, 1) - n * n.z;
    hrMakeOrthonormal(&sys);
    def.LocSystem3D = sys;
    return true;
}

} // namespace

// The table is stored even when the check then fails, and Present is cleared first so that an
// earlier shim system does not count for the new rows. An inactive definition passes without a
// system. Rows after the third are stored but not checked.
HRShimCheck hrCheckShimSystem(const HRShimJoint& joint, const std::vector<HRShimRow>& rows, AIString& error) {
    HRShimDef& def = *joint.Def;
    def.ShimOnSeg.Present = 0;
    hrStoreShimTable(def, rows);
    if (def.Active != 1)
        return HRShimCheck_Passed;
    // A missing row counts as invalid. Column 1 is the reference, so the numbers are reported as
    // columns 2 to 4: Valid[2] of row 0 reads "row 1 col 4".
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (static_cast<size_t>(r) >= rows.size() || !rows[static_cast<size_t>(r)].Valid[c]) {
                error.appendFormat("Invalid number in table, see row %d col %d \n", r + 1, c + 2);
                return HRShimCheck_Failed;
            }
    const HRSegment* g = joint.shimSegment();
    if (!joint.Bridge || !g) {
        error.append("!segStateB, internal error\n");
        return HRShimCheck_Failed;
    }
    if (!checkMainRows(joint, error))
        return HRShimCheck_Failed;

    const HRSegState* bridgeState = joint.Bridge->findSegState(kSetOut);
    if (!bridgeState) {
        error.append("!segStateB, internal error\n");
        return HRShimCheck_Failed;
    }
    const CPLocSystem3D& F = hrFaceSystem(*bridgeState, joint.Side);
    const int end = joint.shimEnd();
    // Both systems are given in the axes of the shim segment's face, while the shim positions are
    // computed in those of the bridge's face F. On the bridge the two faces are the same; on the
    // new segment the systems must be carried over first.
    CPLocSystem3D Ts = g->getTopoHintSystem(end);
    CPLocSystem3D C = def.CustomSys.LocSystem3D;
    if (def.ShimOnSegNewOrBridge == 0) {
        const HRSegState* newState = joint.NewSeg->findSegState(kSetOut);
        if (!newState) {
            appendMissingSetOut(error, *joint.NewSeg);
            return HRShimCheck_Failed;
        }
        const CPLocSystem3D& Fn = hrFaceSystem(*newState, end);
        Ts = carryFaceSystem(Ts, Fn, F);
        C = carryFaceSystem(C, Fn, F);
    }

    AiPoint3D* st[3] = {&def.ShimOnSeg.Pos0St, &def.ShimOnSeg.Pos1St, &def.ShimOnSeg.Pos2St};
    AiPoint3D* en[3] = {&def.ShimOnSeg.Pos0En, &def.ShimOnSeg.Pos1En, &def.ShimOnSeg.Pos2En};
    for (int i = 0; i < 3; ++i) {
        const HRShimEntry& shim = def.Shims[i];
        AiPoint3D p;
        // Surface and custom references use the carried systems. Named points are held in global
        // coordinates, so they go straight into F.
        if (shim.CpName == kHRShimRefSurface)
            p = cpLocalToGlobal(shim.Pos, Ts);
        else if (shim.CpName == kHRShimRefCustom)
            p = cpLocalToGlobal(shim.Pos, C);
        else
            p = cpGlobalToLocal(joint.shimSetOut()->findPoint(shim.CpName.text())->Pos, F) +
                AiPoint3D(0.0, shim.Pos.y, shim.Pos.z);
        // The sign turns with the bridge's face: a thickness of 0.02 gives an En x of 0.02 at side
        // 1 and -0.02 at side 0. St gets x = 0, which puts the foot of the shim exactly on the
        // face.
        const double t = joint.Side == 1 ? shim.Pos.x : -shim.Pos.x;
        st[i]->set(0.0, p.y, p.z);
        en[i]->set(t, p.y, p.z);
    }
    if (!makeShimSystem(def, error))
        return HRShimCheck_Failed;
    def.ShimOnSeg.Present = 1;
    return HRShimCheck_Passed;
}

// Lays a plane through the three main rows and reads its x at the y and z of each further row. The
// pairs hold the zero-based table row and the thickness; rows with a blank reference are left out.
std::vector<std::pair<int, double>> hrAdditionalShimThicknesses(const HRShimJoint& joint,
                                                                const std::vector<HRShimRow>& rows) {
    std::vector<std::pair<int, double>> result;
    if (rows.size() <= 3)
        return result;
    AiPoint3D P[3];
    for (int i = 0; i < 3; ++i)
        P[i] = hrShimRowLocation(joint, rows[static_cast<size_t>(i)], true).Pos;
    const AiPoint3D n = cpVecCross(P[1] - P[0], P[2] - P[0]);
    // n is not normalised here, so its x is twice the triangle's area in the y-z view. Near zero
    // the three shims are almost in line there and the division below would have no usable result.
    if (std::fabs(n.x) < kHRAddShimMinNormalX)
        return result;
    for (size_t r = 3; r < rows.size(); ++r) {
        if (rows[r].Ref.isBlank())
            continue;
        const AiPoint3D d = hrShimRowLocation(joint, rows[r], true).Pos - P[0];
        // Solves the plane equation for x. With P = (0.01, 0, 0), (0.03, 2, 0), (0.01, 0, 1) the
        // normal is (2, -0.02, 0), and a row at y = 1, z = 0 gets 0.01 + 0.02 / 2 = 0.02.
        result.emplace_back(static_cast<int>(r), P[0].x - (d.y * n.y + d.z * n.z) / n.x);
    }
    return result;
}

// ---- the custom shim system --------------------------------------------------------------------------------------

bool hrJointFaceCpNames(const HRSegment& g, int end, AIStringList& names) {
    const HRSegState* setOut = g.findSegState(kSetOut);
    if (!setOut)
        return false;
    // The window grows with the segment: a length of 40 gives 0.4 to either side, limits excluded.
    // It is separate from kHRJointCpTolerance, so a name listed here need not pass
    // acceptsCpStation.
    const double delta = kJointFaceShare * (g.StationEn - g.StationSt);
    const double s = endStation(g, end);
    for (const HRSegPoint& p : setOut->Points)
        if (p.Station > s - delta && p.Station < s + delta)
            names.append(p.Name, -1);
    // True says that the SetOut state exists, not that a name was added.
    return true;
}

// Builds the system in the axes of the face: origin at TransCp, y along the line from HorizCp1 to
// HorizCp2, with the points dropped onto the face. LocSystem3D is written only after the tests
// have passed, so a failure keeps the previous one.
HRCustomSysResult hrMakeCustomShimSystem(HRCustomShimSys& custom, const HRSegment& g, int end) {
    const HRSegState* setOut = g.findSegState(kSetOut);
    if (!setOut)
        return HRCustomSys_NoSetOut;
    AiPoint3D P1, P2, T;
    if (!setOut->findPointPos(custom.HorizCp1.text(), P1) || !setOut->findPointPos(custom.HorizCp2.text(), P2) ||
        !setOut->findPointPos(custom.TransCp.text(), T))
        return HRCustomSys_InvalidCp;
    if (custom.HorizCp1 == custom.HorizCp2)
        return HRCustomSys_SameHorizontalCp;
    const CPLocSystem3D& F = hrFaceSystem(*setOut, end);
    auto onFace = [&F](const AiPoint3D& p) {
        AiPoint3D l = cpGlobalToLocal(p, F);
        l.x = 0.0;
        return l;
    };
    AiPoint3D y = onFace(P2) - onFace(P1);
    // Two names for one place give no direction: normalising would leave an axis of about zero length.
    if (cpVecLength(y) < kHRCustomSysMinSpan)
        return HRCustomSys_SameHorizontalCp;
    // Makes the result independent of which point is named first, unless the line runs exactly
    // along the face's z. As dirZ works out to (0, -y.z, y.y), it also keeps z from pointing to
    // the negative side.
    if (y.y < 0.0)
        y = cpVecNegate(y);
    cpVecNormalize(y);
    custom.LocSystem3D.origin = onFace(T);
    custom.LocSystem3D.dirY = y;
    custom.LocSystem3D.dirZ = cpVecCross(AiPoint3D(1, 0, 0), y);
    return HRCustomSys_Done;
}

// ---- the cross-section information -------------------------------------------------------------------------------

std::vector<HRSegPoint> hrShimCSPoints(const HrvData& model, const HRShimDef& def, const HRSegment& g, int end) {
    std::vector<HRSegPoint> points;
    const double station = endStation(g, end);
    if (const HRSegState* setOut = g.findSegState(kSetOut))
        for (const HRSegPoint& p : setOut->Points)
            if (def.acceptsCpStation(p.Station, station))
                points.push_back(p);
    for (int i = 0; i < model.Markers.count(); ++i) {
        const HRMarker* m = model.Markers.at(i);
        // Only joint face markers on this end of this segment, in the component being assembled,
        // belong to the view.
        if (m->Type != HRMarkerType_JointFace || m->StEn != end || m->Seg != g.Name || m->Compo != model.CompoAssemble)
            continue;
        // A marker takes the station of the face, and the -1 is what hrShimPointInfo later
        // recognises it by.
        if (const HRMarkerStage* stage = m->findStage(kSetOut))
            points.push_back({m->Name, stage->Pos, station, -1});
    }
    return points;
}

HRPolylineList hrShimCSOutlines(const HRSegState& setOut, int onlyJoint, int end) {
    HRPolylineList lines;
    // Each boundary gives one polyline through the Start points of its pairs and one through the
    // End points, in the order of the pairs.
    auto addBoundaries = [&lines](const HRSubSegment& sub, bool starts, bool ends) {
        for (const std::vector<HROutlinePair>& boundary : sub.Boundaries) {
            HRPolyline a, b;
            for (const HROutlinePair& pair : boundary) {
                a.push_back(pair.Start);
                b.push_back(pair.End);
            }
            if (starts)
                lines.push_back(a);
            if (ends)
                lines.push_back(b);
        }
    };
    // front() and back() below need at least one sub-segment.
    if (setOut.Outlines.empty())
        return lines;
    if (!onlyJoint)
        for (const HRSubSegment& sub : setOut.Outlines)
            addBoundaries(sub, true, true);
    else if (end == 0)
        addBoundaries(setOut.Outlines.front(), true, false);
    else
        addBoundaries(setOut.Outlines.back(), true, true);
    return lines;
}

// Points and outlines are global and are converted with F, but shim locations are already in face
// axes, so F must be the face system they were made with. Undefined locations are skipped, as
// their position means nothing.
HRShimCSBounds hrShimCSBounds(const std::vector<HRSegPoint>& points, const CPLocSystem3D& F,
                              const HRPolylineList& outlines, const HRShimLocationList& locations) {
    HRShimCSBounds b;
    for (const HRSegPoint& p : points)
        growBounds(b, cpGlobalToLocal(p.Pos, F));
    for (const HRPolyline& line : outlines)
        for (const AiPoint3D& p : line)
            growBounds(b, cpGlobalToLocal(p, F));
    for (const HRShimLocation& l : locations)
        if (l.Defined)
            growBounds(b, l.Pos);
    return b;
}

// The global line takes offset and unit, the local one only the unit because it is relative to the
// face: a local y of 1.5 shows as 1500 in millimetres.
AIString hrShimLocationInfo(int i, const HRShimLocation& location, const CPLocSystem3D& F, const HRSettings& settings) {
    AIString text;
    text.appendFormat("Shim %d", i);
    const AiPoint3D g = settings.toDisplay(cpLocalToGlobal(location.Pos, F));
    text.appendFormat("\n%s%s: (x,y,z) %.3lf %.3lf %.3lf", "global position on face", settings.unitsLabel(), g.x, g.y,
                      g.z);
    const AiPoint3D l = settings.toDisplayUnits(location.Pos);
    text.appendFormat("\n%s%s: (y,z) %.3lf %.3lf", "local position on face", settings.unitsLabel(), l.y, l.z);
    return text;
}

AIString hrShimPointInfo(const HRSegPoint& point, const CPLocSystem3D& F, const HRSettings& settings, bool used) {
    AIString text;
    const AiPoint3D l = cpGlobalToLocal(point.Pos, F);
    // Both formats take the name and then the station, so one argument list serves either. The
    // station is printed in metres whatever the display unit.
    text.appendFormat(point.AddState == -1 ? "Marker at Joint Face: %s, station [m] %.3lf"
                                           : "CPName: %s, station [m] %.3lf",
                      point.Name.text(), point.Station);
    const AiPoint3D g = settings.toDisplay(point.Pos);
    text.appendFormat("\n%s%s: (x,y,z) %.3lf %.3lf %.3lf", "global position", settings.unitsLabel(), g.x, g.y, g.z);
    // Setting x to 0 before going back to global coordinates gives the point's foot on the face;
    // the dropped x is printed below as the distance to it.
    const AiPoint3D f = settings.toDisplay(cpLocalToGlobal(AiPoint3D(0.0, l.y, l.z), F));
    text.appendFormat("\n%s%s: (x,y,z) %.3lf %.3lf %.3lf", "global position on face", settings.unitsLabel(), f.x, f.y,
                      f.z);
    const AiPoint3D u = settings.toDisplayUnits(l);
    text.appendFormat("\n%s%s: (y,z) %.3lf %.3lf,  x to face: %.3lf", "local position on face", settings.unitsLabel(),
                      u.y, u.z, u.x);
    if (used)
        text.append("\n Used with shimming!");
    return text;
}
